#include "station/StationProviders.h"

const Provider<bool> stationModeFlagProvider("stationModeFlagProvider", [](ProviderRef&) { return false; });

const Provider<StationCallErrorHook> stationCallErrorHookProvider("stationCallErrorHookProvider",
    [](ProviderRef&) -> StationCallErrorHook { return [](const QString&) { return false; }; });
