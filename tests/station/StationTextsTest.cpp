/*
 * Checks which text is chosen for a station's errors, end times, roles and closed hours. The
 * expected values come from the same AppLocalizations as the results, so the tests pin the choice
 * of text and the values put into it, not the wording. Each test builds its own host and shares
 * nothing with the others. Only the test of clock times fixes the time zone; the error test works
 * out its expected time in the zone of the machine.
 */
#include "station/StationTexts.h"

#include "core/rpc/StationServerError.h"
#include "support/KitTestHost.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using K = StationErrorKind;

TEST(StationTexts, EveryErrorKindHasItsOwnTextWithItsValues)
{
    KitTestHost host;
    const AppLocalizations& t = appLocalizationsOf(&host.root);
    const QDateTime until = QDateTime(QDate(2030, 5, 1), QTime(14, 5), Qt::UTC);
    // Converted as the text itself must be, so the test holds in any zone: 14:05 UTC reads 16:05
    // where summer time is two hours ahead.
    const QString untilText = until.toLocalTime().time().toString(u"HH:mm"_s);
    struct Case {
        StationServerError error;
        QString expected;
    };
    // The optional values matter as much as the kind: a wrong PIN without a count reads as zero
    // attempts left, and a locked PIN without an end time gets the generic text, as there is no
    // hour to name.
    const Case cases[] = {
        { StationServerError(K::pinInvalid, 2), t.wrongPinAttemptsLeft(2) },
        { StationServerError(K::pinInvalid), t.wrongPinAttemptsLeft(0) },
        { StationServerError(K::pinLocked, std::nullopt, until), t.pinPausedUntil(untilText) },
        { StationServerError(K::pinLocked), t.somethingWentWrongTryAgain() },
        { StationServerError(K::offline), t.noConnectionTheServerChecksThe() },
        { StationServerError(K::notAllowed), t.thisPersonCannotEnterTheStation() },
        { StationServerError(K::badCode), t.theCodeIsNotValidOr() },
        { StationServerError(K::labelTaken), t.aStationWithThisNameAlready() },
        { StationServerError(K::alreadyStation), t.thisComputerAlreadyHasAStation() },
        { StationServerError(K::venueDisabled), t.theProgramIsSwitchedOffFor() },
        { StationServerError(K::rateLimited), t.theServerIsBusyTryAgain() },
        { StationServerError(K::afterHours), t.stationOutsideHours() },
        { StationServerError(K::wrongPlatform), t.thisCodeIsForAnotherKind() },
    };
    // The error's own text is printed on a mismatch, to tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(stationErrorText(&host.root, c.error), c.expected) << c.error.text().toStdString();
    // Every other kind falls back to the generic text.
    for (K kind : { K::stationRevoked, K::stationExpired, K::stationSuspended, K::noShift, K::locked,
             K::badChallenge, K::badToken, K::notStation, K::badLabel, K::pinHeld, K::other })
        EXPECT_EQ(stationErrorText(&host.root, StationServerError(kind)), t.somethingWentWrongTryAgain())
            << stationErrorKindName(kind).toStdString();
}

TEST(StationTexts, UntilTimesAreLocalHoursAndMinutes)
{
    // In this notation the sign is reversed: CET-1 is one hour ahead of UTC. Summer time adds
    // another hour from the last Sunday in March to the last Sunday in October. It must be set
    // before the times below are formatted.
    const ScopedTimeZone warsaw("CET-1CEST,M3.5.0,M10.5.0/3");
    KitTestHost host;
    EXPECT_EQ(
        formatStationUntilTime(&host.root, QDateTime(QDate(2030, 1, 15), QTime(6, 7), Qt::UTC)), u"07:07"_s);
    // Two hours ahead in July, so 22:30 passes midnight and reads 00:30; the text does not mention
    // the new day. In January above, one hour is added: 06:07 becomes 07:07.
    EXPECT_EQ(formatStationUntilTime(&host.root, QDateTime(QDate(2030, 7, 15), QTime(22, 30), Qt::UTC)),
        u"00:30"_s);
    const AppLocalizations& t = appLocalizationsOf(&host.root);
    EXPECT_EQ(stationRoleText(&host.root, u"venue_manager"_s), t.stationRoleManager());
    EXPECT_EQ(stationRoleText(&host.root, u"venue_shift"_s), t.stationRoleShift());
    EXPECT_EQ(stationRoleText(&host.root, u"helper"_s), t.stationRoleHelper());
    EXPECT_EQ(stationRoleText(&host.root, u"venue_instructor"_s), t.stationRoleInstructor());
    // An unknown role is not an error; it reads as instructor.
    EXPECT_EQ(stationRoleText(&host.root, u"anything"_s), t.stationRoleInstructor());
}

TEST(StationTexts, AfterHoursTheLineNamesTheOpeningTimeOnlyWhenTheServerGivesOne)
{
    KitTestHost host;
    const AppLocalizations& t = appLocalizationsOf(&host.root);
    struct Case {
        bool firingLine;
        std::optional<QString> until;
        QString expected;
    };
    // Both kinds of station are tried with and without a time. The last row holds a single space,
    // which must count as no time at all, or the line would end in a blank hour.
    const Case cases[] = {
        { false, u"16:00"_s, t.stationOutsideHoursUntil(u"16:00"_s) },
        { true, u"16:00"_s, t.firingLineOutsideHoursUntil(u"16:00"_s) },
        { false, std::nullopt, t.stationOutsideHours() },
        { true, u" "_s, t.firingLineOutsideHours() },
    };
    for (const Case& c : cases) {
        StationInfo station;
        // This flag alone selects the firing line's wording.
        station.isAxis = c.firingLine;
        station.untilTime = c.until;
        EXPECT_EQ(stationAfterHoursText(&host.root, station), c.expected)
            << c.until.value_or(u"none"_s).toStdString();
    }
}
