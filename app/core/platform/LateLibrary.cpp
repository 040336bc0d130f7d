#include "core/platform/LateLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace {

QString appLibraryFolder()
{
#if defined(Q_OS_UNIX)
    // The file this function was loaded from: the application library.
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void*>(&appLibraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
#endif
    // The program keeps the application library in "data" beside itself.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

} // namespace

QString libraryBesideApp(const QString& name)
{
    static const QString folder = appLibraryFolder();
    // QLibrary adds the platform's prefix and suffix.
    return folder + u'/' + name;
}

QString LateLibraryError::text() const
{
    return QStringLiteral("cannot load %1: %2").arg(QFileInfo(m_library).fileName(), m_reason);
}

QFunctionPointer lateLibraryEntry(const QString& path, const char* entry)
{
    // Never unloaded: objects made by its code may live as long as the program.
    QLibrary library(path);
    if (!library.load())
        throw LateLibraryError(path, library.errorString());
    const QFunctionPointer found = library.resolve(entry);
    if (!found)
        throw LateLibraryError(path, library.errorString());
    return found;
}
