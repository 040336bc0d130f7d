#pragma once

#include "core/scope/AppScope.h"

#include <QString>

#include <exception>
#include <functional>

// An optional translation of failures into venue texts, asked after the code table and before the
// generic fallbacks: (error, the catalogue's locale name) -> text.
using VenueErrorTranslator = std::function<QString(const std::exception& error, const QString& localeName)>;

// None by default; start-up does not override it, so the step is skipped unless a scope supplies
// one.
extern const Provider<VenueErrorTranslator> venueErrorTranslatorProvider;
