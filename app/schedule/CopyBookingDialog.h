#pragma once

#include "schedule/ScheduleCalls.h"

#include <QCoroTask>
#include <QDate>

#include <functional>
#include <optional>

class QWidget;

struct CopyBookingResult {
    QDate day;
    BookingSaveResult saved;
};

// Copies a booking to another day as a booking of its own; none when the dialog is dismissed.
QCoro::Task<std::optional<CopyBookingResult>> showCopyBookingDialog(
    QWidget* context, QString org, QString venue, BookingDetail detail, std::function<ScheduleRpc()> rpc);

// The copy's save: the booking's contents on the day, as a new booking.
QCoro::Task<BookingSaveResult> copyBookingToDay(
    ScheduleRpc rpc, QString org, QString venue, BookingDetail detail, QDate day);
