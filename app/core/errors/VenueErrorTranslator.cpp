/*
 * Defines a translator provider whose default is an empty std::function.
 */
#include "core/errors/VenueErrorTranslator.h"

const Provider<VenueErrorTranslator> venueErrorTranslatorProvider(
    "venueErrorTranslatorProvider", [](ProviderRef&) { return VenueErrorTranslator(); });
