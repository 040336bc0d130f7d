/*
 * Sorts receipt lines into groups by VAT rate and kind, and supplies the kind ranking that the
 * price list also uses. Both orders come from fixed arrays, where an entry's position is its rank.
 * Changing the kind array therefore reorders receipts and price offers alike.
 */
#include "cashier/ReceiptGroups.h"

#include <algorithm>
#include <array>

namespace {

template<std::size_t N> int positionIn(const std::array<const char16_t*, N>& order, const QString& value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (value == QStringView(order[i]))
            return static_cast<int>(i);
    }
    return -1;
}

constexpr std::array<const char16_t*, 6> kVatOrder { u"23", u"8", u"5", u"0", u"zw", u"np" };
constexpr std::array<const char16_t*, 8> kKindOrder { u"lane", u"instructor", u"ammo", u"weapon", u"target",
    u"package", u"competition_fee", u"other" };

// Unknown values sort after every known one.
int rankAfterKnown(int position, int known)
{
    return position < 0 ? known : position;
}

} // namespace

// Callers treat -1 differently: used directly as a sort key it puts unknown kinds first, while
// rankAfterKnown moves them last.
int priceKindOrder(const QString& kind)
{
    return positionIn(kKindOrder, kind);
}

qint64 VenueReceiptGroup::totalCents() const
{
    qint64 sum = 0;
    for (const VenueReceiptLine& line : lines)
        sum += line.amountCents;
    return sum;
}

QList<VenueReceiptGroup> groupReceiptLines(const QList<VenueReceiptLine>& lines)
{
    QList<VenueReceiptGroup> groups;
    for (const VenueReceiptLine& line : lines) {
        // Both values must be zero to skip a line; one with zero quantity but a nonzero amount
        // still counts towards the total.
        if (line.qty == 0 && line.amountCents == 0)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
            [&](const VenueReceiptGroup& g) { return g.vatRate == line.vatRate && g.kind == line.kind; });
        if (group == groups.end())
            groups.append(
                VenueReceiptGroup { .vatRate = line.vatRate, .kind = line.kind, .lines = { line } });
        else
            group->lines.append(line);
    }
    // All unknown rates share rank 6, one past "np" at 5, and then compare by kind. The stable
    // sort keeps groups that still tie in the order they were first met.
    std::stable_sort(
        groups.begin(), groups.end(), [](const VenueReceiptGroup& a, const VenueReceiptGroup& b) {
            const int rateA = rankAfterKnown(positionIn(kVatOrder, a.vatRate), int(kVatOrder.size()));
            const int rateB = rankAfterKnown(positionIn(kVatOrder, b.vatRate), int(kVatOrder.size()));
            if (rateA != rateB)
                return rateA < rateB;
            return rankAfterKnown(priceKindOrder(a.kind), int(kKindOrder.size()))
                < rankAfterKnown(priceKindOrder(b.kind), int(kKindOrder.size()));
        });
    return groups;
}
