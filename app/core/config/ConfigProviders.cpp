/*
 * Defaults of the configuration providers, in force until start-up overrides them.
 */
#include "core/config/ConfigProviders.h"

#include "core/backend/BackendClient.h"
#include "core/errors/AppError.h"

// Throws when read, not when defined, so a forgotten override shows at first use.
const Provider<AppConfig> appConfigProvider("appConfigProvider",
    [](ProviderRef&) -> AppConfig { throw StateError(QStringLiteral("Flavor nie ustawiony")); });

// Having no station is a normal state, so this default does not throw.
const Provider<std::shared_ptr<StationBackend>> stationBackendProvider("stationBackendProvider",
    [](ProviderRef&) -> std::shared_ptr<StationBackend> { return std::make_shared<InertStationBackend>(); });

const Provider<std::shared_ptr<BackendClient>> backendClientProvider(
    "backendClientProvider", [](ProviderRef&) -> std::shared_ptr<BackendClient> {
        throw StateError(QStringLiteral("the backend client is not initialised"));
    });
