#pragma once

#include "core/rpc/CallWrappers.h"
#include "core/rpc/RpcClient.h"
#include "core/scope/AppScope.h"

#include <memory>

// Follows the station-mode flag: the station-aware client while it is true, else a client on the
// main backend client.
extern const Provider<std::shared_ptr<const RpcClient>> rpcClientProvider;

// The station-aware client on the station's own client (the main one while the station has
// none), with the station session's call-error hook read once. Re-created when the station client
// changes, so it never keeps a client the station has signed out of.
extern const Provider<std::shared_ptr<const StationModeRpcClient>> stationModeRpcClientProvider;

// The override start-up gives appRpcClientProvider.
ProviderOverride appRpcClientFollowingStationMode();
