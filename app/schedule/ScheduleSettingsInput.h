#pragma once

#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleSettings.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class VenueLocalizations;

// The weekday's label in the catalogue's language, its first letter upper-cased (1 is Monday); the
// number when the locale gives no name.
QString weekdayName(const VenueLocalizations& texts, int weekday);

// The open days, in the order they were opened.
using OpeningHoursMap = QList<ScheduleOpeningHours>;
// Opens a weekday with the times of the first open day (09:00 to 17:00 when none is open), or
// closes it.
void setOpeningDay(OpeningHoursMap& hours, int weekday, bool on);

// What the schedule settings form holds while the user edits it.
struct ScheduleSettingsInput {
    qint64 slotMin = 30; // 15, 30 or 60
    QString capacityText;
    QString keepDaysText;
    OpeningHoursMap hours;
};
// The input of a loaded or saved record: a slot off the three lengths becomes 30; a weekday listed
// twice takes its later times.
ScheduleSettingsInput scheduleSettingsInputFrom(const ScheduleSettings& settings);
// The choices of every opening and closing select: the slot grid of the whole day plus each time in
// use, so an off-grid stored time stays selectable.
QStringList openingTimeChoices(const ScheduleSettingsInput& input);

// The whole numbers the settings take, bounds included.
struct ScheduleSettingsRange {
    qint64 lower = 0;
    qint64 upper = 0;
};
inline constexpr ScheduleSettingsRange kInstructorCapacityRange { 1, 9 };
inline constexpr ScheduleSettingsRange kGuestKeepDaysRange { 30, 730 };

struct ScheduleSettingsSave {
    qint64 slotMin = 30;
    qint64 capacity = 1;
    qint64 keepDays = 90;
    QList<ScheduleOpeningHours> hours; // by weekday
};
// What a save sends, or none when the input is refused: capacity 1..9, keep days 30..730, every
// open day opening before it closes.
std::optional<ScheduleSettingsSave> scheduleSettingsSave(const ScheduleSettingsInput& input);
// Why the input is refused, naming the field: the capacity, the keep days, or the first weekday
// whose opening is not before its closing; none when it may be saved.
std::optional<QString> scheduleSettingsRefusal(
    const VenueLocalizations& texts, const ScheduleSettingsInput& input);
// What a typed whole number must be, under the field that takes it.
QString scheduleSettingsRangeText(const VenueLocalizations& texts, ScheduleSettingsRange range);

// The colours a booking kind may take, in the order offered; anything else is shown as blue.
const QStringList& bookingKindColours();
QString offeredBookingKindColour(const QString& color);
// The key of a kind's row, made of its saved values, so a reload that changes them gives a fresh row.
QString bookingKindRowKey(const ScheduleBookingKind& kind);
// The key of the row that creates a kind: a new kind changes the count and so empties the row.
QString newBookingKindRowKey(const QList<ScheduleBookingKind>& kinds);
// The template of the row that creates a kind: blue, regular lanes, sorted after the others.
ScheduleBookingKind newBookingKindTemplate(const QList<ScheduleBookingKind>& kinds);

// What a kind's row holds.
struct BookingKindRowInput {
    QString name;
    QString colour;
    bool needsInstructor = false;
    bool active = true;
    QSet<QString> laneKinds;
};
BookingKindRowInput bookingKindRowInputFrom(const ScheduleBookingKind& kind);
// The kind to save, or none when a kind of the venue's own has no name or no lane kind is chosen.
// What the row does not show goes back as the kind holds it.
std::optional<BookingKindDraft> bookingKindDraft(
    const ScheduleBookingKind& kind, const BookingKindRowInput& input);

// The key the form gives the capacities editor: a new list of exceptions builds it anew.
QString capacitiesEditorKey(const QList<ScheduleCapacityException>& capacities);
// The typed capacity of one instructor: none inside when the field is blank (no exception), the
// number when it is 1 to 9, and none outside for anything else.
std::optional<std::optional<qint64>> capacityExceptionOf(const QString& text);
