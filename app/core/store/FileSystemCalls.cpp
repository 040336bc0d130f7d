/*
 * Carries out the durable file calls with the C runtime and MoveFileExW on Windows and with POSIX
 * calls elsewhere. Failures become a FileWriteError whose text is made from errno, so nothing that
 * may change errno can come between a failed call and fail or failHandle. The implementation holds
 * no state, and one shared object serves every caller.
 */
#include "core/store/FileSystemCalls.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Names the file only: a full path would carry the user's name into reports.
[[noreturn]] void fail(const char* call, const QString& path)
{
    // Copied first, because building the message may itself change errno.
    const int code = errno;
    throw FileWriteError(QStringLiteral("%1 %2: %3")
                             .arg(QLatin1StringView(call), QFileInfo(path).fileName(),
                                 QString::fromLocal8Bit(std::strerror(code))));
}

// For calls that have only a handle, so the message carries no file name.
[[noreturn]] void failHandle(const char* call)
{
    const int code = errno;
    throw FileWriteError(
        QStringLiteral("%1: %2").arg(QLatin1StringView(call), QString::fromLocal8Bit(std::strerror(code))));
}

#ifdef Q_OS_WIN

int openFile(const QString& path, int flags)
{
    // Binary mode keeps '\n' from being written as "\r\n"; the no-inherit flag keeps the handle
    // out of child processes.
    return _wopen(reinterpret_cast<const wchar_t*>(path.utf16()), flags | _O_BINARY | _O_NOINHERIT,
        _S_IREAD | _S_IWRITE);
}

#else

int openFile(const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        // The mode counts only when the call creates a file: read and write for the owner. An open
        // interrupted by a signal is tried again.
        fd = ::open(name.constData(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

#endif

class SystemFileCalls final : public FileSystemCalls {
public:
    Handle openForAppend(const QString& path) override
    {
#ifdef Q_OS_WIN
        const int fd = openFile(path, _O_WRONLY | _O_APPEND);
#else
        const int fd = openFile(path, O_WRONLY | O_APPEND);
#endif
        // Only a missing file or folder gives -1; any other failure, such as denied access,
        // throws.
        if (fd < 0 && errno == ENOENT)
            return -1;
        if (fd < 0)
            fail("open", path);
        return fd;
    }

    Handle createEmpty(const QString& path) override
    {
#ifdef Q_OS_WIN
        const int fd = openFile(path, _O_WRONLY | _O_CREAT | _O_TRUNC);
#else
        const int fd = openFile(path, O_WRONLY | O_CREAT | O_TRUNC);
#endif
        if (fd < 0)
            fail("create", path);
        return fd;
    }

    void write(Handle handle, QByteArrayView bytes) override
    {
        const char* data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
#ifdef Q_OS_WIN
            // _write takes an unsigned count but returns an int, so one pass is held to 1 << 30
            // bytes, which fits both.
            const int written = ::_write(handle, data, unsigned(std::min<qsizetype>(left, 1 << 30)));
#else
            const ssize_t written = ::write(handle, data, size_t(left));
#endif
            // Tested before the general failure below: an interrupted call wrote nothing and is
            // simply repeated.
            if (written < 0 && errno == EINTR)
                continue;
            // Zero counts as a failure too; otherwise the loop could spin without progress.
            if (written <= 0)
                failHandle("write");
            // A write may take only part: with 10 bytes left and 4 written, the next pass starts 4
            // further on with 6 left.
            data += written;
            left -= written;
        }
    }

    void syncData(Handle handle) override
    {
#ifdef Q_OS_WIN
        if (::_commit(handle) != 0)
            failHandle("commit");
#else
        int result = 0;
        do {
            // Flushes the data and what is needed to read it back, such as a new file size, but
            // not necessarily the timestamps.
            result = ::fdatasync(handle);
        } while (result != 0 && errno == EINTR);
        if (result != 0)
            failHandle("fdatasync");
#endif
    }

    void close(Handle handle) override
    {
#ifdef Q_OS_WIN
        ::_close(handle);
#else
        // A close that reports EINTR has closed the descriptor on Linux: never retried.
        ::close(handle);
#endif
    }

    void rename(const QString& from, const QString& to) override
    {
#ifdef Q_OS_WIN
        // Write-through: the move is on disk when the call returns; there is no folder to sync.
        if (!MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                reinterpret_cast<const wchar_t*>(to.utf16()),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            // MoveFileExW reports through GetLastError, not errno, so a fixed code replaces
            // whatever stale value errno holds.
            errno = EIO;
            fail("rename", to);
        }
#else
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            fail("rename", to);
#endif
    }

    void syncFolder(const QString& folder) override
    {
#ifdef Q_OS_WIN
        // The file system keeps its names durable itself; a folder cannot be opened for a sync.
        Q_UNUSED(folder);
#else
        // A folder can be opened only for reading, which is enough for fsync; O_DIRECTORY refuses
        // a path that is not a folder.
        const int fd = openFile(folder, O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            fail("open folder", folder);
        int result = 0;
        do {
            result = ::fsync(fd);
        } while (result != 0 && errno == EINTR);
        // The close may overwrite errno, so the code from fsync is kept across it for the message.
        const int code = errno;
        ::close(fd);
        errno = code;
        if (result != 0)
            fail("fsync folder", folder);
#endif
    }
};

} // namespace

std::shared_ptr<FileSystemCalls> systemFileCalls()
{
    // Made on the first call; the language guarantees a single initialization even when threads
    // race here.
    static const std::shared_ptr<FileSystemCalls> calls = std::make_shared<SystemFileCalls>();
    return calls;
}
