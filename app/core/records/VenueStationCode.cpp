/*
 * Reads the reply that carries a station's one-time code; a missing lifetime takes the struct's
 * own default, and the expiry time may be none.
 */
#include "core/records/VenueStationCode.h"

#include "core/json/JsonReaders.h"

VenueStationCode readStationCode(const QJsonObject& reply)
{
    return VenueStationCode {
        .code = jsonText(reply.value(u"code")),
        .label = jsonText(reply.value(u"label")),
        .expiresAt = jsonDateTimeOrNull(reply.value(u"expires_at")),
        .ttlMin = readJsonInt(reply.value(u"ttl_min"), VenueStationCode {}.ttlMin),
        .qr = jsonText(reply.value(u"qr")),
    };
}
