#pragma once

#include "core/config/AppConfig.h"
#include "core/scope/AppScope.h"
#include "shell/startup/StartupSequence.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppWindow;
class BackendClient;
class Preferences;
class SecureKeyStore;
class SessionStorage;
class StartedKeyStoreProbe;
class StationBackendSession;

// What start-up made and the screens share: one key store and one preferences file (each with one
// writer), the main backend client.
struct StartupStores {
    std::shared_ptr<SecureKeyStore> keyStore;
    std::shared_ptr<Preferences> preferences;
    std::shared_ptr<BackendClient> mainClient;
};

// The overrides of the provider scope: the configuration, the station's backend binding, the
// keeper of the station's session that start-up recovered with (one per run, so no second keeper
// holds on to a client the first has signed out), start-up's stores and client, and the screens'
// RPC client following the station-aware choice.
std::vector<ProviderOverride> startupOverrides(const AppConfig& config,
    std::shared_ptr<StationBackendConfig> stationConfig,
    std::shared_ptr<StationBackendSession> stationSession, StartupStores stores);

// Where the main backend client keeps its user session: nowhere on a computer with a stored station
// session, else in the secure key store under authStorageKey.
std::shared_ptr<SessionStorage> mainSessionStorage(
    bool stationSessionStored, std::shared_ptr<SecureKeyStore> keyStore, const QString& projectUrl);

// The application's start-up steps. The station's session keeper is made with the configurations
// and lives as long as this; the scope hands out the same one.
class AppStartup : public StartupSteps {
public:
    // The root view inside the scope, made hidden in `parent` (the window, which shows it later).
    using RootFactory = std::function<QWidget*(AppScope&, QWidget* parent)>;

    // config: the backend project (the build's in the program); testOverrides: further overrides
    // for a test's scope (stores in memory), none in the program.
    AppStartup(AppWindow& window, std::shared_ptr<SecureKeyStore> keyStore,
        std::shared_ptr<Preferences> preferences, RootFactory rootFactory,
        std::vector<ProviderOverride> testOverrides = {}, std::optional<AppConfig> config = std::nullopt);
    ~AppStartup() override;

    QCoro::Task<StoredSessionRead> readStoredSessions() override;
    QCoro::Task<bool> probeKeyStore() override;
    void buildConfigs() override;
    QCoro::Task<bool> hasStoredStationSession() override;
    QCoro::Task<void> initBackend(bool stationSessionStored) override;
    QCoro::Task<void> recoverStationSession() override;
    QCoro::Task<void> loadKvStore() override;
    void prepareRootApp() override;
    void attachRootApp() override;
    void discardRootApp() override;
    void attachKeyStoreError() override;
    void attachStartupError(std::exception_ptr error) override;

    AppScope* scope() const { return m_scope.get(); }
    // None before buildConfigs.
    const std::shared_ptr<StationBackendSession>& stationSession() const { return m_stationSession; }
    // The crash-report client that the key-store retry reports to.
    void setCrashReports(CrashReportClient* client) { m_crashReports = client; }
    // A probe of the key store already under way: the first check takes its answer, every later
    // check (the key-store error's retry) probes anew.
    void useStartedProbe(std::shared_ptr<StartedKeyStoreProbe> probe) { m_startedProbe = std::move(probe); }

private:
    AppWindow& m_window;
    std::shared_ptr<SecureKeyStore> m_keyStore;
    std::shared_ptr<Preferences> m_preferences;
    RootFactory m_rootFactory;
    std::vector<ProviderOverride> m_testOverrides;
    CrashReportClient* m_crashReports = nullptr;
    std::shared_ptr<StartedKeyStoreProbe> m_startedProbe;
    std::optional<AppConfig> m_givenConfig;
    AppConfig m_config;
    std::shared_ptr<BackendClient> m_mainClient;
    std::shared_ptr<StationBackendConfig> m_stationConfig;
    std::shared_ptr<StationBackendSession> m_stationSession;
    std::unique_ptr<AppScope> m_scope;
    // Made by prepareRootApp and not yet shown.
    QPointer<QWidget> m_preparedRoot;
};
