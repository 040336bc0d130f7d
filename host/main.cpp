// The program: finds the application library in "data" beside itself, loads it and
// hands it the command line. Nothing of the application is linked in.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace {

using AppEntry = int (*)(int, char**);

QString programDir(const char* argv0)
{
    // QCoreApplication must not exist yet (the library creates the GUI application), so the
    // program's folder is found from /proc/self/exe, falling back to argv[0].
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

} // namespace

int main(int argc, char** argv)
{
    const QString dataDir = programDir(argc > 0 ? argv[0] : "quarn") + QStringLiteral("/data");
    QLibrary library(dataDir + QStringLiteral("/app"));
    if (!library.load()) {
        std::fprintf(stderr, "quarn: cannot load the application library from %s: %s\n",
                     qPrintable(QDir::toNativeSeparators(dataDir)), qPrintable(library.errorString()));
        return 1;
    }
    auto entry = reinterpret_cast<AppEntry>(library.resolve("quarn_app_main"));
    if (!entry) {
        std::fprintf(stderr, "quarn: the application library has no entry point quarn_app_main\n");
        return 1;
    }
    return entry(argc, argv);
}
