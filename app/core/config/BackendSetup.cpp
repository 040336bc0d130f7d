/*
 * Creates the program's backend clients from their configurations, both with PKCE and automatic
 * refresh; they differ in where the session is kept.
 */
#include "core/config/BackendSetup.h"

#include "core/backend/BackendClient.h"
#include "core/store/SessionStorage.h"

#include <QUrl>

std::shared_ptr<BackendClient> createMainBackendClient(
    const AppConfig& config, std::shared_ptr<SessionStorage> sessionStorage)
{
    BackendClientOptions options;
    // The caller's storage is handed on to the client through its options.
    options.auth.sessionStorage = std::move(sessionStorage);
    options.auth.pkceFlow = true;
    options.auth.autoRefreshToken = true;
    return BackendClient::create(QUrl(config.projectUrl), config.publishableKey, std::move(options));
}

std::shared_ptr<BackendClient> createStationBackendClient(const StationBackendConfig& config)
{
    BackendClientOptions options;
    // No storage is given, so this session cannot overwrite the stored user session.
    options.auth.sessionStorage = nullptr;
    options.auth.pkceFlow = true;
    options.auth.autoRefreshToken = true;
    return BackendClient::create(QUrl(config.projectUrl()), config.publishableKey(), std::move(options));
}
