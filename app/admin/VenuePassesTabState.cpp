/*
 * Fetches what the passes tab shows and keeps it as one state value, which listeners read after
 * each stateChanged. init() starts the schedule watch, the first loads and a repeating timer,
 * whose tick() runs the loads again. Each load is a coroutine that holds a QPointer to the
 * controller, tests it after every wait and stores its answer through update(), which does nothing
 * once dispose() has run. Issuing and revoking follow the same pattern and report failures through
 * the action note.
 */
#include "admin/VenuePassesTabState.h"

#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/format/DateTimeFormat.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"

using namespace Qt::StringLiterals;

// The constructor is private, so std::make_shared could not reach it. Creating controllers only
// here puts each one in a shared_ptr from the start, which is what lets the tab's callbacks hold
// weak pointers to it.
std::shared_ptr<VenuePassesTabController> VenuePassesTabController::create(QObject* screen, Inputs inputs)
{
    return std::shared_ptr<VenuePassesTabController>(new VenuePassesTabController(screen, std::move(inputs)));
}

// m_venue is built from m_inputs, as the parameter is already moved from, and so relies on
// m_inputs being declared before it.
VenuePassesTabController::VenuePassesTabController(QObject* screen, Inputs inputs)
    : m_screen(screen)
    , m_scope(&AppScope::of(screen))
    , m_inputs(std::move(inputs))
    , m_venue { m_inputs.orgId, m_inputs.venueId }
{
    m_state.passLogDay = m_inputs.today();
    m_timer.setInterval(m_inputs.refresh);
    connect(&m_timer, &QTimer::timeout, this, &VenuePassesTabController::tick);
}

VenuePassesTabController::~VenuePassesTabController()
{
    dispose();
}

// Both the tab's destructor and this class's own call this; the flag makes the second call a
// no-op.
void VenuePassesTabController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_timer.stop();
    // The entry is shared and may live on after the pointer is dropped, so its signals to this
    // object are cut first.
    if (m_planEntry)
        disconnect(m_planEntry.get(), nullptr, this, nullptr);
    m_planEntry.reset();
    m_note->dispose();
}

// The change is applied to a copy that then replaces the state, so listeners see the finished
// result and a change that throws leaves the old state in place. The signal is emitted before
// update() returns, so the tab's rebuild() has already run when the caller goes on. Values reached
// through references into the old state must not be relied on across this call.
template<typename Change> void VenuePassesTabController::update(Change change)
{
    if (m_disposed)
        return;
    VenuePassesTabState next = m_state;
    change(next);
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

void VenuePassesTabController::start(QCoro::Task<void> task, const char* tag)
{
    runDetached(std::move(task), QString::fromLatin1(tag));
}

void VenuePassesTabController::init()
{
    watchTodayPlan();
    start(loadPassesAndHelpers(), "venue_pass.list");
    start(loadPassLog(), "venue_pass.log");
    start(loadStationList(), "venue_pass.stations");
    start(loadHelperPins(), "venue_pass.helper_pins");
    m_timer.start();
}

void VenuePassesTabController::tick()
{
    if (m_disposed)
        return;
    start(loadPassesAndHelpers(), "venue_pass.list");
    start(loadStationList(), "venue_pass.stations");
    start(loadHelperPins(), "venue_pass.helper_pins");
    if (isPassLogDayToday())
        start(loadPassLog(), "venue_pass.log");
}

void VenuePassesTabController::watchTodayPlan()
{
    auto days = m_scope->read(scheduleDayProvider);
    m_planEntry
        = days->watch(ScheduleDayKey { formatIsoDate(m_inputs.today()), m_inputs.orgId, m_inputs.venueId });
    connect(m_planEntry.get(), &KeyedLoadEntryBase::changed, this, &VenuePassesTabController::takePlan);
    // An entry that already holds a value need not signal again, so the plan is taken once by
    // hand.
    takePlan();
}

void VenuePassesTabController::takePlan()
{
    const auto& day = m_planEntry->state().value;
    std::optional<VenuePlanByPerson> plan = day ? planByPersonOf(day->staff) : std::nullopt;
    // An equal plan is dropped here, which saves the listeners a rebuild.
    if (plan == m_state.plan)
        return;
    update([&](VenuePassesTabState& s) { s.plan = std::move(plan); });
}

QCoro::Task<void> VenuePassesTabController::loadPassesAndHelpers()
{
    // The controller can be destroyed during any wait below. `alive` is then null, and the
    // coroutine must return without touching a member.
    const QPointer<VenuePassesTabController> alive(this);
    // A closed tab asks the server nothing: its scope may be gone (a revoke answered late reloads).
    if (m_disposed)
        co_return;
    // Both requests leave before either answer is awaited.
    QCoro::Task<QList<VenuePass>> passesCall = fetchPassList(*m_scope, m_venue);
    QCoro::Task<QList<VenueHelper>> helpersCall = fetchActiveHelpers(*m_scope, m_inputs.orgId);
    std::exception_ptr failure;
    QList<VenuePass> passes;
    QList<VenueHelper> helpers;
    try {
        passes = co_await std::move(passesCall);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // The helpers are awaited even when the passes have failed, and the first failure is the one
    // kept. The two lists are stored together or not at all: if only the helpers fail, the passes
    // just received are discarded and the earlier lists stay beside listError.
    try {
        helpers = co_await std::move(helpersCall);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (!alive)
        co_return;
    if (failure) {
        update([&](VenuePassesTabState& s) { s.listError = failure; });
        co_return;
    }
    update([&](VenuePassesTabState& s) {
        s.passes = std::move(passes);
        s.helpers = std::move(helpers);
        s.listError = nullptr;
    });
}

QCoro::Task<void> VenuePassesTabController::loadHelperPins()
{
    const QPointer<VenuePassesTabController> alive(this);
    // A closed tab asks the server nothing: its scope may be gone.
    if (m_disposed)
        co_return;
    std::optional<VenueHelperPinList> list;
    try {
        list = co_await fetchHelperPinList(*m_scope, m_venue);
    } catch (...) {
    }
    if (!alive)
        co_return;
    // Without a current list the PIN pills and menus of helpers go.
    if (!list) {
        // State is changed only if there was a list to drop, so repeated failures do not cause
        // repeated rebuilds.
        if (m_state.helperPins)
            update([](VenuePassesTabState& s) { s.helperPins.reset(); });
        co_return;
    }
    update([&](VenuePassesTabState& s) { s.helperPins = std::move(list); });
}

QCoro::Task<void> VenuePassesTabController::loadStationList()
{
    const QPointer<VenuePassesTabController> alive(this);
    // A closed tab asks the server nothing: its scope may be gone.
    if (m_disposed)
        co_return;
    std::optional<VenueStationList> list;
    std::exception_ptr failure;
    try {
        list = co_await fetchStationList(*m_scope, m_venue);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // A failed refresh keeps the last station list and sets the error beside it; the next success
    // clears the error.
    update([&](VenuePassesTabState& s) {
        if (failure) {
            s.stationsError = failure;
        } else {
            s.stations = std::move(*list);
            s.stationsError = nullptr;
        }
    });
}

bool VenuePassesTabController::isPassLogDayToday() const
{
    // today() is asked anew each time, so a log opened before midnight counts as a past day
    // afterwards, and tick() then leaves it alone.
    return m_state.passLogDay == m_inputs.today();
}

QCoro::Task<void> VenuePassesTabController::loadPassLog()
{
    const QPointer<VenuePassesTabController> alive(this);
    // A closed tab asks the server nothing: its scope may be gone.
    if (m_disposed)
        co_return;
    int request = 0;
    // Each load takes the next number. If request 4 is still waiting when the user picks another
    // day, that load becomes request 5; when answer 4 arrives, 4 no longer equals the stored 5 and
    // it is not stored.
    update([&](VenuePassesTabState& s) { request = ++s.passLogRequest; });
    const QDate day = m_state.passLogDay;
    std::exception_ptr failure;
    QList<VenuePassLogEntry> rows;
    try {
        rows = co_await fetchPassLog(*m_scope, m_venue, day);
    } catch (...) {
        failure = std::current_exception();
    }
    // An answer to an older request is dropped, success or failure.
    if (!alive || request != m_state.passLogRequest)
        co_return;
    update([&](VenuePassesTabState& s) {
        if (failure) {
            s.passLogError = failure;
        } else {
            s.passLogRows = std::move(rows);
            s.passLogError = nullptr;
        }
    });
}

QCoro::Task<void> VenuePassesTabController::pickPassLogDay(QDate day)
{
    const QPointer<VenuePassesTabController> alive(this);
    // The old rows go before the new load starts, so the previous day's entries do not stand under
    // the new date, even if that load fails.
    update([&](VenuePassesTabState& s) {
        s.passLogDay = day;
        s.passLogRows.reset();
        s.passLogError = nullptr;
    });
    co_await loadPassLog();
}

QCoro::Task<void> VenuePassesTabController::issuePassCode(
    QString kind, std::optional<QString> helperId, std::optional<QString> name)
{
    const QPointer<VenuePassesTabController> alive(this);
    if (m_state.issuing || m_disposed)
        co_return;
    // Set before the first wait, so a second click that arrives while the call runs is turned away
    // by the check above.
    update([](VenuePassesTabState& s) { s.issuing = true; });
    kit::clearActionNote(m_note);
    try {
        VenuePassCode code = co_await createPassCode(*m_scope, m_venue, kind, helperId);
        if (alive) {
            const bool forHelper = kind == u"helper"_s;
            // Read from the same clock that the tab hands to the code card, so the card can
            // subtract the two readings.
            const auto arrived = m_inputs.clock();
            update([&](VenuePassesTabState& s) {
                s.issuedCode = std::move(code);
                // Left empty for a kiosk code, which the card words as one for the entrance
                // tablet.
                s.issuedFor = forHelper ? name : std::nullopt;
                s.issuedAt = arrived;
            });
        }
    } catch (const std::exception& error) {
        // The error text is looked up through the screen, which may be gone although the
        // controller is still held elsewhere.
        if (alive && m_screen)
            kit::showActionNote(m_note, kit::LodanMessageLevel::error,
                readVenueErrorText(m_screen, venueLocalizationsOf(m_screen), error));
    }
    if (!alive)
        co_return;
    // Reached after success and after a reported failure alike; otherwise the issue buttons would
    // stay blocked.
    update([](VenuePassesTabState& s) { s.issuing = false; });
}

void VenuePassesTabController::closeIssuedCode()
{
    update([](VenuePassesTabState& s) { s.issuedCode.reset(); });
}

QCoro::Task<void> VenuePassesTabController::revokePass(VenuePass pass)
{
    const QPointer<VenuePassesTabController> alive(this);
    if (m_disposed)
        co_return;
    kit::clearActionNote(m_note);
    try {
        co_await revokePassCall(*m_scope, m_inputs.orgId, pass.id);
        // If the tab closed during the call, the pass is revoked but there is neither a note nor a
        // reload.
        if (!alive || m_disposed)
            co_return;
        if (m_screen)
            kit::showActionNote(
                m_note, kit::LodanMessageLevel::info, venueLocalizationsOf(m_screen).accessRevoked());
        // This load keeps its own failure in listError instead of throwing it, so a failed reload
        // is not reported below as a failed revoke.
        co_await loadPassesAndHelpers();
        if (!alive)
            co_return;
        if (isPassLogDayToday())
            start(loadPassLog(), "venue_pass.log");
    } catch (const std::exception& error) {
        if (alive && m_screen)
            kit::showActionNote(m_note, kit::LodanMessageLevel::error,
                readVenueErrorText(m_screen, venueLocalizationsOf(m_screen), error));
    }
}
