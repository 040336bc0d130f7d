#include "core/config/BackendSetup.h"

#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/errors/AppError.h"
#include "core/store/SessionStorage.h"

#include <QUrl>

namespace {

std::shared_ptr<BackendClient>& mainClientSlot()
{
    static std::shared_ptr<BackendClient> client;
    return client;
}

} // namespace

QCoro::Task<void> initBackend(AppConfig config, std::shared_ptr<SessionStorage> sessionStorage)
{
    if (mainClientSlot())
        co_return;
    BackendClientOptions options;
    options.auth.sessionStorage = sessionStorage;
    options.auth.pkceFlow = true;
    options.auth.autoRefreshToken = true;
    mainClientSlot()
        = BackendClient::create(QUrl(config.projectUrl), config.publishableKey, std::move(options));
    co_await mainClientSlot()->auth().initialize();
}

std::shared_ptr<BackendClient> mainBackendClient()
{
    if (!mainClientSlot())
        throw StateError(QStringLiteral("the backend client is not initialised"));
    return mainClientSlot();
}

std::shared_ptr<BackendClient> createStationBackendClient(const StationBackendConfig& config)
{
    BackendClientOptions options;
    options.auth.sessionStorage = nullptr;
    options.auth.pkceFlow = true;
    options.auth.autoRefreshToken = true;
    return BackendClient::create(QUrl(config.projectUrl()), config.publishableKey(), std::move(options));
}
