#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>

class CrashReportClient;

// The steps of start-up, in the order startApp runs them. AppStartup is the application's; tests
// record the calls. A QObject so that a start-up still awaiting a step when the application quits
// sees them gone and does not touch them when that step returns.
class StartupSteps : public QObject {
public:
    // Never fails: whether a read found a stored session, the station's or the user's. A session
    // read back proves that the key store works, so start-up then does not wait for the probe;
    // finding none proves nothing (a locked key ring answers every read with none).
    virtual QCoro::Task<bool> storedSessionFound() = 0;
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
    // The provider scope with its three overrides around the root view, attached as the root.
    virtual void attachRootApp() = 0;
    virtual void attachKeyStoreError() = 0;
    // The backend or the key-value store could not be set up: the reason and a way to quit.
    virtual void attachStartupError(std::exception_ptr error) = 0;
};

// Runs the steps one after the other, the key-store check first: a stored session read back, or
// else the probe. A failure after the check is reported to the crash-report client (when there is
// one) and shown instead of the root view.
QCoro::Task<void> startApp(StartupSteps& steps, CrashReportClient* crashReports);

// The code the started crash-report client runs: the report scope, the reporter's sink, then startApp.
QCoro::Task<void> appRunner(CrashReportClient* crashReports, StartupSteps& steps);
