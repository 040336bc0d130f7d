#include "shell/startup/Program.h"

#include "core/async/DetachedTask.h"
#include "core/config/BuildSettings.h"
#include "core/crash/CrashReportClient.h"
#include "core/crash/CrashReporting.h"
#include "core/crash/NativeCrashHandler.h"
#include "core/crash/NativeCrashReports.h"
#include "core/crash/UncaughtFailureHooks.h"
#include "core/log/LocalLog.h"
#include "core/store/EarlyReadKeyStore.h"
#include "core/store/KeychainStore.h"
#include "core/store/PendingWrites.h"
#include "core/store/Preferences.h"
#include "core/store/StoredKeys.h"
#include "shell/rootapp/AppScreens.h"
#include "shell/rootapp/RootApp.h"
#include "shell/startup/AppEnvironment.h"
#include "shell/startup/AppStartup.h"
#include "shell/startup/AppWindow.h"
#include "shell/startup/KeyStoreCheck.h"
#include "shell/startup/PlatformPlugins.h"
#include "shell/startup/ProgramLanguage.h"
#include "shell/startup/QuitSignals.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The options first, then the client; a malformed DSN leaves reporting off but never stops the start.
std::unique_ptr<CrashReportClient> startCrashReporting(const std::optional<QString>& dsn)
{
    const bool testFlag = false;
    CrashReportOptions options = quarnCrashReportOptions(
        crashReportEnvironment(testFlag, QStringLiteral(QUARN_ENVIRONMENT)), crashReportRelease());
    if (dsn)
        options.dsn = *dsn;
    std::unique_ptr<CrashReportClient> client;
    try {
        client = std::make_unique<CrashReportClient>(options);
    } catch (const CrashDsnError& error) {
        qWarning().noquote() << "Crash reporting is off:" << error.text();
        options.dsn.clear();
        client = std::make_unique<CrashReportClient>(options);
    }
    setCrashReportClient(client.get());
    configureReportScope(*client);
    installUncaughtFailureHooks();
    installNativeCrashHandler(client->options());
    // What the last run left: its native crash, then every stored report.
    takeNativeCrashFiles(*client);
    client->sendPending();
    return client;
}

// What start-up reads of the key ring: the stored sessions of the station and of the user, and the
// kiosk pass that the first screen depends on.
QStringList startupReadKeys(const ProgramOptions& options)
{
    const AppConfig config = options.backend ? *options.backend : buildAppConfig();
    return { QString::fromLatin1(kStationSessionKey), authStorageKey(config.projectUrl),
        QString::fromLatin1(kQuarnPassKey) };
}

} // namespace

std::unique_ptr<Program> Program::start(ProgramOptions options)
{
    std::unique_ptr<Program> program(new Program);
    registerPlatformPlugins(appPlatformPlugins());
    useProgramLanguage(options.locale ? *options.locale : programLocale());
    installLocalLog(defaultLocalLogFolder());
    program->m_crashReports = startCrashReporting(options.crashReportDsn);

    // Start-up's reads of the key ring start before the window is made, and are answered while it is.
    const std::shared_ptr<EarlyReadKeyStore> keyStore = std::make_shared<EarlyReadKeyStore>(
        options.keyStore ? options.keyStore : std::make_shared<KeychainStore>(), startupReadKeys(options));
    // And with them the probe that a computer without a stored session waits for after them.
    auto probe = std::make_shared<StartedKeyStoreProbe>(keyStoreCanBeMissing(), keyStore);
    std::shared_ptr<Preferences> preferences
        = options.preferences ? options.preferences : Preferences::openDefault();
    program->m_window = std::make_unique<AppWindow>();
    // Once start-up shows what it came to, every read goes to the key ring again.
    QObject::connect(
        program->m_window.get(), &AppWindow::rootAttached, program->m_window.get(),
        [keyStore] { keyStore->release(); }, Qt::SingleShotConnection);
    program->m_startup = std::make_unique<AppStartup>(
        *program->m_window, keyStore, preferences,
        [](AppScope& scope, QWidget* parent) {
            return new RootApp(scope, appRootScreenWiring(scope), appScreenFactory(scope), parent);
        },
        std::move(options.standIns), options.backend);
    program->m_startup->setCrashReports(program->m_crashReports.get());
    program->m_startup->useStartedProbe(std::move(probe));

    // A signal closes the window, also a kiosk's, which its close button cannot; the event loop
    // then ends with 0.
    QPointer<AppWindow> window = program->m_window.get();
    program->m_quitOnSignals = std::make_unique<QuitOnSignals>([window] {
        qCInfo(lcStartup) << "quitting on a signal";
        if (window)
            window->closeToQuit();
        QApplication::quit();
    });
    program->m_window->show();
    qCInfo(lcStartup) << "window shown";
    runDetached(appRunner(program->m_crashReports.get(), *program->m_startup), u"startup.run"_s);
    return program;
}

void Program::finishPendingWrites()
{
    if (!PendingWrite::waitUntilNone(std::chrono::seconds(5)))
        qCWarning(lcStartup) << "quit with key-store writes unfinished";
}

Program::~Program()
{
    m_quitOnSignals.reset();
    m_window.reset();
    m_startup.reset();
    if (crashReportClient() == m_crashReports.get())
        setCrashReportClient(nullptr);
}
