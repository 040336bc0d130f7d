/*
 * Takes a station session through claim, refresh and restart against a fake backend and an
 * in-memory key store. The claim tests begin with a settled controller that has no station,
 * register one, and compare what has to agree afterwards: the requests the server saw, the JSON
 * under the session key, the client in the config and the controller's state. The restart tests
 * build an AppScope from provider overrides and run recoverStationSession() before they read the
 * session provider. A reply registered on the server serves repeated calls until a test replaces
 * it, so each test overrides just the replies it bends.
 */
#include "core/backend/AuthClient.h"
#include "core/config/ConfigProviders.h"
#include "core/rpc/RpcProviders.h"
#include "core/store/StoreProviders.h"
#include "station/StationControllerFixture.h"
#include "station/StationProviders.h"

#include <QJsonDocument>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace stationfx;
using K = StationErrorKind;

// The tests look into the store directly under this key, so a session held only in memory cannot
// pass for a stored one.
const QString kKey = QString::fromLatin1(kStationSessionKey);

// giveStationClient() is not called here: the first check ends in StationAbsent, and the client
// has to come from the claim itself.
struct ClaimTest : StationControllerFixture {
    void SetUp() override
    {
        server.on(u"/auth/v1/signup"_s, FakeReply::json(authSession(u"anon-1"_s)));
        server.on(u"/auth/v1/logout"_s, FakeReply::raw(204, ""));
        server.onRpc(u"quarn_station_claim"_s, QJsonObject { { u"station"_s, station() } });
        server.onRpc(u"quarn_station_context"_s, context());
        server.onRpc(u"quarn_station_people"_s, people());
        start();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no claim is
        // tried from a wrong starting state.
        ASSERT_TRUE(as<StationAbsent>());
    }
    int signUps() const { return int(server.requestsTo(u"/auth/v1/signup"_s).size()); }
    int signOuts() const { return int(server.requestsTo(u"/auth/v1/logout"_s).size()); }
};

TEST_F(ClaimTest, ClaimSignsInAnonymouslyStoresTheSessionAndChecksTheStation)
{
    runTask(controller->registerStation(u"CODE-1"_s, u"Desk 1"_s));
    EXPECT_EQ(signUps(), 1);
    const FakeRequest claim = server.lastRpc(u"quarn_station_claim"_s);
    // The whole body is compared, so an extra parameter fails too. The platform is the
    // platformName the fixture put into the dependencies.
    EXPECT_EQ(claim.json(),
        (QJsonObject { { u"p_code"_s, u"CODE-1"_s }, { u"p_label"_s, u"Desk 1"_s },
            { u"p_platform"_s, u"windows"_s } }));
    EXPECT_EQ(claim.header("Authorization"), "Bearer access-1"); // as the station's own user
    EXPECT_EQ(stationUserIdFromSessionJson(store->entries.value(kKey)), u"anon-1"_s);
    EXPECT_TRUE(as<StationPickPerson>());

    // A second claim reuses the client.
    runTask(controller->registerStation(u"CODE-2"_s, u"Desk 1"_s));
    EXPECT_EQ(signUps(), 1);
}

TEST_F(ClaimTest, ARefusedClaimLeavesNoClientAndNoStoredSession)
{
    server.onRpc(u"quarn_station_claim"_s, refusal(u"label_taken"_s));
    auto e = failureAs<StationServerError>(controller->registerStation(u"CODE-1"_s, u"Desk 1"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), K::labelTaken);
    // The anonymous user exists before the server is asked for the claim, so a refusal has to undo
    // it everywhere: sign out, remove the stored entry and drop the client.
    EXPECT_EQ(signOuts(), 1);
    EXPECT_FALSE(store->entries.contains(kKey));
    EXPECT_EQ(config->stationClient(), nullptr);
    EXPECT_TRUE(as<StationAbsent>());

    // The next attempt starts with a new anonymous user.
    server.onRpc(u"quarn_station_claim"_s, QJsonObject { { u"station"_s, station() } });
    runTask(controller->registerStation(u"CODE-1"_s, u"Desk 2"_s));
    // The count runs on from the first attempt: one sign-up for the refused claim and one for
    // this, so 2. Reusing the refused user would leave it at 1.
    EXPECT_EQ(signUps(), 2);
    EXPECT_TRUE(as<StationPickPerson>());
}

TEST_F(ClaimTest, ASessionThatCannotBeStoredFailsTheClaimVisibly)
{
    // Locked only after SetUp, so the first check has already passed and the failure falls on the
    // claim.
    store->locked = true;
    auto e = failureAs<StationServerError>(controller->registerStation(u"CODE-1"_s, u"Desk 1"_s));
    ASSERT_TRUE(e);
    // The failure is local and carries no refusal code from the server, so it surfaces as the
    // general kind.
    EXPECT_EQ(e->kind(), K::other);
    EXPECT_EQ(callsTo(u"quarn_station_claim"_s), 0); // the server never hears of a station it would lose
    EXPECT_EQ(signOuts(), 1);
    EXPECT_EQ(config->stationClient(), nullptr);
    EXPECT_TRUE(as<StationAbsent>());
}

TEST_F(ClaimTest, AFailedAnonymousSignInIsOfflineAndReachesNoClaim)
{
    // Replaces the good reply from SetUp. The claim reply is still the accepting one, so only the
    // failed sign-up can stop the attempt.
    server.on(u"/auth/v1/signup"_s, FakeReply::raw(503, ""));
    auto e = failureAs<StationServerError>(controller->registerStation(u"CODE-1"_s, u"Desk 1"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), K::offline);
    EXPECT_EQ(callsTo(u"quarn_station_claim"_s), 0);
    EXPECT_EQ(config->stationClient(), nullptr);
}

TEST_F(ClaimTest, EveryRefreshOfTheStationsOwnUserRewritesTheStoredSession)
{
    runTask(controller->registerStation(u"CODE-1"_s, u"Desk 1"_s));
    auto client = config->stationClient();
    server.on(u"/auth/v1/token"_s, FakeReply::json(authSession(u"anon-1"_s, u"access-2"_s)));
    runTask(client->auth().refreshSession());
    // The store answers 5 ms late and the test holds no task for the write, so it polls instead of
    // looking once.
    EXPECT_TRUE(settle([&] { return store->entries.value(kKey).contains(u"access-2"_s); }));

    // A session of another user on the same client is not written.
    server.on(u"/auth/v1/token"_s, FakeReply::json(authSession(u"intruder"_s, u"access-3"_s)));
    runTask(client->auth().refreshSession());
    // A write that must not happen cannot be waited for; 50 ms is ten times the store's delay.
    drain(50);
    // A write would have replaced the entry with one that holds access-3, so finding access-2
    // shows that it was left alone.
    EXPECT_TRUE(store->entries.value(kKey).contains(u"access-2"_s));
}

TEST(StationUserIdFromSessionJson, ReadsOnlyANonEmptyUserId)
{
    EXPECT_EQ(stationUserIdFromSessionJson(uR"({"user":{"id":"u-1"}})"_s), u"u-1"_s);
    // The inputs fail at different depths: an empty id, an id that is a number, a user that is a
    // string, an array at the root, and text that does not parse. All give nullopt instead of an
    // error.
    for (const QString& text : { uR"({"user":{"id":""}})"_s, uR"({"user":{"id":7}})"_s,
             uR"({"user":"u-1"})"_s, uR"(["u-1"])"_s, u"not json"_s, u""_s })
        EXPECT_EQ(stationUserIdFromSessionJson(text), std::nullopt) << text.toStdString();
}

// The whole start-up path twice over the same key store: the station claimed before the restart
// is the station after it.
struct RestartTest : ::testing::Test {
    FakeBackend server;
    // Owned by the test and not by a scope, so the stored session outlives the first run.
    std::shared_ptr<MemoryKeyStore> store = std::make_shared<MemoryKeyStore>();

    // The config is passed in so that the test can inspect the client and user id that recovery
    // puts there. The tick is overridden with nullopt, so no timer runs.
    std::unique_ptr<AppScope> makeScope(std::shared_ptr<StationBackendConfig> config)
    {
        auto main = BackendClient::create(server.url(), u"publishable"_s);
        return std::make_unique<AppScope>(std::vector<ProviderOverride> {
            stationBackendProvider.overrideWithValue(config),
            secureKeyStoreProvider.overrideWithValue(std::shared_ptr<SecureKeyStore>(store)),
            backendClientProvider.overrideWithValue(main),
            stationTickProvider.overrideWithValue(std::nullopt),
            stationPlatformProvider.overrideWithValue(u"windows"_s),
        });
    }
};

TEST_F(RestartTest, AStoredStationSessionSurvivesARestart)
{
    server.on(u"/auth/v1/signup"_s, FakeReply::json(authSession(u"anon-1"_s)));
    server.onRpc(u"quarn_station_claim"_s, QJsonObject { { u"station"_s, station() } });
    server.onRpc(u"quarn_station_context"_s, context());
    server.onRpc(u"quarn_station_people"_s, people());
    {
        // The config and the scope live in this block only; leaving it ends the first run.
        auto config = std::make_shared<StationBackendConfig>(server.url().toString(), u"publishable"_s);
        EXPECT_FALSE(runTask(hasStoredStationSession(store)));
        auto scope = makeScope(config);
        runTask(scope->read(stationBackendSessionProvider)->recoverStationSession());
        auto session = scope->read(stationSessionProvider);
        // The result is not checked here, since a timeout leaves StationChecking and the next
        // assertion fails on it.
        settle([&] { return !std::holds_alternative<StationChecking>(session->state()); });
        ASSERT_TRUE(std::holds_alternative<StationAbsent>(session->state()));
        EXPECT_FALSE(scope->read(stationModeFlagProvider));
        runTask(session->registerStation(u"CODE-1"_s, u"Desk 1"_s));
        ASSERT_TRUE(std::holds_alternative<StationPickPerson>(session->state()));
    }
    // Lets steps left over from the first scope finish before the log is cleared, so a late
    // request is not counted in the second run.
    drain(20);
    server.clearRequests();

    // A fresh config, so a client found in it after recovery can only come from the stored
    // session.
    auto config = std::make_shared<StationBackendConfig>(server.url().toString(), u"publishable"_s);
    EXPECT_TRUE(runTask(hasStoredStationSession(store)));
    auto scope = makeScope(config);
    runTask(scope->read(stationBackendSessionProvider)->recoverStationSession());
    ASSERT_NE(config->stationClient(), nullptr);
    EXPECT_EQ(config->stationUserId(), u"anon-1"_s);
    auto session = scope->read(stationSessionProvider);
    settle([&] { return !std::holds_alternative<StationChecking>(session->state()); });
    EXPECT_TRUE(std::holds_alternative<StationPickPerson>(session->state()));
    EXPECT_EQ(server.requestsTo(u"/auth/v1/signup"_s).size(), 0);
    // The token was issued in the first run; no sign-up follows the restart, so it must have been
    // read back from the store.
    EXPECT_EQ(server.lastRpc(u"quarn_station_context"_s).header("Authorization"), "Bearer access-1");
}

TEST_F(RestartTest, EmptyOrUnreadableStoredSessions)
{
    auto config = std::make_shared<StationBackendConfig>(server.url().toString(), u"publishable"_s);
    store->entries.insert(kKey, u""_s);
    EXPECT_FALSE(runTask(hasStoredStationSession(store)));
    {
        auto scope = makeScope(config);
        runTask(scope->read(stationBackendSessionProvider)->recoverStationSession());
        EXPECT_EQ(config->stationClient(), nullptr);
        auto session = scope->read(stationSessionProvider);
        EXPECT_TRUE(std::holds_alternative<StationAbsent>(session->state()));
    }
    // Not JSON: the client is made all the same, without a known user.
    store->entries.insert(kKey, u"garbage"_s);
    auto scope = makeScope(config);
    runTask(scope->read(stationBackendSessionProvider)->recoverStationSession());
    EXPECT_NE(config->stationClient(), nullptr);
    EXPECT_EQ(config->stationUserId(), std::nullopt);

    // A locked key store counts as no stored session.
    store->locked = true;
    // The entry written above is still there, so the lock alone makes the answer false.
    EXPECT_FALSE(runTask(hasStoredStationSession(store)));
}

} // namespace
