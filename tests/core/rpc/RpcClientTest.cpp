#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/config/ConfigProviders.h"
#include "core/rpc/CallTimeoutError.h"
#include "core/rpc/RpcProviders.h"
#include "station/StationProviders.h"
#include "station/StationRpcProviders.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QJsonArray>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

struct RpcFixture : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<BackendClient> main = BackendClient::create(server.url(), u"publishable"_s);
    std::shared_ptr<const RpcClient> client = std::make_shared<RpcClient>(main);
};

TEST_F(RpcFixture, CallDropsNoneParametersAndReturnsTheReplyAsItComes)
{
    server.onRpc(u"lodan_venue_list"_s, QJsonArray { 1, 2 });
    const QJsonValue reply = runTask(
        client->call(u"lodan_venue_list"_s, QJsonObject { { u"p_n"_s, 5 }, { u"p_venue"_s, QJsonValue() } }));
    EXPECT_EQ(reply, (QJsonArray { 1, 2 }));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_list"_s).json(), (QJsonObject { { u"p_n"_s, 5 } }));

    runTask(client->call(u"lodan_venue_list"_s));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_list"_s).body, "{}");
}

TEST_F(RpcFixture, CallRpcMapYieldsEmptyMapForOtherShapes)
{
    const QJsonObject object { { u"a"_s, 1 } };
    struct Case {
        FakeReply reply;
        QJsonObject expected;
    };
    const Case cases[] = {
        { FakeReply::json(QJsonArray { object }), {} },
        { FakeReply::json(3), {} },
        { FakeReply::json(QJsonValue()), {} },
        { FakeReply::raw(204, ""), {} },
        { FakeReply::json(object), object },
    };
    for (const Case& c : cases) {
        server.onRpc(u"f"_s, c.reply);
        EXPECT_EQ(runTask(callRpcMap(client, u"f"_s)), c.expected) << c.reply.body.toStdString();
    }
    server.onRpc(u"f"_s, FakeReply::databaseError(u"forbidden"_s));
    EXPECT_TRUE(failureAs<BackendDatabaseError>(callRpcMap(client, u"f"_s)));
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
        server.onRpc(u"slow"_s, FakeReply::json(QJsonObject { { u"a"_s, 1 } }).held());
        const auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(failureAs<CallTimeoutError>(limited->call(u"slow"_s)));
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
        EXPECT_TRUE(failureAs<CallTimeoutError>(callRpcMap(limited, u"slow"_s)));
        server.onRpc(u"quick"_s, FakeReply::json(QJsonObject { { u"a"_s, 1 } }).after(50ms));
        EXPECT_EQ(runTask(limited->call(u"quick"_s)), (QJsonObject { { u"a"_s, 1 } }));
    }
}

TEST_F(RpcFixture, StationModeClientTellsTheHookBeforeTheCallerSeesTheError)
{
    QStringList hookSaw;
    bool callerSawAfterHook = false;
    auto station = std::make_shared<StationModeRpcClient>(main, [&](const QString& message) {
        hookSaw << message;
        return true;
    });
    server.onRpc(u"lodan_venue_bill_pay"_s, FakeReply::databaseError(u"station_locked"_s));
    try {
        runTask(station->call(u"lodan_venue_bill_pay"_s, {}));
    } catch (const BackendDatabaseError& e) {
        callerSawAfterHook = hookSaw == QStringList { u"station_locked"_s };
        EXPECT_EQ(e.message(), u"station_locked"_s);
    }
    EXPECT_TRUE(callerSawAfterHook);

    // Only database-call errors reach the hook.
    server.onRpc(u"lodan_venue_bill_pay"_s, FakeReply::dropped());
    EXPECT_TRUE(failureAs<BackendTransportError>(station->call(u"lodan_venue_bill_pay"_s, {})));
    EXPECT_EQ(hookSaw.size(), 1);

    // callRpcMap through the station-aware client sends none as null; call drops it.
    server.onRpc(u"f"_s, QJsonObject {});
    const QJsonObject withNone { { u"p_a"_s, 1 }, { u"p_b"_s, QJsonValue() } };
    runTask(callRpcMap(station, u"f"_s, withNone));
    EXPECT_EQ(server.lastRpc(u"f"_s).json(), withNone);
    runTask(station->call(u"f"_s, withNone));
    EXPECT_EQ(server.lastRpc(u"f"_s).json(), (QJsonObject { { u"p_a"_s, 1 } }));
}

// The flag the station session controller will feed.
class StationFlag : public QObject {
    Q_OBJECT
public:
    bool active = false;
    void set(bool on)
    {
        active = on;
        Q_EMIT changed();
    }
Q_SIGNALS:
    void changed();
};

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
    scope.attach(&screen);
    const QJsonValue reply = runTask(
        callOrgRpc(&screen, u"org-1"_s, u"lodan_venue_bill_get"_s, QJsonObject { { u"p_visit"_s, u"v"_s } }));
    EXPECT_EQ(reply.toObject().value(u"id"_s).toString(), u"b"_s);
    EXPECT_EQ(server.lastRpc(u"lodan_venue_bill_get"_s).json(),
        (QJsonObject { { u"p_org"_s, u"org-1"_s }, { u"p_visit"_s, u"v"_s } }));

    runTask(
        callOrgRpc(scope, u"org-1"_s, u"lodan_venue_bill_get"_s, QJsonObject { { u"p_org"_s, u"org-2"_s } }));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_bill_get"_s).json().value(u"p_org"_s).toString(), u"org-2"_s);
}

TEST_F(ScopeFixture, ClientFollowsStationModeAndTheStationClient)
{
    std::vector<std::shared_ptr<const RpcClient>> handedOut;
    auto subscription = scope.listen<std::shared_ptr<const RpcClient>>(
        appRpcClientProvider, [&](const auto& c) { handedOut.push_back(c); });
    EXPECT_FALSE(dynamic_cast<const StationModeRpcClient*>(scope.read(appRpcClientProvider).get()));

    // Station unlocked before the station has its own client: the main client, with the hook.
    flag.set(true);
    ASSERT_EQ(handedOut.size(), 1u);
    auto stationMode = std::dynamic_pointer_cast<const StationModeRpcClient>(handedOut.back());
    ASSERT_TRUE(stationMode);
    EXPECT_EQ(stationMode->backend(), main);

    // Once the station signs in, calls go with the station's own client and token.
    auto own = BackendClient::create(server.url(), u"publishable"_s);
    own->setAccessToken(u"station-token"_s);
    stationConfig->setStationClient(own);
    ASSERT_EQ(handedOut.size(), 2u);
    EXPECT_EQ(scope.read(appRpcClientProvider)->backend(), own);

    server.onRpc(u"lodan_venue_pool"_s, FakeReply::databaseError(u"station_locked"_s));
    EXPECT_TRUE(failureAs<BackendDatabaseError>(callOrgRpc(scope, u"o"_s, u"lodan_venue_pool"_s)));
    EXPECT_EQ(hookSaw, QStringList { u"station_locked"_s });
    EXPECT_EQ(server.lastRpc(u"lodan_venue_pool"_s).header("authorization"), "Bearer station-token");

    // Station mode ends: a plain client on the main backend again, and the hook is out of the road.
    flag.set(false);
    EXPECT_EQ(handedOut.size(), 3u);
    auto plain = scope.read(appRpcClientProvider);
    EXPECT_FALSE(dynamic_cast<const StationModeRpcClient*>(plain.get()));
    EXPECT_EQ(plain->backend(), main);
    EXPECT_TRUE(failureAs<BackendDatabaseError>(callOrgRpc(scope, u"o"_s, u"lodan_venue_pool"_s)));
    EXPECT_EQ(hookSaw.size(), 1);
}

TEST_F(ScopeFixture, KioskClientCallsThroughTheMainClient)
{
    server.onRpc(u"quarn_session"_s, QJsonObject { { u"ok"_s, true } });
    const QuarnRpcClient kiosk = scope.read(quarnRpcClientProvider);
    EXPECT_EQ(kiosk.timeout, std::chrono::seconds(15));
    EXPECT_TRUE(runTask(callQuarnRpc(kiosk, u"quarn_session"_s, QJsonObject { { u"p_pass"_s, u"x"_s } }))
                    .value(u"ok"_s)
                    .toBool());
}

} // namespace

#include "RpcClientTest.moc"
