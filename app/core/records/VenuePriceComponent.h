#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One component of a bill line or a price item: ammunition, instructor time, lane time or another item.
struct VenuePriceComponent {
    QString componentKind; // "ammo", "instructor", "time" or "other"
    std::optional<QString> ammoTypeId;
    qint64 qty = 0;
    qint64 minutes = 0;
    QString label;

    friend bool operator==(const VenuePriceComponent&, const VenuePriceComponent&) = default;
};

VenuePriceComponent readPriceComponent(const QJsonObject& map);
// The form written back to the server: `component_kind` and only the fields that belong to the kind.
QJsonObject writePriceComponent(const VenuePriceComponent& component);
