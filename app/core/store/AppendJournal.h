#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class FileSystemCalls;

// What a journal file holds: its complete records in order, and whether its end was cut inside a
// record (a write that never finished).
struct JournalText {
    bool exists = false;
    // False when the file is there but could not be opened.
    bool readable = true;
    QList<QByteArray> records;
    bool cutShort = false;
};

// A file of records, one a line, that grows by one record per change until it is rewritten whole.
// An appended record is on disk when append returns (its data synced); a rewrite is written beside
// the file, synced, renamed over it and the folder synced, so the file is only ever made by a rename
// whose name is durable. One writer, one thread at a time.
class AppendJournal {
public:
    AppendJournal(QString path, std::shared_ptr<FileSystemCalls> calls);
    ~AppendJournal();
    AppendJournal(const AppendJournal&) = delete;
    AppendJournal& operator=(const AppendJournal&) = delete;

    const QString& path() const { return m_path; }
    // A record holds no line break. False, with nothing written, when there is no file to append
    // to (it must be rewritten whole). Throws FileWriteError; after a failure the end of the file is
    // unknown, so only a rewrite is accepted until one succeeds.
    bool append(const QByteArray& record);
    void rewrite(const QList<QByteArray>& records);
    // Moves the file to another name in its folder, where nothing replaces it.
    void moveAside(const QString& asidePath);
    // Whether the next write must be a rewrite: a failed write, or a cut end found by read.
    bool needsRewrite() const { return m_needsRewrite; }
    void requireRewrite() { m_needsRewrite = true; }

    static JournalText read(const QString& path);
    // The records of a journal file's contents.
    static JournalText splitRecords(const QByteArray& contents);

private:
    void closeFile();

    QString m_path;
    std::shared_ptr<FileSystemCalls> m_calls;
    int m_handle = -1;
    bool m_needsRewrite = false;
};
