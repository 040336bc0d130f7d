#include "kiosk/AxisProviders.h"

#include "core/rpc/RpcProviders.h"
#include "core/scope/DisposingHandle.h"
#include "core/store/StoreProviders.h"
#include "kiosk/PassProviders.h"
#include "kiosk/QuarnAxisController.h"
#include "kiosk/QuarnAxisStore.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/ShotOwnerKeys.h"

using namespace Qt::StringLiterals;

namespace {

// The pass a controller works under: the present one for as long as it is the same person's, so a
// refresh that renews the token or adds the actor identifier goes on under the new pass.
struct FollowedPass {
    std::optional<QuarnPass> pass;

    // The present pass when it is still this person's; follows it.
    std::optional<QuarnPass> follow(const std::optional<QuarnPass>& present)
    {
        if (!pass || !present || !sameEntryOwner(*pass, *present))
            return std::nullopt;
        pass = present;
        return present;
    }
};

// Tells when the present pass is another person's, or none, or comes where there was none.
class PassOwnerWatcher : public QObject {
    Q_OBJECT
public:
    PassOwnerWatcher(QuarnPassController* passes, std::shared_ptr<FollowedPass> followed, QObject* parent)
        : QObject(parent)
    {
        connect(passes, &QuarnPassController::stateChanged, this, [this, passes, followed] {
            const std::optional<QuarnPass> present = passes->presentPass();
            if (!present && !followed->pass)
                return;
            if (!followed->follow(present))
                Q_EMIT ownerChanged();
        });
    }

Q_SIGNALS:
    void ownerChanged();
};

// Tells the pass controller, while there is one, that the server refused its pass. A plain function
// of copies, so the step does not depend on the callback that started it.
QCoro::Task<void> rejectLivePass(std::weak_ptr<QuarnPassController> passes, PassRefusalReason reason)
{
    const std::shared_ptr<QuarnPassController> live = passes.lock();
    if (!live)
        co_return;
    QCoro::Task<void> rejecting = live->onPassRejected(reason);
    co_await std::move(rejecting);
}

} // namespace

const Provider<std::shared_ptr<QuarnAxisStore>> quarnAxisStoreProvider("quarnAxisStoreProvider",
    [](ProviderRef& ref) { return std::make_shared<QuarnAxisStore>(ref.read(shotQueueStoreProvider)); });

const Provider<std::optional<std::chrono::milliseconds>> axisRefreshIntervalProvider(
    "axisRefreshIntervalProvider",
    [](ProviderRef&) -> std::optional<std::chrono::milliseconds> { return std::chrono::seconds(5); });

const Provider<std::shared_ptr<QuarnAxisController>> quarnAxisProvider(
    "quarnAxisProvider", [](ProviderRef& ref) {
        const std::shared_ptr<QuarnPassController> passes = ref.read(quarnPassProvider);
        auto followed = std::make_shared<FollowedPass>(FollowedPass { passes->presentPass() });
        std::weak_ptr<QuarnPassController> weakPasses = passes;
        // The present pass at every use, while it is the person's this controller was made for.
        auto currentAxisPass = [weakPasses, followed]() -> std::optional<QuarnPass> {
            const std::shared_ptr<QuarnPassController> live = weakPasses.lock();
            if (!live)
                return std::nullopt;
            return followed->follow(live->presentPass());
        };
        auto onPassRejected
            = [weakPasses](PassRefusalReason reason) { return rejectLivePass(weakPasses, reason); };
        QuarnAxisController::Options options;
        options.refreshInterval = ref.read(axisRefreshIntervalProvider);
        const std::shared_ptr<QuarnAxisController> controller
            = QuarnAxisController::create(ref.read(quarnRpcClientProvider), std::move(currentAxisPass),
                ref.read(quarnAxisStoreProvider), std::move(onPassRejected), options);
        auto* watcher = new PassOwnerWatcher(passes.get(), followed, controller.get());
        ref.invalidateWhen(watcher, &PassOwnerWatcher::ownerChanged);
        return disposingHandle(controller);
    });

#include "AxisProviders.moc"
