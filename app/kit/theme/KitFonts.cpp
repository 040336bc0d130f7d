#include "kit/theme/KitFonts.h"

#include <QFontDatabase>
#include <QResource>

namespace kit {

namespace {

// The fonts are stored uncompressed in the library's resources, so they are registered straight
// from there: nothing is read or copied, and only the parts the font engine touches are paged in.
bool registerFont(const char* file)
{
    const QString path = QStringLiteral(":/packages/lodan_kit/assets/fonts/") + QLatin1String(file);
    const QResource resource(path);
    int id = -1;
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    else
        id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        qWarning("kit: could not register font %s", file);
    return id >= 0;
}

bool registerFonts(std::initializer_list<const char*> files)
{
    bool ok = true;
    for (const char* file : files)
        ok = registerFont(file) && ok;
    return ok;
}

} // namespace

bool ensureKioskFonts()
{
    static const bool loaded = registerFonts({ "NotoSans-Regular.ttf", "NotoSans-Bold.ttf" });
    return loaded;
}

bool ensureKitFonts()
{
    static const bool loaded = registerFonts({ "IBMPlexSans-Regular.ttf", "IBMPlexSans-Medium.ttf",
                                   "IBMPlexSans-SemiBold.ttf", "IBMPlexSans-Bold.ttf" })
        && ensureKioskFonts();
    return loaded;
}

QStringList venueFontFamilies()
{
    ensureKitFonts();
    return { QLatin1String(kPlexFamily), QLatin1String(kNotoFamily), QStringLiteral("Roboto"),
        QStringLiteral("Arial"), QStringLiteral("sans-serif") };
}

QStringList kioskFontFamilies()
{
    ensureKioskFonts();
    return { QLatin1String(kNotoFamily), QStringLiteral("sans-serif") };
}

} // namespace kit
