// The cash desk worked from the keyboard in the program's window: where the keyboard is after
// signing in, where Tab goes on the page, in the bill panel and in the payment dialog (also after
// they were built again), Escape on the bill, and whether a focused button can be told apart.
#include "flows/CashDeskFlowFixture.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSearchField.h"
#include "support/ScreenChecks.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {

// A widget's place for reading order: its part of the panel or dialog (what lies in a scrolling
// body is measured inside that body, so a scroll on the way does not move it) and its rectangle.
struct Place {
    int part = 0;
    QRect rect;
};

// True when `a` comes before `b` as the screen reads: side by side left to right, else top down.
bool readsBefore(const Place& a, const Place& b)
{
    if (a.part != b.part)
        return a.part < b.part;
    const bool sameRow = a.rect.top() < b.rect.bottom() && b.rect.top() < a.rect.bottom();
    return sameRow ? a.rect.left() < b.rect.left() : a.rect.top() < b.rect.top();
}

QString nameOf(const QWidget* w)
{
    return w ? QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() : u"none"_s;
}

// The controls inside `root` that Tab may stop at now.
QList<QWidget*> tabStopsIn(const QWidget* root)
{
    QList<QWidget*> stops;
    for (QWidget* w : root->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->isEnabled()
            && w->window() == root->window())
            stops.append(w);
    return stops;
}

struct CashDeskKeyboardFlow : CashDeskFlowFixture {
    QWidget* focused() const
    {
        QWidget* top = QApplication::activeModalWidget();
        return top ? top->focusWidget() : window().focusWidget();
    }
    // Tab (or Backtab) once, as typed, and the control that has the keyboard then.
    QWidget* tab(bool back = false)
    {
        QWidget* from = focused();
        QTest::keyClick(from ? from : &window(), back ? Qt::Key_Backtab : Qt::Key_Tab,
            back ? Qt::ShiftModifier : Qt::NoModifier);
        return focused();
    }
    // From the focused control, Tab until the keyboard is inside `root`, then the stops it makes
    // there until it leaves; empty when it never gets there.
    QList<QPointer<QWidget>> tabRunThrough(const QWidget* root, int limit = 300)
    {
        QList<QPointer<QWidget>> run;
        for (int i = 0; i < limit; ++i) {
            QWidget* now = tab();
            const bool inside = now && root->isAncestorOf(now);
            if (inside)
                run.append(now);
            else if (!run.isEmpty())
                break;
        }
        return run;
    }
    // The whole bill panel reads header, body, footer; the body's places are inside its scroll.
    static Place placeInPanel(const QWidget* panel, const QWidget* w)
    {
        auto* detail = panel->findChild<QWidget*>(u"venue-bill-detail"_s);
        auto* footer = panel->findChild<QWidget*>(u"venue-bill-footer"_s);
        if (detail && detail->isAncestorOf(w)) {
            QWidget* body = detail->findChild<QScrollArea*>(u"venue-bill-scroll"_s)->widget();
            const QWidget* within = body->isAncestorOf(w) ? body : detail;
            return { 1, QRect(w->mapTo(within, QPoint(0, 0)), w->size()) };
        }
        return { footer && footer->isAncestorOf(w) ? 2 : 0, QRect(w->mapTo(panel, QPoint(0, 0)), w->size()) };
    }
    // Every stop of the run in reading order, and every control of `root` among them.
    static ::testing::AssertionResult readsInOrder(const QWidget* root, const QList<QPointer<QWidget>>& run,
        const std::function<Place(const QWidget*)>& placeOf)
    {
        for (const QPointer<QWidget>& stop : run)
            if (!stop)
                return ::testing::AssertionFailure() << "a stop of the run was deleted on the way";
        for (qsizetype i = 1; i < run.size(); ++i)
            if (!readsBefore(placeOf(run[i - 1]), placeOf(run[i])))
                return ::testing::AssertionFailure() << "Tab goes from " << nameOf(run[i - 1]).toStdString()
                                                     << " back to " << nameOf(run[i]).toStdString();
        for (QWidget* stop : tabStopsIn(root))
            if (!run.contains(QPointer<QWidget>(stop)))
                return ::testing::AssertionFailure()
                    << nameOf(stop).toStdString() << " is left out of the run";
        return ::testing::AssertionSuccess();
    }

    // The bill as the server has it once a line for 30 minutes on the lane was added.
    static QJsonObject billWithAddedLine()
    {
        QJsonObject bill = jsonObject(CashDeskScreenFixture::billJson());
        QJsonArray lines = bill.value(u"lines"_s).toArray();
        lines.append(jsonObject(R"({"id": "l9", "source": "manual", "kind": "lane",
            "description": "Stanowisko 30 min", "qty": 1, "unit_price_cents": 3500, "vat_rate": "23",
            "amount_cents": 3500})"));
        bill.insert(u"lines"_s, lines);
        bill.insert(u"version"_s, 5);
        return bill;
    }
};

TEST_F(CashDeskKeyboardFlow, AfterSigningInThePoolSearchHasTheKeyboardAndTabStopsOnlyAtControls)
{
    auth.codeSent();
    auth.codeAccepted(scenario.session());
    startProgram();
    for (const auto& [key, text] : { std::pair { u"quarn_login_email"_s, u"anna.nowak@example.org"_s },
             std::pair { u"quarn_login_code"_s, u"123456"_s } }) {
        auto* field = waitFor<kit::KitTextField>(key);
        ASSERT_TRUE(field) << key.toStdString();
        // Each field has the keyboard as it shows: the e-mail's at start, the code's once it was sent.
        ASSERT_TRUE(waitUntil([&] { return focused() == field->lineEdit(); })) << key.toStdString();
        QTest::keyClicks(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    auto* search = waitFor<kit::LodanSearchField>(u"venue-pool-search"_s);
    ASSERT_TRUE(search);
    ASSERT_TRUE(waitUntil([&] { return focused() == search->lineEdit(); }))
        << nameOf(focused()).toStdString();
    ASSERT_TRUE(tableListing(u"v1"_s));

    // Round the whole window: every stop is a visible control, none a frame that scrolls others.
    QList<QWidget*> stops;
    for (QWidget* now = tab(); now != search->lineEdit() && stops.size() < 300; now = tab()) {
        ASSERT_TRUE(now) << "the keyboard went nowhere after "
                         << nameOf(stops.value(stops.size() - 1)).toStdString();
        EXPECT_TRUE(now->isVisible()) << nameOf(now).toStdString();
        EXPECT_FALSE(qobject_cast<QScrollArea*>(now)) << nameOf(now).toStdString() << " is a stop";
        stops.append(now);
    }
    EXPECT_LT(stops.size(), 300) << "Tab never came back to the search";
    EXPECT_TRUE(stops.contains(shown(u"venue-tab-pool"_s))) << "the rail's pages are on the way";
    EXPECT_TRUE(stops.contains(tableListing(u"v1"_s)->rowsView()));
}

TEST_F(CashDeskKeyboardFlow, EscapeClosesTheBillAndTheVisitsRowKeepsTheKeyboard)
{
    startSignedIn();
    for (const QString& start : { u"venue-line-search"_s, u"venue-pay"_s }) {
        SCOPED_TRACE(start.toStdString());
        ASSERT_TRUE(openBill(u"v1"_s));
        ASSERT_TRUE(settled(u"v1"_s));
        QWidget* control = waitFor(start);
        ASSERT_TRUE(control);
        if (auto* search = qobject_cast<kit::LodanSearchField*>(control))
            control = search->lineEdit();
        control->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return billPanel(u"v1"_s) == nullptr; })) << "Escape left the bill open";
        QListView* rows = tableListing(u"v1"_s)->rowsView();
        EXPECT_EQ(focused(), rows) << nameOf(focused()).toStdString();
        EXPECT_EQ(rows->currentIndex().row(), 0) << "on Anna Nowak's row";
        // Enter opens the same bill again from there.
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return billPanel(u"v1"_s) != nullptr; }));
        click(u"venue-bill-close"_s);
        ASSERT_TRUE(waitUntil([&] { return billPanel(u"v1"_s) == nullptr; }));
    }
}

TEST_F(CashDeskKeyboardFlow, TabWalksTheBillAsShownAlsoAfterALineWasAdded)
{
    server.onRpc(u"lodan_venue_bill_add_line"_s, QJsonObject {});
    startSignedIn();
    VenueBillPanel* panel = openBill(u"v1"_s);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(settled(u"v1"_s));

    // Added from the keyboard; the bill comes back with the new line and its own Reverse button.
    auto* search = waitFor<kit::LodanSearchField>(u"venue-line-search"_s);
    ASSERT_TRUE(search);
    search->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(search->lineEdit(), u"30 min"_s);
    server.onRpc(u"lodan_venue_bill_get"_s, billWithAddedLine());
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForCall(u"lodan_venue_bill_add_line"_s));
    ASSERT_TRUE(waitFor(u"venue-storno-l9"_s));
    ASSERT_TRUE(settled(u"v1"_s));
    EXPECT_TRUE(panel->isAncestorOf(focused()))
        << "the keyboard stays in the bill: " << nameOf(focused()).toStdString();

    // From the pool's rows Tab enters the bill and reads it through before it leaves.
    QListView* rows = tableListing(u"v1"_s)->rowsView();
    rows->setFocus(Qt::TabFocusReason);
    const QList<QPointer<QWidget>> run = tabRunThrough(panel);
    ASSERT_FALSE(run.isEmpty()) << "Tab never reached the bill";
    EXPECT_TRUE(run.contains(QPointer<QWidget>(shown(u"venue-storno-l9"_s))));
    EXPECT_TRUE(readsInOrder(panel, run, [panel](const QWidget* w) { return placeInPanel(panel, w); }));
}

TEST_F(CashDeskKeyboardFlow, ThePaymentDialogStartsAtItsFirstChoiceAndShowsWhereTheKeyboardIs)
{
    startSignedIn();
    ASSERT_TRUE(openBill(u"v1"_s));
    ASSERT_TRUE(settled(u"v1"_s));
    QWidget* byCard = waitFor(u"venue-pay-by-card"_s);
    ASSERT_TRUE(byCard);
    byCard->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Space);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->objectName(), u"venue-payment-dialog"_s);
    auto* receiptOnly = dialog->findChild<QPushButton*>(u"venue-pay-doc-receipt"_s);
    ASSERT_TRUE(receiptOnly);
    ASSERT_TRUE(waitUntil([&] { return focused() == receiptOnly; })) << nameOf(focused()).toStdString();

    // The invoice choice builds the choices and the buyer's fields again; Tab still reads the card.
    QWidget* invoice = tab();
    ASSERT_EQ(invoice, dialog->findChild<QWidget*>(u"venue-pay-doc-invoice"_s))
        << nameOf(invoice).toStdString();
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(waitFor(u"venue-pay-buyer-name"_s));
    drainEvents();
    auto* card = dialog->findChild<QWidget*>(u"kit-dialog-card"_s);
    auto* body = dialog->findChild<QScrollArea*>()->widget();
    const auto placeInCard = [card, body](const QWidget* w) {
        if (body->isAncestorOf(w))
            return Place { 1, QRect(w->mapTo(body, QPoint(0, 0)), w->size()) };
        return Place { w->mapTo(card, QPoint(0, 0)).y() < body->mapTo(card, QPoint(0, 0)).y() ? 0 : 2,
            QRect(w->mapTo(card, QPoint(0, 0)), w->size()) };
    };
    dialog->findChild<QWidget*>(u"venue-pay-doc-receipt"_s)->setFocus(Qt::TabFocusReason);
    QList<QPointer<QWidget>> run { focused() };
    for (QWidget* now = tab(); now && now != run.first() && run.size() < 100; now = tab())
        run.append(now);
    EXPECT_TRUE(readsInOrder(card, run, placeInCard));

    // A focused button differs from itself unfocused by a ring of at least 3:1 all round: the flat
    // Cancel and the filled Take payment alike.
    for (const QString& key : { u"venue-pay-cancel"_s, u"venue-pay-confirm"_s }) {
        SCOPED_TRACE(key.toStdString());
        auto* button = dialog->findChild<QPushButton*>(key);
        ASSERT_TRUE(button && button->isEnabled());
        while (focused() != button && run.size() < 200) {
            tab();
            run.append(focused());
        }
        ASSERT_EQ(focused(), button);
        const QImage withFocus = button->grab().toImage();
        tab();
        ASSERT_NE(focused(), button);
        const QImage without = button->grab().toImage();
        ASSERT_EQ(withFocus.size(), without.size());
        int ring = 0;
        for (int y = 0; y < withFocus.height(); ++y)
            for (int x = 0; x < withFocus.width(); ++x)
                if (contrastRatio(withFocus.pixel(x, y), without.pixel(x, y)) >= 3)
                    ++ring;
        const qreal ratio = withFocus.devicePixelRatio();
        EXPECT_GE(ring, int(2 * (button->width() + button->height()) * ratio))
            << "pixels that change by 3:1 with the focus";
    }
}

TEST_F(CashDeskKeyboardFlow, ThePriceListUsesTheRoomBelowTheBill)
{
    // More prices than the panel can show at once.
    QJsonObject catalog = jsonObject(CashDeskScreenFixture::catalogJson());
    QJsonArray items = catalog.value(u"price_items"_s).toArray();
    for (int i = 1; i <= 12; ++i)
        items.append(QJsonObject { { u"id"_s, u"p-extra%1"_s.arg(i) }, { u"kind"_s, u"other"_s },
            { u"name"_s, u"Wypożyczenie %1"_s.arg(i) }, { u"unit"_s, u"piece"_s },
            { u"unit_price_cents"_s, 1000 + i } });
    catalog.insert(u"price_items"_s, items);
    server.onRpc(u"lodan_venue_catalog"_s, catalog);
    // A short bill, so the panel has room to spare below it.
    QJsonObject bill = jsonObject(CashDeskScreenFixture::billJson());
    bill.insert(u"lines"_s, QJsonArray { bill.value(u"lines"_s).toArray().first() });
    for (const char* empty : { "payments", "shots", "unpriced", "viewers", "stale_devices" })
        bill.insert(QString::fromLatin1(empty), QJsonArray {});
    server.onRpc(u"lodan_venue_bill_get"_s, bill);
    for (const QSize size : { QSize(1366, 768), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.height());
        startSignedIn(size);
        VenueBillPanel* panel = openBill(u"v1"_s);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(settled(u"v1"_s));
        drainEvents();
        auto* scroll = panel->findChild<QScrollArea*>(u"venue-bill-scroll"_s);
        auto* list = panel->findChild<QWidget*>(u"venue-price-list"_s);
        auto* stay = panel->findChild<QWidget*>(u"venue-stay"_s);
        ASSERT_TRUE(scroll && list && stay);
        const QWidget* body = scroll->widget();
        const int listed
            = int(panel->findChildren<QPushButton*>(QRegularExpression(u"^venue-add-"_s)).size());
        ASSERT_GE(listed, 12);
        const int below
            = scroll->viewport()->height() - (stay->mapTo(body, QPoint(0, 0)).y() + stay->height());
        EXPECT_LE(below, 16) << "room left empty below the stay's card; the list is " << list->height()
                             << " high";
        EXPECT_GT(list->height(), 200);
        program.reset();
    }
}

} // namespace
