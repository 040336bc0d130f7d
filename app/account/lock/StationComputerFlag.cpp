/*
 * Defines a provider whose factory builds the flag without a callback.
 */
#include "account/lock/StationComputerFlag.h"

const Provider<std::shared_ptr<StationComputerFlag>> stationComputerFlagProvider(
    "stationComputerFlagProvider", [](ProviderRef&) { return std::make_shared<StationComputerFlag>(); });
