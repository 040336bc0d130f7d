// The cashier's day in the program's window: the pool of present, owing and settled visits, the
// search, the chosen visit's bill beside the list or in its place, the figures, the entries from
// phones waiting for approval, and the labels-only pool of a user who only sets labels.
#include "cashier/PoolView.h"
#include "flows/CashDeskFlowFixture.h"
#include "kit/venue/KitTextArea.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/VenueKpiTile.h"
#include "l10n/LocalizationScope.h"
#include "support/ScreenChecks.h"
#include "support/TaskRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <atomic>

namespace {

using namespace Qt::StringLiterals;

// One visit as the pool's answer carries it. Amounts are in cents, and nothing is paid yet, so
// total and due are the same number: 13150 stands for 131,50 zł. The bill's state stays "open"
// even when the due amount is 0.
QJsonObject poolVisit(const char* id, const char* first, const char* last, const char* state, qint64 due,
    const char* lane = "Oś 1", bool overdue = false)
{
    QJsonObject v { { u"visit_id"_s, QString::fromUtf8(id) }, { u"first_name"_s, QString::fromUtf8(first) },
        { u"last_name"_s, QString::fromUtf8(last) }, { u"state"_s, QString::fromUtf8(state) },
        { u"lane_name"_s, QString::fromUtf8(lane) }, { u"visit_date"_s, u"2026-12-31"_s },
        { u"created_at"_s, u"2026-12-31T09:15:00Z"_s },
        { u"shots"_s, QJsonArray { QJsonObject { { u"ammo_type_id"_s, u"9mm"_s }, { u"total"_s, 40 } } } },
        { u"bill"_s,
            QJsonObject { { u"state"_s, u"open"_s }, { u"total_cents"_s, due }, { u"paid_cents"_s, 0 },
                { u"due_cents"_s, due } } } };
    // Wrapped in a QByteArray so that the characters are compared; two const char* would compare
    // their addresses.
    if (QByteArray(state) == "left")
        v.insert(u"left_at"_s, u"2026-12-31T11:00:00Z"_s);
    // The insert replaces the visit_date set above, so an overdue visit dates from eleven days
    // before the others while its created_at stays the same.
    if (overdue) {
        v.insert(u"overdue"_s, true);
        v.insert(u"visit_date"_s, u"2026-12-20"_s);
    }
    return v;
}

// The program at the cash desk with four visits in its pool. A test that needs other answers sets
// them before it starts the program; the helpers below look widgets up afresh on each call,
// because a load or a restart may have replaced them.
struct PoolFlow : CashDeskFlowFixture {
    void SetUp() override
    {
        // The base comes first, so the replies registered below are set after its own.
        CashDeskFlowFixture::SetUp();
        server.onRpc(u"lodan_venue_sections"_s, QJsonObject { { u"sections"_s, QJsonArray {} } });
        // Anna is the one visit with a section, and with 13150 she is the present one who owes.
        QJsonObject anna = poolVisit("v1", "Anna", "Nowak", "present", 13150);
        anna.insert(u"section_name"_s, u"Sekcja pistoletowa"_s);
        anna.insert(u"section_verified"_s, true);
        // One visit for each case: v1 present and owing, v2 present with nothing due, v3 gone with
        // 4500 due and overdue, v4 gone with nothing due and no lane name.
        server.onRpc(u"lodan_venue_pool"_s,
            QJsonObject { { u"visits"_s,
                QJsonArray { anna, poolVisit("v2", "Jan", "Kowalski", "present", 0, "Oś 2"),
                    poolVisit("v3", "Ewa", "Wiśniewska", "left", 4500, "Oś 3", true),
                    poolVisit("v4", "Piotr", "Zieliński", "left", 0, "") } } });
        // The parts add up to the total: 20000 in cash and 15000 by card make 35000.
        server.onRpc(u"lodan_venue_report_zorar"_s,
            QJsonObject { { u"payments"_s,
                QJsonObject { { u"total_cents"_s, 35000 }, { u"cash_cents"_s, 20000 },
                    { u"card_cents"_s, 15000 } } } });
        server.onRpc(u"lodan_venue_chain_status"_s, QJsonObject {});
        server.onRpc(u"lodan_venue_pending_shots_list"_s, QJsonObject { { u"items"_s, QJsonArray {} } });
    }

    // The first pool view in the window that is visible, or null while none is; hidden ones are
    // passed over.
    VenuePoolView* poolView() const
    {
        for (auto* view : window().findChildren<VenuePoolView*>())
            if (view->isVisible())
                return view;
        return nullptr;
    }
    // Started in the language, with the pool's visits listed.
    VenuePoolView* startPool(QLocale::Language language, QSize size = { 1366, 768 })
    {
        // The running program goes before the next one starts, so a test can call this repeatedly,
        // as the widths test does for each language and size.
        program.reset();
        // Set before the start, which takes the language from here.
        locale = QLocale(language);
        startSignedIn(size);
        VenuePoolView* view = nullptr;
        // The lambda assigns the view on each poll, so the pointer returned is the one found last,
        // and it is null if no pool view was visible then.
        waitUntil([&] { return (view = poolView()) && view->controller()->state().visits; });
        drainEvents();
        return view;
    }
    // Resizes the window so that the pool view is the given width.
    bool resizePoolTo(int width)
    {
        const int height = window().height();
        // The pool is narrower than the window, so the window changes by what the pool lacks: with
        // a pool of 1200 in a window of 1400, a target of 1000 gives a window of 1200. If the
        // parts beside the pool change their width too, the result is off and the next attempt
        // corrects the remainder from the new widths.
        for (int attempt = 0; attempt < 3; ++attempt) {
            VenuePoolView* view = poolView();
            if (!view)
                return false;
            window().resize(window().width() + width - view->width(), height);
            // The view is looked up on each poll, since the resize may lay the screen out anew.
            // Three attempts of two seconds bound the whole call to about six seconds.
            if (waitUntil(
                    [&] { return poolView() && poolView()->width() == width; }, std::chrono::seconds(2)))
                return true;
        }
        return false;
    }
    // The due amount of a visit as the pool holds it now.
    std::optional<qint64> poolDue(const QString& visitId) const
    {
        // Without a view, before the first answer, for an unknown visit and for a visit without a
        // bill the result is empty. An empty optional is unequal to any amount, so a wait that
        // compares it with a number just goes on.
        VenuePoolView* view = poolView();
        if (!view || !view->controller()->state().visits)
            return std::nullopt;
        for (const VenuePoolVisit& visit : *view->controller()->state().visits)
            if (visit.visitId == visitId && visit.bill)
                return visit.bill->dueCents;
        return std::nullopt;
    }
    // The row as a section table lists it, or null when no table found by tableListing has the
    // visit, for instance because the search filtered it out. Ask again after a load instead of
    // keeping the pointer.
    const PoolTableRow* shownRow(const QString& visitId) const
    {
        VenuePoolTable* table = tableListing(visitId);
        if (!table)
            return nullptr;
        for (const PoolTableRow& row : table->rows())
            if (row.visitId == visitId)
                return &row;
        return nullptr;
    }
};

// Walks one started program through the list, the search and the two layouts of the bill; each
// part leaves the state that the next one needs, so the order matters.
TEST_F(PoolFlow, SearchSelectAndTheBillBesideOrInPlaceOfTheList)
{
    VenuePoolView* view = startPool(QLocale::Polish, { 1400, 900 });
    ASSERT_TRUE(view);
    ASSERT_TRUE(resizePoolTo(1000));
    EXPECT_NE(shown(u"venue-pool-ven-1"_s), nullptr);
    EXPECT_NE(shown(u"venue-active-table"_s), nullptr);
    EXPECT_NE(shown(u"venue-done-table"_s), nullptr);
    EXPECT_EQ(shown(u"venue-overdue-table"_s), nullptr) << "the overdue section opens from its figure";
    // The day's money arrives by a call of its own, so it can still be missing when startPool
    // returns with the visits listed.
    ASSERT_TRUE(waitUntil([&] { return view->controller()->state().dayMoney.has_value(); }));
    drainEvents();
    // The tile counts visits, not money: v3 is the one that left with an amount due, hence 1 and
    // not 45,00.
    EXPECT_EQ(shown<kit::VenueKpiTile>(u"venue-kpi-arrears"_s)->params().value, u"1"_s);

    // The arrears figure opens the overdue section.
    click(u"venue-kpi-arrears"_s);
    ASSERT_TRUE(waitFor(u"venue-overdue-table"_s));

    // Search by a folded name: one present visit; the headers keep their counts.
    auto* search = shown<kit::LodanSearchField>(u"venue-pool-search"_s);
    ASSERT_TRUE(search);
    QTest::keyClicks(search->lineEdit(), u"kowal"_s);
    // Anna Nowak does not match "kowal", so her row going away is the sign that the filter has
    // been applied; Kowalski's row has to be there still, although the typed text is in lower
    // case.
    ASSERT_TRUE(waitUntil([&] { return tableListing(u"v1"_s) == nullptr; }));
    EXPECT_NE(tableListing(u"v2"_s), nullptr);
    EXPECT_EQ(search->lineEdit()->text(), u"kowal"_s) << "the field keeps its text across rebuilds";
    // Emptied by keys, as a person would do it, so the field's own change handling runs and the
    // full list returns.
    search->lineEdit()->selectAll();
    QTest::keyClick(search->lineEdit(), Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return tableListing(u"v1"_s) != nullptr; }));

    // At 1000 px the bill stands beside the list.
    ASSERT_TRUE(openBill(u"v1"_s));
    drainEvents();
    EXPECT_EQ(view->billPanel()->objectName(), u"venue-bill-v1"_s);
    EXPECT_TRUE(shown(u"venue-pool-scroll"_s));
    // The panel's width is fixed at this pool width: 520 of the 1000 pixels, which leaves at most
    // 480 for the list.
    EXPECT_EQ(view->billPanel()->width(), 520);
    EXPECT_TRUE(screenshotLooksRight(shown(u"venue-pool-ven-1"_s), u"pool"_s, u"pl-1000-selected"_s));

    // At 999 px it takes the list's place; its × brings the list back.
    ASSERT_TRUE(resizePoolTo(999));
    drainEvents();
    EXPECT_FALSE(shown(u"venue-pool-scroll"_s));
    EXPECT_TRUE(view->billPanel()->isVisible());
    click(u"venue-bill-close"_s);
    // Closing drops the panel altogether, so billPanel() turns null instead of pointing to a
    // hidden widget.
    ASSERT_TRUE(waitUntil([&] { return view->billPanel() == nullptr; }));
    EXPECT_TRUE(waitFor(u"venue-pool-scroll"_s));
}

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    // Returning false lets the event go on to the widget, so counting does not change what is
    // painted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Compares widget pointers before and after a load: the same pointer means that the widget was
// kept, and a different one that it was built again, even if both look alike.
TEST_F(PoolFlow, ALiveRefreshKeepsTheScreenAndTheKeyboardWorksTheRows)
{
    // Thirty visits of 1000 each, enough to make the pool scroll in a low window. changedDue goes
    // to v10 alone, and oneMore appends v31, so the two answers differ in exactly one bill and one
    // row.
    const auto answer = [](qint64 changedDue, bool oneMore) {
        QJsonArray visits;
        for (int i = 1; i <= 30 + (oneMore ? 1 : 0); ++i) {
            // Named variables keep the bytes alive while poolVisit reads them through constData().
            const QByteArray id = "v" + QByteArray::number(i);
            const QByteArray last = "Nowak" + QByteArray::number(i);
            visits.append(
                poolVisit(id.constData(), "Anna", last.constData(), "present", i == 10 ? changedDue : 1000));
        }
        return QJsonObject { { u"visits"_s, visits } };
    };
    server.onRpc(u"lodan_venue_pool"_s, answer(1000, false));
    // A failed chain check puts the alert on the screen, one more widget that an unchanged load
    // must leave in place.
    server.onRpc(u"lodan_venue_chain_status"_s,
        QJsonObject { { u"checked_at"_s, u"2026-12-31T03:00:00Z"_s }, { u"ok"_s, false },
            { u"first_bad_chain_no"_s, 17 } });
    // Wide enough for the list to stay beside the bill opened below, and low enough for the scroll
    // position of 200 to exist.
    VenuePoolView* view = startPool(QLocale::Polish, { 1700, 700 });
    ASSERT_TRUE(view);
    QWidget* alert = waitFor(u"venue-pool-chain-alert"_s);
    ASSERT_TRUE(alert);
    auto* table = shown<VenuePoolTable>(u"venue-active-table"_s);
    ASSERT_NE(table, nullptr);
    clickRow(u"v3"_s);
    ASSERT_TRUE(waitUntil([&] { return view->billPanel() != nullptr; }));
    // Kept to tell later whether the panel is still the same object.
    VenueBillPanel* panel = view->billPanel();

    // The keyboard moves to the next visit; the pool is scrolled down.
    QListView* rows = table->rowsView();
    rows->setFocus();
    // Down leads from the clicked v3 to v4, so the click must have made v3 the current row as
    // well. From here on v3 is the selected visit, with its bill open, and v4 the keyboard's row.
    QTest::keyClick(rows, Qt::Key_Down);
    ASSERT_TRUE(rows->currentIndex().isValid());
    EXPECT_EQ(rows->currentIndex().data(VenuePoolTable::rowKeyRole), u"venue-pool-row-v4"_s);
    EXPECT_TRUE(rows->currentIndex().data(Qt::AccessibleTextRole).toString().startsWith(u"Nowak4 Anna, "_s));
    auto* scroll = shown<QScrollArea>(u"venue-pool-scroll"_s);
    scroll->verticalScrollBar()->setValue(200);
    drainEvents();
    // Recorded, not asserted: whether a widget really has the focus depends on the window being
    // active, and this test only requires that a load does not change it.
    const bool focused = rows->hasFocus();
    QWidget* figures = shown(u"venue-kpi-row"_s);
    QWidget* header = shown(u"venue-active-head"_s);
    PaintCounter painted;
    // Item views paint on their viewport, so the filter sits there. It is installed after the
    // events were drained, so that paints caused by the scrolling are not counted.
    rows->viewport()->installEventFilter(&painted);

    // An unchanged answer: nothing is made again or painted.
    runTask(view->controller()->loadPool());
    // Repaints are queued, so the events must be delivered before the count means anything;
    // without this a zero would prove nothing.
    drainEvents();
    EXPECT_EQ(painted.paints, 0);
    EXPECT_EQ(shown(u"venue-kpi-row"_s), figures);
    EXPECT_EQ(shown(u"venue-active-head"_s), header);
    EXPECT_EQ(shown(u"venue-pool-chain-alert"_s), alert);

    // A changed answer (one bill, one more visit): the same table with the new rows, and the
    // selection, the keyboard's row, the focus, the scroll position and the bill stay.
    server.onRpc(u"lodan_venue_pool"_s, answer(2500, true));
    runTask(view->controller()->loadPool());
    drainEvents();
    EXPECT_EQ(shown<VenuePoolTable>(u"venue-active-table"_s), table);
    ASSERT_NE(shownRow(u"v31"_s), nullptr);
    EXPECT_EQ(shownRow(u"v10"_s)->trailingText, u"Otwarte: 25,00 zł"_s);
    // The selection and the keyboard's row are kept apart: v3 stays selected while v4 stays
    // current.
    EXPECT_TRUE(shownRow(u"v3"_s)->selected);
    EXPECT_EQ(rows->currentIndex().data(VenuePoolTable::rowKeyRole), u"venue-pool-row-v4"_s);
    EXPECT_EQ(rows->hasFocus(), focused);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 200);
    EXPECT_EQ(view->billPanel(), panel);

    // Enter chooses the keyboard's row.
    QTest::keyClick(rows, Qt::Key_Return);
    // The old panel is still there right after the key, so the wait asks for a panel other than
    // the old one and not merely for one.
    ASSERT_TRUE(waitUntil([&] { return view->billPanel() && view->billPanel() != panel; }));
    EXPECT_EQ(view->billPanel()->objectName(), u"venue-bill-v4"_s);
}

TEST_F(PoolFlow, TypingInTheSearchKeepsItsFocus)
{
    ASSERT_TRUE(startPool(QLocale::Polish));
    QLineEdit* field = shown<kit::LodanSearchField>(u"venue-pool-search"_s)->lineEdit();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus()) << "the program's window is the active one";
    QTest::keyClicks(field, u"kow"_s);
    // Once v1 is gone the list has been filtered, so the focus checked next is the one after the
    // rebuild, not the one before it.
    ASSERT_TRUE(waitUntil([&] { return tableListing(u"v1"_s) == nullptr; }));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), u"kow"_s);
}

TEST_F(PoolFlow, AGuestAlreadyPresentOpensThatVisitsBill)
{
    // The pool lists the id in lower case while the refusal below names it in upper case. The bill
    // opens only if the two are matched without regard to case.
    const QString present = u"0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d"_s;
    server.onRpc(u"lodan_venue_pool"_s,
        QJsonObject { { u"visits"_s,
            QJsonArray {
                poolVisit("0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d", "Anna", "Nowak", "present", 1000) } } });
    // The refusal's detail carries the id of the visit that already exists; the dialog's offer to
    // open it rests on that.
    server.onRpc(u"lodan_venue_visit_create"_s,
        FakeReply::databaseError(u"already_present"_s, 400, u"visit 0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"_s));
    VenuePoolView* view = startPool(QLocale::Polish, { 1400, 900 });
    ASSERT_TRUE(view);
    click(u"venue-add-guest"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->findChild<kit::KitTextField*>(u"venue-guest-first"_s)->lineEdit(), u"anna"_s);
    QTest::keyClicks(dialog->findChild<kit::KitTextField*>(u"venue-guest-last"_s)->lineEdit(), u"nowak"_s);
    click(u"venue-guest-save"_s);
    click(u"venue-guest-open-existing"_s);
    ASSERT_TRUE(waitUntil([&] { return view->billPanel() != nullptr; }));
    EXPECT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(view->billPanel()->objectName(), u"venue-bill-"_s + present);
    // The test never chooses a basis, so "permit" is what the dialog sends by default.
    EXPECT_EQ(calls(u"lodan_venue_visit_create"_s).last().json().value(u"p_basis"_s), u"permit"_s);
}

// The add-guest dialog from the pool's toolbar: left without saving, refused with the reason in
// view (no names, no permission), then saved, after which the pool is read again.
TEST_F(PoolFlow, AddGuestClosesEveryWayAndShowsWhyItRefuses)
{
    // The first save that reaches the server gets this refusal, the later ones the reply below.
    // The save without names must not reach the server, or it would use the refusal up.
    server.onceRpc(u"lodan_venue_visit_create"_s, FakeReply::databaseError(u"forbidden"_s));
    server.onRpc(u"lodan_venue_visit_create"_s, QJsonObject { { u"visit_id"_s, u"v9"_s } });
    ASSERT_TRUE(startPool(QLocale::English));
    // The last way sends the click to the dialog widget itself, near its top left corner, which
    // counts as a tap beside the dialog's content.
    const std::function<void(QDialog*)> dismissals[] = {
        [this](QDialog*) { click(u"venue-guest-cancel"_s); },
        [this](QDialog*) { pressKey(Qt::Key_Escape); },
        [](QDialog* dialog) { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4)); },
    };
    // Each round opens a new dialog, so a way that fails to close it stops the test here and not
    // in a later step.
    for (const auto& dismiss : dismissals) {
        click(u"venue-add-guest"_s);
        QDialog* dialog = waitForDialog();
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->objectName(), u"venue-add-guest-dialog"_s);
        dismiss(dialog);
        ASSERT_TRUE(waitUntilNoDialog());
    }
    EXPECT_TRUE(calls(u"lodan_venue_visit_create"_s).isEmpty());

    click(u"venue-add-guest"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    // True once the error box shows the text. A box can be visible and yet clipped or scrolled
    // away, which is why its visible region is checked; the text may stand in either of two label
    // classes, so both are searched.
    const auto refusalInView = [&](const QString& text) {
        return waitUntil([&] {
            QWidget* box = shown(u"venue-guest-error"_s);
            if (!box || box->visibleRegion().isEmpty())
                return false;
            for (const auto* label : box->findChildren<QLabel*>())
                if (label->text() == text)
                    return true;
            for (const auto* label : box->findChildren<kit::LodanText*>())
                if (label->text() == text)
                    return true;
            return false;
        });
    };
    // Both name fields are empty: the dialog refuses by itself and no call is made.
    click(u"venue-guest-save"_s);
    EXPECT_TRUE(refusalInView(appLocalizationsOf(dialog).enterTheFirstAndLastName()));
    EXPECT_TRUE(calls(u"lodan_venue_visit_create"_s).isEmpty());

    QTest::keyClicks(dialog->findChild<kit::KitTextField*>(u"venue-guest-first"_s)->lineEdit(), u"ewa"_s);
    QTest::keyClicks(dialog->findChild<kit::KitTextField*>(u"venue-guest-last"_s)->lineEdit(), u"lis"_s);
    click(u"venue-guest-save"_s);
    EXPECT_TRUE(refusalInView(venueLocalizationsOf(dialog).youDoNotHavePermissionTo()));
    // A refusal by the server leaves the dialog open with what was typed, so the next save needs
    // no typing.
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);

    // Counted before the save, as the load that follows it could otherwise be in the number
    // already.
    const qsizetype poolLoads = calls(u"lodan_venue_pool"_s).size();
    click(u"venue-guest-save"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    // The refused save and the accepted one; the attempt without names is not among them.
    EXPECT_EQ(calls(u"lodan_venue_visit_create"_s).size(), 2);
    // Typed as "lis": the dialog sends names in capitals.
    EXPECT_EQ(calls(u"lodan_venue_visit_create"_s).last().json().value(u"p_last_name"_s), u"LIS"_s);
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_pool"_s).size() > poolLoads; }));
}

// The window's sizes from its smallest up, with the list alone and beside a bill: the section
// tables show the columns their width has room for.
TEST_F(PoolFlow, PoolAtItsWidthsInPolishAndGerman)
{
    // Two languages by three window sizes, each with a freshly started program and each without
    // and then with a bill.
    for (const auto& [language, name] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        for (const QSize size : { QSize(1024, 700), QSize(1366, 768), QSize(1920, 1080) }) {
            SCOPED_TRACE(size.width());
            ASSERT_TRUE(startPool(language, size));
            // The order matters: the bill opened in the second round stays open, so the list alone
            // has to come first.
            for (const bool withBill : { false, true }) {
                if (withBill)
                    ASSERT_TRUE(openBill(u"v1"_s));
                drainEvents();
                auto* table = shown<VenuePoolTable>(u"venue-active-table"_s);
                // The limit applies to the pool view's width, which is less than the window's, so
                // the view is asked and not the size from the loop.
                if (withBill && poolView()->width() < 1000) {
                    EXPECT_EQ(table, nullptr) << "the bill takes the list's place";
                    continue;
                }
                ASSERT_NE(table, nullptr);
                // The expected columns follow from the width the table really got, so the check
                // holds for any font or margin around it.
                EXPECT_EQ(table->columns(), poolTableColumns(table->width(), true));
                // The picture's name joins language, window width and bill, for example
                // "pl-1366-bill".
                EXPECT_TRUE(screenshotLooksRight(shown(u"venue-pool-ven-1"_s), u"pool"_s,
                    u"%1-%2%3"_s.arg(QString::fromLatin1(name))
                        .arg(size.width())
                        .arg(withBill ? u"-bill"_s : QString())));
            }
        }
    }
}

TEST_F(PoolFlow, LabelsOnlyPoolShowsTheDayAndItsLabels)
{
    // A member of rank 1 sets labels only.
    server.onRpc(u"lodan_venue_list"_s,
        jsonObject(R"({"rank": 1, "venues": [{"venue_id": "ven-1", "name": "Hall"}]})"));
    server.onRpc(u"lodan_venue_labels_visits"_s, jsonObject(R"({
      "day": "2026-12-31",
      "visits": [{"visit_id": "v1", "first_name": "Anna", "last_name": "Nowak", "state": "present", "lane_name": "Oś 1",
                  "created_at": "2026-12-31T09:15:00Z",
                  "instructor": {"person_id": "i1", "first_name": "Piotr", "last_name": "Wiśniewski"},
                  "tags": [{"name": "Firma A"}, {"name": "Zawody"}]},
                 {"visit_id": "v2", "first_name": "Jan", "last_name": "Kowalski", "state": "present"}]
    })"));
    locale = QLocale(QLocale::Polish);
    startSignedIn({ 1100, 700 });
    // The full pool is never requested for this user, so the first row shown is the sign that the
    // screen is ready.
    ASSERT_TRUE(waitUntil([&] { return shownRow(u"v1"_s) != nullptr; }));
    drainEvents();
    EXPECT_EQ(shown(u"venue-kpi-row"_s), nullptr);
    // The instructor comes first, then the labels in the answer's order, joined with a middle dot.
    EXPECT_EQ(shownRow(u"v1"_s)->trailingText, u"Piotr Wiśniewski · Firma A · Zawody"_s);
    EXPECT_FALSE(shownRow(u"v1"_s)->trailingMuted);
    // v2 has neither instructor nor labels; a muted dash stands in their place.
    EXPECT_EQ(shownRow(u"v2"_s)->trailingText, u"-"_s);
    EXPECT_TRUE(shownRow(u"v2"_s)->trailingMuted);
    EXPECT_NE(shown(u"venue-labels-day-prev"_s), nullptr);
    EXPECT_TRUE(screenshotLooksRight(shown(u"venue-pool-ven-1"_s), u"pool"_s, u"pl-labels-only"_s));
    EXPECT_TRUE(calls(u"lodan_venue_pool"_s).isEmpty());
}

// Entries from phones wait for the shift manager: the toolbar's "To confirm: N" opens them; one is
// approved, one rejected with a reason, and the list and the reason dialog close every way.
TEST_F(PoolFlow, EntriesWaitingForApprovalAreDecidedFromTheirDialog)
{
    // The two entries cover opposite cases: ps1 adds 20 rounds to an open bill and has a lane, a
    // station and a client time; ps2 takes 5 away from a paid bill and has none of these.
    const QJsonObject waiting = jsonObject(R"({"count": 2, "items": [
      {"id": "ps1", "visit_first_name": "Anna", "visit_last_name": "Nowak", "bill_state": "open",
       "ammo_name": "9 mm", "delta": 20, "lane_name": "Oś 1", "actor_kind": "helper",
       "actor_first_name": "Marek", "actor_last_name": "Lis", "station_label": "Telefon osi 1",
       "received_at": "2026-12-31T10:02:00Z", "client_at": "2026-12-31T10:01:00Z"},
      {"id": "ps2", "visit_first_name": "Jan", "visit_last_name": "Kowalski", "bill_state": "paid",
       "ammo_name": ".22 LR", "delta": -5, "actor_kind": "staff", "actor_first_name": "Ewa",
       "actor_last_name": "Kowalska", "received_at": "2026-12-31T10:05:00Z"}]})");
    server.onRpc(u"lodan_venue_pending_shots_list"_s, waiting);
    server.onRpc(u"lodan_venue_pending_shot_decide"_s, QJsonObject {});
    ASSERT_TRUE(startPool(QLocale::English));
    auto* button = waitFor<QPushButton>(u"venue-pending-button"_s);
    ASSERT_TRUE(button);
    auto* count = waitFor<QLabel>(u"venue-pending-count"_s);
    ASSERT_TRUE(count) << "the count is the button's own label";
    EXPECT_EQ(count->text(), venueLocalizationsOf(button).toConfirm2(2));

    // The list closes by its button, Escape and a tap beside it, deciding nothing.
    const std::function<void(QDialog*)> closes[] = {
        [this](QDialog*) { click(u"venue-pending-close"_s); },
        [this](QDialog*) { pressKey(Qt::Key_Escape); },
        [](QDialog* dialog) { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4)); },
    };
    for (const auto& close : closes) {
        click(u"venue-pending-button"_s);
        QDialog* dialog = waitForDialog();
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->objectName(), u"venue-pending-dialog"_s);
        // The list fills after the dialog opens; waiting for its last row makes sure that a loaded
        // list is being closed.
        ASSERT_TRUE(waitFor(u"venue-pending-row-ps2"_s));
        close(dialog);
        ASSERT_TRUE(waitUntilNoDialog());
    }
    EXPECT_TRUE(calls(u"lodan_venue_pending_shot_decide"_s).isEmpty());

    // Approve the first entry.
    click(u"venue-pending-button"_s);
    QDialog* list = waitForDialog();
    ASSERT_TRUE(list);
    click(u"venue-pending-approve-ps1"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_pending_shot_decide"_s));
    // The whole object is compared, so an approval that also sent a p_reason would fail here.
    EXPECT_EQ(calls(u"lodan_venue_pending_shot_decide"_s).last().json(),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_id"_s, u"ps1"_s },
            { u"p_approve"_s, true } }));
    ASSERT_TRUE(waitFor(u"venue-pending-done"_s));

    // The reason dialog over the list: left without a choice it rejects nothing.
    const auto reasonDialog = [&]() -> QDialog* {
        click(u"venue-pending-reject-ps2"_s);
        return waitUntil([&] {
            auto* top = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return top && top != list && top->isVisible();
        })
            ? qobject_cast<QDialog*>(QApplication::activeModalWidget())
            : nullptr;
    };
    const std::function<void(QDialog*)> dismissals[] = {
        [this](QDialog*) { click(u"venue-pending-reject-cancel"_s); },
        [this](QDialog*) { pressKey(Qt::Key_Escape); },
        [](QDialog* dialog) { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4)); },
    };
    for (const auto& dismiss : dismissals) {
        QDialog* reason = reasonDialog();
        ASSERT_TRUE(reason);
        ASSERT_EQ(reason->objectName(), u"venue-pending-reject-dialog"_s);
        dismiss(reason);
        // The list must be the modal window again, which shows that the dismissal closed the
        // reason dialog and not the list under it.
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == list; }));
    }
    // The one call is the approval from before; three dismissals have added none.
    EXPECT_EQ(calls(u"lodan_venue_pending_shot_decide"_s).size(), 1);

    // Rejected with a reason; a refusal of the server shows its text in the list.
    server.onceRpc(u"lodan_venue_pending_shot_decide"_s, FakeReply::databaseError(u"not_found"_s));
    QDialog* reason = reasonDialog();
    ASSERT_TRUE(reason);
    // The optional reason shows two lines at first and grows to four.
    auto* reasonField = reason->findChild<kit::KitTextArea*>(u"venue-pending-reason"_s);
    ASSERT_TRUE(reasonField) << "a field of several lines";
    EXPECT_EQ(reasonField->visibleLines(), 2);
    // Sixty words of four letters with spaces make 299 characters, more than four lines hold, so
    // the field has to stop growing there.
    reasonField->setText(QStringList(60, u"shot"_s).join(u' '));
    EXPECT_TRUE(waitUntil([&] { return reasonField->visibleLines() == 4; }));
    reasonField->setText({});
    // The spaces at both ends are on purpose: the call below must carry the text without them.
    QTest::keyClicks(reasonField->editor(), u"  The client did not shoot  "_s);
    click(u"venue-pending-reject-confirm"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_pending_shot_decide"_s, 2));
    EXPECT_EQ(calls(u"lodan_venue_pending_shot_decide"_s).last().json(),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_id"_s, u"ps2"_s },
            { u"p_approve"_s, false }, { u"p_reason"_s, u"The client did not shoot"_s } }));
    auto* error = waitFor(u"venue-pending-error"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(QApplication::activeModalWidget(), list);
    EXPECT_FALSE(error->visibleRegion().isEmpty()) << "the refusal is in view";

    // Once nothing waits, the list says so and the toolbar's button goes when the list closes.
    server.onRpc(u"lodan_venue_pending_shots_list"_s, QJsonObject { { u"items"_s, QJsonArray {} } });
    reason = reasonDialog();
    ASSERT_TRUE(reason);
    // Confirmed with the reason left empty, as it is optional.
    click(u"venue-pending-reject-confirm"_s);
    ASSERT_TRUE(waitFor(u"venue-pending-empty"_s));
    click(u"venue-pending-close"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    EXPECT_TRUE(waitUntil([&] { return shown(u"venue-pending-button"_s) == nullptr; }));
}

// A bill write made while a periodic load is on its way: the load that answers first read the pool
// before the write, so the pool reads again as soon as it ends instead of showing the old amount
// until the next tick.
TEST_F(PoolFlow, AWriteDuringARunningLoadIsReadRightAfterIt)
{
    using namespace std::chrono_literals;
    std::atomic<qint64> due = 13150;
    // The amount is taken when the request arrives, but the answer leaves a second later. A load
    // already on its way at the time of the write therefore still brings 13150.
    server.respondRpc(u"lodan_venue_pool"_s, [&](const FakeRequest&) {
        return FakeReply::json(QJsonObject { { u"visits"_s,
                                   QJsonArray { poolVisit("v1", "Anna", "Nowak", "present", due.load()) } } })
            .after(1000ms);
    });
    server.respondRpc(u"lodan_venue_shot_add"_s, [&](const FakeRequest&) {
        due = 14650;
        return FakeReply::json(QJsonObject {});
    });
    ASSERT_TRUE(startPool(QLocale::English));
    ASSERT_TRUE(openBill(u"v1"_s));
    // The next periodic load is on its way when the round is added.
    const qsizetype before = calls(u"lodan_venue_pool"_s).size();
    // Seeing the request arrive means that its answer is still up to a second away, which is the
    // gap the click has to fall into.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_pool"_s).size() > before; }, 7s));
    click(u"venue-shot-plus-9mm"_s);
    ASSERT_TRUE(waitForCall(u"lodan_venue_shot_add"_s));
    QElapsedTimer sinceWrite;
    sinceWrite.start();
    // The wait is longer than the limit below, so a pool that reads again only at its next tick
    // fails on the time, with the message, and not on a timeout.
    ASSERT_TRUE(waitUntil([&] { return poolDue(u"v1"_s) == 14650; }, 8s));
    // The running load ends within a second of the write and the one right after it takes another
    // second, so about two seconds are expected and 3500 ms leave some room.
    EXPECT_LT(sinceWrite.elapsed(), 3500) << "read when the running load ended, not at the next tick";
}

// The open bill's header follows the pool: a later answer with another name and a section shows them.
TEST_F(PoolFlow, TheOpenBillsHeaderFollowsThePool)
{
    ASSERT_TRUE(startPool(QLocale::English));
    ASSERT_TRUE(openBill(u"v2"_s));
    auto* name = waitFor<kit::LodanText>(u"venue-bill-name"_s);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), u"Kowalski Jan"_s);
    EXPECT_FALSE(shown(u"venue-bill-section-pill"_s));
    // The same visit id with a new last name and now a section. The reply is changed while the
    // program runs, so the next periodic load brings it.
    QJsonObject renamed = poolVisit("v2", "Jan", "Kowalski-Lis", "present", 0, "Oś 2");
    renamed.insert(u"section_name"_s, u"Sekcja karabinowa"_s);
    server.onRpc(u"lodan_venue_pool"_s, QJsonObject { { u"visits"_s, QJsonArray { renamed } } });
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up on each poll, as the header may be built again when the visit changes.
            auto* now = shown<kit::LodanText>(u"venue-bill-name"_s);
            return now && now->text() == u"Kowalski-Lis Jan"_s;
        },
        std::chrono::seconds(8)));
    EXPECT_TRUE(shown(u"venue-bill-section-pill"_s));
    EXPECT_TRUE(billPanel(u"v2"_s)) << "the same panel's visit, not another";
}

// The stale-catalogue banner's refresh reloads the bill once the new catalogue is there, not before.
TEST_F(PoolFlow, TheCatalogueRefreshOfABillWaitsForTheCatalogue)
{
    using namespace std::chrono_literals;
    // Each added round is refused with a price item the server does not accept, which is what
    // brings up the banner.
    server.onRpc(u"lodan_venue_shot_add"_s, FakeReply::databaseError(u"bad_price_item:p9"_s));
    ASSERT_TRUE(startPool(QLocale::English));
    ASSERT_TRUE(openBill(u"v1"_s));
    // The refused write fetches the catalogue by itself; the banner stays.
    const qsizetype catalogues = calls(u"lodan_venue_catalog"_s).size();
    click(u"venue-shot-plus-9mm"_s);
    ASSERT_TRUE(waitFor(u"venue-catalog-stale"_s));
    // That first fetch has to be over before the handlers below are installed; otherwise it could
    // be taken for the one the banner's button makes.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_catalog"_s).size() > catalogues; }));
    drainEvents();

    QElapsedTimer clock;
    clock.start();
    // Both times are read from the one clock in milliseconds, and -1 means that it has not
    // happened yet.
    std::atomic<qint64> catalogueAnswered = -1;
    std::atomic<qint64> billAsked = -1;
    const QJsonObject catalogue = jsonObject(CashDeskScreenFixture::catalogJson());
    server.respondRpc(u"lodan_venue_catalog"_s, [&](const FakeRequest&) {
        // The time at which the answer leaves, not the one at which it was asked for: a request at
        // 50 ms gives 850, so a bill read at 200 ms would fail the comparison below.
        catalogueAnswered = clock.elapsed() + 800;
        return FakeReply::json(catalogue).after(800ms);
    });
    const QJsonObject bill = jsonObject(CashDeskScreenFixture::billJson());
    server.respondRpc(u"lodan_venue_bill_get"_s, [&](const FakeRequest& request) {
        // The refresh reads the whole bill (no version); the periodic reads do not count.
        const bool whole
            = !request.json().contains(u"p_since"_s) || request.json().value(u"p_since"_s).isNull();
        // Keeps the first whole read that comes after the catalogue was requested; earlier ones
        // have nothing to do with the refresh.
        if (whole && catalogueAnswered >= 0 && billAsked < 0)
            billAsked = clock.elapsed();
        return FakeReply::json(bill);
    });
    click(u"venue-catalog-refresh"_s);
    ASSERT_TRUE(waitUntil([&] { return billAsked >= 0; }, 5s));
    EXPECT_GE(billAsked.load(), catalogueAnswered.load()) << "the bill is read again after the catalogue";
    EXPECT_TRUE(waitUntil([&] { return !shown(u"venue-catalog-stale"_s); }));
}

// A labels-only answer holds the day it says, also when the server answers another day than asked
// for: that day is shown (no spinner until "Back to today").
TEST_F(PoolFlow, ALabelsAnswerForAnotherDayShowsThatDay)
{
    server.onRpc(u"lodan_venue_list"_s,
        jsonObject(R"({"rank": 1, "venues": [{"venue_id": "ven-1", "name": "Hall"}]})"));
    // A request without a day gets 31 December, and a request for any day gets 29 December. The
    // visit's id contains the day answered, so the row alone tells which answer is on the screen.
    server.respondRpc(u"lodan_venue_labels_visits"_s, [](const FakeRequest& request) {
        // The day before the last is a closed day: the server answers the one before it.
        const QString asked = request.json().value(u"p_day"_s).toString();
        const QString day = asked.isEmpty() ? u"2026-12-31"_s : u"2026-12-29"_s;
        return FakeReply::json(QJsonObject { { u"day"_s, day },
            { u"visits"_s,
                QJsonArray { QJsonObject { { u"visit_id"_s, u"v-"_s + day }, { u"first_name"_s, u"Anna"_s },
                    { u"last_name"_s, u"Nowak"_s }, { u"state"_s, u"present"_s } } } } });
    });
    startSignedIn({ 1100, 700 });
    ASSERT_TRUE(waitUntil([&] { return shownRow(u"v-2026-12-31"_s) != nullptr; }));
    // Asks for 30 December and is answered with the 29th.
    click(u"venue-labels-day-prev"_s);
    ASSERT_TRUE(waitUntil([&] { return shownRow(u"v-2026-12-29"_s) != nullptr; }, std::chrono::seconds(8)))
        << "the answer's day is shown";
    EXPECT_EQ(poolView()->controller()->state().shownDay, u"2026-12-29"_s);
    EXPECT_FALSE(shown(u"venue-pool-loading"_s));
    // A step back goes on from the shown day.
    click(u"venue-labels-day-prev"_s);
    // One day before the shown 29th is the 28th. Counting from the day asked for, the 30th, would
    // ask for the 29th again and the person could never get past the closed day.
    ASSERT_TRUE(waitUntil([&] {
        const QList<FakeRequest> asked = calls(u"lodan_venue_labels_visits"_s);
        return asked.last().json().value(u"p_day"_s) == u"2026-12-28"_s;
    }));
}

} // namespace
