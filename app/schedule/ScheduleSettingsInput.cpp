/*
 * Turns stored schedule settings and booking kinds into the values a form edits, and turns those
 * values back into what a save sends. Typed numbers pass through one strict parser, and a refused
 * value comes back as an empty optional rather than being clamped. The refusal text is worked out
 * separately from the save value, so the two sets of checks have to agree. The functions keep no
 * state between calls; the rest builds row defaults and the string keys that change when the shown
 * data changes.
 */
#include "schedule/ScheduleSettingsInput.h"

#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleTime.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

std::optional<qint64> integerIn(const QString& text, qint64 lower, qint64 upper)
{
    // Six digits at most means the conversion below cannot overflow. Signs, decimals and inner
    // spaces fail the match, while leading zeros pass: "007" gives 7.
    static const QRegularExpression digits(u"^\\d{1,6}$"_s);
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const qint64 value = trimmed.toLongLong();
    if (value < lower || value > upper)
        return std::nullopt;
    return value;
}

QString flagText(bool on)
{
    return on ? u"true"_s : u"false"_s;
}

} // namespace

// The day of the month doubles as the weekday number, so 3 gives 3 January 2024, a Wednesday.
QString weekdayName(const VenueLocalizations& texts, int weekday)
{
    // 1 January 2024 is a Monday.
    const QString name = QLocale(texts.localeName()).toString(QDate(2024, 1, weekday), u"dddd"_s);
    if (name.isEmpty())
        return QString::number(weekday);
    return name.left(1).toUpper() + name.mid(1);
}

void setOpeningDay(OpeningHoursMap& hours, int weekday, bool on)
{
    const auto existing = std::find_if(
        hours.begin(), hours.end(), [&](const ScheduleOpeningHours& h) { return h.weekday == weekday; });
    if (!on) {
        if (existing != hours.end())
            hours.erase(existing);
        return;
    }
    // A day that is already open keeps its own times, and the list never gains a second entry for
    // it here.
    if (existing != hours.end())
        return;
    // Taken by value, because the append below may move the list's storage. The 0 is only a
    // filler, as the weekday comes from the argument: with a first day of 10:00 to 18:00, opening
    // day 6 adds 6, 10:00, 18:00.
    const ScheduleOpeningHours like
        = hours.isEmpty() ? ScheduleOpeningHours { 0, u"09:00"_s, u"17:00"_s } : hours.first();
    hours.append({ weekday, like.opens, like.closes });
}

ScheduleSettingsInput scheduleSettingsInputFrom(const ScheduleSettings& settings)
{
    ScheduleSettingsInput input;
    const qint64 slot = settings.slotMin;
    input.slotMin = slot == 15 || slot == 30 || slot == 60 ? slot : 30;
    input.capacityText = QString::number(settings.instructorCapacity);
    input.keepDaysText = QString::number(settings.guestKeepDays);
    for (const ScheduleOpeningHours& h : settings.hours) {
        // A repeated weekday overwrites the earlier entry in place, so it keeps the first one's
        // position with the later one's times.
        const auto same = std::find_if(input.hours.begin(), input.hours.end(),
            [&](const ScheduleOpeningHours& o) { return o.weekday == h.weekday; });
        if (same != input.hours.end())
            *same = h;
        else
            input.hours.append(h);
    }
    return input;
}

// The result depends on both the slot and the hours, so it has to be worked out again after either
// changes.
QStringList openingTimeChoices(const ScheduleSettingsInput& input)
{
    QStringList extras;
    for (const ScheduleOpeningHours& h : input.hours)
        extras << h.opens << h.closes;
    return timeOptions(0, 1440, int(input.slotMin), extras);
}

std::optional<ScheduleSettingsSave> scheduleSettingsSave(const ScheduleSettingsInput& input)
{
    const std::optional<qint64> capacity
        = integerIn(input.capacityText, kInstructorCapacityRange.lower, kInstructorCapacityRange.upper);
    const std::optional<qint64> keepDays
        = integerIn(input.keepDaysText, kGuestKeepDaysRange.lower, kGuestKeepDaysRange.upper);
    if (!capacity || !keepDays)
        return std::nullopt;
    for (const ScheduleOpeningHours& day : input.hours) {
        // Compared as minutes, not as text. Equal times are refused too: 09:00 to 09:00 is not an
        // open day.
        if (parseTimeMinutes(day.opens) >= parseTimeMinutes(day.closes))
            return std::nullopt;
    }
    // Sorting a copy leaves the input in the order the days were opened, which setOpeningDay
    // relies on when it takes the first entry's times.
    QList<ScheduleOpeningHours> hours = input.hours;
    std::stable_sort(hours.begin(), hours.end(),
        [](const ScheduleOpeningHours& a, const ScheduleOpeningHours& b) { return a.weekday < b.weekday; });
    return ScheduleSettingsSave { input.slotMin, *capacity, *keepDays, hours };
}

// Repeats the checks of scheduleSettingsSave, so a rule changed in one must change in the other,
// or a save could be refused with no reason to show.
std::optional<QString> scheduleSettingsRefusal(
    const VenueLocalizations& texts, const ScheduleSettingsInput& input)
{
    const auto outside = [&](const QString& text, ScheduleSettingsRange range, const QString& label) {
        return integerIn(text, range.lower, range.upper)
            ? std::nullopt
            : std::optional(texts.enterAWholeNumberFromTo(label, int(range.lower), int(range.upper)));
    };
    if (auto refused
        = outside(input.capacityText, kInstructorCapacityRange, texts.bookingsAtOncePerInstructor()))
        return refused;
    if (auto refused
        = outside(input.keepDaysText, kGuestKeepDaysRange, texts.keepCustomerDataWithoutAVisit()))
        return refused;
    // Walks the week rather than the list, so if day 5 was opened before day 2 and both are wrong,
    // day 2 is named.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        for (const ScheduleOpeningHours& day : input.hours) {
            if (day.weekday == weekday && parseTimeMinutes(day.opens) >= parseTimeMinutes(day.closes))
                return texts.openingMustBeBeforeClosing(weekdayName(texts, weekday));
        }
    }
    return std::nullopt;
}

QString scheduleSettingsRangeText(const VenueLocalizations& texts, ScheduleSettingsRange range)
{
    return texts.rangeFromTo(int(range.lower), int(range.upper));
}

const QStringList& bookingKindColours()
{
    static const QStringList colours { u"blue"_s, u"violet"_s, u"teal"_s, u"green"_s };
    return colours;
}

// The row input starts from this value and the draft takes its colour from the row, so saving a
// kind with an unlisted colour stores blue.
QString offeredBookingKindColour(const QString& color)
{
    return bookingKindColours().contains(color) ? color : u"blue"_s;
}

QString bookingKindRowKey(const ScheduleBookingKind& kind)
{
    // An unnamed active kind "k1" in blue, without instructor and on regular lanes, gives
    // "sch-set-kind-k1-blue-true-false-regular-null".
    return QStringList { u"sch-set-kind"_s, kind.id, kind.color, flagText(kind.active),
        flagText(kind.needsInstructor), kind.laneKinds.join(QString()), kind.name.value_or(u"null"_s) }
        .join(u'-');
}

QString newBookingKindRowKey(const QList<ScheduleBookingKind>& kinds)
{
    return u"sch-set-kind-new-%1"_s.arg(kinds.size());
}

ScheduleBookingKind newBookingKindTemplate(const QList<ScheduleBookingKind>& kinds)
{
    ScheduleBookingKind kind;
    kind.color = u"blue"_s;
    kind.laneKinds = { u"regular"_s };
    kind.active = true;
    kind.externalAllowed = false;
    kind.needsInstructor = false;
    if (kinds.isEmpty()) {
        kind.sort = 1;
    } else {
        // Uses the highest sort rather than the count, since the numbers may have gaps: 1 and 7
        // give 8.
        qint64 highest = kinds.first().sort;
        for (const ScheduleBookingKind& listed : kinds)
            highest = std::max(highest, listed.sort);
        kind.sort = highest + 1;
    }
    return kind;
}

BookingKindRowInput bookingKindRowInputFrom(const ScheduleBookingKind& kind)
{
    return { kind.name.value_or(QString()), offeredBookingKindColour(kind.color), kind.needsInstructor,
        kind.active, QSet<QString>(kind.laneKinds.begin(), kind.laneKinds.end()) };
}

std::optional<BookingKindDraft> bookingKindDraft(
    const ScheduleBookingKind& kind, const BookingKindRowInput& input)
{
    const QString name = input.name.trimmed();
    QStringList laneKinds;
    // A set has no order, so walking the fixed list gives the draft a stable one and drops lane
    // kinds that are not in it.
    for (const QString& laneKind : kBookingLaneKinds)
        if (input.laneKinds.contains(laneKind))
            laneKinds.append(laneKind);
    // A built-in kind may go without a name; lanes are required of both sorts.
    if ((name.isEmpty() && !kind.builtinKey) || laneKinds.isEmpty())
        return std::nullopt;
    BookingKindDraft draft;
    draft.id = kind.id.isEmpty() ? std::nullopt : std::optional<QString>(kind.id);
    draft.name = name;
    draft.color = input.colour;
    draft.needsInstructor = input.needsInstructor;
    draft.externalAllowed = kind.externalAllowed;
    draft.active = input.active;
    draft.laneKinds = laneKinds;
    draft.priceItemId = kind.priceItemId;
    draft.sort = kind.sort;
    return draft;
}

// Depends on list order as well as content: "a" with 2 then "b" with 3 ends in "a2b3", and an
// empty list leaves the bare prefix.
QString capacitiesEditorKey(const QList<ScheduleCapacityException>& capacities)
{
    QString key = u"sch-set-capacities-"_s;
    for (const ScheduleCapacityException& c : capacities)
        key += c.personId + QString::number(c.capacity);
    return key;
}

std::optional<std::optional<qint64>> capacityExceptionOf(const QString& text)
{
    // Fills the outer optional with an empty inner one, which callers must tell apart from a
    // refusal.
    if (text.trimmed().isEmpty())
        return std::optional<qint64>();
    const std::optional<qint64> capacity = integerIn(text, 1, 9);
    // Needs its own return: passing the empty result on would wrap it and make "12" look like a
    // blank field.
    if (!capacity)
        return std::nullopt;
    return capacity;
}
