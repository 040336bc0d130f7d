#pragma once

#include "admin/AdminCalls.h"
#include "kit/venue/LodanActionNoteController.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AppScope;

// Asks whether to revoke the station; false when the user declines or the question cannot be asked.
using ConfirmStationRevoke = std::function<QCoro::Task<bool>(VenueStationRow station)>;

// The stations panel's own state: one action at a time and the note of its outcome. Every action
// ends with a reload of the list, failed or not.
class StationsPanelController : public QObject {
    Q_OBJECT
public:
    // `screen` is the panel (or any object under its provider and localisation scopes).
    static std::shared_ptr<StationsPanelController> create(
        QObject* screen, QString orgId, std::function<void()> reload, ConfirmStationRevoke confirmRevoke);
    ~StationsPanelController() override;

    bool busy() const { return m_busy; }
    const kit::LodanActionNoteControllerPtr& note() const { return m_note; }
    void dispose();

    QCoro::Task<void> runStationAction(StationAction action, QString stationId);
    // Asks first; only a confirmation given while the panel is shown revokes.
    QCoro::Task<void> confirmRevokeStation(VenueStationRow station);

Q_SIGNALS:
    void busyChanged();

private:
    StationsPanelController(
        QObject* screen, QString orgId, std::function<void()> reload, ConfirmStationRevoke confirmRevoke);
    void setBusy(bool busy);

    QPointer<QObject> m_screen;
    AppScope* m_scope;
    QString m_orgId;
    std::function<void()> m_reload;
    ConfirmStationRevoke m_confirmRevoke;
    kit::LodanActionNoteControllerPtr m_note = kit::LodanActionNoteController::create();
    bool m_busy = false;
    bool m_disposed = false;
};
