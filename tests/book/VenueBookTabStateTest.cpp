// The visit book's loads: what each asks the server, and which answers it keeps.
#include "book/BookFixture.h"
#include "support/WaitUntil.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Flattens the loaded page to its visit ids in row order. No page and an empty page both give an
// empty list, so a test that must tell them apart looks at state.page itself.
QStringList idsOf(const VenueBookTabState& state)
{
    QStringList ids;
    if (state.page) {
        for (const VenueBookRow& row : state.page->rows)
            ids << row.visitId;
    }
    return ids;
}

// Kept in alphabetical order because QJsonObject::keys() returns sorted keys and the search test
// compares the two lists element by element.
const QStringList kLabelKeys { "basis_club_member", "basis_permit", "basis_supervised", "method_card",
    "method_cash", "state_left", "state_present", "state_settled" };

} // namespace

TEST_F(BookFixture, OpeningAsksForTheLastSevenDaysNewestFirstWithMoney)
{
    server.onRpc(u"lodan_venue_chain_status"_s,
        QJsonObject { { u"checked_at"_s, u"2026-03-12T02:00:00Z"_s }, { u"ok"_s, true } });
    runTask(makeTab()->init());
    // Both ends count: 6 to 12 March is seven dates. Comparing the whole object also shows that
    // opening sends no p_search and no p_labels.
    EXPECT_EQ(lastCall(u"lodan_venue_book_list"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
            { u"p_from"_s, u"2026-03-06"_s }, { u"p_to"_s, u"2026-03-12"_s },
            { u"p_with_signature"_s, false }, { u"p_limit"_s, 100 }, { u"p_offset"_s, 0 },
            { u"p_newest_first"_s, true }, { u"p_with_money"_s, true } }));
    EXPECT_EQ(lastCall(u"lodan_venue_chain_status"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s } }));
    ASSERT_TRUE(tab->state().chainStatus);
    EXPECT_TRUE(tab->state().chainStatus->checkedAt.has_value());
    EXPECT_FALSE(tab->state().loading);
}

TEST_F(BookFixture, ASearchSendsItsTextWithTheLabelsAndMoreKeepsTheAppliedOne)
{
    makeTab();
    // Blanks alone count as no search, so the text and the labels that go with it are both left
    // out of the call.
    tab->setSearchText(u"   "_s);
    runTask(tab->reloadBook(true));
    EXPECT_FALSE(lastCall(u"lodan_venue_book_list"_s).contains(u"p_search"_s));
    EXPECT_FALSE(lastCall(u"lodan_venue_book_list"_s).contains(u"p_labels"_s));

    server.onRpc(u"lodan_venue_book_list"_s,
        page(3, { u"a"_s, u"b"_s }, QJsonObject { { u"bills"_s, 2 }, { u"total_cents"_s, 500 } }));
    tab->setSearchText(u" now "_s);
    runTask(tab->reloadBook(true));
    QJsonObject sent = lastCall(u"lodan_venue_book_list"_s);
    EXPECT_EQ(sent.value(u"p_search"_s), u"now"_s);
    const QJsonObject labels = sent.value(u"p_labels"_s).toObject();
    EXPECT_EQ(labels.keys(), kLabelKeys);
    EXPECT_EQ(labels.value(u"basis_permit"_s), u"Firearms permit"_s);
    EXPECT_EQ(tab->state().appliedSearch, u"now"_s);

    // Typed but not searched: the next page still belongs to the applied search.
    tab->setSearchText(u"other"_s);
    // This page repeats b, as happens when the list shifts between two loads. The merge must drop
    // the repeat: a, b followed by b, c, d gives a, b, c, d. The total comes from this newer
    // answer (4), while the bill count stays at 2 and does not become 9.
    server.onRpc(
        u"lodan_venue_book_list"_s, page(4, { u"b"_s, u"c"_s, u"d"_s }, QJsonObject { { u"bills"_s, 9 } }));
    runTask(tab->loadMoreBookRows());
    sent = lastCall(u"lodan_venue_book_list"_s);
    EXPECT_EQ(sent.value(u"p_search"_s), u"now"_s);
    // The offset is the number of rows already held, a and b.
    EXPECT_EQ(sent.value(u"p_offset"_s), 2);
    EXPECT_TRUE(sent.contains(u"p_labels"_s));
    EXPECT_EQ(idsOf(tab->state()), (QStringList { "a", "b", "c", "d" }));
    EXPECT_EQ(tab->state().page->total, 4);
    EXPECT_EQ(tab->state().page->sums->bills, 2) << "the first page's sums stay";
}

TEST_F(BookFixture, ALateAnswerNeverReplacesANewerOne)
{
    makeTab();
    // The one-time answer goes to the first call and is slow; the second call gets the standing
    // answer and so finishes first.
    server.onceRpc(u"lodan_venue_book_list"_s, FakeReply::json(page(1, { u"old"_s })).after(300ms));
    server.onRpc(u"lodan_venue_book_list"_s, page(1, { u"new"_s }));
    auto slow = tab->reloadBook(true);
    // Waits until the slow request has reached the server, so that it, and not the second reload,
    // takes the one-time answer.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_book_list"_s).size() == 1; }));
    runTask(tab->reloadBook(true));
    EXPECT_EQ(idsOf(tab->state()), QStringList { "new" });
    // Lets the old answer arrive after the new one; the rows must not change.
    runTask(std::move(slow));
    EXPECT_EQ(idsOf(tab->state()), QStringList { "new" });

    // A zorar made invalid drops the answer still on its way and asks for nothing.
    server.onceRpc(u"lodan_venue_book_list"_s, FakeReply::json(page(1, { u"late"_s })).after(300ms));
    auto late = tab->reloadBook(true);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_book_list"_s).size() == 3; }));
    // 1 March lies before 6 March, the start date used on opening, and that makes the zorar
    // invalid.
    runTask(tab->pickTo(QDate(2026, 3, 1)));
    runTask(std::move(late));
    EXPECT_EQ(tab->state().page, std::nullopt);
    EXPECT_FALSE(tab->state().loading);
    // Three calls in all: the slow reload, the quick one and the late one. pickTo added none.
    EXPECT_EQ(calls(u"lodan_venue_book_list"_s).size(), 3);
}

TEST_F(BookFixture, AFailedPageKeepsTheRowsAndTheNextPageNeedsALoadedOne)
{
    makeTab();
    runTask(tab->loadMoreBookRows());
    EXPECT_TRUE(calls(u"lodan_venue_book_list"_s).isEmpty()) << "no page yet, no further page";
    server.onRpc(u"lodan_venue_book_list"_s, page(5, { u"a"_s }));
    runTask(tab->reloadBook());
    // A failed reload sets the error beside the page already loaded, so row a stays readable.
    server.onRpc(u"lodan_venue_book_list"_s, FakeReply::databaseError(u"boom"_s));
    runTask(tab->reloadBook());
    EXPECT_TRUE(tab->state().error);
    EXPECT_EQ(idsOf(tab->state()), QStringList { "a" });
    // Valid JSON, but an array where the page object belongs: it must fail in decoding and not
    // pass for an empty page.
    server.onRpc(u"lodan_venue_book_list"_s, FakeReply::json(QJsonArray {}));
    runTask(tab->reloadBook(true));
    EXPECT_EQ(failureTypeName(tab->state().error), u"FieldDecodeError"_s) << "a list is no page";
}

TEST_F(BookFixture, TheCheckNowSaysIntactOnlyForAnExplicitYes)
{
    struct Case {
        QJsonObject reply;
        kit::LodanMessageLevel level;
        QString text;
    };
    // Only a boolean true counts as intact. A reply without ok is reported as altered, with 0
    // standing in for the absent entry number, and the string "true" is reported as altered too,
    // here at entry 7.
    const Case cases[] = {
        { QJsonObject { { u"ok"_s, true }, { u"checked"_s, 42 } }, kit::LodanMessageLevel::info,
            u"The book is intact. Entries checked: 42."_s },
        { QJsonObject { { u"checked"_s, 42 } }, kit::LodanMessageLevel::error,
            u"The book was altered. First broken entry: 0."_s },
        { QJsonObject { { u"ok"_s, u"true"_s }, { u"first_bad_chain_no"_s, 7 } },
            kit::LodanMessageLevel::error, u"The book was altered. First broken entry: 7."_s },
    };
    // One tab runs all three cases, so each note has to replace the one before it and verifying
    // has to be cleared every time.
    makeTab();
    for (const Case& c : cases) {
        server.onRpc(u"lodan_venue_book_chain_verify"_s, c.reply);
        runTask(tab->verifyBookChain());
        ASSERT_TRUE(tab->note()->value());
        EXPECT_EQ(tab->note()->value()->level, c.level) << c.text.toStdString();
        EXPECT_EQ(tab->note()->value()->text, c.text);
        EXPECT_FALSE(tab->state().verifying);
    }
    EXPECT_EQ(lastCall(u"lodan_venue_book_chain_verify"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s } }));
    // The status is loaded again after each check.
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_chain_status"_s).size() == 3; }));
}
