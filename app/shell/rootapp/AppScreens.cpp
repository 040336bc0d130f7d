#include "shell/rootapp/AppScreens.h"

#include "core/scope/AppScope.h"
#include "shell/rootapp/RootRequests.h"
#include "shell/station/StationCashierView.h"
#include "station/StationHome.h"
#include "station/StationProviders.h"

namespace {

StationHomeActions stationHomeActions(AppScope& scope)
{
    const std::shared_ptr<RootRequestController> requests = scope.read(rootRequestProvider);
    StationHomeActions actions;
    actions.requestAccountSignIn = [requests] { requests->setStationAccountSignInRequested(true); };
    actions.requestPinSetup = [requests] { requests->setStationPinSetupRequested(true); };
    actions.requestStartScreen = [requests] { requests->setStartScreenRequested(true); };
    actions.cashierView = buildStationCashierView;
    return actions;
}

} // namespace

RootScreenFactory appScreenFactory(AppScope& scope)
{
    AppScope* shared = &scope;
    return [shared](RootScreen screen, const RootScreenParts& parts) -> QWidget* {
        switch (screen) {
        case RootScreen::stationHome:
            return new StationHome(shared->read(stationSessionProvider), stationHomeActions(*shared));
        default:
            return buildPlaceholderScreen(screen, parts);
        }
    };
}
