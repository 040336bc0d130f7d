/*
 * Keeps a journal of newline-ended records, appended through one handle that stays open between
 * calls. The flag m_needsRewrite bars appending while the file's end is in doubt, and only a
 * completed rewrite or append clears it. Rewriting and moving aside both close the handle first.
 */
#include "core/store/AppendJournal.h"

#include "core/log/PrivateFiles.h"
#include "core/store/FileSystemCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

AppendJournal::AppendJournal(QString path, std::shared_ptr<FileSystemCalls> calls)
    : m_path(std::move(path))
    , m_calls(std::move(calls))
{
}

AppendJournal::~AppendJournal()
{
    closeFile();
}

void AppendJournal::closeFile()
{
    if (m_handle >= 0)
        m_calls->close(m_handle);
    m_handle = -1;
}

bool AppendJournal::append(const QByteArray& record)
{
    if (m_needsRewrite)
        throw FileWriteError(QStringLiteral("the journal's end is unknown until it is rewritten"));
    if (m_handle < 0) {
        m_handle = m_calls->openForAppend(m_path);
        if (m_handle < 0) {
            m_needsRewrite = true;
            return false;
        }
    }
    // Raised before the write and lowered after the sync, so a throw from either leaves it raised
    // without a catch.
    m_needsRewrite = true;
    m_calls->write(m_handle, record + '\n');
    m_calls->syncData(m_handle);
    m_needsRewrite = false;
    return true;
}

void AppendJournal::rewrite(const QList<QByteArray>& records)
{
    m_needsRewrite = true;
    // The old handle would keep pointing at the file that the rename replaces, and later appends
    // would go there.
    closeFile();
    QByteArray text;
    for (const QByteArray& record : records)
        text += record + '\n';
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!makePrivateFolder(folder))
            throw FileWriteError(
                QStringLiteral("cannot make the folder of %1").arg(QFileInfo(m_path).fileName()));
        // A new folder's name is kept in its parent: for a/b/journal, b is made and a is synced.
        m_calls->syncFolder(QFileInfo(folder).absolutePath());
    }
    const QString beside = m_path + QStringLiteral(".new");
    const int handle = m_calls->createEmpty(beside);
    try {
        m_calls->write(handle, text);
        m_calls->syncData(handle);
    } catch (...) {
        // The ".new" file stays behind; the next rewrite empties it through createEmpty.
        m_calls->close(handle);
        throw;
    }
    m_calls->close(handle);
    m_calls->rename(beside, m_path);
    m_calls->syncFolder(folder);
    m_needsRewrite = false;
}

void AppendJournal::moveAside(const QString& asidePath)
{
    closeFile();
    // Nothing is left at the path, so append throws until a rewrite makes the file again.
    m_needsRewrite = true;
    m_calls->rename(m_path, asidePath);
    m_calls->syncFolder(QFileInfo(m_path).absolutePath());
}

JournalText AppendJournal::read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        JournalText text;
        text.exists = true;
        text.readable = false;
        return text;
    }
    return splitRecords(file.readAll());
}

JournalText AppendJournal::splitRecords(const QByteArray& contents)
{
    JournalText text;
    text.exists = true;
    qsizetype start = 0;
    while (start < contents.size()) {
        const qsizetype end = contents.indexOf('\n', start);
        if (end < 0) {
            // "a\nbc" gives the record "a" and cutShort, with "bc" left out; empty contents give
            // no records and no cut.
            text.cutShort = true;
            break;
        }
        text.records.append(contents.mid(start, end - start));
        start = end + 1;
    }
    return text;
}
