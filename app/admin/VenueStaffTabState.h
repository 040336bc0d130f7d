#pragma once

#include "admin/AdminCalls.h"
#include "admin/StaffRecords.h"
#include "kit/venue/LodanActionNoteController.h"

#include <QCoroTask>
#include <QObject>

#include <exception>
#include <memory>
#include <optional>

class AppScope;

// What the staff tab shows. Replaced whole on every change.
struct VenueStaffTabState {
    std::optional<QList<VenueHelper>> helpers; // none until the first successful load
    QList<VenueStaffMember> staff;
    std::optional<VenueStationList> stations; // only its manage right is used
    std::exception_ptr error;
};

// The helpers and the staff of a club, with the station list that decides whether staff PIN menus
// are offered. UI thread only; answers that arrive after its tab closed (dispose()) or after it is
// gone store nothing.
class VenueStaffTabController : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<VenueStaffTabController> create(QObject* screen, AdminVenue venue);
    ~VenueStaffTabController() override;

    const VenueStaffTabState& state() const { return m_state; }
    const AdminVenue& venue() const { return m_venue; }
    const kit::LodanActionNoteControllerPtr& note() const { return m_note; }
    void dispose();

    QCoro::Task<void> loadHelpersAndStaff();

Q_SIGNALS:
    void stateChanged();

private:
    VenueStaffTabController(QObject* screen, AdminVenue venue);
    template<typename Change> void update(Change change);

    AppScope* m_scope;
    AdminVenue m_venue;
    VenueStaffTabState m_state;
    kit::LodanActionNoteControllerPtr m_note = kit::LodanActionNoteController::create();
    bool m_disposed = false;
};
