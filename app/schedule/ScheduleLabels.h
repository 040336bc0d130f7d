#pragma once

#include "schedule/BookingRecords.h"
#include "schedule/ScheduleRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

class AppLocalizations;
class VenueLocalizations;

// The texts the schedule's views share, in the catalogue's language.

// The kind's own name when not blank, else the label of its built-in key, else "".
QString bookingKindLabel(const VenueLocalizations& texts, const ScheduleBookingKind* kind);
// The long label of a problem code; an unknown code comes back as it is.
QString problemLabel(const VenueLocalizations& texts, const QString& code);
// The short label a booking tile shows.
QString problemShortLabel(const VenueLocalizations& texts, const QString& code);
QString bookingFieldLabel(const VenueLocalizations& texts, const QString& field);
QString bookingEventText(const VenueLocalizations& texts, const BookingEvent& event);
// "10:00–11:30" of two time texts.
QString timeZorarText(const VenueLocalizations& texts, const QString& starts, const QString& ends);
QString personsLabel(const VenueLocalizations& texts, qint64 persons);
// First and last name; the first name alone without a last one, else "First L.".
QString staffFullName(const ScheduleStaffRow& row);
QString staffShortName(const ScheduleStaffRow& row);
// The label of a shift's role: "lead", "instructor" or "lodan".
QString shiftRoleLabel(const VenueLocalizations& texts, const QString& role);
// The roles of any of the row's shifts, in the order lead, instructor, lodan.
QStringList staffRowRoles(const ScheduleStaffRow& row);
// What a change shows while it waits for the server's answer.
QString waitingForServerText(const AppLocalizations& app);
