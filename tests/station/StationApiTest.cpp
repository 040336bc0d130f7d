/*
 * Checks the station calls from both ends: which parameters reach the fake server, and how its
 * replies become values or a StationServerError. The pattern is the same throughout: onRpc() sets
 * the reply for a function name, runTask runs the call, and either the result or the kind of
 * failure is compared. A second onRpc() for the same name sets the reply for the next call, which
 * lets the table-driven tests loop over many replies. The reply tests mix correct fields with
 * missing, mistyped and out-of-range ones to fix which get a default and which make the whole
 * reply fail.
 */
#include "station/StationApi.h"

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcCall.h"
#include "station/StationFixtures.h"
#include "support/TaskRunner.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace stationfx;
using K = StationErrorKind;

// The order of the members matters: the backend needs the server's address and the api needs the
// backend, and members are built in the order they are declared.
struct StationApiFixture : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    // The 300 ms are the time limit of a call, short enough that a reply delayed by a second runs
    // past it.
    StationRpcClient api { callWithUserClient(backend), 300ms };

    // Runs the task and gives the kind of its StationServerError. Without such an error the result
    // is empty, which equals no kind, so a call that succeeds unexpectedly fails the comparison.
    template<typename T> std::optional<K> kindOf(QCoro::Task<T>&& task)
    {
        if (auto e = failureAs<StationServerError>(std::move(task)))
            return e->kind();
        return std::nullopt;
    }
};

TEST_F(StationApiFixture, EveryFunctionSendsExactlyItsParameters)
{
    const StationPinHash hash { u"c2FsdA=="_s, u"aGFzaA=="_s, 600000 };
    struct Case {
        QString function;
        QJsonValue reply;
        // Kept as a function so that the loop can set the reply first and make the call
        // afterwards.
        std::function<void()> call;
        QJsonObject sent;
    };
    // A key holding null is not equal to a missing key in a QJsonObject, so these cases demand
    // that the unused subject is sent as an explicit null.
    const QJsonValue nullValue(QJsonValue::Null);
    const Case cases[] = {
        { u"quarn_station_context"_s, context(), [&] { runTask(fetchStationContext(api)); }, {} },
        { u"quarn_station_people"_s, people(), [&] { runTask(fetchStationPeople(api)); }, {} },
        { u"quarn_station_lock"_s, ok(), [&] { runTask(sendStationLockCall(api)); }, {} },
        { u"quarn_station_end"_s, ok(), [&] { runTask(sendStationEndCall(api)); }, {} },
        { u"quarn_station_self_block"_s, ok(), [&] { runTask(sendStationSelfBlock(api)); }, {} },
        { u"quarn_station_claim"_s, QJsonObject { { u"station"_s, station() } },
            [&] { runTask(claimStation(api, u"CODE-1"_s, u"Desk 1"_s, u"windows"_s)); },
            { { u"p_code"_s, u"CODE-1"_s }, { u"p_label"_s, u"Desk 1"_s },
                { u"p_platform"_s, u"windows"_s } } },
        { u"quarn_station_challenge"_s, QJsonObject { { u"nonce"_s, u"n1"_s } },
            [&] { runTask(requestStationChallenge(api, u"p-1"_s, std::nullopt)); },
            { { u"p_person"_s, u"p-1"_s }, { u"p_helper"_s, nullValue } } },
        { u"quarn_station_unlock"_s, QJsonObject { { u"resume_token"_s, u"t"_s } },
            [&] { runTask(sendStationUnlock(api, std::nullopt, u"h-1"_s, u"n1"_s, u"ab"_s)); },
            { { u"p_person"_s, nullValue }, { u"p_helper"_s, u"h-1"_s }, { u"p_nonce"_s, u"n1"_s },
                { u"p_proof"_s, u"ab"_s } } },
        { u"quarn_station_resume"_s, ok(), [&] { runTask(sendStationResume(api, u"tok"_s)); },
            { { u"p_token"_s, u"tok"_s } } },
        { u"quarn_station_helper_set_pin"_s, ok(),
            [&] { runTask(sendHelperPin(api, u"h-1"_s, u"123456"_s, hash)); },
            { { u"p_helper"_s, u"h-1"_s }, { u"p_code"_s, u"123456"_s }, { u"p_salt"_s, hash.salt },
                { u"p_hash"_s, hash.hash }, { u"p_iterations"_s, 600000 }, { u"p_pin_length"_s, 6 } } },
    };
    for (const Case& c : cases) {
        // The reply has to be one the call can read; otherwise it would throw before the
        // parameters are compared.
        server.onRpc(c.function, c.reply);
        c.call();
        // Whole objects are compared, so a parameter too many fails as well as one missing. The
        // calls without parameters must send an empty object.
        EXPECT_EQ(server.lastRpc(c.function).json(), c.sent) << c.function.toStdString();
    }
}

TEST_F(StationApiFixture, ChallengeAndUnlockNeedExactlyOneSubject)
{
    // Giving both subjects and giving none are refused alike, with the general kind.
    EXPECT_EQ(kindOf(requestStationChallenge(api, u"p"_s, u"h"_s)), K::other);
    EXPECT_EQ(kindOf(requestStationChallenge(api, std::nullopt, std::nullopt)), K::other);
    EXPECT_EQ(kindOf(sendStationUnlock(api, u"p"_s, u"h"_s, u"n"_s, u"x"_s)), K::other);
    // Nothing was sent, so the check comes before the request and the server never sees an
    // ambiguous subject.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(StationApiFixture, RefusalsTimeOutsAndMalformedReplies)
{
    struct Case {
        FakeReply reply;
        K kind;
        std::optional<int> attemptsLeft;
        bool hasUntil;
    };
    // "pin_locked:held" counts as pin_locked but "pin_lockedout" does not, so a code may carry a
    // suffix only after a colon. A late reply and a dropped connection are both offline. An error
    // raised by the database is read for its code just like a refusal in a normal reply.
    const Case cases[] = {
        { FakeReply::json(QJsonObject {
              { u"ok"_s, false }, { u"error"_s, u"pin_invalid"_s }, { u"attempts_left"_s, 2 } }),
            K::pinInvalid, 2, false },
        { FakeReply::json(QJsonObject { { u"ok"_s, false }, { u"error"_s, u"pin_locked:held"_s },
              { u"until"_s, u"2026-12-31T10:15:00Z"_s } }),
            K::pinLocked, std::nullopt, true },
        { FakeReply::json(refusal(u"pin_lockedout"_s)), K::other, std::nullopt, false },
        { FakeReply::json(refusal(u"no_such_code"_s)), K::other, std::nullopt, false },
        { FakeReply::json(QJsonObject { { u"resume_token"_s, 1 } }).after(1s), K::offline, std::nullopt,
            false },
        { FakeReply::dropped(), K::offline, std::nullopt, false },
        { FakeReply::databaseError(u"station_revoked"_s), K::stationRevoked, std::nullopt, false },
        { FakeReply::json(QJsonArray { 1, 2 }), K::other, std::nullopt, false },
        // The reply reads, but lacks the token.
        { FakeReply::json(QJsonObject { { u"person_id"_s, u"p-1"_s } }), K::other, std::nullopt, false },
    };
    for (const Case& c : cases) {
        server.onRpc(u"quarn_station_unlock"_s, c.reply);
        auto e
            = failureAs<StationServerError>(sendStationUnlock(api, u"p-1"_s, std::nullopt, u"n"_s, u"x"_s));
        // Stops here if there was no failure, because the lines below read from it.
        ASSERT_TRUE(e) << c.reply.body.toStdString();
        EXPECT_EQ(e->kind(), c.kind) << c.reply.body.toStdString();
        EXPECT_EQ(e->attemptsLeft(), c.attemptsLeft);
        EXPECT_EQ(e->until().has_value(), c.hasUntil);
        if (c.hasUntil) {
            EXPECT_EQ(e->until()->toUTC(), QDateTime(QDate(2026, 12, 31), QTime(10, 15), Qt::UTC));
        }
    }
}

TEST_F(StationApiFixture, ContextReplies)
{
    // The station's own trust_warning contradicts the one at the top level, so the result shows
    // which of the two is used.
    QJsonObject stationWithOwnWarning = station();
    stationWithOwnWarning.insert(u"trust_warning"_s, true);
    stationWithOwnWarning.insert(u"kind"_s, u"axis"_s);
    QJsonObject reply { { u"state"_s, u"suspended"_s }, { u"station"_s, stationWithOwnWarning },
        { u"trust_warning"_s, false },
        { u"settings"_s,
            QJsonObject { { u"station_lock_minutes"_s, 7.9 }, { u"station_biometric_resume"_s, true } } },
        { u"shift"_s,
            QJsonObject { { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"h-1"_s },
                { u"person_id"_s, u"x"_s }, { u"first_name"_s, u"Ola"_s }, { u"locked"_s, u"true"_s } } } };
    server.onRpc(u"quarn_station_context"_s, reply);
    const StationContext context = runTask(fetchStationContext(api));
    EXPECT_EQ(context.status, StationStatus::suspended);
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(context.lockMinutes, 7);
    EXPECT_TRUE(context.biometricResume);
    EXPECT_FALSE(context.station.trustWarning); // only the top-level flag counts
    EXPECT_TRUE(context.station.isAxis);
    ASSERT_TRUE(context.shift);
    EXPECT_EQ(context.shift->helperId, u"h-1"_s);
    // The shift is a helper's, so the person_id sent along is dropped and the subject is the
    // helper's id.
    EXPECT_EQ(context.shift->personId, std::nullopt);
    EXPECT_EQ(context.shift->subjectId(), u"h-1"_s);
    EXPECT_EQ(context.shift->name, u"Ola"_s);
    // The reply had the text "true" here, not a boolean, and it still counts as locked.
    EXPECT_TRUE(context.shift->locked);

    // Defaults, and a shift that is not a map.
    reply = QJsonObject { { u"state"_s, u"ok"_s }, { u"station"_s, station() },
        { u"settings"_s, QJsonObject {} }, { u"shift"_s, u"none"_s } };
    server.onRpc(u"quarn_station_context"_s, reply);
    const StationContext plain = runTask(fetchStationContext(api));
    // Settings may be an empty object: the lock time is then 5 minutes. Leaving settings out
    // altogether is an error, as the list further down shows.
    EXPECT_EQ(plain.lockMinutes, 5);

    // A station that would never lock, or lock at once, keeps the default.
    for (const QJsonValue minutes : { QJsonValue(0), QJsonValue(-2), QJsonValue(1e12), QJsonValue(1e300) }) {
        // 1e12 is beyond a 32-bit int and 1e300 beyond a 64-bit one. Converting such a double to
        // an integer type that cannot hold it is undefined in C++, so the range has to be checked
        // first.
        server.onRpc(u"quarn_station_context"_s,
            stationfx::context({}, u"ok"_s, { { u"station_lock_minutes"_s, minutes } }));
        EXPECT_EQ(runTask(fetchStationContext(api)).lockMinutes, 5) << minutes.toDouble();
    }
    EXPECT_FALSE(plain.biometricResume);
    // A shift that is not an object reads as no shift, whereas an object without a subject makes
    // the whole context unreadable.
    EXPECT_FALSE(plain.shift);

    // Unreadable: unknown state, settings missing, station without its venue, shift without subject.
    QJsonObject noVenue = station();
    noVenue.remove(u"venue_id"_s);
    const QJsonObject unreadable[] = {
        { { u"state"_s, u"paused"_s }, { u"station"_s, station() }, { u"settings"_s, QJsonObject {} } },
        { { u"state"_s, u"ok"_s }, { u"station"_s, station() } },
        { { u"state"_s, u"ok"_s }, { u"station"_s, noVenue }, { u"settings"_s, QJsonObject {} } },
        { { u"state"_s, u"ok"_s }, { u"station"_s, station() }, { u"settings"_s, QJsonObject {} },
            { u"shift"_s, QJsonObject { { u"kind"_s, u"person"_s } } } },
    };
    for (const QJsonObject& bad : unreadable) {
        server.onRpc(u"quarn_station_context"_s, bad);
        EXPECT_EQ(kindOf(fetchStationContext(api)), K::other);
    }
}

TEST_F(StationApiFixture, PeopleReplies)
{
    // Has both ids and a fractional count: a helper keeps only helper_id, and 600000.7 is cut to
    // 600000.
    const QJsonObject helper { { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"h-1"_s },
        { u"person_id"_s, u"p-9"_s }, { u"pin_held"_s, true }, { u"first_name"_s, u"Ola"_s },
        { u"iterations"_s, 600000.7 } };
    // Leaves out kind, role and the PIN data to show the defaults: a person with the role
    // venue_instructor and no PIN.
    const QJsonObject bare { { u"person_id"_s, u"p-2"_s }, { u"pin_held"_s, true } };
    server.onRpc(u"quarn_station_people"_s, people({ helper, 5, bare }));
    const QList<StationPerson> list = runTask(fetchStationPeople(api));
    // Three entries went in; the number 5 is not an object and is skipped without failing the
    // rest.
    ASSERT_EQ(list.size(), 2);
    EXPECT_TRUE(list[0].isHelper());
    EXPECT_EQ(list[0].helperId, u"h-1"_s);
    EXPECT_EQ(list[0].personId, std::nullopt);
    EXPECT_TRUE(list[0].pinHeld);
    EXPECT_EQ(list[0].iterations, 600000);
    EXPECT_EQ(stationSubjectId(list[0]), u"h-1"_s);
    EXPECT_EQ(list[1].kind, u"person"_s);
    EXPECT_FALSE(list[1].pinHeld); // read for helpers only
    EXPECT_EQ(list[1].role, u"venue_instructor"_s);
    EXPECT_FALSE(list[1].hasPin);

    // An object without its id is treated more strictly than the stray number: one such helper
    // fails the whole list, even next to a good entry.
    server.onRpc(u"quarn_station_people"_s, people({ helper, QJsonObject { { u"kind"_s, u"helper"_s } } }));
    EXPECT_EQ(kindOf(fetchStationPeople(api)), K::other);
    // Here the list itself is a text; that is an error and must not pass for an empty list.
    server.onRpc(u"quarn_station_people"_s, QJsonObject { { u"people"_s, u"none"_s } });
    EXPECT_EQ(kindOf(fetchStationPeople(api)), K::other);
}

TEST_F(StationApiFixture, UnlockAndClaimReplies)
{
    // The reply names no subject id, so the ids in the result can only come from the arguments of
    // the call.
    server.onRpc(u"quarn_station_unlock"_s,
        QJsonObject { { u"resume_token"_s, u"rt"_s }, { u"first_name"_s, u"Anna"_s },
            { u"last_name"_s, u"Nowak"_s },
            { u"pass"_s,
                QJsonObject { { u"kind"_s, u"staff"_s }, { u"pass"_s, u"pass-1"_s },
                    { u"venue_name"_s, u"Range"_s }, { u"expires_at"_s, u"2026-12-31T20:00:00Z"_s } } } });
    const PinUnlockResult result = runTask(sendStationUnlock(api, u"p-1"_s, std::nullopt, u"n"_s, u"x"_s));
    EXPECT_EQ(result.personId, u"p-1"_s); // kept from what was sent
    EXPECT_EQ(result.helperId, std::nullopt);
    // The last name comes first, although the reply lists it second.
    EXPECT_EQ(result.name, u"Nowak Anna"_s);
    EXPECT_EQ(result.resumeToken, u"rt"_s);
    ASSERT_TRUE(result.pass);
    EXPECT_EQ(result.pass->token, u"pass-1"_s);
    // A pass of the kind "staff" opens the axis mode.
    EXPECT_EQ(result.pass->mode, KioskMode::axis);

    // A pass without its token cannot come from an unlock: there is no token to fall back on.
    server.onRpc(u"quarn_station_unlock"_s,
        QJsonObject { { u"resume_token"_s, u"rt"_s },
            { u"pass"_s,
                QJsonObject { { u"kind"_s, u"staff"_s }, { u"venue_name"_s, u"Range"_s },
                    { u"expires_at"_s, u"2026-12-31T20:00:00Z"_s } } } });
    EXPECT_EQ(kindOf(sendStationUnlock(api, u"p-1"_s, std::nullopt, u"n"_s, u"x"_s)), K::other);

    // The station must be an object; a bare id is not enough to build one from.
    server.onRpc(u"quarn_station_claim"_s, QJsonObject { { u"station"_s, u"st-1"_s } });
    EXPECT_EQ(kindOf(claimStation(api, u"c"_s, u"l"_s, u"linux"_s)), K::other);
    // A plain success without a nonce is still a failure, because the proof for the unlock cannot
    // be made without it.
    server.onRpc(u"quarn_station_challenge"_s, ok());
    EXPECT_EQ(kindOf(requestStationChallenge(api, u"p-1"_s, std::nullopt)), K::other);
}

} // namespace
