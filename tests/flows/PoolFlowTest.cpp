// The cashier's day over FakeBackend: the pool of present, owing and settled visits, the search,
// the chosen visit's bill beside the list or in its place, the figures and the labels-only pool.
#include "cashier/CashDeskScreenFixture.h"
#include "cashier/PoolTable.h"
#include "cashier/PoolView.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/VenueKpiTile.h"
#include "support/ScreenChecks.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace Qt::StringLiterals;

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
    if (QByteArray(state) == "left")
        v.insert(u"left_at"_s, u"2026-12-31T11:00:00Z"_s);
    if (overdue) {
        v.insert(u"overdue"_s, true);
        v.insert(u"visit_date"_s, u"2026-12-20"_s);
    }
    return v;
}

struct PoolFlow : CashDeskScreenFixture {
    PoolFlow()
    {
        // The view takes the whole window, so the window's width is the view's.
        host.layout->setContentsMargins(0, 0, 0, 0);
        server.onRpc(u"lodan_venue_catalog"_s, QJsonObject {});
        server.onRpc(u"lodan_venue_sections"_s, QJsonObject { { u"sections"_s, QJsonArray {} } });
        QJsonObject anna = poolVisit("v1", "Anna", "Nowak", "present", 13150);
        anna.insert(u"section_name"_s, u"Sekcja pistoletowa"_s);
        anna.insert(u"section_verified"_s, true);
        server.onRpc(u"lodan_venue_pool"_s,
            QJsonObject { { u"visits"_s,
                QJsonArray { anna, poolVisit("v2", "Jan", "Kowalski", "present", 0, "Oś 2"),
                    poolVisit("v3", "Ewa", "Wiśniewska", "left", 4500, "Oś 3", true),
                    poolVisit("v4", "Piotr", "Zieliński", "left", 0, "") } } });
        server.onRpc(u"lodan_venue_report_zorar"_s,
            QJsonObject { { u"payments"_s,
                QJsonObject { { u"total_cents"_s, 35000 }, { u"cash_cents"_s, 20000 },
                    { u"card_cents"_s, 15000 } } } });
        server.onRpc(u"lodan_venue_chain_status"_s, QJsonObject {});
    }

    QList<FakeRequest> calls(const QString& f) const { return server.requestsTo(FakeBackend::rpcPath(f)); }

    // The shown section table that lists a visit, or null.
    VenuePoolTable* tableListing(const QString& visitId)
    {
        for (auto* table : host.root.findChildren<VenuePoolTable*>()) {
            if (table->isVisible() && !table->rowRect(visitId).isNull())
                return table;
        }
        return nullptr;
    }

    const PoolTableRow* shownRow(const QString& visitId)
    {
        VenuePoolTable* table = tableListing(visitId);
        if (!table)
            return nullptr;
        for (const PoolTableRow& row : table->rows())
            if (row.visitId == visitId)
                return &row;
        return nullptr;
    }

    void clickRow(const QString& visitId)
    {
        VenuePoolTable* table = tableListing(visitId);
        ASSERT_NE(table, nullptr) << visitId.toStdString();
        QWidget* rows = table->rowsView()->viewport();
        QTest::mouseClick(rows, Qt::LeftButton, {}, rows->mapFrom(table, table->rowRect(visitId).center()));
    }

    VenuePoolTab* showPool(QSize size, bool labelsOnly = false)
    {
        host.root.resize(size);
        auto* tab = host.add(new VenuePoolTab(u"org1"_s, u"venue1"_s, labelsOnly, &host.root));
        host.show();
        EXPECT_TRUE(
            waitUntil([&] { return tab->poolView() && tab->poolView()->controller()->state().visits; }));
        drainEvents();
        return tab;
    }
};

TEST_F(PoolFlow, SearchSelectAndTheBillBesideOrInPlaceOfTheList)
{
    setLanguage(QLocale::Polish);
    VenuePoolTab* tab = showPool(QSize(1000, 900));
    VenuePoolView* view = tab->poolView();
    EXPECT_EQ(tab->objectName(), u"venue-pool-venue1"_s);
    EXPECT_NE(find(u"venue-active-table"_s), nullptr);
    EXPECT_NE(find(u"venue-done-table"_s), nullptr);
    EXPECT_EQ(find(u"venue-overdue-table"_s), nullptr) << "the overdue section opens from its figure";
    ASSERT_TRUE(waitUntil([&] { return view->controller()->state().dayMoney.has_value(); }));
    drainEvents();
    EXPECT_EQ(find<kit::VenueKpiTile>(u"venue-kpi-arrears"_s)->params().value, u"1"_s);

    // The arrears figure opens the overdue section.
    QWidget* arrears = find(u"venue-kpi-arrears"_s);
    QTest::mouseClick(arrears, Qt::LeftButton, {}, arrears->rect().center());
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-overdue-table"_s) != nullptr; }));

    // Search by a folded name: one present visit; the headers keep their counts.
    auto* search = find<kit::LodanSearchField>(u"venue-pool-search"_s);
    QTest::keyClicks(search->lineEdit(), u"kowal"_s);
    ASSERT_TRUE(waitUntil([&] { return tableListing(u"v1"_s) == nullptr; }));
    EXPECT_NE(tableListing(u"v2"_s), nullptr);
    EXPECT_EQ(search->lineEdit()->text(), u"kowal"_s) << "the field keeps its text across rebuilds";
    search->lineEdit()->selectAll();
    QTest::keyClick(search->lineEdit(), Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return tableListing(u"v1"_s) != nullptr; }));

    // At 1000 px the bill stands beside the list.
    clickRow(u"v1"_s);
    ASSERT_TRUE(
        waitUntil([&] { return view->billPanel() && view->billPanel()->controller()->state().bill; }));
    drainEvents();
    EXPECT_EQ(view->billPanel()->objectName(), u"venue-bill-v1"_s);
    EXPECT_TRUE(find(u"venue-pool-scroll"_s)->isVisible());
    EXPECT_EQ(view->billPanel()->width(), 520);
    EXPECT_TRUE(screenshotLooksRight(&host.root, u"pool"_s, u"pl-1000-selected"_s));

    // At 999 px it takes the list's place; closing it brings the list back.
    host.root.resize(999, 900);
    drainEvents();
    EXPECT_FALSE(find(u"venue-pool-scroll"_s)->isVisible());
    EXPECT_TRUE(view->billPanel()->isVisible());
    auto* close = view->billPanel()->findChild<QPushButton*>(u"venue-bill-close"_s);
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return view->billPanel() == nullptr; }));
    EXPECT_TRUE(find(u"venue-pool-scroll"_s)->isVisible());
}

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(PoolFlow, ALiveRefreshKeepsTheScreenAndTheKeyboardWorksTheRows)
{
    const auto answer = [](qint64 changedDue, bool oneMore) {
        QJsonArray visits;
        for (int i = 1; i <= 30 + (oneMore ? 1 : 0); ++i) {
            const QByteArray id = "v" + QByteArray::number(i);
            const QByteArray last = "Nowak" + QByteArray::number(i);
            visits.append(
                poolVisit(id.constData(), "Anna", last.constData(), "present", i == 10 ? changedDue : 1000));
        }
        return QJsonObject { { u"visits"_s, visits } };
    };
    server.onRpc(u"lodan_venue_pool"_s, answer(1000, false));
    server.onRpc(u"lodan_venue_chain_status"_s,
        QJsonObject { { u"checked_at"_s, u"2026-12-31T03:00:00Z"_s }, { u"ok"_s, false },
            { u"first_bad_chain_no"_s, 17 } });
    setLanguage(QLocale::Polish);
    VenuePoolTab* tab = showPool(QSize(1400, 600));
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-pool-chain-alert"_s) != nullptr; }));
    QWidget* alert = find(u"venue-pool-chain-alert"_s);
    VenuePoolView* view = tab->poolView();
    auto* table = find<VenuePoolTable>(u"venue-active-table"_s);
    ASSERT_NE(table, nullptr);
    clickRow(u"v3"_s);
    ASSERT_TRUE(waitUntil([&] { return view->billPanel() != nullptr; }));
    VenueBillPanel* panel = view->billPanel();

    // The keyboard moves to the next visit; the pool is scrolled down.
    QListView* rows = table->rowsView();
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Down);
    ASSERT_TRUE(rows->currentIndex().isValid());
    EXPECT_EQ(rows->currentIndex().data(VenuePoolTable::rowKeyRole), u"venue-pool-row-v4"_s);
    EXPECT_TRUE(rows->currentIndex().data(Qt::AccessibleTextRole).toString().startsWith(u"Nowak4 Anna, "_s));
    auto* scroll = find<QScrollArea>(u"venue-pool-scroll"_s);
    scroll->verticalScrollBar()->setValue(200);
    drainEvents();
    const bool focused = rows->hasFocus(); // the offscreen platform may refuse focus to an inactive window
    QWidget* figures = find(u"venue-kpi-row"_s);
    QWidget* header = find(u"venue-active-head"_s);
    PaintCounter painted;
    rows->viewport()->installEventFilter(&painted);

    // An unchanged answer: nothing is made again or painted.
    runTask(view->controller()->loadPool());
    drainEvents();
    EXPECT_EQ(painted.paints, 0);
    EXPECT_EQ(find(u"venue-kpi-row"_s), figures);
    EXPECT_EQ(find(u"venue-active-head"_s), header);
    EXPECT_EQ(find(u"venue-pool-chain-alert"_s), alert);

    // A changed answer (one bill, one more visit): the same table with the new rows, and the
    // selection, the keyboard's row, the focus, the scroll position and the bill stay.
    server.onRpc(u"lodan_venue_pool"_s, answer(2500, true));
    runTask(view->controller()->loadPool());
    drainEvents();
    EXPECT_EQ(find<VenuePoolTable>(u"venue-active-table"_s), table);
    ASSERT_NE(shownRow(u"v31"_s), nullptr);
    EXPECT_EQ(shownRow(u"v10"_s)->trailingText, u"Otwarte: 25,00 zł"_s);
    EXPECT_TRUE(shownRow(u"v3"_s)->selected);
    EXPECT_EQ(rows->currentIndex().data(VenuePoolTable::rowKeyRole), u"venue-pool-row-v4"_s);
    EXPECT_EQ(rows->hasFocus(), focused);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 200);
    EXPECT_EQ(view->billPanel(), panel);

    // Enter chooses the keyboard's row.
    QTest::keyClick(rows, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return view->billPanel() && view->billPanel() != panel; }));
    EXPECT_EQ(view->billPanel()->objectName(), u"venue-bill-v4"_s);
}

TEST_F(PoolFlow, TypingInTheSearchKeepsItsFocus)
{
    setLanguage(QLocale::Polish);
    showPool(QSize(1000, 700));
    QLineEdit* field = find<kit::LodanSearchField>(u"venue-pool-search"_s)->lineEdit();
    field->setFocus();
    if (!field->hasFocus())
        GTEST_SKIP() << "the offscreen platform refused focus to the window";
    QTest::keyClicks(field, u"kow"_s);
    ASSERT_TRUE(waitUntil([&] { return tableListing(u"v1"_s) == nullptr; }));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), u"kow"_s);
}

TEST_F(PoolFlow, AGuestAlreadyPresentOpensThatVisitsBill)
{
    const QString present = u"0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d"_s;
    server.onRpc(u"lodan_venue_pool"_s,
        QJsonObject { { u"visits"_s,
            QJsonArray {
                poolVisit("0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d", "Anna", "Nowak", "present", 1000) } } });
    server.onRpc(u"lodan_venue_visit_create"_s,
        FakeReply::databaseError(u"already_present"_s, 400, u"visit 0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"_s));
    setLanguage(QLocale::Polish);
    VenuePoolTab* tab = showPool(QSize(1200, 900));
    auto* add = find<QPushButton>(u"venue-add-guest"_s);
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->findChild<kit::KitTextField*>(u"venue-guest-first"_s)->lineEdit(), u"anna"_s);
    QTest::keyClicks(dialog->findChild<kit::KitTextField*>(u"venue-guest-last"_s)->lineEdit(), u"nowak"_s);
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"venue-guest-save"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] { return dialog->findChild<QPushButton*>(u"venue-guest-open-existing"_s) != nullptr; }));
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"venue-guest-open-existing"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return tab->poolView()->billPanel() != nullptr; }));
    EXPECT_EQ(tab->poolView()->billPanel()->objectName(), u"venue-bill-"_s + present);
    EXPECT_EQ(calls(u"lodan_venue_visit_create"_s).last().json().value(u"p_basis"_s), u"permit"_s);
}

TEST_F(PoolFlow, PoolAtItsWidthsInPolishAndGerman)
{
    for (const auto& [language, name] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        setLanguage(language);
        for (const int width : { 559, 680, 790, 1000, 1400 }) {
            SCOPED_TRACE(width);
            auto* tab = showPool(QSize(width, 900));
            auto* table = find<VenuePoolTable>(u"venue-active-table"_s);
            ASSERT_NE(table, nullptr);
            const int inner = table->width();
            EXPECT_EQ(table->columns(), poolTableColumns(inner, true));
            EXPECT_TRUE(screenshotLooksRight(
                &host.root, u"pool"_s, u"%1-%2"_s.arg(QString::fromLatin1(name)).arg(width)));
            delete tab;
        }
    }
}

TEST_F(PoolFlow, LabelsOnlyPoolShowsTheDayAndItsLabels)
{
    server.onRpc(u"lodan_venue_labels_visits"_s, jsonObject(R"({
      "day": "2026-12-31",
      "visits": [{"visit_id": "v1", "first_name": "Anna", "last_name": "Nowak", "state": "present", "lane_name": "Oś 1",
                  "created_at": "2026-12-31T09:15:00Z",
                  "instructor": {"person_id": "i1", "first_name": "Piotr", "last_name": "Wiśniewski"},
                  "tags": [{"name": "Firma A"}, {"name": "Zawody"}]},
                 {"visit_id": "v2", "first_name": "Jan", "last_name": "Kowalski", "state": "present"}]
    })"));
    setLanguage(QLocale::Polish);
    showPool(QSize(790, 700), true);
    EXPECT_EQ(find(u"venue-kpi-row"_s), nullptr);
    ASSERT_NE(shownRow(u"v1"_s), nullptr);
    EXPECT_EQ(shownRow(u"v1"_s)->trailingText, u"Piotr Wiśniewski · Firma A · Zawody"_s);
    EXPECT_FALSE(shownRow(u"v1"_s)->trailingMuted);
    EXPECT_EQ(shownRow(u"v2"_s)->trailingText, u"-"_s);
    EXPECT_TRUE(shownRow(u"v2"_s)->trailingMuted);
    EXPECT_NE(find(u"venue-labels-day-prev"_s), nullptr);
    EXPECT_TRUE(screenshotLooksRight(&host.root, u"pool"_s, u"pl-labels-only"_s));
    EXPECT_TRUE(calls(u"lodan_venue_pool"_s).isEmpty());
}

} // namespace
