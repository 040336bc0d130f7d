#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QString>

// The program's logging categories. Debug output is off by default; QT_LOGGING_RULES turns it on,
// e.g. QT_LOGGING_RULES="quarn.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcReport)
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
Q_DECLARE_LOGGING_CATEGORY(lcStore)

// A log file that never grows past its limit: when a line would cross it, the file becomes
// <name>.1 (replacing the older part) and a new one starts. Created readable by the owner only.
class RotatingLogFile {
public:
    RotatingLogFile(QString path, qint64 maxBytes);
    void append(const QString& line);
    const QString& path() const { return m_path; }

private:
    QString m_path;
    qint64 m_maxBytes;
    QMutex m_mutex;
};

inline constexpr qint64 kLocalLogMaxBytes = 512 * 1024;

// One line of the log: UTC time, level, category and the message, scrubbed of personal data and
// secrets, on one line.
QString formatLogLine(QtMsgType type, const char* category, const QString& message);

// Sends every Qt message, formatted and scrubbed, to stderr and to <folder>/quarn.log. The folder
// is created readable by the owner only. Later handlers (the crash hooks) chain to this one.
// Gives the handler it replaced.
QtMessageHandler installLocalLog(const QString& folder, qint64 maxBytes = kLocalLogMaxBytes);

// The folder of the local log inside the program's data folder.
QString defaultLocalLogFolder();
