#pragma once

#include "core/scope/AppScope.h"
#include "station/StationCallErrorHook.h"

// True while the station session is unlocked or locked. The station session controller feeds it;
// until that controller is in the scope no station session can be active, so it is false.
extern const Provider<bool> stationModeFlagProvider;

// The station session's handleStationCallError. Until the controller is in the scope the hook
// acts on nothing and answers false.
extern const Provider<StationCallErrorHook> stationCallErrorHookProvider;
