#pragma once

#include "admin/AdminSaveDialog.h"
#include "admin/StaffRecords.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;
namespace kit {
class KitTextField;
class LodanDateField;
class LodanSwitchRow;
} // namespace kit

// Adds a helper of the club or changes one: names, the days they are authorised, and whether they
// are active. Closes with kit::kDialogConfirmed once saved.
class VenueHelperDialog : public AdminSaveDialog {
    Q_OBJECT
public:
    VenueHelperDialog(QWidget* context, QString orgId, std::optional<VenueHelper> helper,
        QDateTime now = QDateTime::currentDateTime());
    ~VenueHelperDialog() override;

    QCoro::Task<void> saveVenueHelper();

protected:
    void busyChanged() override;

private:
    void rebuildDates();
    void rebuildError();

    QString m_orgId;
    std::optional<VenueHelper> m_helper;
    QDateTime m_validFrom;
    std::optional<QDateTime> m_validTo;
    bool m_active = true;
    std::optional<QString> m_error;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    kit::KitTextField* m_first = nullptr;
    kit::KitTextField* m_last = nullptr;
    kit::LodanSwitchRow* m_activeRow = nullptr;
    QVBoxLayout* m_datesSlot = nullptr;
    QVBoxLayout* m_errorSlot = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

// The dialog over `context`; true once the helper was saved.
QCoro::Task<bool> runVenueHelperDialog(QWidget* context, QString orgId, std::optional<VenueHelper> helper);
