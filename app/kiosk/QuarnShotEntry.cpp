/*
 * Reads and writes one shot entry as JSON. The reader insists on the three ids and a whole delta
 * other than zero, and tolerates a missing lane, owner or creation time. The writer puts null for
 * a missing lane or time, which the reader takes as missing again.
 */
#include "kiosk/QuarnShotEntry.h"

#include "core/json/JsonReaders.h"
#include "core/json/JsonWriting.h"

#include <QJsonObject>

namespace {

std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // For 2.5 the integer part 2 differs from the value, so it is refused; 3.0 gives 3.
    const std::optional<qint64> whole = jsonIntegerPart(value);
    // A fraction is no count of rounds.
    if (!whole || double(*whole) != value.toDouble())
        return std::nullopt;
    return whole;
}

QString textOrEmpty(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

} // namespace

std::optional<QuarnShotEntry> shotEntryFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue entryId = object.value(QLatin1String("entry_id"));
    const QJsonValue visitId = object.value(QLatin1String("visit_id"));
    const QJsonValue ammoTypeId = object.value(QLatin1String("ammo_type_id"));
    const std::optional<qint64> delta = wholeNumber(object.value(QLatin1String("delta")));
    // One bad value here drops the whole entry. A negative delta is accepted.
    if (!entryId.isString() || !visitId.isString() || !ammoTypeId.isString() || !delta || *delta == 0)
        return std::nullopt;

    QuarnShotEntry entry;
    entry.entryId = entryId.toString();
    entry.visitId = visitId.toString();
    entry.ammoTypeId = ammoTypeId.toString();
    entry.delta = *delta;
    const QJsonValue laneId = object.value(QLatin1String("lane_id"));
    if (laneId.isString())
        entry.laneId = laneId.toString();
    entry.ownerKey = textOrEmpty(object.value(QLatin1String("owner_key")));
    entry.ownerName = textOrEmpty(object.value(QLatin1String("owner_name")));
    // Text that cannot be read as a time leaves createdAt unset, and the entry is still accepted.
    const QJsonValue createdAt = object.value(QLatin1String("created_at"));
    if (createdAt.isString())
        entry.createdAt = jsonDateTimeOrNull(createdAt);
    return entry;
}

QString shotEntryToJson(const QuarnShotEntry& entry)
{
    // A default QJsonValue is null, so the lane and time keys are written even without a value.
    return orderedJsonObjectText({
        { QStringLiteral("entry_id"), entry.entryId },
        { QStringLiteral("visit_id"), entry.visitId },
        { QStringLiteral("ammo_type_id"), entry.ammoTypeId },
        { QStringLiteral("delta"), entry.delta },
        { QStringLiteral("lane_id"), entry.laneId ? QJsonValue(*entry.laneId) : QJsonValue() },
        { QStringLiteral("owner_key"), entry.ownerKey },
        { QStringLiteral("owner_name"), entry.ownerName },
        { QStringLiteral("created_at"),
            entry.createdAt ? QJsonValue(jsonDateTimeText(*entry.createdAt)) : QJsonValue() },
    });
}
