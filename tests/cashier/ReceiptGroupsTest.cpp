/*
 * Checks that receipt lines are gathered into one group per VAT rate and kind, with the groups in
 * a fixed order that does not depend on the input.
 */
#include "cashier/ReceiptGroups.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// A quantity of 0 gets a unit price of 0, which avoids a division by zero. A refund of -200 for -1
// piece gets a positive 200.
VenueReceiptLine line(const char* description, const char* vat, const char* kind, qint64 qty, qint64 amount)
{
    return VenueReceiptLine { .description = QString::fromUtf8(description),
        .kind = QString::fromUtf8(kind),
        .vatRate = QString::fromUtf8(vat),
        .qty = qty,
        .unitPriceCents = qty ? amount / qty : 0,
        .amountCents = amount };
}

TEST(ReceiptGroups, GroupByRateAndKindInRegisterOrder)
{
    // The lines are shuffled across rates and kinds. The refund belongs to the 8/target group and
    // lowers its total: 400 - 200 = 200.
    const QList<VenueReceiptLine> lines {
        line("Coffee", "7", "other", 1, 500),
        line("Targets", "8", "target", 2, 400),
        line("Free lane", "23", "lane", 0, 0),
        line("Course", "zw", "instructor", 1, 9000),
        line("Lane 1h", "23", "lane", 1, 3000),
        line("Sticker", "23", "souvenir", 1, 100),
        line("Lane 30m", "23", "lane", 1, 1500),
        line("Target refund", "8", "target", -1, -200),
        line("Fee", "23", "competition_fee", 1, 2000),
        line("Voucher", "7", "lane", 1, 700),
    };
    const QList<VenueReceiptGroup> groups = groupReceiptLines(lines);

    QStringList order;
    for (const VenueReceiptGroup& group : groups)
        order << group.vatRate + u'/' + group.kind + u'=' + QString::number(group.totalCents());
    // A rate or kind outside the known lists comes after the known ones; the empty line is in no group.
    EXPECT_EQ(order,
        (QStringList { u"23/lane=4500"_s, u"23/competition_fee=2000"_s, u"23/souvenir=100"_s,
            u"8/target=200"_s, u"zw/instructor=9000"_s, u"7/lane=700"_s, u"7/other=500"_s }));
    // Within a group the lines keep their input order, although other lines stood between them.
    ASSERT_EQ(groups[0].lines.size(), 2);
    EXPECT_EQ(groups[0].lines[0].description, u"Lane 1h"_s);
    EXPECT_EQ(groups[0].lines[1].description, u"Lane 30m"_s);
}

} // namespace
