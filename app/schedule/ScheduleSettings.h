#pragma once

#include "schedule/ScheduleBookingKind.h"

#include <QJsonObject>
#include <QList>
#include <QString>

struct ScheduleOpeningHours {
    qint64 weekday = 0;
    QString opens;
    QString closes;

    friend bool operator==(const ScheduleOpeningHours&, const ScheduleOpeningHours&) = default;
};

struct ScheduleClosedDay {
    QString day; // as the server sent it
    QString reason;

    friend bool operator==(const ScheduleClosedDay&, const ScheduleClosedDay&) = default;
};

// An instructor who may hold a different number of bookings at once than the venue's default.
struct ScheduleCapacityException {
    qint64 capacity = 1;
    QString name;
    QString personId;

    friend bool operator==(const ScheduleCapacityException&, const ScheduleCapacityException&) = default;
};

struct ScheduleInstructor {
    QString name;
    QString personId;

    friend bool operator==(const ScheduleInstructor&, const ScheduleInstructor&) = default;
};

struct ScheduleSettings {
    qint64 slotMin = 30;
    qint64 instructorCapacity = 1; // bookings one instructor may hold at once
    qint64 guestKeepDays = 90; // days that customer data without a visit stays stored
    QList<ScheduleOpeningHours> hours;
    QList<ScheduleClosedDay> closedDays;
    QList<ScheduleBookingKind> kinds;
    QList<ScheduleCapacityException> capacities;
    QList<ScheduleInstructor> instructors;

    friend bool operator==(const ScheduleSettings&, const ScheduleSettings&) = default;
};

ScheduleSettings readScheduleSettings(const QJsonObject& reply);
