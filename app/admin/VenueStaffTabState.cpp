/*
 * Loads a club's helpers and staff and keeps them as one state that is replaced whole. A load
 * waits for both lists, then asks for the stations, and stores everything in a single update(),
 * the one place that changes m_state and emits stateChanged. After each wait the code checks that
 * the object still exists; update() itself does nothing once disposed.
 */
#include "admin/VenueStaffTabState.h"

#include "admin/StaffCalls.h"
#include "core/errors/ErrorReporter.h"
#include "core/scope/AppScope.h"

std::shared_ptr<VenueStaffTabController> VenueStaffTabController::create(QObject* screen, AdminVenue venue)
{
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<VenueStaffTabController>(new VenueStaffTabController(screen, std::move(venue)));
}

VenueStaffTabController::VenueStaffTabController(QObject* screen, AdminVenue venue)
    : m_scope(&AppScope::of(screen))
    , m_venue(std::move(venue))
{
}

VenueStaffTabController::~VenueStaffTabController()
{
    dispose();
}

void VenueStaffTabController::dispose()
{
    // A second call is normal: the tab disposes the controller and the destructor does so again.
    if (m_disposed)
        return;
    m_disposed = true;
    m_note->dispose();
}

template<typename Change> void VenueStaffTabController::update(Change change)
{
    if (m_disposed)
        return;
    VenueStaffTabState next = m_state;
    change(next);
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

QCoro::Task<void> VenueStaffTabController::loadHelpersAndStaff()
{
    const QPointer<VenueStaffTabController> alive(this);
    // Both lists are asked for before either answer is awaited.
    QCoro::Task<QList<VenueHelper>> helpersCall = fetchHelpers(*m_scope, m_venue.orgId);
    QCoro::Task<QList<VenueStaffMember>> staffCall = fetchStaffList(*m_scope, m_venue.orgId);
    std::exception_ptr failure;
    QList<VenueHelper> helpers;
    QList<VenueStaffMember> staff;
    try {
        helpers = co_await std::move(helpersCall);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // Awaited even after the helpers failed; the first failure is the one kept.
    try {
        staff = co_await std::move(staffCall);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (!alive || m_disposed)
        co_return;
    if (failure) {
        // The lists already shown stay.
        update([&](VenueStaffTabState& s) { s.error = failure; });
        co_return;
    }
    // Without the station list the staff rows only go without PIN menus; the user is not told.
    std::optional<VenueStationList> stations;
    try {
        stations = co_await fetchStationList(*m_scope, m_venue);
    } catch (...) {
        reportError(QStringLiteral("venue_staff.stations"), std::current_exception());
    }
    if (!alive)
        co_return;
    // One update for all three, so the tab draws once with lists that belong together. A failed
    // station request stores none here, which also takes away PIN menus shown before.
    update([&](VenueStaffTabState& s) {
        s.stations = std::move(stations);
        s.helpers = std::move(helpers);
        s.staff = std::move(staff);
        s.error = nullptr;
    });
}
