// The outbox of the firing-line controller: the entries waiting on this device and their delivery.

#include "core/async/NextEmission.h"
#include "kiosk/AxisCalls.h"
#include "kiosk/AxisFailures.h"
#include "kiosk/QuarnAxisController.h"
#include "kiosk/QuarnAxisStore.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Names a visit and ammunition type together, the unit within which the delivery loop holds back
// later entries after a failed one.
QString pairOf(const QuarnShotEntry& entry)
{
    return entry.visitId + u'|' + entry.ammoTypeId;
}

// Counts a change of the shared queue as this controller's own while it lasts.
struct OwnQueueChange {
    // A counter and not a flag, so overlapping changes can each end on their own. The destructor
    // lowers it on every way out, also when the awaited store call throws.
    int& depth;
    explicit OwnQueueChange(int& counter)
        : depth(counter)
    {
        ++depth;
    }
    ~OwnQueueChange() { --depth; }
};

} // namespace

QCoro::Task<void> QuarnAxisController::loadAxisQueueState()
{
    // Keeps the controller alive while the coroutine is suspended; the caller may let go of its
    // pointer in the meantime. The other coroutines here do the same.
    auto self = shared_from_this();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    // Copied only after the wait for the chain, since a step that ran meanwhile may have set a new
    // state that an older copy would overwrite.
    QuarnAxisState next = *m_state;
    // The split is made once, by the pass present now.
    m_owner = m_pass();
    // Attempts start again from none with each load, so entries that were stuck before get new
    // tries.
    m_attempts.clear();
    m_queueLoaded = true;
    splitEntries(next);
    next.recentAmmo = m_store->loadRecentAmmo();
    next.myLaneId = m_store->loadMyLane();
    setState(std::move(next));
    co_return;
}

QCoro::Task<void> QuarnAxisController::requestQueueFlush()
{
    auto self = shared_from_this();
    // Only one delivery runs at a time. A request that comes in during it asks for one more round
    // and waits for the end; it does not receive the running delivery's exception, which goes to
    // the caller that started it.
    if (m_flushRunning) {
        m_flushAgain = true;
        co_await nextEmission(this, &QuarnAxisController::flushEnded);
        co_return;
    }
    m_flushRunning = true;
    std::exception_ptr failure;
    try {
        co_await flushShotQueue();
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the signal, so that a waiter resumed by it can start a new delivery instead
    // of joining one that has ended. The signal is sent after a failure too, or waiters would
    // hang.
    m_flushRunning = false;
    Q_EMIT flushEnded();
    if (failure)
        std::rethrow_exception(failure);
}

// Sends own entries one after another in queue order and looks at the state afresh before each,
// since every step may change it. A round ends when no entry is eligible; another follows if one
// was requested meanwhile. The co_return exits skip that check, so a lost connection, a pause or a
// missing pass ends the joined requests as well.
QCoro::Task<void> QuarnAxisController::flushShotQueue()
{
    auto self = shared_from_this();
    do {
        m_flushAgain = false;
        // Both sets last for one round: tried keeps an entry from being sent twice in it, and
        // blocked holds back the rest of a pair after a failure. If +10 fails for now and the
        // following -1 went ahead, the server could refuse it as below_zero and the entry would be
        // dropped.
        QSet<QString> tried;
        QSet<QString> blocked;
        bool accessShown = false;
        while (!m_disposed && !m_paused) {
            // Asked again for every entry, so a pass that has gone or changed during the last call
            // is noticed.
            const std::optional<QuarnPass> pass = m_pass();
            if (!pass)
                co_return;
            std::optional<QuarnShotEntry> next;
            for (const QuarnShotEntry& entry : m_state->ownEntries) {
                if (entry.attempts < kStuckAttempts && !tried.contains(entry.entryId)
                    && !blocked.contains(pairOf(entry))) {
                    next = entry;
                    break;
                }
            }
            if (!next)
                break;
            const QuarnShotEntry entry = *next;
            tried.insert(entry.entryId);

            std::optional<QuarnShotResult> delivered;
            std::exception_ptr failure;
            try {
                QuarnShotResult result = co_await sendShotEntry(m_client, pass->token, entry);
                delivered = std::move(result);
            } catch (...) {
                // The failure is kept and handled further down because co_await is not allowed
                // inside a catch block.
                failure = std::current_exception();
            }
            if (delivered) {
                ++m_sent;
                const bool pending = delivered->pending;
                co_await acceptShotStep(entry, *delivered);
                if (pending)
                    showAxisMessage(AxisEntryOutcome::awaitingApproval);
                continue;
            }

            const ShotFailure answer = classifyShotFailure(failure, entry.laneId.has_value());
            switch (answer.action) {
            case ShotFailureAction::passRefused:
                co_await rejectPass(answer.reason);
                co_return;
            case ShotFailureAction::dropLane:
                co_await dropEntryLaneStep(entry);
                // Lets the next turn of the loop send the entry again without its lane. This
                // happens once at most, as bad_lane without a lane leads to a drop.
                tried.remove(entry.entryId);
                break;
            case ShotFailureAction::accessOff:
                co_await addEntryAttemptStep(entry);
                blocked.insert(pairOf(entry));
                // The message appears once per round however many pairs are blocked by it.
                if (!accessShown) {
                    accessShown = true;
                    showAxisMessage(AxisEntryOutcome::accessOff);
                }
                break;
            case ShotFailureAction::drop:
                // The pair is not blocked here: the entry is gone, so later ones of the same pair
                // may go on.
                co_await dropEntryStep(entry, answer.message);
                co_await refreshVisitShots(*pass, entry.visitId);
                break;
            case ShotFailureAction::offline: {
                // No attempt is counted, so being offline cannot make an entry stuck however often
                // delivery is tried.
                QuarnAxisState offline = *m_state;
                offline.offline = true;
                offline.notSecure = answer.notSecure;
                setState(std::move(offline));
                co_return;
            }
            case ShotFailureAction::pause:
                pauseQueueFlush();
                co_return;
            case ShotFailureAction::attempt:
                co_await addEntryAttemptStep(entry);
                blocked.insert(pairOf(entry));
                break;
            }
        }
    } while (m_flushAgain && !m_disposed);
}

// Takes the entry out of the queue and puts the server's totals into the visit with a single
// setState. With 10 on the server and an unsent +1 the screen shows 11; if the new total 11
// arrived while the entry still counted, it would show 12 for a moment.
QCoro::Task<void> QuarnAxisController::acceptShotStep(QuarnShotEntry entry, QuarnShotResult result)
{
    auto self = shared_from_this();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    ShotTotals totals = result.totals;
    // A reply without a totals map still carries the one total of its type: type a with total 12
    // becomes a map of a to 12.
    if (totals.isEmpty())
        totals.insert(result.ammoTypeId, result.total);
    {
        OwnQueueChange change(m_ownQueueChanges);
        const QSet<QString> ids { entry.entryId };
        co_await m_store->removeShots(ids);
    }
    m_attempts.remove(entry.entryId);
    // The copy is taken after the store call, because the state may change while that is awaited.
    QuarnAxisState next = *m_state;
    for (QuarnAxisVisit& visit : next.visits) {
        if (visit.visitId != entry.visitId)
            continue;
        // Only the types in the reply are overwritten; the visit's other counts stay.
        for (auto total = totals.cbegin(); total != totals.cend(); ++total)
            visit.shots.insert(total.key(), total.value());
    }
    splitEntries(next);
    next.offline = false;
    next.notSecure = false;
    setState(std::move(next));
}

QCoro::Task<void> QuarnAxisController::dropEntryLaneStep(QuarnShotEntry entry)
{
    auto self = shared_from_this();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    entry.laneId.reset();
    // The tries are counted in m_attempts, so the stored copy carries zero. The entryId is
    // unchanged, which is how the store can find the entry to replace.
    entry.attempts = 0;
    {
        OwnQueueChange change(m_ownQueueChanges);
        co_await m_store->replaceShot(entry);
    }
    QuarnAxisState next = *m_state;
    splitEntries(next);
    setState(std::move(next));
}

QCoro::Task<void> QuarnAxisController::addEntryAttemptStep(QuarnShotEntry entry)
{
    auto self = shared_from_this();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    // Attempts live in memory only: the queue is not written.
    m_attempts[entry.entryId] = m_attempts.value(entry.entryId, 0) + 1;
    // The count is raised before the split, since the delivery loop reads attempts from the
    // entries in the state.
    QuarnAxisState next = *m_state;
    splitEntries(next);
    next.offline = false;
    next.notSecure = false;
    setState(std::move(next));
    co_return;
}

QCoro::Task<void> QuarnAxisController::dropEntryStep(QuarnShotEntry entry, AxisEntryOutcome message)
{
    auto self = shared_from_this();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    {
        OwnQueueChange change(m_ownQueueChanges);
        const QSet<QString> ids { entry.entryId };
        co_await m_store->removeShots(ids);
    }
    m_attempts.remove(entry.entryId);
    QuarnAxisState next = *m_state;
    splitEntries(next);
    setState(std::move(next));
    // Shown last, when the state no longer holds the entry the message is about.
    showAxisMessage(message);
}

void QuarnAxisController::pauseQueueFlush()
{
    m_paused = true;
    if (!m_pauseTimer) {
        m_pauseTimer = new QTimer(this);
        m_pauseTimer->setSingleShot(true);
        // The end of the pause starts nothing: the next request for a delivery does.
        connect(m_pauseTimer, &QTimer::timeout, this, [this] { m_paused = false; });
    }
    // Starting a running timer restarts it, so a further request to wait extends the pause from
    // now. Until it ends, a requested flush returns without sending.
    m_pauseTimer->start(m_options.pauseLength);
}

QCoro::Task<void> QuarnAxisController::refreshVisitShots(QuarnPass pass, QString visitId)
{
    auto self = shared_from_this();
    std::optional<ShotTotals> totals;
    std::exception_ptr failure;
    try {
        ShotTotals fetched = co_await fetchVisitShots(m_client, pass.token, visitId);
        totals = std::move(fetched);
    } catch (const std::exception&) {
        // Exceptions not derived from std::exception are not caught and pass on to the caller.
        failure = std::current_exception();
    }
    if (failure) {
        // Only a refused pass matters here; the totals stay as they are otherwise.
        if (const std::optional<PassRefusalReason> refused = classifyActionFailure(failure, false).refused)
            co_await rejectPass(*refused);
        co_return;
    }
    // This does not take a turn on the chain. It needs none, as nothing is awaited between copying
    // the state and setting it, so no other change can be lost.
    QuarnAxisState next = *m_state;
    for (QuarnAxisVisit& visit : next.visits) {
        // The whole map is replaced, so types the server no longer reports disappear. A visit that
        // has left the list meanwhile is simply not found.
        if (visit.visitId == visitId)
            visit.shots = *totals;
    }
    setState(std::move(next));
}

QCoro::Task<void> QuarnAxisController::discardQueuedEntriesOf(QString ownerKey)
{
    auto self = shared_from_this();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    {
        // Only foreign entries go; the own ones of that key stay for delivery.
        QSet<QString> ids;
        // Collected after the turn on the chain, so the ids match the queue as the steps before
        // left it.
        for (const QuarnShotEntry& entry : m_state->foreignEntries) {
            if (entry.ownerKey == ownerKey)
                ids.insert(entry.entryId);
        }
        {
            OwnQueueChange change(m_ownQueueChanges);
            co_await m_store->removeShots(ids);
        }
        QuarnAxisState next = *m_state;
        splitEntries(next);
        setState(std::move(next));
    }
}

QCoro::Task<void> QuarnAxisController::discardStuckEntriesOf(QString visitId)
{
    auto self = shared_from_this();
    co_await m_chain.turn();
    SerialChain::Hold hold(m_chain);
    {
        QSet<QString> ids;
        for (const QuarnShotEntry& entry : m_state->ownEntries) {
            // The same limit at which the delivery loop stops picking an entry, so those it would
            // still send are kept.
            if (entry.visitId == visitId && entry.attempts >= kStuckAttempts)
                ids.insert(entry.entryId);
        }
        {
            OwnQueueChange change(m_ownQueueChanges);
            co_await m_store->removeShots(ids);
        }
        // The counts go with their entries; otherwise m_attempts would keep ids that no longer
        // exist.
        for (const QString& id : ids)
            m_attempts.remove(id);
        QuarnAxisState next = *m_state;
        splitEntries(next);
        setState(std::move(next));
    }
}

// Delivers the queue once for a given pass through a short-lived controller of its own. A refused
// pass only ends the delivery, since the refusal callback does nothing.
QCoro::Task<void> flushQueueWithPass(
    QuarnRpcClient client, std::shared_ptr<QuarnAxisStore> store, QuarnPass pass)
{
    QuarnAxisController::Options options;
    options.autoStart = false;
    const std::shared_ptr<QuarnAxisController> controller = QuarnAxisController::create(
        std::move(client), [pass] { return std::optional<QuarnPass>(pass); }, std::move(store),
        [](PassRefusalReason) -> QCoro::Task<void> { co_return; }, options);
    std::exception_ptr failure;
    try {
        // Loading must come first: it fixes the owner and fills the own entries that the flush
        // goes through.
        co_await controller->loadAxisQueueState();
        co_await controller->requestQueueFlush();
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and failure alike, so the controller is disposed before the exception
    // goes on to the caller.
    controller->dispose();
    if (failure)
        std::rethrow_exception(failure);
}
