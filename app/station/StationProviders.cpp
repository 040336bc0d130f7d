/*
 * Builds the station's services for the scope: clients, settings, hooks and the session controller
 * that stationSessionProvider assembles from them. The session and the pass controller act on each
 * other, through passHook in one direction and stationPassHookOverrides in the other. Each side
 * looks the other up when a hook runs, so neither has to exist before the other. These hooks hold
 * a plain pointer to the scope and must not run after it is gone.
 */
#include "station/StationProviders.h"

#include "core/async/DetachedTask.h"
#include "core/backend/BackendClient.h"
#include "core/config/ConfigProviders.h"
#include "core/config/PlatformName.h"
#include "core/rpc/RpcCall.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/DisposingHandle.h"
#include "core/store/StoreProviders.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/PassProviders.h"
#include "kiosk/QuarnAxisController.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/ShotQueue.h"
#include "station/StationBackendSession.h"

namespace {

using namespace Qt::StringLiterals;

// Both parameters are taken by value because a coroutine keeps its own copies across a suspension,
// while a reference could outlive the caller's object.
QCoro::Task<void> saveStaffPinWith(std::shared_ptr<BackendClient> client, StationPinHash hash)
{
    QJsonObject parameters;
    parameters.insert(u"p_salt"_s, hash.salt);
    parameters.insert(u"p_hash"_s, hash.hash);
    parameters.insert(u"p_iterations"_s, hash.iterations);
    // The length cannot be told from the hash, so it is sent beside it; the setup screen accepts
    // six digits only.
    parameters.insert(u"p_pin_length"_s, 6);
    // The call is made outside the await and its reply held: GCC 12 destroys temporaries of an
    // awaited expression and a discarded awaited result twice.
    QCoro::Task<QJsonValue> call = RpcClient(std::move(client)).call(u"set_my_staff_pin"_s, parameters);
    // The reply's content is not examined: finishing normally means saved, and a failure reaches
    // the caller as an exception.
    const QJsonValue reply = co_await std::move(call);
    Q_UNUSED(reply);
}

} // namespace

const Provider<StationRpcClient> stationApiProvider("stationApiProvider", [](ProviderRef& ref) {
    return StationRpcClient { callWithStationClient(ref.watch(stationBackendProvider)),
        std::chrono::seconds(15) };
});

const Provider<std::shared_ptr<StationBackendSession>> stationBackendSessionProvider(
    "stationBackendSessionProvider", [](ProviderRef& ref) {
        return std::make_shared<StationBackendSession>(
            ref.read(stationBackendProvider), ref.read(secureKeyStoreProvider));
    });

// Both modes are constants here; a scope can replace them with an override, in the way
// stationPassHookOverrides replaces the pass hooks.
const Provider<bool> stationModeProvider("stationModeProvider", [](ProviderRef&) { return true; });
const Provider<bool> computerModeProvider("computerModeProvider", [](ProviderRef&) { return true; });

// The value is a function, so the time is taken at each call and not once when the provider is
// built.
const Provider<StationSessionController::Clock> stationClockProvider(
    "stationClockProvider", [](ProviderRef&) -> StationSessionController::Clock {
        return [] { return std::chrono::system_clock::now(); };
    });

// Sixty seconds, stored as 60000 milliseconds.
const Provider<std::optional<std::chrono::milliseconds>> stationTickProvider("stationTickProvider",
    [](ProviderRef&) -> std::optional<std::chrono::milliseconds> { return std::chrono::seconds(60); });

const Provider<QString> stationPlatformProvider(
    "stationPlatformProvider", [](ProviderRef&) -> QString { return platformName(); });

// The default is a function that does nothing, not an empty std::function: the session's hook
// calls it without a test, and an empty one would throw.
const Provider<std::function<void()>> checkCashierIdleProvider(
    "checkCashierIdleProvider", [](ProviderRef&) -> std::function<void()> { return [] {}; });

const Provider<std::function<void(QuarnPass)>> flushQueueWithPassProvider(
    "flushQueueWithPassProvider", [](ProviderRef& ref) -> std::function<void(QuarnPass)> {
        AppScope* scope = &ref.scope();
        return [scope](QuarnPass pass) {
            // The delivery is started and not awaited, so the caller goes on to end the pass while
            // entries may still be under way.
            runDetached(flushQueueWithPass(scope->read(quarnRpcClientProvider),
                            scope->read(quarnAxisStoreProvider), std::move(pass)),
                u"quarn_axis.final_flush"_s);
        };
    });

const Provider<std::shared_ptr<StationSessionController>> stationSessionProvider(
    "stationSessionProvider", [](ProviderRef& ref) {
        // The hooks below run after this builder has returned, so they capture the scope and not
        // the builder's ref.
        AppScope* scope = &ref.scope();
        StationSessionController::Dependencies deps;
        deps.api = ref.read(stationApiProvider);
        deps.backend = ref.read(stationBackendSessionProvider);
        deps.stationMode = ref.read(stationModeProvider);
        deps.clock = ref.read(stationClockProvider);
        deps.tickInterval = ref.read(stationTickProvider);
        deps.platformName = ref.read(stationPlatformProvider);
        // onStationPassChange: a pass from an unlock becomes the station-mode pass; when the
        // station no longer has one, its unsent entries get a last delivery and it ends.
        // Until an unlock hands over a pass there is no station-mode pass to end, and the pass
        // controller is left to whoever needs it.
        auto delivered = std::make_shared<bool>(false);
        // The flag sits behind a shared pointer because a std::function can be copied and all
        // copies must see one state. Traced: an empty pass before any unlock returns at once; a
        // pass sets the flag and is accepted; the next empty pass clears it, delivers and drops; a
        // further empty one returns at once again.
        deps.passHook = [scope, delivered](std::optional<QuarnPass> pass) {
            if (!pass && !*delivered)
                return;
            // Looked up only after the early return, so a station that was never unlocked does not
            // ask for the pass controller here.
            const std::shared_ptr<QuarnPassController> passes = scope->read(quarnPassProvider);
            if (pass) {
                *delivered = true;
                passes->acceptStationPass(std::move(*pass));
                return;
            }
            *delivered = false;
            // The delivery needs the pass itself, so it is fetched and handed over before
            // dropStationPass ends it. With no pass present the drop still happens.
            if (passes->stationMode()) {
                if (const std::optional<QuarnPass> present = passes->presentPass())
                    scope->read(flushQueueWithPassProvider)(*present);
            }
            passes->dropStationPass();
        };
        deps.checkCashierIdle = [scope] { scope->read(checkCashierIdleProvider)(); };
        return disposingHandle(StationSessionController::create(std::move(deps)));
    });

std::vector<ProviderOverride> stationPassHookOverrides()
{
    std::vector<ProviderOverride> overrides;
    overrides.push_back(passStationHooksProvider.overrideWith([](ProviderRef& ref) {
        AppScope* scope = &ref.scope();
        PassStationHooks hooks;
        // This lambda is not a coroutine; it just hands on the controller's task, so its captures
        // need not outlive the call.
        hooks.end = [scope]() -> QCoro::Task<void> {
            return scope->read(stationSessionProvider)->endStationSession();
        };
        hooks.refused = [scope](PassRefusalReason reason) {
            scope->read(stationSessionProvider)->onStationPassRefused(reason);
        };
        return hooks;
    }));
    return overrides;
}

const Provider<bool> stationModeFlagProvider("stationModeFlagProvider", [](ProviderRef& ref) {
    const std::shared_ptr<StationSessionController> session = ref.read(stationSessionProvider);
    // The active state is read once per evaluation; this signal is what makes the provider
    // evaluate again.
    ref.invalidateWhen(session.get(), &StationSessionController::sessionActiveChanged);
    return session->isSessionActive();
});

// A reference and not a second provider, so both names share one value and one override.
const Provider<bool>& stationSessionActiveProvider = stationModeFlagProvider;

const Provider<StationCallErrorHook> stationCallErrorHookProvider(
    "stationCallErrorHookProvider", [](ProviderRef& ref) -> StationCallErrorHook {
        // Held weakly so that a hook kept by a call client does not keep the session alive.
        std::weak_ptr<StationSessionController> session = ref.read(stationSessionProvider);
        return [session](const QString& message) {
            const std::shared_ptr<StationSessionController> live = session.lock();
            // The locked pointer keeps the session in place for the length of the call. A session
            // can be disposed while others still hold it, so that is tested too; in both cases the
            // answer is false.
            return live && !live->isDisposed() && live->handleStationCallError(message);
        };
    });

const Provider<SaveStaffPin> saveStaffPinProvider(
    "saveStaffPinProvider", [](ProviderRef& ref) -> SaveStaffPin {
        std::shared_ptr<BackendClient> client = ref.read(backendClientProvider);
        // The coroutine receives its own copy of the client pointer, so a save under way does not
        // depend on this function object staying alive.
        return [client](StationPinHash hash) { return saveStaffPinWith(client, std::move(hash)); };
    });

// Loads the stored queue just to count it; nothing here invalidates the value, so entries added or
// sent later do not change it.
const Provider<int> unsentShotCountProvider("unsentShotCountProvider",
    [](ProviderRef& ref) { return int(loadShotQueue(*ref.read(shotQueueStoreProvider)).size()); });
