/*
 * Reads the server's JSON into the schedule's value records, from the whole day or week down to
 * single shifts and fixes. Small helpers at the top fetch one field each, and the record readers
 * name the keys and pass one another to readScheduleRecords for nested lists. Day and week share
 * the readers for hours, closure, lanes and booking kinds, so a change there affects both views.
 * The readers keep no state and can be called in any order.
 */
#include "schedule/ScheduleRecords.h"

#include "core/json/JsonReaders.h"
#include "schedule/ScheduleJson.h"

namespace {

QString text(const QJsonObject& map, QStringView key)
{
    return jsonText(map.value(key));
}

// For fields where "not there" means something of its own, such as a booking without an
// instructor; text() is for fields that are plain strings in the record.
std::optional<QString> textOrNone(const QJsonObject& map, QStringView key)
{
    return jsonTextOrNull(map.value(key));
}

bool flag(const QJsonObject& map, QStringView key)
{
    return jsonIsTrue(map.value(key));
}

// Opening hours: texts when "hours" is a map ("" for a key it lacks), none without that map.
struct DayHours {
    // Set together with closes or not at all, so testing one of them tells whether there are
    // hours.
    std::optional<QString> opens;
    std::optional<QString> closes;
};

DayHours readHours(const QJsonObject& map)
{
    const QJsonValue hours = map.value(u"hours");
    // An array, a text or null in "hours" counts the same as no hours.
    if (!hours.isObject())
        return {};
    const QJsonObject h = hours.toObject();
    return { text(h, u"opens"), text(h, u"closes") };
}

// A day is closed when "closed" is a map; its reason is none when empty.
struct DayClosure {
    bool closed = false;
    // Can only be set when closed is true.
    std::optional<QString> reason;
};

DayClosure readClosure(const QJsonObject& map)
{
    const QJsonValue closed = map.value(u"closed");
    // The presence of the map decides, not its content: an empty map closes the day, while a plain
    // true does not.
    if (!closed.isObject())
        return {};
    return { true, textOrNone(closed.toObject(), u"reason") };
}

} // namespace

ScheduleLane readScheduleLane(const QJsonObject& map)
{
    return ScheduleLane {
        .id = text(map, u"id"),
        .name = text(map, u"name"),
        .kind = text(map, u"kind"),
        .inactive = flag(map, u"inactive"),
    };
}

ScheduleShift readScheduleShift(const QJsonObject& map)
{
    return ScheduleShift {
        .id = text(map, u"id"),
        .starts = text(map, u"starts"),
        .ends = text(map, u"ends"),
        .roles = scheduleJsonTextList(map.value(u"roles")),
        .note = textOrNone(map, u"note"),
    };
}

ScheduleStaffRow readScheduleStaffRow(const QJsonObject& map)
{
    // Both ids are optional because a row stands for a person or a helper; schedulePersonKey picks
    // the one to use.
    return ScheduleStaffRow {
        .personId = textOrNone(map, u"person_id"),
        .helperId = textOrNone(map, u"helper_id"),
        .firstName = text(map, u"first_name"),
        .lastName = text(map, u"last_name"),
        .present = flag(map, u"present"),
        .shifts = readScheduleRecords(map.value(u"shifts"), readScheduleShift),
    };
}

ScheduleBooking readScheduleBooking(const QJsonObject& map)
{
    // Party size and version fall back to 1, the same defaults as in the record, so a booking sent
    // without "persons" counts as one person.
    return ScheduleBooking {
        .id = text(map, u"id"),
        .day = text(map, u"day"),
        .starts = text(map, u"starts"),
        .ends = text(map, u"ends"),
        .kindId = text(map, u"kind_id"),
        .laneIds = scheduleJsonTextList(map.value(u"lane_ids")),
        .persons = scheduleJsonInt(map.value(u"persons"), 1),
        .instructorId = textOrNone(map, u"instructor_id"),
        .priceItemId = textOrNone(map, u"price_item_id"),
        .guestName = textOrNone(map, u"guest_name"),
        .hasNote = flag(map, u"has_note"),
        .seriesId = textOrNone(map, u"series_id"),
        .state = text(map, u"state"),
        .version = scheduleJsonInt(map.value(u"version"), 1),
    };
}

ScheduleBlock readScheduleBlock(const QJsonObject& map)
{
    // The three ids are kept optional because which of them is set tells a lane block from a
    // person block.
    return ScheduleBlock {
        .id = text(map, u"id"),
        .starts = text(map, u"starts"),
        .ends = text(map, u"ends"),
        .laneId = textOrNone(map, u"lane_id"),
        .personId = textOrNone(map, u"person_id"),
        .helperId = textOrNone(map, u"helper_id"),
        .reason = text(map, u"reason"),
        .sudden = flag(map, u"sudden"),
    };
}

ScheduleProblemFix readScheduleProblemFix(const QJsonObject& map)
{
    return ScheduleProblemFix {
        .action = text(map, u"action"),
        .laneIds = scheduleJsonTextList(map.value(u"lane_ids")),
        .personId = textOrNone(map, u"person_id"),
    };
}

ScheduleProblem readScheduleProblem(const QJsonObject& map)
{
    // The booking is only referred to by id, so it may be missing from the same day's bookings,
    // and whoever looks it up has to allow for that.
    return ScheduleProblem {
        .type = text(map, u"type"),
        .bookingId = text(map, u"booking_id"),
        .fixes = readScheduleRecords(map.value(u"fixes"), readScheduleProblemFix),
    };
}

ScheduleFreeNow readScheduleFreeNow(const QJsonObject& map)
{
    return ScheduleFreeNow {
        .lanes = scheduleJsonInt(map.value(u"lanes")),
        .lanesTotal = scheduleJsonInt(map.value(u"lanes_total")),
        .instructors = scheduleJsonInt(map.value(u"instructors")),
        .instructorsTotal = scheduleJsonInt(map.value(u"instructors_total")),
    };
}

ScheduleDay readScheduleDay(const QJsonObject& map)
{
    // Hours and closure are nested maps in the JSON but flat fields in the record, so they are
    // read first and then spread out. They are independent: a closed day can still carry hours.
    const DayHours hours = readHours(map);
    const DayClosure closure = readClosure(map);
    const QJsonValue freeNow = map.value(u"free_now");
    // Designated initializers must follow the order in which the struct declares its fields, so a
    // new field goes in the same place in both.
    return ScheduleDay {
        .day = text(map, u"day"),
        .today = flag(map, u"today"),
        .now = textOrNone(map, u"now"),
        .slotMin = scheduleJsonInt(map.value(u"slot_min"), 30),
        .opens = hours.opens,
        .closes = hours.closes,
        .closed = closure.closed,
        .reason = closure.reason,
        .lanes = readScheduleRecords(map.value(u"lanes"), readScheduleLane),
        .kinds = readScheduleRecords(map.value(u"kinds"), readScheduleBookingKind),
        .staff = readScheduleRecords(map.value(u"staff"), readScheduleStaffRow),
        .bookings = readScheduleRecords(map.value(u"bookings"), readScheduleBooking),
        .blocks = readScheduleRecords(map.value(u"blocks"), readScheduleBlock),
        .problems = readScheduleRecords(map.value(u"problems"), readScheduleProblem),
        .freeNow = freeNow.isObject() ? std::optional(readScheduleFreeNow(freeNow.toObject())) : std::nullopt,
    };
}

ScheduleWeekShift readScheduleWeekShift(const QJsonObject& map)
{
    return ScheduleWeekShift {
        .firstName = text(map, u"first_name"),
        .starts = text(map, u"starts"),
        .ends = text(map, u"ends"),
    };
}

ScheduleWeekBooking readScheduleWeekBooking(const QJsonObject& map)
{
    return ScheduleWeekBooking {
        .id = text(map, u"id"),
        .starts = text(map, u"starts"),
        .ends = text(map, u"ends"),
        .kindId = text(map, u"kind_id"),
        .laneIds = scheduleJsonTextList(map.value(u"lane_ids")),
    };
}

ScheduleWeekDay readScheduleWeekDay(const QJsonObject& map)
{
    const DayHours hours = readHours(map);
    const DayClosure closure = readClosure(map);
    // Carries only the number of problems, where a full day carries the problems themselves.
    return ScheduleWeekDay {
        .day = text(map, u"day"),
        .opens = hours.opens,
        .closes = hours.closes,
        .closed = closure.closed,
        .reason = closure.reason,
        .staff = readScheduleRecords(map.value(u"staff"), readScheduleWeekShift),
        .bookings = readScheduleRecords(map.value(u"bookings"), readScheduleWeekBooking),
        .blocks = readScheduleRecords(map.value(u"blocks"),
            [](const QJsonObject& block) {
                // The lane id is a plain text here, unlike in ScheduleBlock, so a block without a
                // lane gets the default text and not an empty optional.
                return ScheduleWeekBlock {
                    .starts = text(block, u"starts"),
                    .ends = text(block, u"ends"),
                    .laneId = text(block, u"lane_id"),
                };
            }),
        .problemCount = scheduleJsonInt(map.value(u"problem_count")),
    };
}

ScheduleWeek readScheduleWeek(const QJsonObject& map)
{
    // Slot length, lanes and kinds come once for the week and not per day; scheduleDayFromWeek
    // puts them together with a day again.
    return ScheduleWeek {
        .slotMin = scheduleJsonInt(map.value(u"slot_min"), 30),
        .lanes = readScheduleRecords(map.value(u"lanes"), readScheduleLane),
        .kinds = readScheduleRecords(map.value(u"kinds"), readScheduleBookingKind),
        .days = readScheduleRecords(map.value(u"days"), readScheduleWeekDay),
    };
}

const ScheduleWeekDay* ScheduleWeek::findDay(const QString& day) const
{
    // Compares the day texts exactly, without parsing them, and returns the first match. The
    // pointer leads into this week's list, so it is valid only while the week lives and its list
    // is unchanged.
    for (const ScheduleWeekDay& d : days) {
        if (d.day == day)
            return &d;
    }
    return nullptr;
}

SchedulePerson readSchedulePerson(const QJsonObject& map)
{
    // Serves both lists of readSchedulePeople; the id that is present tells a member from a
    // helper.
    return SchedulePerson {
        .personId = textOrNone(map, u"person_id"),
        .helperId = textOrNone(map, u"helper_id"),
        .firstName = text(map, u"first_name"),
        .lastName = text(map, u"last_name"),
        .isInstructor = flag(map, u"is_instructor"),
        .canLead = flag(map, u"can_lead"),
    };
}

SchedulePeople readSchedulePeople(const QJsonObject& map)
{
    SchedulePeople people { readScheduleRecords(map.value(u"people"), readSchedulePerson) };
    // Helpers are appended after the members, which gives the order the record promises. A list
    // missing from the JSON adds nobody.
    people.people.append(readScheduleRecords(map.value(u"helpers"), readSchedulePerson));
    return people;
}

ScheduleDay scheduleDayFromWeek(const ScheduleWeek& week, const ScheduleWeekDay& day)
{
    // Starts from a default day and fills in only what the week knows. The lists are implicitly
    // shared by Qt, so taking them over from the week is cheap. The week's shifts, bookings and
    // blocks are left out, as their records hold fewer fields than those of a day.
    ScheduleDay built;
    built.day = day.day;
    built.slotMin = week.slotMin;
    built.opens = day.opens;
    built.closes = day.closes;
    built.closed = day.closed;
    built.reason = day.reason;
    built.lanes = week.lanes;
    built.kinds = week.kinds;
    return built;
}

QString schedulePersonKey(const std::optional<QString>& personId, const std::optional<QString>& helperId)
{
    // A person id that is set wins, even over a helper id that is set too. No person id and helper
    // id "h7" give "h7".
    if (personId)
        return *personId;
    return helperId.value_or(QString());
}
