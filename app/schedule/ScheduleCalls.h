#pragma once

#include "core/records/VenueCatalog.h"
#include "schedule/BookingRecords.h"
#include "schedule/ScheduleRecords.h"
#include "schedule/ScheduleSettings.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class RpcClient;
using ScheduleRpc = std::shared_ptr<const RpcClient>;

// The schedule's server calls, through callOrgRpc. Each sends p_org and p_venue; a none parameter
// is not sent at all.
// Days are "YYYY-MM-DD" texts and times "HH:MM". None of them catches a failure: the server's
// refusal (a database-call error whose message is the code), a time-out or an unreadable reply
// reaches the caller unchanged.

QCoro::Task<ScheduleWeek> loadScheduleWeek(ScheduleRpc rpc, QString org, QString venue, QString monday);
QCoro::Task<ScheduleDay> loadScheduleDay(ScheduleRpc rpc, QString org, QString venue, QString day);
QCoro::Task<SchedulePeople> fetchScheduleStaff(ScheduleRpc rpc, QString org, QString venue);
// The active price items of kind "package", "lane" or "instructor", in catalogue order.
QCoro::Task<QList<VenuePriceItem>> fetchBookablePriceItems(ScheduleRpc rpc, QString org, QString venue);

struct SaveBookingOptions {
    std::optional<QString> id; // none for a new booking
    std::optional<qint64> version; // the version the screen showed; none for a new booking
    QString scope = QStringLiteral("one"); // "following": this and the later bookings of the series
    bool acceptCapacity = false;
};
QCoro::Task<BookingSaveResult> saveBooking(
    ScheduleRpc rpc, QString org, QString venue, QJsonObject booking, SaveBookingOptions options = {});
QCoro::Task<BookingDetail> fetchBookingDetail(ScheduleRpc rpc, QString org, QString venue, QString id);
QCoro::Task<void> cancelBooking(ScheduleRpc rpc, QString org, QString venue, QString id, qint64 version,
    QString scope = QStringLiteral("one"));

struct ScheduleBlockDraft {
    QString day;
    QString starts;
    QString ends;
    std::optional<QStringList> laneIds; // a lane block: the chosen lanes in the day's lane order
    std::optional<QString> personId; // a person block
    std::optional<QString> helperId;
    QString reason;
    bool sudden = false;
};
// The ids of the bookings the block now overlaps.
QCoro::Task<QStringList> addScheduleBlock(
    ScheduleRpc rpc, QString org, QString venue, ScheduleBlockDraft block);
QCoro::Task<void> removeScheduleBlock(ScheduleRpc rpc, QString org, QString venue, QString id);

QCoro::Task<BookingSuggestion> suggestBookingResources(ScheduleRpc rpc, QString org, QString venue,
    QString day, QString starts, QString ends, QString kind, std::optional<QString> exceptBookingId);

QCoro::Task<ScheduleSettings> fetchScheduleSettings(ScheduleRpc rpc, QString org, QString venue);
// Sends the opening hours in weekday order whatever order they come in; answers the saved settings.
QCoro::Task<ScheduleSettings> saveScheduleSettings(ScheduleRpc rpc, QString org, QString venue,
    qint64 slotMin, qint64 instructorCapacity, qint64 guestKeepDays, QList<ScheduleOpeningHours> hours);
// on: adds or keeps the closed day; off: removes it.
QCoro::Task<void> setClosedDay(
    ScheduleRpc rpc, QString org, QString venue, QString day, bool on, std::optional<QString> reason = {});

struct BookingKindDraft {
    std::optional<QString> id; // none for a new kind
    QString name;
    QString color;
    bool needsInstructor = false;
    bool externalAllowed = false;
    bool active = true;
    QStringList laneKinds; // of "regular", "training", "room"
    std::optional<QString> priceItemId;
    qint64 sort = 0;
};
QCoro::Task<void> saveBookingKind(ScheduleRpc rpc, QString org, QString venue, BookingKindDraft kind);
// capacity none: the field was left empty and the venue's default holds.
QCoro::Task<void> setStaffCapacity(
    ScheduleRpc rpc, QString org, QString venue, QString personId, std::optional<qint64> capacity);

struct ShiftDraft {
    std::optional<QString> id; // none for a new shift
    QString day;
    std::optional<QString> personId;
    std::optional<QString> helperId;
    QString starts;
    QString ends;
    QStringList roles; // of "lead", "instructor", "lodan"
    QString note;
};
QCoro::Task<void> saveShift(ScheduleRpc rpc, QString org, QString venue, ShiftDraft shift);
QCoro::Task<void> deleteShift(ScheduleRpc rpc, QString org, QString venue, QString id);

struct ShiftWeekCopy {
    qint64 copied = 0;
    qint64 skipped = 0;

    friend bool operator==(const ShiftWeekCopy&, const ShiftWeekCopy&) = default;
};
QCoro::Task<ShiftWeekCopy> copyShiftWeek(
    ScheduleRpc rpc, QString org, QString venue, QString fromMonday, QString toMonday);

// The fixed vocabularies, in the order they are sent in.
inline const QStringList kBookingLaneKinds { QStringLiteral("regular"), QStringLiteral("training"),
    QStringLiteral("room") };
inline const QStringList kShiftRoles { QStringLiteral("lead"), QStringLiteral("instructor"),
    QStringLiteral("lodan") };
