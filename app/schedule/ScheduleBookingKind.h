#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// A kind of booking: one of the built-in kinds or one of the venue's own.
struct ScheduleBookingKind {
    QString id;
    std::optional<QString>
        builtinKey; // "own_gun", "instructor", "training", "section"; none for the venue's own
    std::optional<QString> name;
    QString color;
    bool needsInstructor = false;
    QStringList laneKinds; // empty: any lane
    std::optional<QString> priceItemId;
    qint64 sort = 0;
    bool active = true;
    bool externalAllowed = false;

    friend bool operator==(const ScheduleBookingKind&, const ScheduleBookingKind&) = default;
};

ScheduleBookingKind readScheduleBookingKind(const QJsonObject& map);
