/*
 * Maps a root screen value to a newly built widget. The screens do not switch to one another
 * directly: their callbacks set flags on the shared root request controller. Most screens are
 * wrapped in a PlacedView, whose builder function receives the parent the screen is made with.
 */
#include "shell/rootapp/AppScreens.h"

#include "account/AccountMfaScreen.h"
#include "account/AccountSignInScreen.h"
#include "account/AuthProviders.h"
#include "core/scope/AppScope.h"
#include "kit/widgets/PlacedView.h"
#include "l10n/LocalizationScope.h"
#include "shell/cashier/QuarnCashierScreen.h"
#include "shell/rootapp/RootRequests.h"
#include "shell/station/StationCashierView.h"
#include "station/QuarnStartScreen.h"
#include "station/StationHome.h"
#include "station/StationPinSetup.h"
#include "station/StationProviders.h"

namespace {

// The callbacks hold the request controller and the station session by shared pointer, so both
// stay alive as long as the actions do.
StationHomeActions stationHomeActions(AppScope& scope)
{
    const std::shared_ptr<RootRequestController> requests = scope.read(rootRequestProvider);
    StationHomeActions actions;
    actions.requestAccountSignIn = [requests] { requests->setStationAccountSignInRequested(true); };
    actions.requestPinSetup = [requests] { requests->setStationPinSetupRequested(true); };
    actions.requestStartScreen = [requests] { requests->setStartScreenRequested(true); };
    actions.cashierView = buildStationCashierView;
    const auto station = scope.read(stationSessionProvider);
    actions.openHelperActivation = [station](QWidget* context, StationPerson helper) {
        return openHelperActivation(context, station, std::move(helper));
    };
    return actions;
}

// backToStation clears the same flag that the station home's requestStartScreen sets, so the two
// must stay a pair.
QuarnStartActions startActions(AppScope& scope)
{
    const std::shared_ptr<RootRequestController> requests = scope.read(rootRequestProvider);
    QuarnStartActions actions;
    actions.showAccountSignIn = [requests] { requests->setAccountSignInRequested(true); };
    actions.backToStation = [requests] { requests->setStartScreenRequested(false); };
    return actions;
}

} // namespace

RootScreenFactory appScreenFactory(AppScope& scope)
{
    // Only the address is kept, so the scope must outlive the returned factory.
    AppScope* shared = &scope;
    return [shared](RootScreen screen, const RootScreenParts& parts) -> QWidget* {
        switch (screen) {
        case RootScreen::stationHome:
            return new StationHome(shared->read(stationSessionProvider), stationHomeActions(*shared));
        // Both sign-in values build the same screen; what differs between them comes in through
        // parts.signInActions.
        case RootScreen::accountSignInWithChoices:
        case RootScreen::accountSignInWithCancel: {
            // parts is a reference good only for this call, so the builder gets its own copy of
            // what it needs and does not depend on when it runs.
            const std::function<QWidget*(bool)> actions = parts.signInActions;
            const auto service = shared->read(authServiceProvider);
            return new PlacedView([service, actions](QWidget* parent) {
                return new AccountSignInScreen(service, QStringLiteral("quarn"), actions, parent);
            });
        }
        case RootScreen::accountMfa: {
            const auto service = shared->read(authServiceProvider);
            const std::function<void()> signOut = parts.signOut;
            // The text is looked up from the parent, so it can be fetched only inside the builder.
            return new PlacedView([service, signOut](QWidget* parent) {
                return new AccountMfaScreen(service, signOut, QStringLiteral("quarn"),
                    appLocalizationsOf(parent).theCashDeskIsProtectedBy(), parent);
            });
        }
        case RootScreen::signedInHome:
            return new PlacedView([](QWidget* parent) { return new QuarnCashierScreen(parent); });
        case RootScreen::startScreen:
            // The actions are made now, when the factory is called, and not when the view builds
            // the screen.
            return new PlacedView([actions = startActions(*shared)](
                                      QWidget* parent) { return new QuarnStartScreen(actions, parent); });
        case RootScreen::staffPinSetup:
            return new PlacedView([parts](QWidget* parent) {
                return new StationPinSetupScreen(parts.pinSetupDone, parts.pinSetupCancel, parent);
            });
        // A value added to RootScreen without a case here ends up as a placeholder.
        default:
            return buildPlaceholderScreen(screen, parts);
        }
    };
}
