/*
 * Feeds JSON replies through readVenueCatalog and compares the records that come out, then checks
 * that withSections returns a new catalog and leaves its argument alone. The JSON mixes numbers,
 * numeric text and wrongly typed flags, so the expected values pin down how lenient the reading is
 * field by field. Sections inside the reply itself are ignored; a catalog gets them through
 * withSections.
 */
#include "core/records/VenueCatalog.h"

#include "core/records/RecordJson.h"

#include <gtest/gtest.h>

TEST(VenueCatalogTest, ReadsEveryListOfTheReply)
{
    // The bare "x" among the lanes is no object, and the one-lane result below shows that it is
    // dropped without failing the rest of the list.
    const VenueCatalog catalog = readVenueCatalog(jsonObject(R"({
      "lanes": [{"id": "l-1", "name": "Lane 1", "kind": "regular", "sort": 2, "active": false}, "x"],
      "customer_kinds": [{"id": "c-1", "name": "Member"}],
      "ammo_types": [{"id": "a-1", "name": "9 mm", "caliber": "9x19", "sort": "1"}],
      "price_items": [{"id": "p-1", "kind": "package", "name": "Starter", "unit": "pcs",
                       "unit_price_cents": "19900", "vat_rate": "23", "lane_kind": "", "customer_kind_id": "c-1",
                       "ammo_type_id": null, "group_id": "g-1", "for_members": "true", "sort": 4,
                       "components": [{"component_kind": "time", "minutes": 60}]}],
      "price_groups": [{"id": "g-1", "name": "Packages", "sort": 1, "active": "false"}],
      "sections": [{"id": "s-1"}]
    })"));
    EXPECT_EQ(catalog.lanes,
        (QList<VenueCatalogItem> { { .id = "l-1",
            .name = "Lane 1",
            .kind = "regular",
            .caliber = {},
            .sort = 2,
            .active = false } }));
    ASSERT_EQ(catalog.customerKinds.size(), 1);
    EXPECT_TRUE(catalog.customerKinds[0].active);
    ASSERT_EQ(catalog.ammoTypes.size(), 1);
    EXPECT_EQ(catalog.ammoTypes[0].caliber, "9x19");
    EXPECT_EQ(catalog.ammoTypes[0].sort, 1);
    // Quoted "19900" becomes the number 19900, but quoted "true" leaves forMembers false, and an
    // empty lane_kind becomes none instead of empty text. Active is not sent and comes out true;
    // the component sent without qty gets 0.
    EXPECT_EQ(catalog.priceItems,
        (QList<VenuePriceItem> { {
            .id = "p-1",
            .kind = "package",
            .name = "Starter",
            .unit = "pcs",
            .unitPriceCents = 19900,
            .vatRate = "23",
            .laneKind = std::nullopt,
            .customerKindId = QStringLiteral("c-1"),
            .ammoTypeId = std::nullopt,
            .groupId = QStringLiteral("g-1"),
            .forMembers = false,
            .sort = 4,
            .active = true,
            .components = { { .componentKind = "time",
                .ammoTypeId = std::nullopt,
                .qty = 0,
                .minutes = 60,
                .label = {} } },
        } }));
    // The quoted "false" is not a JSON boolean, so the group stays active.
    EXPECT_EQ(catalog.priceGroups,
        (QList<VenuePriceGroup> { { .id = "g-1", .name = "Packages", .sort = 1, .active = true } }));
    EXPECT_TRUE(catalog.sections.isEmpty()) << "sections come from their own call";
}

TEST(VenueCatalogTest, SectionsAreFilledIntoACopy)
{
    const VenueCatalog catalog = readVenueCatalog(jsonObject(R"({"lanes": [{"id": "l-1"}]})"));
    const VenueCatalog withOne
        = withSections(catalog, { readVenueCatalogItem(jsonObject(R"({"id": "s-1"})")) });
    ASSERT_EQ(withOne.sections.size(), 1);
    EXPECT_EQ(withOne.sections[0].id, "s-1");
    EXPECT_EQ(withOne.lanes, catalog.lanes);
    EXPECT_TRUE(catalog.sections.isEmpty());
}
