/*
 * Turns the server's JSON reply into a ScheduleSettings value, reading the numbers one by one and
 * each list record by record through its own small reader. The struct's own initial values serve
 * as fallbacks for the three general numbers.
 */
#include "schedule/ScheduleSettings.h"

#include "core/json/JsonReaders.h"
#include "schedule/ScheduleJson.h"

namespace {

// "First Last" with no stray blank when a part is missing.
QString personName(const QJsonObject& map)
{
    // Trimming removes the joining blank when one part is empty: "" and "Kim" give " Kim", then
    // "Kim". Two empty parts give an empty name.
    return (jsonText(map.value(u"first_name")) + u' ' + jsonText(map.value(u"last_name"))).trimmed();
}

} // namespace

ScheduleSettings readScheduleSettings(const QJsonObject& reply)
{
    const ScheduleSettings defaults;
    return ScheduleSettings {
        .slotMin = scheduleJsonInt(reply.value(u"slot_min"), defaults.slotMin),
        .instructorCapacity
        = scheduleJsonInt(reply.value(u"instructor_capacity"), defaults.instructorCapacity),
        .guestKeepDays = scheduleJsonInt(reply.value(u"guest_keep_days"), defaults.guestKeepDays),
        .hours = readScheduleRecords(reply.value(u"hours"),
            [](const QJsonObject& map) {
                // The form looks for weekdays 1 to 7, so an entry with another number gets no row
                // there.
                return ScheduleOpeningHours {
                    .weekday = scheduleJsonInt(map.value(u"weekday")),
                    .opens = jsonText(map.value(u"opens")),
                    .closes = jsonText(map.value(u"closes")),
                };
            }),
        .closedDays = readScheduleRecords(reply.value(u"closed_days"),
            [](const QJsonObject& map) {
                // The day stays text because the closed days editor sends it back unchanged when
                // the day is removed.
                return ScheduleClosedDay {
                    .day = jsonText(map.value(u"day")),
                    .reason = jsonText(map.value(u"reason")),
                };
            }),
        .kinds = readScheduleRecords(reply.value(u"kinds"), readScheduleBookingKind),
        .capacities = readScheduleRecords(reply.value(u"capacities"),
            [](const QJsonObject& map) {
                return ScheduleCapacityException {
                    .capacity = scheduleJsonInt(map.value(u"capacity"), 1),
                    .name = personName(map),
                    .personId = jsonText(map.value(u"person_id")),
                };
            }),
        .instructors = readScheduleRecords(reply.value(u"instructors"),
            [](const QJsonObject& map) {
                return ScheduleInstructor {
                    .name = personName(map),
                    .personId = jsonText(map.value(u"person_id")),
                };
            }),
    };
}
