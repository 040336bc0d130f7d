/*
 * Turns a failure into a text of the venue catalogue in two stages: the error is reduced to a
 * VenueErrorMessage, then a switch calls the catalogue method for it. venueErrorText tries the
 * error table first and asks the fallback only when the table has no match. The two
 * readVenueErrorText overloads are the entry points for screens: one is given the catalogue, the
 * other finds it through the screen's scope and unpacks an exception_ptr. Both end in
 * venueErrorMessageText, so a message reads the same whichever way it came.
 */
#include "l10n/VenueErrorText.h"

#include "l10n/LocalizationScope.h"

#include <stdexcept>

// Each enumerator is answered by the catalogue method of the same name, so a new message needs an
// enumerator, a catalogue text and a case here. The language is entirely that of the catalogue
// passed in.
QString venueErrorMessageText(const VenueLocalizations& catalogue, const VenueErrorChoice& choice)
{
    using M = VenueErrorMessage;
    // There is no default label, so a compiler that warns about unhandled enumerators can point to
    // a message that was added without a case.
    switch (choice.message) {
    case M::theBillHasChanged:
        return catalogue.theBillHasChanged();
    case M::thereIsNothingToPayOn:
        return catalogue.thereIsNothingToPayOn();
    case M::forACardAndCashPayment:
        return catalogue.forACardAndCashPayment();
    case M::theInvoiceDetailsAreIncomplete:
        return catalogue.theInvoiceDetailsAreIncomplete();
    case M::thisInvoiceIsAlreadyMarkedAs:
        return catalogue.thisInvoiceIsAlreadyMarkedAs();
    case M::thereCannotBeFewerThanZero:
        return catalogue.thereCannotBeFewerThanZero();
    case M::thisClientHasAlreadyLeft:
        return catalogue.thisClientHasAlreadyLeft();
    case M::thatChoiceIsNoLongerAvailable:
        return catalogue.thatChoiceIsNoLongerAvailable();
    case M::thatSectionIsNoLongerAvailable:
        return catalogue.thatSectionIsNoLongerAvailable();
    case M::thisPriceIsForClubMembers:
        return catalogue.thisPriceIsForClubMembers();
    case M::ammunitionIsCountedWithThePlus:
        return catalogue.ammunitionIsCountedWithThePlus();
    case M::thisLineIsAlreadyReversed:
        return catalogue.thisLineIsAlreadyReversed();
    case M::thePriceOrThePackageItems:
        return catalogue.thePriceOrThePackageItems();
    case M::thisItemHasARecipeGoods:
        return catalogue.thisItemHasARecipeGoods();
    case M::thisPersonIsAlreadyOnThe:
        return catalogue.thisPersonIsAlreadyOnThe();
    case M::theZorarIsSwitchedOff:
        return catalogue.theZorarIsSwitchedOff();
    case M::quarnIsNotTurnedOnAt2:
        return catalogue.quarnIsNotTurnedOnAt2();
    case M::thisZorarAlreadyHasAnotherHost:
        return catalogue.thisZorarAlreadyHasAnotherHost();
    case M::verifyTheClubFirstThenYou:
        return catalogue.verifyTheClubFirstThenYou();
    case M::theZorarIsClosedNowSo:
        return catalogue.theZorarIsClosedNowSo();
    case M::thisPersonIsNotActiveOr:
        return catalogue.thisPersonIsNotActiveOr();
    case M::pinPausedByTheZorarManager:
        return catalogue.pinPausedByTheZorarManager();
    case M::somethingIsWrongWithTheData:
        return catalogue.somethingIsWrongWithTheData();
    case M::thisNameIsAlreadyUsed:
        return catalogue.thisNameIsAlreadyUsed();
    case M::theReasonMustHave3To:
        return catalogue.theReasonMustHave3To();
    case M::thisVisitSBillIsPaid2:
        return catalogue.thisVisitSBillIsPaid2();
    case M::thisEntryHasAlreadyBeenHandled:
        return catalogue.thisEntryHasAlreadyBeenHandled();
    case M::enterTheFirearmsPermitNumberAt:
        return catalogue.enterTheFirearmsPermitNumberAt();
    case M::enterTheAuthorityThatIssuedThe:
        return catalogue.enterTheAuthorityThatIssuedThe();
    case M::aRequiredFieldIsEmpty:
        return catalogue.aRequiredFieldIsEmpty();
    case M::thePermitNumberIsTooLong:
        return catalogue.thePermitNumberIsTooLong();
    case M::theAuthorityNameIsTooLong:
        return catalogue.theAuthorityNameIsTooLong();
    case M::thisTextIsTooLong:
        return catalogue.thisTextIsTooLong();
    case M::thisInstructorOrTagIsNo:
        return catalogue.thisInstructorOrTagIsNo();
    case M::thisTagIsAlreadyOnBills:
        return catalogue.thisTagIsAlreadyOnBills();
    case M::theZorarAlreadyHas40Active:
        return catalogue.theZorarAlreadyHas40Active();
    case M::thisItemIsAlreadyPaidRefunds:
        return catalogue.thisItemIsAlreadyPaidRefunds();
    case M::theRegulationsHaveChangedRefreshThe:
        return catalogue.theRegulationsHaveChangedRefreshThe();
    case M::thisStationHasAlreadyBeenRevoked:
        return catalogue.thisStationHasAlreadyBeenRevoked();
    case M::theStationOrPersonWasNot:
        return catalogue.theStationOrPersonWasNot();
    case M::thisLaneIsAlreadyTakenAt:
        return catalogue.thisLaneIsAlreadyTakenAt();
    case M::theLaneIsBlockedAtThat:
        return catalogue.theLaneIsBlockedAtThat();
    case M::someoneHasJustChangedThisBooking:
        return catalogue.someoneHasJustChangedThisBooking();
    case M::pastDaysCanTBeChanged:
        return catalogue.pastDaysCanTBeChanged();
    case M::atMostOneYearAhead:
        return catalogue.atMostOneYearAhead();
    case M::theTimeMustMatchTheSchedule:
        return catalogue.theTimeMustMatchTheSchedule();
    case M::thisPersonAlreadyHasAShift:
        return catalogue.thisPersonAlreadyHasAShift();
    case M::thisPersonIsNotAnInstructor:
        return catalogue.thisPersonIsNotAnInstructor();
    case M::aShiftManagerCanOnlyChange:
        return catalogue.aShiftManagerCanOnlyChange();
    case M::phoneDigitsSpacesAndOnly:
        return catalogue.phoneDigitsSpacesAndOnly();
    case M::theDailyHelperCodeIsTurned:
        return catalogue.theDailyHelperCodeIsTurned();
    case M::youDoNotHavePermissionTo:
        return catalogue.youDoNotHavePermissionTo();
    case M::confirmWithTheCodeFromYour:
        return catalogue.confirmWithTheCodeFromYour();
    case M::signInAgainWithTheCode:
        return catalogue.signInAgainWithTheCode();
    case M::noConnectionToTheServerCheck:
        return catalogue.noConnectionToTheServerCheck();
    case M::theConnectionToTheServerIsNot:
        return catalogue.theConnectionToTheServerIsNot();
    case M::somethingWentWrongTryAgainAnd:
        // The only text here that takes a value. The other cases ignore choice.code, so callers
        // may leave it empty for them.
        return catalogue.somethingWentWrongTryAgainAnd(choice.code);
    case M::somethingWentWrongTryAgainAnd2:
        // A separate text from the one above, without a code; it is also the one used after the
        // switch.
        return catalogue.somethingWentWrongTryAgainAnd2();
    }
    // Reached only by a value that matches no case, such as an integer cast to the enumeration.
    // Without this return the function would run off its end, which is undefined behaviour.
    return catalogue.somethingWentWrongTryAgainAnd2();
}

QString venueErrorText(const VenueLocalizations& catalogue, const std::exception& error)
{
    // A table match supplies only the message and the code is left empty, so a text that shows a
    // code has to come from the fallback to have one.
    if (const auto message = matchVenueErrorTable(error))
        return venueErrorMessageText(catalogue, { *message, {} });
    // The fallback returns a whole choice, so message and code travel together.
    return venueErrorMessageText(catalogue, venueErrorFallback(error));
}

// The screen is not read: the language comes from the given catalogue, so no scope is searched and
// MissingScopeError cannot arise from a search here.
QString readVenueErrorText(
    const QObject* /*screen*/, const VenueLocalizations& catalogue, const std::exception& error)
{
    return venueErrorText(catalogue, error);
}

QString readVenueErrorText(const QObject* screen, const std::exception_ptr& failure)
{
    // Looked up outside the try block: when no venue catalogue is found for the screen,
    // MissingScopeError leaves this function instead of being turned into a text, since there
    // would be no catalogue to take one from.
    const VenueLocalizations& catalogue = venueLocalizationsOf(screen);
    try {
        // Rethrowing a null exception_ptr is undefined, hence the test; a null failure falls
        // through to the end. The rethrow keeps the dynamic type, so the table can still tell
        // derived errors apart.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        // Caught by reference, so the error reaches the table without being sliced to
        // std::exception.
        return venueErrorText(catalogue, error);
    } catch (...) {
    }
    // A null failure and a throw of some other type both arrive here. They are given an ordinary
    // exception and take the same path through table and fallback as the rest.
    return venueErrorText(catalogue, std::runtime_error("unknown"));
}
