/*
 * Defines the two client providers; both watch the backend client's provider, so when that is
 * invalidated their values are dropped and rebuilt around the current client.
 */
#include "core/rpc/RpcProviders.h"

#include "core/config/ConfigProviders.h"

const Provider<std::shared_ptr<const RpcClient>> appRpcClientProvider(
    "appRpcClientProvider", [](ProviderRef& ref) -> std::shared_ptr<const RpcClient> {
        return std::make_shared<RpcClient>(ref.watch(backendClientProvider));
    });

const Provider<QuarnRpcClient> quarnRpcClientProvider("quarnRpcClientProvider", [](ProviderRef& ref) {
    return QuarnRpcClient { callWithUserClient(ref.watch(backendClientProvider)), std::chrono::seconds(15) };
});
