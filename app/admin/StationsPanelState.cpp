/*
 * Runs one station call at a time for the panel and turns its outcome into a note, a busy signal
 * and a reload of the list. Revoking asks a question first and then joins the path that resume and
 * extend take. Both coroutines can still be waiting when the controller is destroyed, so each
 * holds a guarded pointer to it and tests that pointer before using members again.
 */
#include "admin/StationsPanelState.h"

#include "core/scope/AppScope.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

std::shared_ptr<StationsPanelController> StationsPanelController::create(
    QObject* screen, QString orgId, std::function<void()> reload, ConfirmStationRevoke confirmRevoke)
{
    return std::shared_ptr<StationsPanelController>(
        new StationsPanelController(screen, std::move(orgId), std::move(reload), std::move(confirmRevoke)));
}

StationsPanelController::StationsPanelController(
    QObject* screen, QString orgId, std::function<void()> reload, ConfirmStationRevoke confirmRevoke)
    : m_screen(screen)
    , m_scope(&AppScope::of(screen))
    , m_orgId(std::move(orgId))
    , m_reload(std::move(reload))
    , m_confirmRevoke(std::move(confirmRevoke))
{
}

StationsPanelController::~StationsPanelController()
{
    dispose();
}

// The owner may call this early and the destructor calls it again; the flag lets only the first
// call reach the note.
void StationsPanelController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_note->dispose();
}

// Listeners hear of real changes only, and of none after disposal.
void StationsPanelController::setBusy(bool busy)
{
    if (m_disposed || m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QCoro::Task<void> StationsPanelController::runStationAction(StationAction action, QString stationId)
{
    const QPointer<StationsPanelController> alive(this);
    if (m_busy || m_disposed || !m_screen)
        co_return;
    // The shared pointer keeps the catalogue alive across the wait below, even if the screen goes
    // away meanwhile; `texts` refers into it.
    const std::shared_ptr<const VenueLocalizations> catalogue = sharedVenueLocalizationsOf(m_screen);
    const VenueLocalizations& texts = *catalogue;
    QString success;
    switch (action) {
    case StationAction::resume:
        success = texts.stationResumed2();
        break;
    case StationAction::extend:
        success = texts.trustExtended2();
        break;
    case StationAction::revoke:
        success = texts.stationRevoked2();
        break;
    }
    // Nothing suspends between the busy test above and this line, so a second call on the same
    // thread finds the flag already set and returns.
    setBusy(true);
    kit::clearActionNote(m_note);
    try {
        co_await runStationCall(*m_scope, m_orgId, action, stationId);
        if (alive)
            kit::showActionNote(m_note, kit::LodanMessageLevel::info, success);
    } catch (const std::exception& error) {
        if (alive && m_screen)
            kit::showActionNote(
                m_note, kit::LodanMessageLevel::error, readVenueErrorText(m_screen, texts, error));
    }
    if (!alive)
        co_return;
    // A failure caught above arrives here too. Busy falls before the reload, so whatever the
    // callback triggers finds the controller free again.
    setBusy(false);
    if (!m_disposed && m_reload)
        m_reload();
}

QCoro::Task<void> StationsPanelController::confirmRevokeStation(VenueStationRow station)
{
    const QPointer<StationsPanelController> alive(this);
    if (!m_screen || !m_confirmRevoke)
        co_return;
    QCoro::Task<bool> asking = m_confirmRevoke(station);
    const bool confirmed = co_await std::move(asking);
    if (!alive || !confirmed || m_disposed)
        co_return;
    // The busy flag is not held while the question is open; the call tests it again and does
    // nothing if another action has started by then.
    co_await runStationAction(StationAction::revoke, station.id);
}
