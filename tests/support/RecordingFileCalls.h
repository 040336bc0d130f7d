/*
 * Wraps the system's file calls so that a test can check which ones were made and in what order.
 * An override that records notes the call first and then forwards it, so a call that fails in the
 * system is still listed. The list is guarded by a mutex and the failure switch is atomic, so the
 * calls may come from another thread than the test's.
 */
#pragma once

// The system's file calls with a record of each one ("sync folder <path>" …) and a switch that makes
// the writing ones fail as on a full disk.

#include "core/store/FileSystemCalls.h"

#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <atomic>

class RecordingFileCalls final : public FileSystemCalls {
public:
    std::atomic<bool> failWrites = false;

    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
    }

    Handle openForAppend(const QString& path) override
    {
        note(QStringLiteral("open %1").arg(name(path)));
        return m_real->openForAppend(path);
    }
    Handle createEmpty(const QString& path) override
    {
        note(QStringLiteral("create %1").arg(name(path)));
        return m_real->createEmpty(path);
    }
    void write(Handle handle, QByteArrayView bytes) override
    {
        // Thrown before the note and the real call: a refused write leaves no record and no bytes.
        if (failWrites)
            throw FileWriteError(QStringLiteral("no space left on the device"));
        note(QStringLiteral("write"));
        m_real->write(handle, bytes);
    }
    void syncData(Handle handle) override
    {
        note(QStringLiteral("sync data"));
        m_real->syncData(handle);
    }
    // Closing is forwarded without a record, so expected lists do not mention it.
    void close(Handle handle) override { m_real->close(handle); }
    void rename(const QString& from, const QString& to) override
    {
        note(QStringLiteral("rename %1 %2").arg(name(from), name(to)));
        m_real->rename(from, to);
    }
    void syncFolder(const QString& folder) override
    {
        note(QStringLiteral("sync folder %1").arg(QFileInfo(folder).fileName()));
        m_real->syncFolder(folder);
    }

private:
    // Keeps the last part of the path, so expectations hold in whatever temporary folder the test
    // uses.
    static QString name(const QString& path) { return QFileInfo(path).fileName(); }
    void note(const QString& call)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << call;
    }

    std::shared_ptr<FileSystemCalls> m_real = systemFileCalls();
    mutable QMutex m_mutex;
    QStringList m_calls;
};
