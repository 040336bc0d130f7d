#pragma once

#include "core/config/AppConfig.h"
#include "core/scope/AppScope.h"
#include "shell/startup/StartupSequence.h"

#include <functional>
#include <memory>
#include <vector>

class AppWindow;
class Preferences;
class SecureKeyStore;
class SessionStorage;

// The three overrides of the provider scope, in their order: the configuration, the station's
// backend binding, and the screens' RPC client following the station-aware choice.
std::vector<ProviderOverride> startupOverrides(
    const AppConfig& config, std::shared_ptr<StationBackendConfig> stationConfig);

// Where the main backend client keeps its user session: nowhere on a computer with a stored station
// session, else in the secure key store under authStorageKey.
std::shared_ptr<SessionStorage> mainSessionStorage(
    bool stationSessionStored, std::shared_ptr<SecureKeyStore> keyStore, const QString& projectUrl);

// The application's start-up steps. The station session's two steps are the station's own and are
// handed in; whatever recovery keeps (the watch of the station's sign-in) lives as long as this.
class AppStartup : public StartupSteps {
public:
    using HasStoredStationSession = std::function<QCoro::Task<bool>(const StationBackendConfig&)>;
    using RecoverStationSession = std::function<QCoro::Task<void>(std::shared_ptr<StationBackendConfig>)>;
    // The root view inside the scope; the window takes it.
    using RootFactory = std::function<QWidget*(AppScope&)>;

    // testOverrides: further overrides for a test's scope (stores in memory); none in the application.
    AppStartup(AppWindow& window, std::shared_ptr<SecureKeyStore> keyStore,
        std::shared_ptr<Preferences> preferences, HasStoredStationSession hasStored,
        RecoverStationSession recover, RootFactory rootFactory,
        std::vector<ProviderOverride> testOverrides = {});
    ~AppStartup() override;

    QCoro::Task<bool> probeKeyStore() override;
    void buildConfigs() override;
    QCoro::Task<bool> hasStoredStationSession() override;
    QCoro::Task<void> initBackend(bool stationSessionStored) override;
    QCoro::Task<void> recoverStationSession() override;
    QCoro::Task<void> loadKvStore() override;
    void attachRootApp() override;
    void attachKeyStoreError() override;
    void attachStartupError(std::exception_ptr error) override;

    AppScope* scope() const { return m_scope.get(); }
    // The crash-report client that the key-store retry reports to.
    void setCrashReports(CrashReportClient* client) { m_crashReports = client; }

private:
    AppWindow& m_window;
    std::shared_ptr<SecureKeyStore> m_keyStore;
    std::shared_ptr<Preferences> m_preferences;
    HasStoredStationSession m_hasStored;
    RecoverStationSession m_recover;
    RootFactory m_rootFactory;
    std::vector<ProviderOverride> m_testOverrides;
    CrashReportClient* m_crashReports = nullptr;
    AppConfig m_config;
    std::shared_ptr<StationBackendConfig> m_stationConfig;
    std::unique_ptr<AppScope> m_scope;
};
