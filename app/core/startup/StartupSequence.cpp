/*
 * Runs start-up as a chain of coroutines: appRunner sets up error reporting, then awaits startApp,
 * which takes its steps strictly in order. A failure after the key store probe skips the remaining
 * steps and is reported and shown in place of the root app.
 */
#include "core/startup/StartupSequence.h"

#include "core/crash/CrashReportClient.h"
#include "core/crash/CrashReporting.h"
#include "core/errors/AppError.h"
#include "core/errors/ErrorReporter.h"

using namespace Qt::StringLiterals;

QCoro::Task<void> startApp(StartupSteps& steps, CrashReportClient* crashReports)
{
    if (!co_await steps.probeKeyStore()) {
        steps.attachKeyStoreError();
        co_return;
    }
    std::exception_ptr failure;
    try {
        steps.buildConfigs();
        // Asked once and used twice, so the backend set-up and the recovery below act on the same
        // answer.
        const bool stationSessionStored = co_await steps.hasStoredStationSession();
        co_await steps.initBackend(stationSessionStored);
        if (stationSessionStored)
            co_await steps.recoverStationSession();
        // No screen exists before this, so every screen sees a loaded store.
        co_await steps.loadKvStore();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (crashReports) {
            try {
                // An exception_ptr cannot be inspected directly; rethrowing it gives back the
                // type, from which the report takes its name and text.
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
    // Set before the first step, so errors reported during start-up already reach this sink.
    appErrorReporter().setSink(captureReportMessage);
    co_await startApp(steps, crashReports);
}
