#pragma once

#include "schedule/ScheduleCalls.h"
#include "schedule/ScheduleTabState.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

// The kind a quick booking starts with: the first active kind that fits the request's first lane
// (no lane kinds means every lane), else the first active kind, else none ("").
QString defaultQuickBookingKind(const ScheduleDay& day, const NewBookingRequest& request);

// What the quick booking's fields hold.
struct QuickBookingFields {
    QString kindId;
    QString ends;
    QString guest;
    QString persons = QStringLiteral("1");
};

// The persons number 1..99, none when the text is no such number.
std::optional<qint64> quickBookingPersons(const QString& text);
// The booking map of the save: day, starts, ends, kind, lanes in the request's order, persons, guest.
QJsonObject quickBookingPayload(
    const NewBookingRequest& request, const QuickBookingFields& fields, qint64 persons);
// What the full form starts from.
BookingFormPrefill quickBookingPrefill(const NewBookingRequest& request, const QuickBookingFields& fields);

// The dialog "sch-quick"; its result is a saved booking, a prefill for the full form, or nothing.
QCoro::Task<QuickBookingResult> showQuickBookingDialog(QWidget* context, QString org, QString venue,
    ScheduleDay day, NewBookingRequest request, int latestEnd, std::function<ScheduleRpc()> rpc);
