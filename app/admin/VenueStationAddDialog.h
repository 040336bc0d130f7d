#pragma once

#include "admin/VenueStationRecords.h"
#include "core/records/VenueStationCode.h"
#include "kit/dialogs/KitAlertDialog.h"

#include <QCoroTask>

#include <optional>

class QPushButton;
class QVBoxLayout;
namespace kit {
class FormSave;
class KitTextField;
} // namespace kit

// Names a new station and creates its one-time code, then shows the code until closed. Nothing of
// the code is kept once the dialog is gone.
class VenueStationAddDialog : public kit::KitFittedAlertDialog {
    Q_OBJECT
public:
    VenueStationAddDialog(QWidget* context, QString orgId, QString venueId, StationKind kind);

    bool isBusy() const;
    kit::FormSave* formSave() const { return m_form; }
    QCoro::Task<void> createStationCode();
    const std::optional<VenueStationCode>& createdCode() const { return m_code; }

private:
    void rebuild();
    void runCreate();
    void showCode();
    void fitSurface();

    QString m_orgId;
    QString m_venueId;
    StationKind m_kind;
    bool m_showNameError = false;
    std::optional<VenueStationCode> m_code;
    kit::FormSave* m_form;
    QWidget* m_fields = nullptr;
    kit::KitTextField* m_name = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The dialog over `context`; completes once it is closed.
QCoro::Task<void> runStationAddDialog(QWidget* context, QString orgId, QString venueId, StationKind kind);
