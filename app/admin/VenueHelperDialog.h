#pragma once

#include "admin/StaffRecords.h"
#include "kit/dialogs/KitAlertDialog.h"

#include <QCoroTask>

#include <optional>

class QPushButton;
class QVBoxLayout;
namespace kit {
class FormSave;
class KitTextField;
class LodanDateField;
class LodanSwitchRow;
} // namespace kit

// Adds a helper of the club or changes one: names, the days they are authorised, and whether they
// are active. Closes with kit::kDialogConfirmed once saved.
class VenueHelperDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT
public:
    VenueHelperDialog(QWidget* context, QString orgId, std::optional<VenueHelper> helper,
        QDateTime now = QDateTime::currentDateTime());

    bool isBusy() const;
    kit::FormSave* formSave() const { return m_form; }
    QCoro::Task<void> saveVenueHelper();

private:
    void rebuildDates();
    void refit();

    QString m_orgId;
    std::optional<VenueHelper> m_helper;
    QDateTime m_validFrom;
    std::optional<QDateTime> m_validTo;
    bool m_active = true;
    kit::FormSave* m_form;
    kit::KitTextField* m_first = nullptr;
    kit::KitTextField* m_last = nullptr;
    kit::LodanSwitchRow* m_activeRow = nullptr;
    QVBoxLayout* m_datesSlot = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

// The dialog over `context`; true once the helper was saved.
QCoro::Task<bool> runVenueHelperDialog(QWidget* context, QString orgId, std::optional<VenueHelper> helper);
