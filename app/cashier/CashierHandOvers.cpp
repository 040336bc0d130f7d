/*
 * Supplies an empty tags editor unless the scope overrides it.
 */
#include "cashier/CashierHandOvers.h"

const Provider<VenueTagsEditor> venueTagsEditorProvider(
    "venueTagsEditorProvider", [](ProviderRef&) { return VenueTagsEditor(); });
