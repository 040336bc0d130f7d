#pragma once

// The administration's editor dialogs as a manager reaches them in the program's window: where
// each opens, its keys, the server function of its save, a valid input for a new record and the
// refusal codes its save is known to meet, with the texts they show.

#include "cashier/PoolTable.h"
#include "flows/AdminFlowFixture.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanText.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/VenueLocalizations.h"

#include <QListView>
#include <QPointer>

#include <functional>
#include <vector>

struct AdminRefusalCode {
    QString message; // the server's refusal, a code with an optional detail
    QString text; // what the editor shows for it
};

struct AdminEditor {
    const char* name;
    // The tab with the button that opens the editor; reach goes there instead when set.
    QString tab;
    std::function<void(AdminFlowFixture&)> reach;
    QString open;
    QString dialog;
    QString cancel;
    QString save;
    QString error;
    // The server function of the save and the load that shows its outcome.
    QString function;
    QString list;
    // A field typed into, and the rest of a valid input.
    QString field;
    std::function<void(AdminFlowFixture&)> fillRest;
    // Shown after a successful save instead of closing (the station's code), with its close button.
    QString result;
    QString resultClose;
    std::vector<AdminRefusalCode> codes;
};

namespace admineditors {

using namespace Qt::StringLiterals;

// The cash desk's first visit and its labels panel, then the venue's tags over it.
inline void reachTags(AdminFlowFixture& f)
{
    if (f.shown(u"venue-tag-add"_s))
        return;
    const auto json = AdminFlowFixture::json;
    f.server.onRpc(u"lodan_venue_bill_get"_s, json(R"({"version": 1, "bill_id": "b1", "state": "open",
        "total_cents": 0, "paid_cents": 0, "due_cents": 0, "lines": [], "payments": [],
        "visit": {"visit_id": "v1", "first_name": "Anna", "last_name": "Nowak", "state": "present"}})"));
    f.server.onRpc(u"lodan_venue_visit_labels_get"_s, json(R"({"tags": []})"));
    f.openTab(u"pool"_s);
    VenuePoolTable* table = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        table = f.shown<VenuePoolTable>(u"venue-active-table"_s);
        return table && !table->rowRect(u"v1"_s).isEmpty();
    })) << "the day's visit is not listed";
    QWidget* rows = table->rowsView()->viewport();
    QTest::mouseClick(rows, Qt::LeftButton, {}, rows->mapFrom(table, table->rowRect(u"v1"_s).center()));
    f.click(u"venue-labels-edit-tags"_s);
    ASSERT_TRUE(f.waitFor(u"venue-tag-add"_s)) << "the tags dialog did not open";
}

inline const std::vector<AdminEditor>& all()
{
    static const auto texts = lookupVenueLocalizations(QLocale(QLocale::English));
    static const std::vector<AdminEditor> editors {
        { "cash desk station", u"pass"_s, nullptr, u"venue-station-add"_s, u"venue-station-add-dialog"_s,
            u"venue-station-add-cancel"_s, u"venue-station-create"_s, u"venue-station-add-error"_s,
            u"lodan_venue_station_code_create"_s, u"lodan_venue_station_list"_s, u"venue-station-name"_s,
            nullptr, u"venue-station-code"_s, u"venue-station-code-close"_s,
            { { u"too_many"_s, u"Too many codes in the last hour. Try again later."_s } } },
        { "phone station", u"pass"_s, nullptr, u"venue-station-add-phone"_s, u"venue-station-add-dialog"_s,
            u"venue-station-add-cancel"_s, u"venue-station-create"_s, u"venue-station-add-error"_s,
            u"lodan_venue_station_code_create"_s, u"lodan_venue_station_list"_s, u"venue-station-name"_s,
            nullptr, u"venue-station-code-qr"_s, u"venue-station-code-close"_s,
            { { u"too_many"_s, u"Too many codes in the last hour. Try again later."_s } } },
        { "tag", {}, reachTags, u"venue-tag-add"_s, u"venue-tag-editor"_s, u"venue-tag-cancel"_s,
            u"venue-tag-save"_s, u"venue-tag-error"_s, u"lodan_venue_tag_save"_s, u"lodan_venue_tags_list"_s,
            u"venue-tag-name"_s, nullptr, {}, {},
            { { u"duplicate_name"_s, u"This name is already used."_s },
                { u"too_long:name"_s, u"This text is too long."_s },
                { u"too_long:group"_s, u"This text is too long."_s },
                { u"tag_in_use"_s,
                    u"This tag is already on bills, so its group cannot be changed. Add a new tag instead."_s },
                { u"too_many"_s, texts->theZorarAlreadyHas40Active() } } },
        { "helper", u"staff"_s, nullptr, u"venue-helper-add"_s, u"venue-helper-dialog"_s,
            u"venue-helper-cancel"_s, u"venue-helper-save"_s, u"venue-helper-error"_s,
            u"lodan_venue_helper_save"_s, u"lodan_venue_helper_list"_s, u"venue-helper-last"_s,
            [](AdminFlowFixture& f) { f.type(u"venue-helper-first"_s, u"Jan"_s); }, {}, {},
            { { u"bad_input"_s, u"Something is wrong with the data. Check it and try again."_s } } },
        { "lane", u"catalog"_s, nullptr, u"venue-add-lane"_s, u"venue-named-dialog"_s,
            u"venue-named-dialog-cancel"_s, u"venue-named-save"_s, u"venue-named-error"_s,
            u"lodan_venue_lane_save"_s, u"lodan_venue_catalog"_s, u"venue-named-name"_s, nullptr, {}, {},
            { { u"duplicate_name"_s, u"This name is already used."_s } } },
        { "customer kind", u"catalog"_s, nullptr, u"venue-add-customerKind"_s, u"venue-named-dialog"_s,
            u"venue-named-dialog-cancel"_s, u"venue-named-save"_s, u"venue-named-error"_s,
            u"lodan_venue_customer_kind_save"_s, u"lodan_venue_catalog"_s, u"venue-named-name"_s, nullptr, {},
            {}, { { u"duplicate_name"_s, u"This name is already used."_s } } },
        { "ammunition type", u"catalog"_s, nullptr, u"venue-add-ammo"_s, u"venue-named-dialog"_s,
            u"venue-named-dialog-cancel"_s, u"venue-named-save"_s, u"venue-named-error"_s,
            u"lodan_venue_ammo_type_save"_s, u"lodan_venue_catalog"_s, u"venue-named-name"_s,
            [](AdminFlowFixture& f) { f.type(u"venue-named-caliber"_s, u"9 mm"_s); }, {}, {},
            { { u"duplicate_name"_s, u"This name is already used."_s } } },
        { "price item", u"prices"_s, nullptr, u"venue-price-add"_s, u"venue-price-dialog"_s,
            u"venue-price-dialog-cancel"_s, u"venue-price-save"_s, u"venue-price-error"_s,
            u"lodan_venue_price_save"_s, u"lodan_venue_catalog"_s, u"venue-price-name"_s,
            [](AdminFlowFixture& f) { f.type(u"venue-price-value"_s, u"12,50"_s); }, {}, {},
            { { u"bad_price"_s, u"The price or the package items are not valid."_s },
                { u"bad_components"_s, u"The price or the package items are not valid."_s },
                { u"has_recipe"_s, texts->thisItemHasARecipeGoods() } } },
        { "price group", u"prices"_s, nullptr, u"venue-price-group-add"_s, u"venue-price-group-dialog"_s,
            u"venue-price-group-dialog-cancel"_s, u"venue-price-group-save"_s, u"venue-price-group-error"_s,
            u"lodan_venue_price_group_save"_s, u"lodan_venue_catalog"_s, u"venue-price-group-name"_s, nullptr,
            {}, {}, { { u"duplicate_name"_s, u"This name is already used."_s } } },
    };
    return editors;
}

} // namespace admineditors

// A fixture that opens the editors of the table.
struct AdminEditorsFlow : AdminFlowFixture {
    const AdminEditor* editor = nullptr;

    // Leaves every dialog still open (the tags dialog under its editor), then goes where the editor
    // opens and opens it; the dialog once shown, null otherwise.
    QDialog* openEditor(const AdminEditor& e)
    {
        editor = &e;
        if (!e.reach || !shown(e.open))
            closeDialogs();
        if (e.reach)
            e.reach(*this);
        else
            openTab(e.tab);
        click(e.open);
        QDialog* dialog = waitForDialog();
        if (!dialog || dialog->objectName() != e.dialog)
            return nullptr;
        return dialog;
    }
    void closeDialogs()
    {
        for (int i = 0; i < 4 && QApplication::activeModalWidget(); ++i) {
            QPointer<QWidget> top = QApplication::activeModalWidget();
            pressKey(Qt::Key_Escape);
            waitUntil([&] { return !top || !top->isVisible(); });
        }
    }
    static bool gone(const QPointer<QDialog>& dialog)
    {
        return waitUntil([&] { return !dialog || !dialog->isVisible(); }, std::chrono::seconds(10));
    }
    void fill(const AdminEditor& e, const QString& text)
    {
        type(e.field, text);
        if (e.fillRest)
            e.fillRest(*this);
    }
    QString typed(const AdminEditor& e) const { return edit(e.field) ? edit(e.field)->text() : QString(); }
    bool saveEnabled(const AdminEditor& e) const
    {
        const QWidget* save = shown(e.save);
        return save && save->isEnabled();
    }
    qsizetype loads(const AdminEditor& e) const { return calls(e.list).size(); }
    qsizetype saves(const AdminEditor& e) const { return calls(e.function).size(); }
    // The text of the refusal shown under the editor's fields, once it is in view.
    QString refusalInView(const AdminEditor& e) const
    {
        if (!waitInView(e.error))
            return {};
        auto* box = shown<kit::LodanAlertBox>(e.error);
        return box ? box->messageText()->text() : QString();
    }
};
