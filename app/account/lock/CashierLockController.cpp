/*
 * Decides when a signed-in cash desk locks, opens or ends its session, and mirrors the lock and
 * the last activity in the key-value store so that a restart can pick them up. After create has
 * started it, auth changes, reported activity and idle checks drive it, and views follow through
 * stateChanged. The coroutines hold a shared pointer to the controller while they wait, and what
 * changed in the meantime is checked before they act on an answer.
 */
#include "account/lock/CashierLockController.h"

#include "account/AuthService.h"
#include "account/AuthStateController.h"
#include "account/lock/FingerprintService.h"
#include "core/async/DetachedTask.h"
#include "core/json/JsonReaders.h"
#include "core/json/JsonWriting.h"
#include "core/store/KvStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {

using namespace Qt::StringLiterals;

QString lockKey()
{
    return QString::fromLatin1(kCashierLockKey);
}

QString lastActiveKey()
{
    return QString::fromLatin1(kLastActiveKey);
}

QString utcText(const QDateTime& time)
{
    return jsonDateTimeText(time);
}

} // namespace

// The limit itself counts as reached: with a span of five minutes, 299999 ms is not older and
// 300000 ms is. The separate test for a negative result keeps a past in the future out even when
// the span is zero.
bool isOlderThan(const QDateTime& past, const QDateTime& now, std::chrono::milliseconds span)
{
    const qint64 elapsed = past.msecsTo(now);
    return elapsed >= 0 && elapsed >= span.count();
}

std::optional<QDateTime> storedLastActive()
{
    const std::optional<QString> text = kvGet(lastActiveKey());
    if (!text || text->isEmpty())
        return std::nullopt;
    return jsonDateTimeOrNull(QJsonValue(*text));
}

// Starting is a step of its own because weak_from_this and shared_from_this, which start leads to,
// work only once a shared pointer owns the object; inside the constructor they would not.
std::shared_ptr<CashierLockController> CashierLockController::create(Dependencies dependencies)
{
    std::shared_ptr<CashierLockController> controller(new CashierLockController(std::move(dependencies)));
    controller->start();
    return controller;
}

CashierLockController::CashierLockController(Dependencies dependencies)
    : m_deps(std::move(dependencies))
{
    if (!m_deps.clock)
        m_deps.clock = [] { return QDateTime::currentDateTimeUtc(); };
}

CashierLockController::~CashierLockController()
{
    dispose();
}

void CashierLockController::dispose()
{
    m_disposed = true;
}

QDateTime CashierLockController::now() const
{
    return m_deps.clock();
}

bool CashierLockController::isStationComputer() const
{
    return m_deps.isStationComputer && m_deps.isStationComputer();
}

std::optional<QString> CashierLockController::currentUserId() const
{
    return m_deps.auth ? m_deps.auth->service().currentUserId() : std::nullopt;
}

// m_signedIn has to be set before lockEnabledHere reads it, and the activity time before the
// restore may replace it with the stored one.
void CashierLockController::start()
{
    m_signedIn = m_deps.auth && m_deps.auth->state().status == AuthStatus::signedIn;
    m_state.fingerprintEnabled = lockEnabledHere();
    m_lastActivity = now();
    if (m_signedIn)
        restoreCashierLock();
    if (m_deps.auth)
        connect(m_deps.auth.get(), &AuthStateController::stateChanged, this,
            &CashierLockController::onAuthChanged);
}

// The new state is in place before the signal goes out, so a slot that reads state() sees it. An
// equal state emits nothing.
void CashierLockController::setState(CashierLockState state)
{
    if (m_disposed || state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

// Twelve hours without activity end the session before any lock is considered. Otherwise the desk
// comes up locked if a lock entry exists or the stored activity has reached the lock timeout: with
// five minutes, closed at 10:00 and opened at 10:04 it stays open, at 10:05 it locks.
void CashierLockController::restoreCashierLock()
{
    const QDateTime current = now();
    const std::optional<QDateTime> stored = storedLastActive();
    if (stored && isOlderThan(*stored, current)) {
        // After the creation step, so that whoever created the controller holds it first.
        QTimer::singleShot(0, this, [self = weak_from_this()] {
            if (auto controller = self.lock())
                runDetached(controller->endCashierSession(), u"cashier_lock.end"_s);
        });
        return;
    }
    if (stored)
        m_lastActivity = *stored;
    // Read before persistLock writes an entry below; afterwards a lock inferred from the idle time
    // would look like one that was made.
    m_lockedByEntry = kvGet(lockKey()).has_value();
    bool locked = m_lockedByEntry;
    if (!locked && stored && isOlderThan(*stored, current, m_deps.lockTimeout))
        locked = true;
    if (!stored)
        writeLastActive(current);
    if (locked)
        persistLock();
    CashierLockState next = m_state;
    next.locked = locked;
    setState(next);
    runDetached(refreshFingerprintAvailability(), u"cashier_lock.fingerprint"_s);
}

void CashierLockController::onAuthChanged(const AuthState& next)
{
    const bool signedIn = next.status == AuthStatus::signedIn;
    // Auth changes that leave the user signed in, or signed out, must stop here: going on would
    // clear the lock of a locked desk.
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    if (signedIn) {
        m_lastActivity = now();
        writeLastActive(m_lastActivity);
        kvRemove(lockKey());
        m_lockedByEntry = false;
        CashierLockState state = m_state;
        state.locked = false;
        state.fingerprintEnabled = lockEnabledHere();
        // Not ready again until the fingerprint query started below has answered.
        state.ready = false;
        setState(state);
        runDetached(refreshFingerprintAvailability(), u"cashier_lock.fingerprint"_s);
        return;
    }
    forgetStoredEntries();
    m_lockedByEntry = false;
    setState({});
}

bool CashierLockController::lockEnabledHere() const
{
    return m_signedIn && !isStationComputer();
}

void CashierLockController::onStationChanged()
{
    CashierLockState next = m_state;
    next.fingerprintEnabled = lockEnabledHere();
    setState(next);
}

// Does nothing for a desk already locked, so repeated idle checks do not rewrite the entry. A
// station computer has no lock to show and signs out instead.
void CashierLockController::lockCashier()
{
    if (!m_signedIn || m_state.locked)
        return;
    if (isStationComputer()) {
        runDetached(endCashierSession(), u"cashier_lock.end"_s);
        return;
    }
    if (!m_state.canLock())
        return;
    persistLock();
    m_lockedByEntry = true;
    CashierLockState next = m_state;
    next.locked = true;
    setState(next);
}

// Opens the desk without checking who asks; the callers here do that first. The activity time
// restarts, or the next idle check would lock the desk again at once.
void CashierLockController::unlockCashier()
{
    kvRemove(lockKey());
    m_lastActivity = now();
    writeLastActive(m_lastActivity);
    m_lockedByEntry = false;
    CashierLockState next = m_state;
    next.locked = false;
    setState(next);
}

// Both stored entries go before the sign-out is awaited. m_signedIn and the shown state change
// later, when the auth controller reports the new status to onAuthChanged.
QCoro::Task<void> CashierLockController::endCashierSession()
{
    auto self = shared_from_this();
    forgetStoredEntries();
    if (m_deps.auth)
        co_await m_deps.auth->signOut();
}

void CashierLockController::forgetStoredEntries()
{
    kvRemove(lockKey());
    kvRemove(lastActiveKey());
    m_lastActiveWrittenAt.reset();
}

void CashierLockController::checkCashierIdle()
{
    if (!m_signedIn)
        return;
    const QDateTime current = now();
    // Tested ahead of the locked state, so a desk left locked also signs out twelve hours after
    // its last activity.
    if (isOlderThan(m_lastActivity, current)) {
        runDetached(endCashierSession(), u"cashier_lock.end"_s);
        return;
    }
    if (m_state.locked)
        return;
    if (!m_state.canLock() && !isStationComputer())
        return;
    if (isOlderThan(m_lastActivity, current, m_deps.lockTimeout))
        lockCashier();
}

// Activity on a locked desk does not count, which keeps the twelve hours running while somebody
// touches the lock screen.
void CashierLockController::recordCashierActivity()
{
    if (!m_signedIn || m_state.locked)
        return;
    const QDateTime current = now();
    // Activity that comes after the idle limit, before a tick noticed it, locks instead of counting.
    if ((m_state.canLock() || isStationComputer())
        && isOlderThan(m_lastActivity, current, m_deps.lockTimeout)) {
        lockCashier();
        return;
    }
    // Input in quick succession is thinned out: 400 ms after the last counted activity nothing
    // moves, at 500 ms the time is taken over.
    if (m_lastActivity.msecsTo(current) >= 500) {
        m_lastActivity = current;
        recordLastActive(current);
    }
}

// Spares the store a write for each counted activity. With a write at 10:00:00 remembered,
// activity at 10:00:59 leaves the store alone and activity at 10:01:00 writes. Before the first
// write of this run the stored time stands in for the remembered one.
void CashierLockController::recordLastActive(const QDateTime& current)
{
    const std::optional<QDateTime> written
        = m_lastActiveWrittenAt ? m_lastActiveWrittenAt : storedLastActive();
    if (!written || written->secsTo(current) >= 60)
        kvPut(lastActiveKey(), utcText(current));
    if (!m_lastActiveWrittenAt || m_lastActiveWrittenAt->secsTo(current) >= 60)
        m_lastActiveWrittenAt = current;
}

void CashierLockController::writeLastActive(const QDateTime& current)
{
    kvPut(lastActiveKey(), utcText(current));
    m_lastActiveWrittenAt = current;
}

void CashierLockController::persistLock()
{
    QJsonObject entry;
    const std::optional<QString> user = currentUserId();
    entry.insert(u"user_id"_s, user ? QJsonValue(*user) : QJsonValue(QJsonValue::Null));
    entry.insert(u"at"_s, utcText(now()));
    kvPut(lockKey(), QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)));
}

QCoro::Task<void> CashierLockController::refreshFingerprintAvailability()
{
    auto self = shared_from_this();
    FingerprintService::Answer answer;
    if (m_deps.fingerprint)
        answer = co_await m_deps.fingerprint->queryFingerprint();
    if (m_disposed)
        co_return;
    CashierLockState next = m_state;
    next.fingerprintAvailable = answer.available;
    next.fingerprintOffered = answer.offered;
    next.ready = true;
    setState(next);
    // Past this line the desk is locked, its user is signed in and no authenticator can open it.
    if (!m_state.locked || answer.available || !m_signedIn)
        co_return;
    // A desk that was locked and lost its authenticator (service stopped, reader unplugged,
    // nothing answering after a restart) must not open to whoever sits down: the session ends.
    // One that only came up locked because the program was closed long enough never had a lock
    // to keep: without an authenticator it stays open, as it would have while running.
    if (m_lockedByEntry)
        co_await endCashierSession();
    else
        unlockCashier();
}

QCoro::Task<bool> CashierLockController::unlockCashierWithFingerprint(QString reason)
{
    auto self = shared_from_this();
    if (!currentUserId() || !m_state.fingerprintAvailable || !m_deps.fingerprint)
        co_return false;
    // The user is noted before the wait and compared after it, so a finger accepted for one
    // session cannot open the desk of another that began meanwhile.
    const std::optional<QString> user = currentUserId();
    const bool verified = co_await m_deps.fingerprint->verifyFingerprint(std::move(reason));
    if (verified && !m_disposed && m_signedIn && currentUserId() == user)
        unlockCashier();
    // A failed verify may mean the authenticator went away (service stopped, reader unplugged):
    // asked again, a locked desk without one ends its session.
    if (!verified && !m_disposed)
        co_await refreshFingerprintAvailability();
    co_return verified;
}

void CashierLockController::cancelFingerprint()
{
    if (m_deps.fingerprint)
        m_deps.fingerprint->cancelVerify();
}
