/*
 * Keeps the firing line's state as an immutable snapshot: a step copies *m_state, changes the copy
 * and hands it to setState, which swaps the pointer and emits stateChanged. A count change is
 * written to the store first, then shown, then delivered by a detached flush; a refresh flushes
 * before it reloads the visits. The coroutines hold a shared pointer to the controller while they
 * run and take a fresh copy of the state after a co_await, because other steps may have changed it
 * meanwhile. A failure that refuses the pass goes through rejectPass; others become a message or
 * the offline flag.
 */
#include "kiosk/QuarnAxisController.h"

#include "core/async/DetachedTask.h"
#include "core/errors/ErrorReporter.h"
#include "core/errors/NetworkErrors.h"
#include "core/rpc/ClientEntryId.h"
#include "kiosk/AxisCalls.h"
#include "kiosk/AxisFailures.h"
#include "kiosk/QuarnAxisStore.h"
#include "kiosk/ShotOwnerKeys.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

bool isNotSecure(const std::exception_ptr& failure)
{
    // An exception_ptr cannot be inspected, so it is rethrown to get at the exception. Anything
    // not derived from std::exception gives false.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return connectionProblemOf(e) == ConnectionProblem::notSecure;
    } catch (...) {
        return false;
    }
}

// Clears a flag when the scope ends, whichever way.
struct FlagReset {
    bool& flag;
    ~FlagReset() { flag = false; }
};

} // namespace

std::shared_ptr<QuarnAxisController> QuarnAxisController::create(QuarnRpcClient client, PassGetter pass,
    std::shared_ptr<QuarnAxisStore> store, PassRejection onPassRejected, Options options)
{
    // The object must be in its shared pointer before start() runs, since start() calls
    // shared_from_this(); the wiring therefore cannot sit in the constructor.
    std::shared_ptr<QuarnAxisController> controller(new QuarnAxisController(
        std::move(client), std::move(pass), std::move(store), std::move(onPassRejected), options));
    // The raw pointer is enough: Qt drops the connection when the controller, its context object,
    // is destroyed. A shared pointer here would keep the controller alive as long as the store.
    QObject::connect(controller->m_store.get(), &QuarnAxisStore::queueChanged, controller.get(),
        [raw = controller.get()] { raw->followQueue(); });
    if (options.autoStart) {
        if (options.refreshInterval) {
            controller->m_refreshTimer = new QTimer(controller.get());
            controller->m_refreshTimer->setInterval(*options.refreshInterval);
            // A shared pointer in the slot would make a cycle, as the timer is the controller's
            // own child, and the controller would never be destroyed.
            std::weak_ptr<QuarnAxisController> weak = controller;
            QObject::connect(controller->m_refreshTimer, &QTimer::timeout, controller.get(), [weak] {
                if (const auto live = weak.lock())
                    runDetached(live->refreshAxis(), u"quarn_axis.refresh"_s);
            });
            controller->m_refreshTimer->start();
        }
        runDetached(controller->start(), u"quarn_axis.start"_s);
    }
    return controller;
}

QuarnAxisController::QuarnAxisController(QuarnRpcClient client, PassGetter pass,
    std::shared_ptr<QuarnAxisStore> store, PassRejection onPassRejected, Options options)
    : m_client(std::move(client))
    , m_pass(std::move(pass))
    , m_store(std::move(store))
    , m_onPassRejected(std::move(onPassRejected))
    , m_options(options)
    , m_state(std::make_shared<const QuarnAxisState>())
{
}

QuarnAxisController::~QuarnAxisController()
{
    dispose();
}

void QuarnAxisController::dispose()
{
    // Set first, so that setState ignores whatever running coroutines still bring. The timers are
    // children of this object and are deleted with it; one that was never needed is null.
    m_disposed = true;
    for (QTimer* timer : { m_refreshTimer, m_pauseTimer, m_undoTimer }) {
        if (timer)
            timer->stop();
    }
}

void QuarnAxisController::setState(QuarnAxisState next)
{
    if (m_disposed)
        return;
    // A new object instead of a change in place: whoever holds stateObject() keeps the old
    // snapshot unchanged.
    m_state = std::make_shared<const QuarnAxisState>(std::move(next));
    Q_EMIT stateChanged();
}

// Rebuilds both lists from the shared queue. When the getter gives no pass, the last owner stays,
// so the person's entries do not turn foreign as the pass ends. With no owner at all, the whole
// queue is foreign.
void QuarnAxisController::splitEntries(QuarnAxisState& state)
{
    // The person's present pass: one the server gave an actor identifier since the load also owns
    // what is stored under that identifier.
    if (m_owner)
        if (std::optional<QuarnPass> present = m_pass())
            m_owner = std::move(present);
    state.ownEntries.clear();
    state.foreignEntries.clear();
    for (QuarnShotEntry entry : m_store->queue()) {
        if (m_owner && isOwnEntryKey(entry.ownerKey, *m_owner)) {
            entry.attempts = m_attempts.value(entry.entryId, 0);
            state.ownEntries.append(std::move(entry));
        } else {
            state.foreignEntries.append(std::move(entry));
        }
    }
}

void QuarnAxisController::followQueue()
{
    // Changes made by another controller on this device (a departing pass's last delivery); this
    // controller's own steps set the state together with what else they change.
    if (!m_queueLoaded || m_ownQueueChanges > 0 || m_disposed)
        return;
    QuarnAxisState next = *m_state;
    splitEntries(next);
    if (next.ownEntries != m_state->ownEntries || next.foreignEntries != m_state->foreignEntries)
        setState(std::move(next));
}

QCoro::Task<void> QuarnAxisController::start()
{
    auto self = shared_from_this();
    // The queue is loaded first, because the refresh begins by delivering it.
    co_await loadAxisQueueState();
    co_await refreshAxis();
}

QCoro::Task<void> QuarnAxisController::refreshAxis()
{
    auto self = shared_from_this();
    if (m_refreshing)
        co_return;
    m_refreshing = true;
    // Declared after self, so it is destroyed first: the flag is cleared while the controller is
    // still alive, on the early returns too.
    FlagReset clear { m_refreshing };
    // Delivering first lets the reloaded visits include these counts. The pass is read afterwards,
    // since it may have ended during the flush.
    co_await requestQueueFlush();
    const std::optional<QuarnPass> pass = m_pass();
    if (!pass || m_disposed)
        co_return;
    // Compared again after the requests: with 4 before and 5 after, the fetched visits are dropped
    // but the catalogue is kept.
    const int sentBefore = m_sent;
    const std::optional<QuarnAxisCatalog> held = m_state->catalog;
    std::exception_ptr failure;
    try {
        // Both requests run together.
        std::optional<QCoro::Task<QuarnAxisCatalog>> catalogCall;
        if (!held)
            catalogCall.emplace(fetchAxisCatalog(m_client, pass->token));
        // A QCoro task starts when it is created, so this request is already under way while the
        // catalogue is awaited.
        QCoro::Task<QList<QuarnAxisVisit>> poolCall = fetchAxisPool(m_client, pass->token);
        std::optional<QuarnAxisCatalog> catalog = held;
        if (catalogCall) {
            QuarnAxisCatalog fetched = co_await std::move(*catalogCall);
            catalog = std::move(fetched);
        }
        QList<QuarnAxisVisit> visits = co_await std::move(poolCall);
        // The reference is good only until setState replaces the snapshot, so no co_await may come
        // between here and the copy.
        const QuarnAxisState& now = *m_state;
        if (m_sent == sentBefore) {
            const bool sameCatalog = held && now.catalog && *now.catalog == *held;
            // Spares watchers a stateChanged when a poll brings nothing new. With no catalogue
            // held before, sameCatalog is false, so the first load is set.
            if (!now.loading && !now.offline && !now.passRefused && sameCatalog
                && sameVisitRows(now.visits, visits))
                co_return;
            QuarnAxisState next = now;
            next.loading = false;
            next.catalog = catalog;
            next.visits = std::move(visits);
            next.offline = false;
            next.notSecure = false;
            next.passRefused.reset();
            setState(std::move(next));
        } else {
            // The list may predate an entry delivered meanwhile; the next refresh brings it.
            QuarnAxisState next = now;
            next.loading = false;
            next.catalog = catalog;
            next.offline = false;
            next.notSecure = false;
            next.passRefused.reset();
            setState(std::move(next));
        }
    } catch (const std::exception&) {
        // co_await is not allowed inside a catch block, so the failure is kept and handled after
        // it.
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (const std::optional<PassRefusalReason> refused = classifyActionFailure(failure, false).refused) {
        co_await rejectPass(*refused);
        co_return;
    }
    // Not a refusal: the visits and the catalogue already shown stay, marked offline until a
    // refresh succeeds.
    QuarnAxisState next = *m_state;
    next.offline = true;
    next.notSecure = isNotSecure(failure);
    next.loading = false;
    setState(std::move(next));
}

QCoro::Task<void> QuarnAxisController::rejectPass(PassRefusalReason reason)
{
    auto self = shared_from_this();
    // A repeated refusal with the same reason does not set the state again, but the handler below
    // is still called.
    if (m_state->passRefused != reason && !m_disposed) {
        QuarnAxisState next = *m_state;
        next.passRefused = reason;
        setState(std::move(next));
    }
    QCoro::Task<void> handling = m_onPassRejected(reason);
    co_await std::move(handling);
}

QCoro::Task<bool> QuarnAxisController::addShotEntry(QString visitId, QString ammoTypeId, qint64 delta)
{
    if (delta == 0)
        co_return false;
    auto self = shared_from_this();
    const bool made = co_await addAxisShot(visitId, ammoTypeId, delta);
    co_return made;
}

QCoro::Task<bool> QuarnAxisController::addAxisShot(QString visitId, QString ammoTypeId, qint64 delta)
{
    auto self = shared_from_this();
    // The turn comes before the pass and the count are read: with 1 shown and two quick changes of
    // -1, the second then sees 0 and makes no entry.
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    const std::optional<QuarnPass> pass = m_pass();
    if (!pass)
        co_return false;
    // The count shown on this device never goes below 0.
    const qint64 shown = shownShotCount(*m_state, visitId, ammoTypeId);
    // With 3 shown, a delta of -5 becomes -3; with 0 shown it becomes 0 and no entry is made.
    if (delta < 0 && shown + delta < 0)
        delta = -shown;
    if (delta == 0)
        co_return false;

    QuarnShotEntry entry;
    entry.entryId = newClientEntryId();
    entry.visitId = visitId;
    entry.ammoTypeId = ammoTypeId;
    entry.delta = delta;
    if (const QuarnAxisVisit* visit = findAxisVisit(*m_state, visitId))
        entry.laneId = visit->laneId;
    // The owner is stored in the entry itself, so splitEntries can still tell whose it is after
    // the pass has ended.
    entry.ownerKey = shotOwnerKey(*pass);
    entry.ownerName = pass->personName.value_or(QString());
    const QDateTime now = QDateTime::currentDateTime();
    entry.createdAt = now;

    QStringList recent = m_state->recentAmmo;
    // Moves the type to the front without a duplicate: A, B, C with B used becomes B, A, C.
    recent.removeAll(ammoTypeId);
    recent.prepend(ammoTypeId);

    // appendShot emits queueChanged before it returns. The raised count makes followQueue skip
    // that signal, so the entry, the recent list and the entry time appear in one state change.
    ++m_ownQueueChanges;
    bool saved = false;
    try {
        // The recent list rides on the same write; the entry counts only once both are on disk.
        std::optional<QStringList> recentToStore = recent;
        co_await m_store->appendShot(entry, std::move(recentToStore));
        saved = true;
    } catch (const std::exception& e) {
        reportError(u"quarn_axis.save"_s, e);
    }
    --m_ownQueueChanges;
    if (!saved) {
        showAxisMessage(AxisEntryOutcome::saveFailed);
        co_return false;
    }
    QuarnAxisState next = *m_state;
    splitEntries(next);
    next.recentAmmo = recent;
    next.lastLocalEntryAt.insert(visitId, now);
    setState(std::move(next));
    // Detached, because waiting for the delivery here would keep the turn on m_chain, which the
    // steps that change entries also take.
    runDetached(requestQueueFlush(), u"quarn_axis.flush"_s);
    co_return true;
}

QCoro::Task<void> QuarnAxisController::addShotWithUndo(QString visitId, QString ammoTypeId, qint64 delta)
{
    auto self = shared_from_this();
    const bool made = co_await addShotEntry(visitId, ammoTypeId, delta);
    if (!made || m_disposed)
        co_return;
    // Numbers the offer, so the timer's handler clears it only while it is still the newest one.
    const int number = ++m_undoNumber;
    QuarnAxisState next = *m_state;
    next.undo = QuarnUndoEntry { visitId, ammoTypeId, delta, number };
    setState(std::move(next));
    if (!m_undoTimer) {
        m_undoTimer = new QTimer(this);
        m_undoTimer->setSingleShot(true);
        connect(m_undoTimer, &QTimer::timeout, this, [this] {
            if (m_disposed || !m_state->undo || m_state->undo->sequence != m_undoNumber)
                return;
            QuarnAxisState cleared = *m_state;
            cleared.undo.reset();
            setState(std::move(cleared));
        });
    }
    // start() on a running timer begins again: with the default 5 seconds, entries at 0 s and 3 s
    // leave the second offer up until 8 s.
    m_undoTimer->start(m_options.undoLength);
}

QCoro::Task<void> QuarnAxisController::undoLastEntry()
{
    auto self = shared_from_this();
    const std::optional<QuarnUndoEntry> undo = m_state->undo;
    if (!undo)
        co_return;
    if (m_undoTimer)
        m_undoTimer->stop();
    // The offer goes before the new entry is saved, so a second call in the meantime finds none
    // and does nothing.
    QuarnAxisState next = *m_state;
    next.undo.reset();
    setState(std::move(next));
    co_await addShotEntry(undo->visitId, undo->ammoTypeId, -undo->delta);
}

QCoro::Task<bool> QuarnAxisController::leaveVisit(QString visitId)
{
    auto self = shared_from_this();
    // Tries to deliver first, so entries that can still go out do not block the leave. Whatever
    // remains for this visit stops it before the server is asked.
    co_await requestQueueFlush();
    if (pendingEntryCount(*m_state, visitId) > 0) {
        showAxisMessage(AxisEntryOutcome::leavePending);
        co_return false;
    }
    const std::optional<QuarnPass> pass = m_pass();
    if (!pass)
        co_return false;
    std::exception_ptr failure;
    try {
        co_await leaveAxisVisitCall(m_client, pass->token, visitId);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await applyActionFailure(failure, true);
        co_return false;
    }
    QuarnAxisState next = *m_state;
    next.visits.removeIf([&](const QuarnAxisVisit& visit) { return visit.visitId == visitId; });
    setState(std::move(next));
    co_return true;
}

QCoro::Task<void> QuarnAxisController::setAxisVisitLane(QString visitId, std::optional<QString> laneId)
{
    auto self = shared_from_this();
    const std::optional<QuarnPass> pass = m_pass();
    if (!pass)
        co_return;
    std::exception_ptr failure;
    try {
        co_await setAxisVisitLaneCall(m_client, pass->token, visitId, laneId);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await applyActionFailure(failure, false);
        co_return;
    }
    // The server has accepted the lane, so the shown row is changed directly instead of reloading
    // the visits; the name is looked up in the catalogue.
    QuarnAxisState next = *m_state;
    for (QuarnAxisVisit& visit : next.visits) {
        if (visit.visitId != visitId)
            continue;
        visit.laneId = laneId;
        if (!laneId) {
            visit.laneName.reset();
        } else if (next.catalog) {
            for (const QuarnLane& lane : next.catalog->lanes) {
                if (lane.id == *laneId)
                    visit.laneName = lane.name;
            }
        }
    }
    setState(std::move(next));
}

QCoro::Task<void> QuarnAxisController::applyActionFailure(std::exception_ptr failure, bool leaving)
{
    auto self = shared_from_this();
    const AxisActionFailure answer = classifyActionFailure(failure, leaving);
    // A refused pass shows no message here, since passRefused in the state tells it. For other
    // failures the reload runs detached, so the caller does not wait for it.
    if (answer.refused) {
        co_await rejectPass(*answer.refused);
        co_return;
    }
    showAxisMessage(answer.message);
    if (answer.refresh)
        runDetached(refreshAxis(), u"quarn_axis.refresh"_s);
}

void QuarnAxisController::setMyLane(std::optional<QString> laneId)
{
    // The state takes the lane before the write, so the choice shows at once.
    QuarnAxisState next = *m_state;
    next.myLaneId = laneId;
    setState(std::move(next));
    runDetached(m_store->saveMyLane(laneId), u"quarn_axis.lane"_s);
}

void QuarnAxisController::showAxisMessage(AxisEntryOutcome kind)
{
    QuarnAxisState next = *m_state;
    // The rising number makes two messages of the same kind distinct, so a repeat can be noticed.
    next.message = QuarnAxisMessage { kind, ++m_messageNumber };
    setState(std::move(next));
}
