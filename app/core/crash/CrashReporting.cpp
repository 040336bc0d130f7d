/*
 * Fits the general crash client to this application: the scrubbers become its hooks, the app tag
 * goes both to the client and to the native handler, and messages reach the process's client if
 * there is one.
 */
#include "core/crash/CrashReporting.h"

#include "core/config/BuildSettings.h"
#include "core/crash/CrashEnvelope.h"
#include "core/crash/CrashScrubbers.h"
#include "core/crash/NativeCrashHandler.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

CrashReportOptions quarnCrashReportOptions(const QString& environment, const QString& release)
{
    CrashReportOptions options;
    options.dsn = QStringLiteral(QUARN_CRASH_DSN);
    options.environment = environment;
    options.release = release;
    // An empty location leaves pendingDirectory empty, and the native handler then writes no crash
    // file.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!data.isEmpty())
        options.pendingDirectory = QDir(data).filePath(u"crash-reports"_s);
    options.beforeSend = scrubCrashEvent;
    options.beforeBreadcrumb = scrubHttpBreadcrumb;
    return options;
}

void configureReportScope(CrashReportClient& client)
{
    client.setTag(u"app"_s, u"quarn"_s);
    // The handler writes tags from its own list, not from the client's scope.
    setNativeCrashTag(u"app"_s, u"quarn"_s);
}

void captureReportMessage(const QString& text)
{
    CrashReportClient* client = crashReportClient();
    if (!client)
        return;
    const QJsonObject trace { { "trace_id"_L1, QString(32, u'0') },
        { "span_id"_L1, newCrashEventId().left(16) } };
    client->captureMessage(text, u"info"_s, { { "trace"_L1, trace } });
}
