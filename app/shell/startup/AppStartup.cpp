/*
 * Carries out the single steps of start-up; the caller decides their order. buildConfigs must come
 * before initBackend, recoverStationSession and prepareRootApp, which use the configuration and
 * station objects it makes. The steps pass results on through the members: the key store, the
 * preferences and the main client end up as overrides in the scope, and the root view is built on
 * that scope. The window shows either that root, the key-store error or the start-up error.
 */
#include "shell/startup/AppStartup.h"

#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/config/BackendSetup.h"
#include "core/config/ConfigProviders.h"
#include "core/errors/AppError.h"
#include "core/rpc/RpcProviders.h"
#include "core/store/KvStore.h"
#include "core/store/SecureSessionStore.h"
#include "core/store/SessionStorage.h"
#include "core/store/StoreProviders.h"
#include "core/store/StoredKeys.h"
#include "shell/rootapp/ActivityWrapper.h"
#include "shell/startup/AppWindow.h"
#include "shell/startup/FeatureHandOvers.h"
#include "shell/startup/KeyStoreCheck.h"
#include "shell/startup/KeyStoreErrorApp.h"
#include "shell/startup/StartupErrorView.h"
#include "station/StationBackendSession.h"
#include "station/StationProviders.h"
#include "station/StationRpcProviders.h"

#include <utility>

// Objects that start-up already made are handed to the scope here, so that the screens share them
// instead of creating their own.
std::vector<ProviderOverride> startupOverrides(const AppConfig& config,
    std::shared_ptr<StationBackendConfig> stationConfig,
    std::shared_ptr<StationBackendSession> stationSession, StartupStores stores)
{
    std::vector<ProviderOverride> overrides;
    overrides.push_back(appConfigProvider.overrideWithValue(config));
    // A null store or client adds no override, which leaves that provider with its own way of
    // making the value.
    if (stores.mainClient)
        overrides.push_back(backendClientProvider.overrideWithValue(std::move(stores.mainClient)));
    if (stores.keyStore)
        overrides.push_back(secureKeyStoreProvider.overrideWithValue(std::move(stores.keyStore)));
    if (stores.preferences)
        overrides.push_back(preferencesProvider.overrideWithValue(std::move(stores.preferences)));
    overrides.push_back(
        stationBackendProvider.overrideWithValue(std::shared_ptr<StationBackend>(std::move(stationConfig))));
    if (stationSession)
        overrides.push_back(stationBackendSessionProvider.overrideWithValue(std::move(stationSession)));
    overrides.push_back(appRpcClientFollowingStationMode());
    for (ProviderOverride& hook : cashierLockHookOverrides())
        overrides.push_back(std::move(hook));
    for (ProviderOverride& handOver : featureHandOverOverrides())
        overrides.push_back(std::move(handOver));
    return overrides;
}

std::shared_ptr<SessionStorage> mainSessionStorage(
    bool stationSessionStored, std::shared_ptr<SecureKeyStore> keyStore, const QString& projectUrl)
{
    // With empty storage the main client finds no user session to restore, even if one is still in
    // the key store.
    if (stationSessionStored)
        return std::make_shared<EmptySessionStorage>();
    return std::make_shared<SecureSessionStore>(std::move(keyStore), authStorageKey(projectUrl));
}

AppStartup::AppStartup(AppWindow& window, std::shared_ptr<SecureKeyStore> keyStore,
    std::shared_ptr<Preferences> preferences, RootFactory rootFactory,
    std::vector<ProviderOverride> testOverrides, std::optional<AppConfig> config)
    : m_window(window)
    , m_keyStore(std::move(keyStore))
    , m_preferences(std::move(preferences))
    , m_rootFactory(std::move(rootFactory))
    , m_testOverrides(std::move(testOverrides))
    , m_givenConfig(std::move(config))
{
}

AppStartup::~AppStartup() = default;

namespace {

QCoro::Task<StoredSessionRead> readSession(std::shared_ptr<SecureKeyStore> store, QString key)
{
    try {
        const std::optional<QString> stored = co_await store->read(key);
        // An empty text counts as no session, the same as a missing entry.
        co_return stored && !stored->isEmpty() ? StoredSessionRead::found : StoredSessionRead::none;
    } catch (...) {
        // Whether the store fails is the probe's question.
    }
    co_return StoredSessionRead::failed;
}

} // namespace

QCoro::Task<StoredSessionRead> AppStartup::readStoredSessions()
{
    // A local configuration is used because this step does not rely on buildConfigs having filled
    // m_config.
    const AppConfig config = m_givenConfig ? *m_givenConfig : buildAppConfig();
    const QString stationKey = QString::fromLatin1(kStationSessionKey);
    const QString userKey = authStorageKey(config.projectUrl);
    // Both asked before either answer is awaited.
    QCoro::Task<StoredSessionRead> station = readSession(m_keyStore, stationKey);
    // A QCoro task starts running when it is called, so both reads are under way before the first
    // co_await below.
    QCoro::Task<StoredSessionRead> user = readSession(m_keyStore, userKey);
    const StoredSessionRead stationRead = co_await std::move(station);
    const StoredSessionRead userRead = co_await std::move(user);
    // One session found outweighs a failed read of the other; none is reported only when both
    // reads succeeded and found nothing. For example, station failed and user found gives found,
    // while station failed and user none gives failed.
    if (stationRead == StoredSessionRead::found || userRead == StoredSessionRead::found)
        co_return StoredSessionRead::found;
    if (stationRead == StoredSessionRead::failed || userRead == StoredSessionRead::failed)
        co_return StoredSessionRead::failed;
    co_return StoredSessionRead::none;
}

QCoro::Task<bool> AppStartup::probeKeyStore()
{
    // The exchange empties the member, so the started probe answers one call and the next call
    // runs a new probe.
    if (const std::shared_ptr<StartedKeyStoreProbe> started = std::exchange(m_startedProbe, nullptr))
        return started->answer();
    return ::probeKeyStore(keyStoreCanBeMissing(), m_keyStore);
}

void AppStartup::buildConfigs()
{
    m_config = m_givenConfig ? *m_givenConfig : buildAppConfig();
    m_stationConfig = std::make_shared<StationBackendConfig>(m_config.projectUrl, m_config.publishableKey);
    // The session keeper works on the same station configuration object that the scope later
    // receives as the station backend.
    m_stationSession = std::make_shared<StationBackendSession>(m_stationConfig, m_keyStore);
}

QCoro::Task<bool> AppStartup::hasStoredStationSession()
{
    co_return co_await ::hasStoredStationSession(m_keyStore);
}

QCoro::Task<void> AppStartup::initBackend(bool stationSessionStored)
{
    // Made before the first await: start-up may go on while the stored session is still restored.
    m_mainClient = createMainBackendClient(
        m_config, mainSessionStorage(stationSessionStored, m_keyStore, m_config.projectUrl));
    // The local pointer keeps the client alive until initialize has finished, whatever happens to
    // the member during the wait.
    const std::shared_ptr<BackendClient> client = m_mainClient;
    co_await client->auth().initialize();
}

QCoro::Task<void> AppStartup::recoverStationSession()
{
    co_await m_stationSession->recoverStationSession();
}

QCoro::Task<void> AppStartup::loadKvStore()
{
    ::loadKvStore(m_preferences);
    // Makes the function a coroutine; the loading itself is synchronous, so the task is already
    // complete when the caller gets it.
    co_return;
}

void AppStartup::prepareRootApp()
{
    // Views hold on to the scope, so a scope is never replaced while its views live.
    if (m_scope)
        return;
    // m_mainClient is taken as it is now, so initBackend must have created it by this point for
    // the scope to share it.
    std::vector<ProviderOverride> overrides = startupOverrides(m_config, m_stationConfig, m_stationSession,
        StartupStores { m_keyStore, m_preferences, m_mainClient });
    overrides.insert(overrides.end(), m_testOverrides.begin(), m_testOverrides.end());
    // The scope must exist before the root factory runs, because the root view is built against
    // it.
    m_scope = std::make_unique<AppScope>(std::move(overrides));
    // Made in the window, hidden, so that showing it does not style it a second time.
    m_preparedRoot = m_rootFactory(*m_scope, &m_window);
}

void AppStartup::attachRootApp()
{
    // Does nothing when the root was prepared earlier, and builds it now otherwise.
    prepareRootApp();
    // The pointer is null once the root has been attached or destroyed, so a second call attaches
    // nothing.
    if (QWidget* root = m_preparedRoot.data()) {
        // From here the window owns the root, and discardRootApp can no longer delete it.
        m_preparedRoot.clear();
        m_window.attach(root);
    }
}

void AppStartup::discardRootApp()
{
    QWidget* root = m_preparedRoot.data();
    // After attaching there is no prepared root, so the scope that the shown views read stays in
    // place.
    if (!root)
        return;
    m_preparedRoot.clear();
    // Never shown, and nothing of it is on the stack here: it goes before the scope its views read.
    delete root;
    // With the scope gone, the next prepareRootApp builds both the scope and the root anew.
    m_scope.reset();
}

void AppStartup::attachKeyStoreError()
{
    // Both callbacks hold this object, so it must outlive the error view: one probes the key store
    // again, the other runs the whole start-up sequence on the same steps.
    m_window.attach(
        new KeyStoreErrorApp([this] { return probeKeyStore(); }, [this] { startApp(*this, m_crashReports); }),
        QString());
}

void AppStartup::attachStartupError(std::exception_ptr error)
{
    QString reason;
    try {
        // Rethrowing is the way to reach the exception behind the pointer; one not derived from
        // std::exception leaves the reason empty.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        reason = errorText(e);
    } catch (...) {
    }
    m_window.attach(new StartupErrorView(reason));
}
