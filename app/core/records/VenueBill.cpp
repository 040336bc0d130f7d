/*
 * Turns the server's JSON for a visit's bill into value records. readVenueBill is the entry: it
 * reads the nested lists through readRecordList, with one reader function per item type, and takes
 * the visit's fields from a nested object into the same flat record. Receipt lines borrow their
 * kind from the bill lines, so the bill lines are read first. mergeBillViewers refreshes just the
 * presence lists of a bill already read.
 */
#include "core/records/VenueBill.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"

#include <QHash>

namespace {

// The receipt's own maps are not asked for a kind, so it is looked up by description in the bill
// lines. The two descriptions have to match exactly, case and spaces included; a receipt line that
// matches none still appears, with the fallback kind.
QList<VenueReceiptLine> readReceiptLines(const QJsonValue& value, const QList<VenueBillLine>& lines)
{
    // A later bill line with the same description wins.
    QHash<QString, QString> kindByDescription;
    kindByDescription.reserve(lines.size());
    for (const VenueBillLine& line : lines)
        kindByDescription.insert(line.description, line.kind);

    return readRecordList(value, [&](const QJsonObject& map) {
        QString description = jsonText(map.value(u"description"));
        // Looked up before description is moved from below; after the move it could no longer
        // serve as the key.
        QString kind = kindByDescription.value(description, QStringLiteral("other"));
        return VenueReceiptLine {
            .description = std::move(description),
            .kind = std::move(kind),
            .vatRate = jsonText(map.value(u"vat_rate")),
            .qty = readJsonInt(map.value(u"qty")),
            .unitPriceCents = readJsonInt(map.value(u"unit_price_cents")),
            .amountCents = readJsonInt(map.value(u"amount_cents")),
        };
    });
}

} // namespace

VenueBillLine readBillLine(const QJsonObject& map)
{
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so a new field goes at the same place in both.
    return VenueBillLine {
        .id = jsonText(map.value(u"id")),
        .ammoTypeId = jsonTextOrNull(map.value(u"ammo_type_id")),
        .source = jsonText(map.value(u"source")),
        .kind = jsonText(map.value(u"kind")),
        .description = jsonText(map.value(u"description")),
        .qty = readJsonInt(map.value(u"qty")),
        .unitPriceCents = readJsonInt(map.value(u"unit_price_cents")),
        .vatRate = jsonText(map.value(u"vat_rate")),
        .amountCents = readJsonInt(map.value(u"amount_cents")),
        .components = readRecordList(map.value(u"components"), readPriceComponent),
        .stornoOf = jsonTextOrNull(map.value(u"storno_of")),
        .stornoDone = jsonIsTrue(map.value(u"storno_done")),
        .loadAmmo = jsonIsTrue(map.value(u"load_ammo")),
        .reason = jsonText(map.value(u"reason")),
        .laneName = jsonText(map.value(u"lane_name")),
        .author = jsonText(map.value(u"author")),
        .authorKind = jsonText(map.value(u"author_kind")),
        .createdAt = jsonDateTimeOrNull(map.value(u"created_at")),
    };
}

VenuePayment readVenuePayment(const QJsonObject& map)
{
    return VenuePayment {
        .id = jsonText(map.value(u"id")),
        .amountCents = readJsonInt(map.value(u"amount_cents")),
        .method = jsonText(map.value(u"method")),
        .cashCents = readJsonInt(map.value(u"cash_cents")),
        .cardCents = readJsonInt(map.value(u"card_cents")),
        .receiptNo = jsonText(map.value(u"receipt_no")),
        .createdAt = jsonDateTimeOrNull(map.value(u"created_at")),
    };
}

VenueBillAmmoTotal readBillAmmoTotal(const QJsonObject& map)
{
    return VenueBillAmmoTotal {
        .ammoTypeId = jsonText(map.value(u"ammo_type_id")),
        .name = jsonText(map.value(u"name")),
        .caliber = jsonText(map.value(u"caliber")),
        .total = readJsonInt(map.value(u"total")),
    };
}

VenueBillViewer readVenueBillViewer(const QJsonObject& map)
{
    return VenueBillViewer {
        .name = jsonText(map.value(u"name")),
        .isMe = jsonIsTrue(map.value(u"is_me")),
    };
}

VenueStaleDevice readVenueStaleDevice(const QJsonObject& map)
{
    // A non-empty text in device_label wins; a missing, null, empty or non-text one falls through
    // to label. {"device_label": "", "label": "Desk"} gives "Desk".
    const QJsonValue deviceLabel = map.value(u"device_label");
    if (deviceLabel.isString() && !deviceLabel.toString().isEmpty())
        return VenueStaleDevice { .label = deviceLabel.toString() };
    return VenueStaleDevice { .label = jsonText(map.value(u"label")) };
}

VenueMemberClub readMemberClub(const QJsonObject& map)
{
    QString name = jsonText(map.value(u"name"));
    QString shortName = jsonText(map.value(u"short_name"));
    // Copies name while it still holds its text, as both are moved out below. With neither key
    // filled, both stay empty.
    if (shortName.isEmpty())
        shortName = name;
    return VenueMemberClub { .name = std::move(name), .shortName = std::move(shortName) };
}

VenueBill readVenueBill(const QJsonObject& reply)
{
    // The visit and the bill each have a "state" key; the visit's lands in visitState, the bill's
    // in state.
    const QJsonObject visit = jsonMapOrEmpty(reply.value(u"visit"));
    QList<VenueBillLine> lines = readRecordList(reply.value(u"lines"), readBillLine);
    // Needs the bill lines here, before they are moved into the result.
    QList<VenueReceiptLine> receiptLines = readReceiptLines(reply.value(u"receipt_lines"), lines);
    // Only an object gives a club, even an empty object; a missing key, null or any other type
    // leaves memberClub without a value.
    const QJsonValue memberClub = reply.value(u"member_club");
    return VenueBill {
        .version = readJsonInt(reply.value(u"version")),
        .billId = jsonTextOrNull(reply.value(u"bill_id")),
        .state = jsonText(reply.value(u"state")),
        .totalCents = readJsonInt(reply.value(u"total_cents")),
        .paidCents = readJsonInt(reply.value(u"paid_cents")),
        .dueCents = readJsonInt(reply.value(u"due_cents")),
        .visitId = jsonText(visit.value(u"visit_id")),
        .firstName = jsonText(visit.value(u"first_name")),
        .lastName = jsonText(visit.value(u"last_name")),
        .visitState = jsonText(visit.value(u"state")),
        .laneId = jsonTextOrNull(visit.value(u"lane_id")),
        .laneName = jsonText(visit.value(u"lane_name")),
        .customerKindId = jsonTextOrNull(visit.value(u"customer_kind_id")),
        .lines = std::move(lines),
        .receiptLines = std::move(receiptLines),
        .payments = readRecordList(reply.value(u"payments"), readVenuePayment),
        .shots = readRecordList(reply.value(u"shots"), readBillAmmoTotal),
        .unpriced = readRecordList(reply.value(u"unpriced"), readBillAmmoTotal),
        .viewers = readRecordList(reply.value(u"viewers"), readVenueBillViewer),
        .staleDevices = readRecordList(reply.value(u"stale_devices"), readVenueStaleDevice),
        .memberClub
        = memberClub.isObject() ? std::optional(readMemberClub(memberClub.toObject())) : std::nullopt,
    };
}

// Works on a copy, so the given bill stays as it was and can be compared with the result by ==.
VenueBill mergeBillViewers(const VenueBill& bill, const QJsonObject& presence)
{
    VenueBill updated = bill;
    // Both lists are replaced, not joined: a presence reply that lacks a key, or has a non-list
    // there, leaves that list empty.
    updated.viewers = readRecordList(presence.value(u"viewers"), readVenueBillViewer);
    updated.staleDevices = readRecordList(presence.value(u"stale_devices"), readVenueStaleDevice);
    return updated;
}
