// The catalogue and price list tabs with their editors on screen, over FakeBackend: what the lists
// show, what each editor sends, and pictures of them in Polish and German.
#include "admin/CatalogFixture.h"
#include "admin/VenueCatalogItemDialog.h"
#include "admin/VenueCatalogTab.h"
#include "admin/VenuePriceGroupDialog.h"
#include "admin/VenuePriceItemDialog.h"
#include "admin/VenuePriceTab.h"
#include "kit/format/MoneyFormat.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanSwitchRow.h"
#include "kit/venue/LodanText.h"
#include "support/ScreenChecks.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Drives the catalogue and price list tabs and their editors with simulated typing and clicks,
// then compares what they show and the parameters the fake backend recorded. The constructor
// registers a successful reply for the save functions, and a test that needs a refusal or another
// catalogue registers its own reply before the screen asks for it. Tests of whole tabs start with
// showTab, which waits for the loaded content, since the rows and buttons they look up exist only
// after that. The editor tests build dialogs directly from catalog() and read their form state.
// Expected parameters go through venueCall, so that each comparison covers the organisation and
// venue as well.
struct CatalogScreensTest : CatalogFixture {
    CatalogScreensTest()
    {
        for (const char* fn : { "lodan_venue_lane_save", "lodan_venue_customer_kind_save",
                 "lodan_venue_ammo_type_save", "lodan_venue_price_group_save",
                 "lodan_venue_price_item_group_set", "lodan_venue_price_item_members_set" })
            server.onRpc(QString::fromLatin1(fn), QJsonValue());
        server.onRpc(u"lodan_venue_price_save"_s, json(R"({"id": "new1"})"));
    }

    // The wait uses EXPECT_TRUE because ASSERT_TRUE needs a function returning void. After a
    // timeout the tab is still returned and the test goes on with a recorded failure.
    template<class Tab> Tab* showTab(QSize size = { 1000, 1400 })
    {
        host.root.resize(size);
        auto* tab = host.add(new Tab(orgId(), venueId(), &host.root));
        host.show();
        EXPECT_TRUE(waitUntil([&] { return tab->loader()->content() != nullptr; }));
        return tab;
    }
    // The ASSERT_TRUE leaves only this helper when the key is unknown, so the calling test
    // continues and fails at its own next check.
    void click(const QString& key)
    {
        auto* w = find(key);
        ASSERT_TRUE(w) << key.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // A label that does not exist gives a readable "(missing)" in the failed comparison instead of
    // a null dereference.
    QString lineText(const QString& key) const
    {
        auto* text = find<kit::LodanText>(key);
        return text ? text->text() : u"(missing)"_s;
    }
    // Clicks save in the open editor and waits until it has closed.
    void saveAndWaitForClose(QDialog* dialog, const char* saveKey)
    {
        // The QPointer turns null when the dialog is destroyed, so the wait below ends both for an
        // editor that is deleted on closing and for one that is merely hidden.
        QPointer<QDialog> open(dialog);
        clickChild(dialog, saveKey);
        EXPECT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }));
    }
    // The values must match orgId() and venueId() of the fixture, which build "org1" and "venue1"
    // at run time. The parameters are taken by value, so the caller's object is not changed. Tests
    // compare whole objects: a parameter too many fails just like a missing one, while the order
    // of insertion does not matter.
    static QJsonObject venueCall(QJsonObject parameters)
    {
        parameters.insert(u"p_org"_s, u"org1"_s);
        parameters.insert(u"p_venue"_s, u"venue1"_s);
        return parameters;
    }
};

TEST_F(CatalogScreensTest, TheCatalogueListsEachSectionInTheServersOrder)
{
    // Replaces the fixture's catalogue before the tab loads it. The entries carry no sort value
    // and a2 stands before a1, so only the order of the array can explain the order on screen.
    server.onRpc(u"lodan_venue_catalog"_s,
        json(R"({"lanes": [{"id": "l1", "name": "Tor 1", "kind": "training", "active": true},
                           {"id": "l2", "name": "Tor 2", "kind": "", "active": false},
                           {"id": "l3", "name": "Sala", "kind": "room", "active": true}],
                 "customer_kinds": [],
                 "ammo_types": [{"id": "a2", "name": "Śrut", "caliber": ""}, {"id": "a1", "name": "9 mm", "caliber": "9x19"}]})"));
    showTab<VenueCatalogTab>();
    EXPECT_EQ(lineText(u"venue-lane-line-l1"_s), u"Tor 1 · Training lane"_s);
    // A lane whose kind is empty is shown as a regular lane.
    EXPECT_EQ(lineText(u"venue-lane-line-l2"_s), u"Tor 2 · Regular lane"_s);
    EXPECT_EQ(lineText(u"venue-lane-line-l3"_s), u"Sala · Room"_s);
    EXPECT_EQ(lineText(u"venue-ammo-line-a2"_s), u"Śrut"_s) << "no caliber, the name alone";
    EXPECT_EQ(lineText(u"venue-ammo-line-a1"_s), u"9 mm · 9x19"_s);
    EXPECT_LT(find(u"venue-ammo-a2"_s)->y(), find(u"venue-ammo-a1"_s)->y());

    // Colours are read from the theme of the root widget, so the check holds whichever theme is in
    // force.
    const kit::LodanColors colors = kit::lodanColorsOf(&host.root);
    EXPECT_EQ(find<kit::LodanText>(u"venue-lane-line-l2"_s)->style().color, colors.textMuted);
    EXPECT_EQ(find<kit::LodanText>(u"venue-lane-line-l1"_s)->style().color, colors.textPrimary);
    // Gathers every text inside the row of l2, because the mark is looked for by its wording and
    // not by a key.
    QStringList l2Texts;
    for (auto* text : find(u"venue-lane-l2"_s)->findChildren<kit::LodanText*>())
        l2Texts << text->text();
    EXPECT_TRUE(l2Texts.contains(u"Inactive"_s));
    // An inactive lane can still be edited, which is how it is switched on again.
    EXPECT_TRUE(find(u"venue-edit-lane-l2"_s)->isEnabled());

    // No customer kinds yet: the count 0, the empty state and the add button.
    QWidget* customers = find(u"venue-section-customerKind"_s);
    ASSERT_TRUE(customers);
    EXPECT_EQ(customers->findChild<kit::LodanCountPill*>()->text(), u"0"_s);
    EXPECT_TRUE(customers->findChild<kit::LodanEmptyState*>());
    EXPECT_TRUE(find(u"venue-add-customerKind"_s)->isEnabled());
    // The pill counts the inactive lane too: l1, l2 and l3 make 3.
    EXPECT_EQ(find(u"venue-section-lane"_s)->findChild<kit::LodanCountPill*>()->text(), u"3"_s);
}

// Runs one open, fill, save and compare cycle per case on the same tab. The backend keeps
// answering with the fixture's catalogue, so a saved change never reaches the next case and the
// expected sort values stay valid.
TEST_F(CatalogScreensTest, EachNamedItemEditorSendsItsKindsParameters)
{
    showTab<VenueCatalogTab>();
    struct Case {
        const char* name;
        QString open;
        // Makes the user's changes in the open editor; an empty function saves the item just as it
        // was loaded.
        std::function<void(QDialog*)> fill;
        QString function;
        QJsonObject expected;
    };
    // New items carry no p_id and take the next sort value: customer kinds sorted 1 to 4 give 5,
    // ammunition types sorted 1 and 2 give 3. Edited items keep their id and sort. Names and
    // calibers are trimmed, a name of 70 characters arrives cut to 60, an empty caliber is sent as
    // an empty string, and a lane with an empty kind is saved as "regular".
    const Case cases[] = {
        { "a new customer kind after four", u"venue-add-customerKind"_s,
            [](QDialog* d) { type(d, u"venue-named-name"_s, u"  Emeryt "_s); },
            u"lodan_venue_customer_kind_save"_s,
            venueCall({ { u"p_name"_s, u"Emeryt"_s }, { u"p_sort"_s, 5 }, { u"p_active"_s, true } }) },
        { "a lane without a kind", u"venue-edit-lane-l2"_s, [](QDialog*) {}, u"lodan_venue_lane_save"_s,
            venueCall({ { u"p_id"_s, u"l2"_s }, { u"p_name"_s, u"Tor 2"_s }, { u"p_kind"_s, u"regular"_s },
                { u"p_sort"_s, 2 }, { u"p_active"_s, false } }) },
        { "a lane made a room and switched off", u"venue-edit-lane-l1"_s,
            [](QDialog* d) {
                // The menu is searched by the label on screen, "Room", while the call carries the
                // value "room".
                pick(d, u"venue-named-kind"_s, u"Room"_s);
                // Lane l1 is loaded as active, so one click switches it off.
                QTest::mouseClick(d->findChild<QWidget*>(u"venue-named-active"_s), Qt::LeftButton);
            },
            u"lodan_venue_lane_save"_s,
            venueCall({ { u"p_id"_s, u"l1"_s }, { u"p_name"_s, u"Tor 1"_s }, { u"p_kind"_s, u"room"_s },
                { u"p_sort"_s, 1 }, { u"p_active"_s, false } }) },
        { "an ammunition type without a caliber", u"venue-add-ammo"_s,
            [](QDialog* d) { type(d, u"venue-named-name"_s, QString(70, u'x')); },
            u"lodan_venue_ammo_type_save"_s,
            venueCall({ { u"p_name"_s, QString(60, u'x') }, { u"p_caliber"_s, u""_s }, { u"p_sort"_s, 3 },
                { u"p_active"_s, true } }) },
        { "an ammunition type with its caliber trimmed", u"venue-edit-ammo-a1"_s,
            [](QDialog* d) { type(d, u"venue-named-caliber"_s, u" 9x19 Para "_s); },
            u"lodan_venue_ammo_type_save"_s,
            venueCall({ { u"p_id"_s, u"a1"_s }, { u"p_name"_s, u"9 mm"_s },
                { u"p_caliber"_s, u"9x19 Para"_s }, { u"p_sort"_s, 1 }, { u"p_active"_s, true } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the editor opens, since the first load of the tab and the saves of
        // earlier cases are already in the list. In the first case, one load before the save must
        // become two.
        const qsizetype loads = calls(u"lodan_venue_catalog"_s).size();
        click(c.open);
        QDialog* dialog = openDialog();
        ASSERT_TRUE(dialog);
        c.fill(dialog);
        saveAndWaitForClose(dialog, "venue-named-save");
        EXPECT_EQ(lastCall(c.function), c.expected);
        EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_catalog"_s).size() == loads + 1; }))
            << "a save reloads the catalogue";
        // Lets pending events of the reload finish, so that the next case clicks a button of the
        // current list.
        drainEvents();
    }
    click(u"venue-add-lane"_s);
    QDialog* lane = openDialog();
    ASSERT_TRUE(lane);
    // A lane name is limited to 40 characters, unlike the 60 of an ammunition type in the case
    // above.
    EXPECT_EQ(lane->findChild<kit::KitTextField*>(u"venue-named-name"_s)->lineEdit()->maxLength(), 40);
    EXPECT_EQ(lane->findChild<kit::LodanSelectBase*>(u"venue-named-kind"_s)->shownText(), u"Regular lane"_s);
    EXPECT_FALSE(lane->findChild<QWidget*>(u"venue-named-caliber"_s));
    // Closes the editor without saving.
    lane->reject();
}

// Each editor is saved twice: first with a blank name, which must be stopped before any request,
// then with a valid one, which the backend refuses. The save task is run directly through runTask
// instead of a click, so the checks come after it has finished.
TEST_F(CatalogScreensTest, EditorsRefuseABlankNameAndKeepTheFormWhenTheServerRefuses)
{
    // The factories below capture this catalogue by reference, so it has to outlive the loop that
    // calls them.
    const VenueCatalog venue = catalog();
    host.show();
    server.onRpc(u"lodan_venue_lane_save"_s, FakeReply::databaseError(u"duplicate_name"_s));
    server.onRpc(u"lodan_venue_price_group_save"_s, FakeReply::databaseError(u"duplicate_name"_s));
    server.onRpc(u"lodan_venue_price_save"_s, FakeReply::databaseError(u"duplicate_name"_s));
    struct Editor {
        const char* name;
        std::function<AdminEditorDialog*()> make;
        // Casts to the concrete dialog, so each entry must pair this function with a factory that
        // creates the same type.
        std::function<QCoro::Task<void>(AdminEditorDialog*)> save;
        QString nameKey;
        const char* errorKey;
        QString function;
    };
    const Editor editors[] = {
        { "named item",
            [&] {
                return new VenueCatalogItemDialog(
                    &host.root, orgId(), venueId(), CatalogItemKind::lane, std::nullopt, 3);
            },
            [](AdminEditorDialog* d) { return static_cast<VenueCatalogItemDialog*>(d)->saveCatalogItem(); },
            u"venue-named-name"_s, "venue-named-error", u"lodan_venue_lane_save"_s },
        { "price group",
            [&] { return new VenuePriceGroupDialog(&host.root, orgId(), venueId(), venue, std::nullopt); },
            [](AdminEditorDialog* d) { return static_cast<VenuePriceGroupDialog*>(d)->savePriceGroup(); },
            u"venue-price-group-name"_s, "venue-price-group-error", u"lodan_venue_price_group_save"_s },
        { "price item",
            [&] { return new VenuePriceItemDialog(&host.root, orgId(), venueId(), venue, std::nullopt); },
            [](AdminEditorDialog* d) { return static_cast<VenuePriceItemDialog*>(d)->savePriceItem(); },
            u"venue-price-name"_s, "venue-price-error", u"lodan_venue_price_save"_s },
    };
    for (const Editor& e : editors) {
        SCOPED_TRACE(e.name);
        AdminEditorDialog* dialog = e.make();
        dialog->open();
        // Three spaces count as no name, because the name is trimmed before it is checked.
        type(dialog, e.nameKey, u"   "_s);
        runTask(e.save(dialog));
        EXPECT_EQ(dialog->errorText(), u"Enter a name."_s);
        EXPECT_TRUE(dialog->findChild<QWidget*>(QString::fromLatin1(e.errorKey)));
        // No request may have gone out yet; the count of exactly 1 after the second save relies on
        // this.
        EXPECT_TRUE(calls(e.function).isEmpty());

        type(dialog, e.nameKey, u"Nowa"_s);
        // Only an editor that has a price field gets a value typed in, which lets one loop serve
        // all the editors.
        if (dialog->findChild<kit::KitTextField*>(u"venue-price-value"_s))
            type(dialog, u"venue-price-value"_s, u"10"_s);
        runTask(e.save(dialog));
        EXPECT_EQ(calls(e.function).size(), 1);
        EXPECT_TRUE(dialog->isVisible()) << "a refused save keeps the dialog open";
        // After a refusal the editor must be usable again: no longer busy, its button enabled, a
        // message shown and the typed name intact, so the user can correct it and retry.
        EXPECT_FALSE(dialog->isBusy());
        EXPECT_TRUE(dialog->saveButton()->isEnabled());
        EXPECT_TRUE(dialog->errorText() && !dialog->errorText()->isEmpty());
        EXPECT_EQ(dialog->findChild<kit::KitTextField*>(e.nameKey)->text(), u"Nowa"_s);
        dialog->reject();
        delete dialog;
    }
}

TEST_F(CatalogScreensTest, ThePriceListShowsItsRowsInOrderAndItsGroups)
{
    auto* tab = showTab<VenuePriceTab>();
    QList<int> tops;
    // Rows are ordered by kind first and by sort within a kind. The unknown kind of p5 comes
    // before the rest despite its sort of 9, then the lanes p3 (sort 2) and p1 (sort 5), then the
    // ammunition p2 and the package p4.
    for (const char* id : { "p5", "p3", "p1", "p2", "p4" }) {
        QWidget* row = find(u"venue-price-row-"_s + QString::fromLatin1(id));
        ASSERT_TRUE(row) << id;
        tops << row->y();
    }
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
    // The expected text comes from the same formatter the money module offers, so the test does
    // not fix separators or the place of the currency.
    EXPECT_EQ(lineText(u"venue-price-amount-p4"_s), formatCents(19900));
    const kit::LodanColors colors = kit::lodanColorsOf(&host.root);
    EXPECT_EQ(find<kit::LodanText>(u"venue-price-name-p3"_s)->style().color, colors.textMuted);
    EXPECT_EQ(find<QPushButton>(u"venue-price-group-edit-g1"_s)->text(), u"Weekend"_s);
    // An inactive group stays in the list, marked in its button text, so that it can still be
    // opened.
    EXPECT_EQ(find<QPushButton>(u"venue-price-group-edit-g2"_s)->text(), u"Stare (Inactive)"_s);
    EXPECT_TRUE(find(u"venue-price-group-add"_s));

    // The new reply takes effect only with the reload below; the list on screen still comes from
    // the earlier one.
    server.onRpc(u"lodan_venue_catalog"_s, json(R"({"price_items": [], "price_groups": []})"));
    tab->loader()->reload();
    // The replaced list goes with a deferred delete: wait until only the new header is left.
    ASSERT_TRUE(waitUntil([&] {
        return find(u"venue-price-empty"_s) != nullptr
            && tab->findChildren<kit::LodanSectionHeader*>().size() == 1;
    }));
    // With a single header left, findChild can only return the one of the empty price list.
    EXPECT_EQ(tab->findChild<kit::LodanSectionHeader*>()->countPill()->text(), u"0"_s);
    EXPECT_TRUE(find(u"venue-price-add"_s)->isEnabled());
    EXPECT_TRUE(find(u"venue-price-group-add"_s)->isEnabled());
}

// Saves a new group and then an existing one. The three groups are sorted 1 to 3, so the new one
// is sent with sort 4 and without an id.
TEST_F(CatalogScreensTest, TheGroupEditorSendsTheNameTrimmedAndTheSortItKeeps)
{
    showTab<VenuePriceTab>();
    click(u"venue-price-group-add"_s);
    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    type(dialog, u"venue-price-group-name"_s, u"  Juniorzy "_s);
    saveAndWaitForClose(dialog, "venue-price-group-save");
    EXPECT_EQ(lastCall(u"lodan_venue_price_group_save"_s),
        venueCall({ { u"p_name"_s, u"Juniorzy"_s }, { u"p_sort"_s, 4 }, { u"p_active"_s, true } }));

    // The save reloads the list, so the button of g3 is awaited and pending events are handled
    // before it is clicked.
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-price-group-edit-g3"_s) != nullptr; }));
    drainEvents();
    click(u"venue-price-group-edit-g3"_s);
    dialog = openDialog();
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QWidget*>(u"venue-price-group-active"_s), Qt::LeftButton);
    saveAndWaitForClose(dialog, "venue-price-group-save");
    // Only p_active differs from the loaded group; the id, name and sort go back as they came.
    EXPECT_EQ(lastCall(u"lodan_venue_price_group_save"_s),
        venueCall({ { u"p_id"_s, u"g3"_s }, { u"p_name"_s, u"Szkolenia"_s }, { u"p_sort"_s, 3 },
            { u"p_active"_s, false } }));
}

TEST_F(CatalogScreensTest, ThePriceItemEditorFollowsTheKind)
{
    host.show();
    VenueCatalog venue = catalog();
    auto* dialog = new VenuePriceItemDialog(&host.root, orgId(), venueId(), venue, std::nullopt);
    dialog->open();
    // Captures the dialog pointer by reference, so the same helper reads whichever dialog is
    // assigned to it later in the test.
    const auto shown = [&](const char* key) {
        auto* select = dialog->findChild<kit::LodanSelectBase*>(QString::fromLatin1(key));
        return select ? select->shownText() : u"(none)"_s;
    };
    // A new item starts as a lane priced per hour at 23% and open to any lane and customer.
    EXPECT_EQ(shown("venue-price-kind"), u"Lane"_s);
    EXPECT_EQ(shown("venue-price-unit"), u"per hour"_s);
    EXPECT_EQ(shown("venue-price-vat"), u"23%"_s);
    EXPECT_EQ(shown("venue-price-lanekind"), u"Any lane"_s);
    EXPECT_EQ(shown("venue-price-customer"), u"Any customer"_s);
    EXPECT_EQ(shown("venue-price-group"), u"No group"_s);
    EXPECT_TRUE(dialog->findChild<kit::LodanSwitchRow*>(u"venue-price-members"_s));
    EXPECT_FALSE(dialog->findChild<QWidget*>(u"venue-price-ammo"_s));

    pick(dialog, u"venue-price-kind"_s, u"Ammunition"_s);
    // The form holds the value "ammo" while the menu shows "Ammunition". The wait is needed
    // because the fields checked next depend on the new kind.
    ASSERT_TRUE(waitUntil([&] { return dialog->form().kind == u"ammo"_s; }));
    EXPECT_FALSE(dialog->findChild<QWidget*>(u"venue-price-members"_s));
    // The first ammunition type of the catalogue is preselected, with its caliber in brackets.
    EXPECT_EQ(shown("venue-price-ammo"), u"9 mm (9x19)"_s);
    EXPECT_FALSE(dialog->findChild<QWidget*>(u"venue-ammo-component-add"_s));

    pick(dialog, u"venue-price-kind"_s, u"Package"_s);
    ASSERT_TRUE(waitUntil([&] { return dialog->form().kind == u"package"_s; }));
    // Changing the kind also changes the unit, which was per hour for the new lane item.
    EXPECT_EQ(shown("venue-price-unit"), u"per item"_s);
    // Fills the package up to its limit. The add button is looked up anew in each pass, as the
    // form may have been rebuilt after the previous click, and each click waits until the form has
    // counted it.
    for (int i = 0; i < kMaxPriceComponents; ++i) {
        auto* add = dialog->findChild<QPushButton*>(u"venue-component-add"_s);
        ASSERT_TRUE(add && add->isEnabled()) << i;
        QTest::mouseClick(add, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return dialog->form().components.size() == i + 1; }));
    }
    // Keys count from 0, so component 29 is the thirtieth and last. At the limit the add button is
    // disabled, and removing one component, which leaves 29, enables it again.
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QWidget*>(u"venue-component-29"_s) != nullptr; }));
    EXPECT_FALSE(dialog->findChild<QPushButton*>(u"venue-component-add"_s)->isEnabled());
    QTest::mouseClick(dialog->findChild<QWidget*>(u"venue-component-remove-0"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog->form().components.size() == 29; }));
    EXPECT_TRUE(
        waitUntil([&] { return dialog->findChild<QPushButton*>(u"venue-component-add"_s)->isEnabled(); }));
    dialog->reject();
    delete dialog;

    // Without groups in the catalogue the group select is not offered; an inactive group only to its items.
    VenueCatalog noGroups = venue;
    // Cleared in a copy, because the last part of the test still needs the groups of venue.
    noGroups.priceGroups.clear();
    dialog = new VenuePriceItemDialog(&host.root, orgId(), venueId(), noGroups, std::nullopt);
    // The dialog is not opened here: its fields already exist once it is constructed.
    EXPECT_FALSE(dialog->findChild<QWidget*>(u"venue-price-group"_s));
    delete dialog;
    VenuePriceItem inOldGroup = priceItem(venue, u"p1"_s);
    // Item p1 belongs to the active g1; moving it to the inactive g2 makes the select keep
    // offering that group.
    inOldGroup.groupId = u"g2"_s;
    dialog = new VenuePriceItemDialog(&host.root, orgId(), venueId(), venue, inOldGroup);
    EXPECT_EQ(shown("venue-price-group"), u"Group: Stare"_s);
    delete dialog;
}

} // namespace
