#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>

class CrashReportClient;

// What start-up's first reads of the key store found of the stored sessions, the station's and the
// user's.
enum class StoredSessionRead {
    // One was read back, which proves that the key store works.
    found,
    // Both reads answered that there is none; that proves nothing (a locked key ring answers every
    // read with none).
    none,
    // A read failed.
    failed,
};

// The steps of start-up, in the order startApp runs them. AppStartup is the application's; tests
// record the calls. A QObject so that a start-up still awaiting a step when the application quits
// sees them gone and does not touch them when that step returns.
class StartupSteps : public QObject {
public:
    // Never fails. A session read back stands for the probe.
    virtual QCoro::Task<StoredSessionRead> readStoredSessions() = 0;
    // Never fails: a failure of the check is a false answer. The program's first check may take
    // the answer of a probe started with its first reads.
    virtual QCoro::Task<bool> probeKeyStore() = 0;
    // AppConfig and StationBackendConfig.
    virtual void buildConfigs() = 0;
    // Never fails: a failure to read counts as no stored session.
    virtual QCoro::Task<bool> hasStoredStationSession() = 0;
    // With a stored station session the main client keeps its user session in memory only, else in
    // the secure key store.
    virtual QCoro::Task<void> initBackend(bool stationSessionStored) = 0;
    // How long start-up waits for initBackend (a stored session that ran out is refreshed in it)
    // before it goes on with the session still being restored in the background.
    virtual std::chrono::milliseconds backendWait() const { return std::chrono::seconds(3); }
    // Never fails start-up.
    virtual QCoro::Task<void> recoverStationSession() = 0;
    virtual QCoro::Task<void> loadKvStore() = 0;
    // The provider scope with its overrides around the root view, made but not yet shown.
    virtual void prepareRootApp() = 0;
    // Shows the root view, prepared first where it was not.
    virtual void attachRootApp() = 0;
    // Drops a root view prepared but not shown, and its scope.
    virtual void discardRootApp() = 0;
    virtual void attachKeyStoreError() = 0;
    // The backend or the key-value store could not be set up: the reason and a way to quit.
    virtual void attachStartupError(std::exception_ptr error) = 0;
};

// Runs the steps one after the other, the key-store check first: a stored session read back, or
// else the probe. Where both reads answered none, the probe answers a moment after them, so the
// steps after the check and the making of the root view run while it answers; nothing of them is
// shown before the probe has passed, and a failed probe drops them for the key-store error. A
// failure after the check is reported to the crash-report client (when there is one) and shown
// instead of the root view.
QCoro::Task<void> startApp(StartupSteps& steps, CrashReportClient* crashReports);

// The code the started crash-report client runs: the report scope, the reporter's sink, then startApp.
QCoro::Task<void> appRunner(CrashReportClient* crashReports, StartupSteps& steps);
