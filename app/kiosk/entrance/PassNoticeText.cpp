/*
 * Chooses the localized text for a pass notice or a failed call. The offline, not secure and
 * generic texts come from the shared functions below, so a notice and a failed call show the same
 * words.
 */
#include "kiosk/entrance/PassNoticeText.h"

#include "l10n/AppLocalizations.h"

std::optional<QString> noticeText(const AppLocalizations& texts, std::optional<PassEndNotice> notice)
{
    if (!notice)
        return std::nullopt;
    // There is no default label, so a compiler that checks enum switches can point out a new
    // notice without a text. The return after the switch covers a value outside the enumerators.
    switch (*notice) {
    case PassEndNotice::expired:
        return texts.yourAccessForTodayHasEnded();
    case PassEndNotice::revoked:
        return texts.yourAccessWasWithdrawnAskThe();
    case PassEndNotice::replaced:
        return texts.someoneSignedInOnThisDevice();
    case PassEndNotice::disabled:
        // The same text as in kioskProgramOffText, fetched separately: a change of wording has to
        // be made in both.
        return texts.theProgramIsSwitchedOffFor();
    case PassEndNotice::inactive:
        return texts.yourAccessIsNotActiveAsk();
    case PassEndNotice::badCode:
        return texts.thisCodeDoesNotWorkIt();
    case PassEndNotice::helperCodeDisabled:
        return texts.theDailyHelperCodeIsSwitchedOff();
    case PassEndNotice::offline:
        return kioskOfflineText(texts);
    case PassEndNotice::notSecure:
        return kioskNotSecureText(texts);
    case PassEndNotice::error:
        return kioskErrorText(texts);
    }
    return kioskErrorText(texts);
}

QString kioskOfflineText(const AppLocalizations& texts)
{
    return texts.noConnectionToTheServerTry();
}

QString kioskNotSecureText(const AppLocalizations& texts)
{
    return texts.theConnectionToTheServerIsNot();
}

QString kioskErrorText(const AppLocalizations& texts)
{
    return texts.somethingWentWrongTryAgain();
}

QString kioskRetryLaterText(const AppLocalizations& texts)
{
    return texts.theServerIsBusyTryAgain();
}

QString kioskProgramOffText(const AppLocalizations& texts)
{
    return texts.theProgramIsSwitchedOffFor();
}
