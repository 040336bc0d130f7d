#pragma once

#include "core/records/VenueCatalog.h"

#include <QCoroTask>
#include <QString>

class QObject;

// The venue's catalogue: lanes, customer kinds, ammunition types, price items and price groups.
QCoro::Task<VenueCatalog> loadVenueCatalog(const QObject* screen, QString orgId, QString venueId);

// The catalogue with the organisation's sections: both asked for together; a failed sections call
// or an unreadable sections answer gives the catalogue without sections, a failed catalogue call
// fails the load.
QCoro::Task<VenueCatalog> loadCatalogWithSections(QObject* screen, QString orgId, QString venueId);
