/*
 * Chooses the message a venue screen shows for a failure. matchVenueErrorTable looks up the exact
 * code and detail of a database error and gives none when no row fits. venueErrorFallback does not
 * consult that table: it tries access codes, then the connection, and ends in a general message,
 * so it has an answer for every error. Neither function calls the other, so a caller that wants
 * the specific text has to ask the table first.
 */
#include "core/errors/VenueErrorTable.h"

#include "core/backend/BackendErrors.h"
#include "core/errors/AppError.h"
#include "core/errors/KnownErrorCodes.h"
#include "core/errors/NetworkErrors.h"
#include "core/errors/ServerErrorCode.h"
#include "core/log/LocalLog.h"

#include <array>

namespace {

using namespace Qt::StringLiterals;
using M = VenueErrorMessage;

// Plain character pointers keep the table a compile-time constant; they are wrapped as Latin-1
// views when compared.
struct Row {
    const char* code;
    // nullptr: any detail, none included.
    const char* detail;
    M message;
};

// The first fitting row wins, so the rows with a detail must stand before the row of the same code
// that takes any detail. "missing:permit_number" gets its own message, and "missing:email" or a
// bare "missing" gets aRequiredFieldIsEmpty. The code "too_long" has no such general row: with a
// detail not listed here, or with none, it matches nothing.
constexpr Row kTable[] = {
    { "bill_changed", nullptr, M::theBillHasChanged },
    { "nothing_due", nullptr, M::thereIsNothingToPayOn },
    { "bad_amounts", nullptr, M::forACardAndCashPayment },
    { "bad_invoice", nullptr, M::theInvoiceDetailsAreIncomplete },
    { "already_marked", nullptr, M::thisInvoiceIsAlreadyMarkedAs },
    { "below_zero", nullptr, M::thereCannotBeFewerThanZero },
    { "visit_left", nullptr, M::thisClientHasAlreadyLeft },
    { "bad_lane", nullptr, M::thatChoiceIsNoLongerAvailable },
    { "bad_customer_kind", nullptr, M::thatChoiceIsNoLongerAvailable },
    { "bad_ammo", nullptr, M::thatChoiceIsNoLongerAvailable },
    { "bad_price_item", nullptr, M::thatChoiceIsNoLongerAvailable },
    { "bad_kind", nullptr, M::thatChoiceIsNoLongerAvailable },
    { "bad_helper", nullptr, M::thatChoiceIsNoLongerAvailable },
    { "bad_section", nullptr, M::thatSectionIsNoLongerAvailable },
    { "not_member", nullptr, M::thisPriceIsForClubMembers },
    { "use_shots", nullptr, M::ammunitionIsCountedWithThePlus },
    { "already_storno", nullptr, M::thisLineIsAlreadyReversed },
    { "bad_price", nullptr, M::thePriceOrThePackageItems },
    { "bad_components", nullptr, M::thePriceOrThePackageItems },
    { "has_recipe", nullptr, M::thisItemHasARecipeGoods },
    { "already_present", nullptr, M::thisPersonIsAlreadyOnThe },
    { "venue_disabled", nullptr, M::theZorarIsSwitchedOff },
    { "feature_off", nullptr, M::quarnIsNotTurnedOnAt2 },
    { "venue_taken", nullptr, M::thisZorarAlreadyHasAnotherHost },
    { "unverified", nullptr, M::verifyTheClubFirstThenYou },
    { "after_closing", nullptr, M::theZorarIsClosedNowSo },
    { "helper_inactive", nullptr, M::thisPersonIsNotActiveOr },
    { "pin_held", nullptr, M::pinPausedByTheZorarManager },
    { "bad_input", nullptr, M::somethingIsWrongWithTheData },
    { "try_again", nullptr, M::somethingIsWrongWithTheData },
    { "duplicate_name", nullptr, M::thisNameIsAlreadyUsed },
    { "bad_reason", nullptr, M::theReasonMustHave3To },
    { "bill_not_open", nullptr, M::thisVisitSBillIsPaid2 },
    { "already_decided", nullptr, M::thisEntryHasAlreadyBeenHandled },
    { "missing", "permit_number", M::enterTheFirearmsPermitNumberAt },
    { "missing", "permit_issuer", M::enterTheAuthorityThatIssuedThe },
    { "missing", nullptr, M::aRequiredFieldIsEmpty },
    { "too_long", "permit_number", M::thePermitNumberIsTooLong },
    { "too_long", "permit_issuer", M::theAuthorityNameIsTooLong },
    { "too_long", "name", M::thisTextIsTooLong },
    { "too_long", "group", M::thisTextIsTooLong },
    { "bad_tag", nullptr, M::thisInstructorOrTagIsNo },
    { "bad_instructor", nullptr, M::thisInstructorOrTagIsNo },
    { "tag_in_use", nullptr, M::thisTagIsAlreadyOnBills },
    { "too_many", nullptr, M::theZorarAlreadyHas40Active },
    { "refund_required", nullptr, M::thisItemIsAlreadyPaidRefunds },
    { "regulations_changed", nullptr, M::theRegulationsHaveChangedRefreshThe },
    { "station_revoked", nullptr, M::thisStationHasAlreadyBeenRevoked },
    { "not_found", nullptr, M::theStationOrPersonWasNot },
    { "lane_taken", nullptr, M::thisLaneIsAlreadyTakenAt },
    { "lane_blocked", nullptr, M::theLaneIsBlockedAtThat },
    { "booking_changed", nullptr, M::someoneHasJustChangedThisBooking },
    { "past_day", nullptr, M::pastDaysCanTBeChanged },
    { "too_far", nullptr, M::atMostOneYearAhead },
    { "off_grid", nullptr, M::theTimeMustMatchTheSchedule },
    { "shift_overlap", nullptr, M::thisPersonAlreadyHasAShift },
    { "not_instructor", nullptr, M::thisPersonIsNotAnInstructor },
    { "today_only", nullptr, M::aShiftManagerCanOnlyChange },
    { "bad_phone", nullptr, M::phoneDigitsSpacesAndOnly },
    { "helper_code_disabled", nullptr, M::theDailyHelperCodeIsTurned },
};

} // namespace

std::optional<VenueErrorMessage> matchVenueErrorTable(const std::exception& error)
{
    const auto split = splitServerErrorCode(error);
    if (!split)
        return std::nullopt;
    for (const Row& row : kTable) {
        if (split->code != QLatin1StringView(row.code))
            continue;
        // An absent detail differs from every text, so a row that names a detail is skipped when
        // the error has none.
        if (row.detail && split->detail != QLatin1StringView(row.detail))
            continue;
        return row.message;
    }
    return std::nullopt;
}

// The steps run from the most specific to the most general, and their order matters: each one
// returns at once, and a later test could also accept an error that an earlier one explains
// better.
VenueErrorChoice venueErrorFallback(const std::exception& error)
{
    // For a database error the code may come from the details or the hint as well as the message.
    // Codes other than these three, such as rate_limited, do not end the search; the error goes on
    // to the tests below.
    if (const auto code = authErrorCode(error)) {
        if (*code == "forbidden"_L1)
            return { M::youDoNotHavePermissionTo, {} };
        if (*code == "mfa_required"_L1)
            return { M::confirmWithTheCodeFromYour, {} };
        if (*code == "mfa_stale"_L1)
            return { M::signInAgainWithTheCode, {} };
    }
    // A connection refused by its certificate check is no outage: it says so.
    if (connectionProblemOf(error) == ConnectionProblem::notSecure)
        return { M::theConnectionToTheServerIsNot, {} };
    // This test also searches the text, which a refused connection could match too, so it has to
    // follow the check for notSecure.
    if (looksLikeNetworkError(error))
        return { M::noConnectionToTheServerCheck, {} };
    auto db = dynamic_cast<const BackendDatabaseError*>(&error);
    // The line names the type and, for a database error, its code; the server's message is left
    // out.
    QString line = u"venueErrorText: unknown error: "_s + errorTypeName(error);
    if (db)
        line += u" code="_s + db->code();
    // Detail for a developer (QT_LOGGING_RULES="quarn.*.debug=true"), not for every log.
    qCDebug(lcReport).noquote() << line;
    if (db) {
        // A message that is itself a code is passed on with the choice: "lane_closed" is returned
        // as the second value. "lane_closed:3" and "Lane closed" do not fit the pattern and get
        // the general message without one. The words "error" and "unknown" do fit it but tell the
        // user nothing, so they are excluded by name.
        const QString message = db->message().trimmed();
        if (errorCodePattern().match(message).hasMatch() && message != "error"_L1 && message != "unknown"_L1)
            return { M::somethingWentWrongTryAgainAnd, message };
    }
    // Also the end for errors that are not database errors and matched nothing above.
    return { M::somethingWentWrongTryAgainAnd2, {} };
}
