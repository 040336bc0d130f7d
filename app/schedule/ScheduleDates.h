#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The schedule counts days on the calendar (QDate::addDays), never in 24-hour steps, so the days
// around a daylight-saving change stay whole.

// Today's local date.
QDate todayDate();
// The Monday of the date's week (Monday = 1 … Sunday = 7).
QDate mondayOf(QDate date);
// The date of a text that begins "YYYY-MM-DD" (anything may follow, such as a time); none otherwise.
// Month or day values out of range roll over as the calendar does (month 13 is January of the next
// year).
std::optional<QDate> parseDayText(const QString& text);
// The day text the server takes: "YYYY-MM-DD".
QString scheduleDayText(QDate date);
// Whether day lies before today.
inline bool isDayBefore(QDate day, QDate today)
{
    return day < today;
}
