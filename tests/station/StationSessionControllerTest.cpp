/*
 * Tests the station session controller without widgets: canned server replies go in, and the
 * resulting state, the calls made and their order are checked. startPicking brings the controller
 * to the person picker, and unlockAs takes it on to an unlocked shift, which is where most tests
 * begin. The clock is the fixture's variable now, so idle times are exact and need no waiting.
 * runTask waits for one step to finish, while settle and drain give work the controller does on
 * its own time to happen. A reply stays in force until it is replaced, so each step sets the
 * replies it needs before it runs.
 */
#include "station/PinCrypto.h"
#include "station/StationControllerFixture.h"
#include "support/NetworkReplies.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace stationfx;
using K = StationErrorKind;

// A person whose PIN derivation is cheap; the full count is covered by the proof test.
QJsonObject quickPerson(const QString& id, const QString& kind = u"person"_s)
{
    QJsonObject p = person(id);
    p.insert(u"iterations"_s, 1);
    // A helper is known by helper_id and has no person_id, matching the calls, where one of
    // p_person and p_helper is null.
    if (kind == u"helper"_s) {
        p.insert(u"kind"_s, u"helper"_s);
        p.remove(u"person_id"_s);
        p.insert(u"helper_id"_s, id);
    }
    return p;
}

// Goes through the station's own JSON reader, so a record in a test has the same form as one from
// the people list.
StationPerson personRecord(const QJsonObject& json)
{
    return readStationPerson(json);
}

struct ControllerTest : StationControllerFixture {
    // Unlocks p-1 from the picker; the server then reports the shift of p-1 as open.
    void unlockAs(const QString& id = u"p-1"_s, const QJsonObject& unlockReply = {})
    {
        server.onRpc(u"quarn_station_challenge"_s, QJsonObject { { u"nonce"_s, u"n0nce-abc"_s } });
        // An empty unlockReply means the usual answer with the token resume-1. Tests that lock
        // afterwards rely on that token for the fingerprint resume.
        server.onRpc(u"quarn_station_unlock"_s,
            unlockReply.isEmpty() ? QJsonObject { { u"resume_token"_s, u"resume-1"_s } } : unlockReply);
        // Unlocking ends with a fresh context call, so the shift has to be reported by then. This
        // reply also stays for later refreshes until a test sets another.
        server.onRpc(u"quarn_station_context"_s, context(personShift(id)));
        runTask(controller->unlockStationWithPin(personRecord(quickPerson(id)), u"482915"_s));
    }
    void startPicking()
    {
        giveStationClient();
        server.onRpc(u"quarn_station_context"_s, context());
        server.onRpc(
            u"quarn_station_people"_s, people({ quickPerson(u"p-1"_s), quickPerson(u"h-1"_s, u"helper"_s) }));
        start();
        // A failed ASSERT in a helper leaves only the helper. The calling test runs on, with its
        // failure already recorded.
        ASSERT_TRUE(as<StationPickPerson>());
    }
};

TEST_F(ControllerTest, WithoutAStationClientTheComputerIsNoStationAndNothingIsCalled)
{
    start();
    EXPECT_TRUE(as<StationAbsent>());
    EXPECT_TRUE(server.requests().isEmpty());
    // Asking for a refresh by hand must make no call either, since there is no client to send it.
    runTask(controller->refreshStation());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ControllerTest, FirstContextReplyDecidesTheState)
{
    startPicking();
    const auto* picking = as<StationPickPerson>();
    ASSERT_EQ(picking->people.size(), 2);
    EXPECT_EQ(picking->people[0].personId, u"p-1"_s);
    EXPECT_EQ(picking->people[1].helperId, u"h-1"_s);
    EXPECT_EQ(picking->station.id, u"st-1"_s);
    // The people are fetched only after the context has shown a usable station without a shift, so
    // the order of the two calls is fixed.
    EXPECT_EQ(calls(), (QStringList { u"quarn_station_context"_s, u"quarn_station_people"_s }));

    for (const auto& [state, status] : { std::pair { u"revoked"_s, StationStatus::revoked },
             std::pair { u"expired"_s, StationStatus::expired },
             std::pair { u"suspended"_s, StationStatus::suspended } }) {
        server.onRpc(u"quarn_station_context"_s, context(QJsonValue(), state));
        runTask(controller->refreshStation());
        ASSERT_TRUE(as<StationBlocked>()) << state.toStdString();
        EXPECT_EQ(as<StationBlocked>()->status, status);
        // A blocked station keeps its details when the context reply brought them, so the page can
        // still say which station it is.
        EXPECT_EQ(as<StationBlocked>()->station->id, u"st-1"_s);
    }
    // A blocked station is left by the next reply that is in order.
    server.onRpc(u"quarn_station_context"_s, context());
    runTask(controller->refreshStation());
    EXPECT_TRUE(as<StationPickPerson>());
}

TEST_F(ControllerTest, AfterARestartAnOpenShiftIsLockedHereAndAtTheServer)
{
    giveStationClient();
    // The second argument of personShift says whether the server has the shift locked. Here it is
    // open, although nobody has entered a PIN since the start.
    server.onRpc(u"quarn_station_context"_s, context(personShift(u"p-1"_s, false)));
    server.onRpc(u"quarn_station_lock"_s, ok());
    start();
    ASSERT_TRUE(as<StationLocked>());
    // A controller that has just started holds no resume token, so only the PIN can lead back into
    // the shift.
    EXPECT_FALSE(as<StationLocked>()->biometricResume);
    EXPECT_EQ(calls(), (QStringList { u"quarn_station_context"_s, u"quarn_station_lock"_s }));

    // A shift already locked at the server needs no lock call.
    server.clearRequests();
    server.onRpc(u"quarn_station_context"_s, context(personShift(u"p-1"_s, true)));
    runTask(controller->refreshStation());
    EXPECT_TRUE(as<StationLocked>());
    EXPECT_EQ(calls(), (QStringList { u"quarn_station_context"_s }));
}

TEST_F(ControllerTest, PinUnlockSendsTheChallengeAndProofAndUnlocks)
{
    giveStationClient();
    server.onRpc(u"quarn_station_context"_s, context());
    server.onRpc(u"quarn_station_people"_s, people());
    start();
    server.onRpc(u"quarn_station_challenge"_s, QJsonObject { { u"nonce"_s, u"n0nce-abc"_s } });
    server.onRpc(u"quarn_station_unlock"_s,
        QJsonObject { { u"resume_token"_s, u"resume-1"_s },
            { u"pass"_s,
                QJsonObject { { u"kind"_s, u"staff"_s }, { u"pass"_s, u"pass-1"_s },
                    { u"venue_name"_s, u"Range"_s }, { u"expires_at"_s, u"2030-01-01T00:00:00Z"_s } } } });
    server.onRpc(u"quarn_station_context"_s, context(personShift(u"person-7"_s)));
    passEvents.clear();
    // The clock is moved on so that lastActivity can equal now only if the unlock itself set it,
    // and not the start of the controller.
    now += 10min;

    // PIN 482915, salt bytes 0..15, 600000 iterations, nonce "n0nce-abc", station "st-1" and
    // subject "person-7": the proof was computed with an independent implementation.
    runTask(controller->unlockStationWithPin(personRecord(person(u"person-7"_s)), u"482915"_s));

    // The key that does not apply is sent as an explicit null and is not left out.
    EXPECT_EQ(server.lastRpc(u"quarn_station_challenge"_s).json(),
        (QJsonObject { { u"p_person"_s, u"person-7"_s }, { u"p_helper"_s, QJsonValue(QJsonValue::Null) } }));
    // The PIN is not among the fields: the server gets the nonce back together with a proof
    // derived from the PIN, the salt, the nonce, the station and the subject.
    EXPECT_EQ(server.lastRpc(u"quarn_station_unlock"_s).json(),
        (QJsonObject { { u"p_person"_s, u"person-7"_s }, { u"p_helper"_s, QJsonValue(QJsonValue::Null) },
            { u"p_nonce"_s, u"n0nce-abc"_s },
            { u"p_proof"_s, u"b69be5e7eeb1f6014c20f17dc5c94f306da0d576b119a2c9170e042b71df45ed"_s } }));
    ASSERT_TRUE(as<StationUnlocked>());
    EXPECT_EQ(as<StationUnlocked>()->lockMinutes, 5);
    EXPECT_EQ(controller->currentSubjectId(), u"person-7"_s);
    EXPECT_TRUE(controller->hasResumeToken());
    EXPECT_EQ(controller->lastActivity(), now);
    // The unlock must announce the pass exactly once, which is why the earlier events were
    // cleared.
    ASSERT_EQ(passEvents.size(), 1);
    EXPECT_EQ(passEvents[0]->token, u"pass-1"_s);
    EXPECT_TRUE(controller->isSessionActive());
}

TEST_F(ControllerTest, HelperUnlockSendsTheHelperKey)
{
    startPicking();
    // Here h-1 goes out as a person, since quickPerson makes a person by default. The second
    // unlock then has to overwrite that call with the helper form.
    unlockAs(u"h-1"_s);
    // unlockAs unlocks a person record; a helper goes out under p_helper.
    server.onRpc(u"quarn_station_context"_s,
        context(QJsonObject { { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"h-1"_s } }));
    runTask(controller->unlockStationWithPin(personRecord(quickPerson(u"h-1"_s, u"helper"_s)), u"482915"_s));
    EXPECT_EQ(server.lastRpc(u"quarn_station_challenge"_s).json(),
        (QJsonObject { { u"p_person"_s, QJsonValue(QJsonValue::Null) }, { u"p_helper"_s, u"h-1"_s } }));
    EXPECT_TRUE(as<StationUnlocked>());
    EXPECT_EQ(controller->currentSubjectId(), u"h-1"_s);
}

TEST_F(ControllerTest, UnlockRefusesUnusablePeopleAndHashingInputsBeforeAnyCall)
{
    startPicking();
    server.clearRequests();
    struct Case {
        QJsonObject person;
        K kind;
    };
    // Takes the record by value, so base stays as it is from case to case. QJsonValue() is null
    // and not undefined, so the cases below store a null and do not remove the key.
    auto with = [](QJsonObject p, const QString& key, const QJsonValue& value) {
        if (value.isUndefined())
            p.remove(key);
        else
            p.insert(key, value);
        return p;
    };
    const QJsonObject base = quickPerson(u"p-1"_s);
    const QJsonObject heldHelper = with(quickPerson(u"h-1"_s, u"helper"_s), u"pin_held"_s, true);
    // The first group is refused because the person cannot use a PIN here, the second because the
    // hashing input is malformed. The count 2e9 still fits a 32-bit int, whose limit is
    // 2147483647, so it is refused by an upper bound and not by overflow.
    const Case cases[] = {
        { with(base, u"has_pin"_s, false), K::notAllowed },
        { with(base, u"salt"_s, QJsonValue()), K::notAllowed },
        { with(base, u"iterations"_s, QJsonValue()), K::notAllowed },
        { heldHelper, K::notAllowed },
        { with(base, u"iterations"_s, 0), K::other },
        { with(base, u"iterations"_s, -5), K::other },
        { with(base, u"iterations"_s, 2e9), K::other },
        { with(base, u"salt"_s, u"%%not base64%%"_s), K::other },
        { with(base, u"salt"_s, u""_s), K::other },
    };
    for (const Case& c : cases) {
        auto e = failureAs<StationServerError>(
            controller->unlockStationWithPin(personRecord(c.person), u"482915"_s));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind(), c.kind) << QJsonDocument(c.person).toJson().toStdString();
    }
    // Everything is checked before the challenge, so a record that cannot succeed does not cost a
    // call.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(as<StationPickPerson>());
}

TEST_F(ControllerTest, WrongOrHeldPinLeavesTheStateAndAfterHoursForgetsAndRefreshes)
{
    startPicking();
    // Kept to compare with after each refusal: a wrong or held PIN is reported to the caller and
    // must not replace the picker's state.
    const auto before = controller->stateObject();
    server.onRpc(u"quarn_station_challenge"_s, QJsonObject { { u"nonce"_s, u"n"_s } });
    for (const QString& code : { u"pin_invalid"_s, u"pin_locked"_s }) {
        QJsonObject reply = refusal(code);
        reply.insert(u"attempts_left"_s, 2);
        server.onRpc(u"quarn_station_unlock"_s, reply);
        auto e = failureAs<StationServerError>(
            controller->unlockStationWithPin(personRecord(quickPerson(u"p-1"_s)), u"111111"_s));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->attemptsLeft(), 2);
        EXPECT_EQ(controller->stateObject(), before) << code.toStdString();
    }

    server.clearRequests();
    // The refusal comes at the challenge already, so the unlock call must not follow, as the last
    // check confirms.
    server.onRpc(u"quarn_station_challenge"_s, refusal(u"station_after_hours"_s));
    auto e = failureAs<StationServerError>(
        controller->unlockStationWithPin(personRecord(quickPerson(u"p-1"_s)), u"111111"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), K::afterHours);
    // The refresh is not part of the task that failed. It runs on its own, so the test has to wait
    // for it.
    EXPECT_TRUE(settle([&] { return callsTo(u"quarn_station_context"_s) == 1; }));
    EXPECT_EQ(callsTo(u"quarn_station_unlock"_s), 0);
}

TEST_F(ControllerTest, RepliesAboutTheSameOrAnotherShiftAfterAnUnlock)
{
    startPicking();
    unlockAs();
    const auto activity = controller->lastActivity();

    // The same person still on shift: unlocked, idle time not reset.
    now += 3min;
    runTask(controller->refreshStation());
    ASSERT_TRUE(as<StationUnlocked>());
    // A check by the controller is not activity by a person. If it counted, regular checks would
    // keep an abandoned station unlocked.
    EXPECT_EQ(controller->lastActivity(), activity);

    // The same person's shift locked elsewhere: locked here, with a fingerprint resume when the venue allows
    // it.
    server.onRpc(u"quarn_station_context"_s,
        context(personShift(u"p-1"_s, true), u"ok"_s, { { u"station_biometric_resume"_s, true } }));
    runTask(controller->refreshStation());
    ASSERT_TRUE(as<StationLocked>());
    EXPECT_TRUE(as<StationLocked>()->biometricResume);

    // Somebody else's open shift: locked without resume, the person forgotten, the shift locked at the
    // server.
    server.clearRequests();
    // Shift p-2 is open at the server while this station was unlocked by p-1, so the token held
    // here belongs to the wrong person and must go.
    server.onRpc(u"quarn_station_context"_s, context(personShift(u"p-2"_s, false)));
    server.onRpc(u"quarn_station_lock"_s, ok());
    runTask(controller->refreshStation());
    ASSERT_TRUE(as<StationLocked>());
    EXPECT_FALSE(as<StationLocked>()->biometricResume);
    EXPECT_EQ(controller->currentSubjectId(), std::nullopt);
    EXPECT_FALSE(controller->hasResumeToken());
    EXPECT_EQ(calls(), (QStringList { u"quarn_station_context"_s, u"quarn_station_lock"_s }));
}

TEST_F(ControllerTest, IdleLockComesAtExactlyTheVenuesMinutes)
{
    startPicking();
    unlockAs();
    server.onRpc(u"quarn_station_lock"_s, ok());
    // One microsecond short of the five minutes, so the station must still be unlocked.
    now += 5min - 1us;
    controller->autoLockStationIfIdle();
    drain();
    EXPECT_TRUE(as<StationUnlocked>());
    EXPECT_EQ(callsTo(u"quarn_station_lock"_s), 0);

    // Activity restarts the count.
    controller->touchStationActivity();
    // Almost ten minutes have now passed since the unlock, but less than five since the touch, and
    // only the touch counts.
    now += 5min - 1us;
    controller->autoLockStationIfIdle();
    drain();
    EXPECT_TRUE(as<StationUnlocked>());

    // This brings the idle time to exactly five minutes. The limit itself already locks: the
    // comparison includes it.
    now += 1us;
    controller->autoLockStationIfIdle();
    ASSERT_TRUE(as<StationLocked>());
    EXPECT_TRUE(as<StationLocked>()->biometricResume); // a resume token is held
    // The state was locked at once, before the server knew. The call follows in the background and
    // lockPending falls once it is answered.
    EXPECT_TRUE(settle([&] { return callsTo(u"quarn_station_lock"_s) == 1 && !controller->lockPending(); }));
}

TEST_F(ControllerTest, ALockMadeOfflineReachesTheServerBeforeTheNextContextCall)
{
    startPicking();
    unlockAs();
    server.onRpc(u"quarn_station_lock"_s, FakeReply::json(ok()).after(1s)); // the wait times out
    runTask(controller->lockStation());
    // The lock holds locally whether or not the server answered. What is still owed is kept as
    // lockPending.
    EXPECT_TRUE(as<StationLocked>());
    EXPECT_TRUE(controller->lockPending());

    server.clearRequests();
    server.onRpc(u"quarn_station_lock"_s, ok());
    server.onRpc(u"quarn_station_context"_s, context(personShift(u"p-1"_s, true)));
    runTask(controller->refreshStation());
    // Were the context asked first, the server would still describe the shift as open. Sending the
    // owed lock first makes the reply agree with the station.
    EXPECT_EQ(calls(), (QStringList { u"quarn_station_lock"_s, u"quarn_station_context"_s }));
    EXPECT_FALSE(controller->lockPending());
    EXPECT_TRUE(as<StationLocked>());
}

TEST_F(ControllerTest, ErrorKindsInCheckingAndLaterStates)
{
    giveStationClient();
    // The first context reply never comes in time, so the controller stays in checking.
    server.onRpc(u"quarn_station_context"_s, FakeReply::json(context()).after(3s));
    // Each error is tried twice, because its effect depends on whether a first context reply has
    // already been handled.
    struct Case {
        K kind;
        QString fromChecking; // the resulting state's name
        QString fromPicking;
    };
    // Revoked, expired and suspended block from both states, with the station's details added
    // where they are known. notStation drops them even when known. The remaining kinds, apart from
    // afterHours, turn checking into offline but leave a working picker alone, so one failed call
    // does not take the page away.
    const Case cases[] = {
        { K::stationRevoked, u"blocked:revoked"_s, u"blocked:revoked+station"_s },
        { K::stationExpired, u"blocked:expired"_s, u"blocked:expired+station"_s },
        { K::stationSuspended, u"blocked:suspended"_s, u"blocked:suspended+station"_s },
        { K::notStation, u"blocked:revoked"_s, u"blocked:revoked"_s },
        { K::afterHours, u"checking"_s, u"picking"_s },
        { K::noShift, u"offline"_s, u"picking"_s },
        { K::locked, u"offline"_s, u"picking"_s },
        { K::pinInvalid, u"offline"_s, u"picking"_s },
        { K::badToken, u"offline"_s, u"picking"_s },
        { K::wrongPlatform, u"offline"_s, u"picking"_s },
        { K::offline, u"offline"_s, u"picking"_s },
        { K::other, u"offline"_s, u"picking"_s },
    };
    // Turns a state into a short text so the table can hold it: a suspended station with details
    // becomes blocked:suspended+station.
    auto name = [](const StationSessionState& state) -> QString {
        if (std::holds_alternative<StationChecking>(state))
            return u"checking"_s;
        if (std::holds_alternative<StationOffline>(state))
            return u"offline"_s;
        if (std::holds_alternative<StationPickPerson>(state))
            return u"picking"_s;
        if (const auto* b = std::get_if<StationBlocked>(&state))
            return u"blocked:"_s + stationStatusName(b->status) + (b->station ? u"+station"_s : u""_s);
        return u"?"_s;
    };
    for (const Case& c : cases) {
        // Created directly, so the error arrives before the delayed context answer and the
        // controller is still checking.
        controller = StationSessionController::create(dependencies());
        ASSERT_TRUE(as<StationChecking>());
        controller->handleStationError(StationServerError(c.kind));
        EXPECT_EQ(name(controller->state()), c.fromChecking) << stationErrorKindName(c.kind).toStdString();
        // Every case has its own controller. Disposing of it keeps its outstanding context call
        // from acting later.
        controller->dispose();
    }

    // From here the context is answered without delay, so start() reaches the picker before the
    // error is handed over.
    server.onRpc(u"quarn_station_context"_s, context());
    server.onRpc(u"quarn_station_people"_s, people());
    for (const Case& c : cases) {
        start();
        ASSERT_TRUE(as<StationPickPerson>());
        controller->handleStationError(StationServerError(c.kind));
        EXPECT_EQ(name(controller->state()), c.fromPicking) << stationErrorKindName(c.kind).toStdString();
        controller->dispose();
    }
}

TEST_F(ControllerTest, CallErrorHookActsOnStationCodesOnly)
{
    startPicking();
    unlockAs();
    server.clearRequests();
    // False tells the caller that the error is not about the station and is the caller's to
    // handle. station_lockedout shows that a code which merely begins like a known one does not
    // match.
    EXPECT_FALSE(controller->handleStationCallError(u"lane_busy"_s));
    EXPECT_FALSE(controller->handleStationCallError(u"pin_invalid"_s));
    EXPECT_FALSE(controller->handleStationCallError(u"station_lockedout"_s));
    EXPECT_TRUE(as<StationUnlocked>());

    // Text after a colon is detail and does not take part in the match, so this counts as
    // station_locked.
    EXPECT_TRUE(controller->handleStationCallError(u"station_locked:elsewhere"_s));
    ASSERT_TRUE(as<StationLocked>());
    EXPECT_TRUE(as<StationLocked>()->biometricResume);
    EXPECT_TRUE(controller->handleStationCallError(u"station_locked"_s)); // handled, nothing to do
    drain();
    // This lock was learned from the server, so it is not reported back to it.
    EXPECT_TRUE(server.requests().isEmpty()); // no lock call

    // With no shift at the server, the person is forgotten at once and a refresh finds out what to
    // show instead.
    EXPECT_TRUE(controller->handleStationCallError(u"station_no_shift"_s));
    EXPECT_EQ(controller->currentSubjectId(), std::nullopt);
    EXPECT_TRUE(settle([&] { return callsTo(u"quarn_station_context"_s) == 1; }));

    // Spaces around the code are ignored, so this is handled as station_suspended.
    EXPECT_TRUE(controller->handleStationCallError(u" station_suspended "_s));
    ASSERT_TRUE(as<StationBlocked>());
    EXPECT_EQ(as<StationBlocked>()->status, StationStatus::suspended);
}

TEST_F(ControllerTest, EndingTheShiftOfflineStillForgetsThePersonAndRefreshes)
{
    startPicking();
    unlockAs();
    server.clearRequests();
    server.onRpc(u"quarn_station_end"_s, FakeReply::json(ok()).after(1s)); // the wait times out
    server.onRpc(u"quarn_station_context"_s, context());
    runTask(controller->endStationSession());
    // No answer does not keep the person signed on: somebody who ends a shift and walks away is
    // forgotten even when the network fails.
    EXPECT_EQ(controller->currentSubjectId(), std::nullopt);
    EXPECT_TRUE(as<StationPickPerson>());
    EXPECT_EQ(calls(),
        (QStringList { u"quarn_station_end"_s, u"quarn_station_context"_s, u"quarn_station_people"_s }));

    // Refused for another reason, the person stays on the station.
    unlockAs();
    server.clearRequests();
    // A refusal is a real answer, unlike the timeout above: the shift goes on at the server, so it
    // goes on here too and no refresh follows.
    server.onRpc(u"quarn_station_end"_s, refusal(u"not_allowed"_s));
    runTask(controller->endStationSession());
    EXPECT_EQ(controller->currentSubjectId(), u"p-1"_s);
    EXPECT_TRUE(as<StationUnlocked>());
    EXPECT_EQ(calls(), (QStringList { u"quarn_station_end"_s }));
}

TEST_F(ControllerTest, ResumeWithTheTokenAndItsRefusal)
{
    startPicking();
    unlockAs();
    server.onRpc(u"quarn_station_lock"_s, ok());
    runTask(controller->lockStation());
    server.onRpc(u"quarn_station_resume"_s, ok());
    server.onRpc(u"quarn_station_context"_s, context(personShift(u"p-1"_s, false)));
    EXPECT_TRUE(runTask(controller->resumeStationWithToken()));
    // The token sent is the one from the unlock reply, and no PIN is needed for this way back.
    EXPECT_EQ(
        server.lastRpc(u"quarn_station_resume"_s).json(), (QJsonObject { { u"p_token"_s, u"resume-1"_s } }));
    EXPECT_TRUE(as<StationUnlocked>());

    runTask(controller->lockStation());
    server.onRpc(u"quarn_station_resume"_s, refusal(u"bad_token"_s));
    EXPECT_FALSE(runTask(controller->resumeStationWithToken()));
    // After bad_token the server will not take this token again, so the controller lets go of it
    // and leaves the PIN as the way in.
    EXPECT_FALSE(controller->hasResumeToken());
    // Without the token the next lock offers no fingerprint resume.
    server.onRpc(u"quarn_station_context"_s,
        context(personShift(u"p-1"_s, true), u"ok"_s, { { u"station_biometric_resume"_s, true } }));
    runTask(controller->refreshStation());
    ASSERT_TRUE(as<StationLocked>());
    EXPECT_FALSE(as<StationLocked>()->biometricResume);
    // Without a token the resume reports false and raises no error, so a caller needs no check
    // beforehand.
    EXPECT_FALSE(runTask(controller->resumeStationWithToken()));
}

TEST_F(ControllerTest, ShiftUnlockFindsThePersonOnShift)
{
    giveStationClient();
    server.onRpc(u"quarn_station_context"_s, context(personShift(u"p-2"_s, true)));
    // p-1 stands first on purpose: the unlock has to look for the person on shift and not take the
    // first one on the list.
    server.onRpc(u"quarn_station_people"_s, people({ quickPerson(u"p-1"_s), quickPerson(u"p-2"_s) }));
    start();
    ASSERT_TRUE(as<StationLocked>());
    server.onRpc(u"quarn_station_challenge"_s, QJsonObject { { u"nonce"_s, u"n"_s } });
    server.onRpc(u"quarn_station_unlock"_s, QJsonObject { { u"resume_token"_s, u"r"_s } });
    server.onRpc(u"quarn_station_context"_s, context(personShift(u"p-2"_s, false)));
    runTask(controller->unlockShiftWithPin(u"482915"_s));
    EXPECT_EQ(server.lastRpc(u"quarn_station_challenge"_s).json().value(u"p_person"_s).toString(), u"p-2"_s);
    EXPECT_TRUE(as<StationUnlocked>());

    // Nobody on the list matches the shift.
    server.onRpc(u"quarn_station_context"_s, context(personShift(u"p-3"_s, true)));
    runTask(controller->refreshStation());
    auto e = failureAs<StationServerError>(controller->unlockShiftWithPin(u"482915"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), K::notAllowed);
}

TEST_F(ControllerTest, SelfBlockAndHelperActivation)
{
    startPicking();
    server.onRpc(u"quarn_station_helper_set_pin"_s, ok());
    runTask(controller->activateHelper(
        personRecord(quickPerson(u"h-1"_s, u"helper"_s)), u"CODE77"_s, u"482915"_s));
    const QJsonObject sent = server.lastRpc(u"quarn_station_helper_set_pin"_s).json();
    EXPECT_EQ(sent.value(u"p_helper"_s).toString(), u"h-1"_s);
    EXPECT_EQ(sent.value(u"p_code"_s).toString(), u"CODE77"_s);
    // A new PIN is stored with the full count, although the helper's own record said one
    // iteration.
    EXPECT_EQ(sent.value(u"p_iterations"_s).toInt(), 600000);
    EXPECT_EQ(sent.value(u"p_pin_length"_s).toInt(), 6);
    // The key is derived again from the salt that was sent and compared with the hash that was
    // sent, so the test needs no fixed salt.
    const QByteArray key = runTask(derivePinKey(u"482915"_s, 600000, sent.value(u"p_salt"_s).toString()));
    EXPECT_EQ(QString::fromLatin1(key.toBase64()), sent.value(u"p_hash"_s).toString());
    // The activated helper becomes the pending person, the one the picker's checkPendingPerson
    // looks at next.
    EXPECT_EQ(controller->pendingSubjectId(), u"h-1"_s);
    EXPECT_TRUE(as<StationPickPerson>());

    // A wrong code is the dialog's business: raised, state untouched.
    const auto before = controller->stateObject();
    server.onRpc(u"quarn_station_helper_set_pin"_s, refusal(u"bad_code"_s));
    auto e = failureAs<StationServerError>(
        controller->activateHelper(personRecord(quickPerson(u"h-1"_s, u"helper"_s)), u"X"_s, u"482915"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), K::badCode);
    EXPECT_EQ(controller->stateObject(), before);
    // Only helpers are activated.
    e = failureAs<StationServerError>(
        controller->activateHelper(personRecord(quickPerson(u"p-1"_s)), u"X"_s, u"482915"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), K::notAllowed);

    server.onRpc(u"quarn_station_self_block"_s, ok());
    // The context reply in force still describes a station in order, so the blocked state comes
    // from the self-block itself.
    runTask(controller->selfBlockStation());
    ASSERT_TRUE(as<StationBlocked>());
    EXPECT_EQ(as<StationBlocked>()->status, StationStatus::suspended);
    EXPECT_EQ(as<StationBlocked>()->station->id, u"st-1"_s);
}

TEST_F(ControllerTest, LeavingTheShiftStatesEndsTheStationPass)
{
    startPicking();
    unlockAs();
    // Removes the events of the unlock, so what follows is due to the lock and the end of the
    // shift alone.
    passEvents.clear();
    server.onRpc(u"quarn_station_lock"_s, ok());
    runTask(controller->lockStation());
    EXPECT_TRUE(passEvents.isEmpty()); // locked keeps the pass
    // A reply without a shift takes the station from locked back to the picker. Only there does
    // the pass end, reported once as an empty value.
    server.onRpc(u"quarn_station_context"_s, context());
    runTask(controller->refreshStation());
    ASSERT_EQ(passEvents.size(), 1);
    EXPECT_EQ(passEvents[0], std::nullopt);
}

TEST_F(ControllerTest, TheTimerChecksTheStationUntilDisposed)
{
    giveStationClient();
    server.onRpc(u"quarn_station_context"_s, context());
    server.onRpc(u"quarn_station_people"_s, people());
    start(25ms);
    // Several calls are awaited because the first comes from the start itself. Only further ones
    // show that the timer repeats.
    EXPECT_TRUE(settle([&] { return callsTo(u"quarn_station_context"_s) >= 4; }));
    controller->dispose();
    // A check sent just before has reached the server once its answer is in.
    const NetworkReplies replies(config->stationClient()->networkAccessManager());
    // Without this wait, a check already on its way could reach the server after the count was
    // taken and look like one sent after disposal.
    ASSERT_TRUE(settle([&] { return replies.inFlight() == 0; }));
    const int calls = callsTo(u"quarn_station_context"_s);
    const auto state = controller->stateObject();
    // A timer still running would send further checks during this time and change the count.
    drain(150);
    EXPECT_EQ(callsTo(u"quarn_station_context"_s), calls);
    // Nothing is set after disposal.
    server.onRpc(u"quarn_station_context"_s, context(QJsonValue(), u"revoked"_s));
    runTask(controller->refreshStation());
    EXPECT_EQ(controller->stateObject(), state);
}

TEST_F(ControllerTest, AnAfterHoursRefusalOfTheCheckIsNotRetriedAtOnce)
{
    startPicking();
    server.clearRequests();
    server.onRpc(u"quarn_station_context"_s, refusal(u"station_after_hours"_s));
    runTask(controller->refreshStation());
    // One refresh asked for by the handling is dropped; a loop would reach hundreds of calls.
    EXPECT_FALSE(settle([&] { return callsTo(u"quarn_station_context"_s) > 2; }, 300));
    EXPECT_TRUE(as<StationPickPerson>());
}

// A check that started before a step of the person at the desk answers only after that step:
// its answer is older than the step's and must not set the state.
TEST_F(ControllerTest, ALateCheckNeverUndoesANewerStep)
{
    // A case runs in this order: before, the old check is sent, step, holds, the old answer
    // arrives, and holds again. The second look must find the same as the first.
    struct Case {
        const char* name;
        std::function<void()> before; // brings the station to where the step starts
        // What the server would have said before the step, and so what the late answer tries to
        // bring back.
        QJsonObject staleContext;
        std::function<void()> step;
        std::function<bool()> holds;
    };
    const QJsonObject openShift = context(personShift(u"p-1"_s, false));
    // If obeyed, each stale answer would do visible harm: no shift would throw an unlocked person
    // back to the picker, a locked shift would undo the resume, and an open one would disturb a
    // fresh lock or bring back an ended shift.
    const Case cases[] = {
        { "unlock", [] {}, context(), [&] { unlockAs(); },
            [&] { return as<StationUnlocked>() && controller->currentSubjectId() == u"p-1"_s; } },
        { "resume",
            [&] {
                unlockAs();
                server.onRpc(u"quarn_station_lock"_s, ok());
                runTask(controller->lockStation());
            },
            context(personShift(u"p-1"_s, true)),
            [&] {
                server.onRpc(u"quarn_station_resume"_s, ok());
                server.onRpc(u"quarn_station_context"_s, openShift);
                EXPECT_TRUE(runTask(controller->resumeStationWithToken()));
            },
            [&] { return as<StationUnlocked>() != nullptr; } },
        { "lock", [&] { unlockAs(); }, openShift,
            [&] {
                server.onRpc(u"quarn_station_lock"_s, ok());
                runTask(controller->lockStation());
            },
            [&] { return as<StationLocked>() && controller->hasResumeToken(); } },
        { "end of the shift", [&] { unlockAs(); }, openShift,
            [&] {
                // After the end nobody is signed on here, so an obeyed open shift would be locked
                // at the server as after a restart. That is why this case also demands that no
                // lock call was made.
                server.onRpc(u"quarn_station_end"_s, ok());
                server.onRpc(u"quarn_station_context"_s, context());
                runTask(controller->endStationSession());
            },
            [&] { return as<StationPickPerson>() && callsTo(u"quarn_station_lock"_s) == 0; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPicking();
        c.before();
        server.clearRequests();
        // The one-time answer goes to the next context call only. Calls made by the step get the
        // lasting reply, which unlockAs and the other steps set themselves.
        server.onceRpc(u"quarn_station_context"_s, FakeReply::json(c.staleContext).after(150ms));
        // A QCoro task starts running when it is called, so the request goes out now although
        // nothing waits for it yet.
        QCoro::Task<void> staleCheck = controller->refreshStation();
        // The old check has to take the one-time answer before the step begins. Otherwise the
        // step's own context call could receive the stale reply.
        ASSERT_TRUE(settle([&] { return callsTo(u"quarn_station_context"_s) == 1; }));
        c.step();
        EXPECT_TRUE(c.holds()) << "after the step";
        // Waits until the late answer has arrived and been dealt with, so the second look at holds
        // really comes after it.
        runTask(std::move(staleCheck));
        drain();
        EXPECT_TRUE(c.holds()) << "after the late answer";
        controller->dispose();
    }
}

TEST_F(ControllerTest, ALatePeopleListNeverUndoesAHelperActivation)
{
    QJsonObject helperWithoutPin = quickPerson(u"h-1"_s, u"helper"_s);
    helperWithoutPin.insert(u"has_pin"_s, false);
    startPicking();
    server.onRpc(u"quarn_station_context"_s, context());
    // Only the people list is late here. The context is answered at once, so the check is already
    // past its first call when the activation happens.
    server.onceRpc(u"quarn_station_people"_s, FakeReply::json(people({ helperWithoutPin })).after(150ms));
    server.clearRequests();
    QCoro::Task<void> staleCheck = controller->refreshStation();
    // The outdated list must be on its way before the new one is set, or the old check would
    // simply receive the current data.
    ASSERT_TRUE(settle([&] { return callsTo(u"quarn_station_people"_s) == 1; }));

    server.onRpc(u"quarn_station_helper_set_pin"_s, ok());
    server.onRpc(u"quarn_station_people"_s, people({ quickPerson(u"h-1"_s, u"helper"_s) }));
    runTask(controller->activateHelper(personRecord(helperWithoutPin), u"CODE77"_s, u"482915"_s));
    runTask(std::move(staleCheck));
    ASSERT_TRUE(as<StationPickPerson>());
    ASSERT_EQ(as<StationPickPerson>()->people.size(), 1);
    // Showing the old list would mark the helper as having no PIN and send them to set one up
    // again.
    EXPECT_TRUE(as<StationPickPerson>()->people[0].hasPin)
        << "the list fetched before the activation came late";
}

TEST_F(ControllerTest, RemovingTheStationSignsItsClientOutAndDeletesItsSession)
{
    startPicking();
    store->entries.insert(QString::fromLatin1(kStationSessionKey), u"{}"_s);
    // Here the sign-out succeeds with an empty 204 reply. The session entry was added by hand
    // above so that its deletion can be seen.
    server.on(u"/auth/v1/logout"_s, FakeReply::raw(204, ""));
    runTask(controller->removeStationFromComputer());
    EXPECT_TRUE(as<StationAbsent>());
    // With the client gone from the config, the computer counts as no station and later refreshes
    // make no calls.
    EXPECT_EQ(config->stationClient(), nullptr);
    EXPECT_FALSE(store->entries.contains(QString::fromLatin1(kStationSessionKey)));
}

} // namespace
