#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// What the firing line reads from the server: the venue's lanes and ammunition types, the visits on
// the lanes with their totals, and the answer to a delivered shot entry.

struct QuarnLane {
    QString id;
    QString name;
    bool operator==(const QuarnLane&) const = default;
};

struct QuarnAmmoType {
    QString id;
    QString name;
    QString caliber;
    bool operator==(const QuarnAmmoType&) const = default;
};

struct QuarnAxisCatalog {
    QList<QuarnLane> lanes;
    QList<QuarnAmmoType> ammoTypes;
    bool operator==(const QuarnAxisCatalog&) const = default;
};

// Rounds per ammunition type id.
using ShotTotals = QHash<QString, qint64>;

struct QuarnAxisVisit {
    QString visitId;
    QString firstName;
    QString lastName;
    std::optional<QString> laneId;
    std::optional<QString> laneName;
    ShotTotals shots;
    std::optional<QDateTime> lastEntryAt;
    std::optional<QString> sectionName;
    bool sectionVerified = false;
    bool operator==(const QuarnAxisVisit&) const = default;
};

struct QuarnShotResult {
    bool pending = false;
    QString ammoTypeId;
    qint64 total = 0;
    ShotTotals totals;
};

// Each map's "ammo_type_id" with its "total" (0 when unreadable); items without an id are skipped and
// a later item replaces an earlier one of the same id.
ShotTotals readShotTotals(const QJsonValue& list);
// The "lanes" and "ammo_types" of a quarn_catalog reply; an item without "id" fails the whole
// reply with FieldDecodeError "id".
QuarnAxisCatalog readAxisCatalog(const QJsonObject& reply);
// The "visits" of a quarn_pool reply; a visit without "visit_id" fails with FieldDecodeError.
QList<QuarnAxisVisit> readAxisVisits(const QJsonObject& reply);
// A quarn_shot_add reply; the sent ammunition type when the reply names none.
QuarnShotResult readShotResult(const QJsonObject& reply, const QString& sentAmmoTypeId);

// Whether a refreshed list shows nothing new: same visits in the same order, names compared as the
// screen normalises them.
bool sameVisitRows(const QList<QuarnAxisVisit>& before, const QList<QuarnAxisVisit>& after);
// "First Last", trimmed.
QString visitDisplayName(const QuarnAxisVisit& visit);
