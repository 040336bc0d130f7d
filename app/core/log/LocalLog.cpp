/*
 * Sends Qt's log messages through one handler that formats each into a single scrubbed line,
 * prints it to stderr and appends it to a size-limited file when one is set up. The file object is
 * shared through g_logFile, which installLocalLog fills before it puts the handler in place.
 * Without a usable folder the pointer stays null and lines go to stderr only.
 */
#include "core/log/LocalLog.h"

#include "core/log/PrivateFiles.h"
#include "core/log/ReportScrubbing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

Q_LOGGING_CATEGORY(lcReport, "quarn.report", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStartup, "quarn.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "quarn.store", QtInfoMsg)

namespace {

std::unique_ptr<RotatingLogFile> g_logFile;

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

void writeMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString line = formatLogLine(type, context.category, message);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (g_logFile)
        g_logFile->append(line);
}

} // namespace

RotatingLogFile::RotatingLogFile(QString path, qint64 maxBytes)
    : m_path(std::move(path))
    , m_maxBytes(qMax<qint64>(1024, maxBytes))
{
}

void RotatingLogFile::append(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    QMutexLocker lock(&m_mutex);
    QFile file(m_path);
    // With a limit of 1024 and 1000 bytes on disk, a 24-byte line still fits, while a 25-byte one
    // rotates first. An empty file is not rotated, since that would only replace the older part
    // with nothing.
    if (file.size() > 0 && file.size() + bytes.size() > m_maxBytes) {
        const QString older = m_path + QStringLiteral(".1");
        // QFile::rename does not overwrite, so the older part has to go first.
        QFile::remove(older);
        QFile::rename(m_path, older);
    }
    if (openPrivateFile(file, QIODevice::Append | QIODevice::WriteOnly))
        file.write(bytes.left(m_maxBytes));
}

QString formatLogLine(QtMsgType type, const char* category, const QString& message)
{
    QString text = scrubReportText(message);
    // CRLF goes first so that it becomes one space, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    // The multi-argument arg fills all places in one pass, so a %1 inside the message stays as
    // text.
    return QStringLiteral("%1 %2 %3: %4")
        .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs), QLatin1String(levelName(type)),
            QLatin1String(category && *category ? category : "default"), text);
}

QtMessageHandler installLocalLog(const QString& folder, qint64 maxBytes)
{
    g_logFile.reset();
    if (!folder.isEmpty() && makePrivateFolder(folder))
        g_logFile
            = std::make_unique<RotatingLogFile>(QDir(folder).filePath(QStringLiteral("quarn.log")), maxBytes);
    return qInstallMessageHandler(writeMessage);
}

QString defaultLocalLogFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("logs"));
}
