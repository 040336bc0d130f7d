// The book's print steps: every page of the zorar collected, the 20 000 limit, short and repeating
// answers, and what reaches the printer.
#include "book/BookFixture.h"
#include "book/PdfTools.h"

#include <QScopeGuard>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace {

// Ids have to differ between pages, because an id that comes twice is counted once. The second
// argument is a count, not an end: idRange(1000, 200) gives v1000 to v1199.
QStringList idRange(int first, int count)
{
    QStringList ids;
    for (int i = first; i < first + count; ++i)
        ids << u"v%1"_s.arg(i);
    return ids;
}

} // namespace

TEST_F(BookFixture, TwentyThousandEntriesPrintAndOneMoreDoesNot)
{
    makeTab();
    // Replies queued with onceRpc are used up in order, one for each request. The loop variable
    // hides the fixture's page(), hence this->page.
    for (int page = 0; page < 20; ++page)
        server.onceRpc(
            u"lodan_venue_book_list"_s, FakeReply::json(this->page(20000, idRange(page * 1000, 1000))));
    runTask(tab->printVisitBook());
    const QList<FakeRequest> pages = calls(u"lodan_venue_book_list"_s);
    // Exactly twenty: making the tab sends no list request, and reaching the total ends the
    // collection without a twenty-first.
    ASSERT_EQ(pages.size(), 20);
    // The last request starts at 19000, and its 1000 entries complete the 20000. The oldest
    // entries come first, and signatures and amounts are not asked for.
    EXPECT_EQ(pages.last().json(),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
            { u"p_from"_s, u"2026-03-06"_s }, { u"p_to"_s, u"2026-03-12"_s },
            { u"p_with_signature"_s, false }, { u"p_limit"_s, 1000 }, { u"p_offset"_s, 19000 },
            { u"p_newest_first"_s, false }, { u"p_with_money"_s, false } }));
    ASSERT_EQ(printer->jobs.size(), 1);
    EXPECT_EQ(printer->jobs[0].name, u"Zelmor_KS-Lodz_visit-book_2026-03-12.pdf"_s);
    // The count stands at the end: only the last page is read back.
    const PdfTools pdf(printer->jobs[0].bytes);
    EXPECT_TRUE(pdf.text(pdf.info(u"Pages"_s).toInt()).contains(u"Entries: 20000"_s));
    EXPECT_FALSE(tab->state().printing);

    // Forgets the first print's requests so that the next count starts at zero. The printer's jobs
    // are not cleared, which is why one job is still expected below.
    server.clearRequests();
    // The total in the first reply is enough to refuse the print, so no second page is fetched.
    server.onceRpc(u"lodan_venue_book_list"_s, FakeReply::json(page(20001, idRange(0, 1000))));
    runTask(tab->printVisitBook());
    EXPECT_EQ(calls(u"lodan_venue_book_list"_s).size(), 1);
    EXPECT_EQ(printer->jobs.size(), 1);
    EXPECT_EQ(tab->note()->value()->text,
        u"The zorar has 20001 entries, and a printout holds at most 20000. Narrow the date zorar."_s);
}

// On one processor the global pool has a single thread, and the layout runs on it: its rows are
// still measured and the book printed.
TEST_F(BookFixture, ABookPrintsWhenTheThreadPoolHasOneThread)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    // The global pool outlives this test, so its size is put back however the test ends, also when
    // an assertion returns early. The old size has to be read before it is changed.
    const auto restore = qScopeGuard([&] { pool->setMaxThreadCount(threads); });
    makeTab();
    // 1200 entries need two requests, one of 1000 and one of 200.
    server.onceRpc(u"lodan_venue_book_list"_s, FakeReply::json(page(1200, idRange(0, 1000))));
    server.onceRpc(u"lodan_venue_book_list"_s, FakeReply::json(page(1200, idRange(1000, 200))));
    runTask(tab->printVisitBook());
    ASSERT_EQ(printer->jobs.size(), 1);
    const PdfTools pdf(printer->jobs[0].bytes);
    EXPECT_TRUE(pdf.text(pdf.info(u"Pages"_s).toInt()).contains(u"Entries: 1200"_s));
}

TEST_F(BookFixture, AShortOrRepeatingAnswerPrintsNothing)
{
    struct Case {
        const char* name;
        QList<QStringList> pages;
        qint64 total;
        QString note;
    };
    // An empty page ends the collection, otherwise the missing entries would be asked for again
    // and again. Each case lists exactly the replies its print uses up, since a leftover would
    // answer the next case's first request.
    const Case cases[] = {
        { "empty page before the total", { idRange(0, 1000), {} }, 2500,
            u"The server returned only 1000 of 2500 entries, so nothing was printed. Try again."_s },
        // The second page repeats b instead of sending c: counted once, the book is one short.
        { "repeated entry", { { "a", "b" }, { "b" }, {} }, 3,
            u"The server returned only 2 of 3 entries, so nothing was printed. Try again."_s },
    };
    makeTab();
    for (const Case& c : cases) {
        for (const QStringList& ids : c.pages)
            server.onceRpc(u"lodan_venue_book_list"_s, FakeReply::json(page(c.total, ids)));
        runTask(tab->printVisitBook());
        EXPECT_TRUE(printer->jobs.isEmpty()) << c.name;
        // Asserted and not just expected, because the next line reads the text through the
        // optional.
        ASSERT_TRUE(tab->note()->value()) << c.name;
        EXPECT_EQ(tab->note()->value()->text, c.note) << c.name;
    }
}

TEST_F(BookFixture, TheMoneyPrintSendsTheTypedSearchAndTheLatestSums)
{
    makeTab();
    // The blanks around the text must not reach the server, where "kow" is expected.
    tab->setSearchText(u" kow "_s);
    // Both pages carry sums, and they differ: 100 cents, then 4200. The printout must show 42,00
    // zł, so the later page's sums replace the earlier ones and are not added to them.
    server.onceRpc(u"lodan_venue_book_list"_s,
        FakeReply::json(page(2, { u"a"_s }, QJsonObject { { u"bills"_s, 1 }, { u"total_cents"_s, 100 } })));
    server.onceRpc(u"lodan_venue_book_list"_s,
        FakeReply::json(page(2, { u"b"_s }, QJsonObject { { u"bills"_s, 2 }, { u"total_cents"_s, 4200 } })));
    runTask(tab->printMoneyBook());
    const QJsonObject sent = lastCall(u"lodan_venue_book_list"_s);
    EXPECT_EQ(sent.value(u"p_search"_s), u"kow"_s);
    EXPECT_EQ(sent.value(u"p_with_money"_s), true);
    EXPECT_TRUE(sent.contains(u"p_labels"_s));
    ASSERT_EQ(printer->jobs.size(), 1);
    const QString text = PdfTools(printer->jobs[0].bytes).text();
    EXPECT_TRUE(text.contains(u"42,00 zł"_s));
    EXPECT_TRUE(text.contains(u"Bills: 2 · Entries: 2"_s));
    EXPECT_TRUE(printer->jobs[0].name.startsWith(u"Zelmor_KS-Lodz_book_with-amounts_"_s));
}

TEST_F(BookFixture, APrintShowsHowFarItIsAndACancelPrintsNothing)
{
    makeTab();
    QList<qint64> collected;
    QList<std::pair<int, int>> drawn;
    bool cancelWhileDrawing = false;
    QObject::connect(tab.get(), &VenueBookTabController::stateChanged, [&] {
        const VenueBookTabState& s = tab->state();
        // stateChanged also fires for other changes, so a value is noted only when it differs from
        // the last one. The test for printing keeps out the state after the print has ended.
        if (s.printing && (collected.isEmpty() || collected.last() != s.printCollected))
            collected << s.printCollected;
        // The page count is 0 until drawing begins, which separates drawing from collecting.
        if (s.printing && s.printPageCount > 0 && (drawn.isEmpty() || drawn.last().first != s.printPagesDone))
            drawn << std::pair { s.printPagesDone, s.printPageCount };
        // Cancelling from inside the signal is how the test hits the time of drawing for certain.
        // It is therefore called while the controller is still reporting a change.
        if (cancelWhileDrawing && s.printPagesDone > 0)
            tab->cancelPrint();
    });
    const auto threePages = [&] {
        for (int page = 0; page < 3; ++page)
            server.onceRpc(
                u"lodan_venue_book_list"_s, FakeReply::json(this->page(3000, idRange(page * 1000, 1000))));
    };
    threePages();
    runTask(tab->printVisitBook());
    // The leading 0 is the state at the start, before the first reply.
    EXPECT_EQ(collected, (QList<qint64> { 0, 1000, 2000, 3000 }));
    ASSERT_EQ(printer->jobs.size(), 1);
    // The document's pages as they are drawn, up to all of them.
    ASSERT_GE(drawn.size(), 2);
    EXPECT_EQ(drawn.last().first, drawn.last().second);
    EXPECT_EQ(drawn.last().second, PdfTools(printer->jobs.first().bytes).info(u"Pages"_s).toInt());
    // Pairs sort by pages done first, so this says that the progress never steps back.
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));

    // A cancel while the pages are drawn stops the document.
    cancelWhileDrawing = true;
    threePages();
    runTask(tab->printVisitBook());
    EXPECT_EQ(printer->jobs.size(), 1) << "a document stopped while drawn is not printed";
    EXPECT_FALSE(tab->state().printing);
    EXPECT_FALSE(tab->note()->value().has_value()) << "a cancel is no failure";
    cancelWhileDrawing = false;

    using namespace std::chrono_literals;
    // The delay keeps the first request under way while the print is cancelled.
    server.onceRpc(u"lodan_venue_book_list"_s, FakeReply::json(page(3000, idRange(0, 1000))).after(200ms));
    // The print starts when it is called and not first in runTask(), so the state already says
    // printing on the next line.
    auto print = tab->printVisitBook();
    ASSERT_TRUE(tab->state().printing);
    tab->cancelPrint();
    runTask(std::move(print));
    EXPECT_EQ(printer->jobs.size(), 1) << "nothing more reached the printer";
    // Counted over the whole test: three requests for the first print, three for the one cancelled
    // while drawing, and one here.
    EXPECT_EQ(calls(u"lodan_venue_book_list"_s).size(), 7) << "no page after the cancel";
    EXPECT_FALSE(tab->state().printing);
}
