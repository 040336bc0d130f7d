/*
 * Checks how dates and times become text, and how a value is reduced to the start of its day,
 * against tables of inputs and expected results. The line running through the cases is which day
 * counts: some functions keep the fields as written in the value, others convert to local time
 * first, and text with a zone designator is taken to its UTC day. Results that depend on the
 * computer's zone are pinned with ScopedTimeZone, which has to be in force before local values are
 * made.
 */
#include "kit/format/DateTimeFormat.h"

#include "support/ScopedTimeZone.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Central European rules: UTC+1 in winter, UTC+2 from the last Sunday of March.
constexpr const char* centralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// Clocks jumped from 00:00 to 01:00 on 4 November 2018.
constexpr const char* midnightJump = "BRT3BRST,M11.1.0/0,M2.3.0/0";

QDateTime utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// The fields are interpreted in the zone of the process, so the same call can mean another instant
// under another ScopedTimeZone.
QDateTime local(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
}

} // namespace

TEST(DateTimeFormat, DayKeyAndDayTextUseTheValuesOwnFields)
{
    // Declared ahead of the table so that its local values are built in this zone, and kept until
    // the test ends.
    const ScopedTimeZone zone(centralEurope);
    struct Case {
        QDateTime value;
        const char* dayKey;
        const char* dayText;
    };
    // The key pads the year to at least four digits and the shown text does not: year 5 gives
    // "0005-01-05" but "05.01.5". A five-digit year is kept whole in both.
    const Case cases[] = {
        { local(2024, 3, 7, 12, 0), "2024-03-07", "07.03.2024" },
        { local(5, 1, 5, 0, 0), "0005-01-05", "05.01.5" },
        { local(12345, 11, 30, 0, 0), "12345-11-30", "30.11.12345" },
        // Late evening UTC is already the next day locally; the own fields win.
        { utc(2024, 3, 7, 23, 30), "2024-03-07", "07.03.2024" },
        { QDateTime(QDate(2024, 3, 7), QTime(1, 0), QTimeZone(-5 * 3600)), "2024-03-07", "07.03.2024" },
        { QDateTime(), "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(formatDayKey(c.value), QString::fromUtf8(c.dayKey));
        EXPECT_EQ(formatIsoDate(c.value), QString::fromUtf8(c.dayKey));
        EXPECT_EQ(formatDateDmy(c.value), QString::fromUtf8(c.dayText));
        // The overloads taking a plain date must agree with the ones above, also for the invalid
        // value, whose date is invalid too and gives an empty text.
        EXPECT_EQ(formatDayKey(c.value.date()), QString::fromUtf8(c.dayKey));
        EXPECT_EQ(formatDateDmy(c.value.date()), QString::fromUtf8(c.dayText));
    }
}

TEST(DateTimeFormat, LocalTextsConvertToLocalTimeFirst)
{
    const ScopedTimeZone zone(centralEurope);
    struct Case {
        std::optional<QDateTime> value;
        const char* date;
        const char* dateTime;
        const char* time;
    };
    // In winter 23:30 UTC is 00:30 on the next day, so the date moves from 7 to 8 March; in July
    // two hours are added and 06:05 becomes 08:05. A missing value and an invalid one both give
    // empty texts.
    const Case cases[] = {
        { utc(2024, 3, 7, 23, 30), "08.03.2024", "08.03.2024 00:30", "00:30" },
        { utc(2024, 7, 1, 6, 5), "01.07.2024", "01.07.2024 08:05", "08:05" }, // summer time
        { local(2024, 3, 7, 8, 5), "07.03.2024", "07.03.2024 08:05", "08:05" },
        { std::nullopt, "", "", "" },
        { QDateTime(), "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value->toString(Qt::ISODate).toStdString() : "none");
        EXPECT_EQ(formatDateDmyLocal(c.value), QString::fromUtf8(c.date));
        EXPECT_EQ(formatDateTimeDmyHm(c.value), QString::fromUtf8(c.dateTime));
        EXPECT_EQ(formatTimeHm(c.value), QString::fromUtf8(c.time));
    }
}

TEST(DateTimeFormat, DateTextIsReformattedOrReturnedUnchanged)
{
    // The zone of the computer must not matter: a text without designator is its written day.
    const ScopedTimeZone zone("XXX-14");
    struct Case {
        const char* text;
        const char* expected;
    };
    // With a designator the UTC day is shown: 01:00+02:00 is 23:00 the day before, and 23:30 at
    // -01 is 00:30 the day after. Text that is not accepted comes back untouched, including 30
    // February, which is not rolled into March, hour 24 and a trailing space.
    const Case cases[] = {
        { "2024-03-07", "07.03.2024" },
        { "20240307", "07.03.2024" },
        { "2024-03-07T23:59:59", "07.03.2024" },
        { "2024-03-07 10:00:00.123456", "07.03.2024" },
        { "2024-03-06T23:30:00Z", "06.03.2024" },
        { "2024-03-07T01:00:00+02:00", "06.03.2024" },
        { "2024-03-06T23:30:00.5-0100", "07.03.2024" },
        { "2024-03-06 23:30 -01", "07.03.2024" },
        { "kowalski", "kowalski" },
        { "", "" },
        { "2024-02-30", "2024-02-30" },
        { "2024-03-07T24:00:00", "2024-03-07T24:00:00" },
        { "2024-03-07 ", "2024-03-07 " },
        { "07.03.2024", "07.03.2024" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatDateTextDmy(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST(DateTimeFormat, DateOnlyStartsTheOwnFieldsDayInLocalTime)
{
    // Local values are made only once their zone is in force.
    struct Case {
        const char* tz;
        // Plain function pointers put off building the values until the loop has set the row's
        // zone.
        QDateTime (*value)();
        QDateTime (*expected)();
    };
    // The UTC row keeps 7 March although it is already the 8th locally. In the last row midnight
    // does not exist, as the clocks skip from 00:00 to 01:00, so the day starts at 01:00.
    const Case cases[] = {
        { centralEurope, [] { return local(2024, 3, 7, 17, 45); }, [] { return local(2024, 3, 7, 0, 0); } },
        { centralEurope, [] { return utc(2024, 3, 7, 23, 30); }, [] { return local(2024, 3, 7, 0, 0); } },
        { midnightJump, [] { return local(2018, 11, 4, 17, 45); }, [] { return local(2018, 11, 4, 1, 0); } },
    };
    for (const Case& c : cases) {
        // The zone lasts for one pass of the loop, so each row starts with its own.
        const ScopedTimeZone zone(c.tz);
        const QDateTime value = c.value();
        SCOPED_TRACE(value.toString(Qt::ISODate).toStdString());
        const QDateTime start = dateOnly(value);
        ASSERT_TRUE(start.isValid());
        EXPECT_EQ(start.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(start, c.expected());
    }
}

// A birth date identifies a visitor: every language shows its whole year, in the language's own
// order of day, month and year.
TEST(DateTimeFormat, AnIdentityDateAlwaysHasTheWholeYear)
{
    // Day 16 cannot be mistaken for a month, which makes the order of the fields visible, and the
    // one-digit month shows whether a language pads it, as in "16/1/1996" against "16/01/1996".
    const QDate birth(1996, 1, 16);
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* expected;
    } cases[] = {
        { QLocale::English, QLocale::UnitedStates, "1/16/1996" },
        { QLocale::German, QLocale::Germany, "16.01.1996" },
        { QLocale::Polish, QLocale::Poland, "16.01.1996" },
        { QLocale::Czech, QLocale::CzechRepublic, "16.01.1996" },
        { QLocale::Slovak, QLocale::Slovakia, "16. 1. 1996" },
        { QLocale::Spanish, QLocale::Spain, "16/1/1996" },
        { QLocale::French, QLocale::France, "16/01/1996" },
        { QLocale::Lithuanian, QLocale::Lithuania, "1996-01-16" },
        { QLocale::Ukrainian, QLocale::Ukraine, "16.01.1996" },
    };
    for (const auto& c : cases) {
        const QLocale locale(c.language, c.territory);
        SCOPED_TRACE(locale.name().toStdString());
        const QString shown = formatIdentityDate(locale, birth);
        // Checked apart from the exact text so that a year shortened to "96" is reported as a
        // breach of the rule itself.
        EXPECT_TRUE(shown.contains(QStringLiteral("1996"))) << shown.toStdString();
        EXPECT_EQ(shown, QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(formatIdentityDate(QLocale(QLocale::English), QDate()), QString());
}
