/*
 * Checks the sun-time calculation and the theme choice built on it against fixed expected values.
 * The first tests go from a date to sunrise and sunset, then to a day-or-night answer, then down
 * to the rounding and clamping behind those results. The later ones turn stored text into a
 * setting, and a setting plus an instant into the mode to show. Instants are passed in, so the
 * time of the test run plays no part.
 */
#include "shell/rootapp/ThemeMode.h"

#include "shell/rootapp/SunTimes.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

} // namespace

TEST(SunTimes, SunriseAndSunsetAtTheVenuePlace)
{
    struct Case {
        QDate date;
        QTime sunrise;
        QTime sunset;
    };
    const Case cases[] = {
        { QDate(2025, 6, 21), QTime(2, 23), QTime(19, 5) },
        { QDate(2025, 12, 21), QTime(6, 47), QTime(14, 34) },
    };
    for (const Case& c : cases) {
        // Noon stands for the whole date here. QDateTime equality is exact, so the calculated
        // times must be whole minutes with no seconds left over.
        const sun::Times times = sun::sunTimesOn(QDateTime(c.date, QTime(12, 0), Qt::UTC));
        EXPECT_EQ(times.sunrise, QDateTime(c.date, c.sunrise, Qt::UTC)) << c.date.toString().toStdString();
        EXPECT_EQ(times.sunset, QDateTime(c.date, c.sunset, Qt::UTC)) << c.date.toString().toStdString();
    }
}

TEST(SunTimes, DaytimeIsFromSunriseUntilBeforeSunset)
{
    // The interval is half open: 06:47, the minute of sunrise, already counts as day, and 14:34,
    // the minute of sunset, already counts as night.
    EXPECT_FALSE(sun::isDaytimeAt(utc(2025, 12, 21, 6, 46)));
    EXPECT_TRUE(sun::isDaytimeAt(utc(2025, 12, 21, 6, 47)));
    EXPECT_TRUE(sun::isDaytimeAt(utc(2025, 12, 21, 14, 33)));
    EXPECT_FALSE(sun::isDaytimeAt(utc(2025, 12, 21, 14, 34)));
}

TEST(SunTimes, DayIsTheLocalCalendarDateComparedAsInstants)
{
    // 00:30 on 22 December in Warsaw is still 21 December in UTC; the local date picks the day.
    const QDateTime warsaw(QDate(2025, 12, 22), QTime(0, 30), QTimeZone("Europe/Warsaw"));
    const sun::Times times = sun::sunTimesOn(warsaw);
    EXPECT_EQ(times.sunrise.toUTC().date(), QDate(2025, 12, 22));
    // 00:30 in Warsaw is 23:30 UTC on the 21st, hours before the sunrise of the 22nd.
    EXPECT_FALSE(sun::isDaytimeAt(warsaw));
    // 15:20 in Warsaw is 14:20 UTC: before the 14:34 UTC sunset.
    EXPECT_TRUE(sun::isDaytimeAt(QDateTime(QDate(2025, 12, 21), QTime(15, 20), QTimeZone("Europe/Warsaw"))));
}

TEST(SunTimes, DayFractionRoundsToWholeMinutesHalvesAwayFromZero)
{
    const QDate date(2025, 1, 1);
    // A day has 1440 minutes, so 0.5 / 1440 is half a minute and goes up to 00:01, while 0.49 of a
    // minute goes down to 00:00.
    EXPECT_EQ(sun::dayFractionToInstant(date, 0.5 / 1440), QDateTime(date, QTime(0, 1), Qt::UTC));
    EXPECT_EQ(sun::dayFractionToInstant(date, 0.49 / 1440), QDateTime(date, QTime(0, 0), Qt::UTC));
    // Minus half a minute becomes minus one, which is 23:59 of the day before. Rounding halves
    // upward would give 00:00 of the date itself.
    EXPECT_EQ(
        sun::dayFractionToInstant(date, -0.5 / 1440), QDateTime(date.addDays(-1), QTime(23, 59), Qt::UTC));
}

TEST(SunTimes, PolarDayStillGivesTimesFromTheClampedFormulas)
{
    // Beyond the polar circle the hour angle clamps; the result is a whole day, not a failure.
    const double jd = 2460848.5; // 2025-06-21
    const double rise = sun::sunEventDayFraction(sun::Event::Rise, jd, 78.0, 15.0);
    const double set = sun::sunEventDayFraction(sun::Event::Set, jd, 78.0, 15.0);
    // With the hour angle clamped, rise and set lie half a day either side of noon, so they differ
    // by about 1.0. A NaN from an arccosine outside -1..1 would fail this check.
    EXPECT_NEAR(set - rise, 1.0, 0.01);
}

TEST(ThemeMode, StoredTextGivesSettingOnlyWhenExact)
{
    // Matching is case-sensitive and does not trim. A null QString is a value that is present but
    // empty, unlike std::nullopt, and both fall back to Dark.
    const std::pair<std::optional<QString>, ThemeModeSetting> cases[] = {
        { QStringLiteral("system"), ThemeModeSetting::System },
        { QStringLiteral("light"), ThemeModeSetting::Light },
        { QStringLiteral("dark"), ThemeModeSetting::Dark },
        { QStringLiteral("sun"), ThemeModeSetting::Sun },
        { QStringLiteral("Sun"), ThemeModeSetting::Dark },
        { QStringLiteral(" light"), ThemeModeSetting::Dark },
        { QString(), ThemeModeSetting::Dark },
        { std::nullopt, ThemeModeSetting::Dark },
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(themeModeSettingFromText(stored), expected)
            << stored.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(ThemeMode, SunModeFollowsTheClock)
{
    EXPECT_EQ(themeModeFor(ThemeModeSetting::Sun, utc(2025, 12, 21, 14, 33)), AppThemeMode::Light);
    EXPECT_EQ(themeModeFor(ThemeModeSetting::Sun, utc(2025, 12, 21, 14, 34)), AppThemeMode::Dark);
    // System is handed on as it is, not resolved to light or dark from the clock.
    EXPECT_EQ(themeModeFor(ThemeModeSetting::System, utc(2025, 12, 21, 12, 0)), AppThemeMode::System);
    EXPECT_EQ(themeModeFor(ThemeModeSetting::Light, utc(2025, 12, 21, 23, 0)), AppThemeMode::Light);
    EXPECT_EQ(themeModeFor(ThemeModeSetting::Dark, utc(2025, 12, 21, 12, 0)), AppThemeMode::Dark);
}

TEST(ThemeMode, ControllerStartsDarkAndSignalsOnlyChanges)
{
    ThemeModeSettingController controller;
    EXPECT_EQ(controller.state(), ThemeModeSetting::Dark);
    int changes = 0;
    QObject::connect(&controller, &ThemeModeSettingController::changed, [&] { ++changes; });
    // Setting the value it already has must not emit changed, so the count stays 0.
    controller.setState(ThemeModeSetting::Dark);
    EXPECT_EQ(changes, 0);
    controller.setState(ThemeModeSetting::Sun);
    EXPECT_EQ(changes, 1);
}
