#pragma once

#include "core/records/VenuePriceComponent.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A lane, a customer kind, an ammunition type or a section.
struct VenueCatalogItem {
    QString id;
    QString name;
    QString kind;
    QString caliber;
    qint64 sort = 0;
    bool active = true;

    friend bool operator==(const VenueCatalogItem&, const VenueCatalogItem&) = default;
};

struct VenuePriceItem {
    QString id;
    QString kind; // among them "package", "lane", "instructor"
    QString name;
    QString unit;
    qint64 unitPriceCents = 0;
    QString vatRate;
    std::optional<QString> laneKind;
    std::optional<QString> customerKindId;
    std::optional<QString> ammoTypeId;
    std::optional<QString> groupId;
    bool forMembers = false;
    qint64 sort = 0;
    bool active = true;
    QList<VenuePriceComponent> components;

    friend bool operator==(const VenuePriceItem&, const VenuePriceItem&) = default;
};

struct VenuePriceGroup {
    QString id;
    QString name;
    qint64 sort = 0;
    bool active = true;

    friend bool operator==(const VenuePriceGroup&, const VenuePriceGroup&) = default;
};

struct VenueCatalog {
    QList<VenueCatalogItem> lanes;
    QList<VenueCatalogItem> customerKinds;
    QList<VenueCatalogItem> ammoTypes;
    QList<VenuePriceItem> priceItems;
    QList<VenuePriceGroup> priceGroups;
    // Not part of the catalogue reply; a caller that loads the sections as well fills them in with
    // withSections.
    QList<VenueCatalogItem> sections;

    friend bool operator==(const VenueCatalog&, const VenueCatalog&) = default;
};

VenueCatalog readVenueCatalog(const QJsonObject& reply);
VenueCatalogItem readVenueCatalogItem(const QJsonObject& map);
VenuePriceItem readVenuePriceItem(const QJsonObject& map);
VenuePriceGroup readVenuePriceGroup(const QJsonObject& map);

VenueCatalog withSections(const VenueCatalog& catalog, QList<VenueCatalogItem> sections);
