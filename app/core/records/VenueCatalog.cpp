/*
 * Turns the server's catalogue reply into value records, one list per key. Lanes, customer kinds
 * and ammunition types share a single item reader, while price items and price groups have their
 * own. Because the lists are read by readRecordList, a missing key gives an empty list and does
 * not stop the others. Sections start empty and come in through withSections.
 */
#include "core/records/VenueCatalog.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"

VenueCatalogItem readVenueCatalogItem(const QJsonObject& map)
{
    return VenueCatalogItem {
        .id = jsonText(map.value(u"id")),
        .name = jsonText(map.value(u"name")),
        .kind = jsonText(map.value(u"kind")),
        .caliber = jsonText(map.value(u"caliber")),
        .sort = readJsonInt(map.value(u"sort")),
        .active = jsonIsNotFalse(map.value(u"active")),
    };
}

VenuePriceItem readVenuePriceItem(const QJsonObject& map)
{
    // active and for_members go through different readers, in line with the struct's defaults of
    // true and false; keep them apart when adding flags.
    return VenuePriceItem {
        .id = jsonText(map.value(u"id")),
        .kind = jsonText(map.value(u"kind")),
        .name = jsonText(map.value(u"name")),
        .unit = jsonText(map.value(u"unit")),
        .unitPriceCents = readJsonInt(map.value(u"unit_price_cents")),
        .vatRate = jsonText(map.value(u"vat_rate")),
        .laneKind = jsonTextOrNull(map.value(u"lane_kind")),
        .customerKindId = jsonTextOrNull(map.value(u"customer_kind_id")),
        .ammoTypeId = jsonTextOrNull(map.value(u"ammo_type_id")),
        .groupId = jsonTextOrNull(map.value(u"group_id")),
        .forMembers = jsonIsTrue(map.value(u"for_members")),
        .sort = readJsonInt(map.value(u"sort")),
        .active = jsonIsNotFalse(map.value(u"active")),
        .components = readRecordList(map.value(u"components"), readPriceComponent),
    };
}

VenuePriceGroup readVenuePriceGroup(const QJsonObject& map)
{
    return VenuePriceGroup {
        .id = jsonText(map.value(u"id")),
        .name = jsonText(map.value(u"name")),
        .sort = readJsonInt(map.value(u"sort")),
        .active = jsonIsNotFalse(map.value(u"active")),
    };
}

VenueCatalog readVenueCatalog(const QJsonObject& reply)
{
    return VenueCatalog {
        .lanes = readRecordList(reply.value(u"lanes"), readVenueCatalogItem),
        .customerKinds = readRecordList(reply.value(u"customer_kinds"), readVenueCatalogItem),
        .ammoTypes = readRecordList(reply.value(u"ammo_types"), readVenueCatalogItem),
        .priceItems = readRecordList(reply.value(u"price_items"), readVenuePriceItem),
        .priceGroups = readRecordList(reply.value(u"price_groups"), readVenuePriceGroup),
        .sections = {},
    };
}

// Replaces any sections the catalogue had and leaves the given one unchanged, so the result has to
// be used. The list is taken by value so that a caller can move it in without a copy.
VenueCatalog withSections(const VenueCatalog& catalog, QList<VenueCatalogItem> sections)
{
    VenueCatalog updated = catalog;
    updated.sections = std::move(sections);
    return updated;
}
