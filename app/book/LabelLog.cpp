/*
 * Fetches a visit's labels and the log of their changes from the server and turns the JSON replies
 * into records. Each fetch makes one call for the visit, passes the reply through requireReplyMap
 * and hands the result to a reader.
 */
#include "book/LabelLog.h"

#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"

using namespace Qt::StringLiterals;

VenueLabelLogEntry readLabelLogEntry(const QJsonValue& value)
{
    const QJsonObject map = jsonMapOrEmpty(value);
    std::optional<QDateTime> at = jsonDateTimeOrNull(map.value(u"at"));
    // A missing time stays none; a present one keeps its instant and is only expressed in the
    // local zone.
    if (at)
        at = at->toLocalTime();
    return VenueLabelLogEntry { .kind = jsonText(map.value(u"kind")),
        .at = at,
        .by = jsonTextOrNull(map.value(u"by")),
        .oldValue = jsonTextOrNull(map.value(u"old")),
        .newValue = jsonTextOrNull(map.value(u"new")) };
}

QList<VenueLabelLogEntry> readLabelLogEntries(const QJsonValue& reply)
{
    QList<VenueLabelLogEntry> entries;
    for (const QJsonObject& map : jsonMapList(jsonMapOrEmpty(reply).value(u"entries")))
        entries << readLabelLogEntry(map);
    return entries;
}

// The ids are taken by value, so the coroutine's frame owns them across the wait; `scope` is a
// reference and must outlive the call.
QCoro::Task<VenueVisitLabels> fetchVisitLabels(AppScope& scope, QString orgId, QString visitId)
{
    const QJsonObject parameters { { u"p_visit"_s, visitId } };
    const QJsonValue reply = co_await callOrgRpc(scope, orgId, u"lodan_venue_visit_labels_get"_s, parameters);
    const VenueVisitLabels labels
        = readVisitLabels(requireReplyMap(reply, u"lodan_venue_visit_labels_get"_s));
    co_return labels;
}

QCoro::Task<QList<VenueLabelLogEntry>> fetchVisitLabelLog(AppScope& scope, QString orgId, QString visitId)
{
    const QJsonObject parameters { { u"p_visit"_s, visitId } };
    const QJsonValue reply = co_await callOrgRpc(scope, orgId, u"lodan_venue_visit_label_log"_s, parameters);
    const QList<VenueLabelLogEntry> entries
        = readLabelLogEntries(requireReplyMap(reply, u"lodan_venue_visit_label_log"_s));
    co_return entries;
}
