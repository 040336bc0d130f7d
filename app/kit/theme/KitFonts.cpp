#include "kit/theme/KitFonts.h"

#include <QFontDatabase>

namespace kit {

bool ensureKitFonts()
{
    static const bool loaded = [] {
        bool ok = true;
        for (const char* file :
            { "IBMPlexSans-Regular.ttf", "IBMPlexSans-Medium.ttf", "IBMPlexSans-SemiBold.ttf",
                "IBMPlexSans-Bold.ttf", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf" }) {
            const QString path = QStringLiteral(":/packages/lodan_kit/assets/fonts/") + QLatin1String(file);
            if (QFontDatabase::addApplicationFont(path) < 0) {
                qWarning("kit: could not register font %s", file);
                ok = false;
            }
        }
        return ok;
    }();
    return loaded;
}

QStringList venueFontFamilies()
{
    return { QLatin1String(kPlexFamily), QLatin1String(kNotoFamily), QStringLiteral("Roboto"),
        QStringLiteral("Arial"), QStringLiteral("sans-serif") };
}

QStringList kioskFontFamilies()
{
    return { QLatin1String(kNotoFamily), QStringLiteral("sans-serif") };
}

} // namespace kit
