/*
 * Feeds hand-built error objects to the functions that classify them and checks the code, message,
 * connection verdict or log line that comes out. The same text is often wrapped in different error
 * types, because the type decides whether the text is read as a code at all. Lookups go from the
 * exact code, through the venue table, to the fallback that picks a general message. Most tests
 * are tables of cases run in a loop, with the case's name or text printed on failure. The logging
 * test changes the process-wide Qt message handler and filter rules and has to put them back
 * before it ends.
 */
#include "core/backend/BackendErrors.h"
#include "core/errors/ErrorReporter.h"
#include "core/errors/KnownErrorCodes.h"
#include "core/errors/NetworkErrors.h"
#include "core/errors/ServerErrorCode.h"
#include "core/errors/VenueErrorTable.h"
#include "core/rpc/CallTimeoutError.h"
#include "core/rpc/KioskErrors.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;
using M = VenueErrorMessage;

// The server's own code travels in the message, so the tests vary that and leave the SQL code and
// the status fixed.
BackendDatabaseError dbError(const QString& message, std::optional<QString> details = std::nullopt,
    std::optional<QString> hint = std::nullopt)
{
    return BackendDatabaseError(message, u"P0001"_s, std::move(details), std::move(hint), 400);
}

TEST(ServerErrorCode, SplitsTheTrimmedMessageAtTheFirstColon)
{
    // Outer blanks go before the split. Without a colon the detail is absent, not an empty text.
    const auto plain = splitServerErrorCode(dbError(u"  bill_changed  "_s));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->code, u"bill_changed"_s);
    EXPECT_FALSE(plain->detail);

    // Later colons belong to the detail: "missing:permit_number: x" gives "missing" and
    // "permit_number: x".
    const auto detailed = splitServerErrorCode(dbError(u"missing:permit_number: x"_s));
    ASSERT_TRUE(detailed);
    EXPECT_EQ(detailed->code, u"missing"_s);
    EXPECT_EQ(detailed->detail, u"permit_number: x"_s);

    // A blank message has no code, and neither has another error type, even when its text reads
    // like one.
    EXPECT_FALSE(splitServerErrorCode(dbError(u"   "_s)));
    EXPECT_FALSE(splitServerErrorCode(KioskServerError(u"bill_changed"_s)));
    EXPECT_FALSE(splitServerErrorCode(std::runtime_error("bill_changed")));
}

TEST(ServerErrorCode, BadReferenceCodesExcludeTheInputCodes)
{
    // A detail after the colon does not get in the way: "bad_price_item:x" is judged by
    // "bad_price_item".
    EXPECT_TRUE(isBadReferenceCode(dbError(u"bad_lane"_s)));
    EXPECT_TRUE(isBadReferenceCode(dbError(u"bad_price_item:x"_s)));
    // These start with "bad_" too, so the prefix alone can't decide; they have to be told apart by
    // name.
    for (const char* input :
        { "bad_reason", "bad_input", "bad_amounts", "bad_invoice", "bad_tag", "bad_instructor" })
        EXPECT_FALSE(isBadReferenceCode(dbError(QString::fromLatin1(input)))) << input;
    EXPECT_FALSE(isBadReferenceCode(dbError(u"bill_changed"_s)));
    EXPECT_FALSE(isBadReferenceCode(KioskRequestRefusedError(u"bad_lane"_s)));
}

TEST(ServerErrorCode, HasServerErrorCodeComparesTheWholeCodeBeforeTheDetail)
{
    // Trimmed, the code is "booking_changed" and the detail "version 4". Neither a beginning of
    // the code nor the code with its detail counts as equal.
    const BackendDatabaseError changed = dbError(u" booking_changed:version 4 "_s);
    EXPECT_TRUE(hasServerErrorCode(changed, u"booking_changed"));
    EXPECT_FALSE(hasServerErrorCode(changed, u"booking"));
    EXPECT_FALSE(hasServerErrorCode(changed, u"booking_changed:version 4"));
    // An empty message has no code, so it does not match even when the code asked for is empty.
    EXPECT_FALSE(hasServerErrorCode(dbError(u""_s), u""));
    EXPECT_FALSE(hasServerErrorCode(KioskServerError(u"bill_changed"_s), u"bill_changed"));
    EXPECT_FALSE(hasServerErrorCode(CallTimeoutError(std::chrono::seconds(15)), u"bill_changed"));
}

TEST(KnownErrorCodes, SearchFollowsListOrderNotPosition)
{
    // The size is pinned, so adding or removing an entry means changing this number. The order
    // matters as well, since the first entry found in the text wins.
    EXPECT_EQ(knownServerErrorCodes().size(), 112u);
    // "rate_limited" stands before "forbidden" in the list, so it wins although it comes later.
    EXPECT_EQ(findKnownErrorCode(u"forbidden then rate_limited"_s), "rate_limited"_L1);
    // Substring search: the longer entry listed first is found inside the text.
    EXPECT_EQ(findKnownErrorCode(u"media_body_too_long"_s), "media_body_too_long"_L1);
    EXPECT_EQ(findKnownErrorCode(u"status :PAID now"_s), ":PAID"_L1);
    // This code is missing from the list, which is what lets the fallback tests below use it as an
    // unlisted one.
    EXPECT_FALSE(findKnownErrorCode(u"lane_busy"_s));
}

TEST(KnownErrorCodes, DescribeJoinsMessageDetailsAndHint)
{
    // The three parts are joined by single blanks and an absent part counts as empty, so
    // "forbidden" alone keeps two blanks at its end. Other error types give their own text.
    EXPECT_EQ(describeServerError(dbError(u"forbidden"_s, u"d"_s, u"h"_s)), u"forbidden d h"_s);
    EXPECT_EQ(describeServerError(dbError(u"forbidden"_s)), u"forbidden  "_s);
    EXPECT_EQ(describeServerError(KioskServerError(u"mfa_stale"_s)), u"QuarnServerException(mfa_stale)"_s);
}

TEST(KnownErrorCodes, AuthErrorCodes)
{
    // An absent code means that the error has no code the program knows.
    struct Case {
        BackendAuthError error;
        std::optional<QString> code;
    };
    // The second argument is the status and the third the service's own code. The rows go from the
    // code, to the status, to the wording. "some_new_code" is unknown, so its status 429 gives
    // "rate_limited"; 422 without a code gives "mfa_verification_failed"; the rows with 403 and
    // 400 and no code are told apart by their text.
    const Case cases[] = {
        { BackendAuthError(u"x"_s, u"400"_s, u"mfa_required"_s), u"mfa_required"_s },
        { BackendAuthError(u"x"_s, u"429"_s, u"over_request_rate_limit"_s), u"rate_limited"_s },
        { BackendAuthError(u"x"_s, u"400"_s, u"mfa_challenge_expired"_s), u"mfa_verification_failed"_s },
        { BackendAuthError(u"x"_s, u"422"_s), u"mfa_verification_failed"_s },
        { BackendAuthError(u"x"_s, u"429"_s, u"some_new_code"_s), u"rate_limited"_s },
        { BackendAuthError(u"Token is expired or invalid"_s, u"403"_s), u"otp_expired"_s },
        { BackendAuthError(u"For security purposes, wait"_s, u"400"_s), u"rate_limited"_s },
        { BackendAuthError(u"Invalid OTP entered"_s, u"400"_s), u"invalid_otp"_s },
        { BackendAuthError(u"Invalid login credentials"_s, u"400"_s), std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(authErrorCode(c.error), c.code) << c.error.text().toStdString();

    // A transport failure gives no code although its text says "expired". The other two types give
    // the known code that their text holds.
    EXPECT_EQ(authErrorCode(BackendAuthTransportError(u"expired"_s)), std::nullopt);
    EXPECT_EQ(authErrorCode(dbError(u"forbidden"_s)), u"forbidden"_s);
    EXPECT_EQ(authErrorCode(KioskServerError(u"mfa_stale"_s)), u"mfa_stale"_s);
}

TEST(NetworkErrors, TransportFailuresAreNetworkErrors)
{
    using Kind = BackendTransportError::Kind;
    // A gateway failure with status 502 counts as a network error, unlike the plain HTTP 500
    // below, which is an answer from the server.
    EXPECT_TRUE(isNetworkError(CallTimeoutError(std::chrono::seconds(15))));
    EXPECT_TRUE(isNetworkError(BackendTransportError(Kind::refused, u"Connection refused"_s)));
    EXPECT_TRUE(isNetworkError(BackendTransportError(Kind::gateway, u"Bad Gateway"_s, 502)));
    EXPECT_TRUE(isNetworkError(BackendAuthTransportError(u"unreachable"_s)));
    EXPECT_TRUE(isNetworkError(KioskOfflineError()));

    // The word "SocketException" in a text changes nothing here: this check goes by the error's
    // type.
    EXPECT_FALSE(isNetworkError(BackendHttpError(500)));
    EXPECT_FALSE(isNetworkError(BackendAuthError(u"JWT expired"_s, u"401"_s)));
    EXPECT_FALSE(isNetworkError(dbError(u"SocketException"_s)));
    EXPECT_FALSE(isNetworkError(std::runtime_error("SocketException")));

    // The looser check also reads the text of a plain exception, so "Failed host lookup: x"
    // counts. A 503 still does not.
    EXPECT_TRUE(looksLikeNetworkError(BackendTransportError(Kind::hostNotFound, u"Host not found"_s)));
    EXPECT_TRUE(looksLikeNetworkError(std::runtime_error("Failed host lookup: x")));
    EXPECT_FALSE(looksLikeNetworkError(BackendHttpError(503)));
}

TEST(NetworkErrors, AConnectionThatFailsItsTlsCheckIsNotOffline)
{
    using Kind = BackendTransportError::Kind;
    // The error is thrown by a function, so the table can hold errors of unrelated types.
    struct Case {
        const char* name;
        std::function<void()> raise;
        ConnectionProblem problem;
    };
    // The auth service uses one error class for both failures. Its second argument, true, marks
    // the TLS one and turns the verdict from offline to notSecure.
    const Case cases[] = {
        { "refused", [] { throw BackendTransportError(Kind::refused, u"Connection refused"_s); },
            ConnectionProblem::offline },
        { "TLS handshake", [] { throw BackendTransportError(Kind::tls, u"SSL handshake failed"_s); },
            ConnectionProblem::notSecure },
        { "auth service, TLS", [] { throw BackendAuthTransportError(u"SSL handshake failed"_s, true); },
            ConnectionProblem::notSecure },
        { "auth service, unreachable", [] { throw BackendAuthTransportError(u"unreachable"_s); },
            ConnectionProblem::offline },
        { "server refusal", [] { throw BackendHttpError(500); }, ConnectionProblem::none },
    };
    for (const Case& c : cases) {
        try {
            // Throwing and catching by the base class means that the checks see only
            // std::exception and must find the real type themselves.
            c.raise();
        } catch (const std::exception& error) {
            EXPECT_EQ(connectionProblemOf(error), c.problem) << c.name;
            // Both yes-or-no checks are true for offline alone, so notSecure and none look the
            // same to them. Code that must tell those two apart needs connectionProblemOf.
            EXPECT_EQ(isNetworkError(error), c.problem == ConnectionProblem::offline) << c.name;
            EXPECT_EQ(looksLikeNetworkError(error), c.problem == ConnectionProblem::offline) << c.name;
        }
    }

    // Offline is never reported; a connection that is not secure is.
    QStringList sent;
    ErrorReporter reporter;
    reporter.setSink([&](const QString& line) { sent << line; });
    reporter.report(u"cash.pay"_s, BackendTransportError(Kind::refused, u"refused"_s));
    reporter.report(u"cash.pay"_s, BackendTransportError(Kind::tls, u"SSL handshake failed"_s));
    // Two reports go in and one comes out. Both share a tag and a type, so the line's prefix alone
    // does not show which was sent; the count shows that one was dropped.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith(u"cash.pay: BackendTransportError"_s)) << sent.first().toStdString();
}

TEST(VenueErrorTable, CodesAndDetails)
{
    // An absent message means that the table has no entry, and the caller has to use the fallback.
    struct Case {
        QString message;
        std::optional<M> expected;
    };
    // "missing" has a general entry for a field it does not name, so "missing:first_name" and bare
    // "missing" give the same message. "too_long" has none: bare or with "comment" it matches
    // nothing. "bill_changed_again" shows that the whole code is compared, not its beginning.
    const Case cases[] = {
        { u" bill_changed "_s, M::theBillHasChanged },
        { u"bad_helper"_s, M::thatChoiceIsNoLongerAvailable },
        { u"try_again"_s, M::somethingIsWrongWithTheData },
        { u"missing:permit_number"_s, M::enterTheFirearmsPermitNumberAt },
        { u"missing:permit_issuer"_s, M::enterTheAuthorityThatIssuedThe },
        { u"missing:first_name"_s, M::aRequiredFieldIsEmpty },
        { u"missing"_s, M::aRequiredFieldIsEmpty },
        { u"too_long:group"_s, M::thisTextIsTooLong },
        { u"too_long:permit_issuer"_s, M::theAuthorityNameIsTooLong },
        { u"too_long:comment"_s, std::nullopt },
        { u"too_long"_s, std::nullopt },
        { u"bill_changed_again"_s, std::nullopt },
        { u"helper_code_disabled"_s, M::theDailyHelperCodeIsTurned },
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchVenueErrorTable(dbError(c.message)), c.expected) << c.message.toStdString();
    // Only the database-call error carries a code for the table.
    EXPECT_FALSE(matchVenueErrorTable(KioskRequestRefusedError(u"bill_changed"_s)));
}

namespace {

// Qt takes a plain function pointer as its message handler, so the handler has no object to write
// to and needs a global.
QStringList g_logged;

// The category goes in front of the text, so the test can check both in one comparison.
void keepLogged(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    g_logged << QString::fromLatin1(context.category) + u' ' + message;
}

} // namespace

// An error the table does not know is a detail for a developer: the log gets it only when the
// logging rules ask for the program's debug output.
TEST(VenueErrorTable, AnUnknownErrorIsLoggedOnlyWhenDebugOutputIsOn)
{
    g_logged.clear();
    // The handler serves the whole process. If it stayed installed, the messages of later tests
    // would end up in this list instead of the output.
    const QtMessageHandler previous = qInstallMessageHandler(keepLogged);
    venueErrorFallback(dbError(u"lane_busy"_s));
    // This copy must be taken before the second call, which adds to the same list.
    const QStringList withoutRules = g_logged;
    QLoggingCategory::setFilterRules(u"quarn.*.debug=true"_s);
    venueErrorFallback(dbError(u"lane_busy"_s));
    // Empty rules take the debug rule away again, so later tests run without it.
    QLoggingCategory::setFilterRules({});
    qInstallMessageHandler(previous);
    EXPECT_EQ(withoutRules, QStringList());
    // One line for two calls. It names the type and the SQL code but not the message text
    // "lane_busy".
    EXPECT_EQ(g_logged,
        QStringList { u"quarn.report venueErrorText: unknown error: BackendDatabaseError code=P0001"_s });
}

TEST(VenueErrorTable, FallbackOrder)
{
    // The code is filled only when the chosen message shows it to the user; otherwise it is empty.
    struct Case {
        const char* name;
        std::function<VenueErrorChoice()> choose;
        M message;
        QString code;
    };
    // Two general messages close the order. The one with a code needs a bare code that is worth
    // showing: " lane_busy " is trimmed and passes. A code with a detail, a capital letter, a
    // single character, or the words "error" and "unknown" get the message without a code, and so
    // does another error type with the same text.
    const Case cases[] = {
        { "forbidden", [] { return venueErrorFallback(dbError(u"forbidden"_s)); },
            M::youDoNotHavePermissionTo, {} },
        { "mfa_stale in text", [] { return venueErrorFallback(KioskServerError(u"mfa_stale"_s)); },
            M::signInAgainWithTheCode, {} },
        { "mfa_required auth",
            [] { return venueErrorFallback(BackendAuthError(u"x"_s, u"403"_s, u"mfa_required"_s)); },
            M::confirmWithTheCodeFromYour, {} },
        { "offline",
            [] {
                return venueErrorFallback(
                    BackendTransportError(BackendTransportError::Kind::reset, u"reset"_s));
            },
            M::noConnectionToTheServerCheck, {} },
        { "unlisted code", [] { return venueErrorFallback(dbError(u" lane_busy "_s)); },
            M::somethingWentWrongTryAgainAnd, u"lane_busy"_s },
        { "code with detail", [] { return venueErrorFallback(dbError(u"too_long:comment"_s)); },
            M::somethingWentWrongTryAgainAnd2, {} },
        { "upper case", [] { return venueErrorFallback(dbError(u"Lane_busy"_s)); },
            M::somethingWentWrongTryAgainAnd2, {} },
        { "one character", [] { return venueErrorFallback(dbError(u"x"_s)); },
            M::somethingWentWrongTryAgainAnd2, {} },
        { "error", [] { return venueErrorFallback(dbError(u"error"_s)); }, M::somethingWentWrongTryAgainAnd2,
            {} },
        { "unknown", [] { return venueErrorFallback(dbError(u"unknown"_s)); },
            M::somethingWentWrongTryAgainAnd2, {} },
        { "other type", [] { return venueErrorFallback(KioskRequestRefusedError(u"lane_busy"_s)); },
            M::somethingWentWrongTryAgainAnd2, {} },
    };
    for (const Case& c : cases) {
        const VenueErrorChoice choice = c.choose();
        EXPECT_EQ(choice.message, c.message) << c.name;
        EXPECT_EQ(choice.code, c.code) << c.name;
    }
}

} // namespace
