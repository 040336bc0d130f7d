/*
 * Runs the station session, the kiosk pass controller and the server-call client in one
 * application scope to check how they act on each other. An unlock starts a shift; the mode flag,
 * the choice of call client and the station pass then follow the session. In the other direction,
 * a refused call, a rejected pass or a logout changes the session. Tests move the station on by
 * scripting a new context and then making a call that fetches it, so the reply always has to come
 * first. The key store lives in memory, and the overridden hooks only record that they ran.
 */
#include "core/backend/BackendErrors.h"
#include "core/config/ConfigProviders.h"
#include "core/rpc/RpcProviders.h"
#include "core/store/StoreProviders.h"
#include "kiosk/QuarnPassController.h"
#include "station/StationControllerFixture.h"
#include "station/StationProviders.h"
#include "station/StationRpcProviders.h"

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace stationfx;

// The station session and the kiosk pass as the application's scope wires them.
struct StationScopeTest : ::testing::Test {
    // Declared first, because the config below takes its address from the running server.
    FakeBackend server;
    std::shared_ptr<StationBackendConfig> config
        = std::make_shared<StationBackendConfig>(server.url().toString(), u"publishable"_s);
    std::shared_ptr<MemoryKeyStore> store = std::make_shared<MemoryKeyStore>();
    QList<QuarnPass> flushed;
    int cashierChecks = 0;
    // Declared last and so destroyed first: the overrides capture this fixture and write to the
    // recorders above, which must still exist while the scope does.
    std::unique_ptr<AppScope> scope;

    void SetUp() override
    {
        // The station gets a client of its own, apart from the main one created next. Both talk to
        // the same fake server, so a test tells them apart by comparing pointers.
        config->setStationClient(createStationBackendClient(*config));
        auto main = BackendClient::create(server.url(), u"publishable"_s);
        // The pass reaches the station session through the hooks the program installs.
        std::vector<ProviderOverride> overrides = stationPassHookOverrides();
        // The key store goes in under its base type, while the fixture keeps the in-memory type,
        // whose entries a test looks into.
        overrides.insert(overrides.end(),
            {
                stationBackendProvider.overrideWithValue(config),
                secureKeyStoreProvider.overrideWithValue(std::shared_ptr<SecureKeyStore>(store)),
                backendClientProvider.overrideWithValue(main),
                stationTickProvider.overrideWithValue(std::nullopt),
                flushQueueWithPassProvider.overrideWithValue([this](QuarnPass pass) { flushed << pass; }),
                checkCashierIdleProvider.overrideWithValue([this] { ++cashierChecks; }),
            });
        scope = std::make_unique<AppScope>(std::move(overrides));
        server.onRpc(u"quarn_station_context"_s, context());
        // A PIN is hashed with the person's own iteration count, so a count of 1 keeps each unlock
        // quick.
        QJsonObject quick = person(u"p-1"_s);
        quick.insert(u"iterations"_s, 1);
        server.onRpc(u"quarn_station_people"_s, people({ quick }));
    }
    // Waits until the first station check is over. Later calls read the same provider and return
    // at once unless a check is running.
    std::shared_ptr<StationSessionController> session()
    {
        auto s = scope->read(stationSessionProvider);
        settle([&] { return !std::holds_alternative<StationChecking>(s->state()); });
        return s;
    }
    void unlockWithPass()
    {
        // Has to settle before the replies change: the session must first read the context without
        // a shift to arrive at the picker.
        auto s = session();
        server.onRpc(u"quarn_station_challenge"_s, QJsonObject { { u"nonce"_s, u"n"_s } });
        // The expiry lies far ahead, so the pass does not run out during a test.
        server.onRpc(u"quarn_station_unlock"_s,
            QJsonObject { { u"resume_token"_s, u"r"_s },
                { u"pass"_s,
                    QJsonObject { { u"kind"_s, u"staff"_s }, { u"pass"_s, u"station-pass"_s },
                        { u"venue_name"_s, u"Range"_s },
                        { u"expires_at"_s, u"2099-01-01T00:00:00Z"_s } } } });
        // From here on the server reports a shift, which is what the session finds after the
        // unlock.
        server.onRpc(u"quarn_station_context"_s, context(personShift(u"p-1"_s)));
        // A copy, because the unlock replaces the state the person is taken from. If the station
        // is not at the picker, std::get throws.
        const auto picking = std::get<StationPickPerson>(s->state());
        runTask(s->unlockStationWithPin(picking.people.first(), u"482915"_s));
        ASSERT_TRUE(std::holds_alternative<StationUnlocked>(s->state()));
    }
};

TEST_F(StationScopeTest, TheServerCallClientFollowsTheShiftAndFeedsTheStationItsFailures)
{
    QList<bool> flags;
    // The current value is not reported on subscribing: the list compared at the end starts with
    // true, not with the initial false.
    auto listening
        = scope->listen<bool>(stationSessionActiveProvider, [&](const bool& flag) { flags << flag; });
    EXPECT_FALSE(scope->read(stationModeFlagProvider));
    // Outside a shift the provider gives another client type, so the cast yields null.
    EXPECT_FALSE(dynamic_cast<const StationModeRpcClient*>(scope->read(rpcClientProvider).get()));

    unlockWithPass();
    EXPECT_TRUE(scope->read(stationModeFlagProvider));
    // Read again after the unlock, as the provider now gives a different client.
    auto client = scope->read(rpcClientProvider);
    ASSERT_TRUE(dynamic_cast<const StationModeRpcClient*>(client.get()));
    EXPECT_EQ(client->backend(), config->stationClient());

    // A venue call refused because the station was locked elsewhere locks it here; the caller
    // still gets the failure.
    server.onRpc(u"lodan_venue_bill_get"_s, FakeReply::databaseError(u"station_locked"_s));
    // The refusal has two effects: the caller gets the error as from any other client, and the
    // session hears of it and locks.
    EXPECT_TRUE(failureAs<BackendDatabaseError>(client->call(u"lodan_venue_bill_get"_s, {})));
    auto s = session();
    EXPECT_TRUE(std::holds_alternative<StationLocked>(s->state()));
    EXPECT_TRUE(scope->read(stationModeFlagProvider)); // still a shift here

    // The context without a shift ends it, which turns the flag back even from the locked state.
    server.onRpc(u"quarn_station_context"_s, context());
    runTask(s->refreshStation());
    EXPECT_FALSE(scope->read(stationModeFlagProvider));
    EXPECT_EQ(flags, (QList<bool> { true, false })); // told only when the truth value turns
}

TEST_F(StationScopeTest, AnUnlockPassBecomesTheStationPassAndEndsWithTheShift)
{
    unlockWithPass();
    auto passes = scope->read(quarnPassProvider);
    // The pass may reach its controller only after the unlock has finished, so it is waited for.
    settle([&] { return passes->presentPass().has_value(); });
    ASSERT_TRUE(passes->presentPass());
    EXPECT_EQ(passes->presentPass()->token, u"station-pass"_s);
    EXPECT_TRUE(passes->stationMode());
    // A station pass is not written to the key store under the pass key; it is held in memory
    // only.
    EXPECT_FALSE(store->entries.contains(QString::fromLatin1(kQuarnPassKey)));

    // Back to the picker: one last delivery of the pass's entries, then the pass ends.
    server.onRpc(u"quarn_station_context"_s, context());
    auto s = session();
    runTask(s->refreshStation());
    // Asserted before the first entry is read. The recorded token shows that the delivery still
    // had the pass, which is gone two lines later.
    ASSERT_EQ(flushed.size(), 1);
    EXPECT_EQ(flushed.first().token, u"station-pass"_s);
    EXPECT_FALSE(passes->presentPass());
    EXPECT_FALSE(passes->stationMode());
    // A second refresh without a shift finds no pass left to end, so nothing more is delivered.
    runTask(s->refreshStation());
    EXPECT_EQ(flushed.size(), 1);
}

// One refusal reason locks the station without a request, the other makes it ask the server again.
TEST_F(StationScopeTest, ARefusedStationPassGoesToTheStationSession)
{
    unlockWithPass();
    auto passes = scope->read(quarnPassProvider);
    auto s = session();
    // The server says the station was locked: no refresh, the station locks.
    server.clearRequests();
    runTask(passes->onPassRejected(PassRefusalReason::stationLocked));
    EXPECT_TRUE(std::holds_alternative<StationLocked>(s->state()));
    // Lets queued work run first; without it, a request still on its way would go unnoticed.
    drain();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(passes->presentPass()); // the station decides, not the pass controller

    // The shift ended: the person is forgotten and the station checked again.
    server.onRpc(u"quarn_station_context"_s, context());
    runTask(passes->onPassRejected(PassRefusalReason::shiftEnded));
    // The new check may go on after the rejection has been handled, so the picker is waited for.
    EXPECT_TRUE(settle([&] { return std::holds_alternative<StationPickPerson>(s->state()); }));
    EXPECT_EQ(s->currentSubjectId(), std::nullopt);
}

TEST_F(StationScopeTest, LoggingOutAStationPassEndsTheShift)
{
    unlockWithPass();
    auto passes = scope->read(quarnPassProvider);
    // Both replies are needed before the logout: one ends the shift, the other shows the station
    // without one afterwards.
    server.onRpc(u"quarn_station_end"_s, ok());
    server.onRpc(u"quarn_station_context"_s, context());
    runTask(passes->logOutPass());
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"quarn_station_end"_s)).size(), 1);
    EXPECT_TRUE(std::holds_alternative<StationPickPerson>(session()->state()));
    EXPECT_FALSE(passes->presentPass());
}

TEST_F(StationScopeTest, ComingBackToTheForegroundChecksTheCashierAndTheStation)
{
    auto s = session();
    // Drops the requests of the first check, so that only those caused by the lifecycle changes
    // count.
    server.clearRequests();
    s->onAppLifecycle(Qt::ApplicationInactive);
    // Gives a wrongly started check the chance to show up before the two expectations that nothing
    // happened.
    drain();
    EXPECT_EQ(cashierChecks, 0);
    EXPECT_TRUE(server.requests().isEmpty());
    s->onAppLifecycle(Qt::ApplicationActive);
    // The cashier check has run by the time the call returns; the station's request goes out
    // through the event loop and is waited for.
    EXPECT_EQ(cashierChecks, 1);
    EXPECT_TRUE(settle([&] { return server.requests().size() >= 1; }));
}

TEST_F(StationScopeTest, TheStaffPinIsSavedWithTheMainClient)
{
    // A null result is a plain success: the call has nothing to return.
    server.onRpc(u"set_my_staff_pin"_s, QJsonValue());
    const StationPinHash hash { u"c2FsdA=="_s, u"aGFzaA=="_s, 600000 };
    runTask(scope->read(saveStaffPinProvider)(hash));
    // The hash carries no length, so the save function adds the 6 itself.
    EXPECT_EQ(server.lastRpc(u"set_my_staff_pin"_s).json(),
        (QJsonObject { { u"p_salt"_s, hash.salt }, { u"p_hash"_s, hash.hash }, { u"p_iterations"_s, 600000 },
            { u"p_pin_length"_s, 6 } }));
    // Failures are the main client's own.
    server.onRpc(u"set_my_staff_pin"_s, FakeReply::databaseError(u"forbidden"_s));
    EXPECT_TRUE(failureAs<BackendDatabaseError>(scope->read(saveStaffPinProvider)(hash)));
}

} // namespace
