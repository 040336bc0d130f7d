/*
 * Starts from the pass hook overrides and adds one that opens the venue tags dialog, so code
 * reading that provider needs no dependency on the dialog.
 */
#include "shell/startup/FeatureHandOvers.h"

#include "admin/VenueTagsDialog.h"
#include "cashier/CashierHandOvers.h"
#include "station/StationProviders.h"

std::vector<ProviderOverride> featureHandOverOverrides()
{
    std::vector<ProviderOverride> overrides = stationPassHookOverrides();
    overrides.push_back(venueTagsEditorProvider.overrideWithValue(
        [](QWidget* context, QString orgId, QString venueId) -> QCoro::Task<bool> {
            return runVenueTagsDialog(context, std::move(orgId), std::move(venueId));
        }));
    return overrides;
}
