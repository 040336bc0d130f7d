#pragma once

#include "admin/AdminSaveDialog.h"
#include "admin/VenueStationRecords.h"
#include "core/records/VenueStationCode.h"

#include <QCoroTask>

#include <optional>

class QPushButton;
class QVBoxLayout;
namespace kit {
class KitTextField;
}

// Names a new station and creates its one-time code, then shows the code until closed. Nothing of
// the code is kept once the dialog is gone.
class VenueStationAddDialog : public AdminSaveDialog {
    Q_OBJECT
public:
    VenueStationAddDialog(QWidget* context, QString orgId, QString venueId, StationKind kind);
    ~VenueStationAddDialog() override;

    QCoro::Task<void> createStationCode();
    const std::optional<VenueStationCode>& createdCode() const { return m_code; }

protected:
    void busyChanged() override { rebuild(); }

private:
    void rebuild();
    void runCreate();
    void showCode();
    void fitSurface();

    QString m_orgId;
    QString m_venueId;
    StationKind m_kind;
    bool m_showNameError = false;
    std::optional<QString> m_errorText;
    std::optional<VenueStationCode> m_code;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QWidget* m_form = nullptr;
    kit::KitTextField* m_name = nullptr;
    QVBoxLayout* m_errorSlot = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The dialog over `context`; completes once it is closed.
QCoro::Task<void> runStationAddDialog(QWidget* context, QString orgId, QString venueId, StationKind kind);
