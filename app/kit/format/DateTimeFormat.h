#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// Day keys ("2024-03-07") are what the server receives; day texts ("07.03.2024") and time texts
// ("08:05") are what the screens show. "Own fields" means the value's date and time in its own
// time spec, without conversion; "local" means converted to the computer's local time first.
// An invalid value counts as none and gives the empty text.

QString padTwoDigits(qint64 n);

// Every p_day, p_from, p_to and p_monday parameter is formed here, from the own fields.
QString formatDayKey(const QDateTime& d);
QString formatDayKey(QDate d);

// The same text as formatDayKey, under the name the entrance, schedule and admin screens use.
QString formatIsoDate(const QDateTime& d);
QString formatIsoDate(QDate d);

QString formatDateDmy(const QDateTime& d);
QString formatDateDmy(QDate d);

QString formatDateDmyLocal(const std::optional<QDateTime>& d);
QString formatDateTimeDmyHm(const std::optional<QDateTime>& d);
QString formatTimeHm(const std::optional<QDateTime>& d);

// A date that identifies a person (a birth date), in the locale's short form but always with the
// whole year: "1/16/96" could be 1896 or 1996.
QString formatIdentityDate(const QLocale& locale, QDate date);

// ISO 8601 date or date-time, with or without a zone designator; a text carrying "Z" or an
// offset gives its UTC day. A text that is no valid date comes back unchanged.
QString formatDateTextDmy(const QString& text);

// The start of the own fields' day in local time: 00:00, or the first moment of the day when a
// daylight-saving change skips midnight. Invalid when the day does not exist locally at all.
QDateTime dateOnly(const QDateTime& d);
