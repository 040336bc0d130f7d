#pragma once

#include "admin/AdminCalls.h"
#include "core/records/VenueSettings.h"

#include <QCoroTask>
#include <QJsonObject>

class AppScope;

// The venue's effective settings, and whether the reply held them: a reply without them (or with
// them in another shape than a map) gives the defaults, which must never be saved over the venue's.
struct VenueSettingsReply {
    VenueSettings settings;
    bool readable = false;
};
QCoro::Task<VenueSettingsReply> fetchVenueSettings(AppScope& scope, AdminVenue venue);
// Saves the given members of the settings; the others stay as they are.
QCoro::Task<void> sendVenueSettings(AppScope& scope, AdminVenue venue, QJsonObject settings);
