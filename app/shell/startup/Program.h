#pragma once

#include "core/config/AppConfig.h"
#include "core/scope/AppScope.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class AppStartup;
class AppWindow;
class CrashReportClient;
class Preferences;
class QuitOnSignals;
class SecureKeyStore;

// What differs between runs of the program. The program itself passes none of them; the flows of
// the test suite give a loopback backend, a key store in memory and their own preferences.
struct ProgramOptions {
    // Unset: the backend project of the build.
    std::optional<AppConfig> backend;
    // Null: the system's key ring.
    std::shared_ptr<SecureKeyStore> keyStore;
    // Null: the program's preferences file.
    std::shared_ptr<Preferences> preferences;
    // Unset: the system's language, resolved against the program's.
    std::optional<QLocale> locale;
    // Unset: the crash-report address of the build.
    std::optional<QString> crashReportDsn;
    // A test's stand-ins for what the machine and the build give: the clock, the camera, waiting
    // times, build settings. Never the wiring of the views.
    std::vector<ProviderOverride> standIns;
};

// One run of the program: its language, log, crash reports, window and start-up, everything the
// entry point does before the event loop and after it.
class Program {
public:
    // Needs an application object and a screen. Shows the window and starts start-up.
    static std::unique_ptr<Program> start(ProgramOptions options = {});
    // The views go before the scope they read, the crash-report client last.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    AppWindow& window() const { return *m_window; }
    AppStartup& startup() const { return *m_startup; }

    // After the event loop: key-store writes already under way (a session being saved) may finish.
    void finishPendingWrites();

private:
    Program() = default;

    std::unique_ptr<CrashReportClient> m_crashReports;
    std::unique_ptr<AppWindow> m_window;
    std::unique_ptr<AppStartup> m_startup;
    std::unique_ptr<QuitOnSignals> m_quitOnSignals;
};
