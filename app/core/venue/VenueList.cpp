/*
 * Turns the server's venue list into records and picks the venue to open by default.
 * loadVenueList() sorts the outcomes of the call: a reply is read into a list, a refusal of access
 * becomes a list without venues, and any other error is thrown on. Refusals are recognised by the
 * server code found in the exception.
 */
#include "core/venue/VenueList.h"

#include "core/errors/ServerErrorCode.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<VenueQuarnEntry> readQuarnEntry(const QJsonValue& value)
{
    const std::optional<QJsonObject> map = asJsonMap(value);
    if (!map)
        return std::nullopt;
    VenueQuarnEntry entry;
    const QString mode = jsonText(map->value(u"mode"_s));
    // Only the exact text "write" is taken over. Any other mode leaves "none", and if the status
    // is missing too, notSetUp() is true.
    if (mode == u"write"_s)
        entry.mode = mode;
    entry.status = jsonTextOrNull(map->value(u"status"_s));
    return entry;
}

} // namespace

VenueRecord readVenueRecord(const QJsonObject& map)
{
    VenueRecord venue;
    venue.venueId = jsonText(map.value(u"venue_id"_s));
    venue.name = jsonText(map.value(u"name"_s));
    venue.isHome = jsonIsTrue(map.value(u"is_home"_s));
    venue.enabled = jsonIsNotFalse(map.value(u"enabled"_s));
    // A value that is no map gives no entry at all, and programNotSetUp() is then false.
    venue.quarn = readQuarnEntry(map.value(u"quarn"_s));
    venue.canEnableError = jsonTextOrNull(map.value(u"can_enable_error"_s));
    return venue;
}

VenueList readVenueList(const QJsonObject& reply)
{
    VenueList list;
    list.rank = readJsonInt(reply.value(u"rank"_s), 0);
    for (const QJsonObject& venue : jsonMapList(reply.value(u"venues"_s)))
        list.venues.append(readVenueRecord(venue));
    return list;
}

bool isVenueAccessError(const std::exception& error)
{
    // An error without a server code is no refusal, so loadVenueList() throws it on.
    const std::optional<ServerErrorCode> code = splitServerErrorCode(error);
    return code
        && (code->code == u"forbidden"_s || code->code == u"mfa_required"_s || code->code == u"mfa_stale"_s);
}

bool isSecondFactorRefusal(const std::exception& error)
{
    const std::optional<ServerErrorCode> code = splitServerErrorCode(error);
    // Leaves out "forbidden", which a second factor would not lift; whatever matches here is an
    // access error too.
    return code && (code->code == u"mfa_required"_s || code->code == u"mfa_stale"_s);
}

QCoro::Task<VenueList> loadVenueList(std::shared_ptr<const RpcClient> client, QString orgId)
{
    QJsonObject reply;
    bool refused = false;
    bool secondFactor = false;
    try {
        reply = co_await callOrgRpcMap(client, orgId, u"lodan_venue_list"_s);
    } catch (const std::exception& error) {
        if (!isVenueAccessError(error))
            throw;
        refused = true;
        secondFactor = isSecondFactorRefusal(error);
    }
    VenueList list;
    // The rank stays 0 and the venues empty. The flag is true after "mfa_stale", for example, and
    // false after "forbidden".
    if (refused)
        list.secondFactorRefused = secondFactor;
    else
        list = readVenueList(reply);
    co_return list;
}

std::optional<VenueRecord> defaultVenue(const QList<VenueRecord>& venues)
{
    // The home venue wins even when it is switched off: with A enabled and B home but disabled, B
    // is chosen.
    for (const VenueRecord& venue : venues)
        if (venue.isHome)
            return venue;
    for (const VenueRecord& venue : venues)
        if (venue.enabled)
            return venue;
    if (venues.isEmpty())
        return std::nullopt;
    return venues.first();
}
