#pragma once

#include <QDate>
#include <QDateTime>

// Sunrise and sunset at the venue's fixed place, for the theme's sun mode.
namespace sun {

inline constexpr double kLatitude = 51.76;
inline constexpr double kLongitude = 19.46; // east positive

enum class Event { Rise, Set };

struct Times {
    QDateTime sunrise;
    QDateTime sunset;
};

// The event's time as a fraction of the UTC day of the given Julian day (two refining passes).
double sunEventDayFraction(
    Event event, double julianDay, double latitude = kLatitude, double longitude = kLongitude);

// Midnight UTC of date plus the fraction in whole minutes, halves away from zero.
QDateTime dayFractionToInstant(QDate date, double fraction);

// Of the calendar date that `now` has in its own time zone.
Times sunTimesOn(const QDateTime& now);

// Between that day's sunrise (inclusive) and sunset (exclusive).
bool isDaytimeAt(const QDateTime& now);

} // namespace sun
