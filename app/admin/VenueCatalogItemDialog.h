/*
 * Holds the values being edited in a form of its own, apart from the item they came from.
 */
#pragma once

#include "admin/AdminEditorDialog.h"
#include "admin/CatalogItemEdit.h"

#include <optional>

namespace kit {
class KitTextField;
}

// Adds or changes one lane, customer kind or ammunition type.
class VenueCatalogItemDialog : public AdminEditorDialog {
    Q_OBJECT
public:
    VenueCatalogItemDialog(QWidget* context, QString orgId, QString venueId, CatalogItemKind kind,
        std::optional<VenueCatalogItem> item, qint64 defaultSort);

    const CatalogItemForm& form() const { return m_form; }
    QCoro::Task<void> saveCatalogItem();

protected:
    void startSave() override;

private:
    QString m_orgId;
    QString m_venueId;
    CatalogItemKind m_kind;
    // Empty while adding; its presence also picks the dialog's title.
    std::optional<VenueCatalogItem> m_item;
    // Handed to the write on each save; the catalogue tab passes one more than the length of the
    // item's list.
    qint64 m_defaultSort;
    CatalogItemForm m_form;
};
