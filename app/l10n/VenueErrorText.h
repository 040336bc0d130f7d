#pragma once

#include "core/errors/VenueErrorTable.h"
#include "l10n/VenueLocalizations.h"

#include <QObject>
#include <QString>

#include <exception>

// The venue catalogue's text for one message of the error table.
QString venueErrorMessageText(const VenueLocalizations& catalogue, const VenueErrorChoice& choice);

// Any failure as a text in the catalogue's language: the code table, then permission and
// second-factor codes, the offline text, or the generic text (with the code when the server sent
// one). Never fails.
QString venueErrorText(const VenueLocalizations& catalogue, const std::exception& error);

// The same for a screen that caught the failure as such.
QString readVenueErrorText(
    const QObject* screen, const VenueLocalizations& catalogue, const std::exception& error);

// A failure as it was thrown, in the language of the screen's catalogue. A throw that is no
// std::exception, or none at all, reads as the generic text.
QString readVenueErrorText(const QObject* screen, const std::exception_ptr& failure);
