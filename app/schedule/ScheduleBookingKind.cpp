/*
 * Reads a booking kind from its JSON map, field by field, through the shared JSON readers.
 */
#include "schedule/ScheduleBookingKind.h"

#include "core/json/JsonReaders.h"
#include "schedule/ScheduleJson.h"

ScheduleBookingKind readScheduleBookingKind(const QJsonObject& map)
{
    // The flags differ in their default: active holds unless the map says false, while
    // needsInstructor and externalAllowed hold only when it says true.
    return ScheduleBookingKind {
        .id = jsonText(map.value(u"id")),
        .builtinKey = jsonTextOrNull(map.value(u"builtin_key")),
        .name = jsonTextOrNull(map.value(u"name")),
        .color = jsonText(map.value(u"color")),
        .needsInstructor = jsonIsTrue(map.value(u"needs_instructor")),
        .laneKinds = scheduleJsonTextList(map.value(u"lane_kinds")),
        .priceItemId = jsonTextOrNull(map.value(u"price_item_id")),
        .sort = scheduleJsonInt(map.value(u"sort")),
        .active = jsonIsNotFalse(map.value(u"active")),
        .externalAllowed = jsonIsTrue(map.value(u"external_allowed")),
    };
}
