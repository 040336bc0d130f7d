/*
 * Turns the schedule service's JSON answers into booking records and builds the JSON that sends an
 * existing booking again. The readers take one object each and leave conversion and lists to
 * shared helpers, so a nested record is read by passing its reader along. The payload builder goes
 * the other way, from a read detail plus the caller's replacements.
 */
#include "schedule/BookingRecords.h"

#include "core/json/JsonReaders.h"
#include "schedule/ScheduleJson.h"

#include <QJsonArray>

namespace {

// First and last name joined; none when the value is not a map or an empty one.
std::optional<QString> instructorName(const QJsonValue& value)
{
    if (!value.isObject() || value.toObject().isEmpty())
        return std::nullopt;
    const QJsonObject map = value.toObject();
    // Trimming removes the joining blank when one part is empty: "Ana" and "" give "Ana". Two
    // empty parts give an empty text, not none.
    return (jsonText(map.value(u"first_name")) + u' ' + jsonText(map.value(u"last_name"))).trimmed();
}

// A booking outside a series has no object here, so both of its series days come out as none.
std::optional<QString> seriesDay(const QJsonValue& series, QStringView key)
{
    if (!series.isObject())
        return std::nullopt;
    return jsonTextOrNull(series.toObject().value(key));
}

} // namespace

// The initialisers name their fields, and C++ demands them in the order the struct declares; a new
// field has to go in at its declared place.
BookingSaveResult readBookingSaveResult(const QJsonObject& map)
{
    return BookingSaveResult {
        .id = jsonText(map.value(u"id")),
        .version = scheduleJsonInt(map.value(u"version"), 1),
        .warnings = readScheduleRecords(map.value(u"warnings"), readScheduleProblem),
        .skipped = readScheduleRecords(map.value(u"skipped"),
            [](const QJsonObject& item) {
                // Filled by position, day first and then reason.
                return BookingSkippedDay { jsonText(item.value(u"day")), jsonText(item.value(u"reason")) };
            }),
        .seriesProblemDays = scheduleJsonTextList(map.value(u"series_problem_days")),
    };
}

BookingEvent readBookingEvent(const QJsonObject& map)
{
    return BookingEvent {
        .kind = jsonText(map.value(u"kind")),
        .createdAt = jsonDateTimeOrNull(map.value(u"created_at")),
        .actorFirstName = jsonText(map.value(u"actor_first_name")),
        .actorLastName = jsonText(map.value(u"actor_last_name")),
        .payload = scheduleJsonMapOrEmpty(map.value(u"payload")),
    };
}

BookingDetail readBookingDetail(const QJsonObject& map)
{
    const QJsonValue series = map.value(u"series");
    // The booking's own fields lie on the same level as the extra ones, so the same map is passed
    // on whole.
    return BookingDetail {
        .booking = readScheduleBooking(map),
        .guestPhone = jsonTextOrNull(map.value(u"guest_phone")),
        .note = jsonTextOrNull(map.value(u"note")),
        .laneIdsCancelled = scheduleJsonTextList(map.value(u"lane_ids_cancelled")),
        .instructorName = instructorName(map.value(u"instructor")),
        .priceItemName = jsonTextOrNull(map.value(u"price_item_name")),
        .seriesFromDay = seriesDay(series, u"from_day"),
        .seriesToDay = seriesDay(series, u"to_day"),
        .events = readScheduleRecords(map.value(u"events"), readBookingEvent),
    };
}

// Values given by the caller replace the booking's own; those left out are taken from it. The day
// has no fallback.
QJsonObject bookingPayloadFrom(const BookingDetail& detail, const QString& day,
    const std::optional<QString>& starts, const std::optional<QString>& ends,
    const std::optional<QStringList>& laneIds)
{
    const ScheduleBooking& booking = detail.booking;
    QStringList lanes = booking.laneIds;
    if (laneIds)
        lanes = *laneIds;
    else if (booking.isCancelled() && !detail.laneIdsCancelled.isEmpty())
        lanes = detail.laneIdsCancelled;

    QJsonObject payload {
        { QStringLiteral("day"), day },
        { QStringLiteral("starts"), starts.value_or(booking.starts) },
        { QStringLiteral("ends"), ends.value_or(booking.ends) },
        { QStringLiteral("kind_id"), booking.kindId },
        { QStringLiteral("lane_ids"), QJsonArray::fromStringList(lanes) },
        { QStringLiteral("persons"), booking.persons },
    };
    // A missing value leaves its key out instead of sending null, while an empty text that is
    // present is still sent.
    const auto addPresent = [&payload](const char* key, const std::optional<QString>& value) {
        if (value)
            payload.insert(QLatin1StringView(key), *value);
    };
    addPresent("instructor_id", booking.instructorId);
    addPresent("price_item_id", booking.priceItemId);
    addPresent("guest_name", booking.guestName);
    addPresent("guest_phone", detail.guestPhone);
    addPresent("note", detail.note);
    return payload;
}

BookingSuggestion readBookingSuggestion(const QJsonObject& map)
{
    return BookingSuggestion {
        .freeLaneIds = scheduleJsonTextList(map.value(u"free_lane_ids")),
        .lanes = readScheduleRecords(map.value(u"lanes"),
            [](const QJsonObject& lane) {
                return BookingLaneState { jsonText(lane.value(u"lane_id")), jsonText(lane.value(u"state")) };
            }),
        .instructors = readScheduleRecords(map.value(u"instructors"),
            [](const QJsonObject& person) {
                return BookingInstructorState { jsonText(person.value(u"person_id")),
                    jsonIsTrue(person.value(u"free")) };
            }),
    };
}
