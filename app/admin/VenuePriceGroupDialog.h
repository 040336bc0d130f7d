#pragma once

#include "admin/AdminEditorDialog.h"
#include "core/records/VenueCatalog.h"

#include <optional>

// Adds or renames a price group and switches it on or off.
class VenuePriceGroupDialog : public AdminEditorDialog {
    Q_OBJECT
public:
    VenuePriceGroupDialog(QWidget* context, QString orgId, QString venueId, const VenueCatalog& catalog,
        std::optional<VenuePriceGroup> group);

    QCoro::Task<void> savePriceGroup();

protected:
    void startSave() override;

private:
    QString m_orgId;
    QString m_venueId;
    qint64 m_groupCount;
    std::optional<VenuePriceGroup> m_group;
    QString m_name;
    bool m_active;
};
