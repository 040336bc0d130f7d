/*
 * Shows the reports tab in a test window against a fake backend and checks its layout, its copy
 * button and its printing. The fixture registers the three report replies first; showTab then
 * builds the tab and waits until the report has loaded, and the tests find widgets by their object
 * names. Printing ends in a recording output, whose PDF is read back as text. The tests delete the
 * tab they show, because the window belongs to the fixture and is used again.
 */
#include "book/PdfTools.h"
#include "book/RecordingOutput.h"
#include "book/ReportCardGrid.h"
#include "book/ReportsTab.h"
#include "cashier/CashDeskScreenFixture.h"
#include "support/ScreenChecks.h"
#include "support/TaskRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

// The order of the members matters: the backend needs the server's address, and the scope needs
// the backend and the printer. Destruction runs the other way, so the window goes before the scope
// and the server it relies on.
struct ReportsScreen : ::testing::Test {
    // Only the section count varies; the list by section stays filled, so a count of 0 shows that
    // the count alone decides whether the section card appears.
    static QString zorarJson(qint64 sectionCount)
    {
        return uR"({"visits": 42,
          "payments": {"count": 38, "total_cents": 1254000, "cash_cents": 654000, "card_cents": 600000},
          "unpaid_at_close": {"count": 2, "total_cents": 9000},
          "section_visits": {"count": %1, "by_section": [{"name": "Pistolet", "count": 9}, {"name": "Karabin", "count": 3}]},
          "ammo": [{"ammo_type_id": "9mm", "name": "9 mm", "caliber": "9x19", "total": 1200,
                    "persons": [{"first_name": "Anna", "last_name": "Nowak", "total": 700}, {"first_name": "", "last_name": "Kowalski", "total": 500}]},
                   {"ammo_type_id": "22", "name": ".22 LR", "caliber": "", "total": 300,
                    "persons": [{"first_name": "Ewa", "last_name": "Kowalska", "total": 300}]},
                   {"ammo_type_id": "12", "name": "Śrut 12/70", "caliber": "12", "total": 50, "persons": []}]})"_s
            .arg(sectionCount);
    }
    // Only the count in the totals varies. The tags and instructors stay in the reply even at 0,
    // so the empty view must follow from the total and not from empty lists.
    static QString labelsJson(qint64 totalsCount)
    {
        return uR"({"totals": {"count": %1, "total_cents": 1254000},
          "by_tag": [{"tag_id": "t1", "name": "Firma A", "color": "blue", "group_key": "Płatnik", "count": 20, "total_cents": 800000},
                     {"tag_id": "t3", "name": "Pierwsza wizyta", "color": "violet", "count": 4, "total_cents": 64000}],
          "by_instructor": [{"person_id": "i1", "first_name": "Piotr", "last_name": "Wiśniewski", "count": 10, "total_cents": 300000}]})"_s
            .arg(totalsCount);
    }

    ReportsScreen()
    {
        // The scope is attached to the window's root before a tab is added, so the tab finds the
        // test's backend and printer from its place in the widget tree.
        scope.attach(&host.root);
        server.onRpc(u"lodan_venue_report_zorar"_s, jsonObject(zorarJson(12).toUtf8()));
        server.onRpc(u"lodan_venue_report_labels"_s, jsonObject(labelsJson(38).toUtf8()));
        server.onRpc(u"lodan_venue_invoice_list"_s,
            jsonObject(R"({"invoices": [{"payment_id": "p1", "paid_at": "2026-12-31T10:00:00Z",
          "amount_cents": 12300, "receipt_no": "R-17", "buyer": {"name": "Firma Kowalski sp. z o.o.", "tax_id": "5260001234", "address": "ul. Długa 1, Kraków"}},
          {"payment_id": "p2", "paid_at": "2026-12-30T16:20:00Z", "amount_cents": 4500, "receipt_no": "R-9", "buyer": {"name": "Jan Zieliński"}}]})"));
    }

    // The locale and the width are set before the tab is built. The caller gets a tab whose report
    // has arrived and must delete it.
    VenueReportsTab* showTab(QLocale::Language language, int width)
    {
        host.scope->setLocale(QLocale(language));
        host.root.resize(width, 1600);
        auto* tab = host.add(new VenueReportsTab(u"org1"_s, u"venue1"_s,
            { .organisationName = u"Klub Strzelecki Łódź"_s,
                .organisationShortName = u"KS Łódź"_s,
                .venueName = u"Strzelnica"_s },
            &host.root));
        host.show();
        // EXPECT is used because the ASSERT macros need a function that returns void. After a
        // timeout the tab is still returned, and the test goes on with a failure noted.
        EXPECT_TRUE(waitUntil([&] { return tab->state()->state().zorarReport.has_value(); }));
        drainEvents();
        return tab;
    }

    // Gives null when no child has that name, which the tests use to check that a part is not
    // shown.
    template<class W = QWidget> W* find(const QString& key) const { return host.root.findChild<W*>(key); }

    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    std::shared_ptr<RecordingOutput> printer = std::make_shared<RecordingOutput>();
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(backend)),
        documentOutputProvider.overrideWithValue(std::shared_ptr<DocumentOutput>(printer)) } };
    KitTestHost host;
};

TEST(ReportCardGrid, ColumnsAndLabelCardsFollowTheWidth)
{
    // Both sides of each limit are listed. The card limits equal the room for 320 px cards with 12
    // px gaps: 2 × 320 + 12 = 652 and 3 × 320 + 2 × 12 = 984. Even 2000 px gives no fourth column.
    // The labels cards follow their own limit of 720, so from 652 to 719 the two functions differ.
    const struct {
        int width;
        int columns;
        int labelColumns;
    } cases[] = {
        { 300, 1, 1 },
        { 651, 1, 1 },
        { 652, 2, 1 },
        { 719, 2, 1 },
        { 720, 2, 2 },
        { 983, 2, 2 },
        { 984, 3, 2 },
        { 2000, 3, 2 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reportCardColumns(c.width), c.columns) << c.width;
        EXPECT_EQ(labelsCardColumns(c.width), c.labelColumns) << c.width;
    }
}

TEST_F(ReportsScreen, ADayWithLabelsAndOpenInvoicesAndCopyingTheBuyer)
{
    for (const auto& [language, name] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        auto* tab = showTab(language, 1100);
        EXPECT_NE(find(u"venue-report-labels"_s), nullptr);
        EXPECT_NE(find(u"venue-invoice-p1"_s), nullptr);
        EXPECT_TRUE(find(u"venue-report-print"_s)->isEnabled());
        EXPECT_TRUE(
            screenshotLooksRight(&host.root, u"reports_tab"_s, QString::fromLatin1(name) + u"-day"_s));
        find<QPushButton>(u"venue-invoice-copy-p1"_s)->click();
        // The buyer's name is the first line of the copied text; the line break in the expected
        // text shows that more follows.
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith(u"Firma Kowalski sp. z o.o.\n"_s));
        // The next round builds a tab with the same object names under the same root, so a tab
        // left behind could be the one find returns.
        delete tab;
    }
}

// A year, and a period whose bills carry no tag, at the narrowest and the widest width: the cards
// in one column or three, the labels cards stacked or side by side.
TEST_F(ReportsScreen, AYearAndAPeriodWithoutLabelsAtBothWidths)
{
    for (const bool withLabels : { true, false }) {
        // The replies are replaced before showTab, since the tab loads its data as it opens.
        server.onRpc(u"lodan_venue_report_labels"_s, jsonObject(labelsJson(withLabels ? 38 : 0).toUtf8()));
        server.onRpc(u"lodan_venue_report_zorar"_s, jsonObject(zorarJson(withLabels ? 12 : 0).toUtf8()));
        for (const auto& [language, name] :
            { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
            for (const int width : { 600, 1280 }) {
                const QString state = QString::fromLatin1(name) + (withLabels ? u"-year"_s : u"-nolabels"_s)
                    + (width < 720 ? u"-narrow"_s : u"-wide"_s);
                // Names the language, period and width in any failure message, as the same checks
                // run for eight combinations.
                SCOPED_TRACE(state.toStdString());
                auto* tab = showTab(language, width);
                const QDate today = QDate::currentDate();
                if (withLabels) {
                    // A start 365 days back is the longest period that keeps its end, so the end
                    // is still today in the check below.
                    runTask(tab->state()->setReportFrom(today.addDays(-365)));
                    ASSERT_TRUE(waitUntil([&] { return tab->state()->state().zorarReport.has_value(); }));
                    drainEvents();
                    EXPECT_EQ(tab->state()->state().period, (ReportPeriod { today.addDays(-365), today }));
                }

                // One ammunition card per type, in one column when narrow and three when wide.
                QWidget* first = find(u"venue-ammo-9mm"_s);
                QWidget* third = find(u"venue-ammo-12"_s);
                // Both cards are used through their pointers next, so a missing one has to stop
                // the test here.
                ASSERT_TRUE(first && third);
                const int gridWidth = first->parentWidget()->width();
                if (width < 720) {
                    EXPECT_EQ(first->width(), gridWidth);
                    EXPECT_GT(third->y(), first->y());
                } else {
                    // Three columns have two gaps of 12 px, hence the 24. In a grid 984 px wide a
                    // card is 320 px and the third begins at 2 × (320 + 12) = 664.
                    EXPECT_EQ(first->width(), (gridWidth - 24) / 3);
                    EXPECT_EQ(third->y(), first->y());
                    EXPECT_EQ(third->x(), 2 * (first->width() + 12));
                }

                EXPECT_EQ(find(u"venue-report-section"_s) != nullptr, withLabels)
                    << "section visits only with a count above 0";
                EXPECT_EQ(find(u"venue-report-labels-empty"_s) != nullptr, !withLabels);
                EXPECT_EQ(find(u"venue-report-group-Płatnik"_s) != nullptr, withLabels)
                    << "without tagged bills only the header and the empty text";
                if (withLabels) {
                    ASSERT_TRUE(find(u"venue-report-instructor-i1"_s));
                    // The rows are compared through the widgets two levels above them, so a change
                    // in how the rows are nested must be followed here. Equal y positions mean
                    // side by side.
                    QWidget* tags = find(u"venue-report-group-Płatnik"_s)->parentWidget()->parentWidget();
                    QWidget* instructors
                        = find(u"venue-report-instructor-i1"_s)->parentWidget()->parentWidget();
                    EXPECT_EQ(tags->y() == instructors->y(), width >= 720) << "side by side from 720 px";
                }
                EXPECT_TRUE(screenshotLooksRight(&host.root, u"reports_tab"_s, state));
                delete tab;
            }
        }
    }
}

// The print hands the report of the data on screen to the printer: named with the period's start,
// its period in the subtitle; a date change during the print does not change what it prints.
TEST_F(ReportsScreen, PrintingTheReportOfTheDataShown)
{
    auto* tab = showTab(QLocale::English, 1100);
    const QDate today = QDate::currentDate();
    runTask(tab->state()->setReportFrom(today.addDays(-3)));
    ASSERT_TRUE(waitUntil([&] { return tab->state()->state().zorarReport.has_value(); }));
    drainEvents();

    QTest::mouseClick(find(u"venue-report-print"_s), Qt::LeftButton);
    // A quick print may be over before the wait sees the busy state, so a recorded job ends the
    // wait as well.
    ASSERT_TRUE(waitUntil([&] { return tab->state()->state().busy || !printer->jobs.isEmpty(); }));
    // The checks for a running print make sense only while it runs; if it has already finished
    // they are skipped, because a second call would then start a new print.
    if (tab->state()->state().busy) {
        EXPECT_FALSE(find(u"venue-report-print"_s)->isEnabled());
        runTask(tab->state()->printMoneyReport()); // no second print while one runs
    }
    // The screen moves on to another period while the document is made.
    runTask(tab->state()->setReportFrom(today.addDays(-10)));
    // A recorded job alone is not enough: the busy state is cleared separately, and the button
    // check at the end depends on it.
    ASSERT_TRUE(waitUntil([&] { return !printer->jobs.isEmpty() && !tab->state()->state().busy; }));
    drainEvents();
    // A single job also proves that the second call during the print was ignored.
    ASSERT_EQ(printer->jobs.size(), 1);

    const RecordingOutput::Job& job = printer->jobs.first();
    // The name has the start from before the change, today - 3 and not today - 10. The short name
    // KS Łódź is turned into plain letters, with a hyphen for the space.
    EXPECT_EQ(job.name, u"Zelmor_KS-Lodz_report_%1.pdf"_s.arg(today.addDays(-3).toString(u"yyyy-MM-dd"_s)));
    const QString text = PdfTools(job.bytes).text();
    EXPECT_TRUE(text.contains(u"Strzelnica · %1 - %2"_s.arg(
        today.addDays(-3).toString(u"dd.MM.yyyy"_s), today.toString(u"dd.MM.yyyy"_s))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"At section sessions: 12 (Pistolet: 9, Karabin: 3)"_s)) << text.toStdString();
    drainEvents();
    EXPECT_TRUE(find(u"venue-report-print"_s)->isEnabled());
    delete tab;
}

} // namespace
