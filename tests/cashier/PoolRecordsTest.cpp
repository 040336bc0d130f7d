/*
 * Checks the functions that read visits from server JSON and sort them into the sections active,
 * arrears and done. The readers turn unusable fields into missing values, poolGroupOf decides the
 * section of one visit, and groupPool applies that to a list, orders it and counts today's visits.
 * A labels-only day is first turned into the same visit type, so the same grouping serves it. The
 * functions are called directly, with no server or event loop.
 */
#include "cashier/PoolRecords.h"

#include "core/records/RecordJson.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// A negative due means no bill, while 0 makes a bill with nothing left to pay. The section rules
// are tested with both, so the two must stay distinct.
VenuePoolVisit visit(const char* id, const char* state, qint64 due = -1)
{
    VenuePoolVisit v;
    v.visitId = QString::fromUtf8(id);
    v.state = QString::fromUtf8(state);
    if (due >= 0)
        v.bill = VenueBillSummary { .state = u"open"_s, .totalCents = due, .paidCents = 0, .dueCents = due };
    return v;
}

// Reduces a list to its ids in order, so one comparison checks membership, order and duplicates.
QStringList ids(const QList<VenuePoolVisit>& visits)
{
    QStringList out;
    for (const VenuePoolVisit& v : visits)
        out << v.visitId;
    return out;
}

TEST(PoolRecords, ReadsAVisitTolerantly)
{
    // Mixes good and bad fields on purpose. Ids are trimmed, an empty lane id becomes no value,
    // and numbers are accepted as "1000" or 4000.0. The date "later" is dropped, and so is the
    // shot entry 3, which is not an object. One bad field does not spoil the rest of the visit.
    const VenuePoolVisit v = readPoolVisit(jsonObject(R"({
      "visit_id": " v1 ", "first_name": "Anna", "last_name": "Nowak", "state": "present",
      "lane_id": "", "lane_name": "Lane 2", "customer_kind_id": "ck", "visit_date": "2026-12-31",
      "overdue": "true", "created_at": "2026-12-31T09:00:00Z", "left_at": "later",
      "shots": [{"ammo_type_id": "a9", "total": "12"}, 3],
      "bill": {"state": "open", "total_cents": 5000, "paid_cents": "1000", "due_cents": 4000.0, "bill_id": "b"},
      "section_name": " Juniors ", "section_verified": 1, "basis": "permit"
    })"));
    EXPECT_EQ(v.visitId, u"v1"_s);
    EXPECT_EQ(v.laneId, std::nullopt);
    EXPECT_EQ(v.customerKindId, u"ck"_s);
    EXPECT_FALSE(v.overdue) << "only the JSON value true counts";
    EXPECT_EQ(v.createdAt, QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(v.leftAt, std::nullopt);
    ASSERT_EQ(v.shots.size(), 1);
    EXPECT_EQ(v.shots[0].total, 12);
    EXPECT_EQ(v.bill,
        (VenueBillSummary { .state = u"open"_s, .totalCents = 5000, .paidCents = 1000, .dueCents = 4000 }));
    EXPECT_EQ(v.sectionName, u"Juniors"_s);
    EXPECT_FALSE(v.sectionVerified);

    // A bill that is null, a string or an array reads as no bill, not as a bill of zero.
    for (const char* bill : { R"({"bill": null})", R"({"bill": "b1"})", R"({"bill": [1]})" })
        EXPECT_EQ(readPoolVisit(jsonObject(bill)).bill, std::nullopt) << bill;
}

TEST(PoolRecords, SectionRules)
{
    VenuePoolVisit presentOverdue = visit("a", "present");
    presentOverdue.overdue = true;
    VenuePoolVisit presentLeftOwing = visit("b", "present", 1);
    presentLeftOwing.leftAt = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    // This copy and the next differ from presentLeftOwing in the bill alone, which shows that the
    // unpaid amount, not the leaving time, puts the visit in arrears.
    VenuePoolVisit presentLeftPaid = presentLeftOwing;
    presentLeftPaid.bill->dueCents = 0;
    VenuePoolVisit presentLeftNoBill = presentLeftOwing;
    presentLeftNoBill.bill.reset();
    VenuePoolVisit settledOverdue = visit("g", "settled");
    settledOverdue.overdue = true;

    // The overdue flag leads to arrears from present and settled alike. Without it, an unpaid bill
    // counts once the guest has left, by state or by leftAt: 1 cent due is enough, while a present
    // guest owing 900 stays active. A settled visit is done even with 500 due. States are
    // case-sensitive, so "Present" is not treated as present.
    const struct {
        VenuePoolVisit visit;
        PoolSection section;
    } cases[] = {
        { presentOverdue, PoolSection::arrears },
        { presentLeftOwing, PoolSection::arrears },
        { presentLeftPaid, PoolSection::active },
        { presentLeftNoBill, PoolSection::active },
        { visit("c", "left", 0), PoolSection::done },
        { visit("d", "left", 1), PoolSection::arrears },
        { visit("e", "Present"), PoolSection::done },
        { visit("f", "settled", 500), PoolSection::done },
        { settledOverdue, PoolSection::arrears },
        { visit("h", "present", 900), PoolSection::active },
    };
    for (const auto& c : cases)
        EXPECT_EQ(poolGroupOf(c.visit), c.section) << c.visit.visitId.toStdString();
}

TEST(PoolRecords, GroupingKeepsServerOrderSortsDoneAndCountsToday)
{
    const auto at = [](int hour) { return QDateTime(QDate(2026, 12, 31), QTime(hour, 0), Qt::UTC); };
    VenuePoolVisit leftAt11 = visit("left11", "left", 0);
    leftAt11.leftAt = at(11);
    VenuePoolVisit leftAt12 = visit("left12", "left", 0);
    leftAt12.leftAt = at(12);
    VenuePoolVisit createdOnly = visit("created1130", "left", 0);
    createdOnly.createdAt = QDateTime(QDate(2026, 12, 31), QTime(11, 30), Qt::UTC);
    VenuePoolVisit noKey = visit("nokey", "left", 0);
    VenuePoolVisit owing1 = visit("owing1", "left", 300);
    VenuePoolVisit owing2 = visit("owing2", "left", 700);
    VenuePoolVisit overdueNoBill = visit("overdue", "present");
    overdueNoBill.overdue = true;

    QList<VenuePoolVisit> visits { noKey, visit("p2", "present"), leftAt11, owing1, createdOnly,
        visit("p1", "present"), leftAt12, owing2, overdueNoBill };
    // The indexes follow the list above: 0 is nokey, 1 is p2, 2 is left11 and 3 is owing1. The
    // dates surround the queried day, 2026-12-31, and cross a year end.
    visits[0].visitDate = u""_s;
    visits[1].visitDate = u"2027-01-01"_s;
    visits[2].visitDate = u"2026-12-30"_s;
    visits[3].visitDate = u"2026-12-31"_s;
    for (qsizetype i = 4; i < visits.size(); ++i)
        visits[i].visitDate = u"2026-12-29"_s;

    const VenuePool pool = groupPool(visits, u"2026-12-31"_s);
    // p2 stays before p1, and the arrears also keep the order in which they came.
    EXPECT_EQ(ids(pool.active), (QStringList { u"p2"_s, u"p1"_s }));
    EXPECT_EQ(ids(pool.arrears), (QStringList { u"owing1"_s, u"owing2"_s, u"overdue"_s }));
    // Done visits run from latest to earliest by leaving time, or by creation time if that is
    // missing: 12:00, 11:30, 11:00. A visit with neither goes last.
    EXPECT_EQ(ids(pool.done), (QStringList { u"left12"_s, u"created1130"_s, u"left11"_s, u"nokey"_s }));
    EXPECT_EQ(pool.todayCount, 3) << "undated, tomorrow's and today's visits";
    // 300 + 700, and the overdue visit without a bill adds nothing.
    EXPECT_EQ(arrearsDueCents(pool), 1000);

    EXPECT_EQ(groupPool({}, u"2026-12-31"_s), VenuePool {});
}

TEST(PoolRecords, LabelsOnlyDayBecomesPoolVisitsAndAnIndex)
{
    const VenueDayLabels day = readDayLabels(jsonObject(R"({
      "day": "2026-12-30",
      "visits": [
        {"visit_id": "v1", "first_name": "Anna", "last_name": "Nowak", "state": "present", "lane_name": "L1",
         "created_at": "2026-12-30T08:00:00Z", "instructor": {"person_id": "p1", "first_name": "Jan"},
         "tags": [{"id": "t", "name": "Club", "color": "blue"}, "x"]},
        {"visit_id": "v2", "instructor": "Jan", "created_at": "soon"},
        {"visit_id": "v1", "last_name": "Later"}
      ]
    })"));
    ASSERT_EQ(day.visits.size(), 3);
    // Comparing QDateTime values compares moments, which would hold in any time zone, so the
    // conversion to local time needs this separate check.
    EXPECT_EQ(day.visits[0].createdAt->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(day.visits[0].createdAt->toUTC(), QDateTime(QDate(2026, 12, 30), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(day.visits[0].instructor->firstName, u"Jan"_s);
    EXPECT_EQ(day.visits[0].tags, (QList<VenueTagName> { { u"Club"_s } }));
    EXPECT_EQ(day.visits[1].instructor, std::nullopt);
    EXPECT_EQ(day.visits[1].createdAt, std::nullopt);

    const LabelsOnlyPool pool = poolVisitFromLabels(day);
    // The list keeps both entries for v1, but the index has one label per id and the later entry
    // wins. Three visits therefore give two labels, and v1 is found under the last name "Later".
    EXPECT_EQ(ids(pool.visits), (QStringList { u"v1"_s, u"v2"_s, u"v1"_s }));
    EXPECT_EQ(pool.visits[0].visitDate, u"2026-12-30"_s);
    EXPECT_EQ(pool.visits[0].laneName, u"L1"_s);
    EXPECT_EQ(pool.visits[0].bill, std::nullopt);
    EXPECT_EQ(pool.labelsByVisit.size(), 2);
    EXPECT_EQ(pool.labelsByVisit.value(u"v1"_s).lastName, u"Later"_s);
    // Every visit carries the answer's day: all count as today's, or none.
    EXPECT_EQ(groupPool(pool.visits, u"2026-12-30"_s).todayCount, 3);
    EXPECT_EQ(groupPool(pool.visits, u"2026-12-31"_s).todayCount, 0);
}

} // namespace
