/*
 * Checks the rules between the settings record, the text being edited and the save that is sent,
 * on plain values without widgets or a server. A record becomes an input, the input is edited, and
 * the save comes back either complete or as no value at all. Booking kinds take the same path from
 * kind to row input to draft, where the draft also needs the original kind for what the row does
 * not show. The keys tested here are made from saved values, so equal data gives equal keys. Each
 * test builds its own data.
 */
#include "schedule/ScheduleSettingsInput.h"

#include "l10n/CatalogueLookup.h"
#include "l10n/VenueLocalizations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Accepted as it stands, so a refusal comes from what a test changes in it. Wednesday comes first
// and Monday second; the cases rely on that position when they edit hours[1], and on the unsorted
// order when they check the sorting.
ScheduleSettingsInput validInput()
{
    ScheduleSettingsInput input;
    input.capacityText = u"2"_s;
    input.keepDaysText = u"90"_s;
    input.hours = { { 3, u"10:00"_s, u"18:00"_s }, { 1, u"09:00"_s, u"17:00"_s } };
    return input;
}

// Sets the id and sort alone. Without a builtinKey the kind counts as the venue's own, and its
// unset name appears as null in the row key.
ScheduleBookingKind kind(QString id, qint64 sort)
{
    ScheduleBookingKind k;
    k.id = std::move(id);
    k.sort = sort;
    return k;
}

} // namespace

// The cases sit on both sides of the limits: capacity 1 to 9, keep days 30 to 730, and a closing
// time strictly after the opening time. Blanks around the numbers are accepted, and so is 24:00 as
// the end of a day.
TEST(ScheduleSettingsInputTest, ASaveIsRefusedForEachInvalidValueAndSendsTheDaysByWeekday)
{
    struct Case {
        const char* what;
        QString capacity;
        QString keep;
        QString opens;
        QString closes;
        bool accepted;
    };
    const Case cases[] = {
        { "capacity 0", u"0"_s, u"90"_s, u"09:00"_s, u"17:00"_s, false },
        { "no capacity", u""_s, u"90"_s, u"09:00"_s, u"17:00"_s, false },
        { "capacity 10", u"10"_s, u"90"_s, u"09:00"_s, u"17:00"_s, false },
        { "capacity letter", u"x"_s, u"90"_s, u"09:00"_s, u"17:00"_s, false },
        { "keep 29", u"2"_s, u"29"_s, u"09:00"_s, u"17:00"_s, false },
        { "keep 731", u"2"_s, u"731"_s, u"09:00"_s, u"17:00"_s, false },
        { "open 10:00 to 10:00", u"2"_s, u"90"_s, u"10:00"_s, u"10:00"_s, false },
        { "closing before opening", u"2"_s, u"90"_s, u"18:00"_s, u"08:00"_s, false },
        { "capacity 9, keep 730", u"9"_s, u"730"_s, u"09:00"_s, u"17:00"_s, true },
        { "capacity 1, keep 30, blanks", u" 1 "_s, u" 30 "_s, u"00:00"_s, u"24:00"_s, true },
    };
    for (const Case& c : cases) {
        ScheduleSettingsInput input = validInput();
        input.capacityText = c.capacity;
        input.keepDaysText = c.keep;
        // Edits Monday while Wednesday stays valid, so one bad day is enough to refuse the whole
        // save.
        input.hours[1].opens = c.opens;
        input.hours[1].closes = c.closes;
        const std::optional<ScheduleSettingsSave> save = scheduleSettingsSave(input);
        ASSERT_EQ(save.has_value(), c.accepted) << c.what;
        if (save) {
            EXPECT_EQ(save->hours.size(), 2) << c.what;
            EXPECT_EQ(save->hours[0].weekday, 1) << c.what;
            EXPECT_EQ(save->hours[1].weekday, 3) << c.what;
        }
    }
}

// The slot of 45 is not on offer and becomes 30, while 60, tried at the end, is kept. The times
// are not rounded to the slot.
TEST(ScheduleSettingsInputTest, ARecordBecomesTheInputWithTheSlotOnItsThreeLengths)
{
    ScheduleSettings settings;
    settings.slotMin = 45;
    settings.instructorCapacity = 3;
    settings.guestKeepDays = 120;
    // Weekday 2 is listed twice, with 08:45 only in its first entry, so that time must be gone
    // from the choices as well.
    settings.hours
        = { { 2, u"08:45"_s, u"16:00"_s }, { 5, u"10:00"_s, u"12:00"_s }, { 2, u"09:00"_s, u"17:15"_s } };
    const ScheduleSettingsInput input = scheduleSettingsInputFrom(settings);
    EXPECT_EQ(input.slotMin, 30);
    EXPECT_EQ(input.capacityText, u"3"_s);
    EXPECT_EQ(input.keepDaysText, u"120"_s);
    // A weekday listed twice keeps its place and takes the later times.
    ASSERT_EQ(input.hours.size(), 2);
    EXPECT_EQ(input.hours[0], (ScheduleOpeningHours { 2, u"09:00"_s, u"17:15"_s }));
    EXPECT_EQ(input.hours[1].weekday, 5);

    // The choices hold the whole day on the slot grid and the off-grid times in use.
    const QStringList choices = openingTimeChoices(input);
    EXPECT_EQ(choices.first(), u"00:00"_s);
    EXPECT_EQ(choices.last(), u"24:00"_s);
    EXPECT_TRUE(choices.contains(u"17:15"_s));
    EXPECT_FALSE(choices.contains(u"08:45"_s));
    // Half hours from 00:00 to 24:00 with both ends make 24 * 2 + 1 = 49, and 17:15 is the only
    // time in use off that grid.
    EXPECT_EQ(choices.size(), 49 + 1);
    settings.slotMin = 60;
    EXPECT_EQ(scheduleSettingsInputFrom(settings).slotMin, 60);
}

// The first day is the first in the list, not the lowest weekday: new days are appended, so the
// order here is 2, 5, 1. With no day open the times are 09:00 to 17:00.
TEST(ScheduleSettingsInputTest, OpeningADayCopiesTheFirstOpenDaysTimes)
{
    OpeningHoursMap hours;
    setOpeningDay(hours, 2, true);
    ASSERT_EQ(hours, (OpeningHoursMap { { 2, u"09:00"_s, u"17:00"_s } }));
    hours[0].opens = u"07:30"_s;
    setOpeningDay(hours, 5, true);
    setOpeningDay(hours, 1, true);
    EXPECT_EQ(hours[1], (ScheduleOpeningHours { 5, u"07:30"_s, u"17:00"_s }));
    EXPECT_EQ(hours[2], (ScheduleOpeningHours { 1, u"07:30"_s, u"17:00"_s }));
    // Opening an open day changes nothing; closing drops it, and the next first day gives its times.
    setOpeningDay(hours, 5, true);
    EXPECT_EQ(hours.size(), 3);
    setOpeningDay(hours, 2, false);
    // With day 2 closed, day 5 has moved to the front, so its new closing time is the one day 7
    // receives.
    hours[0].closes = u"13:00"_s;
    setOpeningDay(hours, 7, true);
    EXPECT_EQ(hours.last(), (ScheduleOpeningHours { 7, u"07:30"_s, u"13:00"_s }));
    for (int day : { 5, 1, 7 })
        setOpeningDay(hours, day, false);
    EXPECT_TRUE(hours.isEmpty());
    ScheduleSettingsInput input = validInput();
    input.hours = hours;
    ASSERT_TRUE(scheduleSettingsSave(input));
    // A venue with no open day is a valid save, not a missing value.
    EXPECT_TRUE(scheduleSettingsSave(input)->hours.isEmpty());
}

// Weekdays run from 1 for Monday to 7 for Sunday. Polish writes day names in lower case, so the
// capital has to be added there, while German has it already.
TEST(ScheduleSettingsInputTest, WeekdaysAreNamedInTheCataloguesLanguageWithACapital)
{
    const auto polish = lookupVenueLocalizations(QLocale(u"pl"_s));
    const auto german = lookupVenueLocalizations(QLocale(u"de"_s));
    EXPECT_EQ(weekdayName(*polish, 1), u"Poniedziałek"_s);
    EXPECT_EQ(weekdayName(*polish, 7), u"Niedziela"_s);
    EXPECT_EQ(weekdayName(*german, 3), u"Mittwoch"_s);
}

// The lane kinds are joined without a separator, so regular and room read regularroom. Changing
// the name or the active flag gives another key.
TEST(ScheduleSettingsInputTest, KindRowsAreKeyedByTheirSavedValuesAndTheNewRowSortsLast)
{
    ScheduleBookingKind own = kind(u"k1"_s, 2);
    own.color = u"teal"_s;
    own.laneKinds = { u"regular"_s, u"room"_s };
    own.needsInstructor = true;
    EXPECT_EQ(bookingKindRowKey(own), u"sch-set-kind-k1-teal-true-true-regularroom-null"_s);
    own.name = u"Kurs"_s;
    own.active = false;
    EXPECT_EQ(bookingKindRowKey(own), u"sch-set-kind-k1-teal-false-true-regularroom-Kurs"_s);

    const QList<ScheduleBookingKind> kinds { kind(u"a"_s, 1), kind(u"b"_s, 2), kind(u"c"_s, 5) };
    // The sort follows the highest one in use, 5 + 1 = 6, while the key below counts the kinds and
    // ends in 3. With no kinds the sort starts at 1.
    EXPECT_EQ(newBookingKindTemplate(kinds).sort, 6);
    EXPECT_EQ(newBookingKindRowKey(kinds), u"sch-set-kind-new-3"_s);
    const ScheduleBookingKind first = newBookingKindTemplate({});
    EXPECT_EQ(first.sort, 1);
    EXPECT_EQ(first.id, QString());
    EXPECT_EQ(first.color, u"blue"_s);
    EXPECT_EQ(first.laneKinds, QStringList { u"regular"_s });
    EXPECT_TRUE(first.active);
    EXPECT_FALSE(first.externalAllowed);
    EXPECT_FALSE(first.priceItemId);
}

// The colour, name and lane kinds come from the row; the price item, external flag and sort come
// from the kind passed beside it. Without that kind a save would lose them.
TEST(ScheduleSettingsInputTest, AKindRowSavesWhatItShowsAndKeepsTheRest)
{
    ScheduleBookingKind builtin = kind(u"k-own"_s, 4);
    builtin.builtinKey = u"own_gun"_s;
    builtin.color = u"red"_s;
    builtin.laneKinds = { u"training"_s };
    builtin.priceItemId = u"pi-9"_s;
    builtin.externalAllowed = true;
    BookingKindRowInput input = bookingKindRowInputFrom(builtin);
    // Red is not among the colours the row can show, so the input starts at blue and the draft
    // saves blue.
    EXPECT_EQ(input.colour, u"blue"_s);
    // A blank name is allowed here because the kind has a builtinKey; the same blank is refused
    // for a venue's own kind below.
    input.name = u"   "_s;
    input.laneKinds = { u"room"_s, u"regular"_s };
    const std::optional<BookingKindDraft> draft = bookingKindDraft(builtin, input);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->id, u"k-own"_s);
    EXPECT_EQ(draft->name, QString());
    EXPECT_EQ(draft->color, u"blue"_s);
    EXPECT_EQ(draft->laneKinds, (QStringList { u"regular"_s, u"room"_s }));
    EXPECT_EQ(draft->priceItemId, u"pi-9"_s);
    EXPECT_TRUE(draft->externalAllowed);
    EXPECT_EQ(draft->sort, 4);

    // A kind of the venue's own needs a name, and every kind a lane kind.
    ScheduleBookingKind own = kind(u"k2"_s, 1);
    BookingKindRowInput unnamed = bookingKindRowInputFrom(own);
    unnamed.laneKinds = { u"regular"_s };
    EXPECT_FALSE(bookingKindDraft(own, unnamed));
    // This input gave a valid draft above, so the missing lane kinds are the only reason for the
    // refusal.
    input.laneKinds.clear();
    EXPECT_FALSE(bookingKindDraft(builtin, input));
    // A new kind goes without an id.
    BookingKindRowInput named = bookingKindRowInputFrom(newBookingKindTemplate({}));
    // The template brings a lane kind, so with a name the draft exists and its id can be read.
    named.name = u" Kurs "_s;
    EXPECT_FALSE(bookingKindDraft(newBookingKindTemplate({}), named)->id);
}

TEST(ScheduleSettingsInputTest, ACapacityExceptionIsBlankOrOneToNine)
{
    struct Case {
        QString typed;
        // The outer optional is empty when the text is refused; the inner one is empty when the
        // text is blank and the exception is to be removed. So "x" gives nullopt, while "" gives a
        // value that holds no number.
        std::optional<std::optional<qint64>> expected;
    };
    const Case cases[] = {
        { u""_s, std::optional<qint64>() },
        { u"   "_s, std::optional<qint64>() },
        { u"1"_s, std::optional<qint64>(1) },
        { u" 9 "_s, std::optional<qint64>(9) },
        { u"0"_s, std::nullopt },
        { u"x"_s, std::nullopt },
        { u"1.5"_s, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(capacityExceptionOf(c.typed), c.expected) << c.typed.toStdString();
    // Each entry adds the person id and then the capacity, p1 with 3 and p2 with 2, which gives
    // p13p22. The names are not part of it, so a new name alone does not change the key.
    EXPECT_EQ(capacitiesEditorKey({ { 3, u"Ewa Lis"_s, u"p1"_s }, { 2, u"Jan Kot"_s, u"p2"_s } }),
        u"sch-set-capacities-p13p22"_s);
}
