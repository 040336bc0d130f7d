/*
 * Reads and saves one venue's settings through the organisation's RPC calls. Neither coroutine
 * catches anything, so a failed call reaches the caller as an exception.
 */
#include "admin/VenueSettingsCalls.h"

#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"

using namespace Qt::StringLiterals;

QCoro::Task<VenueSettingsReply> fetchVenueSettings(AppScope& scope, AdminVenue venue)
{
    const QString function = u"lodan_venue_settings_get"_s;
    QJsonObject parameters;
    parameters.insert(u"p_venue"_s, venue.venueId);
    const QJsonValue reply = co_await callOrgRpc(scope, venue.orgId, function, parameters);
    const QJsonValue effective = jsonMapOrEmpty(reply).value(u"effective"_s);
    VenueSettingsReply read;
    read.settings = readVenueSettings(jsonMapOrEmpty(effective));
    // Judged on the raw value: after readVenueSettings, defaults and settings that really came can
    // no longer be told apart.
    read.readable = effective.isObject();
    co_return read;
}

QCoro::Task<void> sendVenueSettings(AppScope& scope, AdminVenue venue, QJsonObject settings)
{
    const QString function = u"lodan_venue_settings_save"_s;
    QJsonObject parameters;
    parameters.insert(u"p_venue"_s, venue.venueId);
    parameters.insert(u"p_settings"_s, settings);
    co_await callOrgRpc(scope, venue.orgId, function, parameters);
}
