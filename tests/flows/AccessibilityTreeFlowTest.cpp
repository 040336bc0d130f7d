// What a screen reader meets in the program's window: every screen and dialog read through the
// accessibility tree, the rail's pages and actions pressed as a reader presses them, and the custom
// controls of the cash desk and the settings read with their role, state and press.
#include "admin/PinMenuDriver.h"
#include "flows/AccessibilityWalk.h"
#include "flows/CashDeskFlowFixture.h"
#include "kit/format/MoneyFormat.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSwitchRow.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleTab.h"
#include "shell/nav/RailEntry.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

struct AccessibilityTreeFlow : CashDeskFlowFixture, AccessibilityWalk {

    static QAccessibleInterface* node(QWidget* widget)
    {
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    static void press(QWidget* widget)
    {
        QAccessibleInterface* n = node(widget);
        ASSERT_TRUE(n && n->actionInterface()) << "no actions on " << widget->objectName().toStdString();
        n->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // Once the page has loaded: nothing on screen is still loading.
    bool settledScreen() const
    {
        static const QRegularExpression loading(u"(-loading|-loader-spinner)$"_s);
        return waitUntil([&] {
            for (QWidget* w : window().findChildren<QWidget*>(loading))
                if (w->isVisible())
                    return false;
            return true;
        });
    }
    void walkDialog(const QString& screen, const QString& opener, const QString& dialogKey)
    {
        click(opener);
        walkOpenDialog(screen, dialogKey);
    }
    // The dialog now opening, once it is the one with the key; closed by Escape.
    void walkOpenDialog(const QString& screen, const QString& dialogKey)
    {
        QDialog* dialog = waitForDialog();
        ASSERT_TRUE(dialog) << screen.toStdString();
        ASSERT_EQ(dialog->objectName(), dialogKey);
        walk(screen, dialog);
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitUntilNoDialog()) << screen.toStdString() << " did not close";
        // As the window manager does once a dialog over the window has closed.
        QApplication::setActiveWindow(&window());
    }
    // A page of the rail, once it is the page shown and has loaded.
    void openPage(const QString& tab)
    {
        const QString key = u"venue-tab-"_s + tab;
        click(key);
        ASSERT_TRUE(waitUntil([&] {
            auto* entry = shown<RailEntry>(key);
            return entry && entry->isSelected();
        })) << key.toStdString();
        ASSERT_TRUE(settledScreen()) << key.toStdString();
    }
    // Typed into the field, then Enter.
    void typeInto(const QString& key, const QString& text)
    {
        auto* field = waitFor<kit::KitTextField>(key);
        ASSERT_TRUE(field) << key.toStdString();
        field->lineEdit()->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    ScheduleDayGrid* dayGrid() const
    {
        ScheduleDayGrid* grid = nullptr;
        waitUntil([&] {
            for (ScheduleTab* tab : window().findChildren<ScheduleTab*>())
                if (tab->isVisible() && tab->dayGrid() && tab->dayGrid()->isVisible())
                    grid = tab->dayGrid();
            return grid != nullptr;
        });
        return grid;
    }
    // A tile of the day grid tapped where it is drawn.
    void tapTile(const QString& key)
    {
        ScheduleDayGrid* grid = dayGrid();
        ASSERT_TRUE(grid);
        const DayGridItem* item = grid->item(key);
        ASSERT_TRUE(item) << "no tile " << key.toStdString();
        QTest::mouseClick(grid->canvas(), Qt::LeftButton, {}, item->box.center().toPoint());
    }
    // The entry of a toolbar's menu button, chosen from the menu the button holds.
    void chooseFromMenu(const QString& buttonKey, const QString& entryKey)
    {
        auto* button = waitFor<QToolButton>(buttonKey);
        ASSERT_TRUE(button && button->menu()) << buttonKey.toStdString();
        QAction* entry = button->menu()->findChild<QAction*>(entryKey);
        ASSERT_TRUE(entry) << entryKey.toStdString();
        entry->trigger();
    }
};

// The screens and dialogs walked, in this order. A control there that takes a click or the focus
// without a name, with a key for a name, or read as something that does not say what it does
// fails the walk, naming the control's path.
TEST_F(AccessibilityTreeFlow, EveryScreenAndDialogReadsAsItWorks)
{
    for (const char* f : { "lodan_venue_bill_storno_line", "lodan_venue_visit_set_instructor" })
        server.onRpc(QString::fromLatin1(f), QJsonObject {});
    auth.codeSent();
    auth.codeAccepted(scenario.session());
    locale = QLocale(QLocale::Polish);
    startProgram();

    // Before signing in: the e-mail, the registration of a station, the start screen's code entry,
    // then the code from the e-mail.
    ASSERT_TRUE(waitFor(u"quarn_login_email"_s));
    walk(u"sign-in"_s, &window());
    walkDialog(u"station registration"_s, u"quarn_login_station_code"_s, u"station_register_dialog"_s);
    click(u"quarn_login_use_code"_s);
    ASSERT_TRUE(waitFor(u"QuarnStartScreen"_s));
    walk(u"start screen"_s, &window());
    click(u"quarn_start_account"_s);
    typeInto(u"quarn_login_email"_s, u"anna.nowak@example.org"_s);
    ASSERT_TRUE(waitFor(u"quarn_login_code"_s));
    walk(u"code from the e-mail"_s, &window());
    typeInto(u"quarn_login_code"_s, u"123456"_s);
    ASSERT_TRUE(waitFor(u"quarn_nav_contact"_s)) << "the venue shell did not open";
    ASSERT_TRUE(settledScreen());

    const QStringList tabs { u"pool"_s, u"pass"_s, u"schedule"_s, u"report"_s, u"book"_s, u"prices"_s,
        u"catalog"_s, u"staff"_s, u"settings"_s };
    for (const QString& tab : tabs) {
        openPage(tab);
        walk(u"page "_s + tab, &window());
    }

    // The schedule's forms and dialogs, each opened where a user opens it.
    openPage(u"schedule"_s);
    ScheduleDayGrid* grid = dayGrid();
    ASSERT_TRUE(grid);
    DayGridCanvas* canvas = grid->canvas();
    const DayGridGeometry& g = *grid->geometry();
    const auto at = [&](int lane, int minute) {
        return QPointF(g.laneLeft(lane) + 20, g.minuteToY(minute) + 2).toPoint();
    };
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(0, 660));
    QTest::mouseMove(canvas, at(0, 690));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(0, 720));
    walkOpenDialog(u"quick booking"_s, u"sch-quick"_s);

    click(u"sch-add"_s);
    ASSERT_TRUE(waitFor(u"sch-form-save"_s));
    walk(u"booking form"_s, &window());
    click(u"sch-form-cancel"_s);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"sch-form-save"_s); }));

    tapTile(u"sch-booking-b-1"_s);
    ASSERT_TRUE(waitFor(u"sch-detail"_s));
    ASSERT_TRUE(settledScreen());
    walk(u"booking detail"_s, &window());
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"sch-detail"_s); }));

    chooseFromMenu(u"sch-more"_s, u"sch-add-block"_s);
    walkOpenDialog(u"block"_s, u"ScheduleBlockDialog"_s);
    tapTile(u"sch-block-bl-1"_s);
    walkOpenDialog(u"removal of a block"_s, u"ScheduleBlockRemoveDialog"_s);
    chooseFromMenu(u"sch-more"_s, u"sch-add-shift"_s);
    walkOpenDialog(u"new shift"_s, u"ShiftForm"_s);
    tapTile(u"sch-shift-s-1"_s);
    walkOpenDialog(u"shift"_s, u"ShiftForm"_s);
    click(u"sch-view-week"_s);
    ASSERT_TRUE(waitUntil([&] {
        for (ScheduleTab* tab : window().findChildren<ScheduleTab*>())
            if (tab->isVisible() && tab->weekGrid() && tab->weekGrid()->isVisible())
                return true;
        return false;
    }));
    ASSERT_TRUE(settledScreen());
    walk(u"schedule week"_s, &window());
    click(u"sch-view-day"_s);

    openPage(u"pool"_s);
    ASSERT_TRUE(openBill(u"v1"_s));
    ASSERT_TRUE(settled(u"v1"_s));
    walk(u"cash desk with a bill"_s, &window());
    walkDialog(u"payment by card"_s, u"venue-pay-by-card"_s, u"venue-payment-dialog"_s);
    walkDialog(u"payment in cash and by card"_s, u"venue-pay-by-mixed"_s, u"venue-payment-dialog"_s);
    walkDialog(u"reversal of a line"_s, u"venue-storno-l1"_s, u"venue-storno-dialog"_s);
    walkDialog(u"instructor picker"_s, u"venue-instructor-pick"_s, u"venue-instructor-picker"_s);
    walkDialog(u"visit tags"_s, u"venue-labels-edit-tags"_s, u"venue-tags-settings"_s);
    walkDialog(u"add guest"_s, u"venue-add-guest"_s, u"venue-add-guest-dialog"_s);

    // The entries waiting for approval, and the reason asked over them when one is rejected.
    click(u"venue-pending-button"_s);
    QDialog* pending = waitForDialog();
    ASSERT_TRUE(pending);
    ASSERT_EQ(pending->objectName(), u"venue-pending-dialog"_s);
    ASSERT_TRUE(waitFor(u"venue-pending-reject-ps2"_s));
    walk(u"pending entries"_s, pending);
    click(u"venue-pending-reject-ps2"_s);
    ASSERT_TRUE(waitUntil([&] {
        QWidget* top = QApplication::activeModalWidget();
        return top && top != pending && top->isVisible();
    }));
    ASSERT_EQ(QApplication::activeModalWidget()->objectName(), u"venue-pending-reject-dialog"_s);
    walk(u"reject reason"_s, QApplication::activeModalWidget());
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == pending; }));
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilNoDialog());
    QApplication::setActiveWindow(&window());

    // A helper's activation code, issued from the passes board's PIN menu.
    openPage(u"pass"_s);
    clickMenuEntry(openPinMenu(waitFor(u"venue-hpin-menu-h-2"_s)), u"venue-hpin-issue-h-2"_s);
    ASSERT_TRUE(waitFor(u"venue-hpin-code"_s));
    walkOpenDialog(u"helper PIN code"_s, u"venue-hpin-code-dialog"_s);

    // The number of an invoice waiting to be issued.
    openPage(u"report"_s);
    walkDialog(u"invoice number"_s, u"venue-invoice-mark-pay-15"_s, u"venue-invoice-dialog"_s);

    // The rail's own pages and dialogs.
    walkDialog(u"contact"_s, u"quarn_nav_contact"_s, u"quarn_contact_dialog"_s);
    click(u"quarn_nav_station_pin"_s);
    ASSERT_TRUE(waitFor(u"quarn_nav_pin_page"_s));
    walk(u"cash desk PIN"_s, &window());
    click(u"station_setup_cancel"_s);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"quarn_nav_pin_page"_s); }));
    walkDialog(u"station registration from the rail"_s, u"quarn_nav_station_register"_s,
        u"station_register_dialog"_s);
    click(u"quarn_cashier_logout"_s);
    QDialog* confirm = waitForDialog();
    walk(u"log-out question"_s, confirm);
    click(u"quarn_confirm_cancel"_s);
    ASSERT_TRUE(waitUntilNoDialog());

    EXPECT_EQ(walked.size(), tabs.size() + 27) << walked.join(u", "_s).toStdString();
}

// The rail read as a reader reads it: its pages are page tabs, one checked, the page shown; its
// actions are buttons. A press from the reader does what a click does, and never leaves two pages
// checked.
TEST_F(AccessibilityTreeFlow, TheRailsPagesAndActionsArePressedAsTheyAreClicked)
{
    server.on(u"/functions/v1/support-message"_s, FakeReply::json(QJsonObject { { u"ok"_s, true } }));
    startSignedIn();
    ASSERT_TRUE(waitFor(u"venue-tab-report"_s));

    const auto checkedPages = [&] {
        QStringList checked;
        for (RailEntry* entry : window().findChildren<RailEntry*>())
            if (entry->isVisible() && entry->isPage() && node(entry)->state().checked)
                checked << entry->objectName();
        return checked;
    };
    for (RailEntry* entry : window().findChildren<RailEntry*>()) {
        if (!entry->isVisible())
            continue;
        SCOPED_TRACE(entry->objectName().toStdString());
        const bool page = entry->objectName().startsWith(u"venue-tab-"_s);
        EXPECT_EQ(node(entry)->role(), page ? QAccessible::PageTab : QAccessible::Button);
        EXPECT_EQ(doingActions(node(entry)),
            QStringList { QAccessibleActionInterface::pressAction() }
                + (page ? QStringList { QAccessibleActionInterface::toggleAction() } : QStringList {}));
    }
    EXPECT_EQ(checkedPages(), QStringList { u"venue-tab-pool"_s });

    for (const QString& page : { u"venue-tab-report"_s, u"venue-tab-book"_s, u"venue-tab-pool"_s }) {
        SCOPED_TRACE(page.toStdString());
        // A toggle, as a reader that ticks a check box would send, opens the page too.
        QAccessibleInterface* n = node(shown(page));
        ASSERT_TRUE(n);
        n->actionInterface()->doAction(page == u"venue-tab-book"_s
                ? QAccessibleActionInterface::toggleAction()
                : QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(waitUntil([&] { return checkedPages() == QStringList { page }; }))
            << checkedPages().join(u", "_s).toStdString();
    }

    press(shown(u"quarn_nav_contact"_s));
    QDialog* contact = waitForDialog();
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->objectName(), u"quarn_contact_dialog"_s);
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilNoDialog());

    press(shown(u"quarn_nav_station_pin"_s));
    EXPECT_TRUE(waitFor(u"quarn_nav_pin_page"_s)) << "the PIN page opens";
    pressKey(Qt::Key_Escape);

    // Log out: the question, and yes signs out.
    ASSERT_TRUE(waitFor(u"quarn_cashier_logout"_s));
    press(shown(u"quarn_cashier_logout"_s));
    ASSERT_TRUE(waitForDialog());
    click(u"quarn_confirm_ok"_s);
    EXPECT_TRUE(waitUntil([&] { return !auth.requestsTo(u"logout"_s).isEmpty(); })) << "signed out";
}

// The PIN page over the window, opened from the rail, is left by Escape as by its Cancel: nothing is
// saved and the venue's page is back under the keyboard.
TEST_F(AccessibilityTreeFlow, ThePinPageFromTheRailClosesByEscapeAsByCancel)
{
    startSignedIn();
    ASSERT_TRUE(waitFor(u"quarn_nav_station_pin"_s));
    for (const bool escape : { true, false }) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        click(u"quarn_nav_station_pin"_s);
        ASSERT_TRUE(waitFor(u"station_setup_pin"_s));
        if (escape)
            pressKey(Qt::Key_Escape);
        else
            click(u"station_setup_cancel"_s);
        EXPECT_TRUE(waitUntil([&] { return !shown(u"quarn_nav_pin_page"_s); }));
    }
    // Escape with the focus elsewhere on the page (its Save button) closes it too.
    click(u"quarn_nav_station_pin"_s);
    auto* save = waitFor(u"station_setup_save"_s);
    ASSERT_TRUE(save);
    save->setFocus(Qt::TabFocusReason);
    QTest::keyClick(save, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !shown(u"quarn_nav_pin_page"_s); }));
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"set_my_staff_pin"_s)).isEmpty());
}

// The bill panel's own controls, read and pressed as a reader does: the chips are radio buttons or
// check boxes with their state, the price list's rows and buttons say which item they are, the
// amounts and warnings are read with what they are.
TEST_F(AccessibilityTreeFlow, TheBillsChipsRowsAndAmountsSayWhatTheyAre)
{
    server.onRpc(u"lodan_venue_visit_set_tag"_s, QJsonObject {});
    server.onRpc(u"lodan_venue_bill_add_line"_s, QJsonObject {});
    QJsonObject bill = jsonObject(CashDeskScreenFixture::billJson());
    bill.insert(
        u"viewers"_s, QJsonArray { QJsonObject { { u"name"_s, u"Ewa Lis"_s }, { u"is_me"_s, false } } });
    bill.insert(u"stale_devices"_s, QJsonArray { QJsonObject { { u"label"_s, u"Kasa 2"_s } } });
    server.onRpc(u"lodan_venue_bill_get"_s, bill);
    locale = QLocale(QLocale::Polish);
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));
    ASSERT_TRUE(settled(u"v1"_s));
    const VenueLocalizations& t = venueLocalizationsOf(&window());

    // Each control once it is shown: a refresh of the bill may be placing its parts anew.
    const auto nameOf = [&](const QString& key) {
        QAccessibleInterface* n = node(waitFor(key));
        return n ? n->text(QAccessible::Name) : u"<none: %1>"_s.arg(key);
    };
    EXPECT_EQ(nameOf(u"venue-bill-name"_s), u"Nowak Anna"_s);
    EXPECT_EQ(nameOf(u"venue-footer-due"_s), t.due(formatCents(13150)));
    EXPECT_EQ(nameOf(u"venue-add-p-lane30"_s), t.addNamed(u"Stanowisko 30 min"_s));
    EXPECT_TRUE(nameOf(u"venue-price-p-lane30"_s).startsWith(u"Stanowisko 30 min, "_s))
        << nameOf(u"venue-price-p-lane30"_s).toStdString();
    EXPECT_EQ(nameOf(u"venue-storno-l1"_s), t.reverse2(u"Stanowisko 1 h"_s));
    bool viewersRead = false;
    bool staleRead = false;
    QWidget* footer = waitFor(u"venue-bill-footer"_s);
    ASSERT_TRUE(footer);
    for (QWidget* w : footer->findChildren<QWidget*>()) {
        const QString name = node(w)->text(QAccessible::Name);
        viewersRead = viewersRead || name == t.alsoViewingThisBill(u"Ewa Lis"_s);
        staleRead = staleRead || name == t.noSignalFrom(u"Kasa 2"_s);
    }
    EXPECT_TRUE(viewersRead);
    EXPECT_TRUE(staleRead);

    // A tag chip: a check box; the reader's press sends the tag, as a click does.
    QAccessibleInterface* tag = node(waitFor(u"venue-tag-t4"_s));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->role(), QAccessible::CheckBox);
    EXPECT_TRUE(tag->state().checkable);
    EXPECT_FALSE(tag->state().checked);
    EXPECT_EQ(node(waitFor(u"venue-tag-t3"_s))->state().checked, true);
    press(waitFor(u"venue-tag-t4"_s));
    ASSERT_TRUE(waitForCall(u"lodan_venue_visit_set_tag"_s));
    EXPECT_EQ(calls(u"lodan_venue_visit_set_tag"_s).last().json().value(u"p_tag"_s), u"t4"_s);

    // The price list's categories: radio buttons, "All" the checked one.
    ASSERT_TRUE(settled(u"v1"_s));
    QAccessibleInterface* all = node(waitFor(u"venue-price-group-all"_s));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->role(), QAccessible::RadioButton);
    EXPECT_TRUE(all->state().checked);

    // The instructor chip: a button that opens its picker.
    QAccessibleInterface* instructor = node(waitFor(u"venue-instructor-pick"_s));
    ASSERT_TRUE(instructor);
    EXPECT_EQ(instructor->role(), QAccessible::Button);
    press(waitFor(u"venue-instructor-pick"_s));
    QDialog* picker = waitForDialog();
    ASSERT_TRUE(picker);
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilNoDialog());

    // The payment dialog: named by its title; the document and the method are single choices.
    ASSERT_TRUE(settled(u"v1"_s));
    click(u"venue-pay-by-card"_s);
    auto* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(node(dialog)->text(QAccessible::Name), t.payment2(u"Anna Nowak"_s));
    for (const QString& key : { u"venue-pay-doc-receipt"_s, u"venue-pay-doc-invoice"_s,
             u"venue-method-cash"_s, u"venue-method-card"_s, u"venue-method-mixed"_s }) {
        SCOPED_TRACE(key.toStdString());
        QAccessibleInterface* choice = node(dialog->findChild<QWidget*>(key));
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->role(), QAccessible::RadioButton);
        EXPECT_EQ(
            choice->state().checked, key == u"venue-pay-doc-receipt"_s || key == u"venue-method-card"_s);
    }
    // Pressed by the reader, another method is chosen.
    press(dialog->findChild<QWidget*>(u"venue-method-mixed"_s));
    EXPECT_TRUE(waitUntil([&] {
        auto* card = dialog->findChild<QWidget*>(u"venue-pay-card"_s);
        return card && card->isVisible();
    }));
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilNoDialog());
}

// The settings' switches are check boxes with their state, pressed as they are clicked; a row of
// single choices is radio buttons; the date fields are buttons.
TEST_F(AccessibilityTreeFlow, SwitchesChoicesAndDateFieldsAreReadAsWhatTheyAre)
{
    startSignedIn();
    click(u"venue-tab-settings"_s);
    ASSERT_TRUE(waitFor(u"venue-set-form"_s));
    ASSERT_TRUE(settledScreen());
    // A switch of the form (one that is saved with the form, not at once).
    auto* row = shown<kit::LodanSwitchRow>(u"venue-set-req-phone"_s);
    ASSERT_TRUE(row) << "no switch on the settings page";
    SCOPED_TRACE(row->objectName().toStdString());
    QAccessibleInterface* n = node(row);
    EXPECT_EQ(n->role(), QAccessible::CheckBox);
    EXPECT_TRUE(n->state().checkable);
    const bool before = row->value();
    EXPECT_EQ(bool(n->state().checked), before);
    EXPECT_FALSE(n->text(QAccessible::Description).endsWith(u"on"_s));
    EXPECT_FALSE(n->text(QAccessible::Description).endsWith(u"off"_s));
    press(row);
    EXPECT_TRUE(waitUntil([&] { return row->value() != before && bool(n->state().checked) != before; }))
        << "the reader's press turns the switch";

    // The schedule's Day / Week: one choice of two; the reader's press on Week shows the week.
    click(u"venue-tab-schedule"_s);
    ASSERT_TRUE(waitFor(u"sch-view-week"_s));
    for (const QString& key : { u"sch-view-day"_s, u"sch-view-week"_s }) {
        QAccessibleInterface* segment = node(shown(key));
        ASSERT_TRUE(segment);
        EXPECT_EQ(segment->role(), QAccessible::RadioButton) << key.toStdString();
        EXPECT_EQ(bool(segment->state().checked), key == u"sch-view-day"_s) << key.toStdString();
    }
    press(shown(u"sch-view-week"_s));
    EXPECT_TRUE(waitUntil([&] {
        auto* week = shown(u"sch-view-week"_s);
        return week && node(week)->state().checked && !node(shown(u"sch-view-day"_s))->state().checked;
    }));

    click(u"venue-tab-report"_s);
    ASSERT_TRUE(waitFor(u"venue-report-from"_s));
    for (const QString& key : { u"venue-report-from"_s, u"venue-report-to"_s }) {
        QAccessibleInterface* field = node(shown(key));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->role(), QAccessible::Button) << key.toStdString();
        EXPECT_FALSE(doingActions(field).isEmpty());
    }
}

} // namespace
