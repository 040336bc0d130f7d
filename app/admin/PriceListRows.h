#pragma once

#include "core/records/VenueCatalog.h"
#include "l10n/VenueLocalizations.h"

#include <QList>
#include <QString>

// The price items by kind in the offered order (an unknown kind first), and by sort within a kind.
QList<VenuePriceItem> sortedPriceRows(const QList<VenuePriceItem>& items);

// The line under an item's name: kind, unit, VAT and the conditions it carries, joined with " · ".
QString priceDetailLine(
    const VenueLocalizations& texts, const VenueCatalog& catalog, const VenuePriceItem& item);
