/*
 * Wraps the admin area's server functions for stations, passes and helpers as coroutines that
 * return typed records. Each call packs its arguments into a JSON object with p_ keys, awaits the
 * reply and hands it to a reader for the record type, unless the caller needs no result. Calls
 * bound to a venue mostly share callVenueMap(), while those that need only the organisation use
 * callOrgRpc() directly. No state is kept between calls.
 */
#include "admin/AdminCalls.h"

#include "admin/WritesUnderWay.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"
#include "kit/format/DateTimeFormat.h"

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QJsonObject> callVenueMap(
    AppScope& scope, AdminVenue venue, QString function, QJsonObject parameters)
{
    // Adds the venue to whatever the caller passed, so callers of this helper leave p_venue out;
    // an empty object becomes one with p_venue alone.
    parameters.insert(u"p_venue"_s, venue.venueId);
    const QJsonValue reply = co_await callOrgRpc(scope, venue.orgId, function, parameters);
    QJsonObject map = requireReplyMap(reply, function);
    co_return map;
}

QString stationFunction(StationAction action)
{
    // Without a default branch the compiler can warn when a new StationAction has no function name
    // here. The return after the switch is reached only by a value outside the enumeration.
    switch (action) {
    case StationAction::resume:
        return u"lodan_venue_station_resume"_s;
    case StationAction::extend:
        return u"lodan_venue_station_extend"_s;
    case StationAction::revoke:
        return u"lodan_venue_station_revoke"_s;
    }
    return {};
}

} // namespace

QCoro::Task<VenueStationList> fetchStationList(AppScope& scope, AdminVenue venue)
{
    const QJsonObject reply = co_await callVenueMap(scope, venue, u"lodan_venue_station_list"_s, {});
    co_return readStationList(reply);
}

QCoro::Task<void> runStationCall(AppScope& scope, QString orgId, StationAction action, QString stationId)
{
    // The station is addressed by its id within the organisation, so no venue is sent. The reply
    // is awaited but not read.
    const QJsonObject parameters { { u"p_station"_s, stationId } };
    co_await callOrgRpc(scope, orgId, stationFunction(action), parameters);
}

QCoro::Task<VenueStationCode> createStationCodeCall(
    AppScope& scope, AdminVenue venue, QString label, StationKind kind)
{
    // Named once because the call and the check of its reply both need it.
    const QString function = u"lodan_venue_station_code_create"_s;
    // This call does not pass through callVenueMap(), so p_venue is set here by hand. Every kind
    // other than axis is sent as "lodan".
    const QJsonObject parameters { { u"p_venue"_s, venue.venueId }, { u"p_label"_s, label },
        { u"p_kind"_s, kind == StationKind::axis ? u"axis"_s : u"lodan"_s } };
    QCoro::Task<QJsonValue> call = callAdminWrite(scope, venue.orgId, function, parameters);
    const QJsonValue reply = co_await std::move(call);
    co_return readStationCode(requireReplyMap(reply, function));
}

QCoro::Task<QList<VenueStationEvent>> fetchStationLog(
    AppScope& scope, AdminVenue venue, StationLogRange range)
{
    // Both ends of the range travel as day keys, so a time of day plays no part in the query.
    const QJsonObject parameters { { u"p_from"_s, formatDayKey(range.from) },
        { u"p_to"_s, formatDayKey(range.to) } };
    const QJsonObject reply = co_await callVenueMap(scope, venue, u"lodan_venue_station_log"_s, parameters);
    co_return readStationEvents(reply);
}

QCoro::Task<QList<VenuePass>> fetchPassList(AppScope& scope, AdminVenue venue)
{
    const QJsonObject reply = co_await callVenueMap(scope, venue, u"lodan_venue_pass_list"_s, {});
    QList<VenuePass> passes;
    // Passes keep the order of the reply, and an empty list gives an empty result.
    for (const QJsonObject& map : requireReplyList(reply, u"passes"_s))
        passes.append(readVenuePass(map));
    co_return passes;
}

QCoro::Task<QList<VenueHelper>> fetchHelpers(AppScope& scope, QString orgId)
{
    // Helpers are asked for by organisation, so the result is not narrowed to one venue.
    const QString function = u"lodan_venue_helper_list"_s;
    const QJsonValue reply = co_await callOrgRpc(scope, orgId, function, {});
    QList<VenueHelper> helpers;
    for (const QJsonObject& map : requireReplyList(requireReplyMap(reply, function), u"helpers"_s))
        helpers.append(readVenueHelper(map));
    co_return helpers;
}

QCoro::Task<QList<VenueHelper>> fetchActiveHelpers(AppScope& scope, QString orgId)
{
    QList<VenueHelper> helpers = co_await fetchHelpers(scope, orgId);
    // The server sends all helpers and the inactive ones are dropped here, so this costs the same
    // request as fetchHelpers().
    helpers.removeIf([](const VenueHelper& helper) { return !helper.active; });
    co_return helpers;
}

QCoro::Task<VenueHelperPinList> fetchHelperPinList(AppScope& scope, AdminVenue venue)
{
    const QJsonObject reply = co_await callVenueMap(scope, venue, u"lodan_venue_helper_pin_list"_s, {});
    co_return readHelperPinList(reply);
}

QCoro::Task<void> revokePassCall(AppScope& scope, QString orgId, QString passId)
{
    const QJsonObject parameters { { u"p_pass"_s, passId } };
    co_await callOrgRpc(scope, orgId, u"lodan_venue_pass_revoke"_s, parameters);
}

QCoro::Task<VenuePassCode> createPassCode(
    AppScope& scope, AdminVenue venue, QString kind, std::optional<QString> helperId)
{
    // The helper id is sent only when it fits the kind: "helper" with an id gives p_kind and
    // p_helper, while "kiosk" with an id gives p_kind alone and the id is ignored.
    QJsonObject parameters { { u"p_kind"_s, kind } };
    if (kind == u"helper"_s && helperId)
        parameters.insert(u"p_helper"_s, *helperId);
    const QJsonObject reply
        = co_await callVenueMap(scope, venue, u"lodan_venue_pass_code_create"_s, parameters);
    co_return readVenuePassCode(reply);
}

QCoro::Task<QList<VenuePassLogEntry>> fetchPassLog(AppScope& scope, AdminVenue venue, QDate day)
{
    // One call covers a single day; a longer span needs one call for each day.
    const QJsonObject parameters { { u"p_day"_s, formatDayKey(day) } };
    const QJsonObject reply = co_await callVenueMap(scope, venue, u"lodan_venue_pass_log"_s, parameters);
    QList<VenuePassLogEntry> rows;
    for (const QJsonObject& map : requireReplyList(reply, u"rows"_s))
        rows.append(readVenuePassLogEntry(map));
    co_return rows;
}
