/*
 * Sends calls from a BackendClient to a fake HTTP server and checks both sides: the headers and
 * body that arrive, and the value or typed error that comes back. The tests pin down how failures
 * are sorted into transport, HTTP, auth, database and format errors, which callers rely on to
 * decide what to do next. Connection failures that a scripted reply cannot produce use a closed
 * port, an unresolvable name and a plain TCP server instead.
 */
#include "core/backend/BackendClient.h"

#include "core/backend/BackendErrors.h"
#include "core/errors/NetworkErrors.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Sent as the apikey header, and also as the bearer token while no session token is set.
const QString kKey = u"sb_publishable_test-key_0123456789abcdefghijkl"_s;

// The server is declared before the client because the client's address is taken from it.
struct BackendClientFixture : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<BackendClient> client = BackendClient::create(server.url(), kKey);
};

// Makes the same call three times, before, during and after a session, to show that only the
// authorization header changes and apikey stays the same.
TEST_F(BackendClientFixture, RpcPostsParametersWithKeyOrSessionToken)
{
    server.onRpc(u"lodan_venue_bill_get"_s, QJsonObject { { u"id"_s, u"b1"_s } });
    const QJsonValue reply = runTask(
        client->rpc(u"lodan_venue_bill_get"_s, QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_n"_s, 2 } }));
    EXPECT_EQ(reply.toObject().value(u"id"_s).toString(), u"b1"_s);

    FakeRequest request = server.lastRpc(u"lodan_venue_bill_get"_s);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("apikey"), kKey.toUtf8());
    EXPECT_EQ(request.header("authorization"), "Bearer " + kKey.toUtf8());
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.json(), (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_n"_s, 2 } }));

    client->setAccessToken(u"access-token-1"_s);
    runTask(client->rpc(u"lodan_venue_bill_get"_s, {}));
    request = server.lastRpc(u"lodan_venue_bill_get"_s);
    EXPECT_EQ(request.header("apikey"), kKey.toUtf8());
    EXPECT_EQ(request.header("authorization"), "Bearer access-token-1");
    // Without parameters the body is still an empty JSON object and not an empty string.
    EXPECT_EQ(request.body, "{}");

    client->clearAccessToken();
    runTask(client->rpc(u"lodan_venue_bill_get"_s, {}));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_bill_get"_s).header("authorization"), "Bearer " + kKey.toUtf8());
}

// A database function may return any JSON value, so numbers, text and booleans at the top level
// have to decode as well. A 204 without a body gives null, just like the text null.
TEST_F(BackendClientFixture, TwoHundredRepliesDecodeAsAnyJsonValue)
{
    struct Case {
        FakeReply reply;
        QJsonValue expected;
    };
    const Case cases[] = {
        { FakeReply::json(QJsonArray { 1, u"a"_s }), QJsonArray { 1, u"a"_s } },
        { FakeReply::raw(200, "42", "application/json"), 42 },
        { FakeReply::raw(200, "\"text\"", "application/json"), u"text"_s },
        { FakeReply::raw(200, "true", "application/json"), true },
        { FakeReply::raw(200, "null", "application/json"), QJsonValue() },
        { FakeReply::raw(204, ""), QJsonValue() },
    };
    for (const Case& c : cases) {
        server.onRpc(u"f"_s, c.reply);
        EXPECT_EQ(runTask(client->rpc(u"f"_s, {})), c.expected) << c.reply.body.toStdString();
    }
}

// Each reply must lead to exactly one error type. The statuses 502, 503 and 504 count as transport
// failures, while a 500 is an HTTP error. A 401 is an auth error unless its body carries the code
// 42501, which makes it a database error: the caller is known but lacks the right.
TEST_F(BackendClientFixture, BadRepliesEndInTypedErrorsWithoutSecrets)
{
    // Set so that the check on the error text has a secret to look for; without a session token it
    // could not fail.
    client->setAccessToken(u"secret-access-token"_s);
    struct Case {
        const char* name;
        FakeReply reply;
        QString type;
    };
    const Case cases[] = {
        { "not JSON", FakeReply::raw(200, "hello"), u"BackendReplyFormatError"_s },
        { "truncated JSON", FakeReply::raw(200, "{\"ok\":tr", "application/json"),
            u"BackendReplyFormatError"_s },
        { "two values", FakeReply::raw(200, "1,2", "application/json"), u"BackendReplyFormatError"_s },
        { "cut-off body", FakeReply::json(QJsonObject { { u"ok"_s, true } }).truncated(),
            u"BackendTransportError"_s },
        { "HTML error page", FakeReply::raw(500, "<html><body>Oops</body></html>", "text/html"),
            u"BackendHttpError"_s },
        { "500 without body", FakeReply::raw(500, ""), u"BackendHttpError"_s },
        { "error object without message", FakeReply::json(QJsonObject { { u"error"_s, u"x"_s } }, 400),
            u"BackendHttpError"_s },
        { "redirect", FakeReply::raw(302, "").withHeader("Location", "/rest/v1/rpc/other"),
            u"BackendHttpError"_s },
        { "bad gateway", FakeReply::raw(502, "<html>bad gateway</html>", "text/html"),
            u"BackendTransportError"_s },
        { "unavailable", FakeReply::raw(503, ""), u"BackendTransportError"_s },
        { "gateway timeout", FakeReply::raw(504, ""), u"BackendTransportError"_s },
        { "dropped connection", FakeReply::dropped(), u"BackendTransportError"_s },
        { "expired token",
            FakeReply::json(
                QJsonObject { { u"code"_s, u"PGRST301"_s }, { u"message"_s, u"JWT expired"_s } }, 401),
            u"BackendAuthError"_s },
        { "401 without body", FakeReply::raw(401, ""), u"BackendAuthError"_s },
        { "gateway key refusal", FakeReply::json(QJsonObject { { u"message"_s, u"Invalid API key"_s } }, 401),
            u"BackendAuthError"_s },
        { "anonymous without the right",
            FakeReply::json(
                QJsonObject { { u"code"_s, u"42501"_s }, { u"message"_s, u"permission denied"_s } }, 401),
            u"BackendDatabaseError"_s },
        { "refusal", FakeReply::databaseError(u"bill_changed"_s), u"BackendDatabaseError"_s },
    };
    for (const Case& c : cases) {
        server.onRpc(u"f"_s, c.reply);
        const std::exception_ptr failure = failureOf(client->rpc(u"f"_s, {}));
        // A failed expectation does not end the loop, so one run lists all the cases that went
        // wrong, each with its name.
        EXPECT_EQ(failureTypeName(failure), c.type) << c.name;
        EXPECT_FALSE(failureText(failure).contains(u"secret-access-token"_s)) << c.name;
    }
    // The redirect was not followed.
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"other"_s)).isEmpty());
}

// The message of a refusal is a code that callers can compare, so it has to arrive unchanged,
// apart from the details and the status.
TEST_F(BackendClientFixture, RefusalCarriesTheServerCodeText)
{
    server.onRpc(u"f"_s, FakeReply::databaseError(u"missing:permit_number"_s, 400, u"the detail"_s));
    const auto error = failureAs<BackendDatabaseError>(client->rpc(u"f"_s, {}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), u"missing:permit_number"_s);
    EXPECT_EQ(error->code(), u"P0001"_s);
    EXPECT_EQ(error->details(), u"the detail"_s);
    // The reply sets no hint, and that has to stay distinguishable from an empty one.
    EXPECT_FALSE(error->hint());
    EXPECT_EQ(error->status(), 400);
    EXPECT_TRUE(error->text().contains(u"missing:permit_number"_s));

    server.onRpc(u"g"_s,
        FakeReply::json(
            QJsonObject { { u"code"_s, u"PGRST301"_s }, { u"message"_s, u"JWT expired"_s } }, 401));
    const auto auth = failureAs<BackendAuthError>(client->rpc(u"g"_s, {}));
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->message(), u"JWT expired"_s);
    // Auth errors keep the status as text, while the database error above has it as a number.
    EXPECT_EQ(auth->status(), u"401"_s);
}

// Covers three stages at which a connection can fail: connecting, resolving the name and the TLS
// handshake.
TEST(BackendClient, UnreachableServerIsATransportError)
{
    auto refused = BackendClient::create(FakeBackend::closedPortUrl(), kKey);
    const auto error = failureAs<BackendTransportError>(refused->rpc(u"f"_s, {}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), BackendTransportError::Kind::refused);

    // A name that never resolves (the .invalid domain is reserved for that).
    BackendClientOptions quick;
    // Bounds the wait in case the resolver is slow to answer.
    quick.transferTimeout = 5s;
    auto unknownHost = BackendClient::create(QUrl(u"https://project.nonexistent.invalid"_s), kKey, quick);
    const auto dns = failureAs<BackendTransportError>(unknownHost->rpc(u"f"_s, {}));
    ASSERT_TRUE(dns);
    // Only the general category is checked here, since the way a failed lookup shows up can depend
    // on the machine's network.
    EXPECT_TRUE(isNetworkError(*dns));

    // A plain-text answer to the TLS greeting: the handshake fails, and the failure is not ignored.
    QTcpServer plain;
    // Port 0 lets the system pick a free port, which is read back for the address below.
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    // The server answers at once without reading the greeting. The handler runs in the same event
    // loop that runTask and failureAs keep turning, so no thread is needed.
    QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
        QTcpSocket* socket = plain.nextPendingConnection();
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        socket->flush();
    });
    BackendClientOptions options;
    options.transferTimeout = 5s;
    auto tls = BackendClient::create(QUrl(u"https://127.0.0.1:%1"_s.arg(plain.serverPort())), kKey, options);
    const auto tlsError = failureAs<BackendTransportError>(tls->rpc(u"f"_s, {}));
    ASSERT_TRUE(tlsError);
    EXPECT_EQ(tlsError->kind(), BackendTransportError::Kind::tls);
}

// The reply would come after 2 seconds and the limit is 50 ms, so the client gives up long before
// the server answers.
TEST(BackendClient, ClientTransferTimeoutIsATransportError)
{
    FakeBackend server;
    server.onRpc(u"slow"_s, FakeReply::json(QJsonObject {}).after(2s));
    BackendClientOptions options;
    options.transferTimeout = 50ms;
    auto client = BackendClient::create(server.url(), kKey, options);
    const auto error = failureAs<BackendTransportError>(client->rpc(u"slow"_s, {}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), BackendTransportError::Kind::timeout);
}

// The name becomes part of the request path, so a slash, a question mark or an empty name would
// address something else. The last check shows that the refusal happens before anything is sent.
TEST_F(BackendClientFixture, NamesThatWouldChangeThePathAreRefused)
{
    for (const QString& name : { u"../admin"_s, u"f?x=1"_s, u"f/g"_s, QString() }) {
        EXPECT_EQ(failureTypeName(failureOf(client->rpc(name, {}))), u"invalid_argument"_s)
            << name.toStdString();
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

// Unlike rpc, a call to an edge function does not throw on a 500: status, headers and body go back
// to the caller, who has to check the status. The header is found although its letters differ in
// case.
TEST_F(BackendClientFixture, EdgeFunctionReturnsStatusHeadersAndBody)
{
    server.on(u"/functions/v1/support-message"_s,
        FakeReply::json(QJsonObject { { u"sent"_s, false } }, 500).withHeader("x-relay-error", "true"));
    const HttpReply reply
        = runTask(client->invokeFunction(u"support-message"_s, QJsonObject { { u"kind"_s, u"bug"_s } }));
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.header("X-Relay-Error"), "true");
    EXPECT_EQ(reply.body, "{\"sent\":false}");
    const FakeRequest request = server.lastRequestTo(u"/functions/v1/support-message"_s);
    EXPECT_EQ(request.json().value(u"kind"_s).toString(), u"bug"_s);
    EXPECT_EQ(request.header("apikey"), kKey.toUtf8());
}

// The project address ends in a slash here, and the derived addresses must not contain a double
// one.
TEST(BackendClient, EndpointsDeriveFromTheProjectUrl)
{
    auto client = BackendClient::create(QUrl(u"https://abc.example.co/"_s), kKey);
    EXPECT_EQ(client->restUrl().toString(), u"https://abc.example.co/rest/v1"_s);
    EXPECT_EQ(client->authUrl().toString(), u"https://abc.example.co/auth/v1"_s);
    EXPECT_EQ(client->functionsUrl().toString(), u"https://abc.example.co/functions/v1"_s);
}

} // namespace
