/*
 * Builds crash reports, scrubs their texts and sends them or stores them for later. Tags and
 * breadcrumbs gather in a scope under one mutex, and buildEvent() copies them into each event. The
 * event then passes through prepare() and is packed as an envelope. captureEvent() posts it at
 * once, while storeEvent() writes it to the pending folder, from which sendPending() posts it
 * later. Without a DSN nothing is sent or stored.
 */
#include "core/crash/CrashReportClient.h"

#include "core/backend/TlsBackend.h"
#include "core/crash/CrashEnvelope.h"
#include "core/log/PrivateFiles.h"
#include "core/log/ReportScrubbing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSysInfo>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// A plain pointer that owns nothing: whoever registers the client must keep it alive while others
// use it.
std::atomic<CrashReportClient*> g_client { nullptr };

QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The texts of a report often copy a server's message, which may name a person or carry a token.
QJsonObject scrubEventTexts(QJsonObject event)
{
    // JSON values are copies, so each changed part has to be inserted back into its parent. The
    // exception's type and mechanism are kept as they are.
    if (event.value("message"_L1).isObject()) {
        QJsonObject message = event.value("message"_L1).toObject();
        message.insert("formatted"_L1, scrubReportText(message.value("formatted"_L1).toString()));
        event.insert("message"_L1, message);
    }
    if (event.value("exception"_L1).isObject()) {
        QJsonObject exception = event.value("exception"_L1).toObject();
        QJsonArray values;
        for (const QJsonValue& value : exception.value("values"_L1).toArray()) {
            QJsonObject one = value.toObject();
            one.insert("value"_L1, scrubReportText(one.value("value"_L1).toString()));
            values.append(one);
        }
        exception.insert("values"_L1, values);
        event.insert("exception"_L1, exception);
    }
    return event;
}

} // namespace

CrashReportClient* crashReportClient()
{
    return g_client.load();
}

void setCrashReportClient(CrashReportClient* client)
{
    g_client.store(client);
}

CrashReportClient::CrashReportClient(CrashReportOptions options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    // A blank DSN leaves m_dsn and m_network unset, which turns reporting off. A malformed one
    // makes the constructor throw CrashDsnError.
    if (!m_options.dsn.trimmed().isEmpty()) {
        m_dsn = CrashDsn::parse(m_options.dsn);
        m_network = new QNetworkAccessManager(this);
    }
}

CrashReportClient::~CrashReportClient()
{
    CrashReportClient* self = this;
    // Clears the global pointer only if it still names this client; one registered since then
    // stays.
    g_client.compare_exchange_strong(self, nullptr);
}

void CrashReportClient::setTag(const QString& key, const QString& value)
{
    QMutexLocker lock(&m_scopeMutex);
    m_tags.insert(key, value);
}

QJsonObject CrashReportClient::tags() const
{
    QMutexLocker lock(&m_scopeMutex);
    return m_tags;
}

void CrashReportClient::addBreadcrumb(QJsonObject breadcrumb)
{
    if (!breadcrumb.contains("timestamp"_L1))
        breadcrumb.insert("timestamp"_L1, nowText());
    std::optional<QJsonObject> kept = std::move(breadcrumb);
    // The hook may change the breadcrumb or drop it by returning none. It runs before the lock is
    // taken, so it does not hold up other users of the scope.
    if (m_options.beforeBreadcrumb)
        kept = m_options.beforeBreadcrumb(std::move(kept));
    if (!kept)
        return;
    QMutexLocker lock(&m_scopeMutex);
    m_breadcrumbs.append(*kept);
    // The oldest go first: with a limit of 3, the fourth breadcrumb pushes out the first. A limit
    // of zero or less keeps none.
    while (m_breadcrumbs.size() > qMax(0, m_options.maxBreadcrumbs))
        m_breadcrumbs.removeFirst();
}

QJsonObject CrashReportClient::buildEvent(const QString& level, const QJsonObject& contents) const
{
    // The contents are the base. Identifier, platform, level and sdk are always set here; time,
    // release and environment only where the contents lack them.
    QJsonObject event = contents;
    event.insert("event_id"_L1, newCrashEventId());
    // A report of an earlier run (a native crash) keeps that run's time, release and environment.
    if (!event.contains("timestamp"_L1))
        event.insert("timestamp"_L1, nowText());
    event.insert("platform"_L1, "native"_L1);
    event.insert("level"_L1, level);
    if (!m_options.environment.isEmpty() && !event.contains("environment"_L1))
        event.insert("environment"_L1, m_options.environment);
    if (!m_options.release.isEmpty() && !event.contains("release"_L1))
        event.insert("release"_L1, m_options.release);
    event.insert("sdk"_L1, QJsonObject { { "name"_L1, "zelmor.quarn.crash"_L1 }, { "version"_L1, "1"_L1 } });
    // Contexts given by the caller stay, except "os", which is replaced.
    QJsonObject contexts = event.value("contexts"_L1).toObject();
    contexts.insert("os"_L1,
        QJsonObject { { "name"_L1, QSysInfo::productType() }, { "version"_L1, QSysInfo::productVersion() },
            { "kernel_version"_L1, QSysInfo::kernelVersion() } });
    event.insert("contexts"_L1, contexts);
    QMutexLocker lock(&m_scopeMutex);
    // The event's own tags win: a client tag a=1 and an event tag a=2 send a=2.
    QJsonObject tags = m_tags;
    const QJsonObject ownTags = contents.value("tags"_L1).toObject();
    for (auto it = ownTags.begin(); it != ownTags.end(); ++it)
        tags.insert(it.key(), it.value());
    event.insert("tags"_L1, tags);
    if (!m_breadcrumbs.isEmpty())
        event.insert("breadcrumbs"_L1, QJsonObject { { "values"_L1, m_breadcrumbs } });
    return event;
}

std::optional<QJsonObject> CrashReportClient::prepare(QJsonObject event) const
{
    if (!m_dsn)
        return std::nullopt;
    // The hook runs before the scrubbing, so message and exception texts that it adds are scrubbed
    // too.
    if (m_options.beforeSend)
        event = m_options.beforeSend(std::move(event));
    return scrubEventTexts(std::move(event));
}

QString CrashReportClient::captureEvent(const QString& level, const QJsonObject& contents)
{
    const auto event = prepare(buildEvent(level, contents));
    if (!event)
        return {};
    // Read back from the event because the hook may have altered it.
    const QString id = event->value("event_id"_L1).toString();
    // The empty file name says that no stored copy exists. The returned identifier means the
    // report was handed over; reportFinished tells whether it arrived.
    post(id, crashEnvelope(*event, m_dsn->publicDsn), {});
    return id;
}

QString CrashReportClient::captureMessage(
    const QString& text, const QString& level, const QJsonObject& contexts)
{
    QJsonObject contents { { "message"_L1, QJsonObject { { "formatted"_L1, text } } } };
    if (!contexts.isEmpty())
        contents.insert("contexts"_L1, contexts);
    return captureEvent(level, contents);
}

QString CrashReportClient::captureException(const QString& type, const QString& value, const QString& level)
{
    const QJsonObject exception { { "type"_L1, type }, { "value"_L1, value } };
    return captureEvent(
        level, { { "exception"_L1, QJsonObject { { "values"_L1, QJsonArray { exception } } } } });
}

// Writes a file instead of posting, because a post needs the event loop to go on running.
// "handled" false marks the error as one that nothing caught.
QString CrashReportClient::storeFatal(const QString& type, const QString& value, const QString& mechanism)
{
    const QJsonObject exception {
        { "type"_L1, type },
        { "value"_L1, value },
        { "mechanism"_L1, QJsonObject { { "type"_L1, mechanism }, { "handled"_L1, false } } },
    };
    return storeEvent(
        "fatal"_L1, { { "exception"_L1, QJsonObject { { "values"_L1, QJsonArray { exception } } } } });
}

QString CrashReportClient::storeEvent(const QString& level, const QJsonObject& contents)
{
    if (m_options.pendingDirectory.isEmpty())
        return {};
    const auto event = prepare(buildEvent(level, contents));
    if (!event)
        return {};
    const QString id = event->value("event_id"_L1).toString();
    if (!makePrivateFolder(m_options.pendingDirectory))
        return {};
    // QSaveFile puts the file under its final name only at commit(), so a failed write leaves no
    // partial envelope for sendPending().
    QSaveFile file(QDir(m_options.pendingDirectory).filePath(id + ".envelope"_L1));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(crashEnvelope(*event, m_dsn->publicDsn));
    if (!file.commit())
        return {};
    // Done after commit(), when the file exists under its final name.
    restrictToOwner(file.fileName());
    return id;
}

void CrashReportClient::sendPending()
{
    if (!m_dsn || m_options.pendingDirectory.isEmpty())
        return;
    const QDir dir(m_options.pendingDirectory);
    // Sorted by file name, which is the event identifier, so not by age.
    for (const QString& name : dir.entryList({ u"*.envelope"_s }, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // ".envelope" has 9 characters; cutting them off leaves the event identifier. The path
        // goes along so that post() can remove the file.
        post(name.chopped(9), file.readAll(), file.fileName());
    }
}

void CrashReportClient::post(const QString& eventId, const QByteArray& envelope, const QString& pendingFile)
{
    // Needs m_dsn and m_network, so callers check for a DSN first.
    QNetworkRequest request(m_dsn->envelopeUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-sentry-envelope"_ba);
    request.setRawHeader("X-Sentry-Auth", m_dsn->authHeader(QString::fromLatin1(clientName)));
    // In milliseconds. A stalled transfer is aborted and still ends in the finished handler.
    request.setTransferTimeout(30000);
    // A report goes to the configured service only, never where a redirect points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    chooseTlsBackendOnce();
    QNetworkReply* reply = m_network->post(request, envelope);
    // With this client as context, the handler no longer runs once the client is destroyed.
    connect(reply, &QNetworkReply::finished, this, [this, reply, eventId, pendingFile] {
        // Deferred, because the reply is still emitting its signal here.
        reply->deleteLater();
        // Without an HTTP answer the attribute is empty and gives 0, which counts as neither
        // delivered nor settled.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool delivered = status >= 200 && status < 300;
        // A refusal (other than a rate limit) will not change on a later try.
        const bool settled = delivered || (status >= 400 && status < 500 && status != 429);
        // 200 and 400 remove the stored file; 0, 302, 429 and 503 leave it for a later
        // sendPending().
        if (!pendingFile.isEmpty() && settled)
            QFile::remove(pendingFile);
        Q_EMIT reportFinished(eventId, delivered);
    });
}
