// A manager adds a package to the price list over FakeBackend: two components and a group, the group
// call fails, the manager saves again, and the server ends up with one item.
#include "admin/CatalogFixture.h"
#include "admin/VenuePriceTab.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

struct PriceListFlow : CatalogFixture {
    PriceListFlow()
    {
        server.onRpc(u"lodan_venue_price_save"_s, json(R"({"id": "new1"})"));
        server.onceRpc(
            u"lodan_venue_price_item_group_set"_s, FakeReply::databaseError(u"price_group_missing"_s));
        server.onRpc(u"lodan_venue_price_item_group_set"_s, QJsonValue());
    }
};

TEST_F(PriceListFlow, AFailedGroupCallIsRetriedWithoutASecondItem)
{
    host.root.resize(1100, 1300);
    host.add(new VenuePriceTab(orgId(), venueId(), &host.root));
    host.show();
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-price-add"_s) != nullptr; }));

    QTest::mouseClick(find(u"venue-price-add"_s), Qt::LeftButton);
    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    pick(dialog, u"venue-price-kind"_s, u"Package"_s);
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QWidget*>(u"venue-component-add"_s) != nullptr; }));
    type(dialog, u"venue-price-name"_s, u" Pakiet rodzinny "_s);
    type(dialog, u"venue-price-value"_s, u"149,5"_s);
    for (int row = 0; row < 2; ++row) {
        QTest::mouseClick(dialog->findChild<QWidget*>(u"venue-component-add"_s), Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] { return dialog->findChild<QWidget*>(u"venue-component-value-%1"_s.arg(row)) != nullptr; }));
    }
    type(dialog, u"venue-component-value-0"_s, u"40"_s);
    pick(dialog, u"venue-component-kind-1"_s, u"Instructor"_s);
    ASSERT_TRUE(
        waitUntil([&] { return dialog->findChild<QWidget*>(u"venue-component-ammo-1"_s) == nullptr; }));
    type(dialog, u"venue-component-value-1"_s, u"90"_s);
    pick(dialog, u"venue-price-group"_s, u"Group: Szkolenia"_s);

    // The item is saved, its group is refused: the dialog stays with the error.
    clickChild(dialog, "venue-price-save");
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QWidget*>(u"venue-price-error"_s) != nullptr; }));
    EXPECT_TRUE(dialog->isVisible());
    // The unit stays the one the new item opened with.
    const QJsonObject item = json(R"({"kind": "package", "name": "Pakiet rodzinny", "unit": "per_hour",
        "unit_price_cents": 14950, "vat_rate": "23", "lane_kind": null, "customer_kind_id": null, "sort": 6,
        "active": true, "components": [{"component_kind": "ammo", "ammo_type_id": "a1", "qty": 40},
                                        {"component_kind": "instructor", "minutes": 90}]})");
    EXPECT_EQ(lastCall(u"lodan_venue_price_save"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_item"_s, item } }));

    // Saving again changes the item the first save made and sets its group.
    const qsizetype loads = calls(u"lodan_venue_catalog"_s).size();
    QPointer<QDialog> open(dialog);
    clickChild(dialog, "venue-price-save");
    ASSERT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_catalog"_s).size() == loads + 1; }));

    const QList<QJsonObject> saves = sent(u"lodan_venue_price_save"_s);
    ASSERT_EQ(saves.size(), 2);
    EXPECT_EQ(std::count_if(
                  saves.begin(), saves.end(), [](const QJsonObject& s) { return !s.contains(u"p_id"_s); }),
        1);
    EXPECT_EQ(saves[1],
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_id"_s, u"new1"_s },
            { u"p_item"_s, item } }));
    const QJsonObject group { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
        { u"p_item"_s, u"new1"_s }, { u"p_group"_s, u"g3"_s } };
    EXPECT_EQ(sent(u"lodan_venue_price_item_group_set"_s), (QList<QJsonObject> { group, group }));
    EXPECT_TRUE(calls(u"lodan_venue_price_item_members_set"_s).isEmpty());
}

} // namespace
