#pragma once

// The cash desk's joinFirstLast names the people on a station's shift.
#include "cashier/PendingShots.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// How the administration sees a station. The order decides each state's tone on the tiles.
enum class StationAdminState { ok, revoked, expired, suspended };

// The person signed in at a station.
struct VenueStationShift {
    QString firstName;
    QString lastName;
    std::optional<QDateTime> startedAt;
    bool locked = false; // the till waits for a PIN

    friend bool operator==(const VenueStationShift&, const VenueStationShift&) = default;
};

enum class StationKind { lodan, axis };

struct VenueStationRow {
    QString id;
    QString label;
    StationAdminState state = StationAdminState::ok;
    std::optional<QString> suspendedReason; // "self": suspended from the till itself
    std::optional<QDateTime> trustedUntil;
    std::optional<QDateTime> lastSeenAt;
    bool trustWarning = false;
    std::optional<VenueStationShift> shift;
    StationKind kind = StationKind::lodan;
    qint64 afterHoursToday = 0;
    qint64 pendingShots = 0;

    friend bool operator==(const VenueStationRow&, const VenueStationRow&) = default;
};

struct VenueStationList {
    bool canManage = false;
    QList<VenueStationRow> stations;

    friend bool operator==(const VenueStationList&, const VenueStationList&) = default;
};

VenueStationShift readVenueStationShift(const QJsonObject& map);
VenueStationRow readVenueStationRow(const QJsonObject& map);
VenueStationList readStationList(const QJsonObject& reply);
