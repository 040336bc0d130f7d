#pragma once

#include "core/errors/AppError.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

// The few calls a durable file write makes. Data is on disk only once it is synced, and a new or
// renamed name only once its folder is synced, so a writer that promises more than "written" goes
// through here; tests record the calls or make them fail.
class FileSystemCalls {
public:
    using Handle = int;

    virtual ~FileSystemCalls() = default;
    // Opens an existing file for writing at its end; none (-1) when there is no such file.
    virtual Handle openForAppend(const QString& path) = 0;
    // Creates the file (owner only) or empties an existing one.
    virtual Handle createEmpty(const QString& path) = 0;
    virtual void write(Handle handle, QByteArrayView bytes) = 0;
    virtual void syncData(Handle handle) = 0;
    virtual void close(Handle handle) = 0;
    // Replaces `to` with `from` in one step.
    virtual void rename(const QString& from, const QString& to) = 0;
    // Makes the folder's list of names durable.
    virtual void syncFolder(const QString& folder) = 0;
};

// The operating system's calls.
std::shared_ptr<FileSystemCalls> systemFileCalls();

class FileWriteError : public AppError {
public:
    explicit FileWriteError(QString message)
        : m_message(std::move(message))
    {
    }
    QString typeName() const override { return QStringLiteral("FileWriteError"); }
    QString text() const override { return QStringLiteral("FileWriteError(%1)").arg(m_message); }

private:
    QString m_message;
};
