// The visit book tab driven as a user would: its rows, search, more, the zorar warning, the chain
// alert, the sums and an entry's detail, over FakeBackend; and its pictures in Polish and German.
#include "book/VenueBookTab.h"

#include "book/BookFixture.h"
#include "book/BookTabParts.h"
#include "book/BookTableModel.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanDataTable.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/LodanValueText.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Builds a settled visit whose money adds up: 5000 cash and 5550 card make 10550 paid, and 2000
// due brings that to the total of 12550. The long Polish name puts strain on the layouts. Setting
// redacted changes only the flag; address and phone stay in the JSON, so hiding them is left to
// the code under test.
QJsonObject fullRow(const QString& id, bool redacted)
{
    return QJsonObject { { u"visit_id"_s, id }, { u"visit_date"_s, u"2026-03-10"_s },
        { u"created_at"_s, u"2026-03-10T09:15:00"_s }, { u"state"_s, u"settled"_s },
        { u"first_name"_s, u"Łucja"_s }, { u"last_name"_s, u"Żółkiewska-Brzęczyszczykiewicz"_s },
        { u"basis"_s, u"supervised"_s }, { u"address"_s, u"ul. Długa 5, Gdańsk"_s },
        { u"phone"_s, u"600100200"_s }, { u"redacted"_s, redacted }, { u"lane_short"_s, u"T3"_s },
        { u"bill_state"_s, u"paid"_s }, { u"total_cents"_s, 12550 }, { u"due_cents"_s, 2000 },
        { u"method"_s, u"mixed"_s }, { u"cash_cents"_s, 5000 }, { u"card_cents"_s, 5550 },
        { u"source"_s, u"lodan"_s },
        { u"tags"_s, QJsonArray { QJsonObject { { u"id"_s, u"t"_s }, { u"name"_s, u"Klub"_s } } } } };
}

// Puts the host and the standing answers in place before a tab exists, since open() returns only
// once both loads are answered. A test that needs another answer registers it ahead of the load
// that should receive it.
struct BookTabFixture : BookFixture {
    BookTabFixture()
    {
        host.root.resize(1280, 800);
        scope.attach(&host.root);
        QJsonArray rows;
        // Thirty rows out of a total of 45 leave a further page to fetch. Only v1 is redacted, so
        // rows 0 and 1 can be compared with each other.
        for (int i = 0; i < 30; ++i)
            rows.append(fullRow(u"v%1"_s.arg(i), i == 1));
        // The sums are thirty times one row: 30 x 12550 = 376500 in total, 30 x 10550 = 316500
        // paid, 30 x 2000 = 60000 due. Change fullRow's amounts and these no longer match the
        // rows.
        server.onRpc(u"lodan_venue_book_list"_s,
            QJsonObject { { u"total"_s, 45 }, { u"rows"_s, rows },
                { u"sums"_s,
                    QJsonObject { { u"bills"_s, 30 }, { u"total_cents"_s, 376500 },
                        { u"paid_cents"_s, 316500 }, { u"due_cents"_s, 60000 }, { u"cash_cents"_s, 150000 },
                        { u"card_cents"_s, 166500 } } } });
        // A failed check that names entry 17, which puts the chain alert on screen.
        server.onRpc(u"lodan_venue_chain_status"_s,
            QJsonObject { { u"checked_at"_s, u"2026-03-12T02:00:00Z"_s }, { u"ok"_s, false },
                { u"first_bad_chain_no"_s, 17 } });
    }

    // Sets the locale before the tab is built, shows the tab and waits for both the book page and
    // the chain status. Tests count calls and look up widgets straight after this, so a load still
    // on its way would upset them.
    VenueBookTab* open(const QLocale& locale = QLocale(QLocale::English))
    {
        host.scope->setLocale(locale);
        auto* tab = host.add(new VenueBookTab(
            { u"org1"_s, u"Klub Strzelecki"_s, u"KS Łódź"_s }, u"venue1"_s, u"Range"_s, &host.root));
        host.show();
        EXPECT_TRUE(waitUntil(
            [&] { return tab->controller()->state().page && tab->controller()->state().chainStatus; }));
        // The state can be complete before the widgets have caught up; this runs the work still
        // queued for them.
        QApplication::processEvents();
        return tab;
    }

    // Finds a widget by type and object name. A miss is recorded as a failure that names the key,
    // but the test runs on with a null pointer, so this is for widgets that must exist. Where
    // absence is allowed or expected, the tests call findChild directly.
    template<class W> W* child(QWidget* tab, const QString& key)
    {
        auto* w = tab->findChild<W*>(key);
        EXPECT_NE(w, nullptr) << key.toStdString();
        return w;
    }

    // As a member of the derived fixture it is destroyed before the BookFixture base, so the
    // widgets under root go first.
    KitTestHost host;
};

} // namespace

TEST_F(BookTabFixture, ShowsTheBookWithItsAlertSumsAndMoreAndSearchesOnlyWhenAsked)
{
    VenueBookTab* tab = open();
    EXPECT_TRUE(child<QWidget>(tab, u"venue-book-chain-alert"_s)->isVisible());
    EXPECT_TRUE(child<QWidget>(tab, u"venue-book-chain-status"_s)->isVisible());
    const BookTableModel* model = tab->tableModel();
    EXPECT_EQ(model->rowCount(), 30);
    // 12550 becomes 125,50 with a decimal comma although the locale here is English: the amounts
    // keep the Polish form.
    EXPECT_EQ(model->cellText(0, 7), u"125,50 zł, Due: 20,00 zł"_s);
    // The row's method is mixed, so both parts are listed, 5000 as cash and 5550 as card.
    EXPECT_EQ(model->cellText(0, 8), u"Cash 50,00 zł, Card 55,50 zł"_s);
    EXPECT_TRUE(model->cellText(0, 4).contains(u"Długa"_s));
    // Row 1 holds the same address in its JSON as row 0, so it is the app that leaves it out.
    EXPECT_FALSE(model->cellText(1, 4).contains(u"Długa"_s)) << "a redacted row shows no address";
    EXPECT_TRUE(child<QWidget>(tab, u"venue-book-sum-due"_s)->isVisible());

    // Typing starts nothing; the search button sends the text.
    const int lists = calls(u"lodan_venue_book_list"_s).size();
    QTest::keyClicks(child<kit::LodanSearchField>(tab, u"venue-book-search-field"_s)->lineEdit(), u"kow"_s);
    QApplication::processEvents();
    EXPECT_EQ(calls(u"lodan_venue_book_list"_s).size(), lists);
    QTest::mouseClick(child<QPushButton>(tab, u"venue-book-search"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_book_list"_s).size() == lists + 1; }));
    EXPECT_EQ(lastCall(u"lodan_venue_book_list"_s).value(u"p_search"_s), u"kow"_s);
    // The search has to be answered before more is clicked. Its answer again brings 30 rows of 45,
    // which is why the offset checked below is 30.
    ASSERT_TRUE(waitUntil([&] { return !tab->controller()->state().loading; }));
    QApplication::processEvents();

    QTest::mouseClick(child<QPushButton>(tab, u"venue-book-more"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_book_list"_s).size() == lists + 2; }));
    EXPECT_EQ(lastCall(u"lodan_venue_book_list"_s).value(u"p_offset"_s), 30);
}

TEST_F(BookTabFixture, AnInvalidZorarShowsOnlyItsWarning)
{
    VenueBookTab* tab = open();
    // Goes straight to the controller; the tab has to follow the change of state by itself.
    runTask(tab->controller()->pickTo(QDate(2026, 3, 1)));
    // Views replaced by a rebuild go at the next turn of the event loop.
    EXPECT_TRUE(waitUntil([&] { return tab->findChild<QWidget*>(u"venue-book-sums"_s) == nullptr; }));
    EXPECT_TRUE(child<QWidget>(tab, u"venue-book-zorar"_s)->isVisible());
    // The table is only hidden and stays in the widget tree, unlike the sums, which are removed.
    EXPECT_FALSE(tab->table()->isVisible());
    EXPECT_TRUE(child<QWidget>(tab, u"venue-book-chain-alert"_s)->isVisible()) << "the alert stays above";
}

// Typing in the search field changes nothing below the toolbar: the book's header, table and sums
// stay the widgets they were (a long book once rebuilt them on every keystroke).
TEST_F(BookTabFixture, TypingLeavesTheShownBookAsItIs)
{
    VenueBookTab* tab = open();
    // A QPointer turns null when its widget is deleted. That tells the original widgets from new
    // ones built under the same object names, which a second lookup by name would not.
    QPointer<QWidget> sums = child<QWidget>(tab, u"venue-book-sums"_s);
    QPointer<QWidget> status = child<QWidget>(tab, u"venue-book-chain-status"_s);
    QPointer<QWidget> alert = child<QWidget>(tab, u"venue-book-chain-alert"_s);
    // A reset would mean the whole table was refilled, and a view drops its selection and scroll
    // place on a reset.
    QSignalSpy resets(tab->tableModel(), &QAbstractItemModel::modelReset);
    QTest::keyClicks(child<kit::LodanSearchField>(tab, u"venue-book-search-field"_s)->lineEdit(), u"nowak"_s);
    // Two passes, so that work queued during the first one also gets to run before the checks.
    QApplication::processEvents();
    QApplication::processEvents();
    // Shows that the keystrokes reached the controller; without this the checks below could pass
    // because nothing had happened at all.
    EXPECT_EQ(tab->controller()->state().searchText, u"nowak"_s);
    EXPECT_TRUE(sums && sums->isVisible());
    EXPECT_TRUE(status && status->isVisible());
    EXPECT_TRUE(alert && alert->isVisible());
    EXPECT_EQ(resets.size(), 0);
}

// A further page adds its rows after those shown; the view keeps its rows, scroll place and widths.
TEST_F(BookTabFixture, AFurtherPageInsertsOnlyItsRows)
{
    VenueBookTab* tab = open();
    QJsonArray more;
    // Ids go on where the first page ended, v30 to v44, so none of them is a repeat and all
    // fifteen must be added.
    for (int i = 30; i < 45; ++i)
        more.append(fullRow(u"v%1"_s.arg(i), false));
    // Registered after open(), since the opening load would otherwise use up the one-time answer.
    server.onceRpc(
        u"lodan_venue_book_list"_s, FakeReply::json(QJsonObject { { u"total"_s, 45 }, { u"rows"_s, more } }));
    BookTableModel* model = tab->tableModel();
    QAbstractItemView* view = tab->table()->tableView();
    // Scrolled to the end so that a lost place shows: a view that started over would stand at 0.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const int scrolled = view->verticalScrollBar()->value();
    // With nothing to scroll, the comparison at the end would hold trivially.
    ASSERT_GT(scrolled, 0);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QTest::mouseClick(child<QPushButton>(tab, u"venue-book-more"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return model->rowCount() == 45; }));
    QApplication::processEvents();
    EXPECT_EQ(resets.size(), 0);
    // One signal for the whole page. rowsInserted carries parent, first and last, so arguments 1
    // and 2 are the rows 30 and 44.
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 30);
    EXPECT_EQ(inserted[0][2].toInt(), 44);
    EXPECT_EQ(model->rowAt(44).visitId, u"v44"_s);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled) << "the reader stays where they were";
    EXPECT_EQ(tab->findChild<QWidget*>(u"venue-book-more"_s)->isVisible(), false) << "all rows are in";
}

TEST_F(BookTabFixture, ATappedRowOpensItsFetchedDetailWithoutRedactedData)
{
    // The fetched entry holds more than the listed row: with the basis set to permit it has a
    // number and an issuer, which the dialog must hold back.
    QJsonObject redacted = fullRow(u"v1"_s, true);
    redacted.insert(u"basis"_s, u"permit"_s);
    redacted.insert(u"permit_number"_s, u"PL-77"_s);
    redacted.insert(u"permit_issuer"_s, u"KWP"_s);
    server.onRpc(u"lodan_venue_book_visit"_s, redacted);
    // The tag is selected but no longer active, and the detail must still name it. can_log is
    // false, so the label log must not be requested.
    server.onRpc(u"lodan_venue_visit_labels_get"_s,
        QJsonObject { { u"can_log"_s, false },
            { u"tags"_s,
                QJsonArray { QJsonObject { { u"id"_s, u"t"_s }, { u"name"_s, u"Klub"_s },
                    { u"selected"_s, true }, { u"active"_s, false } } } } });
    VenueBookTab* tab = open();
    QAbstractItemView* view = tab->table()->tableView();
    // visualRect gives viewport coordinates, hence the click on the viewport and not on the view.
    // Row 1 is v1, the redacted one.
    const QRect second = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return dialog->findChild<QWidget*>(u"venue-book-entry-tags"_s) != nullptr; }));
    EXPECT_EQ(lastCall(u"lodan_venue_book_visit"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_visit"_s, u"v1"_s } }));
    EXPECT_NE(dialog->findChild<QWidget*>(u"venue-book-entry-redacted"_s), nullptr);
    // Permit number, address and phone are all in the reply, so their absence is a decision of the
    // dialog. The wait above matters here: a dialog that had not been filled yet would pass these
    // checks as well.
    for (const char* hidden : { "venue-book-entry-permit-number", "venue-book-entry-address",
             "venue-book-entry-phone", "venue-book-entry-birth" })
        EXPECT_EQ(dialog->findChild<QWidget*>(QString::fromLatin1(hidden)), nullptr) << hidden;
    EXPECT_EQ(
        dialog->findChild<kit::LodanValueText*>(u"venue-book-entry-tags"_s)->valueText()->text(), u"Klub"_s);
    EXPECT_TRUE(calls(u"lodan_venue_visit_label_log"_s).isEmpty()) << "no log without can_log";
    dialog->reject();
}

TEST_F(BookTabFixture, PicturesInPolishAndGermanAtBothWidths)
{
    for (const char* language : { "pl", "de" }) {
        for (const int width : { 600, 1280 }) {
            // Each picture gets a host of its own, so no size, locale or widget carries over; it
            // is destroyed with its tab at the end of the turn.
            KitTestHost local;
            scope.attach(&local.root);
            local.root.resize(width, 900);
            local.scope->setLocale(QLocale(QString::fromLatin1(language)));
            auto* tab = local.add(new VenueBookTab(
                { u"org1"_s, u"Klub Strzelecki"_s, std::nullopt }, u"venue1"_s, u"Range"_s, &local.root));
            local.show();
            ASSERT_TRUE(waitUntil(
                [&] { return tab->controller()->state().page && tab->controller()->state().chainStatus; }));
            QApplication::processEvents();
            // The 720 only picks the name of the picture, not the layout: 600 in Polish gives
            // pl-narrow, 1280 in German gives de-wide.
            const QString state = QString::fromLatin1(language) + (width < 720 ? u"-narrow"_s : u"-wide"_s);
            EXPECT_TRUE(screenshotLooksRight(&local.root, u"venue_book"_s, state)) << state.toStdString();
        }
    }
}

TEST_F(BookTabFixture, EntryDetailPicturesWithSignatureAndLabelLog)
{
    QJsonObject entry = fullRow(u"v0"_s, false);
    // Row v0 is not redacted, so the permit number that the redacted entry hides must be on show
    // here.
    entry.insert(u"basis"_s, u"permit"_s);
    entry.insert(u"permit_number"_s, u"PL-0042"_s);
    entry.insert(u"permit_issuer"_s, u"KWP Łódź"_s);
    entry.insert(u"section_name"_s, u"Pistolet"_s);
    entry.insert(u"payments"_s,
        QJsonArray { QJsonObject { { u"receipt_no"_s, u"R-17"_s }, { u"amount_cents"_s, 5000 } } });
    entry.insert(u"lines"_s,
        QJsonArray { QJsonObject {
            { u"description"_s, u"Tor 25 m"_s }, { u"qty"_s, 2 }, { u"amount_cents"_s, 8000 } } });
    // One stroke in a list: appended, since a braced list of one list reads as a copy of it in clang.
    const QJsonArray stroke { QJsonArray { 10, 60, 0 }, QJsonArray { 60, 20, 1 }, QJsonArray { 120, 70, 2 },
        QJsonArray { 200, 30, 3 }, QJsonArray { 280, 60, 4 } };
    QJsonArray strokes;
    strokes.append(stroke);
    entry.insert(u"signature"_s, QJsonObject { { u"w"_s, 300 }, { u"h"_s, 100 }, { u"strokes"_s, strokes } });
    server.onRpc(u"lodan_venue_book_visit"_s, entry);
    // can_log is true this time, which lets the dialog go on to ask for the label log.
    server.onRpc(u"lodan_venue_visit_labels_get"_s,
        QJsonObject { { u"can_log"_s, true },
            { u"instructor"_s,
                QJsonObject { { u"person_id"_s, u"i1"_s }, { u"first_name"_s, u"Ola"_s },
                    { u"last_name"_s, u"Wiśniewska"_s } } },
            { u"tags"_s,
                QJsonArray { QJsonObject {
                    { u"id"_s, u"t"_s }, { u"name"_s, u"Klub"_s }, { u"selected"_s, true } } } } });
    // One entry, so its widget is venue-label-log-0. The loop below waits for that one because the
    // log is asked for only after the labels have allowed it.
    server.onRpc(u"lodan_venue_visit_label_log"_s,
        QJsonObject { { u"entries"_s,
            QJsonArray { QJsonObject { { u"kind"_s, u"instructor"_s }, { u"at"_s, u"2026-03-10T10:00:00Z"_s },
                { u"by"_s, u"Anna Nowak"_s }, { u"new"_s, u"Ola Wiśniewska"_s } } } } });
    for (const char* language : { "pl", "de" }) {
        VenueBookTab* tab = open(QLocale(QString::fromLatin1(language)));
        QAbstractItemView* view = tab->table()->tableView();
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
        QDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(
            waitUntil([&] { return dialog->findChild<QWidget*>(u"venue-label-log-0"_s) != nullptr; }));
        EXPECT_NE(dialog->findChild<QWidget*>(u"venue-book-signature"_s), nullptr);
        EXPECT_NE(dialog->findChild<QWidget*>(u"venue-book-entry-permit-number"_s), nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(screenshotLooksRight(dialog, u"venue_book_entry"_s, QString::fromLatin1(language)));
        dialog->reject();
        // Runs what closing the dialog has queued before the tab is deleted.
        QApplication::processEvents();
        // Deleting the tab takes it out of the shared host, so the next language opens in a host
        // without the previous tab.
        delete tab;
    }
}

TEST(BookTabParts, TheNameCarriesItsSectionPillOnlyWithASection)
{
    KitTestHost host;
    // Without a section the result is null and not a box with an empty pill, so callers have to
    // handle null.
    EXPECT_EQ(nameWithSectionPill(&host.root, u"Nowak Jan"_s, u"pill"_s, std::nullopt, true), nullptr);
    for (const bool stacked : { true, false }) {
        QWidget* box = nameWithSectionPill(
            &host.root, u"Nowak Jan"_s, u"venue-section-pill-v1"_s, u"Pistolet"_s, false, stacked);
        ASSERT_NE(box, nullptr);
        // Positions mean something only after layout, so the box is added and shown before pill
        // and name are compared.
        host.add(box);
        host.show();
        auto* pill = box->findChild<QWidget*>(u"venue-section-pill-v1"_s);
        ASSERT_NE(pill, nullptr);
        auto* name = box->findChild<kit::LodanText*>();
        ASSERT_NE(name, nullptr);
        // Stacked: under the name, the section's own name; side by side: the section text.
        EXPECT_EQ(pill->geometry().top() >= name->geometry().bottom(), stacked);
        auto* shown = pill->findChild<kit::LodanStatusPill*>();
        ASSERT_NE(shown, nullptr);
        // Compared with the flag itself, which tests both directions: stacked must show exactly
        // Pistolet, side by side must show something else.
        EXPECT_EQ(shown->text() == u"Pistolet"_s, stacked) << shown->text().toStdString();
    }
}
