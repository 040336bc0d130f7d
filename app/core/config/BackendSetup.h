#pragma once

#include "core/config/AppConfig.h"

#include <memory>

class BackendClient;
class SessionStorage;

// A main backend client of the program: PKCE, automatic refresh, its user session in the storage
// (the SecureSessionStore under authStorageKey() when no station session is stored, the
// EmptySessionStorage on a station computer). Start-up makes one per run and restores the stored
// session with its auth().initialize().
std::shared_ptr<BackendClient> createMainBackendClient(
    const AppConfig& config, std::shared_ptr<SessionStorage> sessionStorage);

// A new, independent client on the same project for the station itself: automatic refresh, PKCE,
// no session storage (the station keeps its session on its own).
std::shared_ptr<BackendClient> createStationBackendClient(const StationBackendConfig& config);
