#pragma once

#include "book/CatalogReads.h"
#include "core/records/VenueCatalog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

class AppScope;

// One venue-scoped write of the catalogue editors: p_org and p_venue, then the given parameters
// (none entries left out). The reply as it came.
QCoro::Task<QJsonValue> callCatalogWrite(
    AppScope& scope, QString orgId, QString venueId, QString function, QJsonObject parameters);
// The same for a save whose reply is not read.
QCoro::Task<void> saveCatalogRecord(
    AppScope& scope, QString orgId, QString venueId, QString function, QJsonObject parameters);
