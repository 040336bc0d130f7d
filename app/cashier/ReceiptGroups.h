#pragma once

#include "core/records/VenueBill.h"

#include <QList>
#include <QString>

// The lines to ring up on the fiscal register under one VAT rate and kind of item.
struct VenueReceiptGroup {
    QString vatRate;
    QString kind;
    QList<VenueReceiptLine> lines; // bill order

    qint64 totalCents() const;
    friend bool operator==(const VenueReceiptGroup&, const VenueReceiptGroup&) = default;
};

// Groups by (VAT rate, kind), skipping empty lines (quantity and amount both 0); groups ordered by
// rate (23, 8, 5, 0, zw, np, then any other) and kind (the price-list order, then any other), ties
// in order of first appearance.
QList<VenueReceiptGroup> groupReceiptLines(const QList<VenueReceiptLine>& lines);

// The position of a price-item kind in the price-list order ("lane" … "other"); -1 for any other kind.
int priceKindOrder(const QString& kind);
