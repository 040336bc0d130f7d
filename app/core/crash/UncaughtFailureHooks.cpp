/*
 * Two process-wide hooks turn an uncaught exception and a fatal Qt message into a type, a text and
 * a mechanism, which storeFatal hands to the process's client. Both share one flag, so a fatal
 * failure that leads to another leaves a single report. Each hook then passes control to the
 * handler that was in place before it, if there was one.
 */
#include "core/crash/UncaughtFailureHooks.h"

#include "core/crash/CrashReportClient.h"
#include "core/crash/NativeCrashHandler.h"
#include "core/errors/AppError.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

std::terminate_handler g_previousTerminate = nullptr;
QtMessageHandler g_previousMessageHandler = nullptr;
// A failure while a report is being stored must not recurse into another report.
std::atomic_flag g_storing = ATOMIC_FLAG_INIT;

void storeFatal(const QString& type, const QString& value, const QString& mechanism)
{
    CrashReportClient* client = crashReportClient();
    // Without a client the flag stays clear. Once set it is not cleared again, so the first
    // failure that finds a client is the one reported.
    if (!client || g_storing.test_and_set())
        return;
    // An empty result means nothing was stored, so the native handler is not told to skip its own
    // crash file.
    if (!client->storeFatal(type, value, mechanism).isEmpty())
        noteFatalReportStored();
}

[[noreturn]] void onTerminate()
{
    QString type = u"std::terminate"_s;
    QString value = u"terminate called without an active exception"_s;
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            type = errorTypeName(error);
            value = errorText(error);
        } catch (...) {
            type = u"UnknownThrow"_s;
            value = u"an exception of a type that is not std::exception"_s;
        }
    }
    storeFatal(type, value, u"terminate"_s);
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        storeFatal(u"QtFatalMsg"_s, message, u"qt_fatal"_s);
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void installUncaughtFailureHooks()
{
    // A second installation would save these hooks as their own predecessors, and each would then
    // call itself without end.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previousTerminate = std::set_terminate(onTerminate);
    g_previousMessageHandler = qInstallMessageHandler(onQtMessage);
}
