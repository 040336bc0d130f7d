/*
 * Runs the kiosk and station call wrappers against a fake server and checks which typed error each
 * kind of answer ends in. A reply is scripted for a function name, the wrapper calls it through a
 * client with a time limit, and the resulting exception is compared with the expected outcome. The
 * two wrappers judge the same answers differently: the kiosk needs a positive ok, while the
 * station accepts a reply that lacks one. Further tests replace the call function with one that
 * throws, let a reply arrive too late, and run the reply parsers on their own.
 */
#include "core/rpc/CallWrappers.h"

#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/config/AppConfig.h"
#include "core/json/FieldDecodeError.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QJsonArray>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The backend takes its address from the server, and both clients take the backend, so the members
// must stay in this order: they are initialised from top to bottom.
struct WrapperFixture : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"sb_publishable_key"_s);
    // Long enough for any answer on a loaded machine; the "no answer" cases are never answered.
    QuarnRpcClient kiosk { callWithUserClient(backend), 2s };
    StationRpcClient station { callWithUserClient(backend), 2s };

    // Scripts the reply first and then makes the call, returning its exception, or a null pointer
    // when the call succeeds. The reply set here replaces the one from the previous table row.
    std::exception_ptr kioskFailure(const FakeReply& reply)
    {
        server.onRpc(u"quarn_visit_create"_s, reply);
        return failureOf(callQuarnRpc(kiosk, u"quarn_visit_create"_s, {}));
    }
    // Station counterpart of kioskFailure, with the same meaning of a null result.
    std::exception_ptr stationFailure(const FakeReply& reply)
    {
        server.onRpc(u"quarn_station_unlock"_s, reply);
        return failureOf(callStationRpc(station, u"quarn_station_unlock"_s, {}));
    }
};

// Builds a refusal as the server sends it inside an ordinary successful HTTP answer;
// FakeReply::databaseError stands for the other route, where the call itself fails.
QJsonObject refusal(const QString& code)
{
    return QJsonObject { { u"ok"_s, false }, { u"error"_s, code } };
}

// "Type(detail)" of a kiosk failure, to compare whole outcomes in one table.
QString kioskOutcome(const std::exception_ptr& failure)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so success has to be answered before
    // the try block.
    if (!failure)
        return u"ok"_s;
    try {
        std::rethrow_exception(failure);
    } catch (const KioskServerError& e) {
        return u"server(%1)"_s.arg(e.code());
    } catch (const KioskRequestRefusedError& e) {
        return u"refused(%1)"_s.arg(e.code());
    } catch (const KioskBadCodeError& e) {
        // The flag is printed as 0 or 1, which is why bad_code is expected as badCode(0) and
        // helper_code_disabled as badCode(1).
        return u"badCode(%1)"_s.arg(e.helperCodeDisabled());
    } catch (const PassRefusedError& e) {
        return u"pass(%1)"_s.arg(passRefusalReasonName(e.reason()));
    } catch (const KioskOfflineError&) {
        return u"offline"_s;
    } catch (...) {
        // A type outside the kiosk's own errors gets a text of its own, so it fails the comparison
        // and names itself instead of ending the test.
        return u"other: "_s + failureTypeName(failure);
    }
}

TEST_F(WrapperFixture, KioskRepliesAndFailures)
{
    struct Case {
        FakeReply reply;
        QString outcome;
    };
    // An ok of true or "true" succeeds; a reply without ok, or with false and no code, is refused
    // as unknown. Pass codes are matched whole, so pass_expired becomes a pass error while
    // pass_expired:detail stays an ordinary refusal with its full code. A 200 answer that is no
    // JSON object becomes bad_response plus the function name. Status 503, a dropped connection
    // and an unanswered call mean offline, but 500 and a redirect give unexpected.
    const Case cases[] = {
        { FakeReply::json(QJsonObject { { u"ok"_s, true } }), u"ok"_s },
        { FakeReply::json(QJsonObject { { u"ok"_s, u"true"_s } }), u"ok"_s },
        { FakeReply::json(QJsonObject { { u"visit"_s, 1 } }), u"refused(unknown)"_s },
        { FakeReply::json(QJsonObject { { u"ok"_s, false } }), u"refused(unknown)"_s },
        { FakeReply::json(refusal(u"pass_expired"_s)), u"pass(expired)"_s },
        { FakeReply::json(refusal(u"after_closing"_s)), u"pass(expired)"_s },
        { FakeReply::json(refusal(u"station_suspended"_s)), u"pass(stationBlocked)"_s },
        { FakeReply::json(refusal(u"pass_expired:detail"_s)), u"refused(pass_expired:detail)"_s },
        { FakeReply::json(refusal(u"bad_code"_s)), u"badCode(0)"_s },
        { FakeReply::json(refusal(u"helper_code_disabled"_s)), u"badCode(1)"_s },
        { FakeReply::json(refusal(u"forbidden"_s)), u"server(forbidden)"_s },
        { FakeReply::json(refusal(u"try_again"_s)), u"server(try_again)"_s },
        { FakeReply::json(refusal(u"missing:first_name"_s)), u"refused(missing:first_name)"_s },
        { FakeReply::json(QJsonArray { 1 }), u"server(bad_response:quarn_visit_create)"_s },
        { FakeReply::raw(200, "<html>"), u"server(bad_response:quarn_visit_create)"_s },
        { FakeReply::databaseError(u"not_allowed"_s), u"server(not_allowed)"_s },
        { FakeReply::json(
              QJsonObject { { u"code"_s, u"PGRST301"_s }, { u"message"_s, u"JWT expired"_s } }, 401),
            u"server(JWT expired)"_s },
        { FakeReply::raw(500, "<html>Internal</html>", "text/html"), u"server(unexpected)"_s },
        { FakeReply::raw(302, "").withHeader("Location", "/elsewhere"), u"server(unexpected)"_s },
        { FakeReply::raw(503, ""), u"offline"_s },
        { FakeReply::dropped(), u"offline"_s },
        { FakeReply::json(QJsonObject { { u"ok"_s, true } }).held(), u"offline"_s },
    };
    // The held reply at the end of the table makes this loop wait out the client's 2 second limit
    // once.
    for (const Case& c : cases)
        EXPECT_EQ(kioskOutcome(kioskFailure(c.reply)), c.outcome) << c.reply.body.toStdString();
}

TEST_F(WrapperFixture, KioskSuccessReturnsTheReplyAndSendsParametersUnchanged)
{
    // The null p_lane must arrive as a key holding null. Checking contains as well as isNull
    // matters, because value() of a missing key gives undefined, and a dropped parameter should be
    // told apart from a null one.
    server.onRpc(u"quarn_session"_s, QJsonObject { { u"ok"_s, true }, { u"pass"_s, u"p"_s } });
    const QJsonObject reply = runTask(callQuarnRpc(kiosk, u"quarn_session"_s,
        QJsonObject { { u"p_pass"_s, u"secret"_s }, { u"p_lane"_s, QJsonValue() } }));
    EXPECT_EQ(reply.value(u"pass"_s).toString(), u"p"_s);
    const QJsonObject sent = server.lastRpc(u"quarn_session"_s).json();
    EXPECT_TRUE(sent.contains(u"p_lane"_s));
    EXPECT_TRUE(sent.value(u"p_lane"_s).isNull());
}

TEST_F(WrapperFixture, RetryLaterCodes)
{
    // Both the code and the error type count: a suffix as in rate_limited:x breaks the match, and
    // try_again inside a refusal error is not a reason to retry.
    EXPECT_TRUE(isRetryLaterCode(KioskServerError(u"rate_limited"_s)));
    EXPECT_TRUE(isRetryLaterCode(KioskServerError(u"try_again"_s)));
    EXPECT_FALSE(isRetryLaterCode(KioskServerError(u"rate_limited:x"_s)));
    EXPECT_FALSE(isRetryLaterCode(KioskRequestRefusedError(u"try_again"_s)));
}

TEST_F(WrapperFixture, StationRepliesAndFailures)
{
    using K = StationErrorKind;
    struct Case {
        FakeReply reply;
        std::optional<K> kind; // none: success
    };
    // Unlike the kiosk, the station takes a missing ok or an ok of "maybe" as success. Codes are
    // matched by the part before the colon and without outer spaces, so " station_revoked:gone "
    // still gives stationRevoked. Codes it does not know, bodies that are no object and status 500
    // end as other, while 504, a dropped connection and silence end as offline.
    const Case cases[] = {
        { FakeReply::json(QJsonObject { { u"ok"_s, true } }), std::nullopt },
        { FakeReply::json(QJsonObject { { u"state"_s, u"ok"_s } }), std::nullopt },
        { FakeReply::json(QJsonObject { { u"ok"_s, u"maybe"_s } }), std::nullopt },
        { FakeReply::json(refusal(u"pin_locked:held"_s)), K::pinLocked },
        { FakeReply::json(refusal(u"station_after_hours"_s)), K::afterHours },
        { FakeReply::json(refusal(u"no_such_code"_s)), K::other },
        { FakeReply::json(QJsonObject { { u"ok"_s, false } }), K::other },
        { FakeReply::json(QJsonArray {}), K::other },
        { FakeReply::raw(200, "{\"ok\":"), K::other },
        { FakeReply::databaseError(u" station_revoked:gone "_s), K::stationRevoked },
        { FakeReply::databaseError(u"lane_busy"_s), K::other },
        // A token the REST interface refuses on one call is no verdict that this is not a
        // station; the session's refresh settles it.
        { FakeReply::json(
              QJsonObject { { u"code"_s, u"PGRST301"_s }, { u"message"_s, u"JWT expired"_s } }, 401),
            K::other },
        { FakeReply::raw(401, ""), K::other },
        { FakeReply::raw(500, ""), K::other },
        { FakeReply::raw(504, ""), K::offline },
        { FakeReply::dropped(), K::offline },
        { FakeReply::json(QJsonObject { { u"ok"_s, true } }).held(), K::offline },
    };
    for (const Case& c : cases) {
        const std::exception_ptr failure = stationFailure(c.reply);
        // Rows without a kind expect success, so there is no exception to rethrow and the loop
        // must move on before the try block.
        if (!c.kind) {
            EXPECT_FALSE(failure) << c.reply.body.toStdString() << " " << failureText(failure).toStdString();
            continue;
        }
        try {
            std::rethrow_exception(failure);
        } catch (const StationServerError& e) {
            EXPECT_EQ(e.kind(), *c.kind) << c.reply.body.toStdString() << " " << e.text().toStdString();
        } catch (...) {
            ADD_FAILURE() << c.reply.body.toStdString() << ": " << failureTypeName(failure).toStdString();
        }
    }
}

TEST_F(WrapperFixture, StationRefusalCarriesAttemptsAndUntil)
{
    // The extra fields sit beside the error code in the same object. The attempts are sent as a
    // floating-point 2.0 and expected back as the whole number 2.
    QJsonObject pin = refusal(u"pin_invalid"_s);
    pin.insert(u"attempts_left"_s, 2.0);
    pin.insert(u"until"_s, u"2026-12-31T10:00:00Z"_s);
    server.onRpc(u"quarn_station_unlock"_s, FakeReply::json(pin));
    auto error = failureAs<StationServerError>(callStationRpc(station, u"quarn_station_unlock"_s, {}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), StationErrorKind::pinInvalid);
    EXPECT_EQ(error->attemptsLeft(), 2);
    ASSERT_TRUE(error->until());
    // The server sends UTC but the error holds local time. Comparing through toUTC() makes the
    // next check independent of the machine's time zone.
    EXPECT_EQ(error->until()->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(error->until()->toUTC(), QDateTime(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC));

    // A present but non-numeric attempts_left and an unreadable until are treated as absent.
    pin.insert(u"attempts_left"_s, u"2"_s);
    pin.insert(u"until"_s, u"soon"_s);
    server.onRpc(u"quarn_station_unlock"_s, FakeReply::json(pin));
    error = failureAs<StationServerError>(callStationRpc(station, u"quarn_station_unlock"_s, {}));
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->attemptsLeft());
    EXPECT_FALSE(error->until());
}

TEST_F(WrapperFixture, StationCallWithoutStationClientIsNotStation)
{
    // With this backend the call ends as notStation, a different kind from the offline that a
    // failed connection gives.
    StationRpcClient unsigned_ { callWithStationClient(std::make_shared<InertStationBackend>()), 200ms };
    auto error = failureAs<StationServerError>(callStationRpc(unsigned_, u"quarn_station_context"_s, {}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), StationErrorKind::notStation);

    // The station client is looked up at each call: once signed in, the same client reaches it.
    auto config = std::make_shared<StationBackendConfig>(server.url().toString(), u"k"_s);
    // The same client object is used before and after setStationClient, so a client that
    // remembered the first lookup would fail the final check.
    StationRpcClient following { callWithStationClient(config), 200ms };
    EXPECT_EQ(
        failureAs<StationServerError>(callStationRpc(following, u"quarn_station_context"_s, {}))->kind(),
        StationErrorKind::notStation);
    config->setStationClient(backend);
    server.onRpc(u"quarn_station_context"_s, QJsonObject { { u"ok"_s, true } });
    EXPECT_TRUE(runTask(callStationRpc(following, u"quarn_station_context"_s, {})).value(u"ok"_s).toBool());
}

TEST(CallWrappers, FailuresThrownByTheCallFunction)
{
    // Builds a call function that fails with the given error and never touches a server. The
    // co_return after the throw is never reached, but it makes the lambda a coroutine, so the
    // error is kept in the returned task and comes out when the task is awaited, not at the call
    // itself.
    const auto throwing = [](auto error) {
        return [error](QString, QJsonObject, std::chrono::milliseconds) -> QCoro::Task<QJsonValue> {
            throw error;
            co_return QJsonValue();
        };
    };
    // The authentication service could not be reached, which both wrappers report as offline, the
    // same as a lost connection to the server.
    const QuarnRpcClient authDown { throwing(BackendAuthTransportError(u"unreachable"_s)), 200ms };
    EXPECT_EQ(kioskOutcome(failureOf(callQuarnRpc(authDown, u"f"_s, {}))), u"offline"_s);
    const StationRpcClient stationAuthDown { throwing(BackendAuthTransportError(u"unreachable"_s)), 200ms };
    EXPECT_EQ(failureAs<StationServerError>(callStationRpc(stationAuthDown, u"f"_s, {}))->kind(),
        StationErrorKind::offline);
    // A refusal of the authentication service itself still means the station is signed out.
    const StationRpcClient stationRefused {
        throwing(BackendAuthError(u"Invalid Refresh Token"_s, u"400"_s, u"refresh_token_not_found"_s)), 200ms
    };
    EXPECT_EQ(failureAs<StationServerError>(callStationRpc(stationRefused, u"f"_s, {}))->kind(),
        StationErrorKind::notStation);

    // A standard exception the wrappers have no mapping for still ends as a typed error:
    // server(unexpected) for the kiosk and other for the station.
    const QuarnRpcClient odd { throwing(std::logic_error("odd")), 200ms };
    EXPECT_EQ(kioskOutcome(failureOf(callQuarnRpc(odd, u"f"_s, {}))), u"server(unexpected)"_s);
    const StationRpcClient stationOdd { throwing(std::logic_error("odd")), 200ms };
    EXPECT_EQ(failureAs<StationServerError>(callStationRpc(stationOdd, u"f"_s, {}))->kind(),
        StationErrorKind::other);

    // Anything thrown that is not an exception passes unchanged.
    const QuarnRpcClient strange { throwing(42), 200ms };
    EXPECT_THROW(runTask(callQuarnRpc(strange, u"f"_s, {})), int);
    const StationRpcClient stationStrange { throwing(42), 200ms };
    EXPECT_THROW(runTask(callStationRpc(stationStrange, u"f"_s, {})), int);
}

TEST_F(WrapperFixture, LateReplyAfterTimeOutChangesNothing)
{
    // The limit of 30 ms runs out well before the reply at 150 ms, so the call has already failed
    // when the answer arrives.
    server.onRpc(u"quarn_visit_create"_s, FakeReply::json(QJsonObject { { u"ok"_s, true } }).after(150ms));
    QuarnRpcClient quick { callWithUserClient(backend), 30ms };
    EXPECT_EQ(kioskOutcome(failureOf(callQuarnRpc(quick, u"quarn_visit_create"_s, {}))), u"offline"_s);
    // Let the reply arrive; the abandoned call settles quietly.
    QEventLoop loop;
    // Waiting 300 ms in an event loop covers the late reply at 150 ms; without a running loop it
    // would not be delivered during the test.
    QTimer::singleShot(300ms, &loop, &QEventLoop::quit);
    loop.exec();
    // A single request shows that the timeout did not make the wrapper send the call again.
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"quarn_visit_create"_s)).size(), 1);
}

TEST(ReplyParsers, DecoderFailuresBecomeTypedErrors)
{
    // Stands in for a decoder that meets an unreadable field; the same function is given to both
    // parsers.
    const auto bad = []() -> int { throw FieldDecodeError(u"id"_s); };
    try {
        // The decoder's own error is replaced by one that carries the function name, in the same
        // form the wrapper uses for a reply that is no object.
        parseQuarnReply(u"quarn_visit_create"_s, bad);
        ADD_FAILURE();
    } catch (const KioskServerError& e) {
        EXPECT_EQ(e.code(), u"bad_response:quarn_visit_create"_s);
    }
    try {
        // An error that already has the kiosk's type keeps its code try_again and is not turned
        // into bad_response.
        parseQuarnReply(u"f"_s, []() -> int { throw KioskServerError(u"try_again"_s); });
        ADD_FAILURE();
    } catch (const KioskServerError& e) {
        EXPECT_EQ(e.code(), u"try_again"_s);
    }
    try {
        parseStationReply(bad);
        ADD_FAILURE();
    } catch (const StationServerError& e) {
        EXPECT_EQ(e.kind(), StationErrorKind::other);
    }
    // What is not an exception passes unchanged.
    EXPECT_THROW(parseStationReply([]() -> int { throw 7; }), int);
    // A successful decoder's result is handed back as it is, whatever its type, here an int.
    EXPECT_EQ(parseQuarnReply(u"f"_s, [] { return 3; }), 3);
}

} // namespace
