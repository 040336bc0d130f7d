#pragma once

#include "core/records/VenueCatalog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

class AppScope;
class QObject;

// The venue's catalogue: lanes, customer kinds, ammunition types, price items and price groups.
QCoro::Task<VenueCatalog> loadVenueCatalog(const QObject* screen, QString orgId, QString venueId);

// The catalogue with the organisation's sections: both asked for together; a failed sections call
// or an unreadable sections answer gives the catalogue without sections, a failed catalogue call
// fails the load.
QCoro::Task<VenueCatalog> loadCatalogWithSections(QObject* screen, QString orgId, QString venueId);

// One venue-scoped write of the catalogue editors: p_org and p_venue, then the given parameters
// (none entries left out). The reply as it came.
QCoro::Task<QJsonValue> callCatalogWrite(
    AppScope& scope, QString orgId, QString venueId, QString function, QJsonObject parameters);
// The same for a save whose reply is not read.
QCoro::Task<void> saveCatalogRecord(
    AppScope& scope, QString orgId, QString venueId, QString function, QJsonObject parameters);
