#pragma once

#include "core/records/VenueCatalog.h"
#include "kit/venue/LodanAsyncLoader.h"

#include <QWidget>

#include <optional>

// The venue's price list with its groups; adds and changes price items and price groups.
class VenuePriceTab : public QWidget {
    Q_OBJECT
public:
    VenuePriceTab(QString orgId, QString venueId, QWidget* parent = nullptr);

    kit::LodanAsyncLoader<VenueCatalog>* loader() const { return m_loader; }
    // Each opens its editor over the loaded catalogue and reloads after a save.
    QCoro::Task<void> editPriceItem(std::optional<VenuePriceItem> item);
    QCoro::Task<void> editPriceGroup(std::optional<VenuePriceGroup> group);

private:
    QWidget* build(QWidget* parent, const VenueCatalog& catalog);
    QWidget* groupRow(const VenueCatalog& catalog);

    QString m_orgId;
    QString m_venueId;
    kit::LodanAsyncLoader<VenueCatalog>* m_loader;
};
