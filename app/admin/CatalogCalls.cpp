/*
 * Adds the venue to a write's parameters, replacing any p_venue already there, and passes it on to
 * callAdminWrite with the organisation. A failure thrown there passes through the awaits to the
 * caller. The scope is held by reference and must outlive the task.
 */
#include "admin/CatalogCalls.h"

#include "admin/WritesUnderWay.h"

using namespace Qt::StringLiterals;

QCoro::Task<QJsonValue> callCatalogWrite(
    AppScope& scope, QString orgId, QString venueId, QString function, QJsonObject parameters)
{
    parameters.insert(u"p_venue"_s, venueId);
    QCoro::Task<QJsonValue> call = callAdminWrite(scope, orgId, function, parameters);
    const QJsonValue reply = co_await std::move(call);
    co_return reply;
}

QCoro::Task<void> saveCatalogRecord(
    AppScope& scope, QString orgId, QString venueId, QString function, QJsonObject parameters)
{
    QCoro::Task<QJsonValue> call = callCatalogWrite(scope, orgId, venueId, function, parameters);
    co_await std::move(call);
}
