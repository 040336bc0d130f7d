/*
 * Maps one JSON object to a staff member field by field; it has no failure result, so callers must
 * check for themselves that `person_id` was filled.
 */
#include "core/records/VenueStaffMember.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"

VenueStaffMember readVenueStaffMember(const QJsonObject& map)
{
    return VenueStaffMember {
        .personId = jsonText(map.value(u"person_id")),
        .firstName = jsonText(map.value(u"first_name")),
        .lastName = jsonText(map.value(u"last_name")),
        .role = jsonText(map.value(u"role")),
        .capabilities = readTextItems(map.value(u"capabilities")),
    };
}
