#include "book/CatalogReads.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"
#include "core/rpc/RpcClient.h"

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QJsonValue> sectionsOrNone(QObject* screen, QString orgId)
{
    try {
        const QJsonObject parameters { { u"p_org"_s, orgId } };
        QCoro::Task<QJsonValue> call = callOrgRpc(screen, orgId, u"lodan_venue_sections"_s, parameters);
        const QJsonValue reply = co_await std::move(call);
        co_return reply;
    } catch (...) {
        co_return QJsonValue(QJsonValue::Undefined);
    }
}

QCoro::Task<VenueCatalog> readCatalogReply(QCoro::Task<QJsonValue> call)
{
    const QJsonValue reply = co_await std::move(call);
    const VenueCatalog catalog = readVenueCatalog(jsonMapOrEmpty(reply));
    co_return catalog;
}

} // namespace

QCoro::Task<VenueCatalog> loadVenueCatalog(const QObject* screen, QString orgId, QString venueId)
{
    // A plain function: the ids go into the call at once, so no coroutine frame of this load keeps
    // them (a load dropped while its call fails would release them twice).
    const QJsonObject parameters { { u"p_org"_s, orgId }, { u"p_venue"_s, venueId } };
    return readCatalogReply(callOrgRpc(screen, std::move(orgId), u"lodan_venue_catalog"_s, parameters));
}

QCoro::Task<VenueCatalog> loadCatalogWithSections(QObject* screen, QString orgId, QString venueId)
{
    // Both calls leave at once; the sections are awaited after the catalogue.
    QCoro::Task<QJsonValue> sections = sectionsOrNone(screen, orgId);
    QCoro::Task<VenueCatalog> load = loadVenueCatalog(screen, orgId, venueId);
    const VenueCatalog catalog = co_await std::move(load);
    const QJsonValue sectionsReply = co_await std::move(sections);
    if (!sectionsReply.isObject())
        co_return catalog;
    const VenueCatalog joined = withSections(
        catalog, readRecordList(sectionsReply.toObject().value(u"sections"), readVenueCatalogItem));
    co_return joined;
}
