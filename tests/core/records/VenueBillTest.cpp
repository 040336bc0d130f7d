/*
 * Bill replies written as JSON text are read by readVenueBill, and the resulting records are
 * compared field by field or as a whole. One large reply serves both the reading test and the
 * presence test, which merges a second, smaller reply into the bill already read. Price components
 * are checked in the writing direction as well, with one kind read back. Odd values stand beside
 * good ones, so a case passes only when the reader repairs or skips them without losing their
 * neighbours.
 */
#include "core/records/VenueBill.h"

#include "core/records/RecordJson.h"

#include <gtest/gtest.h>

namespace {

// Good and odd values are mixed on purpose: numbers as text, padded texts, a date that is none,
// and stray entries such as "junk" and 7 in lists of objects. The expectations below depend on
// these details, and the presence test uses the reply too.
const char* const kBillReply = R"({
  "version": 7, "bill_id": "b-1", "state": "open",
  "total_cents": 12500, "paid_cents": "2500", "due_cents": 10000.9,
  "visit": {"visit_id": " v-9 ", "first_name": "Anna", "last_name": "Nowak", "state": "present",
            "lane_id": "", "lane_name": "Lane 3", "customer_kind_id": "ck-1"},
  "lines": [
    {"id": "l-1", "ammo_type_id": "a-9", "source": "axis", "kind": "ammo", "description": "9 mm rounds",
     "qty": 50, "unit_price_cents": 150, "vat_rate": "23", "amount_cents": 7500,
     "components": [{"component_kind": "ammo", "ammo_type_id": "a-9", "qty": 50}, "junk"],
     "storno_done": true, "load_ammo": true, "reason": "", "lane_name": "Lane 3",
     "author": "Jan", "author_kind": "staff", "created_at": "2024-05-06T10:00:00Z"},
    {"id": "l-2", "kind": "storno", "description": "9 mm rounds", "qty": -10, "amount_cents": -1500,
     "storno_of": "l-1", "storno_done": "true", "created_at": "yesterday"},
    7
  ],
  "receipt_lines": [
    {"description": " 9 mm rounds ", "vat_rate": 23, "qty": "40", "unit_price_cents": 150, "amount_cents": 6000},
    {"description": "Coffee", "qty": "two"}
  ],
  "payments": [{"id": "p-1", "amount_cents": 2500, "method": "cash", "cash_cents": 2500, "card_cents": 0,
                "receipt_no": 123, "created_at": "2024-05-06T10:05:00+02:00"}],
  "shots": [{"ammo_type_id": "a-9", "name": "9 mm", "caliber": "9x19", "total": 40}],
  "unpriced": [{"ammo_type_id": "a-22", "total": "5"}],
  "viewers": [{"name": "Till 2", "is_me": "true"}, {"name": "Till 1", "is_me": true}],
  "stale_devices": [{"device_label": "Phone A", "label": "ignored"}, {"device_label": "", "label": " Tablet "},
                    {"device_label": 5, "label": "Kiosk"}],
  "member_club": {"name": "City Shooting Club", "short_name": ""}
})";

} // namespace

TEST(VenueBillTest, ReadsAWholeBillReply)
{
    const VenueBill bill = readVenueBill(jsonObject(kBillReply));

    EXPECT_EQ(bill.version, 7);
    EXPECT_EQ(bill.billId, QStringLiteral("b-1"));
    EXPECT_EQ(bill.state, "open");
    EXPECT_EQ(bill.totalCents, 12500);
    // Cents may arrive as the text "2500", and a fraction is cut off rather than rounded: 10000.9
    // gives 10000.
    EXPECT_EQ(bill.paidCents, 2500);
    EXPECT_EQ(bill.dueCents, 10000);
    EXPECT_EQ(bill.visitId, "v-9");
    EXPECT_EQ(bill.firstName, "Anna");
    EXPECT_EQ(bill.lastName, "Nowak");
    EXPECT_EQ(bill.visitState, "present");
    // An empty lane id means no lane, so code that tests for a lane needn't check for empty text
    // as well. The visit id above only loses its spaces.
    EXPECT_EQ(bill.laneId, std::nullopt);
    EXPECT_EQ(bill.laneName, "Lane 3");
    EXPECT_EQ(bill.customerKindId, QStringLiteral("ck-1"));

    // The list had three entries; the bare 7 is not an object and is skipped. The count is
    // asserted because the lines below index into the list.
    ASSERT_EQ(bill.lines.size(), 2);
    const VenueBillLine& line = bill.lines[0];
    EXPECT_EQ(line.ammoTypeId, QStringLiteral("a-9"));
    EXPECT_EQ(line.qty, 50);
    EXPECT_EQ(line.unitPriceCents, 150);
    EXPECT_EQ(line.amountCents, 7500);
    EXPECT_EQ(line.vatRate, "23");
    EXPECT_EQ(line.components,
        (QList<VenuePriceComponent> { { .componentKind = "ammo",
            .ammoTypeId = QStringLiteral("a-9"),
            .qty = 50,
            .minutes = 0,
            .label = {} } }));
    EXPECT_TRUE(line.stornoDone);
    EXPECT_TRUE(line.loadAmmo);
    EXPECT_EQ(line.createdAt, QDateTime(QDate(2024, 5, 6), QTime(10, 0), Qt::UTC));
    const VenueBillLine& storno = bill.lines[1];
    EXPECT_EQ(storno.stornoOf, QStringLiteral("l-1"));
    EXPECT_FALSE(storno.stornoDone) << "the text true is not the JSON value true";
    EXPECT_EQ(storno.amountCents, -1500);
    // A date that can't be parsed leaves the field empty and the line itself stays in the bill.
    EXPECT_EQ(storno.createdAt, std::nullopt);

    ASSERT_EQ(bill.receiptLines.size(), 2);
    // The description is trimmed before it is matched. Both bill lines are called "9 mm rounds",
    // and the later one is the storno, so the receipt line takes that kind and not "ammo". The VAT
    // rate 23 becomes text and the quantity "40" a number.
    EXPECT_EQ(bill.receiptLines[0],
        (VenueReceiptLine { .description = "9 mm rounds",
            .kind = "storno",
            .vatRate = "23",
            .qty = 40,
            .unitPriceCents = 150,
            .amountCents = 6000 }));
    EXPECT_EQ(bill.receiptLines[1].kind, "other");
    // The text "two" is no number and gives 0 instead of failing the whole reply.
    EXPECT_EQ(bill.receiptLines[1].qty, 0);

    ASSERT_EQ(bill.payments.size(), 1);
    EXPECT_EQ(bill.payments[0].receiptNo, "123");
    // The offset is applied: 10:05 at +02:00 is 08:05 UTC.
    EXPECT_EQ(bill.payments[0].createdAt, QDateTime(QDate(2024, 5, 6), QTime(8, 5), Qt::UTC));
    EXPECT_EQ(bill.shots,
        (QList<VenueBillAmmoTotal> {
            { .ammoTypeId = "a-9", .name = "9 mm", .caliber = "9x19", .total = 40 } }));
    EXPECT_EQ(bill.unpriced,
        (QList<VenueBillAmmoTotal> { { .ammoTypeId = "a-22", .name = {}, .caliber = {}, .total = 5 } }));
    // The text "true" doesn't mark a viewer as this device; only the JSON value does. The order of
    // the reply is kept.
    EXPECT_EQ(bill.viewers,
        (QList<VenueBillViewer> { { .name = "Till 2", .isMe = false }, { .name = "Till 1", .isMe = true } }));
    // device_label wins over label when it holds text, so "ignored" never shows. An empty one
    // falls back to the trimmed label, and so does the number 5, although the numeric receipt
    // number above was accepted as text.
    EXPECT_EQ(bill.staleDevices,
        (QList<VenueStaleDevice> { { .label = "Phone A" }, { .label = "Tablet" }, { .label = "Kiosk" } }));
    EXPECT_EQ(bill.memberClub,
        (VenueMemberClub { .name = "City Shooting Club", .shortName = "City Shooting Club" }));
}

TEST(VenueBillTest, MissingAndMistypedFieldsTakeDefaults)
{
    // An empty reply and one with wrong types must both equal a default bill: an array for the
    // visit, a map for the lines, a text for the club and true for an amount count as missing.
    for (const char* reply :
        { "{}",
            R"({"version": "x", "visit": [1], "lines": {"a": 1}, "member_club": "club", "total_cents": true})" }) {
        SCOPED_TRACE(reply);
        const VenueBill bill = readVenueBill(jsonObject(reply));
        EXPECT_EQ(bill, VenueBill {});
        EXPECT_EQ(bill.memberClub, std::nullopt);
        EXPECT_TRUE(bill.visitId.isEmpty());
    }
}

TEST(VenueBillTest, ReceiptLineKindComesFromTheLastBillLineWithItsDescription)
{
    const VenueBill bill = readVenueBill(jsonObject(R"({
      "lines": [{"description": "Lane hour", "kind": "lane"}, {"description": "Lane hour", "kind": "package"},
                {"description": "Target", "kind": "item"}],
      "receipt_lines": [{"description": "Lane hour"}, {"description": "Target"}, {"description": "Lane"}, {}]
    })"));
    QStringList kinds;
    for (const VenueReceiptLine& line : bill.receiptLines)
        kinds.append(line.kind);
    // "Lane hour" occurs twice and the later kind, package, wins. "Lane" is only the start of a
    // description and doesn't match, and the receipt line without a description finds no partner
    // either.
    EXPECT_EQ(kinds, (QStringList { "package", "item", "other", "other" }));
}

TEST(VenueBillTest, PresenceReplacesOnlyViewersAndStaleDevices)
{
    const VenueBill bill = readVenueBill(jsonObject(kBillReply));
    // The update also carries a version and an amount due, which must not get through: a presence
    // message can't change what is owed. It has no stale_devices, and that empties the list
    // instead of keeping the old devices.
    const VenueBill updated = mergeBillViewers(bill,
        jsonObject(R"({"viewers": [{"name": "Office", "is_me": true}], "version": 99, "due_cents": 0})"));

    EXPECT_EQ(updated.viewers, (QList<VenueBillViewer> { { .name = "Office", .isMe = true } }));
    EXPECT_TRUE(updated.staleDevices.isEmpty());
    // Comparing with a copy of the original that differs in just two fields catches a change to
    // any other field that equality covers.
    VenueBill expected = bill;
    expected.viewers = updated.viewers;
    expected.staleDevices = {};
    EXPECT_EQ(updated, expected);
}

TEST(VenueBillTest, PriceComponentWritesOnlyTheFieldsOfItsKind)
{
    // All payload fields are filled, so a field written for the wrong kind would show up in the
    // comparison.
    const VenuePriceComponent full {
        .componentKind = {}, .ammoTypeId = QStringLiteral("a-1"), .qty = 3, .minutes = 60, .label = "Target"
    };
    const auto withKind = [&](const char* kind) {
        VenuePriceComponent component = full;
        component.componentKind = kind;
        return writePriceComponent(component);
    };
    EXPECT_EQ(withKind("ammo"), jsonObject(R"({"component_kind": "ammo", "ammo_type_id": "a-1", "qty": 3})"));
    EXPECT_EQ(withKind("instructor"), jsonObject(R"({"component_kind": "instructor", "minutes": 60})"));
    EXPECT_EQ(withKind("time"), jsonObject(R"({"component_kind": "time", "minutes": 60})"));
    EXPECT_EQ(withKind("other"), jsonObject(R"({"component_kind": "other", "label": "Target"})"));
    // For an unknown kind only the kind itself is written, although the component holds an id, a
    // quantity, minutes and a label.
    EXPECT_EQ(withKind("bonus"), jsonObject(R"({"component_kind": "bonus"})"));

    // Reading back what was written keeps the id and the quantity, so writer and reader agree on
    // the field names.
    const VenuePriceComponent ammo = readPriceComponent(withKind("ammo"));
    EXPECT_EQ(ammo.ammoTypeId, QStringLiteral("a-1"));
    EXPECT_EQ(ammo.qty, 3);
}
