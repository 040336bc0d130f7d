/*
 * Converts a price component between JSON and its record. The two directions are not mirror
 * images: reading fills every field whatever the kind, while writing picks the fields by kind.
 */
#include "core/records/VenuePriceComponent.h"

#include "core/json/JsonReaders.h"

VenuePriceComponent readPriceComponent(const QJsonObject& map)
{
    return VenuePriceComponent {
        .componentKind = jsonText(map.value(u"component_kind")),
        .ammoTypeId = jsonTextOrNull(map.value(u"ammo_type_id")),
        .qty = readJsonInt(map.value(u"qty")),
        .minutes = readJsonInt(map.value(u"minutes")),
        .label = jsonText(map.value(u"label")),
    };
}

QJsonObject writePriceComponent(const VenuePriceComponent& component)
{
    QJsonObject json { { QStringLiteral("component_kind"), component.componentKind } };
    const QString& kind = component.componentKind;
    if (kind == u"ammo") {
        // Ammunition without an id still sends the key, as an explicit null.
        json.insert(QStringLiteral("ammo_type_id"),
            component.ammoTypeId ? QJsonValue(*component.ammoTypeId) : QJsonValue(QJsonValue::Null));
        json.insert(QStringLiteral("qty"), component.qty);
    } else if (kind == u"instructor" || kind == u"time") {
        json.insert(QStringLiteral("minutes"), component.minutes);
    } else if (kind == u"other") {
        json.insert(QStringLiteral("label"), component.label);
    }
    // A kind matched by no branch goes out as `component_kind` alone, so its quantity, minutes and
    // label are lost on a round trip.
    return json;
}
