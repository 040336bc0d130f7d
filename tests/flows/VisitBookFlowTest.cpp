// The visit book in the program's window: an entry's detail opened from its row, with the drawn
// signature, the visit's labels and the log of their changes, or an error notice with a retry; and
// the print menu. Each opens from its own control and closes every way it can.
#include "book/BookTableModel.h"
#include "book/TagColor.h"
#include "book/VenueBookEntryDialog.h"
#include "flows/ProgramFlowFixture.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanAsyncLoader.h"
#include "kit/venue/LodanDataTable.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/LodanValueText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

namespace {

using namespace Qt::StringLiterals;

// Text that fails to parse gives an empty object and no error here, so a slip in a literal shows
// up later as a missing row, field or label.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// One visit serves as the detail reply and, less its signature, as the row of the list; tests that
// need another row parse it again and insert over single keys.
const char* kEntry = R"({"visit_id": "v1", "visit_date": "2026-12-31", "created_at": "2026-12-31T09:15:00Z",
  "exit_at": "2026-12-31T11:40:00Z", "state": "left", "source": "lodan",
  "first_name": "Anna", "last_name": "Nowak", "basis": "permit", "permit_number": "PL-77/2019",
  "permit_issuer": "KWP Kraków", "phone": "600100200", "birth_date": "1988-04-02", "regulations_version": "3",
  "signature": {"w": 300, "h": 100, "strokes": [[[10, 80, 0], [60, 20, 40], [120, 70, 80]], [[150, 50, 0], [280, 40, 60]]]},
  "lane_name": "Oś 1", "bill_state": "paid", "total_cents": 13150, "due_cents": 0, "method": "card",
  "card_cents": 13150, "payments": [{"receipt_no": "R-17", "amount_cents": 13150}],
  "lines": [{"description": "Stanowisko 1 h", "qty": 1, "amount_cents": 6000},
            {"description": "Amunicja 9 mm", "qty": 30, "amount_cents": 4500}]})";

// The standing replies are set before any program runs. The program starts only in openBook() or
// in the test itself, so a test can first put its own reply in place of one of these.
struct VisitBookFlow : ProgramFlowFixture {
    void SetUp() override
    {
        ProgramFlowFixture::SetUp();
        QJsonObject row = parse(kEntry);
        // The listed row carries no strokes, so a signature seen in the dialog can only have come
        // from the reply to the visit's own call.
        row.remove(u"signature"_s);
        server.onRpc(
            u"lodan_venue_book_list"_s, QJsonObject { { u"total"_s, 1 }, { u"rows"_s, QJsonArray { row } } });
        server.onRpc(u"lodan_venue_chain_status"_s, QJsonObject {});
        server.onRpc(u"lodan_venue_book_visit"_s, parse(kEntry));
        // Only t1 is selected; t2 is there so that a summary listing every tag, not just the
        // selected ones, would be caught.
        server.onRpc(u"lodan_venue_visit_labels_get"_s, parse(R"({"can_log": true,
          "instructor": {"person_id": "i1", "first_name": "Piotr", "last_name": "Wiśniewski"},
          "tags": [{"id": "t1", "name": "Firma A", "selected": true}, {"id": "t2", "name": "Zawody"}]})"));
        server.onRpc(u"lodan_venue_visit_label_log"_s, parse(R"({"entries": [
          {"kind": "instructor", "at": "2026-12-31T09:20:00Z", "by": "Jan Kowalski", "old": null, "new": "Piotr Wiśniewski"},
          {"kind": "tag", "at": "2026-12-31T09:25:00Z", "by": "Jan Kowalski", "old": null, "new": "Firma A"}]})"));
    }
    // Callers read last() as the newest request, and last() needs a list that is not empty, so
    // they ask only after something on screen has shown that the call was made.
    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }
    // The fatal assertions need a function returning void, and they leave only this function: the
    // test that called it goes on to its next line.
    void openBook()
    {
        startSignedIn();
        click(u"venue-tab-book"_s);
        auto* table = waitFor<kit::LodanDataTable>(u"venue-book-table"_s);
        ASSERT_TRUE(table);
        // The table is there before its rows are, and a tap made too early would hit nothing. The
        // count fits only a list with one row; a test with more rows opens the book by itself.
        ASSERT_TRUE(waitUntil([&] { return table->shownModel()->rowCount() == 1; }));
    }
    // A tap on the book's first row; the window is wide enough for the table form.
    void tapFirstRow()
    {
        auto* table = shown<kit::LodanDataTable>(u"venue-book-table"_s);
        ASSERT_TRUE(table);
        // The tap below is aimed through the table view, so the form is checked before the view's
        // geometry is used.
        ASSERT_EQ(table->form(), kit::LodanDataTable::Form::table);
        QAbstractItemView* view = table->tableView();
        // visualRect() answers in the viewport's coordinates, so the click goes to the viewport
        // and not to the view around it.
        const QRect first = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    }
    // Null stands both for no dialog and for a dialog of another name. A fatal assertion cannot be
    // used in a function that returns a value, so the callers assert on the result.
    QDialog* openEntry()
    {
        tapFirstRow();
        QDialog* dialog = waitForDialog();
        return dialog && dialog->objectName() == u"venue-book-entry-dialog"_s ? dialog : nullptr;
    }
    // A missing row reads as empty text, so a comparison with the expected words fails with a
    // message instead of following a null pointer.
    static QString valueOf(QDialog* dialog, const QString& key)
    {
        auto* row = dialog->findChild<kit::LodanValueText*>(key);
        return row ? row->valueText()->text() : QString();
    }
};

TEST_F(VisitBookFlow, AnEntryShowsItsDetailsSignatureLabelsAndTheirLog)
{
    openBook();
    QDialog* dialog = openEntry();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitFor(u"venue-book-entry-details"_s)) << "the details, not a spinner for ever";
    // The whole body is compared, so an extra parameter fails as well as a wrong one; v1 is the
    // visit_id of the row that was tapped.
    EXPECT_EQ(calls(u"lodan_venue_book_visit"_s).last().json(),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_visit"_s, u"v1"_s } }));
    EXPECT_EQ(valueOf(dialog, u"venue-book-entry-permit-number"_s), u"PL-77/2019"_s);
    EXPECT_EQ(valueOf(dialog, u"venue-book-entry-phone"_s), u"600100200"_s);
    QWidget* signature = waitFor(u"venue-book-signature"_s);
    ASSERT_TRUE(signature);
    // The widget may be found before the layout has given it its size, so the height is waited for
    // and not read once.
    EXPECT_TRUE(waitUntil([&] { return signature->height() >= 120; })) << "drawn at its height";

    // The labels summary and the log behind it.
    ASSERT_TRUE(waitFor(u"venue-book-entry-tags"_s));
    EXPECT_EQ(valueOf(dialog, u"venue-book-entry-instructor"_s), u"Piotr Wiśniewski"_s);
    EXPECT_EQ(valueOf(dialog, u"venue-book-entry-tags"_s), u"Firma A"_s);
    // The log has a call of its own, so it is waited for apart from the summary above it; its two
    // entries are then numbered from 0.
    ASSERT_TRUE(waitFor(u"venue-label-log"_s));
    EXPECT_TRUE(shown(u"venue-label-log-0"_s));
    EXPECT_TRUE(shown(u"venue-label-log-1"_s));
    EXPECT_EQ(calls(u"lodan_venue_visit_label_log"_s).last().json(),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_visit"_s, u"v1"_s } }));

    // Closed by its button, Escape and a tap beside it.
    const std::function<void(QDialog*)> closes[] = {
        [this](QDialog*) { click(u"venue-book-entry-close"_s); },
        [this](QDialog*) { pressKey(Qt::Key_Escape); },
        [](QDialog* shown) { QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(4, 4)); },
    };
    // The dialog opened at the top is still up, and each turn of the loop taps a row to open its
    // own, so this one has to go first.
    click(u"venue-book-entry-close"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    for (const auto& close : closes) {
        QDialog* again = openEntry();
        ASSERT_TRUE(again);
        // Closing is tried on a dialog that has finished loading its details, so each way meets
        // the same state.
        ASSERT_TRUE(waitFor(u"venue-book-entry-details"_s));
        // The tap is at (4, 4) of the dialog widget itself, so it closes only if that corner lies
        // outside the dialog's content.
        close(again);
        ASSERT_TRUE(waitUntilNoDialog());
    }
}

// A failed load shows its notice with a retry, in the dialog and in the labels summary.
TEST_F(VisitBookFlow, AFailedLoadShowsANoticeWithARetry)
{
    // This reply is used once. The first load gets the 502, and the retry then falls through to
    // the standing reply from SetUp().
    server.onceRpc(u"lodan_venue_book_visit"_s, FakeReply::raw(502, "Bad Gateway"));
    openBook();
    QDialog* dialog = openEntry();
    ASSERT_TRUE(dialog);
    auto* retry = waitFor<QAbstractButton>(u"lodan-loader-retry"_s);
    ASSERT_TRUE(retry) << "an error notice with a retry";
    EXPECT_FALSE(shown(u"venue-book-entry-details"_s));
    click(u"lodan-loader-retry"_s);
    // The retry has to bring back the whole dialog: the details, the signature and the log that
    // comes with the labels.
    ASSERT_TRUE(waitFor(u"venue-book-entry-details"_s));
    ASSERT_TRUE(waitFor(u"venue-book-signature"_s));
    ASSERT_TRUE(waitFor(u"venue-label-log"_s));

    // The labels fail on their own; the details stay.
    server.onceRpc(u"lodan_venue_visit_labels_get"_s, FakeReply::raw(502, "Bad Gateway"));
    // The single failure waits for the next labels call, so the dialog is closed and opened again
    // to make it load anew.
    click(u"venue-book-entry-close"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    ASSERT_TRUE(openEntry());
    ASSERT_TRUE(waitFor(u"venue-book-entry-details"_s));
    // Both loaders name their retry button alike. With the details already shown, the one found
    // here belongs to the labels.
    ASSERT_TRUE(waitFor(u"lodan-loader-retry"_s));
    EXPECT_TRUE(shown(u"venue-book-signature"_s));
    click(u"lodan-loader-retry"_s);
    ASSERT_TRUE(waitFor(u"venue-book-entry-tags"_s));
    EXPECT_TRUE(waitFor(u"venue-label-log"_s));
}

// The page is built before its tab is first shown: "show more" stands under the table while more rows
// wait, and nowhere otherwise (it once floated over the table at a window's default size).
TEST_F(VisitBookFlow, ShowMoreStandsUnderTheTableOnlyWhileMoreRowsWait)
{
    QJsonObject row = parse(kEntry);
    // The reply holds one row either way: a total of 1 leaves nothing waiting, while 40 leaves 39
    // rows still to fetch.
    for (const qint64 total : { 1, 40 }) {
        SCOPED_TRACE(total);
        server.onRpc(u"lodan_venue_book_list"_s,
            QJsonObject { { u"total"_s, total }, { u"rows"_s, QJsonArray { row } } });
        // The program of the turn before is ended, so that openBook() starts a new one that asks
        // for the list with the total just set.
        program.reset();
        openBook();
        // Pending layout work is finished first; otherwise the button could be missed, or measured
        // at a place it is about to leave.
        drainEvents();
        QWidget* more = shown(u"venue-book-more"_s);
        if (total == 1) {
            EXPECT_EQ(more, nullptr);
            continue;
        }
        ASSERT_TRUE(more);
        QWidget* table = shown(u"venue-book-table"_s);
        // Both rectangles are mapped to the window, since positions taken from different parents
        // could not be compared.
        const QRect moreRect(more->mapTo(&window(), QPoint(0, 0)), more->size());
        const QRect tableRect(table->mapTo(&window(), QPoint(0, 0)), table->size());
        // QRect::bottom() is the last row inside: a table at 100 with a height of 400 ends at 499,
        // and a button directly below it starts at 500.
        EXPECT_GE(moreRect.top(), tableRect.bottom()) << "under the table";
        // A button stretched over the free space below the table would pass the check above but
        // not this one.
        EXPECT_LT(moreRect.height(), 100);
    }
}

TEST_F(VisitBookFlow, ThePrintMenuClosesEveryWay)
{
    openBook();
    const std::function<void(QDialog*)> closes[] = {
        [this](QDialog*) { click(u"venue-book-print-close"_s); },
        [this](QDialog*) { pressKey(Qt::Key_Escape); },
        [](QDialog* shown) { QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(4, 4)); },
    };
    for (const auto& close : closes) {
        click(u"venue-book-print"_s);
        QDialog* menu = waitForDialog();
        ASSERT_TRUE(menu);
        // The name is checked because any dialog would satisfy the wait.
        ASSERT_EQ(menu->objectName(), u"venue-book-print-menu"_s);
        EXPECT_TRUE(shown(u"venue-book-print-book"_s));
        EXPECT_TRUE(shown(u"venue-book-print-money"_s));
        close(menu);
        ASSERT_TRUE(waitUntilNoDialog());
    }
}

// A past month is listed: the end date may go back as far as the start date was moved, and the start
// no later than the end.
TEST_F(VisitBookFlow, EachDateBoundsTheOtherAsItMoves)
{
    openBook();
    // Opens the field's picker, compares the range it offers, then takes a day and confirms it.
    // The range is read before the pick, so it shows what the earlier picks in the other field
    // have done.
    const auto pick = [&](const QString& field, QDate day, QDate expectedFirst, QDate expectedLast) {
        click(field);
        QDialog* picker = waitForDialog();
        ASSERT_TRUE(picker);
        auto* calendar = picker->findChild<QCalendarWidget*>(u"kit-date-picker-calendar"_s);
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->minimumDate(), expectedFirst) << field.toStdString();
        EXPECT_EQ(calendar->maximumDate(), expectedLast) << field.toStdString();
        calendar->setSelectedDate(day);
        click(u"kit-date-picker-ok"_s);
        ASSERT_TRUE(waitUntilNoDialog());
    };
    const QDate today = QDate::currentDate();
    // The same day two months back, not the first of a month: 2026-03-15 gives 2026-01-15. Where
    // that day does not exist the month's last one is taken, so 2026-04-30 gives 2026-02-28.
    const QDate monthStart = today.addMonths(-2);
    const QDate firstEver(1900, 1, 1);
    const QDate lastEver = today.addDays(366);
    pick(u"venue-book-from"_s, monthStart, firstEver, today);
    // The list is asked for again after the pick, so the newest request is looked at until it
    // carries the new start.
    ASSERT_TRUE(waitUntil([&] {
        return calls(u"lodan_venue_book_list"_s).last().json().value(u"p_from"_s) == formatDayKey(monthStart);
    }));
    // With 2026-03-15 as today, the end moves to 2026-02-04 and may not go before 2026-01-15. Two
    // months are at least 59 days, so 20 days after the start is still in the past.
    pick(u"venue-book-to"_s, monthStart.addDays(20), monthStart, lastEver);
    ASSERT_TRUE(waitUntil([&] {
        return calls(u"lodan_venue_book_list"_s).last().json().value(u"p_to"_s)
            == formatDayKey(monthStart.addDays(20));
    })) << "the end of a past month";
    // The start can move up to the new end, no further.
    pick(u"venue-book-from"_s, monthStart.addDays(5), firstEver, monthStart.addDays(20));
}

// The book's ten columns fit a window 1366 wide, in the longest of its languages, with the cell
// controls drawn: the tag's colour dot, the section pill under the name, the bill over its due.
TEST_F(VisitBookFlow, TenColumnsWithTheirCellControlsFitA1366Window)
{
    QJsonObject row = parse(kEntry);
    row.remove(u"signature"_s);
    // The long name, the section, the tag, the mixed payment and the open due fill the cells at
    // once, so the widths are tested with the most content.
    row.insert(u"last_name"_s, u"Żółkiewska-Brzęczyszczykiewicz"_s);
    row.insert(u"section_name"_s, u"Pistolet sportowy"_s);
    row.insert(u"instructor"_s,
        QJsonObject { { u"first_name"_s, u"Piotr"_s }, { u"last_name"_s, u"Wiśniewski"_s } });
    row.insert(u"tags"_s,
        QJsonArray {
            QJsonObject { { u"id"_s, u"t1"_s }, { u"name"_s, u"Firma A"_s }, { u"color"_s, u"green"_s } } });
    row.insert(u"method"_s, u"mixed"_s);
    row.insert(u"cash_cents"_s, 5000);
    row.insert(u"due_cents"_s, 1500);
    // The second row has no section and no tag, and is what the checks for a missing pill and a
    // missing dot are made on. Its own visit_id keeps its cell keys apart.
    QJsonObject plain = parse(kEntry);
    plain.remove(u"signature"_s);
    plain.insert(u"visit_id"_s, u"v2"_s);
    server.onRpc(u"lodan_venue_book_list"_s,
        QJsonObject { { u"total"_s, 2 }, { u"rows"_s, QJsonArray { row, plain } } });
    for (const char* language : { "pl", "de" }) {
        SCOPED_TRACE(language);
        // The language is set before the old program is ended and the next one started, so the new
        // window is built in it.
        locale = QLocale(QString::fromLatin1(language));
        program.reset();
        startSignedIn();
        click(u"venue-tab-book"_s);
        auto* table = waitFor<kit::LodanDataTable>(u"venue-book-table"_s);
        ASSERT_TRUE(table);
        QAbstractItemView* view = table->tableView();
        // openBook() waits for exactly one row and would not get past this list of two, so its
        // steps are repeated here.
        ASSERT_TRUE(waitUntil([&] { return view->model()->rowCount() == 2; }));
        drainEvents();
        ASSERT_EQ(table->form(), kit::LodanDataTable::Form::table);
        // The cast holds only for the table form, which the line above has made sure of.
        auto* header = static_cast<QTableView*>(view)->horizontalHeader();
        // The header's length is the sum of its column widths, so it may not exceed the visible
        // part of the view.
        EXPECT_LE(header->length(), view->viewport()->width()) << "all ten columns in view";
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

        const QAbstractItemModel* model = view->model();
        // The controls are checked by the key the model gives their cell, a fixed name followed by
        // the visit's id. A cell without one reads as empty text.
        const auto key = [&](int r, int column) {
            return model->index(r, column).data(BookTableModel::CellKeyRole).toString();
        };
        EXPECT_EQ(key(0, BookTableModel::kNameColumn), u"venue-section-pill-v1"_s);
        EXPECT_EQ(key(0, BookTableModel::kBasisColumn), u"venue-book-permit-v1"_s);
        EXPECT_EQ(key(0, BookTableModel::kLabelsColumn), u"venue-book-labels-v1"_s);
        EXPECT_EQ(key(0, BookTableModel::kBillColumn), u"venue-book-bill-v1"_s);
        EXPECT_EQ(key(0, BookTableModel::kPaymentColumn), u"venue-book-pay-v1"_s);
        EXPECT_EQ(key(1, BookTableModel::kNameColumn), QString()) << "no section, no pill";

        // The tag's dot in its colour, in the labels cell of its row only.
        const QImage shot = view->viewport()->grab().toImage();
        // The expected colour is asked for with this view and not written as fixed numbers.
        const QColor dot = tagColor(view, u"green"_s);
        // The three channel differences are added up and must stay under 24: 10 + 8 + 5 = 23
        // matches, 8 + 8 + 8 = 24 does not. Cells are in logical pixels and the picture in device
        // pixels, so at a ratio of 2 the point (10, 5) is read at (20, 10).
        const auto holds = [&](const QRect& cell, const QColor& colour) {
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor c = QColor(shot.pixel(QPoint(x, y) * shot.devicePixelRatio()));
                    if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                            + qAbs(c.blue() - colour.blue())
                        < 24)
                        return true;
                }
            return false;
        };
        EXPECT_TRUE(holds(view->visualRect(model->index(0, BookTableModel::kLabelsColumn)), dot));
        EXPECT_FALSE(holds(view->visualRect(model->index(1, BookTableModel::kLabelsColumn)), dot));
        // The pill stands under the name: the lower part of the cell is drawn on only with a section.
        const auto inked = [&](int r) {
            // A cell from 0 to 47 gives the band 36 to 45: the lowest quarter, less the last two
            // rows of pixels.
            const QRect cell = view->visualRect(model->index(r, BookTableModel::kNameColumn));
            const QRect band = cell.adjusted(0, cell.height() * 3 / 4, 0, -2);
            // The background is sampled near the right edge, and any pixel that differs from it
            // counts as drawn. The sample has to lie clear of the pill.
            const QRgb ground = shot.pixel(QPoint(cell.right() - 2, band.top()) * shot.devicePixelRatio());
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x)
                    if (shot.pixel(QPoint(x, y) * shot.devicePixelRatio()) != ground)
                        return true;
            return false;
        };
        EXPECT_TRUE(inked(0));
        EXPECT_FALSE(inked(1));
    }
}

// A screen reader tells the two date fields apart and meets "Print" as a button that prints.
TEST_F(VisitBookFlow, TheDatesAreNamedApartAndPrintIsAButton)
{
    // Accessibility is normally switched on by a client such as a screen reader; the test has
    // none, so it does this itself before the page is built.
    QAccessible::setActive(true);
    openBook();
    // A field that is not shown has no interface and gets an empty name.
    const auto name = [&](const QString& key) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(shown(key));
        return node ? node->text(QAccessible::Name) : QString();
    };
    EXPECT_FALSE(name(u"venue-book-from"_s).isEmpty());
    EXPECT_NE(name(u"venue-book-from"_s), name(u"venue-book-to"_s));

    QAccessibleInterface* print = QAccessible::queryAccessibleInterface(shown(u"venue-book-print"_s));
    ASSERT_TRUE(print);
    EXPECT_EQ(print->role(), QAccessible::Button);
    EXPECT_FALSE(print->text(QAccessible::Name).isEmpty());
    QAccessibleActionInterface* actions = print->actionInterface();
    ASSERT_TRUE(actions);
    // The action is looked up before it is run, so a button without a press fails here and not
    // later as a dialog that never comes.
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QDialog* menu = waitForDialog();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->objectName(), u"venue-book-print-menu"_s) << "the press opens the print menu";
    click(u"venue-book-print-close"_s);
    ASSERT_TRUE(waitUntilNoDialog());
}

} // namespace
