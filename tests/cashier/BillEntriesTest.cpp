/*
 * Checks the functions that prepare a venue bill for display: how lines and ammunition totals fold
 * into one ordered list, which lines are or allow a storno, and which state a summary gets. Small
 * builders fill in just the fields a case needs, and describe() turns the entries into short
 * strings so that a whole list is compared at once. No server or widget takes part.
 */
#include "cashier/BillEntries.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The storno fields keep their defaults, so a line is neither reversed nor a reversal until a test
// sets stornoDone or stornoOf.
VenueBillLine line(const char* id, const char* source, std::optional<QString> ammo = std::nullopt)
{
    VenueBillLine l;
    l.id = QString::fromUtf8(id);
    l.source = QString::fromUtf8(source);
    l.ammoTypeId = std::move(ammo);
    return l;
}

VenueBillAmmoTotal total(const char* ammo, qint64 rounds)
{
    return VenueBillAmmoTotal {
        .ammoTypeId = QString::fromUtf8(ammo), .name = {}, .caliber = {}, .total = rounds
    };
}

// "A", "9mm[s1,s2]=40", "22[]=5": line tiles by id, rows by type with their line ids and total.
QStringList describe(const QList<VenueBillEntry>& entries)
{
    QStringList out;
    for (const VenueBillEntry& entry : entries) {
        if (const auto* tile = std::get_if<VenueBillLineEntry>(&entry)) {
            out << tile->line.id;
            continue;
        }
        // What is not a line must be a group here; std::get would throw if the variant held
        // anything else.
        const auto& group = std::get<VenueBillAmmoGroup>(entry);
        QStringList lineIds;
        for (const VenueBillLine& l : group.lines)
            lineIds << l.id;
        // A missing total leaves out the "=" part, so it reads differently from a total of 0.
        out << group.ammoTypeId + u'[' + lineIds.join(u',') + u']'
                + (group.total ? u'=' + QString::number(group.total->total) : QString());
    }
    return out;
}

TEST(BillEntries, ShotLinesGatherUnderTheirTypeInBillOrder)
{
    VenueBill bill;
    // s1 and s2 gather under 9mm at the place of s1, ahead of B. The shots line without a type
    // stays a tile of its own. 12ga is kept at 0 rounds because it has a line; 22 has rounds but
    // no line and goes to the end; idle has neither and is dropped.
    bill.lines = { line("A", "manual"), line("s1", "shots", u"9mm"_s), line("B", "manual"),
        line("s2", "shots", u"9mm"_s), line("loose", "shots"), line("s3", "shots", u"12ga"_s) };
    bill.shots = { total("9mm", 40), total("22", 5), total("12ga", 0), total("idle", 0) };
    EXPECT_EQ(describe(billEntries(bill)),
        (QStringList { u"A"_s, u"9mm[s1,s2]=40"_s, u"B"_s, u"loose"_s, u"12ga[s3]=0"_s, u"22[]=5"_s }));
    EXPECT_TRUE(billEntries(VenueBill {}).isEmpty());
}

TEST(BillEntries, OnlyUnreversedManualLinesCanBeReversed)
{
    VenueBillLine reversed = line("r", "manual");
    reversed.stornoDone = true;
    VenueBillLine reversing = line("x", "manual");
    reversing.stornoOf = u"r"_s;
    // Either a stornoOf link or the source "storno" makes a line a reversal. Only the source
    // "manual", matched by exact case, can be reversed, and stornoDone stops a second reversal.
    const struct {
        VenueBillLine line;
        bool storno;
        bool canStorno;
    } cases[] = {
        { line("m", "manual"), false, true },
        { reversed, false, false },
        { reversing, true, false },
        { line("s", "storno"), true, false },
        { line("k", "shots"), false, false },
        { line("M", "Manual"), false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isStornoLine(c.line), c.storno) << c.line.id.toStdString();
        EXPECT_EQ(canStornoLine(c.line), c.canStorno) << c.line.id.toStdString();
    }
}

TEST(BillEntries, SummaryStateFirstRuleWins)
{
    // The rows follow the order of the rules. Void wins even with 5000 due, then a total of zero
    // or less gives none, then nothing left to pay gives paid, overpayment included. Of the rest,
    // a part payment is topup and no payment is open. The last row needs the total tested first:
    // by its due of -500 alone it would count as paid.
    const struct {
        const char* state;
        qint64 total, paid, due;
        BillSummaryState expected;
    } cases[] = {
        { "void", 5000, 0, 5000, BillSummaryState::none },
        { "open", 0, 0, 0, BillSummaryState::none },
        { "open", 0, 0, 700, BillSummaryState::none },
        { "open", 3000, 3000, 0, BillSummaryState::paid },
        { "open", 3000, 4000, -1000, BillSummaryState::paid },
        { "open", 5000, 3000, 2000, BillSummaryState::topup },
        { "open", 5000, 0, 5000, BillSummaryState::open },
        { "open", -500, 0, -500, BillSummaryState::none },
    };
    for (const auto& c : cases) {
        const VenueBillSummary summary {
            .state = QString::fromUtf8(c.state), .totalCents = c.total, .paidCents = c.paid, .dueCents = c.due
        };
        EXPECT_EQ(billState(summary), c.expected)
            << c.state << " " << c.total << "/" << c.paid << "/" << c.due;
    }
    // A visit with no bill summary counts as none.
    EXPECT_EQ(visitBillState(VenuePoolVisit {}), BillSummaryState::none);
}

} // namespace
