// The report readers' defaults and the rows the labels report is shown in.
#include "book/ReportRecords.h"

#include "core/json/FieldDecodeError.h"
#include "core/records/RecordJson.h"
#include "l10n/CatalogueLookup.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The static keeps the catalogue alive for the whole run, so the returned reference stays valid.
const VenueLocalizations& english()
{
    static const auto texts = lookupVenueLocalizations(QLocale(QLocale::English));
    return *texts;
}

QStringList keysOf(const QList<VenueLabelsReportRow>& rows)
{
    QStringList keys;
    for (const VenueLabelsReportRow& row : rows)
        keys << row.key;
    return keys;
}

} // namespace

TEST(ReportRecords, ZorarReportReadsNestedMapsOnlyWhenTheyAreMaps)
{
    // The count "7" is read from text. Missing payments give zeros, but a list or a number where a
    // map belongs leaves the optional parts unset, which differs from a map with a count of 0.
    const VenueReportZorar empty = readReportZorar(jsonObject(R"({"visits": "7", "unpaid_at_close": [1],
      "section_visits": 3})"));
    EXPECT_EQ(empty.visits, 7);
    EXPECT_EQ(empty.paymentCount, 0);
    EXPECT_EQ(empty.totalCents, 0);
    EXPECT_EQ(empty.unpaidAtClose, std::nullopt);
    EXPECT_EQ(empty.sectionVisits, std::nullopt);

    const VenueReportZorar full = readReportZorar(jsonObject(R"({
      "payments": {"count": 3, "total_cents": 9000, "cash_cents": 4000, "card_cents": 5000},
      "unpaid_at_close": {"count": 1, "total_cents": 2500},
      "section_visits": {"count": 4, "by_section": [{"name": 7, "count": "12"}, {"name": "Pistol", "count": true}, {}]},
      "ammo": [{"ammo_type_id": "a1", "name": "9 mm", "total": 150, "persons": [{"first_name": "Jan", "total": 50}]}]
    })"));
    EXPECT_EQ(full.cardCents, 5000);
    EXPECT_EQ(full.unpaidAtClose, (VenueUnpaidAtClose { 1, 2500 }));
    ASSERT_TRUE(full.sectionVisits);
    // Inside a valid map no entry is dropped: the name 7 becomes text, the count "12" a number,
    // true counts as 0 and an empty map gives an empty name with 0.
    EXPECT_EQ(full.sectionVisits->bySection,
        (QList<VenueSectionVisitCount> { { "7", 12 }, { "Pistol", 0 }, { "", 0 } }));
    ASSERT_EQ(full.ammo.size(), 1);
    EXPECT_EQ(full.ammo[0].persons, (QList<VenueReportAmmoPerson> { { "Jan", "", 50 } }));
}

TEST(ReportRecords, InvoicesTakeTheBuyerAsAMapOrAsItsName)
{
    // The third entry, 5, is not a map and is skipped, which leaves two. The second has its buyer
    // as plain text, so that text is the name and the tax id stays empty; "soon" is no date and
    // leaves paidAt unset.
    const QList<VenueInvoice> invoices = readVenueInvoices(jsonObject(R"({"invoices": [
      {"payment_id": "p1", "paid_at": "2026-03-01T10:00:00Z", "amount_cents": 1200,
       "buyer": {"name": "Firma", "tax_id": "123", "address": "Ul. 1", "email": "a@b.pl"}},
      {"payment_id": "p2", "paid_at": "soon", "buyer": "Jan Nowak"}, 5]})"));
    ASSERT_EQ(invoices.size(), 2);
    EXPECT_EQ(invoices[0].taxId, "123");
    EXPECT_TRUE(invoices[0].paidAt.has_value());
    EXPECT_EQ(invoices[1].buyerName, "Jan Nowak");
    EXPECT_EQ(invoices[1].taxId, "");
    EXPECT_EQ(invoices[1].paidAt, std::nullopt);
    EXPECT_TRUE(readVenueInvoices(jsonObject(R"({"invoices": null})")).isEmpty());
    // A null list reads as empty, but a map in its place throws, so a malformed reply is not
    // mistaken for a venue without invoices.
    EXPECT_THROW(readVenueInvoices(jsonObject(R"({"invoices": {"a": 1}})")), FieldDecodeError);
}

TEST(ReportRecords, TagGroupsFollowTheFirstAppearanceWithTheirUntaggedRowsAndTotals)
{
    // The payer tags stand apart, with a tag without a group between them, to show that groups are
    // ordered by first appearance and still collect later rows.
    const VenueLabelsReport report = readLabelsReport(jsonObject(R"({
      "by_tag": [
        {"tag_id": "t1", "name": "Club A", "group_key": "payer", "count": 2, "total_cents": 1000},
        {"tag_id": "t2", "name": "Promo", "color": "", "count": 1, "total_cents": 300},
        {"tag_id": "t3", "name": "Club B", "group_key": "payer", "count": 1, "total_cents": 500, "color": "teal"}],
      "untagged": [{"group_key": "payer", "count": 4, "total_cents": 800}, {"group_key": "tier", "count": 1, "total_cents": 100}, {}],
      "by_instructor": [{"person_id": "i1", "first_name": "Ola", "count": 1, "total_cents": 200},
                        {"person_id": "i2", "count": 1, "total_cents": 100}],
      "no_instructor": {"count": 0, "total_cents": 0}
    })"));
    // An empty color gets the same gray as a missing one.
    EXPECT_EQ(report.byTag[1].color, "gray");
    EXPECT_EQ(report.byTag[1].groupKey, std::nullopt);
    // An untagged row without a key has an empty group key, while a tag without one has none at
    // all; the two therefore form separate groups below.
    EXPECT_EQ(report.untagged[2].groupKey, "");

    const QList<VenueLabelsReportGroup> groups = labelsReportTagGroups(english(), report);
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].groupKey, "payer");
    EXPECT_EQ(keysOf(groups[0].rows),
        (QStringList { "venue-report-tag-t1", "venue-report-tag-t3", "venue-report-untagged-payer" }));
    ASSERT_TRUE(groups[0].total);
    EXPECT_EQ(groups[0].total->label, "Total for group payer");
    // The total includes the untagged row: 2 + 1 + 4 bills make 7, and 1000 + 500 + 800 cents make
    // 23,00 zł.
    EXPECT_EQ(groups[0].total->value, QString::fromUtf8("7 bills, 23,00 zł"));
    EXPECT_EQ(groups[1].groupKey, std::nullopt);
    // Tags without a group get no total row.
    EXPECT_EQ(groups[1].total, std::nullopt);
    EXPECT_EQ(groups[2].groupKey, "tier") << "an untagged row of a new group opens it at the end";
    EXPECT_EQ(groups[2].rows[0].label, "No tag from group tier");
    EXPECT_EQ(groups[3].groupKey, "");
    EXPECT_EQ(groups[0].rows[0].color, "gray");
    // The untagged row carries no color, unlike a tag, which falls back to gray.
    EXPECT_EQ(groups[0].rows[2].color, std::nullopt);

    // The count of 0 for no instructor adds no row, so just the two people are listed.
    const QList<VenueLabelsReportRow> instructors = labelsReportInstructorRows(english(), report);
    EXPECT_EQ(
        keysOf(instructors), (QStringList { "venue-report-instructor-i1", "venue-report-instructor-i2" }));
    // A person without any name still gets a row, labelled with a question mark.
    EXPECT_EQ(instructors[1].label, "?");
    // With a count above 0 the row for bills without an instructor appears, after the people.
    VenueLabelsReport withNobody = report;
    withNobody.noInstructor = { 2, 400 };
    EXPECT_EQ(labelsReportInstructorRows(english(), withNobody).last().key, "venue-report-no-instructor");
}
