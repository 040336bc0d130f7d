#pragma once

#include "account/lock/CashierLockState.h"
#include "core/store/StoredKeys.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AuthStateController;
class FingerprintService;
struct AuthState;

// True when `now` minus `past` is not negative and at least `span`; a past in the future is never
// older.
bool isOlderThan(
    const QDateTime& past, const QDateTime& now, std::chrono::milliseconds span = std::chrono::hours(12));

// The idle lock of a cash desk where a user signed in with an account: five idle minutes lock it
// (on a station computer they sign the user out instead), twelve hours sign out, and the lock
// survives a restart. UI thread only; held in a shared pointer.
class CashierLockController : public QObject, public std::enable_shared_from_this<CashierLockController> {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<AuthStateController> auth;
        std::shared_ptr<FingerprintService> fingerprint;
        std::function<QDateTime()> clock; // the system clock when empty
        std::chrono::milliseconds lockTimeout = std::chrono::minutes(5);
        // True while this computer is a station (any station state but absent).
        std::function<bool()> isStationComputer;
    };

    // Restores the lock of a signed-in user at once.
    static std::shared_ptr<CashierLockController> create(Dependencies dependencies);
    ~CashierLockController() override;

    const CashierLockState& state() const { return m_state; }
    bool isSignedIn() const { return m_signedIn; }
    const QDateTime& lastActivity() const { return m_lastActivity; }

    void lockCashier();
    void unlockCashier();
    QCoro::Task<void> endCashierSession();
    void checkCashierIdle();
    void recordCashierActivity();
    QCoro::Task<void> refreshFingerprintAvailability();
    // Unlocks only after a successful verification by the authenticator.
    QCoro::Task<bool> unlockCashierWithFingerprint(QString reason);
    // Ends a verification in progress (the lock screen's cancel).
    void cancelFingerprint();
    // The computer became a station or stopped being one.
    void onStationChanged();

    // From now on the state is no longer set.
    void dispose();

Q_SIGNALS:
    void stateChanged(const CashierLockState& state);

private:
    explicit CashierLockController(Dependencies dependencies);
    void start();
    void restoreCashierLock();
    void onAuthChanged(const AuthState& next);
    void setState(CashierLockState state);
    void persistLock();
    void writeLastActive(const QDateTime& now);
    void recordLastActive(const QDateTime& now);
    void forgetStoredEntries();
    bool isStationComputer() const;
    bool lockEnabledHere() const;
    std::optional<QString> currentUserId() const;
    QDateTime now() const;

    Dependencies m_deps;
    CashierLockState m_state;
    bool m_signedIn = false;
    bool m_disposed = false;
    // The lock was made (here or before a restart), not only inferred from a stale last activity.
    bool m_lockedByEntry = false;
    QDateTime m_lastActivity;
    std::optional<QDateTime> m_lastActiveWrittenAt;
};

// The stored last-active time; an empty or unreadable value is none.
std::optional<QDateTime> storedLastActive();
