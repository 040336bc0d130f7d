#include "core/crash/CrashReportClient.h"

#include "core/crash/CrashReporting.h"
#include "core/crash/CrashScrubbers.h"
#include "core/errors/ErrorReporter.h"
#include "support/FakeBackend.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString kEnvelopePath = QStringLiteral("/api/42/envelope/");

QString dsnOf(const FakeBackend& backend)
{
    return QStringLiteral("http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/42")
        .arg(backend.url().port());
}

// The event of an envelope: its third line.
QJsonObject eventOf(const FakeRequest& request)
{
    const QList<QByteArray> lines = request.body.split('\n');
    return lines.size() < 3 ? QJsonObject() : QJsonDocument::fromJson(lines.at(2)).object();
}

class CrashReportClientTest : public ::testing::Test {
protected:
    CrashReportClientTest() { backend.on(kEnvelopePath, FakeReply::json(QJsonObject { { "id", "x" } })); }

    CrashReportOptions options()
    {
        CrashReportOptions o
            = quarnCrashReportOptions(QStringLiteral("testlab"), QStringLiteral("quarn@1.2.3+4"));
        // A secret part in a misconfigured DSN must never leave the process.
        o.dsn = dsnOf(backend).replace(QStringLiteral("@"), QStringLiteral(":secret@"));
        o.pendingDirectory = pending.path();
        return o;
    }

    static bool waitForReports(CrashReportClient& client, int count)
    {
        QSignalSpy spy(&client, &CrashReportClient::reportFinished);
        while (spy.count() < count) {
            if (!spy.wait(5000))
                return false;
        }
        return true;
    }

    FakeBackend backend;
    QTemporaryDir pending;
};

} // namespace

TEST_F(CrashReportClientTest, MessageGoesAsEnvelopeWithAuthTagsEnvironmentAndScrubbedBreadcrumbs)
{
    CrashReportClient client(options());
    configureReportScope(client);
    client.addBreadcrumb(QJsonDocument::fromJson(R"({"category":"http","type":"http","data":{
        "url":"http://h.io/rest/v1/rpc/quarn_session?p_pass=secret","http.query":"p_pass=secret","status_code":401}})")
                             .object());
    const QString id = client.captureMessage(QStringLiteral("quarn.start: StateError"));
    ASSERT_EQ(id.size(), 32);
    ASSERT_TRUE(waitForReports(client, 1));

    const FakeRequest request = backend.lastRequestTo(kEnvelopePath);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/x-sentry-envelope");
    EXPECT_EQ(request.header("X-Sentry-Auth"),
        "Sentry sentry_version=7, sentry_client=zelmor.quarn.crash/1, "
        "sentry_key=0123456789abcdef0123456789abcdef");
    const QList<QByteArray> lines = request.body.split('\n');
    ASSERT_GE(lines.size(), 3);
    const QJsonObject header = QJsonDocument::fromJson(lines.at(0)).object();
    EXPECT_EQ(header.value("event_id").toString(), id);
    const QJsonObject item = QJsonDocument::fromJson(lines.at(1)).object();
    EXPECT_EQ(item.value("type").toString(), QStringLiteral("event"));
    EXPECT_EQ(item.value("length").toInt(), lines.at(2).size());

    const QJsonObject event = eventOf(request);
    EXPECT_EQ(event.value("event_id").toString(), id);
    EXPECT_EQ(event.value("message").toObject().value("formatted").toString(),
        QStringLiteral("quarn.start: StateError"));
    EXPECT_EQ(event.value("environment").toString(), QStringLiteral("testlab"));
    EXPECT_EQ(event.value("release").toString(), QStringLiteral("quarn@1.2.3+4"));
    EXPECT_EQ(event.value("tags").toObject(), (QJsonObject { { "app", "quarn" } }));
    const QJsonObject crumb
        = event.value("breadcrumbs").toObject().value("values").toArray().at(0).toObject();
    EXPECT_EQ(crumb.value("data").toObject(),
        (QJsonObject { { "url", "http://h.io/rest/v1/rpc/quarn_session" }, { "status_code", 401 } }));
    EXPECT_FALSE(request.body.contains("secret"));
}

TEST_F(CrashReportClientTest, EventWithRequestIsSentScrubbed)
{
    CrashReportClient client(options());
    client.captureEvent(QStringLiteral("error"),
        QJsonDocument::fromJson(R"({"request":{
        "url":"https://p.io/auth/v1/token?grant_type=pkce#frag","headers":{"Authorization":"Bearer tok"},
        "query_string":"grant_type=pkce","cookies":"sb=tok","data":"{\"password\":\"pw\"}"}})")
            .object());
    ASSERT_TRUE(waitForReports(client, 1));
    const QJsonObject request = eventOf(backend.lastRequestTo(kEnvelopePath)).value("request").toObject();
    EXPECT_EQ(
        request, (QJsonObject { { "url", "https://p.io/auth/v1/token" }, { "headers", QJsonObject() } }));
}

TEST_F(CrashReportClientTest, ReporterSinkSendsMessageTiedToNoTrace)
{
    CrashReportClient client(options());
    setCrashReportClient(&client);
    captureReportMessage(QStringLiteral("language_sync.sync: StateError"));
    ASSERT_TRUE(waitForReports(client, 1));
    setCrashReportClient(nullptr);
    const QJsonObject event = eventOf(backend.lastRequestTo(kEnvelopePath));
    EXPECT_EQ(event.value("contexts").toObject().value("trace").toObject().value("trace_id").toString(),
        QString(32, u'0'));
}

TEST_F(CrashReportClientTest, AFaultReportNamesWhatFailedWithoutItsSecrets)
{
    CrashReportClient client(options());
    setCrashReportClient(&client);
    ErrorReporter reporter;
    reporter.setSink(captureReportMessage);
    reporter.report(QStringLiteral("event_loop.MouseButtonRelease"),
        std::logic_error(
            "no venue texts above VenueInvoiceNumberDialog; invoice for ewa@example.com, pin: 1234"),
        QStringLiteral("QPushButton 'venue-invoice-save' < VenueInvoiceNumberDialog < AppWindow"));
    ASSERT_TRUE(waitForReports(client, 1));
    setCrashReportClient(nullptr);
    EXPECT_EQ(eventOf(backend.lastRequestTo(kEnvelopePath))
                  .value("message")
                  .toObject()
                  .value("formatted")
                  .toString(),
        QStringLiteral(
            "event_loop.MouseButtonRelease at QPushButton 'venue-invoice-save' < VenueInvoiceNumberDialog "
            "< AppWindow: logic_error: no venue texts above VenueInvoiceNumberDialog; invoice for "
            "[email], pin: [redacted]"));
}

TEST_F(CrashReportClientTest, WithoutDsnNothingIsSent)
{
    CrashReportOptions o = options();
    o.dsn.clear();
    CrashReportClient client(o);
    EXPECT_FALSE(client.isEnabled());
    EXPECT_TRUE(client.captureMessage(QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(
        client.storeFatal(QStringLiteral("T"), QStringLiteral("v"), QStringLiteral("terminate")).isEmpty());
    client.sendPending();
    QSignalSpy spy(&client, &CrashReportClient::reportFinished);
    EXPECT_FALSE(spy.wait(200));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(QDir(pending.path()).isEmpty());
}

TEST_F(CrashReportClientTest, StoredFatalReportIsSentAtNextStartAndKeptWhileUndelivered)
{
    QString id;
    {
        CrashReportClient dying(options());
        configureReportScope(dying);
        id = dying.storeFatal(
            QStringLiteral("BackendTransportError"), QStringLiteral("no reply"), QStringLiteral("terminate"));
    }
    ASSERT_FALSE(id.isEmpty());
    const QString file = QDir(pending.path()).filePath(id + QStringLiteral(".envelope"));
    ASSERT_TRUE(QFile::exists(file));

    // The service is unavailable: the report waits for a later start.
    backend.once(kEnvelopePath, FakeReply::raw(503, "busy"));
    {
        CrashReportClient next(options());
        next.sendPending();
        ASSERT_TRUE(waitForReports(next, 1));
    }
    EXPECT_TRUE(QFile::exists(file));

    CrashReportClient later(options());
    later.sendPending();
    ASSERT_TRUE(waitForReports(later, 1));
    EXPECT_FALSE(QFile::exists(file));
    const QJsonObject event = eventOf(backend.lastRequestTo(kEnvelopePath));
    EXPECT_EQ(event.value("event_id").toString(), id);
    EXPECT_EQ(event.value("level").toString(), QStringLiteral("fatal"));
    EXPECT_EQ(event.value("tags").toObject().value("app").toString(), QStringLiteral("quarn"));
    const QJsonObject exception
        = event.value("exception").toObject().value("values").toArray().at(0).toObject();
    EXPECT_EQ(exception.value("type").toString(), QStringLiteral("BackendTransportError"));
    EXPECT_EQ(exception.value("mechanism").toObject().value("handled").toBool(true), false);
}

TEST_F(CrashReportClientTest, UnreachableServiceIsNotTheCallersConcern)
{
    CrashReportOptions o = options();
    o.dsn = QStringLiteral("http://k@127.0.0.1:%1/42").arg(FakeBackend::closedPortUrl().port());
    CrashReportClient client(o);
    EXPECT_FALSE(client.captureMessage(QStringLiteral("x")).isEmpty());
    QSignalSpy spy(&client, &CrashReportClient::reportFinished);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_FALSE(spy.at(0).at(1).toBool());
}

TEST_F(CrashReportClientTest, StoredReportIsScrubbedAndReadableByItsOwnerOnly)
{
    const QString folder = QDir(pending.path()).filePath(QStringLiteral("reports"));
    CrashReportOptions o = options();
    o.pendingDirectory = folder;
    CrashReportClient dying(o);
    const QString id = dying.storeFatal(QStringLiteral("BackendDatabaseError"),
        QStringLiteral("duplicate key anna@example.org, token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"),
        QStringLiteral("terminate"));
    ASSERT_FALSE(id.isEmpty());
    QFile file(QDir(folder).filePath(id + QStringLiteral(".envelope")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains("anna@example.org"));
    EXPECT_FALSE(stored.contains("eyJhbGci"));
    EXPECT_TRUE(stored.contains("duplicate key [email]"));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFile::permissions(file.fileName()) & others);
    EXPECT_FALSE(QFile::permissions(folder) & others);
}

TEST_F(CrashReportClientTest, UploadNeverFollowsARedirect)
{
    backend.on(QStringLiteral("/elsewhere"), FakeReply::json(QJsonObject { { "id", "x" } }));
    backend.once(kEnvelopePath,
        FakeReply::raw(307, "moved")
            .withHeader("Location", backend.url().toString().toUtf8() + "/elsewhere"));
    CrashReportClient client(options());
    QSignalSpy spy(&client, &CrashReportClient::reportFinished);
    client.captureMessage(QStringLiteral("x"));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_FALSE(spy.at(0).at(1).toBool());
    EXPECT_TRUE(backend.requestsTo(QStringLiteral("/elsewhere")).isEmpty());
}
