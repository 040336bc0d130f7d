// The administration's editor dialogs in the program's window, each opened from its own button:
// closed by cancel, Escape, a tap beside it and a save; a refused save keeps the dialog with the
// refusal in view; and a save the server is slow to answer can always be left.
#include "flows/AdminEditors.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using AdminDialogsFlow = AdminEditorsFlow;

TEST_F(AdminDialogsFlow, EachEditorOpensFromItsButtonAndClosesEveryWay)
{
    startSignedIn();
    const std::vector<std::pair<const char*, std::function<void(AdminDialogsFlow&, QDialog*)>>> closings {
        { "cancel", [](AdminDialogsFlow& f, QDialog*) { f.click(f.editor->cancel); } },
        { "Escape", [](AdminDialogsFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
        { "a tap beside it", [](AdminDialogsFlow& f, QDialog* dialog) { f.tapBeside(dialog); } },
    };
    for (const AdminEditor& e : admineditors::all()) {
        SCOPED_TRACE(e.name);
        const qsizetype sent = calls(e.function).size();
        for (const auto& [how, close] : closings) {
            SCOPED_TRACE(how);
            QPointer<QDialog> dialog = openEditor(e);
            ASSERT_TRUE(dialog);
            EXPECT_TRUE(dialog->isWindow());
            fill(e, u"Nowy"_s);
            close(*this, dialog);
            ASSERT_TRUE(gone(dialog));
        }
        EXPECT_EQ(calls(e.function).size(), sent) << "closing sends nothing";

        // A refusal stays in the dialog, in view, with what was typed.
        server.onceRpc(e.function, FakeReply::databaseError(u"forbidden"_s));
        QPointer<QDialog> dialog = openEditor(e);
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
        ASSERT_TRUE(gone(dialog));
        EXPECT_TRUE(waitUntil([&] { return loads(e) > before; }));
        EXPECT_EQ(calls(e.function).size(), sent + 2);
    }
}

TEST_F(AdminDialogsFlow, ASaveTheServerIsSlowToAnswerCanAlwaysBeLeft)
{
    startSignedIn();
    for (const AdminEditor& e : admineditors::all()) {
        SCOPED_TRACE(e.name);
        // Each answer is kept back until the wait has been left, however slow the machine.
        const FakeReply saved = FakeReply::json(scenario.rpc.value(e.function)).held();

        // Escape ends the wait: the input stays and can be saved again; the late success counts.
        server.onceRpc(e.function, saved);
        QPointer<QDialog> dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Wolny"_s);
        const QString input = typed(e);
        qsizetype sent = calls(e.function).size();
        click(e.save);
        ASSERT_TRUE(waitUntil([&] { return !saveEnabled(e); })) << "the save does not wait";
        pressKey(Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(saveEnabled(e));
        EXPECT_EQ(typed(e), input);
        const qsizetype before = loads(e);
        ASSERT_TRUE(waitUntil([&] { return calls(e.function).size() > sent; }));
        server.releaseHeld();
        if (!e.result.isEmpty()) {
            ASSERT_TRUE(waitFor(e.result)) << "the late code is not shown";
            click(e.resultClose);
        }
        ASSERT_TRUE(gone(dialog)) << "the late success does not close the dialog";
        EXPECT_TRUE(waitUntil([&] { return loads(e) > before; }));

        // Cancel ends the wait too; the late refusal shows in view, and then a tap closes.
        server.onceRpc(e.function, FakeReply::databaseError(u"forbidden"_s).held());
        dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Wolny"_s);
        sent = calls(e.function).size();
        click(e.save);
        ASSERT_TRUE(waitUntil([&] { return !saveEnabled(e); }));
        click(e.cancel);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(saveEnabled(e));
        ASSERT_TRUE(waitUntil([&] { return calls(e.function).size() > sent; }));
        server.releaseHeld();
        ASSERT_TRUE(waitInView(e.error));
        EXPECT_EQ(typed(e), input);
        tapBeside(dialog);
        ASSERT_TRUE(gone(dialog));

        // Left while the save runs: the tab loads again once the save went through.
        server.onceRpc(e.function, saved);
        dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        fill(e, u"Wolny"_s);
        sent = calls(e.function).size();
        click(e.save);
        ASSERT_TRUE(waitUntil([&] { return !saveEnabled(e); }));
        const qsizetype atLeave = loads(e);
        pressKey(Qt::Key_Escape);
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(gone(dialog));
        ASSERT_TRUE(waitUntil([&] { return calls(e.function).size() > sent; }));
        server.releaseHeld();
        EXPECT_TRUE(waitUntil([&] { return loads(e) > atLeave; })) << "the late save is not shown";
    }
}

} // namespace
