#pragma once

#include "admin/CatalogItemEdit.h"
#include "kit/venue/LodanAsyncLoader.h"

#include <QWidget>

#include <functional>
#include <optional>

// The venue's lanes, customer kinds and ammunition types, each list with its add and edit actions.
class VenueCatalogTab : public QWidget {
    Q_OBJECT
public:
    VenueCatalogTab(QString orgId, QString venueId, QWidget* parent = nullptr);

    kit::LodanAsyncLoader<VenueCatalog>* loader() const { return m_loader; }
    // Opens the editor for the item, or for a new item of that list; reloads after a save.
    QCoro::Task<void> editCatalogItem(CatalogItemKind kind, std::optional<VenueCatalogItem> item);

private:
    QWidget* build(QWidget* parent, const VenueCatalog& catalog);

    QString m_orgId;
    QString m_venueId;
    kit::LodanAsyncLoader<VenueCatalog>* m_loader;
};
