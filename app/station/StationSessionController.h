#pragma once

#include "core/rpc/CallWrappers.h"
#include "kiosk/QuarnPass.h"
#include "station/PinHashing.h"
#include "station/StationSessionState.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class StationBackendSession;

// The app-wide holder of this computer's station session: whether it is a station, what the
// server says of it, who is on shift, and whether it is unlocked. It moves between the states on
// server replies and errors, on idle time, on the kiosk pass and on the application's lifecycle.
// UI thread only. Always held in a shared pointer: a step in progress keeps it alive, and after
// dispose() nothing is set any more.
class StationSessionController : public QObject,
                                 public std::enable_shared_from_this<StationSessionController> {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using PassHook = std::function<void(std::optional<QuarnPass>)>;

    struct Dependencies {
        StationRpcClient api;
        std::shared_ptr<StationBackendSession> backend;
        bool stationMode = true;
        Clock clock; // the system clock when empty
        // The period of the station check; none runs no timer.
        std::optional<std::chrono::milliseconds> tickInterval = std::chrono::seconds(60);
        QString platformName;
        PassHook passHook; // onStationPassChange
        // The cashier lock's idle check, run when the application comes back.
        std::function<void()> checkCashierIdle;
        PinWorker pinWorker = defaultPinWorker();
    };

    // Starts in StationChecking and runs the first check at once.
    static std::shared_ptr<StationSessionController> create(Dependencies dependencies);
    ~StationSessionController() override;

    const StationSessionState& state() const { return *m_state; }
    // The state object itself: a new one on every change.
    std::shared_ptr<const StationSessionState> stateObject() const { return m_state; }
    bool isSessionActive() const { return isStationSessionActive(*m_state); }

    const std::optional<QString>& currentSubjectId() const { return m_currentSubjectId; }
    bool hasResumeToken() const { return m_resumeToken.has_value(); }
    const std::optional<QString>& pendingSubjectId() const { return m_pendingSubjectId; }
    // The picker opened the PIN dialog of the pending person.
    void clearPendingSubject() { m_pendingSubjectId.reset(); }
    // A person without a PIN left the picker to set one; the picker offers the PIN dialog when the
    // person comes back with it.
    void setPendingSubject(QString subjectId) { m_pendingSubjectId = std::move(subjectId); }
    bool lockPending() const { return m_lockPending; }
    std::chrono::system_clock::time_point lastActivity() const { return m_lastActivity; }

    QCoro::Task<void> startStationSession();
    QCoro::Task<void> refreshStation();
    void handleStationError(const StationServerError& error);
    // The station-mode server-call client's hook: whether the failure's code was acted on.
    bool handleStationCallError(const QString& message);
    QCoro::Task<void> lockStation();
    QCoro::Task<void> sendStationLock();
    void autoLockStationIfIdle();
    void touchStationActivity();
    QCoro::Task<void> endStationSession();
    QCoro::Task<void> removeStationFromComputer();
    void onStationPassRefused(PassRefusalReason reason);
    void onAppLifecycle(Qt::ApplicationState state);

    // Claims this computer as a station with a one-time code.
    QCoro::Task<void> registerStation(QString code, QString label);
    // The PIN is wiped once used.
    QCoro::Task<void> unlockStationWithPin(StationPerson person, QString pin);
    QCoro::Task<void> unlockShiftWithPin(QString pin);
    QCoro::Task<bool> resumeStationWithToken();
    QCoro::Task<void> selfBlockStation();
    QCoro::Task<void> activateHelper(StationPerson person, QString code, QString pin);

    // Stops the timer; from now on no state is set.
    void dispose();
    bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    // The lock on its way to the server has been answered (or has failed).
    void lockSettled();
    // A refresh has ended.
    void refreshSettled();
    void stateChanged();
    // Only when isSessionActive() turns.
    void sessionActiveChanged(bool active);

private:
    explicit StationSessionController(Dependencies dependencies);
    void start();
    void onStationTick();
    void setStationState(StationSessionState state);
    // A state decided here rather than by a context reply: any context fetch still on its way is
    // older than it.
    void setLocalStationState(StationSessionState state);
    void forgetPerson();
    // Every fetch of the context takes a ticket, and so does a state set here; only the holder of
    // the newest ticket may apply what it fetched, so a late reply never undoes a newer state.
    quint64 takeContextTicket() { return ++m_contextTicket; }
    bool isNewestContext(quint64 ticket) const { return ticket == m_contextTicket && !m_disposed; }
    // The pending lock, then a context fetch under a new ticket; station errors are handled here.
    QCoro::Task<void> checkStation();
    QCoro::Task<void> fetchAndApplyContext();
    QCoro::Task<void> applyContext(StationContext context, quint64 ticket);
    bool canUseStation() const;
    std::chrono::system_clock::time_point now() const;

    Dependencies m_deps;
    std::shared_ptr<const StationSessionState> m_state;
    QTimer m_timer;
    std::chrono::system_clock::time_point m_lastActivity;
    std::optional<QString> m_currentSubjectId;
    std::optional<QString> m_resumeToken;
    std::optional<QString> m_pendingSubjectId;
    bool m_lockPending = false;
    // A lock is on its way to the server; whoever needs it sent waits for that one.
    bool m_lockSending = false;
    bool m_refreshing = false;
    // The running refresh checks once more: its context was asked for before the shift ended.
    bool m_checkAgain = false;
    bool m_disposed = false;
    quint64 m_contextTicket = 0;
};
