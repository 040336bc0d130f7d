// The program: finds the application library in "data" beside itself, loads it and
// hands it the command line. Nothing of the application is linked in. When it ends with 1 it
// says why in one line on stderr, and writes nothing else of its own.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace {

using AppEntry = int (*)(int, char**);

// The entry's answer when the application could not open its window.
constexpr int kAppEntryNoView = 2;

QString programDir(const char* argv0)
{
    // QCoreApplication must not exist yet (the library creates the GUI application), so the
    // program's folder is found from /proc/self/exe (the real file, also when started through a
    // symlink), falling back to argv[0].
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    return QFileInfo(QFileInfo(QString::fromLocal8Bit(argv0)).canonicalFilePath()).absolutePath();
}

int fail(const QString& line)
{
    std::fprintf(stderr, "quarn: %s\n", qPrintable(line));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const QString dataDir = programDir(argc > 0 ? argv[0] : "quarn") + QStringLiteral("/data");
    QLibrary library(dataDir + QStringLiteral("/app"));
    if (!library.load()) {
        return fail(QStringLiteral("cannot load the application library from %1: %2")
                        .arg(QDir::toNativeSeparators(dataDir), library.errorString()));
    }
    auto entry = reinterpret_cast<AppEntry>(library.resolve("quarn_app_main"));
    if (!entry)
        return fail(QStringLiteral("the application library has no entry point quarn_app_main"));
    const int result = entry(argc, argv);
    if (result == kAppEntryNoView)
        return fail(QStringLiteral("the application could not open its window"));
    return result;
}
