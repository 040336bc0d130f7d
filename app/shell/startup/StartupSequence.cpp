#include "shell/startup/StartupSequence.h"

#include "core/crash/CrashReportClient.h"
#include "core/crash/CrashReporting.h"
#include "core/errors/AppError.h"
#include "core/errors/ErrorReporter.h"
#include "core/rpc/Deadline.h"

#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(startupLog, "quarn.startup")

// A slow or silent auth service must not hold the first screen back: once the wait is up,
// start-up goes on and the session, once restored, reaches the screens through its change signal.
// A failure within the wait still stops start-up.
QCoro::Task<void> initBackendAWhile(StartupSteps& steps, bool stationSessionStored)
{
    const std::chrono::milliseconds wait = steps.backendWait();
    try {
        co_await withTimeout(steps.initBackend(stationSessionStored), wait);
    } catch (const CallTimeoutError&) {
        qCInfo(startupLog).noquote() << "the session is still being restored after" << wait.count()
                                     << "ms; start-up goes on";
    }
}

} // namespace

QCoro::Task<void> startApp(StartupSteps& steps, CrashReportClient* crashReports)
{
    const QPointer<StartupSteps> alive(&steps);
    const StoredSessionRead read = co_await steps.readStoredSessions();
    if (!alive)
        co_return;
    // After a failed read nothing runs before the probe has answered.
    if (read == StoredSessionRead::failed) {
        const bool keyStoreWorks = co_await steps.probeKeyStore();
        if (!alive)
            co_return;
        if (!keyStoreWorks) {
            steps.attachKeyStoreError();
            co_return;
        }
    }
    std::exception_ptr failure;
    try {
        steps.buildConfigs();
        const bool stationSessionStored = co_await steps.hasStoredStationSession();
        if (!alive)
            co_return;
        co_await initBackendAWhile(steps, stationSessionStored);
        if (!alive)
            co_return;
        if (stationSessionStored) {
            co_await steps.recoverStationSession();
            if (!alive)
                co_return;
        }
        // No screen exists before this, so every screen sees a loaded store.
        co_await steps.loadKvStore();
        if (!alive)
            co_return;
        steps.prepareRootApp();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // Where the reads found none, the probe has been answering meanwhile; a failing key store is
    // told before any failure of the steps above.
    if (read == StoredSessionRead::none) {
        const bool keyStoreWorks = co_await steps.probeKeyStore();
        if (!alive)
            co_return;
        if (!keyStoreWorks) {
            steps.discardRootApp();
            steps.attachKeyStoreError();
            co_return;
        }
    }
    if (failure) {
        if (crashReports) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                crashReports->captureException(errorTypeName(error), errorText(error), u"fatal"_s);
            } catch (...) {
                crashReports->captureException(u"UnknownThrow"_s, u"start-up failed"_s, u"fatal"_s);
            }
        }
        steps.attachStartupError(failure);
        co_return;
    }
    steps.attachRootApp();
}

QCoro::Task<void> appRunner(CrashReportClient* crashReports, StartupSteps& steps)
{
    if (crashReports)
        configureReportScope(*crashReports);
    appErrorReporter().setSink(captureReportMessage);
    co_await startApp(steps, crashReports);
}
