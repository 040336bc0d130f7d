/*
 * Wires the cash desk lock into the application scope: the authenticator for the platform, the
 * clock, the timeout, the controller built from them and the state that views read. A station flag
 * change runs through the controller, whose stateChanged signal then invalidates the state
 * provider.
 */
#include "account/lock/CashierLockProviders.h"

#include "account/AuthProviders.h"
#include "account/lock/CashierLockController.h"
#include "account/lock/FingerprintService.h"
#include "account/lock/FprintdAuthenticator.h"
#include "account/lock/StationComputerFlag.h"
#include "core/scope/DisposingHandle.h"

const Provider<std::shared_ptr<FingerprintService>> fingerprintServiceProvider(
    "fingerprintServiceProvider", [](ProviderRef&) {
#if defined(Q_OS_LINUX)
        return std::make_shared<FingerprintService>(std::make_shared<FprintdAuthenticator>());
#else
        return std::make_shared<FingerprintService>(nullptr);
#endif
    });

const Provider<std::function<QDateTime()>> cashierLockClockProvider(
    "cashierLockClockProvider", [](ProviderRef&) -> std::function<QDateTime()> {
        return [] { return QDateTime::currentDateTimeUtc(); };
    });

const Provider<std::chrono::milliseconds> cashierLockTimeoutProvider("cashierLockTimeoutProvider",
    [](ProviderRef&) -> std::chrono::milliseconds { return std::chrono::minutes(5); });

const Provider<std::shared_ptr<CashierLockController>> cashierLockProvider(
    "cashierLockProvider", [](ProviderRef& ref) {
        AppScope* scope = &ref.scope();
        CashierLockController::Dependencies deps;
        deps.auth = ref.read(authStateControllerProvider);
        deps.fingerprint = ref.read(fingerprintServiceProvider);
        deps.clock = ref.read(cashierLockClockProvider);
        deps.lockTimeout = ref.read(cashierLockTimeoutProvider);
        // Asks the flag at each call instead of copying its value, so the controller's idle rules
        // follow a change without being rebuilt. The scope is held as a plain pointer and has to
        // outlive the controller.
        deps.isStationComputer
            = [scope] { return scope->read(stationComputerFlagProvider)->isStationComputer(); };
        std::shared_ptr<CashierLockController> controller = CashierLockController::create(std::move(deps));
        // Whether the fingerprint lock applies follows the computer becoming a station or not.
        const std::shared_ptr<StationComputerFlag> station = ref.read(stationComputerFlagProvider);
        // With the controller as context object the connection ends when it is destroyed, so the
        // plain pointer in the lambda is not used afterwards. A shared pointer there would let the
        // connection keep the controller alive.
        QObject::connect(station.get(), &StationComputerFlag::changed, controller.get(),
            [raw = controller.get()] { raw->onStationChanged(); });
        return disposingHandle(controller);
    });

// Holds a copy of the state, hence the invalidation on each stateChanged; without it views would
// keep the old copy.
const Provider<CashierLockState> cashierLockStateProvider("cashierLockStateProvider", [](ProviderRef& ref) {
    const std::shared_ptr<CashierLockController> controller = ref.read(cashierLockProvider);
    ref.invalidateWhen(controller.get(), &CashierLockController::stateChanged);
    return controller->state();
});
