/*
 * Turns the outcome of an action or a delivery into its translated sentence through one switch; it
 * keeps no state and reads only the localization object it is given.
 */
#include "kiosk/AxisOutcomeText.h"

#include "l10n/LocalizationScope.h"

QString axisOutcomeText(const AppLocalizations& texts, AxisEntryOutcome kind)
{
    // There is no default case, so a compiler with switch warnings on can point out a new outcome
    // that has no text.
    switch (kind) {
    case AxisEntryOutcome::accessOff:
        return texts.quarnIsNotTurnedOnAt();
    case AxisEntryOutcome::awaitingApproval:
        return texts.theEntryArrivedAfterTheEnd();
    case AxisEntryOutcome::belowZero:
        return texts.thereCannotBeFewerThanZero();
    case AxisEntryOutcome::billUnpaid:
        return texts.thisClientStillHasABill();
    case AxisEntryOutcome::failed:
        return texts.somethingWentWrongTryAgain();
    case AxisEntryOutcome::leavePending:
        return texts.thisClientSEntriesMustBe();
    case AxisEntryOutcome::offline:
        return texts.noConnectionEntriesStayOnThis();
    case AxisEntryOutcome::notSecure:
        return texts.theConnectionToTheServerIsNot();
    case AxisEntryOutcome::refundRequired:
        return texts.theClientHasAlreadyPaidReport();
    case AxisEntryOutcome::rejected:
        return texts.theChangeWasNotSavedShowing();
    case AxisEntryOutcome::saveFailed:
        return texts.theEntryCouldNotBeSaved();
    case AxisEntryOutcome::tryLater:
        return texts.tryAgainInAMoment();
    case AxisEntryOutcome::visitLeft:
        return texts.thisClientHasAlreadyLeftThe();
    }
    // Reached only when kind holds a value outside the enumerators; running off the end without a
    // return would be undefined behaviour.
    return texts.somethingWentWrongTryAgain();
}
