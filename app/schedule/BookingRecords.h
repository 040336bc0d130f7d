#pragma once

#include "schedule/ScheduleRecords.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A day of a series that the server did not book, with its reason code.
struct BookingSkippedDay {
    QString day;
    QString reason;

    friend bool operator==(const BookingSkippedDay&, const BookingSkippedDay&) = default;
};

// The answer of a booking save.
struct BookingSaveResult {
    QString id;
    qint64 version = 1;
    QList<ScheduleProblem> warnings; // the saved booking's problems
    QList<BookingSkippedDay> skipped;
    QStringList seriesProblemDays;

    friend bool operator==(const BookingSaveResult&, const BookingSaveResult&) = default;
};

// One entry of a booking's history.
struct BookingEvent {
    QString kind; // "created", "changed", "cancelled", "capacity_ok", "redacted" or another code
    std::optional<QDateTime> createdAt;
    QString actorFirstName;
    QString actorLastName;
    // "changed": fields (list of keys), guest and note (flags); "cancelled": replaced (flag);
    // "capacity_ok": load (number).
    QJsonObject payload;

    friend bool operator==(const BookingEvent&, const BookingEvent&) = default;
};

// The full record of one booking with its history.
struct BookingDetail {
    ScheduleBooking booking;
    std::optional<QString> guestPhone;
    std::optional<QString> note;
    QStringList laneIdsCancelled; // the lanes a cancelled booking held
    std::optional<QString> instructorName;
    std::optional<QString> priceItemName;
    std::optional<QString> seriesFromDay;
    std::optional<QString> seriesToDay;
    QList<BookingEvent> events;

    friend bool operator==(const BookingDetail&, const BookingDetail&) = default;
};

BookingSaveResult readBookingSaveResult(const QJsonObject& map);
BookingDetail readBookingDetail(const QJsonObject& map);
BookingEvent readBookingEvent(const QJsonObject& map);

// The booking map of a new booking with the detail's contents on another day, optionally at other
// times and on other lanes. It carries no id, version, state or series: a copy is a booking of its
// own.
QJsonObject bookingPayloadFrom(const BookingDetail& detail, const QString& day,
    const std::optional<QString>& starts = std::nullopt, const std::optional<QString>& ends = std::nullopt,
    const std::optional<QStringList>& laneIds = std::nullopt);

// What the server suggests for a booking being entered: the free lanes, each lane's state ("free",
// "taken", "blocked"), and which instructors are free.
struct BookingLaneState {
    QString laneId;
    QString state;

    friend bool operator==(const BookingLaneState&, const BookingLaneState&) = default;
};

struct BookingInstructorState {
    QString personId;
    bool free = false;

    friend bool operator==(const BookingInstructorState&, const BookingInstructorState&) = default;
};

struct BookingSuggestion {
    QStringList freeLaneIds;
    QList<BookingLaneState> lanes;
    QList<BookingInstructorState> instructors;

    friend bool operator==(const BookingSuggestion&, const BookingSuggestion&) = default;
};

BookingSuggestion readBookingSuggestion(const QJsonObject& map);
