#pragma once

#include "core/records/VenueCatalog.h"
#include "l10n/VenueLocalizations.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

class AppScope;
class QObject;

// The price item kinds in the order they are offered and listed.
inline const QStringList kPriceItemKinds { QStringLiteral("lane"), QStringLiteral("instructor"),
    QStringLiteral("ammo"), QStringLiteral("weapon"), QStringLiteral("target"), QStringLiteral("package"),
    QStringLiteral("competition_fee"), QStringLiteral("other") };
inline const QStringList kVatRates { QStringLiteral("23"), QStringLiteral("8"), QStringLiteral("5"),
    QStringLiteral("0"), QStringLiteral("zw"), QStringLiteral("np") };
// The lane kinds a price can be limited to; a room is not one of them.
inline const QStringList kPriceLaneKinds { QStringLiteral("regular"), QStringLiteral("training"),
    QStringLiteral("whole") };
inline const QStringList kPackageComponentKinds { QStringLiteral("ammo"), QStringLiteral("instructor"),
    QStringLiteral("time"), QStringLiteral("other") };

inline constexpr int kPriceNameLimit = 80;
inline constexpr int kPriceTextLimit = 10;
inline constexpr int kComponentLabelLimit = 60;
inline constexpr int kComponentNumberLimit = 6;
inline constexpr int kMaxPriceComponents = 30;
inline constexpr qint64 kMaxComponentQuantity = 100000;

// "piece" for ammunition, otherwise "item", "per_30min" and "per_hour".
QStringList priceUnitsFor(const QString& kind);
// A package's contents, or the ammunition that goes with the item.
bool priceKindTakesComponents(const QString& kind);
QString componentKindLabel(const VenueLocalizations& texts, const QString& componentKind);

// One editable component row.
struct PriceComponentEntry {
    QString kind; // "ammo", "instructor", "time" or "other"
    std::optional<QString> ammoTypeId;
    QString text; // quantity, minutes or label as typed

    friend bool operator==(const PriceComponentEntry&, const PriceComponentEntry&) = default;
};

// What the price item editor holds.
struct PriceItemForm {
    QString kind = QStringLiteral("lane");
    QString name;
    QString price;
    QString unit = QStringLiteral("per_hour");
    QString vatRate = QStringLiteral("23");
    std::optional<QString> laneKind;
    std::optional<QString> customerKindId;
    std::optional<QString> ammoTypeId;
    std::optional<QString> groupId;
    bool forMembers = false;
    bool active = true;
    QList<PriceComponentEntry> components;

    friend bool operator==(const PriceItemForm&, const PriceItemForm&) = default;
};

PriceItemForm priceItemFormFor(const std::optional<VenuePriceItem>& item, const VenueCatalog& catalog);
// The unit the select shows: the form's when the kind offers it, else the kind's first.
QString shownPriceUnit(const PriceItemForm& form);
// A new kind: ammunition counts by the piece, and only a package keeps components other than ammunition.
void changePriceItemKind(PriceItemForm& form, const QString& kind);
// A row added with a button: ammunition of the catalogue's first type, nothing typed yet.
PriceComponentEntry newAmmoComponent(const VenueCatalog& catalog);
// The active groups and the form's own group even when it is inactive.
QList<VenuePriceGroup> offeredPriceGroups(const VenueCatalog& catalog, const std::optional<QString>& groupId);

// What one save sends, read from the form.
struct PriceItemRequest {
    QJsonObject item; // p_item
    std::optional<QString> groupId;
    bool forMembers = false;
};
// The request, or the text of the first input error.
std::variant<PriceItemRequest, QString> priceItemRequest(
    const VenueLocalizations& texts, const PriceItemForm& form, qint64 sort);

// What the server holds of the item as far as this editor knows: the edited item's, updated by each
// step that went through. A retry after a failed step goes on from there, so a new item is saved
// once and then changed by its id.
struct PriceItemServerState {
    std::optional<QString> id;
    std::optional<QString> groupId;
    bool forMembers = false;
};
PriceItemServerState priceItemServerStateOf(const std::optional<VenuePriceItem>& item);

// The members flag taken off first when it goes, the item saved, its group set when it changed and the
// members flag put on when it comes; each step done is written to `server` at once.
QCoro::Task<void> savePriceItemSteps(AppScope& scope, QString orgId, QString venueId,
    std::shared_ptr<PriceItemServerState> server, PriceItemRequest request);
