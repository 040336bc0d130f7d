#include "schedule/ScheduleTime.h"

#include "schedule/ScheduleDates.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

ScheduleBooking booking(const char* starts, const char* ends)
{
    return readScheduleBooking({ { "starts", starts }, { "ends", ends } });
}

} // namespace

TEST(ScheduleDatesTest, DayTextsAndMondays)
{
    const std::pair<const char*, std::optional<QDate>> texts[] = {
        { "2025-03-09", QDate(2025, 3, 9) },
        { "2025-03-09T12:00", QDate(2025, 3, 9) },
        { "2025-13-01", QDate(2026, 1, 1) },
        { "2025-02-30", QDate(2025, 3, 2) },
        { "2025-03-00", QDate(2025, 2, 28) },
        { "9.3.2025", std::nullopt },
        { " 2025-03-09", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [text, date] : texts)
        EXPECT_EQ(parseDayText(text), date) << text;

    EXPECT_EQ(mondayOf(QDate(2025, 3, 16)), QDate(2025, 3, 10)); // a Sunday
    EXPECT_EQ(mondayOf(QDate(2025, 3, 10)), QDate(2025, 3, 10));
    EXPECT_EQ(mondayOf(QDate(2025, 1, 1)), QDate(2024, 12, 30));
    EXPECT_EQ(scheduleDayText(QDate(2025, 3, 9)), "2025-03-09");
}

TEST(ScheduleTimeTest, TimesOfDay)
{
    const std::pair<const char*, int> parsed[] = {
        { "7:05", 425 },
        { "07:05", 425 },
        { "07:05:00", 425 },
        { "24:00", 1440 },
        { "7.05", -1 },
        { "", -1 },
        { "x7:05", -1 },
    };
    for (const auto& [text, minutes] : parsed)
        EXPECT_EQ(parseTimeMinutes(text), minutes) << text;

    const std::pair<int, const char*> written[]
        = { { 75, "01:15" }, { 1440, "24:00" }, { 2000, "24:00" }, { -5, "00:00" } };
    for (const auto& [minutes, text] : written)
        EXPECT_EQ(minutesToTimeText(minutes), text) << minutes;
}

TEST(ScheduleTimeTest, DayRangeCoversEverythingTimedInWholeHours)
{
    ScheduleDay day;
    EXPECT_EQ(scheduleDayZorar(day), std::nullopt);

    day.opens = QStringLiteral("08:30");
    day.closes = QStringLiteral("17:15");
    EXPECT_EQ(scheduleDayZorar(day), (MinuteRange { 480, 1080 }));

    // Opening hours count only with both ends; unparsable pairs are left out.
    day.closes.reset();
    day.bookings = { booking("10:00", "10:00"), booking("x", "23:00") };
    EXPECT_EQ(scheduleDayZorar(day), (MinuteRange { 600, 660 }));

    ScheduleStaffRow row;
    row.shifts = { readScheduleShift({ { "starts", "6:45" }, { "ends", "9:00" } }) };
    day.staff = { row };
    day.blocks = { readScheduleBlock({ { "starts", "20:00" }, { "ends", "21:10" } }) };
    EXPECT_EQ(scheduleDayZorar(day), (MinuteRange { 360, 1320 }));
}

TEST(ScheduleTimeTest, TimeOptionsStepFromTheFirstAndKeepTheCurrentValue)
{
    struct Case {
        const char* what;
        int first, last, step;
        QStringList extras;
        QStringList expected;
    };
    const QList<Case> cases {
        { "block starts, 08:00-20:00 by 30", 480, 1200 - 30, 30, { u"08:00"_s },
            [] {
                QStringList all;
                for (int m = 480; m <= 1170; m += 30)
                    all << minutesToTimeText(m);
                return all;
            }() },
        { "a step of 0 counts as 30", 600, 660, 0, {}, { u"10:00"_s, u"10:30"_s, u"11:00"_s } },
        { "the last is left out when off the grid", 600, 650, 30, {}, { u"10:00"_s, u"10:30"_s } },
        { "an off-grid current value stays, once", 420, 540, 60, { u"07:45"_s, u"08:00"_s, u"7:45"_s },
            { u"07:00"_s, u"07:45"_s, u"08:00"_s, u"09:00"_s } },
        { "texts that are no time are ignored", 0, 60, 60, { u"soon"_s, u""_s }, { u"00:00"_s, u"01:00"_s } },
        { "24:00 closes the day", 1380, 1440, 60, {}, { u"23:00"_s, u"24:00"_s } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeOptions(c.first, c.last, c.step, c.extras), c.expected) << c.what;
}
