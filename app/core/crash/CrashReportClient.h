#pragma once

#include "core/crash/CrashDsn.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;

struct CrashReportOptions {
    // Empty: the client stays off and sends nothing.
    QString dsn;
    QString environment;
    QString release;
    // Reports of a process that is about to end wait here and are sent at the next start.
    QString pendingDirectory;
    std::function<QJsonObject(QJsonObject)> beforeSend;
    std::function<std::optional<QJsonObject>(std::optional<QJsonObject>)> beforeBreadcrumb;
    int maxBreadcrumbs = 100;
};

// Our client of the crash-report service's ingestion protocol: events with the scope's tags, the
// environment, the release and the latest breadcrumbs, posted as envelopes. Sending is fire and forget;
// nothing waits for or checks the delivery of a report. Used from the UI thread, except storeFatal.
class CrashReportClient : public QObject {
    Q_OBJECT

public:
    static constexpr const char* clientName = "zelmor.quarn.crash/1";

    // Throws CrashDsnError for a DSN that is set but malformed.
    explicit CrashReportClient(CrashReportOptions options, QObject* parent = nullptr);
    ~CrashReportClient() override;

    bool isEnabled() const { return m_dsn.has_value(); }
    const CrashReportOptions& options() const { return m_options; }

    void setTag(const QString& key, const QString& value);
    QJsonObject tags() const;
    void addBreadcrumb(QJsonObject breadcrumb);

    // Each returns the event's identifier, empty when nothing was sent. contents: the event's own fields
    // (message, exception, request, contexts); the client adds the identifier, time, scope and breadcrumbs.
    QString captureEvent(const QString& level, const QJsonObject& contents);
    QString captureMessage(
        const QString& text, const QString& level = QStringLiteral("info"), const QJsonObject& contexts = {});
    QString captureException(
        const QString& type, const QString& value, const QString& level = QStringLiteral("error"));

    // For a process that is about to end: the report is written to the pending folder at once, no event
    // loop needed. Safe to call from any thread.
    QString storeFatal(const QString& type, const QString& value, const QString& mechanism);
    // Any event, stored for sendPending in the same way. Fields of contents win over the client's
    // (time, release, environment); its tags are added to the scope's.
    QString storeEvent(const QString& level, const QJsonObject& contents);

    // Sends the reports that earlier runs left in the pending folder; a delivered or refused report is
    // removed, one that met a network failure stays for the next start.
    void sendPending();

Q_SIGNALS:
    // Emitted when the service has answered or the request failed; for tests and diagnostics.
    void reportFinished(const QString& eventId, bool delivered);

private:
    QJsonObject buildEvent(const QString& level, const QJsonObject& contents) const;
    std::optional<QJsonObject> prepare(QJsonObject event) const;
    void post(const QString& eventId, const QByteArray& envelope, const QString& pendingFile);

    CrashReportOptions m_options;
    std::optional<CrashDsn> m_dsn;
    QNetworkAccessManager* m_network = nullptr;
    mutable QMutex m_scopeMutex;
    QJsonObject m_tags;
    QJsonArray m_breadcrumbs;
};

// The client of this process, null before crash reporting starts.
CrashReportClient* crashReportClient();
void setCrashReportClient(CrashReportClient* client);
