#pragma once

#include "core/errors/VenueErrorTable.h"
#include "core/errors/VenueErrorTranslator.h"
#include "l10n/VenueLocalizations.h"

#include <QObject>
#include <QString>

#include <exception>

// The venue catalogue's text for one message of the error table.
QString venueErrorMessageText(const VenueLocalizations& catalogue, const VenueErrorChoice& choice);

// Any failure as a text in the catalogue's language: the code table, then the translator when given,
// then permission and second-factor codes, the offline text, or the generic text (with the code when
// the server sent one). Never fails.
QString venueErrorText(const VenueLocalizations& catalogue, const std::exception& error,
    const VenueErrorTranslator& translator = {});

// venueErrorText with the translator that the screen's provider scope supplies
// (venueErrorTranslatorProvider), else that of its localisation scope.
QString readVenueErrorText(
    const QObject* screen, const VenueLocalizations& catalogue, const std::exception& error);
