/*
 * Turns station errors, times, roles and people into the text shown on screen. The functions keep
 * no state: those that need translations look them up through the context object on each call.
 * Input that is missing or not recognised gets a fallback text, not an empty one.
 */
#include "station/StationTexts.h"

#include "core/rpc/StationServerError.h"
#include "l10n/LocalizationScope.h"

using namespace Qt::StringLiterals;

QString stationErrorText(const QObject* context, const StationServerError& error)
{
    const AppLocalizations& texts = appLocalizationsOf(context);
    // Tested before the kind, so a failed certificate check is named as such whatever kind the
    // error carries.
    if (error.notSecure())
        return texts.theConnectionToTheServerIsNot();
    switch (error.kind()) {
    case StationErrorKind::pinInvalid:
        return texts.wrongPinAttemptsLeft(error.attemptsLeft().value_or(0));
    case StationErrorKind::pinLocked:
        // Without an end time there is nothing to put in the sentence, so the general text at the
        // end is used.
        if (error.until())
            return texts.pinPausedUntil(formatStationUntilTime(context, *error.until()));
        break;
    case StationErrorKind::offline:
        return texts.noConnectionTheServerChecksThe();
    case StationErrorKind::notAllowed:
        return texts.thisPersonCannotEnterTheStation();
    case StationErrorKind::badCode:
        return texts.theCodeIsNotValidOr();
    case StationErrorKind::labelTaken:
        return texts.aStationWithThisNameAlready();
    case StationErrorKind::alreadyStation:
        return texts.thisComputerAlreadyHasAStation();
    case StationErrorKind::venueDisabled:
        return texts.theProgramIsSwitchedOffFor();
    case StationErrorKind::rateLimited:
        return texts.theServerIsBusyTryAgain();
    case StationErrorKind::afterHours:
        return texts.stationOutsideHours();
    case StationErrorKind::wrongPlatform:
        return texts.thisCodeIsForAnotherKind();
    default:
        break;
    }
    return texts.somethingWentWrongTryAgain();
}

QString formatStationUntilTime(const QObject*, const QDateTime& time)
{
    // Shows the viewer's local time without the date: 20:05 UTC reads as 22:05 on a computer at
    // UTC+2.
    return time.toLocalTime().time().toString(u"HH:mm"_s);
}

QString stationAfterHoursText(const QObject* context, const StationInfo& station)
{
    const AppLocalizations& texts = appLocalizationsOf(context);
    // A missing time, an empty one and one of blanks all count as no time given. Otherwise the
    // trimmed text is inserted as it came, so " 22:00 " shows as "22:00".
    const QString until = station.untilTime.value_or(QString()).trimmed();
    if (until.isEmpty())
        return station.isAxis ? texts.firingLineOutsideHours() : texts.stationOutsideHours();
    return station.isAxis ? texts.firingLineOutsideHoursUntil(until) : texts.stationOutsideHoursUntil(until);
}

QString stationRoleText(const QObject* context, const QString& role)
{
    const AppLocalizations& texts = appLocalizationsOf(context);
    // Roles are compared exactly, including case; any other value, even an empty one, is shown as
    // instructor.
    if (role == u"venue_manager"_s)
        return texts.stationRoleManager();
    if (role == u"venue_shift"_s)
        return texts.stationRoleShift();
    if (role == u"helper"_s)
        return texts.stationRoleHelper();
    return texts.stationRoleInstructor();
}

QString stationPersonName(const StationPerson& person)
{
    return person.displayName();
}
