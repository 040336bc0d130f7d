/*
 * Drives the pass controller against a fake server and a key store in memory, and checks which
 * pass is in force when the device's own pass, one handed over by the station and a newly redeemed
 * one meet. A test first stores a pass and sets the server's replies, then calls start, because a
 * loaded pass is refreshed at once. After that it changes a reply, runs a controller call and
 * compares the state, the stored text and the requests sent. Tests about overlapping calls begin a
 * refresh, let another step overtake it and only then wait for it. Time comes from the fixture's
 * now, so a test makes a pass expire by moving it.
 */
#include "kiosk/QuarnPassController.h"

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcCall.h"
#include "station/StationFixtures.h"
#include "support/MemoryKeyStore.h"
#include "support/TaskRunner.h"

#include <QCoroTimer>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace stationfx;

const QString kPassKey = QString::fromLatin1(kQuarnPassKey);
const QString kDeviceKey = QString::fromLatin1(kQuarnDeviceIdKey);

// An empty token leaves the field out, as in a renewal that keeps the present token. The end given
// here is 26 hours after the fixture's clock, so such a pass is valid unless a test moves the
// time.
QJsonObject passReply(const QString& token = u"tok-1"_s, const QString& kind = u"kiosk"_s)
{
    QJsonObject reply { { u"ok"_s, true }, { u"kind"_s, kind }, { u"venue_name"_s, u"Range"_s },
        { u"expires_at"_s, u"2027-01-01T12:00:00Z"_s } };
    if (!token.isEmpty())
        reply.insert(u"pass"_s, token);
    return reply;
}

// The controller is declared last and so destroyed first, before the clock value, the lists and
// the store that its hooks and dependencies refer to.
struct PassControllerTest : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    // Answers late, as a real key ring does, so steps that await it meet what happens meanwhile.
    std::shared_ptr<MemoryKeyStore> store = MemoryKeyStore::answeringAfter(std::chrono::milliseconds(5));
    QDateTime now = QDateTime(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);
    // Filled by the refusal hook, so a test can tell whether a refusal was passed to the station
    // or handled as the device's own.
    QList<PassRefusalReason> stationRefusals;
    int stationEnds = 0;
    std::shared_ptr<QuarnPassController> controller;

    // Builds a new controller on the present store and waits until its first load and refresh are
    // over. It may be called several times in a test; the store's entries and the server's log of
    // requests carry over.
    void start()
    {
        QuarnPassController::Dependencies deps;
        // Calls are given up after 400 ms. Replies delayed by a second therefore count as offline,
        // while those delayed by 150 ms still arrive.
        deps.kiosk = QuarnRpcClient { callWithUserClient(backend), 400ms };
        deps.store = store;
        // Reads the fixture's value at every call, so a later change to now is seen by a
        // controller that is already running.
        deps.clock = [this] { return now; };
        deps.stationRefusalHook = [this](PassRefusalReason reason) { stationRefusals << reason; };
        deps.stationEndHook = [this]() -> QCoro::Task<void> {
            ++stationEnds;
            co_return;
        };
        controller = QuarnPassController::create(std::move(deps));
        int changes = 0;
        // The counter is a local variable held by reference, so the connection has to be cut
        // before this method returns.
        const auto counting = QObject::connect(
            controller.get(), &QuarnPassController::stateChanged, [&changes] { ++changes; });
        settle([this] { return !std::holds_alternative<QuarnPassLoading>(controller->state()); });
        // A loaded pass is refreshed at once: let that answer land before the test goes on, however
        // slow the machine is (a refresh that changes nothing ends the wait after a while).
        if (as<QuarnPassPresent>()) {
            // Two waits are needed: the first sees the request leave, the second sees its answer
            // change the state. Loading is the first change and the refresh the second.
            settle([this] { return callsTo(u"quarn_session"_s) > 0; }, 1000);
            settle([&changes] { return changes >= 2; }, 300);
        }
        QObject::disconnect(counting);
        drain(20);
    }
    // Builds the pass from a server reply and then sets its end, so the stored text has the form
    // that passToJson gives. It writes straight into the map and avoids the store's delay.
    void storePass(const QString& token, const QString& validUntil)
    {
        QuarnPass pass = decodeQuarnPass(passReply(token));
        pass.validUntil = QDateTime::fromString(validUntil, Qt::ISODate);
        store->entries.insert(kPassKey, passToJson(pass));
    }
    // No value means that nothing is stored; a stored text that does not parse gives an empty
    // token instead.
    std::optional<QString> storedToken() const
    {
        if (!store->entries.contains(kPassKey))
            return std::nullopt;
        return QJsonDocument::fromJson(store->entries.value(kPassKey).toUtf8())
            .object()
            .value(u"token"_s)
            .toString();
    }
    // Null when the controller is in another state. The pointer leads into the controller's
    // present state, so fetch it again after each call that may change that state.
    template<typename S> const S* as() const { return std::get_if<S>(&controller->state()); }
    // No notice can mean a pass that ended quietly or a pass that is still there. The check inside
    // fails the test in the second case, so comparing with nullopt cannot pass by mistake.
    std::optional<PassEndNotice> goneNotice() const
    {
        const auto* gone = as<QuarnPassGone>();
        EXPECT_TRUE(gone);
        return gone ? gone->notice : std::nullopt;
    }
    int callsTo(const QString& function) const
    {
        return int(server.requestsTo(FakeBackend::rpcPath(function)).size());
    }
};

TEST_F(PassControllerTest, NothingStoredIsNoPass)
{
    start();
    EXPECT_EQ(goneNotice(), std::nullopt);
    // Without a pass there is nothing to ask the server about, so even the first refresh is left
    // out.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(PassControllerTest, AStoredPassIsPresentAndRefreshedAtOnce)
{
    storePass(u"tok-1"_s, u"2026-12-31T20:00:00Z"_s);
    // The reply carries no token: the present one stays.
    QJsonObject reply = passReply(QString(), u"staff"_s);
    server.onRpc(u"quarn_session"_s, reply);
    start();
    EXPECT_EQ(server.lastRpc(u"quarn_session"_s).json(), (QJsonObject { { u"p_pass"_s, u"tok-1"_s } }));
    ASSERT_TRUE(as<QuarnPassPresent>());
    EXPECT_EQ(as<QuarnPassPresent>()->pass.token, u"tok-1"_s);
    EXPECT_EQ(as<QuarnPassPresent>()->pass.mode, KioskMode::axis);
    EXPECT_TRUE(store->entries.value(kPassKey).contains(u"\"mode\":\"axis\""_s)); // the new pass is stored
}

TEST_F(PassControllerTest, StoredPassesThatEndAtStartOrDoNotRead)
{
    // The end equals the clock to the second, and a pass is valid only before its end. It is
    // removed without asking the server.
    storePass(u"tok-1"_s, u"2026-12-31T10:00:00Z"_s); // ends exactly now
    start();
    EXPECT_EQ(goneNotice(), PassEndNotice::expired);
    EXPECT_FALSE(store->entries.contains(kPassKey));
    EXPECT_TRUE(server.requests().isEmpty());

    // An empty token makes the stored pass unreadable. That is treated as having no pass and gives
    // no notice, as nothing is known to have expired.
    store->entries.insert(
        kPassKey, uR"({"token":"","mode":"axis","venue_name":"R","valid_until":"2027-01-01T00:00:00Z"})"_s);
    start();
    EXPECT_EQ(goneNotice(), std::nullopt);
    EXPECT_TRUE(store->entries.contains(kPassKey)); // left until replaced

    // A key store that cannot be opened must not hold up the start; the controller settles on
    // having no pass.
    store->locked = true;
    start();
    EXPECT_EQ(goneNotice(), std::nullopt);
}

TEST_F(PassControllerTest, RefreshKeepsThePassOfflineAndEndsItOnARefusal)
{
    storePass(u"tok-1"_s, u"2026-12-31T20:00:00Z"_s);
    server.onRpc(u"quarn_session"_s, passReply(u"tok-1"_s));
    start();
    const QString storedBefore = store->entries.value(kPassKey);

    // None of these answers says that the pass itself is over: the first comes after the time
    // limit, the second is a general refusal, and the third has an unknown kind and no token. The
    // pass and its stored text must stay as they were.
    for (const FakeReply& reply :
        { FakeReply::json(passReply()).after(1s), FakeReply::json(refusal(u"forbidden"_s)),
            FakeReply::json(QJsonObject { { u"ok"_s, true }, { u"kind"_s, u"x"_s } }) }) {
        server.onRpc(u"quarn_session"_s, reply);
        runTask(controller->refreshPass());
        EXPECT_TRUE(as<QuarnPassPresent>());
        EXPECT_EQ(store->entries.value(kPassKey), storedBefore);
    }

    // This refusal is about the pass itself, so it ends the state and clears the store.
    server.onRpc(u"quarn_session"_s, refusal(u"pass_replaced"_s));
    runTask(controller->refreshPass());
    EXPECT_EQ(goneNotice(), PassEndNotice::replaced);
    EXPECT_FALSE(store->entries.contains(kPassKey));
}

TEST_F(PassControllerTest, ARefusedPassEndsEvenWhenTheKeyStoreCannotDeleteIt)
{
    storePass(u"tok-1"_s, u"2026-12-31T20:00:00Z"_s);
    server.onRpc(u"quarn_session"_s, passReply(u"tok-1"_s));
    start();
    // Locked only after start, because a locked store would not have given the pass in the first
    // place.
    store->locked = true;
    server.onRpc(u"quarn_session"_s, refusal(u"pass_revoked"_s));
    runTask(controller->refreshPass());
    // The state must not wait for the deletion to succeed, or a revoked pass would stay in use on
    // this device.
    EXPECT_EQ(goneNotice(), PassEndNotice::revoked);
}

TEST_F(PassControllerTest, AStationModePassIsNeverStoredAndItsRefusalGoesToTheStation)
{
    storePass(u"own"_s, u"2026-12-31T20:00:00Z"_s);
    server.onRpc(u"quarn_session"_s, passReply(u"own"_s));
    start();
    const QString stored = store->entries.value(kPassKey);

    QuarnPass stationPass = decodeQuarnPass(passReply(u"station-pass"_s, u"staff"_s));
    // Takes effect at once and has nothing to wait for, which lets the tests below place it in the
    // middle of another call.
    controller->acceptStationPass(stationPass);
    EXPECT_TRUE(controller->stationMode());
    server.onRpc(u"quarn_session"_s, passReply(u"station-pass-2"_s, u"staff"_s));
    runTask(controller->refreshPass());
    // The renewed token is taken into the state, while the key store still holds the device's own
    // pass unchanged.
    EXPECT_EQ(as<QuarnPassPresent>()->pass.token, u"station-pass-2"_s);
    EXPECT_EQ(store->entries.value(kPassKey), stored);

    // The controller only reports this refusal to the station and keeps the pass; ending it is
    // left to whoever handles the hook.
    server.onRpc(u"quarn_session"_s, refusal(u"station_locked"_s));
    runTask(controller->refreshPass());
    EXPECT_EQ(stationRefusals, QList<PassRefusalReason> { PassRefusalReason::stationLocked });
    EXPECT_TRUE(as<QuarnPassPresent>());
    EXPECT_EQ(store->entries.value(kPassKey), stored);

    // Ended by its validity like the device's own pass; station mode stays until it is dropped.
    now = QDateTime(QDate(2027, 1, 2), QTime(0, 0), Qt::UTC);
    runTask(controller->refreshPass());
    EXPECT_EQ(goneNotice(), PassEndNotice::expired);
    EXPECT_TRUE(controller->stationMode());
    // Dropping the pass clears the expiry notice too. The device's own pass is not brought back
    // here, although it was left in the store.
    controller->dropStationPass();
    EXPECT_FALSE(controller->stationMode());
    EXPECT_EQ(goneNotice(), std::nullopt);
}

TEST_F(PassControllerTest, ARefreshAnsweredAfterThePassChangedLeavesTheNewPass)
{
    storePass(u"own"_s, u"2026-12-31T20:00:00Z"_s);
    server.onRpc(u"quarn_session"_s, passReply(u"own"_s));
    start();
    const QuarnPass stationPass = decodeQuarnPass(passReply(u"station-pass"_s, u"staff"_s));
    const QuarnPass redeemed = decodeQuarnPass(passReply(u"new-code"_s));

    // Both answers are about the old pass: applying the first would bring it back, applying the
    // second would end the new one.
    struct Case {
        const char* name;
        FakeReply slowReply;
    };
    for (const Case& c : { Case { "renewed", FakeReply::json(passReply(u"own"_s)).after(150ms) },
             Case { "refused", FakeReply::json(refusal(u"pass_replaced"_s)).after(150ms) } }) {
        SCOPED_TRACE(c.name);
        // The device's own pass is asked about; meanwhile a station unlock hands over its pass.
        server.onRpc(u"quarn_session"_s, c.slowReply);
        // The task is begun and not waited for, so its question about the old pass is on its way
        // when the next line changes the pass. The 150 ms delay leaves room for that and stays
        // within the time limit.
        QCoro::Task<void> slow = controller->refreshPass();
        controller->acceptStationPass(stationPass);
        runTask(std::move(slow));
        ASSERT_TRUE(as<QuarnPassPresent>());
        EXPECT_EQ(as<QuarnPassPresent>()->pass.token, u"station-pass"_s);
        // The refusal was meant for the device's own pass, so it must not reach the station
        // although station mode is now on.
        EXPECT_TRUE(stationRefusals.isEmpty());
        controller->dropStationPass();

        // A new code is adopted while the old entrance pass is asked about.
        runTask(controller->adoptRedeemedPass(decodeQuarnPass(passReply(u"own"_s))));
        server.onRpc(u"quarn_session"_s, c.slowReply);
        slow = controller->refreshPass();
        // The redeemed pass is also written to the key store, so here the late answer could spoil
        // two places; both are checked.
        runTask(controller->adoptRedeemedPass(redeemed));
        runTask(std::move(slow));
        ASSERT_TRUE(as<QuarnPassPresent>());
        EXPECT_EQ(as<QuarnPassPresent>()->pass.token, u"new-code"_s);
        EXPECT_EQ(storedToken(), u"new-code"_s);
        // Puts the first pass back so that the second case starts from the same point.
        runTask(controller->adoptRedeemedPass(decodeQuarnPass(passReply(u"own"_s))));
    }
}

// The server answered about the device's own pass; while the key store is written (renewed) or
// cleared (refused), a station unlock hands over its pass, which must survive the store's answer.
TEST_F(PassControllerTest, AStationPassHandedOverWhileTheStoreIsWrittenOrClearedStays)
{
    storePass(u"own"_s, u"2026-12-31T20:00:00Z"_s);
    server.onRpc(u"quarn_session"_s, passReply(u"own"_s));
    start();
    const QuarnPass stationPass = decodeQuarnPass(passReply(u"station-pass"_s, u"staff"_s));
    for (const auto& [name, reply] : { std::pair { "renewed", passReply(u"own"_s) },
             std::pair { "refused", refusal(u"pass_revoked"_s) } }) {
        SCOPED_TRACE(name);
        // Makes each store operation last long enough for the station pass to arrive in the middle
        // of it.
        store->delay = 100ms;
        server.onRpc(u"quarn_session"_s, reply);
        QCoro::Task<void> refresh = controller->refreshPass();
        // Waits until a store operation is under way, which shows that the server's answer has
        // been dealt with. Handing over the pass earlier would test the overlap with the server
        // call instead.
        ASSERT_TRUE(settle([&] { return store->pending > 0; }));
        controller->acceptStationPass(stationPass);
        runTask(std::move(refresh));
        ASSERT_TRUE(as<QuarnPassPresent>());
        EXPECT_EQ(as<QuarnPassPresent>()->pass.token, u"station-pass"_s);

        // The preparation for the next case needs no overlap, so the delay is taken away first.
        store->delay = 0ms;
        controller->dropStationPass();
        runTask(controller->adoptRedeemedPass(decodeQuarnPass(passReply(u"own"_s))));
    }
}

TEST_F(PassControllerTest, APassHandedOverWhileTheStoreIsReadStays)
{
    for (const bool ownPassStored : { false, true }) {
        SCOPED_TRACE(ownPassStored ? "own pass stored" : "nothing stored");
        // The fixture's store is replaced as well, because storePass writes through it and the
        // entry has to be in the slow store.
        auto slow = MemoryKeyStore::answeringAfter(100ms);
        store = slow;
        if (ownPassStored)
            storePass(u"own"_s, u"2026-12-31T20:00:00Z"_s);
        server.onRpc(u"quarn_session"_s, passReply(u"own"_s));
        // Built by hand because start waits until loading is over, and here the pass has to arrive
        // while the store is still being read.
        QuarnPassController::Dependencies deps;
        deps.kiosk = QuarnRpcClient { callWithUserClient(backend), 400ms };
        deps.store = slow;
        deps.clock = [this] { return now; };
        controller = QuarnPassController::create(std::move(deps));
        controller->acceptStationPass(decodeQuarnPass(passReply(u"station-pass"_s, u"staff"_s)));
        // Longer than the 100 ms read, so a late result that replaced the station pass would have
        // done so by now.
        drain(250);
        ASSERT_TRUE(as<QuarnPassPresent>());
        EXPECT_EQ(as<QuarnPassPresent>()->pass.token, u"station-pass"_s);
        EXPECT_TRUE(controller->stationMode());
    }
}

TEST_F(PassControllerTest, DroppingAStationPassLeavesTheDevicesOwnPass)
{
    storePass(u"own"_s, u"2026-12-31T20:00:00Z"_s);
    server.onRpc(u"quarn_session"_s, passReply(u"own"_s));
    start();
    const auto before = controller->stateObject();
    // There is no station pass to drop, so the call must do nothing; ending the present pass here
    // would log the device out.
    controller->dropStationPass();
    EXPECT_EQ(controller->stateObject(), before);
}

TEST_F(PassControllerTest, RedeemingCodes)
{
    start();
    // Blanks only: no call.
    QuarnRedeemResult result = runTask(controller->redeemQuarnCode(u"   "_s));
    EXPECT_EQ(result.notice, PassEndNotice::badCode);
    EXPECT_TRUE(server.requests().isEmpty());

    server.onRpc(u"quarn_redeem_code"_s, passReply(u"new"_s, u"helper"_s));
    // The blanks around the code are cut off before sending, as the request checked below shows.
    result = runTask(controller->redeemQuarnCode(u"  AB12  "_s));
    ASSERT_TRUE(result.pass);
    EXPECT_EQ(result.pass->token, u"new"_s);
    // The identifier is made and stored at the first redemption, since the blank code above never
    // got as far as a request.
    const QString deviceId = store->entries.value(kDeviceKey);
    EXPECT_EQ(deviceId.size(), 36);
    EXPECT_EQ(server.lastRpc(u"quarn_redeem_code"_s).json(),
        (QJsonObject { { u"p_code"_s, u"AB12"_s }, { u"p_device_id"_s, deviceId } }));
    // Redeeming only returns the pass. It takes effect and is stored when adoptRedeemedPass is
    // called with it.
    EXPECT_EQ(goneNotice(), std::nullopt); // state and store untouched
    EXPECT_FALSE(store->entries.contains(kPassKey));

    // The device keeps its identifier; an empty one is replaced.
    runTask(controller->redeemQuarnCode(u"AB12"_s));
    EXPECT_EQ(server.lastRpc(u"quarn_redeem_code"_s).json().value(u"p_device_id"_s).toString(), deviceId);
    // An empty stored identifier counts as none. Sending it on would give the server nothing to
    // tell this device by.
    store->entries.insert(kDeviceKey, u""_s);
    runTask(controller->redeemQuarnCode(u"AB12"_s));
    EXPECT_NE(store->entries.value(kDeviceKey), u""_s);
    EXPECT_NE(store->entries.value(kDeviceKey), deviceId);

    // Each reply with the notice it must give. The last one says ok but lacks the token and the
    // other fields, so it is an error and yields no pass.
    const std::pair<FakeReply, PassEndNotice> failures[] = {
        { FakeReply::json(refusal(u"bad_code"_s)), PassEndNotice::badCode },
        { FakeReply::json(refusal(u"helper_code_disabled"_s)), PassEndNotice::helperCodeDisabled },
        { FakeReply::json(passReply()).after(1s), PassEndNotice::offline },
        { FakeReply::json(refusal(u"pass_revoked"_s)), PassEndNotice::revoked },
        { FakeReply::json(refusal(u"rate_limited"_s)), PassEndNotice::error },
        { FakeReply::json(QJsonObject { { u"ok"_s, true }, { u"kind"_s, u"kiosk"_s } }),
            PassEndNotice::error },
    };
    for (const auto& [reply, notice] : failures) {
        server.onRpc(u"quarn_redeem_code"_s, reply);
        result = runTask(controller->redeemQuarnCode(u"AB12"_s));
        EXPECT_EQ(result.notice, notice) << reply.body.toStdString();
        EXPECT_FALSE(result.pass);
    }
    // A business refusal is not a notice: the screen sees it.
    server.onRpc(u"quarn_redeem_code"_s, refusal(u"missing:code"_s));
    // This one is thrown and not turned into a notice, so a caller has to be ready for both ways
    // of failing.
    EXPECT_TRUE(failureAs<KioskRequestRefusedError>(controller->redeemQuarnCode(u"AB12"_s)));
}

TEST_F(PassControllerTest, EnteringWithACodeStoresThePassOrShowsWhyNot)
{
    start();
    server.onRpc(u"quarn_redeem_code"_s, passReply(u"entered"_s));
    // Redeems and adopts in one step: afterwards the pass is in the state and in the key store.
    EXPECT_TRUE(runTask(controller->enterPassWithCode(u" C1 "_s)));
    EXPECT_EQ(as<QuarnPassPresent>()->pass.token, u"entered"_s);
    EXPECT_EQ(storedToken(), u"entered"_s);

    server.onRpc(u"quarn_redeem_code"_s, refusal(u"bad_code"_s));
    EXPECT_FALSE(runTask(controller->enterPassWithCode(u"C2"_s)));
    // A wrong code replaces the present state by a notice, while the stored pass stays and can be
    // loaded at the next start.
    EXPECT_EQ(goneNotice(), PassEndNotice::badCode);
    EXPECT_EQ(storedToken(), u"entered"_s); // not touched
    EXPECT_FALSE(runTask(controller->enterPassWithCode(u" "_s)));
}

TEST_F(PassControllerTest, LoggingOut)
{
    storePass(u"own"_s, u"2026-12-31T20:00:00Z"_s);
    server.onRpc(u"quarn_session"_s, passReply(u"own"_s));
    start();
    // Offline at the server: the local end happens all the same.
    server.onRpc(u"quarn_logout"_s, FakeReply::json(ok()).after(1s));
    runTask(controller->logOutPass());
    EXPECT_EQ(server.lastRpc(u"quarn_logout"_s).json(), (QJsonObject { { u"p_pass"_s, u"own"_s } }));
    EXPECT_EQ(goneNotice(), std::nullopt);
    EXPECT_FALSE(store->entries.contains(kPassKey));

    // A business refusal keeps the pass.
    server.onRpc(u"quarn_redeem_code"_s, passReply(u"entered"_s));
    runTask(controller->enterPassWithCode(u"C1"_s));
    server.onRpc(u"quarn_logout"_s, refusal(u"not_yours"_s));
    // Here the server did answer and said no, so the error reaches the caller and nothing is ended
    // locally. That is the difference from the offline case above.
    EXPECT_TRUE(failureAs<KioskRequestRefusedError>(controller->logOutPass()));
    EXPECT_TRUE(as<QuarnPassPresent>());

    // A station-mode pass ends the shift instead.
    const int logouts = callsTo(u"quarn_logout"_s);
    controller->acceptStationPass(decodeQuarnPass(passReply(u"st"_s, u"staff"_s)));
    runTask(controller->logOutPass());
    // The hook ran once and no logout was sent: ending a station pass is the station's task, and
    // the controller only lets go of it.
    EXPECT_EQ(stationEnds, 1);
    EXPECT_FALSE(controller->stationMode());
    EXPECT_EQ(goneNotice(), std::nullopt);
    EXPECT_EQ(callsTo(u"quarn_logout"_s), logouts);

    // A newly redeemed pass that the device does not adopt is ended at the server.
    server.onRpc(u"quarn_logout"_s, ok());
    // Works on the pass it is given, not on the controller's state, which holds no pass at this
    // point.
    runTask(controller->logOutRedeemedPass(decodeQuarnPass(passReply(u"other"_s))));
    EXPECT_EQ(server.lastRpc(u"quarn_logout"_s).json(), (QJsonObject { { u"p_pass"_s, u"other"_s } }));
    runTask(controller->adoptRedeemedPass(decodeQuarnPass(passReply(u"adopted"_s, u"staff"_s))));
    EXPECT_EQ(storedToken(), u"adopted"_s);
    EXPECT_EQ(as<QuarnPassPresent>()->pass.mode, KioskMode::axis);
}

} // namespace
