/*
 * Turns the JSON maps of the venue's replies into plain records, one reader per record type. Each
 * reader picks its fields by their snake_case keys and leaves the meaning of kinds and times to
 * the code that uses the record. Lists go through requireReplyList, which tells an absent list
 * from a malformed one.
 */
#include "admin/PassRecords.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

VenuePass readVenuePass(const QJsonObject& map)
{
    // The two ids stay optional because buildVenueStatusList groups a pass by its label when the
    // id it needs is absent.
    return VenuePass { .id = jsonText(map.value(u"id"_s)),
        .kind = jsonText(map.value(u"kind"_s)),
        .label = jsonText(map.value(u"label"_s)),
        .deviceLabel = jsonText(map.value(u"device_label"_s)),
        .helperId = jsonTextOrNull(map.value(u"helper_id"_s)),
        .personId = jsonTextOrNull(map.value(u"person_id"_s)),
        .issuedAt = jsonDateTimeOrNull(map.value(u"issued_at"_s)),
        .lastSeenAt = jsonDateTimeOrNull(map.value(u"last_seen_at"_s)),
        .stale = jsonIsTrue(map.value(u"stale"_s)) };
}

VenueHelper readVenueHelper(const QJsonObject& map)
{
    // The two flags lean opposite ways: a helper is active unless the map says false, but
    // authorized today only when it says true.
    return VenueHelper { .id = jsonText(map.value(u"id"_s)),
        .firstName = jsonText(map.value(u"first_name"_s)),
        .lastName = jsonText(map.value(u"last_name"_s)),
        .validFrom = jsonDateTimeOrNull(map.value(u"valid_from"_s)),
        .validTo = jsonDateTimeOrNull(map.value(u"valid_to"_s)),
        .active = jsonIsNotFalse(map.value(u"active"_s)),
        .authorizedToday = jsonIsTrue(map.value(u"authorized_today"_s)) };
}

VenueHelperPinState readHelperPinState(const QJsonObject& map)
{
    return VenueHelperPinState { .helperId = jsonText(map.value(u"helper_id"_s)),
        .hasPin = jsonIsTrue(map.value(u"has_pin"_s)),
        .held = jsonIsTrue(map.value(u"held"_s)),
        .codeExpiresAt = jsonDateTimeOrNull(map.value(u"code_expires_at"_s)) };
}

QList<QJsonObject> requireReplyList(const QJsonObject& reply, const QString& key)
{
    const QJsonValue value = reply.value(key);
    // Absent and null both count as an empty list; a text or an object under the key is an error,
    // so a malformed reply does not pass for an empty one.
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw JsonFormatError(QStringLiteral("%1 is not a list").arg(key).toStdString());
    return jsonMapList(value);
}

VenueHelperPinList readHelperPinList(const QJsonObject& reply)
{
    VenueHelperPinList list { .canManage = jsonIsTrue(reply.value(u"can_manage"_s)), .helpers = {} };
    for (const QJsonObject& map : requireReplyList(reply, u"helpers"_s))
        list.helpers.append(readHelperPinState(map));
    return list;
}

VenuePassCode readVenuePassCode(const QJsonObject& reply)
{
    // A validity that cannot be read from the reply falls back to 5 minutes, the same as the
    // record's own default.
    return VenuePassCode { .code = jsonText(reply.value(u"code"_s)),
        .qr = jsonText(reply.value(u"qr"_s)),
        .ttlMin = readJsonInt(reply.value(u"ttl_min"_s), 5) };
}

VenuePassLogEntry readVenuePassLogEntry(const QJsonObject& map)
{
    VenuePassLogEntry entry;
    entry.kind = jsonText(map.value(u"kind"_s));
    entry.label = jsonText(map.value(u"label"_s));
    entry.deviceLabel = jsonText(map.value(u"device_label"_s));
    entry.issuedAt = jsonDateTimeOrNull(map.value(u"issued_at"_s));
    entry.lastSeenAt = jsonDateTimeOrNull(map.value(u"last_seen_at"_s));
    entry.endedAt = jsonDateTimeOrNull(map.value(u"ended_at"_s));
    // An empty end kind must not overwrite the default "active", since passLogStateText would show
    // a dash for it instead of a running pass.
    if (const QString endKind = jsonText(map.value(u"end_kind"_s)); !endKind.isEmpty())
        entry.endKind = endKind;
    entry.endedByName = jsonTextOrNull(map.value(u"ended_by_name"_s));
    return entry;
}
