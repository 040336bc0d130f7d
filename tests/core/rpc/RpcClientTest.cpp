/*
 * Follows calls from the app's RPC client to a fake server and checks what is sent, what comes
 * back and who hears of errors. The plain and the station-mode client run through the same tables,
 * since they should differ only in telling a hook about database errors. The later tests build an
 * AppScope with overridden providers and switch a flag and the station's own client, watching
 * which client the scope hands out. Calls are made directly on a client, through a scope or
 * through a widget attached to one.
 */
#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/config/ConfigProviders.h"
#include "core/rpc/CallTimeoutError.h"
#include "core/rpc/RpcCall.h"
#include "core/rpc/RpcProviders.h"
#include "station/StationProviders.h"
#include "station/StationRpcProviders.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QJsonArray>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Qt::StringLiterals;

// Order matters: main needs the server's address and client needs main, and members are
// initialised from top to bottom.
struct RpcFixture : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<BackendClient> main = BackendClient::create(server.url(), u"publishable"_s);
    std::shared_ptr<const RpcClient> client = std::make_shared<RpcClient>(main);
};

// Drops the result of a task, so that calls returning a value and calls returning a map fit one
// function type in the table below. Failures still pass through the await to the caller.
template<typename T> QCoro::Task<void> ignoring(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// What the server receives through the door, with the plain and with the station-mode client: the
// organisation once, a given p_org instead of it, and a none parameter only where the caller says
// that its null is meant.
TEST_F(RpcFixture, TheServerReceivesTheOrganisationOnceAndOnlyTheNullsThatAreMeant)
{
    using Client = std::shared_ptr<const RpcClient>;
    // A none inside a map is part of that parameter's value (a setting cleared) and goes as it is.
    const QJsonObject settings { { u"end"_s, QJsonValue() } };
    // Has one null at the top level and one inside p_settings, to show that only the outer one is
    // subject to removal.
    const QJsonObject given { { u"p_n"_s, 5 }, { u"p_venue"_s, QJsonValue() },
        { u"p_settings"_s, settings } };
    // Expected without p_venue, whose null was not marked as meant, but with the null inside
    // p_settings intact.
    const QJsonObject kept { { u"p_n"_s, 5 }, { u"p_settings"_s, settings } };
    const QJsonObject keptWithOrg { { u"p_org"_s, u"org-1"_s }, { u"p_n"_s, 5 },
        { u"p_settings"_s, settings } };
    const QJsonObject org { { u"p_org"_s, u"org-1"_s } };
    struct Case {
        const char* door;
        std::function<QCoro::Task<void>(Client)> run;
        QJsonObject expected;
    };
    // The case with its own p_org expects org-2 alone: the caller's value wins over the org-1
    // argument. NullParameters::sent is the one case in which p_venue arrives as null.
    const Case cases[] = {
        { "call", [&](Client c) { return ignoring(c->call(u"f"_s, given)); }, kept },
        { "call without parameters", [&](Client c) { return ignoring(c->call(u"f"_s)); }, {} },
        { "call, nulls meant",
            [&](Client c) { return ignoring(c->call(u"f"_s, given, NullParameters::sent)); }, given },
        { "callOrgRpc", [&](Client c) { return ignoring(callOrgRpc(c, u"org-1"_s, u"f"_s, given)); },
            keptWithOrg },
        { "callOrgRpc without parameters",
            [&](Client c) { return ignoring(callOrgRpc(c, u"org-1"_s, u"f"_s)); }, org },
        { "callOrgRpc with its own p_org",
            [&](Client c) {
                return ignoring(
                    callOrgRpc(c, u"org-1"_s, u"f"_s, QJsonObject { { u"p_org"_s, u"org-2"_s } }));
            },
            { { u"p_org"_s, u"org-2"_s } } },
        { "callOrgRpcMap", [&](Client c) { return ignoring(callOrgRpcMap(c, u"org-1"_s, u"f"_s, given)); },
            keptWithOrg },
    };
    // The hook of the station-mode client is not expected to matter, because no call in this test
    // fails.
    const Client clients[] = {
        client,
        std::make_shared<StationModeRpcClient>(main, [](const QString&) { return true; }),
    };
    // An array suits the plain calls, and the map call turns it into an empty map; that result is
    // ignored, since the table compares what was sent.
    server.onRpc(u"f"_s, QJsonArray { 1, 2 });
    for (const Client& through : clients) {
        for (const Case& c : cases) {
            runTask(c.run(through));
            EXPECT_EQ(server.lastRpc(u"f"_s).json(), c.expected)
                << c.door << (through == client ? "" : " in station mode");
        }
        // The reply comes as it is.
        EXPECT_EQ(runTask(through->call(u"f"_s)), (QJsonArray { 1, 2 }));
    }
    // Each of the two clients makes one request per case plus the extra call after the table, so
    // seven cases give 2 * (7 + 1) = 16. A call sent twice or not at all would change the count.
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"f"_s)).size(), 2 * (std::size(cases) + 1));

    // The kiosk's and the station's functions take every parameter they name.
    runTask(callWithUserClient(main)(u"f"_s, given, kVenueCallTimeout));
    EXPECT_EQ(server.lastRpc(u"f"_s).json(), given);
}

TEST_F(RpcFixture, TheMapCallYieldsEmptyMapForOtherShapes)
{
    const QJsonObject object { { u"a"_s, 1 } };
    struct Case {
        FakeReply reply;
        QJsonObject expected;
    };
    // An array holding one object is not unwrapped: it yields the empty map just like a number, a
    // null or an empty 204 answer. Only a reply that is itself an object comes through.
    const Case cases[] = {
        { FakeReply::json(QJsonArray { object }), {} },
        { FakeReply::json(3), {} },
        { FakeReply::json(QJsonValue()), {} },
        { FakeReply::raw(204, ""), {} },
        { FakeReply::json(object), object },
    };
    for (const Case& c : cases) {
        server.onRpc(u"f"_s, c.reply);
        EXPECT_EQ(runTask(callOrgRpcMap(client, u"o"_s, u"f"_s)), c.expected) << c.reply.body.toStdString();
    }
    // An error is not another shape of reply: it reaches the caller as an exception and is not
    // hidden behind an empty map.
    server.onRpc(u"f"_s, FakeReply::databaseError(u"forbidden"_s));
    EXPECT_TRUE(failureAs<BackendDatabaseError>(callOrgRpcMap(client, u"o"_s, u"f"_s)));
}

// A venue call ends at its time limit, with the plain and with the station-mode client; a reply
// within it is returned as usual.
TEST_F(RpcFixture, ACallTheServerDoesNotAnswerEndsAtItsTimeLimit)
{
    using namespace std::chrono_literals;
    // A limit a loaded machine's answer still meets; the slow call is never answered.
    const std::shared_ptr<const RpcClient> clients[] = {
        std::make_shared<RpcClient>(main, 1s),
        std::make_shared<StationModeRpcClient>(
            main, [](const QString&) { return true; }, 1s),
    };
    for (const std::shared_ptr<const RpcClient>& limited : clients) {
        // A held reply is never sent, so the client's own limit of 1 second must end the call.
        server.onRpc(u"slow"_s, FakeReply::json(QJsonObject { { u"a"_s, 1 } }).held());
        const auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(failureAs<CallTimeoutError>(limited->call(u"slow"_s)));
        // The bound of 3 seconds leaves room for a slow machine while still showing that the
        // client's limit was used and not a much longer one.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
        EXPECT_TRUE(failureAs<CallTimeoutError>(callOrgRpcMap(limited, u"o"_s, u"slow"_s)));
        // The answer after 50 ms is well within the limit, and it also shows that the client still
        // works after two calls that timed out.
        server.onRpc(u"quick"_s, FakeReply::json(QJsonObject { { u"a"_s, 1 } }).after(50ms));
        EXPECT_EQ(runTask(limited->call(u"quick"_s)), (QJsonObject { { u"a"_s, 1 } }));
    }
}

TEST_F(RpcFixture, StationModeClientTellsTheHookBeforeTheCallerSeesTheError)
{
    QStringList hookSaw;
    bool callerSawAfterHook = false;
    // The hook records into a local list by reference, so the client must not be called after this
    // test's variables are gone.
    auto station = std::make_shared<StationModeRpcClient>(main, [&](const QString& message) {
        hookSaw << message;
        return true;
    });
    server.onRpc(u"lodan_venue_bill_pay"_s, FakeReply::databaseError(u"station_locked"_s));
    try {
        runTask(station->call(u"lodan_venue_bill_pay"_s, {}));
    } catch (const BackendDatabaseError& e) {
        // If the hook ran after the caller saw the error, the list would still be empty at this
        // point. The flag also stays false when the call does not throw, so the check after the
        // block catches both cases.
        callerSawAfterHook = hookSaw == QStringList { u"station_locked"_s };
        EXPECT_EQ(e.message(), u"station_locked"_s);
    }
    EXPECT_TRUE(callerSawAfterHook);

    // Only database-call errors reach the hook.
    server.onRpc(u"lodan_venue_bill_pay"_s, FakeReply::dropped());
    // The connection is dropped, which gives a transport error; the hook's list must stay at the
    // one entry from before.
    EXPECT_TRUE(failureAs<BackendTransportError>(station->call(u"lodan_venue_bill_pay"_s, {})));
    EXPECT_EQ(hookSaw.size(), 1);

    // The message reaches it whole, whichever door the call took.
    server.onRpc(u"lodan_venue_pool"_s, FakeReply::databaseError(u"no_shift:p-1"_s));
    // The suffix p-1 has to reach the hook too, so the message is not cut at the colon, and the
    // map call tells the hook just like a direct call.
    EXPECT_TRUE(failureAs<BackendDatabaseError>(callOrgRpcMap(station, u"o"_s, u"lodan_venue_pool"_s)));
    EXPECT_EQ(hookSaw, (QStringList { u"station_locked"_s, u"no_shift:p-1"_s }));
}

// The flag the station session controller will feed.
class StationFlag : public QObject {
    Q_OBJECT
public:
    bool active = false;
    void set(bool on)
    {
        // The value is stored before the signal goes out, because a listener may read it again
        // while the signal is being delivered.
        active = on;
        Q_EMIT changed();
    }
Q_SIGNALS:
    // The class is declared in a source file, so the generated moc code that defines this signal
    // is included at the end of the file.
    void changed();
};

// The flag, the hook's list and the station config are declared before the scope and so outlive
// it. The overrides keep references to them, and destroying them first would leave the scope with
// dangling ones.
struct ScopeFixture : RpcFixture {
    StationFlag flag;
    QStringList hookSaw;
    std::shared_ptr<StationBackendConfig> stationConfig
        = std::make_shared<StationBackendConfig>(server.url().toString(), u"publishable"_s);
    AppScope scope { {
        appConfigProvider.overrideWithValue(
            AppConfig { u"prod"_s, server.url().toString(), u"publishable"_s }),
        stationBackendProvider.overrideWithValue(stationConfig),
        appRpcClientFollowingStationMode(),
        backendClientProvider.overrideWithValue(main),
        stationModeFlagProvider.overrideWith([this](ProviderRef& ref) {
            // Ties the provider to the signal: without this the scope would keep the value read
            // first, and flag.set() would change nothing for those listening.
            ref.invalidateWhen(&flag, &StationFlag::changed);
            return flag.active;
        }),
        stationCallErrorHookProvider.overrideWithValue([this](const QString& m) {
            hookSaw << m;
            return true;
        }),
    } };
};

TEST_F(ScopeFixture, OrgCallAddsTheScreensOrganisationUnlessGivenOne)
{
    server.onRpc(u"lodan_venue_bill_get"_s, QJsonObject { { u"id"_s, u"b"_s } });
    QWidget screen;
    // Attaching lets callOrgRpc find the scope from the widget; the second call below passes the
    // scope directly and takes the other route.
    scope.attach(&screen);
    const QJsonValue reply = runTask(
        callOrgRpc(&screen, u"org-1"_s, u"lodan_venue_bill_get"_s, QJsonObject { { u"p_visit"_s, u"v"_s } }));
    EXPECT_EQ(reply.toObject().value(u"id"_s).toString(), u"b"_s);
    EXPECT_EQ(server.lastRpc(u"lodan_venue_bill_get"_s).json(),
        (QJsonObject { { u"p_org"_s, u"org-1"_s }, { u"p_visit"_s, u"v"_s } }));

    // The caller's org-2 must replace org-1, the same rule as in the table test, this time through
    // a scope.
    runTask(
        callOrgRpc(scope, u"org-1"_s, u"lodan_venue_bill_get"_s, QJsonObject { { u"p_org"_s, u"org-2"_s } }));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_bill_get"_s).json().value(u"p_org"_s).toString(), u"org-2"_s);
}

TEST_F(ScopeFixture, ClientFollowsStationModeAndTheStationClient)
{
    // Collects each client the listener is given. The count of 1 after the first switch shows that
    // the client in use at the start is not reported, only changes.
    std::vector<std::shared_ptr<const RpcClient>> handedOut;
    auto subscription = scope.listen<std::shared_ptr<const RpcClient>>(
        appRpcClientProvider, [&](const auto& c) { handedOut.push_back(c); });
    EXPECT_FALSE(dynamic_cast<const StationModeRpcClient*>(scope.read(appRpcClientProvider).get()));

    // Station unlocked before the station has its own client: the main client, with the hook.
    flag.set(true);
    // Checked straight after set() with no event loop in between, so the change has to reach
    // listeners during the call itself.
    ASSERT_EQ(handedOut.size(), 1u);
    auto stationMode = std::dynamic_pointer_cast<const StationModeRpcClient>(handedOut.back());
    ASSERT_TRUE(stationMode);
    EXPECT_EQ(stationMode->backend(), main);

    // Once the station signs in, calls go with the station's own client and token.
    auto own = BackendClient::create(server.url(), u"publishable"_s);
    // The token sets this client apart from main in the request header, which is how the test
    // later tells whose connection carried the call.
    own->setAccessToken(u"station-token"_s);
    stationConfig->setStationClient(own);
    ASSERT_EQ(handedOut.size(), 2u);
    EXPECT_EQ(scope.read(appRpcClientProvider)->backend(), own);

    server.onRpc(u"lodan_venue_pool"_s, FakeReply::databaseError(u"station_locked"_s));
    // The error still reaches the caller as a database error even though the hook has been told
    // about it.
    EXPECT_TRUE(failureAs<BackendDatabaseError>(callOrgRpc(scope, u"o"_s, u"lodan_venue_pool"_s)));
    EXPECT_EQ(hookSaw, QStringList { u"station_locked"_s });
    EXPECT_EQ(server.lastRpc(u"lodan_venue_pool"_s).header("authorization"), "Bearer station-token");

    // Station mode ends: a plain client on the main backend again, and the hook is out of the road.
    flag.set(false);
    EXPECT_EQ(handedOut.size(), 3u);
    auto plain = scope.read(appRpcClientProvider);
    EXPECT_FALSE(dynamic_cast<const StationModeRpcClient*>(plain.get()));
    EXPECT_EQ(plain->backend(), main);
    // The server still answers station_locked, yet the hook's list stays at one entry, which shows
    // that the plain client does not report to it.
    EXPECT_TRUE(failureAs<BackendDatabaseError>(callOrgRpc(scope, u"o"_s, u"lodan_venue_pool"_s)));
    EXPECT_EQ(hookSaw.size(), 1);
}

TEST_F(ScopeFixture, KioskClientCallsThroughTheMainClient)
{
    server.onRpc(u"quarn_session"_s, QJsonObject { { u"ok"_s, true } });
    const QuarnRpcClient kiosk = scope.read(quarnRpcClientProvider);
    // The limit comes from the provider, unlike the clients the wrapper tests build with limits of
    // their own.
    EXPECT_EQ(kiosk.timeout, std::chrono::seconds(15));
    EXPECT_TRUE(runTask(callQuarnRpc(kiosk, u"quarn_session"_s, QJsonObject { { u"p_pass"_s, u"x"_s } }))
                    .value(u"ok"_s)
                    .toBool());
}

} // namespace

#include "RpcClientTest.moc"
