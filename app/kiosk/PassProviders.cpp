/*
 * Wires the kiosk pass controller to its scope: the RPC client and the secure store are read when
 * it is made, while the two station hooks look up passStationHooksProvider at each call. A hook
 * that is not set does nothing.
 */
#include "kiosk/PassProviders.h"

#include "core/rpc/RpcProviders.h"
#include "core/scope/DisposingHandle.h"
#include "core/store/StoreProviders.h"

namespace {

// Finishes at once, so the pass can await its station end hook even when none is set.
QCoro::Task<void> noStationToEnd()
{
    co_return;
}

} // namespace

const Provider<std::shared_ptr<SecureKeyStore>> quarnPassStoreProvider(
    "quarnPassStoreProvider", [](ProviderRef& ref) { return ref.read(secureKeyStoreProvider); });

const Provider<PassStationHooks> passStationHooksProvider(
    "passStationHooksProvider", [](ProviderRef&) { return PassStationHooks(); });

const Provider<std::shared_ptr<QuarnPassController>> quarnPassProvider(
    "quarnPassProvider", [](ProviderRef& ref) {
        // The hooks run after this lambda has returned, so they capture the scope, which must
        // outlive them, and not ref.
        AppScope* scope = &ref.scope();
        QuarnPassController::Dependencies deps;
        deps.kiosk = ref.read(quarnRpcClientProvider);
        deps.store = ref.read(quarnPassStoreProvider);
        // Read when called: the station session may be made after the pass.
        deps.stationEndHook = [scope]() -> QCoro::Task<void> {
            const PassStationHooks hooks = scope->read(passStationHooksProvider);
            if (hooks.end)
                return hooks.end();
            return noStationToEnd();
        };
        deps.stationRefusalHook = [scope](PassRefusalReason reason) {
            const PassStationHooks hooks = scope->read(passStationHooksProvider);
            if (hooks.refused)
                hooks.refused(reason);
        };
        return disposingHandle(QuarnPassController::create(std::move(deps)));
    });
