#pragma once

#include <QString>

#include <exception>
#include <optional>

// Which venue catalogue message a failure is shown with. The texts themselves belong to the venue
// catalogue; the members are named after its messages.
enum class VenueErrorMessage {
    theBillHasChanged,
    thereIsNothingToPayOn,
    forACardAndCashPayment,
    theInvoiceDetailsAreIncomplete,
    thisInvoiceIsAlreadyMarkedAs,
    thereCannotBeFewerThanZero,
    thisClientHasAlreadyLeft,
    thatChoiceIsNoLongerAvailable,
    thatSectionIsNoLongerAvailable,
    thisPriceIsForClubMembers,
    ammunitionIsCountedWithThePlus,
    thisLineIsAlreadyReversed,
    thePriceOrThePackageItems,
    thisItemHasARecipeGoods,
    thisPersonIsAlreadyOnThe,
    theZorarIsSwitchedOff,
    quarnIsNotTurnedOnAt2,
    thisZorarAlreadyHasAnotherHost,
    verifyTheClubFirstThenYou,
    theZorarIsClosedNowSo,
    thisPersonIsNotActiveOr,
    pinPausedByTheZorarManager,
    somethingIsWrongWithTheData,
    thisNameIsAlreadyUsed,
    theReasonMustHave3To,
    thisVisitSBillIsPaid2,
    thisEntryHasAlreadyBeenHandled,
    enterTheFirearmsPermitNumberAt,
    enterTheAuthorityThatIssuedThe,
    aRequiredFieldIsEmpty,
    thePermitNumberIsTooLong,
    theAuthorityNameIsTooLong,
    thisTextIsTooLong,
    thisInstructorOrTagIsNo,
    thisTagIsAlreadyOnBills,
    theZorarAlreadyHas40Active,
    thisItemIsAlreadyPaidRefunds,
    theRegulationsHaveChangedRefreshThe,
    thisStationHasAlreadyBeenRevoked,
    theStationOrPersonWasNot,
    thisLaneIsAlreadyTakenAt,
    theLaneIsBlockedAtThat,
    someoneHasJustChangedThisBooking,
    pastDaysCanTBeChanged,
    atMostOneYearAhead,
    theTimeMustMatchTheSchedule,
    thisPersonAlreadyHasAShift,
    thisPersonIsNotAnInstructor,
    aShiftManagerCanOnlyChange,
    phoneDigitsSpacesAndOnly,
    theDailyHelperCodeIsTurned,
    // After the code table:
    youDoNotHavePermissionTo,
    confirmWithTheCodeFromYour,
    signInAgainWithTheCode,
    noConnectionToTheServerCheck,
    theConnectionToTheServerIsNot,
    // The generic message with the code placeholder, and without it.
    somethingWentWrongTryAgainAnd,
    somethingWentWrongTryAgainAnd2,
};

// The message of the venue code table for a refusal: the server code compared exactly, row by
// row; "missing" and "too_long" also look at the detail. None when no row applies.
std::optional<VenueErrorMessage> matchVenueErrorTable(const std::exception& error);

struct VenueErrorChoice {
    VenueErrorMessage message;
    // The code placeholder of somethingWentWrongTryAgainAnd; empty for the other messages.
    QString code;
};

// The message for a failure that the code table did not name (and that no translator took):
// forbidden, mfa_required and mfa_stale, then the offline message, then the generic message,
// with the code only for a database-call error whose message looks like a code.
VenueErrorChoice venueErrorFallback(const std::exception& error);

// The catalogue side puts these together as:
//   table match -> its message; else translator (when given) -> its answer; else the fallback.
