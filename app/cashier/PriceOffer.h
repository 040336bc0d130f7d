#pragma once

#include "core/records/VenueCatalog.h"

#include <QList>
#include <QString>

#include <optional>

// Which prices the add-line panel offers a visit. Ammunition is never a line (rounds are counted on
// the ammunition rows), inactive items never show, member prices only for members.

// Active groups holding at least one active non-ammunition item, in catalogue order.
QList<VenuePriceGroup> offeredPriceGroups(const VenueCatalog& catalog);
// The selected group when it is still offered; none means all groups.
std::optional<QString> effectivePriceGroup(
    const VenueCatalog& catalog, const std::optional<QString>& selected);

struct VenueVisitPriceContext {
    std::optional<QString> laneId;
    std::optional<QString> customerKindId;
    bool member = false;
};

struct PriceOffer {
    // One item per kind and name, the most specific one that fits the visit.
    QList<VenuePriceItem> fitting;
    // Items that do not fit the visit and have no fitting item of the same kind and name.
    QList<VenuePriceItem> other;
};

PriceOffer priceOffer(const VenueCatalog& catalog, const VenueVisitPriceContext& visit);

// Each list narrowed to the group and to names containing the search text (lower case, no folding
// of diacritics), then cut after its first `limit` items.
inline constexpr qsizetype kShownPriceLimit = 40;
PriceOffer shownPrices(const PriceOffer& offer, const std::optional<QString>& group, const QString& search,
    qsizetype limit = kShownPriceLimit);
