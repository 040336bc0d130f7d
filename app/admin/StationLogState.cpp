/*
 * Holds the state of the station log and loads its events, first in init and then on each tick
 * while the range ends today. Changes after construction go through update, which emits
 * stateChanged. Loads may overlap; the request number in the state decides whose answer is kept.
 */
#include "admin/StationLogState.h"

#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"

std::shared_ptr<StationLogController> StationLogController::create(QObject* screen, Inputs inputs)
{
    return std::shared_ptr<StationLogController>(new StationLogController(screen, std::move(inputs)));
}

StationLogController::StationLogController(QObject* screen, Inputs inputs)
    : m_scope(&AppScope::of(screen))
    , m_inputs(std::move(inputs))
{
    const QDate today = m_inputs.today();
    m_state.range = { today, today };
    m_ticker = m_inputs.tickers(m_inputs.refresh, [this] { tick(); });
}

StationLogController::~StationLogController()
{
    // dispose may have run already; a second run sets the same flag and stops the ticker again.
    dispose();
}

void StationLogController::dispose()
{
    m_disposed = true;
    m_ticker->stop();
}

template<typename Change> void StationLogController::update(Change change)
{
    if (m_disposed)
        return;
    // The change works on a copy, so if it throws, m_state stays as it was and no signal goes out.
    StationLogState next = m_state;
    change(next);
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

void StationLogController::init()
{
    runDetached(loadStationLog(), QStringLiteral("venue_station_log.load"));
    m_ticker->start();
}

void StationLogController::tick()
{
    // A zorar that ended before today does not change any more.
    if (!m_disposed && m_state.range.to == m_inputs.today())
        runDetached(loadStationLog(), QStringLiteral("venue_station_log.load"));
}

QCoro::Task<void> StationLogController::loadStationLog()
{
    // The controller can be destroyed while the fetch is awaited; the pointer then turns null.
    const QPointer<StationLogController> alive(this);
    int request = 0;
    update([&](StationLogState& s) { request = ++s.request; });
    const StationLogRange range = m_state.range;
    // Named, not braced in the call: GCC destroys the members of an aggregate built in an awaited
    // call's arguments twice, which costs the ids a reference each load.
    const AdminVenue venue { m_inputs.orgId, m_inputs.venueId };
    std::exception_ptr failure;
    QList<VenueStationEvent> events;
    try {
        events = co_await fetchStationLog(*m_scope, venue, range);
    } catch (...) {
        failure = std::current_exception();
    }
    // `alive` is tested first because m_state belongs to the controller. If request 4 starts while
    // 3 is under way, the answer to 3 is dropped here.
    if (!alive || request != m_state.request)
        co_return;
    update([&](StationLogState& s) {
        if (failure) {
            // The events already shown stay in place when a reload fails.
            s.error = failure;
        } else {
            s.events = std::move(events);
            s.error = nullptr;
        }
    });
}

QCoro::Task<void> StationLogController::showRange(StationLogRange range)
{
    const QPointer<StationLogController> alive(this);
    update([&](StationLogState& s) {
        s.range = range;
        // Cleared before the load, so events of the old range do not appear under the new one.
        s.events.reset();
        s.error = nullptr;
    });
    co_await loadStationLog();
}

QCoro::Task<void> StationLogController::setStationLogFrom(QDate day)
{
    return showRange(withStationLogFrom(m_state.range, day));
}

QCoro::Task<void> StationLogController::setStationLogTo(QDate day)
{
    return showRange(withStationLogTo(m_state.range, day));
}
