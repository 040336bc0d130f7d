#pragma once

#include "admin/AdminCalls.h"
#include "core/records/VenueSettings.h"

#include <QCoroTask>
#include <QJsonObject>

class AppScope;

// The venue's effective settings; a reply without them gives the defaults.
QCoro::Task<VenueSettings> fetchVenueSettings(AppScope& scope, AdminVenue venue);
// Saves the given members of the settings; the others stay as they are.
QCoro::Task<void> sendVenueSettings(AppScope& scope, AdminVenue venue, QJsonObject settings);
