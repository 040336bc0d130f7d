/*
 * Orders a venue's price items for display and builds the detail line of one item, where ids from
 * the item are looked up in the catalogue to get readable names.
 */
#include "admin/PriceListRows.h"

#include "admin/CatalogItemEdit.h"
#include "admin/PriceItemEdit.h"
#include "book/BillLabels.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QList<VenuePriceItem> sortedPriceRows(const QList<VenuePriceItem>& items)
{
    // indexOf gives -1 for a kind outside the list, which puts it before the lanes.
    QList<VenuePriceItem> rows = items;
    // Two unknown kinds both give -1, so they compare by sort alone. The stable sort keeps the
    // incoming order for items equal in kind and sort.
    std::stable_sort(rows.begin(), rows.end(), [](const VenuePriceItem& a, const VenuePriceItem& b) {
        const qsizetype kindA = kPriceItemKinds.indexOf(a.kind);
        const qsizetype kindB = kPriceItemKinds.indexOf(b.kind);
        if (kindA != kindB)
            return kindA < kindB;
        return a.sort < b.sort;
    });
    return rows;
}

QString priceDetailLine(
    const VenueLocalizations& texts, const VenueCatalog& catalog, const VenuePriceItem& item)
{
    QStringList parts { priceKindLabel(texts, item.kind), priceUnitLabel(texts, item.unit),
        texts.vat(vatRateLabel(texts, item.vatRate)) };
    if (item.laneKind)
        parts << laneKindLabel(texts, *item.laneKind);
    if (item.customerKindId) {
        QString name;
        for (const VenueCatalogItem& kind : catalog.customerKinds) {
            if (kind.id == *item.customerKindId) {
                name = kind.name;
                break;
            }
        }
        parts << name;
    }
    if (item.forMembers)
        parts << texts.priceForClubMembers();
    if (item.groupId) {
        // The "?" stays when the catalogue has no group with this id, so the line still shows that
        // the item belongs to one.
        QString name = u"?"_s;
        for (const VenuePriceGroup& group : catalog.priceGroups) {
            if (group.id == *item.groupId) {
                name = group.name;
                break;
            }
        }
        parts << texts.group(name);
    }
    if (!item.active)
        parts << texts.inactif();
    return parts.join(u" · "_s);
}
