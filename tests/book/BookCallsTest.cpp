// What the book's single calls send, and how their answers read.
#include "book/BookCalls.h"

#include "book/BookFixture.h"
#include "book/LabelLog.h"
#include "book/ReportRecords.h"

using namespace Qt::StringLiterals;

// Scripts a reply for each call, runs the call to its end and compares the whole JSON that was
// sent, so a surplus parameter fails just as a missing one does.
TEST_F(BookFixture, EntryLabelsLogAndReportsSendTheirExactParameters)
{
    // One stroke of one point, each appended: a braced list of one list reads as a copy of it in clang.
    QJsonArray stroke;
    stroke.append(QJsonArray { 1, 2, 0 });
    QJsonArray strokes;
    strokes.append(stroke);
    // The reply holds little beyond the signature, so the row must also decode when the other
    // fields are absent.
    server.onRpc(u"lodan_venue_book_visit"_s,
        QJsonObject { { u"visit_id"_s, u"v9"_s },
            { u"signature"_s,
                QJsonObject { { u"w"_s, 300 }, { u"h"_s, 100 }, { u"strokes"_s, strokes } } } });
    const VenueBookRow entry = runTask(fetchBookVisit(scope, u"org1"_s, u"v9"_s));
    EXPECT_EQ(lastCall(u"lodan_venue_book_visit"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_visit"_s, u"v9"_s } }));
    EXPECT_TRUE(entry.signature.has_value());

    // Three elements, of which two survive: the bare 7 is dropped because it is not a map, while
    // the entry with an unreadable time is kept without a time.
    server.onRpc(u"lodan_venue_visit_label_log"_s,
        QJsonObject { { u"entries"_s,
            QJsonArray { QJsonObject { { u"kind"_s, u"instructor"_s }, { u"at"_s, u"2026-03-10T10:00:00Z"_s },
                             { u"by"_s, u" "_s }, { u"new"_s, u"Ola"_s } },
                7, QJsonObject { { u"kind"_s, u"tag"_s }, { u"at"_s, u"never"_s } } } } });
    const QList<VenueLabelLogEntry> log = runTask(fetchVisitLabelLog(scope, u"org1"_s, u"v9"_s));
    EXPECT_EQ(lastCall(u"lodan_venue_visit_label_log"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_visit"_s, u"v9"_s } }));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].isInstructorChange());
    // The server's time is in UTC and has to arrive converted to local time.
    EXPECT_EQ(log[0].at->timeSpec(), Qt::LocalTime);
    // A name made only of blanks counts as no name, the same as the absent old value below.
    EXPECT_EQ(log[0].by, std::nullopt);
    EXPECT_EQ(log[0].oldValue, std::nullopt);
    EXPECT_EQ(log[1].at, std::nullopt);
    // Replaces the earlier answer. A map without entries reads as an empty log and not as a
    // failure.
    server.onRpc(u"lodan_venue_visit_label_log"_s, QJsonObject {});
    EXPECT_TRUE(runTask(fetchVisitLabelLog(scope, u"org1"_s, u"v9"_s)).isEmpty());

    server.onRpc(u"lodan_venue_report_zorar"_s, QJsonObject { { u"visits"_s, 3 } });
    EXPECT_EQ(runTask(fetchReportZorar(scope, u"org1"_s, u"venue1"_s, QDate(2026, 3, 1), QDate(2026, 3, 31)))
                  .visits,
        3);
    // Shared by both reports, which must send the same period with both end days written as plain
    // ISO dates.
    const QJsonObject period { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
        { u"p_from"_s, u"2026-03-01"_s }, { u"p_to"_s, u"2026-03-31"_s } };
    EXPECT_EQ(lastCall(u"lodan_venue_report_zorar"_s), period);
    // An empty map is still a valid labels report, in contrast to the array further down.
    server.onRpc(u"lodan_venue_report_labels"_s, QJsonObject {});
    runTask(fetchLabelsReport(scope, u"org1"_s, u"venue1"_s, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(lastCall(u"lodan_venue_report_labels"_s), period);

    // A reply that is not a map fails the fetch; the chain status turns every failure into none.
    server.onRpc(u"lodan_venue_report_labels"_s, FakeReply::json(QJsonArray {}));
    // Only the shape of the reply matters here, so the dates can be null.
    EXPECT_EQ(failureTypeName(failureOf(fetchLabelsReport(scope, u"org1"_s, u"venue1"_s, QDate(), QDate()))),
        u"FieldDecodeError"_s);
    // The malformed array that fails the labels report is the first reply here, which shows that
    // the two calls treat the same answer differently.
    for (const FakeReply& reply : { FakeReply::json(QJsonArray {}), FakeReply::databaseError(u"x"_s) }) {
        server.onRpc(u"lodan_venue_chain_status"_s, reply);
        EXPECT_EQ(runTask(fetchChainStatus(scope, u"org1"_s, u"venue1"_s)), std::nullopt);
    }
}
