// The administration's editor dialogs in the program's window, each opened from its own button on
// its own tab: closed by cancel, Escape, a tap beside it and a save; a refused save keeps the
// dialog with the refusal in view; and a save the server is slow to answer can always be left.
#include "flows/AdminFlowFixture.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct Editor {
    const char* name;
    QString tab;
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
};

const std::vector<Editor>& editors()
{
    static const std::vector<Editor> all {
        { "cash desk station", u"pass"_s, u"venue-station-add"_s, u"venue-station-add-dialog"_s,
            u"venue-station-add-cancel"_s, u"venue-station-create"_s, u"venue-station-add-error"_s,
            u"lodan_venue_station_code_create"_s, u"lodan_venue_station_list"_s, u"venue-station-name"_s,
            nullptr, u"venue-station-code"_s, u"venue-station-code-close"_s },
        { "phone station", u"pass"_s, u"venue-station-add-phone"_s, u"venue-station-add-dialog"_s,
            u"venue-station-add-cancel"_s, u"venue-station-create"_s, u"venue-station-add-error"_s,
            u"lodan_venue_station_code_create"_s, u"lodan_venue_station_list"_s, u"venue-station-name"_s,
            nullptr, u"venue-station-code-qr"_s, u"venue-station-code-close"_s },
        { "helper", u"staff"_s, u"venue-helper-add"_s, u"venue-helper-dialog"_s, u"venue-helper-cancel"_s,
            u"venue-helper-save"_s, u"venue-helper-error"_s, u"lodan_venue_helper_save"_s,
            u"lodan_venue_helper_list"_s, u"venue-helper-last"_s,
            [](AdminFlowFixture& f) { f.type(u"venue-helper-first"_s, u"Jan"_s); }, {}, {} },
        { "price item", u"prices"_s, u"venue-price-add"_s, u"venue-price-dialog"_s,
            u"venue-price-dialog-cancel"_s, u"venue-price-save"_s, u"venue-price-error"_s,
            u"lodan_venue_price_save"_s, u"lodan_venue_catalog"_s, u"venue-price-name"_s,
            [](AdminFlowFixture& f) { f.type(u"venue-price-value"_s, u"12,50"_s); }, {}, {} },
        { "price group", u"prices"_s, u"venue-price-group-add"_s, u"venue-price-group-dialog"_s,
            u"venue-price-group-dialog-cancel"_s, u"venue-price-group-save"_s, u"venue-price-group-error"_s,
            u"lodan_venue_price_group_save"_s, u"lodan_venue_catalog"_s, u"venue-price-group-name"_s, nullptr,
            {}, {} },
        { "catalogue item", u"catalog"_s, u"venue-add-lane"_s, u"venue-named-dialog"_s,
            u"venue-named-dialog-cancel"_s, u"venue-named-save"_s, u"venue-named-error"_s,
            u"lodan_venue_lane_save"_s, u"lodan_venue_catalog"_s, u"venue-named-name"_s, nullptr, {}, {} },
    };
    return all;
}

struct AdminDialogsFlow : AdminFlowFixture {
    const Editor* editor = nullptr;

    QDialog* openEditor(const Editor& e)
    {
        editor = &e;
        openTab(e.tab);
        click(e.open);
        QDialog* dialog = waitForDialog();
        if (!dialog || dialog->objectName() != e.dialog)
            return nullptr;
        return dialog;
    }
    void fill(const Editor& e, const QString& text)
    {
        type(e.field, text);
        if (e.fillRest)
            e.fillRest(*this);
    }
    QString typed(const Editor& e) const { return edit(e.field) ? edit(e.field)->text() : QString(); }
    bool saveEnabled(const Editor& e) const
    {
        const QWidget* save = shown(e.save);
        return save && save->isEnabled();
    }
    qsizetype loads(const Editor& e) const { return calls(e.list).size(); }
};

TEST_F(AdminDialogsFlow, EachEditorOpensFromItsButtonAndClosesEveryWay)
{
    startSignedIn();
    const std::vector<std::pair<const char*, std::function<void(AdminDialogsFlow&, QDialog*)>>> closings {
        { "cancel", [](AdminDialogsFlow& f, QDialog*) { f.click(f.editor->cancel); } },
        { "Escape", [](AdminDialogsFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
        { "a tap beside it", [](AdminDialogsFlow& f, QDialog* dialog) { f.tapBeside(dialog); } },
    };
    for (const Editor& e : editors()) {
        SCOPED_TRACE(e.name);
        const qsizetype sent = calls(e.function).size();
        for (const auto& [how, close] : closings) {
            SCOPED_TRACE(how);
            QDialog* dialog = openEditor(e);
            ASSERT_TRUE(dialog);
            EXPECT_TRUE(dialog->isWindow());
            fill(e, u"Nowy"_s);
            close(*this, dialog);
            ASSERT_TRUE(waitUntilNoDialog());
        }
        EXPECT_EQ(calls(e.function).size(), sent) << "closing sends nothing";

        // A refusal stays in the dialog, in view, with what was typed.
        server.onceRpc(e.function, FakeReply::databaseError(u"forbidden"_s));
        QDialog* dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Nowy"_s);
        const QString input = typed(e);
        click(e.save);
        ASSERT_TRUE(waitInView(e.error)) << "the refusal is not in view";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(typed(e), input);
        EXPECT_TRUE(saveEnabled(e));

        // Saved again: the dialog closes (or shows the new station's code) and the tab loads again.
        const qsizetype before = loads(e);
        click(e.save);
        if (!e.result.isEmpty()) {
            ASSERT_TRUE(waitFor(e.result));
            click(e.resultClose);
        }
        ASSERT_TRUE(waitUntilNoDialog());
        EXPECT_TRUE(waitUntil([&] { return loads(e) > before; }));
        EXPECT_EQ(calls(e.function).size(), sent + 2);
    }
}

TEST_F(AdminDialogsFlow, ASaveTheServerIsSlowToAnswerCanAlwaysBeLeft)
{
    startSignedIn();
    for (const Editor& e : editors()) {
        SCOPED_TRACE(e.name);
        const FakeReply saved = FakeReply::json(scenario.rpc.value(e.function)).after(700ms);

        // Escape ends the wait: the input stays and can be saved again; the late success counts.
        server.onceRpc(e.function, saved);
        QDialog* dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Wolny"_s);
        const QString input = typed(e);
        click(e.save);
        ASSERT_TRUE(waitUntil([&] { return !saveEnabled(e); })) << "the save does not wait";
        pressKey(Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(saveEnabled(e));
        EXPECT_EQ(typed(e), input);
        const qsizetype before = loads(e);
        if (!e.result.isEmpty()) {
            ASSERT_TRUE(waitFor(e.result)) << "the late code is not shown";
            click(e.resultClose);
        }
        ASSERT_TRUE(waitUntilNoDialog()) << "the late success does not close the dialog";
        EXPECT_TRUE(waitUntil([&] { return loads(e) > before; }));

        // Cancel ends the wait too; the late refusal shows in view, and then a tap closes.
        server.onceRpc(e.function, FakeReply::databaseError(u"forbidden"_s).after(700ms));
        dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Wolny"_s);
        click(e.save);
        ASSERT_TRUE(waitUntil([&] { return !saveEnabled(e); }));
        click(e.cancel);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(saveEnabled(e));
        ASSERT_TRUE(waitInView(e.error));
        EXPECT_EQ(typed(e), input);
        tapBeside(dialog);
        ASSERT_TRUE(waitUntilNoDialog());

        // Left while the save runs: the tab loads again once the save went through.
        server.onceRpc(e.function, saved);
        dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Wolny"_s);
        click(e.save);
        ASSERT_TRUE(waitUntil([&] { return !saveEnabled(e); }));
        const qsizetype atLeave = loads(e);
        pressKey(Qt::Key_Escape);
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitUntilNoDialog());
        EXPECT_TRUE(waitUntil([&] { return loads(e) > atLeave; })) << "the late save is not shown";
    }
}

} // namespace
