#pragma once

#include "core/config/AppConfig.h"

#include <QCoroTask>

#include <memory>

class BackendClient;
class SessionStorage;

// Initialises the main backend client once per process; a second call does nothing. The session
// storage is the SecureSessionStore under authStorageKey() when no station session is stored, and
// the EmptySessionStorage on a station computer. The sign-in layer restores the stored session.
QCoro::Task<void> initBackend(AppConfig config, std::shared_ptr<SessionStorage> sessionStorage);

// The main backend client; fails with a StateError before initBackend.
std::shared_ptr<BackendClient> mainBackendClient();

// A new, independent client on the same project for the station itself: automatic refresh, PKCE,
// no session storage (the station keeps its session on its own).
std::shared_ptr<BackendClient> createStationBackendClient(const StationBackendConfig& config);
