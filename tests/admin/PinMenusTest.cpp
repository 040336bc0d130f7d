// The PIN menus on their own: what each question looks like, what a cancelled or failed action
// leaves, which helper actions reload the PIN states, and pictures of the menus, the pill and the
// activation code in Polish and German.
#include "admin/AdminFixture.h"
#include "admin/PinMenuDriver.h"
#include "admin/VenueHelperPinCodeDialog.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanText.h"
#include "support/ScreenChecks.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Keeps one panel in the host with an action note at the top, and stacks the menu buttons a test
// places beneath it. Menus and note share one controller, and `reload` adds to a counter, so a
// test clicks an entry, answers the question if one opens, then waits for the note's text or the
// counter to change.
struct PinMenusTest : AdminFixture {
    PinMenusTest()
    {
        host.root.resize(700, 500);
        panel = host.add(new QWidget(&host.root));
        column = new QVBoxLayout(panel);
        // The note widget listens to the same controller that the menu builders receive, so what
        // an action reports can be read from the screen.
        column->addWidget(new kit::LodanActionNote(note, 0, panel));
        host.show();
    }
    // The host is already visible when a test places a widget, and a child added to a visible
    // parent is not on screen at once. The explicit show() makes the button ready for the click
    // that follows.
    QWidget* place(QWidget* widget)
    {
        column->addWidget(widget);
        widget->show();
        return widget;
    }
    // `held` is the pause and `canManage` the right to lift or invalidate. The reload callback
    // captures the fixture and not the menu, so it can still count after the menu's button has
    // been deleted.
    HelperPinMenuInputs helper(bool held, bool canManage)
    {
        return { .orgId = u"org1"_s,
            .venueId = u"venue1"_s,
            .helperId = u"h1"_s,
            .name = u"Ola Zielińska"_s,
            .canManage = canManage,
            .held = held,
            .note = note,
            .reload = [this] { ++reloads; } };
    }
    // Returns null when no dialog is open and also when the open one is of another kind, so one
    // ASSERT_TRUE proves that a question was asked.
    QDialog* confirmDialog()
    {
        QDialog* dialog = openDialog();
        return dialog && dialog->objectName() == u"lodan-confirm-dialog"_s ? dialog : nullptr;
    }
    // A missing box reads as an empty text, which lets the tests treat "no box" and "nothing
    // reported" alike.
    QString noteText() const
    {
        auto* box = host.root.findChild<kit::LodanAlertBox*>(u"lodan-action-note"_s);
        return box ? box->messageText()->text() : QString();
    }

    // Default member initialisers run before the constructor's body, so the controller exists by
    // the time the body hands it to the note widget.
    kit::LodanActionNoteControllerPtr note = kit::LodanActionNoteController::create();
    QWidget* panel;
    QVBoxLayout* column;
    int reloads = 0;
};

TEST_F(PinMenusTest, StaffQuestionsDifferInStyleAndACancelSendsNothing)
{
    // Unblocking is refused by the server on purpose: the confirmed question then has to end in an
    // error note, while the cancelled reset before it must send nothing.
    server.onRpc(u"lodan_venue_pin_unblock"_s, FakeReply::databaseError(u"not_found"_s));
    QWidget* menu = place(buildStaffPinMenu(u"org1"_s, u"p1"_s, u"Anna Nowak"_s, note, panel));
    EXPECT_EQ(menu->accessibleName(), u"PIN actions: Anna Nowak"_s);

    clickMenuEntry(openPinMenu(menu), u"venue-pin-reset-p1"_s);
    QDialog* invalidate = confirmDialog();
    ASSERT_TRUE(invalidate);
    // An own style sheet on the OK button is what marks the destructive look. The plain question
    // further down has an empty one and the kind "primary".
    EXPECT_FALSE(invalidate->findChild<QPushButton*>(u"lodan-confirm-ok"_s)->styleSheet().isEmpty())
        << "invalidating is destructive";
    QTest::keyClick(invalidate, Qt::Key_Escape);
    // The modal dialog must be gone and pending events handled before the calls are counted,
    // otherwise a request sent late would slip past the check.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == nullptr; }));
    drainEvents();
    EXPECT_TRUE(calls(u"lodan_venue_pin_reset"_s).isEmpty());
    EXPECT_EQ(noteText(), QString());

    // The same button opens its menu a second time, so the cancelled question must not have left
    // it unusable.
    clickMenuEntry(openPinMenu(menu), u"venue-pin-unblock-p1"_s);
    QDialog* unblock = confirmDialog();
    ASSERT_TRUE(unblock);
    auto* ok = unblock->findChild<QPushButton*>(u"lodan-confirm-ok"_s);
    EXPECT_TRUE(ok->styleSheet().isEmpty());
    EXPECT_EQ(ok->property(kit::kKindProperty).toString(), u"primary"_s);
    clickChild(unblock, "lodan-confirm-ok");
    // The reply arrives through the event loop, so the test waits for the note before it looks at
    // the call and the level.
    ASSERT_TRUE(waitUntil([&] { return !noteText().isEmpty(); }));
    EXPECT_EQ(lastCall(u"lodan_venue_pin_unblock"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_person"_s, u"p1"_s } }));
    EXPECT_EQ(host.root.findChild<kit::LodanAlertBox*>(u"lodan-action-note"_s)->level(),
        kit::LodanMessageLevel::error);
}

// Runs four steps on one fixture, so the reload counter adds up: 1 after lifting the pause, 2
// after the refused invalidation, and still 2 at the end.
TEST_F(PinMenusTest, HelperActionsReloadThePinStatesExceptAFailedCode)
{
    // A paused PIN seen by a manager: lifting asks nothing and sends hold false.
    server.onRpc(u"lodan_venue_helper_pin_hold"_s, QJsonValue());
    QWidget* paused = place(buildHelperPinMenu(helper(true, true), panel));
    QMenu* menu = openPinMenu(paused);
    // A paused PIN offers no new code, even to a manager: the list starts with the pause entry.
    EXPECT_EQ(menuEntryKeys(menu), (QStringList { u"venue-hpin-hold-h1"_s, u"venue-hpin-reset-h1"_s }));
    clickMenuEntry(menu, u"venue-hpin-hold-h1"_s);
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    EXPECT_EQ(lastCall(u"lodan_venue_helper_pin_hold"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_helper"_s, u"h1"_s }, { u"p_hold"_s, false } }));
    EXPECT_EQ(noteText(), u"PIN pause lifted."_s);

    // Invalidating asks, and a refusal still reloads.
    server.onRpc(u"lodan_venue_helper_pin_reset"_s, FakeReply::databaseError(u"not_found"_s));
    clickMenuEntry(openPinMenu(paused), u"venue-hpin-reset-h1"_s);
    QDialog* confirm = confirmDialog();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->findChild<QLabel*>(u"kit-dialog-title"_s)->text(), u"Invalidate the helper's PIN?"_s);
    clickChild(confirm, "lodan-confirm-ok");
    ASSERT_TRUE(waitUntil([&] { return reloads == 2; }));
    EXPECT_EQ(lastCall(u"lodan_venue_helper_pin_reset"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_helper"_s, u"h1"_s } }));
    EXPECT_EQ(host.root.findChild<kit::LodanAlertBox*>(u"lodan-action-note"_s)->level(),
        kit::LodanMessageLevel::error);

    // Without the manage right a paused PIN offers only the disabled note.
    QWidget* noRight = place(buildHelperPinMenu(helper(true, false), panel));
    QMenu* limited = openPinMenu(noRight);
    EXPECT_EQ(menuEntryKeys(limited), QStringList { u"venue-hpin-held-h1 (off)"_s });
    // The one entry is disabled and cannot be clicked to close the menu, so it is closed by hand
    // before the next one opens.
    limited->close();

    // A code the server refuses: an error note, no dialog and no reload.
    server.onRpc(u"lodan_venue_helper_pin_code_create"_s, FakeReply::databaseError(u"too_many"_s));
    // Neither paused nor managed: issuing a code is the action left for this helper.
    QWidget* fresh = place(buildHelperPinMenu(helper(false, false), panel));
    clickMenuEntry(openPinMenu(fresh), u"venue-hpin-issue-h1"_s);
    ASSERT_TRUE(waitUntil([&] { return !calls(u"lodan_venue_helper_pin_code_create"_s).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return noteText() != u"PIN pause lifted."_s && !noteText().isEmpty(); }));
    drainEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Both reloads come from the earlier steps; the refused code adds none.
    EXPECT_EQ(reloads, 2);
}

TEST_F(PinMenusTest, ACodeThatArrivesAfterItsMenuWentIsNotShown)
{
    // A held reply stays unanswered until releaseHeld(), which gives the test time to remove the
    // menu while the request is under way.
    server.onRpc(u"lodan_venue_helper_pin_code_create"_s,
        FakeReply::json(QJsonObject { { u"code"_s, u"555000"_s } }).held());
    QWidget* menu = place(buildHelperPinMenu(helper(false, false), panel));
    clickMenuEntry(openPinMenu(menu), u"venue-hpin-issue-h1"_s);
    // The request has to be out before the button is deleted, or the test would not cover a late
    // answer.
    ASSERT_TRUE(waitUntil([&] { return !calls(u"lodan_venue_helper_pin_code_create"_s).isEmpty(); }));
    // The board rebuilds its tiles meanwhile.
    delete menu;
    // The code arrives when its button no longer exists. The reload callback must still run, but
    // no dialog may open.
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; })) << "the PIN states still load again";
    drainEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PinMenusTest, TheKeyboardOpensAndClosesAMenu)
{
    // place() returns a plain QWidget, while openMenu() belongs to the button type, hence the
    // cast.
    auto* menu = qobject_cast<VenuePinMenuButton*>(
        place(buildStaffPinMenu(u"org1"_s, u"p1"_s, u"Anna"_s, note, panel)));
    menu->setFocus();
    QTest::keyClick(menu, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return menu->openMenu() && menu->openMenu()->isVisible(); }));
    QTest::keyClick(menu->openMenu(), Qt::Key_Escape);
    // A closed menu may already be deleted or merely hidden, and both count as closed.
    EXPECT_TRUE(waitUntil([&] { return !menu->openMenu() || !menu->openMenu()->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return menu->openMenu() && menu->openMenu()->isVisible(); }))
        << "and opens again";
    menu->openMenu()->close();
}

// Pausing and lifting use the same call with `p_hold` true or false, but pausing asks first, while
// lifting a pause sends at once.
TEST_F(PinMenusTest, PauseAsksInTheDestructiveStyle)
{
    server.onRpc(u"lodan_venue_helper_pin_hold"_s, QJsonValue());
    QWidget* menu = place(buildHelperPinMenu(helper(false, true), panel));
    clickMenuEntry(openPinMenu(menu), u"venue-hpin-hold-h1"_s);
    QDialog* confirm = confirmDialog();
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->findChild<QPushButton*>(u"lodan-confirm-ok"_s)->styleSheet().isEmpty());
    clickChild(confirm, "lodan-confirm-ok");
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    EXPECT_EQ(lastCall(u"lodan_venue_helper_pin_hold"_s).value(u"p_hold"_s), QJsonValue(true));
    EXPECT_EQ(noteText(), u"Helper PIN paused."_s);
}

TEST_F(PinMenusTest, PicturesOfTheHelperMenuPillsAndTheCode)
{
    const std::pair<QLocale::Language, const char*> languages[]
        = { { QLocale::Polish, "pl" }, { QLocale::German, "de" } };
    // A fixed time keeps the pictures the same on whatever day the test runs.
    const QDateTime now(QDate(2026, 12, 31), QTime(10, 0));
    for (const auto& [language, name] : languages) {
        setLanguage(language);
        const QString lang = QLatin1StringView(name);
        // The names follow the state: for Polish, false gives "pl-manager" and true "pl-paused".
        for (const bool held : { false, true }) {
            QWidget* menuButton = place(buildHelperPinMenu(helper(held, true), panel));
            QMenu* menu = openPinMenu(menuButton);
            ASSERT_TRUE(menu);
            EXPECT_TRUE(screenshotLooksRight(
                menu, u"helper_pin_menu"_s, lang + (held ? u"-paused"_s : u"-manager"_s)));
            menu->close();
            // Each button is removed after its picture, so the buttons do not pile up in the
            // column.
            delete menuButton;
        }
        QWidget* limited = place(buildHelperPinMenu(helper(true, false), panel));
        QMenu* menu = openPinMenu(limited);
        ASSERT_TRUE(menu);
        EXPECT_TRUE(screenshotLooksRight(menu, u"helper_pin_menu"_s, lang + u"-paused-no-right"_s));
        menu->close();
        delete limited;

        auto* pills = new QWidget(panel);
        auto* pillColumn = new QVBoxLayout(pills);
        // The fields are id, has a PIN, paused, and the end of a running code. At 10:00, "a" is
        // paused although its code runs to 10:05, "b" has a valid code, "c" has no PIN, and "d"
        // shows its PIN because its code ended at 09:59.
        const VenueHelperPinState states[]
            = { { u"a"_s, true, true, now.addSecs(300) }, { u"b"_s, false, false, now.addSecs(300) },
                  { u"c"_s, false, false, std::nullopt }, { u"d"_s, true, false, now.addSecs(-60) } };
        for (const VenueHelperPinState& state : states)
            pillColumn->addWidget(buildHelperPinPill(state, now, pills), 0, Qt::AlignLeading);
        place(pills);
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(pills, u"helper_pin_pill"_s, lang));
        delete pills;

        auto* dialog = new VenueHelperPinCodeDialog(&host.root, u"Ewa Dąbrowska-Szczepańska"_s,
            { .code = u"731904"_s, .expiresAt = now.addSecs(900), .ttlMin = 15 });
        // open() returns at once, unlike exec(), so the picture can be taken while the dialog
        // stands.
        dialog->open();
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(dialog, u"helper_pin_code"_s, lang));
        dialog->done(0);
        delete dialog;
    }
}

} // namespace
