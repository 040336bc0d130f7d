#include "shell/startup/AppEntry.h"

#include "core/async/DetachedTask.h"
#include "core/config/BuildSettings.h"
#include "core/crash/CrashReporting.h"
#include "core/crash/UncaughtFailureHooks.h"
#include "core/log/LocalLog.h"
#include "core/store/KeychainStore.h"
#include "core/store/PendingWrites.h"
#include "core/store/Preferences.h"
#include "l10n/LanguageCodes.h"
#include "shell/rootapp/AppScreens.h"
#include "shell/rootapp/RootApp.h"
#include "shell/startup/AppEnvironment.h"
#include "shell/startup/AppStartup.h"
#include "shell/startup/AppWindow.h"
#include "shell/startup/PlatformPlugins.h"
#include "shell/startup/ProgramLanguage.h"
#include "shell/startup/QuitSignals.h"

#include <QApplication>
#include <QDebug>
#include <QScreen>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

// The options first, then the client; a malformed DSN leaves reporting off but never stops the start.
std::unique_ptr<CrashReportClient> startCrashReporting()
{
    const bool testFlag = false;
    CrashReportOptions options = quarnCrashReportOptions(
        crashReportEnvironment(testFlag, QStringLiteral(QUARN_ENVIRONMENT)), crashReportRelease());
    std::unique_ptr<CrashReportClient> client;
    try {
        client = std::make_unique<CrashReportClient>(options);
    } catch (const CrashDsnError& error) {
        qWarning().noquote() << "Crash reporting is off:" << error.text();
        options.dsn.clear();
        client = std::make_unique<CrashReportClient>(options);
    }
    setCrashReportClient(client.get());
    installUncaughtFailureHooks();
    client->sendPending();
    return client;
}

} // namespace

extern "C" int quarn_app_main(int argc, char** argv)
{
    std::unique_ptr<QApplication> ownApp;
    if (!QApplication::instance())
        ownApp = std::make_unique<QApplication>(argc, argv);

    // Without a screen there is nowhere to show the window.
    if (!QGuiApplication::primaryScreen())
        return kAppEntryNoView;
    registerPlatformPlugins(appPlatformPlugins());
    useProgramLanguage(resolveAppLocale(QLocale::system().uiLanguages()));
    installLocalLog(defaultLocalLogFolder());
    const std::unique_ptr<CrashReportClient> crashReports = startCrashReporting();

    auto keyStore = std::make_shared<KeychainStore>();
    auto window = std::make_unique<AppWindow>();
    AppStartup startup(*window, keyStore, Preferences::openDefault(), [](AppScope& scope) {
        return new RootApp(scope, appRootScreenWiring(scope), appScreenFactory(scope));
    });
    startup.setCrashReports(crashReports.get());
    // A signal closes the window like its close button; the event loop then ends with 0.
    const QuitOnSignals quitOnSignals([&window] {
        qCInfo(lcStartup) << "quitting on a signal";
        if (window)
            window->close();
        QApplication::quit();
    });
    window->show();
    qCInfo(lcStartup) << "window shown";
    runDetached(appRunner(crashReports.get(), startup), u"startup.run"_s);

    const int result = QApplication::exec();
    // Key-store writes already under way (a session being saved) are let finish.
    if (!PendingWrite::waitUntilNone(std::chrono::seconds(5)))
        qCWarning(lcStartup) << "quit with key-store writes unfinished";
    // The views go before the provider scope they read.
    window.reset();
    return result;
}
