/*
 * Checks the date and time helpers as plain functions, mostly through tables of input and expected
 * output. Times are counted in minutes from midnight, and the day's range and the time choices are
 * built on that count.
 */
#include "schedule/ScheduleTime.h"

#include "schedule/ScheduleDates.h"

#include <gtest/gtest.h>

namespace {

// Built through the JSON reader, so the texts take the same way in as a server reply, including
// ones that are no time.
ScheduleBooking booking(const char* starts, const char* ends)
{
    return readScheduleBooking({ { "starts", starts }, { "ends", ends } });
}

} // namespace

TEST(ScheduleDatesTest, DayTextsAndMondays)
{
    // Only the start of the text has to match, so a time after the date is ignored but a leading
    // space is not. Numbers out of range roll over: month 13 becomes the next January, 30 February
    // becomes 2 March and day 0 the last day of the month before.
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
    // A Wednesday, so its Monday lies two days earlier, in the previous year.
    EXPECT_EQ(mondayOf(QDate(2025, 1, 1)), QDate(2024, 12, 30));
    EXPECT_EQ(scheduleDayText(QDate(2025, 3, 9)), "2025-03-09");
}

TEST(ScheduleTimeTest, TimesOfDay)
{
    // 7:05 is 7 * 60 + 5 = 425. The end of the day, 24:00, is valid as 1440, and -1 stands for a
    // text that is no time.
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

    // Values outside 0 to 1440 are clamped to the nearer end.
    const std::pair<int, const char*> written[]
        = { { 75, "01:15" }, { 1440, "24:00" }, { 2000, "24:00" }, { -5, "00:00" } };
    for (const auto& [minutes, text] : written)
        EXPECT_EQ(minutesToTimeText(minutes), text) << minutes;
}

TEST(ScheduleTimeTest, DayRangeCoversEverythingTimedInWholeHours)
{
    ScheduleDay day;
    EXPECT_EQ(scheduleDayZorar(day), std::nullopt);

    // The start 510 is rounded down to 480 and the end 1035 up to 1080, both full hours.
    day.opens = QStringLiteral("08:30");
    day.closes = QStringLiteral("17:15");
    EXPECT_EQ(scheduleDayZorar(day), (MinuteRange { 480, 1080 }));

    // Opening hours count only with both ends; unparsable pairs are left out.
    day.closes.reset();
    // A booking from 10:00 to 10:00 still gets a full hour, 600 to 660. The second pair is dropped
    // whole; its valid end alone would have stretched the range to 1380.
    day.bookings = { booking("10:00", "10:00"), booking("x", "23:00") };
    EXPECT_EQ(scheduleDayZorar(day), (MinuteRange { 600, 660 }));

    ScheduleStaffRow row;
    row.shifts = { readScheduleShift({ { "starts", "6:45" }, { "ends", "9:00" } }) };
    day.staff = { row };
    day.blocks = { readScheduleBlock({ { "starts", "20:00" }, { "ends", "21:10" } }) };
    // The shift sets the start, 405 down to 360, and the block the end, 1270 up to 1320; the
    // booking lies in between.
    EXPECT_EQ(scheduleDayZorar(day), (MinuteRange { 360, 1320 }));
}

TEST(ScheduleTimeTest, TimeChoicesStepFromTheFirstToTheLastWithTheExtrasTheyMustHold)
{
    struct Case {
        int first;
        int last;
        int step;
        QStringList extras;
        QStringList expected;
    };
    // In the third row the steps are 10:00, 10:45 and 11:30, as the next would pass 11:40. The
    // extras are merged in time order without duplicates, and "x" is dropped. In the last row the
    // range is empty, yet an extra outside it is kept.
    const Case cases[] = {
        { 600, 720, 30, {}, { "10:00", "10:30", "11:00", "11:30", "12:00" } },
        { 600, 720, 0, {}, { "10:00", "10:30", "11:00", "11:30", "12:00" } }, // a step of 0 counts as 30
        { 600, 700, 45, { "10:10", "11:30", "x", "10:45" }, { "10:00", "10:10", "10:45", "11:30" } },
        { 1380, 1440, 60, {}, { "23:00", "24:00" } },
        { 600, 590, 30, { "09:00" }, { "09:00" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeOptions(c.first, c.last, c.step, c.extras), c.expected) << c.first << "-" << c.last;

    // The block dialog's range 08:00 to 20:00 with a 30-minute step.
    const QStringList starts = timeOptions(480, 1200 - 30, 30);
    const QStringList ends = timeOptions(480 + 30, 1200, 30);
    EXPECT_EQ(starts.first(), "08:00");
    EXPECT_EQ(starts.last(), "19:30");
    EXPECT_EQ(ends.first(), "08:30");
    EXPECT_EQ(ends.last(), "20:00");
}
