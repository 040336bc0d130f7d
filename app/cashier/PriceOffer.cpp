/*
 * Works out which catalogue prices suit a visit and narrows them for display. priceOffer splits
 * the usable items into those that fit the visit's lane kind and customer kind and those that do
 * not, keeping one fitting item per kind and name. shownPrices then filters that result by group
 * and search text without reordering it, so the order set by priceOffer decides which items
 * survive the limit. The group functions apply the same candidate rule, so a group holding nothing
 * but ammunition or inactive items is not offered. Nothing is cached: each call reads the
 * catalogue afresh.
 */
#include "cashier/PriceOffer.h"

#include "cashier/ReceiptGroups.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace {

bool isCandidate(const VenuePriceItem& item)
{
    return item.active && item.kind != u"ammo";
}

QString offerKey(const VenuePriceItem& item)
{
    return item.kind + u'|' + item.name.toLower();
}

// Counts the conditions an item carries, from 0 to 3. A member price tied to a lane kind scores 2
// and replaces a plain price of the same key, which scores 0.
int specificity(const VenuePriceItem& item)
{
    return int(item.forMembers) + int(item.laneKind.has_value()) + int(item.customerKindId.has_value());
}

// Kind (unknown kinds before "lane"), then the list's sort value, then the lower-cased name.
auto listOrder(const VenuePriceItem& item)
{
    return std::make_tuple(priceKindOrder(item.kind), item.sort, item.name.toLower());
}

} // namespace

QList<VenuePriceGroup> offeredPriceGroups(const VenueCatalog& catalog)
{
    QSet<QString> used;
    for (const VenuePriceItem& item : catalog.priceItems) {
        if (isCandidate(item) && item.groupId)
            used.insert(*item.groupId);
    }
    QList<VenuePriceGroup> groups;
    for (const VenuePriceGroup& group : catalog.priceGroups) {
        if (group.active && used.contains(group.id))
            groups.append(group);
    }
    return groups;
}

std::optional<QString> effectivePriceGroup(
    const VenueCatalog& catalog, const std::optional<QString>& selected)
{
    if (!selected)
        return std::nullopt;
    for (const VenuePriceGroup& group : offeredPriceGroups(catalog)) {
        if (group.id == *selected)
            return selected;
    }
    return std::nullopt;
}

PriceOffer priceOffer(const VenueCatalog& catalog, const VenueVisitPriceContext& visit)
{
    std::optional<QString> laneKind;
    if (visit.laneId) {
        for (const VenueCatalogItem& lane : catalog.lanes) {
            if (lane.id == *visit.laneId) {
                laneKind = lane.kind;
                break;
            }
        }
    }
    // An unset condition on the item matches any visit. If the visit has no lane, or its lane is
    // not in the catalogue, laneKind stays empty and items bound to a lane kind do not fit.
    const auto fits = [&](const VenuePriceItem& item) {
        return (!item.laneKind || item.laneKind == laneKind)
            && (!item.customerKindId || item.customerKindId == visit.customerKindId);
    };

    QList<VenuePriceItem> fitting;
    QHash<QString, qsizetype> fittingByKey;
    QList<VenuePriceItem> other;
    for (const VenuePriceItem& item : catalog.priceItems) {
        if (!isCandidate(item) || (item.forMembers && !visit.member))
            continue;
        if (!fits(item)) {
            other.append(item);
            continue;
        }
        const QString key = offerKey(item);
        const auto found = fittingByKey.constFind(key);
        if (found == fittingByKey.cend()) {
            fittingByKey.insert(key, fitting.size());
            fitting.append(item);
        } else if (specificity(item) > specificity(fitting[*found])) {
            // Overwriting in place keeps the indexes in fittingByKey valid. On equal specificity
            // the earlier catalogue item stays.
            fitting[*found] = item;
        }
    }
    // This has to wait until the loop ends, because a fitting item may come later in the catalogue
    // than its non-fitting namesake.
    other.removeIf([&](const VenuePriceItem& item) { return fittingByKey.contains(offerKey(item)); });

    // Prices aimed at a customer kind or at members come first; a lane kind alone gives no such
    // lead. Sorting makes the stored indexes stale, so they must not be used after this.
    std::stable_sort(fitting.begin(), fitting.end(), [](const VenuePriceItem& a, const VenuePriceItem& b) {
        const bool targetedA = a.customerKindId || a.forMembers;
        const bool targetedB = b.customerKindId || b.forMembers;
        if (targetedA != targetedB)
            return targetedA;
        return listOrder(a) < listOrder(b);
    });
    std::stable_sort(other.begin(), other.end(),
        [](const VenuePriceItem& a, const VenuePriceItem& b) { return listOrder(a) < listOrder(b); });
    return PriceOffer { .fitting = std::move(fitting), .other = std::move(other) };
}

PriceOffer shownPrices(
    const PriceOffer& offer, const std::optional<QString>& group, const QString& search, qsizetype limit)
{
    const QString needle = search.trimmed().toLower();
    const auto narrow = [&](const QList<VenuePriceItem>& items) {
        QList<VenuePriceItem> shown;
        for (const VenuePriceItem& item : items) {
            if (shown.size() >= limit)
                break;
            // With a group chosen, items that have no group are dropped too.
            if (group && item.groupId != group)
                continue;
            if (!needle.isEmpty() && !item.name.toLower().contains(needle))
                continue;
            shown.append(item);
        }
        return shown;
    };
    return PriceOffer { .fitting = narrow(offer.fitting), .other = narrow(offer.other) };
}
