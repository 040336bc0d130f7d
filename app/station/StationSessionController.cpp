/*
 * Keeps the station's session state in step with the server and with events at this computer. A
 * timer tick, the program becoming active or a local event leads to refreshStation, which sends a
 * pending lock, fetches the context and lets applyContext choose the state. State changes go
 * through setStationState, which also informs the pass hook and the watchers. Since calls can
 * overlap at a co_await, a ticket marks the newest view and answers with an older ticket are
 * dropped. m_currentSubjectId and m_resumeToken say whose unlock belongs to this computer.
 */
#include "station/StationSessionController.h"

#include "core/async/DetachedTask.h"
#include "core/async/NextEmission.h"
#include "core/errors/ErrorReporter.h"
#include "station/PinCrypto.h"
#include "station/StationApi.h"
#include "station/StationBackendSession.h"

#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;
using K = StationErrorKind;

// Wipes a PIN however the step that holds it ends.
struct PinWipe {
    // A reference, so the PIN must outlive the guard. In the coroutines below it is a parameter,
    // which is destroyed after the locals of the body.
    QString& pin;
    ~PinWipe() { wipeText(pin); }
};

} // namespace

// Gives nullopt for states that carry no station, and also for a blocked state whose station was
// not known.
std::optional<StationInfo> stationOfState(const StationSessionState& state)
{
    if (const auto* s = std::get_if<StationPickPerson>(&state))
        return s->station;
    if (const auto* s = std::get_if<StationUnlocked>(&state))
        return s->station;
    if (const auto* s = std::get_if<StationLocked>(&state))
        return s->station;
    if (const auto* s = std::get_if<StationBlocked>(&state))
        return s->station;
    return std::nullopt;
}

// Start has to wait until the shared pointer exists: its coroutine calls shared_from_this(), which
// throws while no shared pointer owns the object.
std::shared_ptr<StationSessionController> StationSessionController::create(Dependencies dependencies)
{
    std::shared_ptr<StationSessionController> controller(
        new StationSessionController(std::move(dependencies)));
    controller->start();
    return controller;
}

StationSessionController::StationSessionController(Dependencies dependencies)
    : m_deps(std::move(dependencies))
    , m_state(std::make_shared<const StationSessionState>(StationChecking {}))
{
    // Must precede the first now(), which calls the clock without checking it.
    if (!m_deps.clock)
        m_deps.clock = [] { return std::chrono::system_clock::now(); };
    m_lastActivity = now();
}

StationSessionController::~StationSessionController()
{
    dispose();
}

void StationSessionController::start()
{
    // The task runs at once up to its first suspension, so a watcher may already have disposed of
    // the controller when the timer is considered.
    runDetached(startStationSession(), u"station_controller.start"_s);
    if (m_deps.tickInterval && !m_disposed) {
        m_timer.setInterval(*m_deps.tickInterval);
        connect(&m_timer, &QTimer::timeout, this, &StationSessionController::onStationTick);
        m_timer.start();
    }
}

// Steps already under way are not cancelled. They run on, but setStationState ignores their
// results once the flag is set.
void StationSessionController::dispose()
{
    m_disposed = true;
    m_timer.stop();
}

std::chrono::system_clock::time_point StationSessionController::now() const
{
    return m_deps.clock();
}

bool StationSessionController::canUseStation() const
{
    return m_deps.stationMode && m_deps.backend && m_deps.backend->hasStationClient();
}

// The one place that replaces m_state after construction. A new object is swapped in, so whoever
// shares the old one keeps an unchanged snapshot, but a raw pointer from get_if may dangle after
// this call. The pass is withdrawn before watchers hear of an inactive state, and
// sessionActiveChanged follows only when activity really flipped.
void StationSessionController::setStationState(StationSessionState state)
{
    if (m_disposed)
        return;
    const bool wasActive = isSessionActive();
    const bool active = isStationSessionActive(state);
    if (!active && m_deps.passHook)
        m_deps.passHook(std::nullopt);
    m_state = std::make_shared<const StationSessionState>(std::move(state));
    Q_EMIT stateChanged();
    if (wasActive != active)
        Q_EMIT sessionActiveChanged(active);
}

// For states decided here and not by a fetched context. Taking a ticket first outdates contexts
// still on their way: if a refresh holds ticket 7 and this takes 8, the answer for 7 is dropped
// instead of undoing the new state.
void StationSessionController::setLocalStationState(StationSessionState state)
{
    takeContextTicket();
    setStationState(std::move(state));
}

// Afterwards an open shift in the next context counts as somebody else's, and applyContext locks
// it.
void StationSessionController::forgetPerson()
{
    m_currentSubjectId.reset();
    m_resumeToken.reset();
}

void StationSessionController::onStationTick()
{
    // Idle check first: lockStation marks the lock as pending before it suspends, so the refresh
    // that follows waits for the lock and does not read the shift as still open.
    autoLockStationIfIdle();
    runDetached(refreshStation(), u"station_controller.tick"_s);
}

QCoro::Task<void> StationSessionController::startStationSession()
{
    // Keeps the controller alive while the coroutine is suspended, even if its last outside owner
    // lets go. The other coroutines do the same.
    auto self = shared_from_this();
    if (!canUseStation()) {
        setLocalStationState(StationAbsent {});
        co_return;
    }
    co_await refreshStation();
}

// Runs one refresh at a time. A call during a running one returns at once without waiting for it;
// a caller that needs the outcome awaits refreshSettled, as endStationSession does.
QCoro::Task<void> StationSessionController::refreshStation()
{
    auto self = shared_from_this();
    if (!canUseStation() || m_refreshing || m_disposed)
        co_return;
    m_refreshing = true;
    std::exception_ptr otherError;
    try {
        // Once more when the shift ended while the context was on its way: that answer is stale.
        do {
            m_checkAgain = false;
            co_await checkStation();
        } while (m_checkAgain && !m_disposed);
    } catch (...) {
        // Held back so that m_refreshing is cleared and refreshSettled is emitted in any case.
        // Otherwise later refreshes would be refused and waiting coroutines would never go on.
        otherError = std::current_exception();
    }
    // Cleared only after the error was handled: a refresh that the handling asks for (after hours)
    // is dropped instead of starting the next round at once.
    m_refreshing = false;
    Q_EMIT refreshSettled();
    if (otherError)
        std::rethrow_exception(otherError);
}

// One round with the server. A StationServerError ends here and becomes a state through
// handleStationError; other exceptions go on to the caller.
QCoro::Task<void> StationSessionController::checkStation()
{
    auto self = shared_from_this();
    std::optional<StationServerError> stationError;
    try {
        if (m_lockPending)
            co_await sendStationLock();
        co_await fetchAndApplyContext();
    } catch (const StationServerError& e) {
        stationError = e;
    }
    if (stationError)
        handleStationError(*stationError);
}

QCoro::Task<void> StationSessionController::fetchAndApplyContext()
{
    auto self = shared_from_this();
    // Taken before the request is sent, so anything that happens during the fetch gets a newer
    // ticket and wins.
    const quint64 ticket = takeContextTicket();
    StationContext context = co_await fetchStationContext(m_deps.api);
    co_await applyContext(std::move(context), ticket);
}

// Turns a context into a state, in this order: blocked, nobody on shift, this computer's own
// person, somebody else. The ticket is checked again after each await, because a local lock or a
// newer fetch may have come in between.
QCoro::Task<void> StationSessionController::applyContext(StationContext context, quint64 ticket)
{
    auto self = shared_from_this();
    if (!isNewestContext(ticket))
        co_return;
    if (context.status != StationStatus::ok) {
        forgetPerson();
        setStationState(StationBlocked { context.status, context.station });
        co_return;
    }
    if (!context.shift) {
        forgetPerson();
        QList<StationPerson> people = co_await fetchStationPeople(m_deps.api);
        if (!isNewestContext(ticket))
            co_return;
        setStationState(StationPickPerson { context.station, std::move(people) });
        co_return;
    }
    const StationShift& shift = *context.shift;
    // Set only by an unlock at this computer, so a match means the shift was opened here and may
    // be shown as unlocked.
    if (m_currentSubjectId && shift.subjectId() == *m_currentSubjectId) {
        if (shift.locked) {
            setStationState(StationLocked {
                context.station, shift, context.biometricResume && m_resumeToken.has_value() });
            co_return;
        }
        // The idle time restarts only when the person was not already unlocked. If each refresh
        // restarted it, a tick shorter than lockMinutes would keep the station from ever locking
        // itself.
        const auto* previous = std::get_if<StationUnlocked>(m_state.get());
        if (!previous || previous->shift.subjectId() != shift.subjectId())
            m_lastActivity = now();
        setStationState(StationUnlocked { context.station, shift, context.lockMinutes });
        co_return;
    }
    // Somebody else's shift, or one left open before a restart: it is locked here.
    forgetPerson();
    // A refusal of this call may itself set a blocked state under a new ticket; the check after it
    // keeps that state from being overwritten with a locked one.
    if (!shift.locked)
        co_await sendStationLock();
    if (!isNewestContext(ticket))
        co_return;
    // No resume is offered, as forgetPerson has just dropped the token.
    setStationState(StationLocked { context.station, shift, false });
}

// Sends the lock once, however many callers ask. When offline, m_lockPending keeps its value, so a
// lock asked for by lockStation is repeated by the next check. Any other refusal clears it, since
// repeating would not help, and goes to handleStationError.
QCoro::Task<void> StationSessionController::sendStationLock()
{
    auto self = shared_from_this();
    // A refresh that comes while the lock is on its way waits for it instead of sending it again,
    // and asks for the context only once the server has it.
    if (m_lockSending) {
        // Resumes whether the lock succeeded or not; the outcome is handled by the call that sent
        // it.
        co_await nextEmission(this, &StationSessionController::lockSettled);
        co_return;
    }
    m_lockSending = true;
    std::optional<StationServerError> failure;
    std::exception_ptr other;
    try {
        co_await sendStationLockCall(m_deps.api);
        m_lockPending = false;
    } catch (const StationServerError& e) {
        failure = e;
    } catch (...) {
        other = std::current_exception();
    }
    // Cleared before the signal, so a coroutine that wakes up finds the sending over.
    m_lockSending = false;
    Q_EMIT lockSettled();
    if (other)
        std::rethrow_exception(other);
    if (failure && failure->kind() != K::offline) {
        m_lockPending = false;
        handleStationError(*failure);
    }
}

// Locks the screen before the server answers, so a slow or lost connection cannot hold it open.
// Does nothing unless the station is unlocked.
QCoro::Task<void> StationSessionController::lockStation()
{
    auto self = shared_from_this();
    const auto* unlocked = std::get_if<StationUnlocked>(m_state.get());
    if (!unlocked)
        co_return;
    // Pending before the state changes: a refresh that a watcher of the new state starts sends the
    // lock before it asks for the context, which would still show the shift open.
    m_lockPending = true;
    setLocalStationState(StationLocked { unlocked->station, unlocked->shift, m_resumeToken.has_value() });
    co_await sendStationLock();
}

void StationSessionController::autoLockStationIfIdle()
{
    const auto* unlocked = std::get_if<StationUnlocked>(m_state.get());
    if (!unlocked)
        return;
    // With lockMinutes 5 the limit is 300,000,000 microseconds: an idle time one microsecond
    // shorter keeps the station open, and reaching the limit exactly locks it. The test runs on
    // ticks, so the lock can come up to one interval late.
    const auto idle = std::chrono::duration_cast<std::chrono::microseconds>(now() - m_lastActivity);
    if (idle >= std::chrono::microseconds(std::chrono::minutes(unlocked->lockMinutes)))
        runDetached(lockStation(), u"station_controller.lock"_s);
}

void StationSessionController::touchStationActivity()
{
    m_lastActivity = now();
}

// Maps a server error to a state. Revoked, expired and suspended block the station and keep its
// info for display, which is nullopt if no state has held it yet.
void StationSessionController::handleStationError(const StationServerError& error)
{
    switch (error.kind()) {
    case K::stationRevoked:
    case K::stationExpired:
    case K::stationSuspended: {
        const StationStatus status = error.kind() == K::stationRevoked ? StationStatus::revoked
            : error.kind() == K::stationExpired                        ? StationStatus::expired
                                                                       : StationStatus::suspended;
        forgetPerson();
        setLocalStationState(StationBlocked { status, stationOfState(*m_state) });
        return;
    }
    case K::notStation:
        forgetPerson();
        // Shown as revoked, but without station info, as the server does not know this computer as
        // a station.
        setLocalStationState(StationBlocked { StationStatus::revoked, std::nullopt });
        return;
    case K::afterHours:
        // Sets no state itself; the context fetched next decides what is shown.
        forgetPerson();
        runDetached(refreshStation(), u"station_controller.refresh"_s);
        return;
    default:
        // Other errors, such as being offline, replace only the first checking state. A station
        // that is already picking, locked or unlocked stays as it is until the server answers
        // again.
        if (std::holds_alternative<StationChecking>(*m_state))
            setStationState(StationOffline { error.notSecure() });
        return;
    }
}

// For errors met by calls outside this class. True means the message was a station matter and has
// been dealt with; false leaves it to the caller, also for known kinds such as afterHours that
// have no case here.
bool StationSessionController::handleStationCallError(const QString& message)
{
    const std::optional<StationErrorKind> kind = stationErrorKindFromCode(message);
    if (!kind)
        return false;
    switch (*kind) {
    case K::stationRevoked:
    case K::stationExpired:
    case K::stationSuspended:
    case K::notStation:
        handleStationError(StationServerError(*kind));
        return true;
    case K::noShift:
        forgetPerson();
        runDetached(refreshStation(), u"station_controller.refresh"_s);
        return true;
    case K::locked:
        // The server already holds the lock, so only the local state changes and m_lockPending is
        // left alone. In other states there is nothing to change.
        if (const auto* unlocked = std::get_if<StationUnlocked>(m_state.get()))
            setLocalStationState(
                StationLocked { unlocked->station, unlocked->shift, m_resumeToken.has_value() });
        return true;
    default:
        return false;
    }
}

void StationSessionController::onStationPassRefused(PassRefusalReason reason)
{
    switch (reason) {
    case PassRefusalReason::stationLocked:
        handleStationCallError(u"station_locked"_s);
        return;
    case PassRefusalReason::afterHours:
    case PassRefusalReason::shiftEnded:
        // The shift is over, so the person is forgotten before the refresh; the default branch
        // keeps them and just asks again.
        forgetPerson();
        runDetached(refreshStation(), u"station_controller.refresh"_s);
        return;
    default:
        runDetached(refreshStation(), u"station_controller.refresh"_s);
        return;
    }
}

// Ends the shift and waits for a check that was made after the end. A refusal stops it, but being
// offline does not: the person is forgotten here all the same, and if the server still has the
// shift open, the next context finds no matching person and locks it.
QCoro::Task<void> StationSessionController::endStationSession()
{
    auto self = shared_from_this();
    std::optional<StationServerError> failure;
    try {
        co_await sendStationEndCall(m_deps.api);
    } catch (const StationServerError& e) {
        failure = e;
    }
    if (failure) {
        handleStationError(*failure);
        if (failure->kind() != K::offline)
            co_return;
    }
    forgetPerson();
    if (!canUseStation())
        co_return;
    // A context still on its way was asked for before the end: its answer is outdated, and the
    // refresh that asked for it checks once more. Otherwise this is the one check after the end; a
    // refresh asked for meanwhile (the program coming to the front) is the same check and waits.
    takeContextTicket();
    if (m_refreshing) {
        // Makes the loop in refreshStation go round once more. Calling refreshStation here would
        // return at once, because one is already running.
        m_checkAgain = true;
        co_await nextEmission(this, &StationSessionController::refreshSettled);
        co_return;
    }
    co_await refreshStation();
}

QCoro::Task<void> StationSessionController::removeStationFromComputer()
{
    auto self = shared_from_this();
    forgetPerson();
    // Awaited before the state changes: if deleting the session throws, the station is not shown
    // as absent.
    if (m_deps.backend)
        co_await m_deps.backend->deleteStationSession();
    setLocalStationState(StationAbsent {});
}

// Time spent in the background may have outrun idle limits or changed the server's view, so both
// are checked on return.
void StationSessionController::onAppLifecycle(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive)
        return;
    if (m_deps.checkCashierIdle)
        m_deps.checkCashierIdle();
    runDetached(refreshStation(), u"station_controller.refresh"_s);
}

// Signs in anonymously, claims the code, then loads the context, each step needing the one before.
// Failures reach the caller as StationServerError kinds; a failed sign-in counts as offline unless
// the session could not be saved.
QCoro::Task<void> StationSessionController::registerStation(QString code, QString label)
{
    auto self = shared_from_this();
    if (!m_deps.stationMode || !m_deps.backend)
        throw StationServerError(K::other);
    std::optional<K> signInFailure;
    try {
        co_await m_deps.backend->signInStationAnonymously();
    } catch (const StationSessionSaveError&) {
        // Already reported; the claim must not go on with a session that a restart would lose.
        signInFailure = K::other;
    } catch (const std::exception& e) {
        reportError(u"station_controller.anonymous"_s, e);
        signInFailure = K::offline;
    }
    if (signInFailure)
        throw StationServerError(*signInFailure);

    // Carried out of the handler because co_await is not allowed inside a catch block, and the
    // session still has to be deleted.
    std::optional<StationServerError> refused;
    try {
        co_await claimStation(m_deps.api, code, label, m_deps.platformName);
    } catch (const StationServerError& e) {
        refused = e;
    }
    if (refused) {
        // The session made for this claim is of no use without it, so it goes before the refusal
        // is passed on.
        co_await m_deps.backend->deleteStationSession();
        throw *refused;
    }
    // Starting from checking lets a failed first check show as offline instead of leaving the old
    // state up. checkStation is called directly, since refreshStation would skip the check while
    // another refresh runs. It handles station errors itself, so the registration still counts as
    // done.
    setLocalStationState(StationChecking {});
    co_await checkStation();
}

// Proves knowledge of the PIN without sending it: a challenge is fetched, a key derived from the
// PIN, and only the proof goes out. Failures are thrown for the caller to show, and those that
// concern the station also change the state.
QCoro::Task<void> StationSessionController::unlockStationWithPin(StationPerson person, QString pin)
{
    auto self = shared_from_this();
    PinWipe wipe { pin };
    // A copy, because m_state may be replaced during the awaits below while the proof still needs
    // the station's id.
    const std::optional<StationInfo> station = stationOfState(*m_state);
    if (!station)
        throw StationServerError(K::other);
    if (!person.hasPin || person.pinHeld || !person.salt || !person.iterations)
        throw StationServerError(K::notAllowed);
    // Hashing inputs come from the server: refuse what would fail or stall the derivation before
    // a challenge is spent on it.
    if (*person.iterations < 1 || *person.iterations > kMaxPinIterations
        || decodePinSalt(*person.salt).isEmpty())
        throw StationServerError(K::other);

    const QString subject = stationSubjectId(person);
    // Exactly one of the two is set, which tells the server which kind of subject is unlocking.
    std::optional<QString> personId;
    std::optional<QString> helperId;
    if (person.isHelper())
        helperId = person.helperId.value_or(QString());
    else
        personId = person.personId.value_or(QString());

    QString nonce;
    std::optional<StationServerError> failure;
    try {
        nonce = co_await requestStationChallenge(m_deps.api, personId, helperId);
    } catch (const StationServerError& e) {
        failure = e;
    }
    if (failure) {
        if (failure->kind() == K::afterHours)
            handleStationError(*failure);
        throw *failure;
    }

    QByteArray key
        = co_await derivePinKey(std::move(pin), *person.iterations, *person.salt, m_deps.pinWorker);
    // The proof ties together subject, nonce and station id, so it fits this one challenge. The
    // key has no further use and is wiped right after.
    const QString proof = stationUnlockProof(key, subject, nonce, station->id);
    wipeBytes(key);

    try {
        PinUnlockResult result = co_await sendStationUnlock(m_deps.api, personId, helperId, nonce, proof);
        // From here the server knows of this unlock; whatever an earlier check fetched is older.
        const quint64 ticket = takeContextTicket();
        // Set before the context is fetched. Without it applyContext would take the freshly opened
        // shift for somebody else's and lock it again.
        m_currentSubjectId = result.personId.value_or(result.helperId.value_or(QString()));
        m_resumeToken = result.resumeToken;
        m_lastActivity = now();
        m_pendingSubjectId.reset();
        // Handed over before the new state is set; if the context then leads to an inactive state,
        // setStationState withdraws it.
        if (result.pass && m_deps.passHook && !m_disposed)
            m_deps.passHook(result.pass);
        StationContext context = co_await fetchStationContext(m_deps.api);
        co_await applyContext(std::move(context), ticket);
    } catch (const StationServerError& e) {
        failure = e;
    }
    if (failure) {
        // A wrong or locked PIN concerns the person, not the station, so the state stays and only
        // the caller hears of it.
        if (failure->kind() != K::pinInvalid && failure->kind() != K::pinLocked)
            handleStationError(*failure);
        throw *failure;
    }
}

// Unlocks the shift that is shown as locked. The people are fetched anew, so salt, iterations and
// PIN flags are current, and the matching entry goes through the usual PIN unlock. Does nothing in
// other states.
QCoro::Task<void> StationSessionController::unlockShiftWithPin(QString pin)
{
    auto self = shared_from_this();
    PinWipe wipe { pin };
    const auto* locked = std::get_if<StationLocked>(m_state.get());
    if (!locked)
        co_return;
    // Copied before the await, after which the pointer into m_state may no longer be valid.
    const QString subject = locked->shift.subjectId();
    const QList<StationPerson> people = co_await fetchStationPeople(m_deps.api);
    for (const StationPerson& person : people) {
        // Person id before helper id, the same order as StationShift::subjectId(), or the two
        // could not be compared.
        const QString id = person.personId.value_or(person.helperId.value_or(QString()));
        if (id == subject)
            co_return co_await unlockStationWithPin(person, std::move(pin));
    }
    throw StationServerError(K::notAllowed);
}

// Reopens the locked shift with the token of the last PIN unlock. The answer comes from the state
// reached, so it is false if the context turns out locked or blocked although the server accepted
// the token.
QCoro::Task<bool> StationSessionController::resumeStationWithToken()
{
    auto self = shared_from_this();
    if (!m_resumeToken)
        co_return false;
    std::optional<StationServerError> failure;
    try {
        co_await sendStationResume(m_deps.api, *m_resumeToken);
        m_lastActivity = now();
        co_await fetchAndApplyContext();
    } catch (const StationServerError& e) {
        failure = e;
    }
    if (failure) {
        // Only these two refusals use up the token. After an offline failure it is kept, and the
        // resume can be tried again.
        if (failure->kind() == K::badToken || failure->kind() == K::notAllowed)
            m_resumeToken.reset();
        handleStationError(*failure);
        co_return false;
    }
    co_return std::holds_alternative<StationUnlocked>(*m_state);
}

// Blocks the station at its own request. The state turns to suspended only after the server
// accepted; a failure goes through handleStationError and is not thrown.
QCoro::Task<void> StationSessionController::selfBlockStation()
{
    auto self = shared_from_this();
    const std::optional<StationInfo> station = stationOfState(*m_state);
    if (!station)
        throw StationServerError(K::other);
    std::optional<StationServerError> failure;
    try {
        co_await sendStationSelfBlock(m_deps.api);
    } catch (const StationServerError& e) {
        failure = e;
    }
    if (failure) {
        handleStationError(*failure);
        co_return;
    }
    forgetPerson();
    setLocalStationState(StationBlocked { StationStatus::suspended, station });
}

// Sets a helper's first PIN with the code they were given. Only the hash is sent, and the people
// list is then reloaded so that the helper shows up with the PIN in place.
QCoro::Task<void> StationSessionController::activateHelper(StationPerson person, QString code, QString pin)
{
    auto self = shared_from_this();
    PinWipe wipe { pin };
    if (!person.isHelper() || !person.helperId)
        throw StationServerError(K::notAllowed);
    const StationPinHash hash = co_await hashNewPin(std::move(pin), m_deps.pinWorker);
    std::optional<StationServerError> failure;
    try {
        co_await sendHelperPin(m_deps.api, *person.helperId, code, hash);
        const quint64 ticket = takeContextTicket();
        QList<StationPerson> people = co_await fetchStationPeople(m_deps.api);
        m_pendingSubjectId = stationSubjectId(person);
        // Looked up after the awaits, as the state may have changed meanwhile. The new list is
        // used only if people are still being picked and nothing newer has taken a ticket.
        const auto* picking = std::get_if<StationPickPerson>(m_state.get());
        if (picking && isNewestContext(ticket))
            setStationState(StationPickPerson { picking->station, std::move(people) });
    } catch (const StationServerError& e) {
        failure = e;
    }
    if (failure) {
        // A wrong code, too many tries or a refusal concern this entry alone, so the station's
        // state is left as it is.
        if (failure->kind() != K::badCode && failure->kind() != K::rateLimited
            && failure->kind() != K::notAllowed)
            handleStationError(*failure);
        throw *failure;
    }
}
