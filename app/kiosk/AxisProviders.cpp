#include "kiosk/AxisProviders.h"

#include "core/rpc/RpcProviders.h"
#include "core/scope/DisposingHandle.h"
#include "core/store/StoreProviders.h"
#include "kiosk/QuarnAxisController.h"
#include "kiosk/QuarnAxisStore.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/ShotOwnerKeys.h"
#include "station/StationProviders.h"

using namespace Qt::StringLiterals;

namespace {

// Who works under a pass: its token and the owner key of its entries.
using PassIdentity = std::optional<std::pair<QString, QString>>;

PassIdentity identityOf(const std::optional<QuarnPass>& pass)
{
    if (!pass)
        return std::nullopt;
    return std::pair { pass->token, shotOwnerKey(*pass) };
}

// Tells when the present pass changes hands; a refresh of the same pass is no change.
class PassIdentityWatcher : public QObject {
    Q_OBJECT
public:
    PassIdentityWatcher(QuarnPassController* passes, PassIdentity identity, QObject* parent)
        : QObject(parent)
    {
        connect(passes, &QuarnPassController::stateChanged, this, [this, passes, identity] {
            if (identityOf(passes->presentPass()) != identity)
                Q_EMIT identityChanged();
        });
    }

Q_SIGNALS:
    void identityChanged();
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
        const PassIdentity identity = identityOf(passes->presentPass());
        std::weak_ptr<QuarnPassController> weakPasses = passes;
        // The pass only while it is the one this controller was made for.
        auto currentAxisPass = [weakPasses, identity]() -> std::optional<QuarnPass> {
            const std::shared_ptr<QuarnPassController> live = weakPasses.lock();
            if (!live)
                return std::nullopt;
            std::optional<QuarnPass> present = live->presentPass();
            if (identityOf(present) != identity)
                return std::nullopt;
            return present;
        };
        auto onPassRejected
            = [weakPasses](PassRefusalReason reason) { return rejectLivePass(weakPasses, reason); };
        QuarnAxisController::Options options;
        options.refreshInterval = ref.read(axisRefreshIntervalProvider);
        const std::shared_ptr<QuarnAxisController> controller
            = QuarnAxisController::create(ref.read(quarnRpcClientProvider), std::move(currentAxisPass),
                ref.read(quarnAxisStoreProvider), std::move(onPassRejected), options);
        auto* watcher = new PassIdentityWatcher(passes.get(), identity, controller.get());
        ref.invalidateWhen(watcher, &PassIdentityWatcher::identityChanged);
        return disposingHandle(controller);
    });

#include "AxisProviders.moc"
