#pragma once

#include "core/rpc/CallWrappers.h"
#include "core/rpc/RpcClient.h"
#include "core/scope/AppScope.h"

#include <memory>

// The client that screens and callOrgRpc read. Without override an RpcClient on the main backend
// client; start-up overrides it to follow the station mode (station/StationRpcProviders.h).
extern const Provider<std::shared_ptr<const RpcClient>> appRpcClientProvider;

// The kiosk's client on the main backend client, with the 15 s time-out.
extern const Provider<QuarnRpcClient> quarnRpcClientProvider;
