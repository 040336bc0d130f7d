// The book's readers and the rules of its pages and zorar.
#include "book/BookRecords.h"

#include "core/records/RecordJson.h"

#include <gtest/gtest.h>

// A full row and two sparse ones pin down the fallbacks: in the fields checked here, a value that
// is empty or of the wrong type gives a default and does not fail the whole row.
TEST(BookRecords, RowReadsEveryFieldByTheTolerantRules)
{
    const VenueBookRow row = readBookRow(jsonObject(R"({
      "visit_id": "v1", "visit_date": "2026-03-10", "created_at": "2026-03-10T09:15:00+01:00",
      "exit_at": "", "left_at": "2026-03-10T11:00:00+01:00", "state": "left", "source": "tablet",
      "first_name": " Jan ", "last_name": "Nowak", "basis": "permit", "permit_number": "PL-1",
      "permit_issuer": "KWP", "redacted": "true", "section_name": "", "section_verified": true,
      "instructor": {"first_name": "Ola", "last_name": ""}, "tags": [{"id": "t1", "name": "Club"}, 3],
      "bill_state": "paid", "total_cents": "4000", "due_cents": 1e30, "method": "mixed",
      "cash_cents": 1500, "card_cents": 2500, "payments": [{"receipt_no": "R-1", "amount_cents": 4000}],
      "lines": [{"description": "Lane", "qty": 2, "amount_cents": 4000}, "x"]
    })"));
    EXPECT_EQ(row.visitId, "v1");
    // The offset counts: 09:15 at +01:00 is 08:15 UTC.
    EXPECT_EQ(row.createdAt->toUTC(), QDateTime(QDate(2026, 3, 10), QTime(8, 15), Qt::UTC));
    EXPECT_EQ(row.exitAt, std::nullopt) << "an empty exit_at hides left_at";
    EXPECT_EQ(row.firstName, "Jan");
    EXPECT_FALSE(row.redacted) << "only the boolean true redacts";
    EXPECT_EQ(row.sectionName, std::nullopt);
    EXPECT_TRUE(row.sectionVerified);
    EXPECT_EQ(row.instructorName, "Ola");
    // The second entry, 3, is not a map and is dropped; the first one has no color and gets gray.
    ASSERT_EQ(row.tags.size(), 1);
    EXPECT_EQ(row.tags[0].color, "gray");
    // An amount may arrive as text, so "4000" reads as 4000, while 1e30 in due_cents is beyond a
    // 64-bit integer and reads as 0.
    EXPECT_EQ(row.totalCents, 4000);
    EXPECT_EQ(row.dueCents, 0);
    ASSERT_EQ(row.payments.size(), 1);
    EXPECT_EQ(row.payments[0].receiptNo, "R-1");
    ASSERT_EQ(row.lines.size(), 1);
    EXPECT_EQ(row.lines[0].qty, 2);
    EXPECT_TRUE(rowHasBill(row));

    const VenueBookRow plain
        = readBookRow(jsonObject(R"({"left_at": "2026-03-10T11:00:00Z", "bill_state": "void",
      "redacted": true, "instructor": "Ola"})"));
    EXPECT_TRUE(plain.exitAt.has_value()) << "without exit_at the exit is left_at";
    EXPECT_TRUE(plain.redacted);
    // An instructor that is plain text instead of a map gives an empty name, not that text.
    EXPECT_EQ(plain.instructorName, "");
    // A void bill counts as no bill, the same as a row without bill_state.
    EXPECT_FALSE(rowHasBill(plain));
    EXPECT_FALSE(rowHasBill(readBookRow(QJsonObject {})));
}

// Two readers take the same answer with opposite defaults. readChainStatus stays ok unless the
// value is false or "false"; readChainVerifyResult is ok for the boolean true alone. An empty map
// therefore reads as true in the first and false in the second.
TEST(BookRecords, OnlyAnUnambiguousAnswerReadsAsAnIntactBook)
{
    struct Case {
        const char* json;
        bool statusOk;
        bool verifiedIntact;
    };
    const Case cases[] = {
        { R"({"ok": true})", true, true },
        { R"({"ok": false})", false, false },
        { R"({"ok": "false"})", false, false },
        { R"({"ok": "true"})", true, false },
        { R"({})", true, false },
        { R"({"ok": 1})", true, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readChainStatus(jsonObject(c.json)).ok, c.statusOk) << c.json;
        EXPECT_EQ(readChainVerifyResult(jsonObject(c.json)).ok, c.verifiedIntact) << c.json;
    }
    const VenueChainStatus never = readChainStatus(jsonObject(R"({"checked_at": "", "ok": false})"));
    EXPECT_EQ(never.checkedAt, std::nullopt);
    EXPECT_EQ(never.firstBadChainNo, std::nullopt);
    // The counts come as text here and still read as numbers.
    const VenueChainVerifyResult broken
        = readChainVerifyResult(jsonObject(R"({"ok": false, "checked": "120", "first_bad_chain_no": "17"})"));
    EXPECT_EQ(broken.checked, 120);
    EXPECT_EQ(broken.firstBadChainNo, 17);
    EXPECT_EQ(readChainStatus(jsonObject(R"({"first_bad_chain_no": null})")).firstBadChainNo, std::nullopt);
}

TEST(BookRecords, PagesMergeByVisitId)
{
    const auto pageOf = [](qint64 total, QStringList ids, std::optional<VenueBookSums> sums) {
        VenueBookPage page { total, {}, sums };
        for (const QString& id : ids) {
            VenueBookRow row;
            row.visitId = id;
            page.rows << row;
        }
        return page;
    };
    const auto idsOf = [](const VenueBookPage& page) {
        QStringList ids;
        for (const VenueBookRow& row : page.rows)
            ids << row.visitId;
        return ids;
    };
    // The two sums differ, so comparing with one of them shows which page the merged sums came
    // from.
    const VenueBookSums first { 3, 100, 100, 0, 100, 0 };
    const VenueBookSums second { 9, 900, 900, 0, 0, 900 };
    // Row b is already on the first page and c comes twice within the second, yet both appear
    // once, at the place they were first seen. The total is the later page's 6, while the sums
    // stay those of the earlier page.
    const VenueBookPage merged
        = mergeBookPages(pageOf(5, { "a", "b" }, first), pageOf(6, { "b", "c", "c", "d" }, second));
    EXPECT_EQ(idsOf(merged), (QStringList { "a", "b", "c", "d" }));
    EXPECT_EQ(merged.total, 6);
    EXPECT_EQ(merged.sums, first);
    // When the earlier page has no sums, the later page's are taken, even if that page has no
    // rows.
    EXPECT_EQ(mergeBookPages(pageOf(5, { "a" }, std::nullopt), pageOf(5, {}, second)).sums, second);
}

TEST(BookRecords, AZorarSpansAtMost400Days)
{
    const QDateTime start(QDate(2025, 1, 1), QTime(18, 0));
    struct Case {
        QDateTime to;
        bool valid;
    };
    // The start is at 18:00, so midnight on 5 February 2026 is 400 calendar days later but 399
    // days and 6 hours in elapsed time. One day more is refused. An end equal to the start is
    // valid, an end one minute before it is not.
    const Case cases[] = {
        { QDateTime(QDate(2026, 2, 5), QTime(0, 0)), true }, // 400 days
        { QDateTime(QDate(2026, 2, 6), QTime(0, 0)), false },
        { QDateTime(QDate(2025, 1, 1), QTime(18, 0)), true },
        { QDateTime(QDate(2025, 1, 1), QTime(17, 59)), false }, // an end before the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBookZorarValid(start, c.to), c.valid) << c.to.toString().toStdString();
}
