// Pictures of the catalogue and price list tabs and their editors in Polish and German, at the
// narrowest and widest widths of a manager's window.
#include "admin/CatalogFixture.h"
#include "admin/VenueCatalogItemDialog.h"
#include "admin/VenueCatalogTab.h"
#include "admin/VenuePriceGroupDialog.h"
#include "admin/VenuePriceItemDialog.h"
#include "admin/VenuePriceTab.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

using namespace Qt::StringLiterals;

namespace {

// Builds each tab and editor for every language, lets it settle and passes it to
// screenshotLooksRight under a screen name and a state. The language is set before the widgets are
// created, so their texts are made in it. The picture helpers delete the widget they have shown,
// which keeps one picture from leaking into the next.
struct CatalogScreenshotsTest : CatalogFixture {
    // The short name becomes the first part of the picture's state, as in "pl-480".
    static constexpr std::pair<QLocale::Language, const char*> kLanguages[]
        = { { QLocale::Polish, "pl" }, { QLocale::German, "de" } };

    // Creates a new tab for each width, so the layout is built at that size instead of being
    // carried over from the other one.
    template<class Tab> void pictureTab(const char* screen, const char* language)
    {
        for (const int width : { 480, 1280 }) {
            SCOPED_TRACE(width);
            host.root.resize(width, 1500);
            auto* tab = host.add(new Tab(orgId(), venueId(), &host.root));
            host.show();
            ASSERT_TRUE(waitUntil([&] { return tab->loader()->content() != nullptr; }));
            drainEvents();
            EXPECT_TRUE(screenshotLooksRight(&host.root, QString::fromLatin1(screen),
                u"%1-%2"_s.arg(QLatin1StringView(language)).arg(width)));
            delete tab;
        }
    }

    // Takes over the dialog and deletes it after the picture. A caller may pass one that is
    // already open, for instance after a save that left an error message in it.
    void pictureDialog(AdminEditorDialog* dialog, const char* screen, const QString& state)
    {
        dialog->open();
        ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(dialog, QString::fromLatin1(screen), state));
        dialog->done(0);
        delete dialog;
    }
};

TEST_F(CatalogScreenshotsTest, TheCatalogueAndItsEditor)
{
    const VenueCatalog venue = catalog();
    for (const auto& [language, name] : kLanguages) {
        setLanguage(language);
        pictureTab<VenueCatalogTab>("catalog_tab", name);
        // The tab pictures leave the root 1280 wide and 1500 high, so it gets a fixed size again
        // for the dialogs.
        host.root.resize(900, 800);
        host.show();
        pictureDialog(new VenueCatalogItemDialog(
                          &host.root, orgId(), venueId(), CatalogItemKind::lane, venue.lanes.first(), 3),
            "catalog_editor", u"%1-lane"_s.arg(QLatin1StringView(name)));
        auto* ammo = new VenueCatalogItemDialog(
            &host.root, orgId(), venueId(), CatalogItemKind::ammo, std::nullopt, 3);
        ammo->open();
        // Saving with an empty name brings up the error message that the next picture shows.
        runTask(ammo->saveCatalogItem());
        pictureDialog(ammo, "catalog_editor", u"%1-ammo-name-missing"_s.arg(QLatin1StringView(name)));
    }
}

TEST_F(CatalogScreenshotsTest, ThePriceListAndItsEditors)
{
    const VenueCatalog venue = catalog();
    for (const auto& [language, name] : kLanguages) {
        setLanguage(language);
        pictureTab<VenuePriceTab>("price_tab", name);
        host.root.resize(900, 1100);
        host.show();
        for (const QString& kind : kPriceItemKinds) {
            SCOPED_TRACE(kind.toStdString());
            // Ammunition starts from p2, which names an ammunition type; the other kinds borrow
            // the lane item p1 and only have their kind replaced.
            VenuePriceItem item = priceItem(venue, kind == u"ammo" ? u"p2"_s : u"p1"_s);
            item.kind = kind;
            const VenuePriceItem package = priceItem(venue, u"p4"_s);
            // A package gets all three components of p4, and ammunition and competition fees get
            // none. The remaining kinds get just the first, 50 pieces of a1.
            if (kind == u"package")
                item.components = package.components;
            else if (kind != u"ammo" && kind != u"competition_fee")
                item.components = package.components.mid(0, 1);
            pictureDialog(new VenuePriceItemDialog(&host.root, orgId(), venueId(), venue, item),
                "price_editor", u"%1-%2"_s.arg(QLatin1StringView(name), kind));
        }
        pictureDialog(new VenuePriceItemDialog(&host.root, orgId(), venueId(), venue, std::nullopt),
            "price_editor", u"%1-new"_s.arg(QLatin1StringView(name)));
        // The second group of the catalogue is the inactive g2.
        pictureDialog(new VenuePriceGroupDialog(&host.root, orgId(), venueId(), venue, venue.priceGroups[1]),
            "price_group_editor", u"%1-inactive"_s.arg(QLatin1StringView(name)));
        auto* group = new VenuePriceGroupDialog(&host.root, orgId(), venueId(), venue, std::nullopt);
        group->open();
        // As with the ammunition editor, the empty name is refused and the message stays for the
        // picture.
        runTask(group->savePriceGroup());
        pictureDialog(group, "price_group_editor", u"%1-name-missing"_s.arg(QLatin1StringView(name)));
    }
}

} // namespace
