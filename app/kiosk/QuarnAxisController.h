#pragma once

#include "core/rpc/CallWrappers.h"
#include "kiosk/AxisState.h"
#include "kiosk/QuarnPass.h"
#include "kiosk/SerialChain.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QuarnAxisStore;

// The firing line under one kiosk pass: the visits on the lanes (polled), the venue's catalogue
// (loaded once), the count changes as entries of the outbox, which it delivers one at a time in the
// background, and the leave and lane actions. The outbox's own operations are in AxisOutbox.cpp.
//
// It is made for one pass: once the pass getter gives no pass (the pass ended or another person took
// over), it sends nothing more, and a new controller takes over. UI thread only; held in a shared
// pointer.
class QuarnAxisController : public QObject, public std::enable_shared_from_this<QuarnAxisController> {
    Q_OBJECT
public:
    using PassGetter = std::function<std::optional<QuarnPass>()>;
    using PassRejection = std::function<QCoro::Task<void>(PassRefusalReason)>;

    struct Options {
        // Starts the queue load and the first refresh at once, and the refresh timer.
        bool autoStart = true;
        std::optional<std::chrono::milliseconds> refreshInterval;
        // How long deliveries wait after the server asked to retry later.
        std::chrono::milliseconds pauseLength = std::chrono::seconds(10);
        std::chrono::milliseconds undoLength = std::chrono::seconds(5);
    };

    static std::shared_ptr<QuarnAxisController> create(QuarnRpcClient client, PassGetter pass,
        std::shared_ptr<QuarnAxisStore> store, PassRejection onPassRejected, Options options);
    ~QuarnAxisController() override;

    const QuarnAxisState& state() const { return *m_state; }
    std::shared_ptr<const QuarnAxisState> stateObject() const { return m_state; }
    bool isDisposed() const { return m_disposed; }
    bool isPaused() const { return m_paused; }

    // Loads the queue, the recent list and the lane, then refreshes.
    QCoro::Task<void> start();
    // Delivers the outbox, then reloads the visits (and the catalogue until it has one).
    QCoro::Task<void> refreshAxis();
    // Records a count change; true when an entry was made and is on disk.
    QCoro::Task<bool> addShotEntry(QString visitId, QString ammoTypeId, qint64 delta);
    // addShotEntry, then the offer to take it back for a few seconds.
    QCoro::Task<void> addShotWithUndo(QString visitId, QString ammoTypeId, qint64 delta);
    QCoro::Task<void> undoLastEntry();
    // Ends the visit at the server; refused on the device while it has unsent entries.
    QCoro::Task<bool> leaveVisit(QString visitId);
    QCoro::Task<void> setAxisVisitLane(QString visitId, std::optional<QString> laneId);
    void setMyLane(std::optional<QString> laneId);
    void showAxisMessage(AxisEntryOutcome kind);

    // The outbox (AxisOutbox.cpp). Loads the queue, the recent list and the lane.
    QCoro::Task<void> loadAxisQueueState();
    // Starts the delivery loop, or asks the running one for one more cycle; completes when the loop
    // ends.
    QCoro::Task<void> requestQueueFlush();
    void pauseQueueFlush();
    QCoro::Task<void> discardQueuedEntriesOf(QString ownerKey);
    QCoro::Task<void> discardStuckEntriesOf(QString visitId);

    // Stops the timers; work still running ends without changing the state.
    void dispose();

Q_SIGNALS:
    void stateChanged();
    void flushEnded();

private:
    QuarnAxisController(QuarnRpcClient client, PassGetter pass, std::shared_ptr<QuarnAxisStore> store,
        PassRejection onPassRejected, Options options);

    void setState(QuarnAxisState next);
    // The steps that change the entries take their turn on m_chain, one after the other.
    QCoro::Task<bool> addAxisShot(QString visitId, QString ammoTypeId, qint64 delta);
    // The state's entries as the shared queue holds them, each with the attempts made here.
    void splitEntries(QuarnAxisState& state);
    // Notes the refusal in the state, then hands it to the pass's owner.
    QCoro::Task<void> rejectPass(PassRefusalReason reason);
    void followQueue();

    // The delivery loop and its steps (AxisOutbox.cpp).
    QCoro::Task<void> flushShotQueue();
    QCoro::Task<void> acceptShotStep(QuarnShotEntry entry, QuarnShotResult result);
    QCoro::Task<void> dropEntryLaneStep(QuarnShotEntry entry);
    QCoro::Task<void> addEntryAttemptStep(QuarnShotEntry entry);
    QCoro::Task<void> dropEntryStep(QuarnShotEntry entry, AxisEntryOutcome message);
    QCoro::Task<void> refreshVisitShots(QuarnPass pass, QString visitId);
    QCoro::Task<void> applyActionFailure(std::exception_ptr failure, bool leaving);

    QuarnRpcClient m_client;
    PassGetter m_pass;
    std::shared_ptr<QuarnAxisStore> m_store;
    PassRejection m_onPassRejected;
    Options m_options;
    std::shared_ptr<const QuarnAxisState> m_state;

    QTimer* m_refreshTimer = nullptr;
    QTimer* m_pauseTimer = nullptr;
    QTimer* m_undoTimer = nullptr;
    SerialChain m_chain;

    bool m_flushRunning = false;
    bool m_flushAgain = false;
    bool m_paused = false;
    bool m_refreshing = false;
    int m_sent = 0;
    int m_messageNumber = 0;
    int m_undoNumber = 0;
    bool m_disposed = false;

    // The pass the queue is split by, following the person's refreshed pass; entries under its keys
    // are this controller's own.
    std::optional<QuarnPass> m_owner;
    bool m_queueLoaded = false;
    // While a step of this controller changes the shared queue, it sets the state itself.
    int m_ownQueueChanges = 0;
    // Failed deliveries per entry id; not stored, so a new controller tries stuck entries again.
    QHash<QString, int> m_attempts;
};

// A last delivery of the unsent entries of a pass that is going away, by a controller of its own
// that is disposed when it ends; what it cannot deliver stays stored.
QCoro::Task<void> flushQueueWithPass(
    QuarnRpcClient client, std::shared_ptr<QuarnAxisStore> store, QuarnPass pass);
