#pragma once

#include "core/config/AppConfig.h"
#include "core/scope/AppScope.h"

#include <memory>

class BackendClient;

// The build's backend binding; start-up always overrides it. Without the override reading it
// fails with the StateError "Flavor nie ustawiony".
extern const Provider<AppConfig> appConfigProvider;

// The station's backend binding; without override an inert one that holds no station client.
extern const Provider<std::shared_ptr<StationBackend>> stationBackendProvider;

// The main backend client that start-up initialised; reading it earlier fails.
extern const Provider<std::shared_ptr<BackendClient>> backendClientProvider;
