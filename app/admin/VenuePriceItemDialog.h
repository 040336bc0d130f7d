#pragma once

#include "admin/AdminEditorDialog.h"
#include "admin/PriceItemEdit.h"

#include <memory>
#include <optional>

// Adds or changes one item of the price list: kind, name, price, unit and VAT, the lane kind,
// customer kind and group it is limited to, its components and its members and active flags.
class VenuePriceItemDialog : public AdminEditorDialog {
    Q_OBJECT
public:
    VenuePriceItemDialog(QWidget* context, QString orgId, QString venueId, VenueCatalog catalog,
        std::optional<VenuePriceItem> item);

    const PriceItemForm& form() const { return m_form; }
    QCoro::Task<void> savePriceItem();

protected:
    void startSave() override;

private:
    void rebuild();
    void changeKind(const QString& kind);
    void addComponent();
    void removeComponent(int index);
    void buildPriceRow(const VenueLocalizations& texts);
    void buildConditions(const VenueLocalizations& texts);
    void buildComponents(const VenueLocalizations& texts, bool package);
    QWidget* buildPriceComponentRow(const VenueLocalizations& texts, int index, bool package);

    QString m_orgId;
    QString m_venueId;
    VenueCatalog m_catalog;
    std::optional<VenuePriceItem> m_item;
    qint64 m_sort;
    PriceItemForm m_form;
    std::shared_ptr<PriceItemServerState> m_server;
};
