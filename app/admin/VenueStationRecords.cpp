/*
 * Turns a JSON reply into plain station records, from the list down to each row and the shift
 * inside it. The readers call one another in that order and keep no state between calls.
 */
#include "admin/VenueStationRecords.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"

using namespace Qt::StringLiterals;

namespace {

// The match is exact, so any other text, an empty one or "Revoked" included, gives ok.
StationAdminState readAdminState(const QString& text)
{
    if (text == u"revoked"_s)
        return StationAdminState::revoked;
    if (text == u"expired"_s)
        return StationAdminState::expired;
    if (text == u"suspended"_s)
        return StationAdminState::suspended;
    return StationAdminState::ok;
}

} // namespace

VenueStationShift readVenueStationShift(const QJsonObject& map)
{
    return VenueStationShift { .firstName = jsonText(map.value(u"first_name"_s)),
        .lastName = jsonText(map.value(u"last_name"_s)),
        .startedAt = jsonDateTimeOrNull(map.value(u"started_at"_s)),
        .locked = jsonIsTrue(map.value(u"locked"_s)) };
}

VenueStationRow readVenueStationRow(const QJsonObject& map)
{
    VenueStationRow row;
    row.id = jsonText(map.value(u"id"_s));
    row.label = jsonText(map.value(u"label"_s));
    row.state = readAdminState(jsonText(map.value(u"state"_s)));
    row.suspendedReason = jsonTextOrNull(map.value(u"suspended_reason"_s));
    row.trustedUntil = jsonDateTimeOrNull(map.value(u"trusted_until"_s));
    row.lastSeenAt = jsonDateTimeOrNull(map.value(u"last_seen_at"_s));
    row.trustWarning = jsonIsTrue(map.value(u"trust_warning"_s));
    // The shift stays unset when asJsonMap() yields nothing, and the tile then says that nobody is
    // on shift.
    if (const auto shift = asJsonMap(map.value(u"shift"_s)))
        row.shift = readVenueStationShift(*shift);
    // Only the exact text "axis" gives the kind the tile presents as a phone; everything else, a
    // missing value included, is read as lodan.
    row.kind = jsonText(map.value(u"kind"_s)) == u"axis"_s ? StationKind::axis : StationKind::lodan;
    row.afterHoursToday = readJsonInt(map.value(u"after_hours_today"_s));
    row.pendingShots = readJsonInt(map.value(u"pending_shots"_s));
    return row;
}

VenueStationList readStationList(const QJsonObject& reply)
{
    return VenueStationList { .canManage = jsonIsTrue(reply.value(u"can_manage"_s)),
        .stations = readRecordList(reply.value(u"stations"_s), readVenueStationRow) };
}
