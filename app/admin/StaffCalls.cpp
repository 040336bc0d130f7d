/*
 * Turns each staff, PIN and tag operation into one call of a named server function and reads the
 * replies that carry data into records. Calls about the organisation go straight to callOrgRpc,
 * while callVenueFunction adds the venue for those that need it. The saves of helpers and tags go
 * through callAdminWrite instead, so saveTagCall puts the venue in itself.
 */
#include "admin/StaffCalls.h"

#include "admin/WritesUnderWay.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QJsonObject> callVenueFunction(
    AppScope& scope, AdminVenue venue, QString function, QJsonObject parameters)
{
    // The parameters are taken by value, so this changes the coroutine's own copy; a p_venue
    // already in them is replaced.
    parameters.insert(u"p_venue"_s, venue.venueId);
    const QJsonValue reply = co_await callOrgRpc(scope, venue.orgId, function, parameters);
    co_return jsonMapOrEmpty(reply);
}

} // namespace

QCoro::Task<QList<VenueStaffMember>> fetchStaffList(AppScope& scope, QString orgId)
{
    // Held in a variable because the same name goes into the call and into the check of its reply.
    const QString function = u"lodan_venue_staff_list"_s;
    const QJsonValue reply = co_await callOrgRpc(scope, orgId, function, {});
    QList<VenueStaffMember> staff;
    for (const QJsonObject& map : requireReplyList(requireReplyMap(reply, function), u"staff"_s))
        staff.append(readVenueStaffMember(map));
    co_return staff;
}

// helperSaveParameters builds the call without checking the names or dates; that check is
// helperInputProblem and has to come before this call.
QCoro::Task<void> saveHelperCall(AppScope& scope, QString orgId, VenueHelperInput input)
{
    const QJsonObject parameters = helperSaveParameters(input);
    QCoro::Task<QJsonValue> call = callAdminWrite(scope, orgId, u"lodan_venue_helper_save"_s, parameters);
    // The reply is dropped. An exception from the write leaves through this co_await and reaches
    // whoever awaits the save.
    co_await std::move(call);
}

QCoro::Task<void> staffPinCall(AppScope& scope, QString orgId, QString personId, bool invalidate)
{
    const QJsonObject parameters { { u"p_person"_s, personId } };
    // Chosen before the call: GCC destroys a conditional's copy in an awaited call's arguments twice.
    const QString function = invalidate ? u"lodan_venue_pin_reset"_s : u"lodan_venue_pin_unblock"_s;
    co_await callOrgRpc(scope, orgId, function, parameters);
}

QCoro::Task<void> resetHelperPinCall(AppScope& scope, QString orgId, QString helperId)
{
    const QJsonObject parameters { { u"p_helper"_s, helperId } };
    co_await callOrgRpc(scope, orgId, u"lodan_venue_helper_pin_reset"_s, parameters);
}

QCoro::Task<void> holdHelperPinCall(AppScope& scope, QString orgId, QString helperId, bool hold)
{
    const QJsonObject parameters { { u"p_helper"_s, helperId }, { u"p_hold"_s, hold } };
    co_await callOrgRpc(scope, orgId, u"lodan_venue_helper_pin_hold"_s, parameters);
}

QCoro::Task<HelperPinCodeGrant> createHelperPinCode(AppScope& scope, AdminVenue venue, QString helperId)
{
    const QJsonObject parameters { { u"p_helper"_s, helperId } };
    const QJsonObject reply
        = co_await callVenueFunction(scope, venue, u"lodan_venue_helper_pin_code_create"_s, parameters);
    co_return readHelperPinCodeGrant(reply);
}

QCoro::Task<VenueTagsList> fetchTagsList(AppScope& scope, AdminVenue venue)
{
    const QJsonObject reply = co_await callVenueFunction(scope, venue, u"lodan_venue_tags_list"_s, {});
    co_return readTagsList(reply);
}

QCoro::Task<void> saveTagCall(AppScope& scope, AdminVenue venue, QJsonObject parameters)
{
    // tagSaveParameters knows nothing of the venue, so its id is added here.
    parameters.insert(u"p_venue"_s, venue.venueId);
    QCoro::Task<QJsonValue> call = callAdminWrite(scope, venue.orgId, u"lodan_venue_tag_save"_s, parameters);
    co_await std::move(call);
}
