#include "shell/nav/ShellRailSources.h"

#include "kit/widgets/PlacedView.h"
#include "station/StationPinSetup.h"
#include "station/StationRegisterDialog.h"

// The screens that feed these sources plug their providers in here as they arrive.
const Provider<ShellRailSources> shellRailSourcesProvider("shellRailSourcesProvider", [](ProviderRef&) {
    ShellRailSources sources;
    sources.buildStaffPinSetup = [](std::function<void()> done, std::function<void()> cancel) -> QWidget* {
        return new PlacedView(
            [done, cancel](QWidget* parent) { return new StationPinSetupScreen(done, cancel, parent); });
    };
    sources.openStaffStationRegister = [](QWidget* context, QString orgId, QString venueId) {
        showStaffStationRegisterDialog(context, std::move(orgId), std::move(venueId));
    };
    return sources;
});
