#pragma once

#include "schedule/ScheduleBookingKind.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the server assembles for one day or one week of a venue. Immutable values, read whole by
// tolerant readers: a missing or mistyped field gets its default, a reader never throws.
// Days are "YYYY-MM-DD" texts, times of day "H:MM" or "HH:MM" texts.

struct ScheduleLane {
    QString id;
    QString name;
    QString kind; // the lane kind key, as in a booking kind's laneKinds
    bool inactive = false;

    friend bool operator==(const ScheduleLane&, const ScheduleLane&) = default;
};

struct ScheduleShift {
    QString id;
    QString starts;
    QString ends;
    QStringList roles;
    std::optional<QString> note;

    friend bool operator==(const ScheduleShift&, const ScheduleShift&) = default;
};

// One member of the staff on the day's plan: a person or a helper.
struct ScheduleStaffRow {
    std::optional<QString> personId;
    std::optional<QString> helperId;
    QString firstName;
    QString lastName;
    bool present = false;
    QList<ScheduleShift> shifts;

    friend bool operator==(const ScheduleStaffRow&, const ScheduleStaffRow&) = default;
};

struct ScheduleBooking {
    QString id;
    QString day;
    QString starts;
    QString ends;
    QString kindId;
    QStringList laneIds;
    qint64 persons = 1;
    std::optional<QString> instructorId;
    std::optional<QString> priceItemId;
    std::optional<QString> guestName;
    bool hasNote = false;
    std::optional<QString> seriesId; // set for a booking of a weekly series
    QString state; // "cancelled" marks a cancelled booking
    qint64 version = 1; // sent back with every change

    bool isCancelled() const { return state == u"cancelled"; }

    friend bool operator==(const ScheduleBooking&, const ScheduleBooking&) = default;
};

// A lane block has a lane; a person block a person or a helper.
struct ScheduleBlock {
    QString id;
    QString starts;
    QString ends;
    std::optional<QString> laneId;
    std::optional<QString> personId;
    std::optional<QString> helperId;
    QString reason;
    bool sudden = false; // a sudden failure rather than a planned block

    friend bool operator==(const ScheduleBlock&, const ScheduleBlock&) = default;
};

struct ScheduleProblemFix {
    QString action; // "move_lanes", "set_instructor", "accept_capacity"
    QStringList laneIds;
    std::optional<QString> personId;

    friend bool operator==(const ScheduleProblemFix&, const ScheduleProblemFix&) = default;
};

struct ScheduleProblem {
    QString type;
    QString bookingId;
    QList<ScheduleProblemFix> fixes;

    friend bool operator==(const ScheduleProblem&, const ScheduleProblem&) = default;
};

struct ScheduleFreeNow {
    qint64 lanes = 0;
    qint64 lanesTotal = 0;
    qint64 instructors = 0;
    qint64 instructorsTotal = 0;

    friend bool operator==(const ScheduleFreeNow&, const ScheduleFreeNow&) = default;
};

struct ScheduleDay {
    QString day;
    bool today = false; // the venue's current day
    std::optional<QString> now; // the venue's current time of day
    qint64 slotMin = 30;
    std::optional<QString> opens; // none without opening hours
    std::optional<QString> closes;
    bool closed = false;
    std::optional<QString> reason; // of a closed day
    QList<ScheduleLane> lanes;
    QList<ScheduleBookingKind> kinds;
    QList<ScheduleStaffRow> staff;
    QList<ScheduleBooking> bookings;
    QList<ScheduleBlock> blocks;
    QList<ScheduleProblem> problems;
    std::optional<ScheduleFreeNow> freeNow;

    friend bool operator==(const ScheduleDay&, const ScheduleDay&) = default;
};

struct ScheduleWeekShift {
    QString firstName;
    QString starts;
    QString ends;

    friend bool operator==(const ScheduleWeekShift&, const ScheduleWeekShift&) = default;
};

struct ScheduleWeekBooking {
    QString id;
    QString starts;
    QString ends;
    QString kindId;
    QStringList laneIds;

    friend bool operator==(const ScheduleWeekBooking&, const ScheduleWeekBooking&) = default;
};

struct ScheduleWeekBlock {
    QString starts;
    QString ends;
    QString laneId;

    friend bool operator==(const ScheduleWeekBlock&, const ScheduleWeekBlock&) = default;
};

struct ScheduleWeekDay {
    QString day;
    std::optional<QString> opens;
    std::optional<QString> closes;
    bool closed = false;
    std::optional<QString> reason;
    QList<ScheduleWeekShift> staff;
    QList<ScheduleWeekBooking> bookings;
    QList<ScheduleWeekBlock> blocks;
    qint64 problemCount = 0;

    friend bool operator==(const ScheduleWeekDay&, const ScheduleWeekDay&) = default;
};

struct ScheduleWeek {
    qint64 slotMin = 30;
    QList<ScheduleLane> lanes;
    QList<ScheduleBookingKind> kinds;
    QList<ScheduleWeekDay> days;

    // The week's day with that day text, if any.
    const ScheduleWeekDay* findDay(const QString& day) const;

    friend bool operator==(const ScheduleWeek&, const ScheduleWeek&) = default;
};

// One person who can be planned: a club member (personId) or a helper (helperId).
struct SchedulePerson {
    std::optional<QString> personId;
    std::optional<QString> helperId;
    QString firstName;
    QString lastName;
    bool isInstructor = false;
    bool canLead = false;

    friend bool operator==(const SchedulePerson&, const SchedulePerson&) = default;
};

// The venue's plannable people: the club's members first, then its helpers.
struct SchedulePeople {
    QList<SchedulePerson> people;

    friend bool operator==(const SchedulePeople&, const SchedulePeople&) = default;
};

ScheduleWeek readScheduleWeek(const QJsonObject& map);
ScheduleWeekDay readScheduleWeekDay(const QJsonObject& map);
ScheduleWeekShift readScheduleWeekShift(const QJsonObject& map);
ScheduleWeekBooking readScheduleWeekBooking(const QJsonObject& map);
ScheduleDay readScheduleDay(const QJsonObject& map);
ScheduleLane readScheduleLane(const QJsonObject& map);
ScheduleStaffRow readScheduleStaffRow(const QJsonObject& map);
ScheduleShift readScheduleShift(const QJsonObject& map);
ScheduleBooking readScheduleBooking(const QJsonObject& map);
ScheduleBlock readScheduleBlock(const QJsonObject& map);
ScheduleProblem readScheduleProblem(const QJsonObject& map);
ScheduleProblemFix readScheduleProblemFix(const QJsonObject& map);
ScheduleFreeNow readScheduleFreeNow(const QJsonObject& map);
SchedulePerson readSchedulePerson(const QJsonObject& map);
SchedulePeople readSchedulePeople(const QJsonObject& map);

// A day of the week view as a day record: its hours and closure, the week's slot, lanes and kinds;
// not today, no current time, no counts, every other list empty.
ScheduleDay scheduleDayFromWeek(const ScheduleWeek& week, const ScheduleWeekDay& day);

// The key under which the dialogs pick a person or staff row: the person id, else the helper id,
// else "".
QString schedulePersonKey(const std::optional<QString>& personId, const std::optional<QString>& helperId);
inline QString schedulePersonKey(const SchedulePerson& person)
{
    return schedulePersonKey(person.personId, person.helperId);
}
inline QString schedulePersonKey(const ScheduleStaffRow& row)
{
    return schedulePersonKey(row.personId, row.helperId);
}
