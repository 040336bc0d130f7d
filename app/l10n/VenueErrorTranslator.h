#pragma once

#include <QString>

#include <exception>
#include <functional>

// An optional step of venueErrorText between the code table and the generic texts:
// (error, the catalogue's locale name) -> text. None by default.
using VenueErrorTranslator = std::function<QString(const std::exception& error, const QString& localeName)>;
