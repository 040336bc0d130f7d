#pragma once

#include "core/records/StationPinHash.h"
#include "core/rpc/CallWrappers.h"
#include "core/rpc/StationCallErrorHook.h"
#include "core/scope/AppScope.h"
#include "kiosk/PassProviders.h"
#include "kiosk/QuarnPass.h"
#include "station/StationSessionController.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QuarnPassController;
class SecureKeyStore;
class StationBackendSession;

// The station's server-call client on the station's own backend client, 15 s time-out.
extern const Provider<StationRpcClient> stationApiProvider;
// The keeper of the station's own backend session, over stationBackendProvider and the secure store.
extern const Provider<std::shared_ptr<StationBackendSession>> stationBackendSessionProvider;
// Whether this build may act as a station.
extern const Provider<bool> stationModeProvider;
// Whether the program runs on a computer (codes are typed there; a phone scans them).
extern const Provider<bool> computerModeProvider;
extern const Provider<StationSessionController::Clock> stationClockProvider;
// The period of the station check; none runs no timer.
extern const Provider<std::optional<std::chrono::milliseconds>> stationTickProvider;
// The operating system's name in lower case, sent with a claim.
extern const Provider<QString> stationPlatformProvider;

// Hooks that other features fill in, called through the scope. The cashier lock's idle check, run when the
// application comes back to the foreground.
extern const Provider<std::function<void()>> checkCashierIdleProvider;
// The last delivery of a station-mode pass's unsent firing-line entries when that pass ends; not
// awaited.
extern const Provider<std::function<void(QuarnPass)>> flushQueueWithPassProvider;

extern const Provider<std::shared_ptr<StationSessionController>> stationSessionProvider;
// The pass's hooks into the station session (kiosk/PassProviders.h), for the scope's overrides.
std::vector<ProviderOverride> stationPassHookOverrides();

// True while the station session is unlocked or locked; re-evaluated only when that turns.
extern const Provider<bool> stationModeFlagProvider;
// The same provider under the name the station screens watch.
extern const Provider<bool>& stationSessionActiveProvider;
// The station session's handleStationCallError; answers false once the session is gone.
extern const Provider<StationCallErrorHook> stationCallErrorHookProvider;

// Saves a new PIN of the signed-in person with the main backend client.
using SaveStaffPin = std::function<QCoro::Task<void>(StationPinHash)>;
extern const Provider<SaveStaffPin> saveStaffPinProvider;
// How many outbox entries, own and foreign, wait on this device (read once, when first asked).
extern const Provider<int> unsentShotCountProvider;
