#pragma once

#include "core/records/VenueCatalog.h"
#include "l10n/VenueLocalizations.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The three lists of named items of the catalogue, in this order.
enum class CatalogItemKind { lane, customerKind, ammo };
inline constexpr CatalogItemKind kCatalogItemKinds[]
    = { CatalogItemKind::lane, CatalogItemKind::customerKind, CatalogItemKind::ammo };

// "lane", "customerKind" or "ammo": the part of the tab's keys that names the list.
QString catalogItemKindKey(CatalogItemKind kind);
const QList<VenueCatalogItem>& catalogItemsOf(const VenueCatalog& catalog, CatalogItemKind kind);
// 60 characters for ammunition types, 40 for the others.
int catalogItemNameLimit(CatalogItemKind kind);
inline constexpr int kCaliberLimit = 30;

// The kinds a lane can have, in the order the editor offers them.
inline const QStringList kLaneKinds { QStringLiteral("regular"), QStringLiteral("training"),
    QStringLiteral("whole"), QStringLiteral("room") };
// training lane, whole venue, room; any other value is a regular lane.
QString laneKindLabel(const VenueLocalizations& texts, const QString& kind);

// What the named-item editor holds.
struct CatalogItemForm {
    QString name;
    QString caliber;
    QString laneKind = QStringLiteral("regular");
    bool active = true;
};
CatalogItemForm catalogItemFormFor(const std::optional<VenueCatalogItem>& item);

// The list line of an item: its name, a lane's kind, an ammunition type's caliber when it has one.
QString catalogItemLine(const VenueLocalizations& texts, CatalogItemKind kind, const VenueCatalogItem& item);

struct CatalogItemWrite {
    QString function;
    QJsonObject parameters; // without p_org and p_venue
};
// The save of the kind's function: the item's own id and sort, or none and `defaultSort` for a new one.
CatalogItemWrite catalogItemWrite(CatalogItemKind kind, const std::optional<VenueCatalogItem>& item,
    const CatalogItemForm& form, qint64 defaultSort);
