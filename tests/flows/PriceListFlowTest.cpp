// A manager at the price list in the program's window: a package with two components and a group,
// whose group call fails once and is saved again without a second item; a long package whose
// refusal is shown in view and whose form stays where it was scrolled to when it grows; and a
// save low in a long list that leaves the list where it was.
#include "flows/AdminFlowFixture.h"

#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

struct PriceListFlow : AdminFlowFixture {
    QList<QJsonObject> sent(const QString& function) const
    {
        QList<QJsonObject> out;
        for (const FakeRequest& request : calls(function))
            out.append(request.json());
        return out;
    }
    QScrollBar* scrollBar(const QString& key) const
    {
        auto* scroll = shown<QScrollArea>(key);
        return scroll ? scroll->verticalScrollBar() : nullptr;
    }
    void addComponents(int count)
    {
        for (int i = 0; i < count; ++i) {
            const qsizetype before = componentRows();
            click(u"venue-component-add"_s);
            ASSERT_TRUE(waitUntil([&] { return componentRows() == before + 1; }));
        }
    }
    qsizetype componentRows() const
    {
        qsizetype rows = 0;
        while (shown(u"venue-component-value-%1"_s.arg(rows)))
            ++rows;
        return rows;
    }
};

TEST_F(PriceListFlow, AFailedGroupCallIsRetriedWithoutASecondItem)
{
    server.onRpc(u"lodan_venue_price_save"_s, json(R"({"id": "new1"})"));
    server.onceRpc(u"lodan_venue_price_item_group_set"_s, FakeReply::databaseError(u"price_group_missing"_s));
    startSignedIn();
    openTab(u"prices"_s);
    click(u"venue-price-add"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->objectName(), u"venue-price-dialog"_s);
    pick(u"venue-price-kind"_s, u"Package"_s);
    type(u"venue-price-name"_s, u" Pakiet rodzinny "_s);
    type(u"venue-price-value"_s, u"149,5"_s);
    addComponents(2);
    type(u"venue-component-value-0"_s, u"40"_s);
    pick(u"venue-component-kind-1"_s, u"Instructor"_s);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"venue-component-ammo-1"_s); }));
    type(u"venue-component-value-1"_s, u"90"_s);
    pick(u"venue-price-group"_s, u"Group: Usługi"_s);

    // The item is saved, its group is refused: the dialog stays with the error in view.
    click(u"venue-price-save"_s);
    ASSERT_TRUE(waitInView(u"venue-price-error"_s));
    EXPECT_TRUE(dialog->isVisible());
    // The unit stays the one the new item opened with; the new item goes after the nine listed.
    const QJsonObject item = json(R"({"kind": "package", "name": "Pakiet rodzinny", "unit": "per_hour",
        "unit_price_cents": 14950, "vat_rate": "23", "lane_kind": null, "customer_kind_id": null, "sort": 10,
        "active": true, "components": [{"component_kind": "ammo", "ammo_type_id": "am-1", "qty": 40},
                                        {"component_kind": "instructor", "minutes": 90}]})");
    EXPECT_EQ(lastCall(u"lodan_venue_price_save"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_item"_s, item } }));

    // Saving again changes the item the first save made and sets its group.
    const qsizetype loads = calls(u"lodan_venue_catalog"_s).size();
    click(u"venue-price-save"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_catalog"_s).size() == loads + 1; }));

    const QList<QJsonObject> saves = sent(u"lodan_venue_price_save"_s);
    ASSERT_EQ(saves.size(), 2);
    EXPECT_EQ(saves[1],
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_id"_s, u"new1"_s },
            { u"p_item"_s, item } }));
    const QJsonObject group { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s },
        { u"p_item"_s, u"new1"_s }, { u"p_group"_s, u"pg-2"_s } };
    EXPECT_EQ(sent(u"lodan_venue_price_item_group_set"_s), (QList<QJsonObject> { group, group }));
    EXPECT_TRUE(calls(u"lodan_venue_price_item_members_set"_s).isEmpty());
}

TEST_F(PriceListFlow, ALongPackageKeepsItsPlaceAsItGrowsAndShowsARefusalInView)
{
    server.onRpc(u"lodan_venue_price_save"_s, FakeReply::databaseError(u"forbidden"_s));
    startSignedIn();
    openTab(u"prices"_s);
    click(u"venue-price-add"_s);
    ASSERT_TRUE(waitForDialog());
    pick(u"venue-price-kind"_s, u"Package"_s);
    type(u"venue-price-name"_s, u"Pakiet klubowy"_s);
    type(u"venue-price-value"_s, u"300"_s);
    addComponents(8);
    QScrollBar* bar = scrollBar(u"venue-price-dialog-scroll"_s);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; })) << "the form does not scroll at 1366x768";

    // Scrolled to its end, the form grows by a row there and stays at its end.
    bar->setValue(bar->maximum());
    addComponents(1);
    EXPECT_TRUE(waitInView(u"venue-component-add"_s)) << "the rebuild lost the place";
    EXPECT_GT(bar->value(), 0);

    for (int row = 0; row < 9; ++row)
        type(u"venue-component-value-%1"_s.arg(row), u"10"_s);
    bar->setValue(0);
    click(u"venue-price-save"_s);
    EXPECT_TRUE(waitInView(u"venue-price-error"_s)) << "the refusal is out of sight";
    EXPECT_EQ(edit(u"venue-price-name"_s)->text(), u"Pakiet klubowy"_s);
}

TEST_F(PriceListFlow, ASaveLowInALongListLeavesTheListWhereItWas)
{
    QJsonArray items;
    for (int i = 1; i <= 30; ++i)
        items.append(QJsonObject { { u"id"_s, u"pi-%1"_s.arg(i) }, { u"kind"_s, u"target"_s },
            { u"name"_s, u"Tarcza %1"_s.arg(i) }, { u"unit"_s, u"piece"_s },
            { u"unit_price_cents"_s, 100 * i }, { u"vat_rate"_s, u"8"_s }, { u"sort"_s, i },
            { u"active"_s, true } });
    server.onRpc(u"lodan_venue_catalog"_s, QJsonObject { { u"price_items"_s, items } });
    startSignedIn();
    openTab(u"prices"_s);
    ASSERT_TRUE(waitFor(u"venue-price-edit-pi-30"_s));
    const QPointer<QScrollArea> list = shown<QScrollArea>(u"venue-price-scroll"_s);
    ASSERT_TRUE(list);
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitInView(u"venue-price-edit-pi-30"_s));
    const int place = bar->value();

    const qsizetype loads = calls(u"lodan_venue_catalog"_s).size();
    click(u"venue-price-edit-pi-30"_s);
    ASSERT_TRUE(waitForDialog());
    type(u"venue-price-value"_s, u"31"_s);
    click(u"venue-price-save"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_catalog"_s).size() == loads + 1; }));
    // The list is built again from the new load, in the same place.
    ASSERT_TRUE(waitUntil([&] { return list.isNull() && scrollBar(u"venue-price-scroll"_s); }));
    EXPECT_TRUE(waitUntil([&] { return scrollBar(u"venue-price-scroll"_s)->value() == place; }))
        << "at " << scrollBar(u"venue-price-scroll"_s)->value() << " instead of " << place;
    EXPECT_TRUE(waitInView(u"venue-price-edit-pi-30"_s));
}

} // namespace
