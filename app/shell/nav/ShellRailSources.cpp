/*
 * Fills the rail's set of callbacks from the account, the cash desk's lock and the station
 * screens. The callbacks read the controllers at the moment they are called, so the rail gets
 * current values, and watch tells it when to ask again. The organisations and the selection are
 * held by shared pointers inside the callbacks, the lock only by a weak one.
 */
#include "shell/nav/ShellRailSources.h"

#include "account/AccountOrganisations.h"
#include "account/lock/CashierLockController.h"
#include "account/lock/CashierLockProviders.h"
#include "kit/widgets/PlacedView.h"
#include "station/StationPinSetup.h"
#include "station/StationRegisterDialog.h"

// The screens that feed these sources plug their providers in here as they arrive.
const Provider<ShellRailSources> shellRailSourcesProvider("shellRailSourcesProvider", [](ProviderRef& ref) {
    ShellRailSources sources;
    // Both callbacks are copied into the inner function, so they stay valid whenever the view
    // builds the screen.
    sources.buildStaffPinSetup = [](std::function<void()> done, std::function<void()> cancel) -> QWidget* {
        return new PlacedView(
            [done, cancel](QWidget* parent) { return new StationPinSetupScreen(done, cancel, parent); });
    };
    sources.openStaffStationRegister = [](QWidget* context, QString orgId, QString venueId) {
        showStaffStationRegisterDialog(context, std::move(orgId), std::move(venueId));
    };
    // The account's clubs as far as they are loaded; reading them here never starts a load.
    const std::shared_ptr<AccountOrganisationsController> organisations
        = ref.watch(accountOrganisationsProvider);
    const std::shared_ptr<SelectedOrganisation> selected = ref.read(selectedOrganisationId);
    sources.clubs = [organisations, selected] {
        ShellClubs clubs;
        // Any state other than a loaded list leaves clubs empty, while the selected id is still
        // filled in.
        if (const auto* loaded = std::get_if<QList<AccountOrganisation>>(&organisations->peek()))
            for (const AccountOrganisation& organisation : *loaded)
                clubs.clubs.append(organisation.venueOrganisation());
        clubs.selectedClubId = selected->id();
        return clubs;
    };
    sources.clearSelectedClub = [selected] { selected->set(std::nullopt); };
    // The cash desk's lock, where a fingerprint can open it again.
    const std::shared_ptr<CashierLockController> lock = ref.read(cashierLockProvider);
    // The sources do not keep the lock alive: once it is gone, the lock is no longer offered and
    // lockCashier does nothing.
    std::weak_ptr<CashierLockController> weakLock = lock;
    sources.cashierLockOffered = [weakLock] {
        const std::shared_ptr<CashierLockController> live = weakLock.lock();
        return live && live->state().canLock();
    };
    sources.lockCashier = [weakLock] {
        if (const std::shared_ptr<CashierLockController> live = weakLock.lock())
            live->lockCashier();
    };
    // The context is the receiver of the connections, so Qt drops them when it is destroyed and
    // changed is not called after that. The lock is connected only if it is alive when watch is
    // called.
    sources.watch = [organisations, selected, weakLock](QObject* context, std::function<void()> changed) {
        QObject::connect(organisations.get(), &AccountOrganisationsController::changed, context, changed);
        QObject::connect(selected.get(), &SelectedOrganisation::changed, context, changed);
        if (const std::shared_ptr<CashierLockController> live = weakLock.lock())
            QObject::connect(live.get(), &CashierLockController::stateChanged, context, changed);
    };
    return sources;
});
