/*
 * Runs the firing line's server calls as coroutines: each builds its parameters, awaits
 * callQuarnRpc and, where the reply matters, turns it into a record. The pass travels in every
 * call as p_pass, and calls about one visit start from visitParameters, which adds p_visit.
 * Arguments are taken by value because a coroutine can still be suspended when the caller's own
 * variables are gone. Nothing is caught here, so a failure reaches the awaiting caller, which can
 * sort it with the functions of AxisFailures.
 */
#include "kiosk/AxisCalls.h"

#include "core/json/JsonWriting.h"

using namespace Qt::StringLiterals;

namespace {

QJsonObject passParameters(const QString& pass)
{
    return QJsonObject { { u"p_pass"_s, pass } };
}

QJsonObject visitParameters(const QString& pass, const QString& visitId)
{
    QJsonObject parameters = passParameters(pass);
    parameters.insert(u"p_visit"_s, visitId);
    return parameters;
}

} // namespace

QCoro::Task<QuarnAxisCatalog> fetchAxisCatalog(QuarnRpcClient client, QString pass)
{
    const QJsonObject parameters = passParameters(pass);
    const QJsonObject reply = co_await callQuarnRpc(std::move(client), u"quarn_catalog"_s, parameters);
    QuarnAxisCatalog catalog = parseQuarnReply(u"quarn_catalog"_s, [&] { return readAxisCatalog(reply); });
    co_return catalog;
}

QCoro::Task<QList<QuarnAxisVisit>> fetchAxisPool(QuarnRpcClient client, QString pass)
{
    const QJsonObject parameters = passParameters(pass);
    const QJsonObject reply = co_await callQuarnRpc(std::move(client), u"quarn_pool"_s, parameters);
    QList<QuarnAxisVisit> visits = parseQuarnReply(u"quarn_pool"_s, [&] { return readAxisVisits(reply); });
    co_return visits;
}

QCoro::Task<void> leaveAxisVisitCall(QuarnRpcClient client, QString pass, QString visitId)
{
    const QJsonObject parameters = visitParameters(pass, visitId);
    co_await callQuarnRpc(std::move(client), u"quarn_visit_leave"_s, parameters);
}

QCoro::Task<void> setAxisVisitLaneCall(
    QuarnRpcClient client, QString pass, QString visitId, std::optional<QString> laneId)
{
    QJsonObject parameters = visitParameters(pass, visitId);
    // The key is sent either way: a default QJsonValue is JSON null, so lane "7" gives
    // "p_lane_id":"7" and no lane gives "p_lane_id":null.
    parameters.insert(u"p_lane_id"_s, laneId ? QJsonValue(*laneId) : QJsonValue());
    co_await callQuarnRpc(std::move(client), u"quarn_visit_set_lane"_s, parameters);
}

QCoro::Task<QuarnShotResult> sendShotEntry(QuarnRpcClient client, QString pass, QuarnShotEntry entry)
{
    QJsonObject parameters = visitParameters(pass, entry.visitId);
    parameters.insert(u"p_ammo_type_id"_s, entry.ammoTypeId);
    parameters.insert(u"p_delta"_s, entry.delta);
    // The id belongs to the entry, not to the attempt, so a repeated send carries the same one,
    // even after the entry has lost its lane.
    parameters.insert(u"p_client_entry_id"_s, entry.entryId);
    parameters.insert(u"p_lane_id"_s, entry.laneId ? QJsonValue(*entry.laneId) : QJsonValue());
    // Without a creation time the key is left out altogether, unlike the lane above.
    if (entry.createdAt)
        parameters.insert(u"p_client_at"_s, jsonDateTimeText(*entry.createdAt));
    const QJsonObject reply = co_await callQuarnRpc(std::move(client), u"quarn_shot_add"_s, parameters);
    QuarnShotResult result
        = parseQuarnReply(u"quarn_shot_add"_s, [&] { return readShotResult(reply, entry.ammoTypeId); });
    co_return result;
}

QCoro::Task<ShotTotals> fetchVisitShots(QuarnRpcClient client, QString pass, QString visitId)
{
    const QJsonObject parameters = visitParameters(pass, visitId);
    const QJsonObject reply = co_await callQuarnRpc(std::move(client), u"quarn_visit_shots"_s, parameters);
    ShotTotals totals = readShotTotals(reply.value(u"totals"_s));
    co_return totals;
}
