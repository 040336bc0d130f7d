/*
 * Chooses the RPC client that the program's calls go through. rpcClientProvider watches the
 * station-mode flag and passes on either the station-aware client or a plain one, and the override
 * at the end makes appRpcClientProvider follow that choice.
 */
#include "station/StationRpcProviders.h"

#include "core/config/ConfigProviders.h"
#include "core/rpc/RpcProviders.h"
#include "station/StationProviders.h"

const Provider<std::shared_ptr<const StationModeRpcClient>> stationModeRpcClientProvider(
    "stationModeRpcClientProvider", [](ProviderRef& ref) -> std::shared_ptr<const StationModeRpcClient> {
        const std::shared_ptr<StationBackend> station = ref.watch(stationBackendProvider);
        // Only this backend type offers the change signal. With another one the client is rebuilt
        // just when a watched provider changes.
        if (auto config = dynamic_cast<const StationBackendConfig*>(station.get()))
            ref.invalidateWhen(config, &StationBackendConfig::stationClientChanged);
        std::shared_ptr<BackendClient> client = station->stationClient();
        // The main client is watched only on this path, so its changes do not rebuild a client
        // that runs on the station's own.
        if (!client)
            client = ref.watch(backendClientProvider);
        return std::make_shared<StationModeRpcClient>(
            std::move(client), ref.read(stationCallErrorHookProvider));
    });

const Provider<std::shared_ptr<const RpcClient>> rpcClientProvider(
    "rpcClientProvider", [](ProviderRef& ref) -> std::shared_ptr<const RpcClient> {
        if (ref.watch(stationModeFlagProvider))
            return ref.watch(stationModeRpcClientProvider);
        return std::make_shared<RpcClient>(ref.watch(backendClientProvider));
    });

ProviderOverride appRpcClientFollowingStationMode()
{
    return appRpcClientProvider.overrideWith([](ProviderRef& ref) { return ref.watch(rpcClientProvider); });
}
