/*
 * Computes sunrise and sunset for one place and decides whether an instant lies between them.
 * isDaytimeAt asks sunTimesOn, which turns the calendar date into a Julian day, gets each event
 * from sunEventDayFraction and converts the fractions to UTC instants. Angles are kept in degrees
 * and go through rad for the trigonometric functions, except delta, which is in radians already.
 */
#include "shell/rootapp/SunTimes.h"

#include <algorithm>
#include <cmath>

namespace sun {

namespace {

constexpr double kPi = 3.141592653589793;
// The zenith of 90.833 degrees: refraction and the sun's radius.
constexpr double kZenithRadians = 1.5853349194640092;

double rad(double degrees)
{
    return degrees * kPi / 180.0;
}

double deg(double radians)
{
    return radians * 180.0 / kPi;
}

double wrap360(double degrees)
{
    // fmod keeps the sign of its dividend: -30 stays -30 here and becomes 330 below.
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

QDateTime utcMidnight(QDate date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

} // namespace

double sunEventDayFraction(Event event, double julianDay, double latitude, double longitude)
{
    const double cosZ = std::cos(kZenithRadians);
    double t = (julianDay - 2451545.0 - longitude / 360.0) / 36525.0;
    double w = 0;
    // The sun's position shifts during the day, so the second pass repeats the calculation with t
    // moved on by the fraction w that the first one found.
    for (int pass = 0; pass < 2; ++pass) {
        const double l0 = wrap360(280.46646 + 36000.76983 * t + 0.0003032 * t * t);
        const double m = wrap360(357.52911 + 35999.05029 * t - 0.0001537 * t * t);
        const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(rad(m))
            + (0.019993 - 0.000101 * t) * std::sin(rad(2 * m)) + 0.000289 * std::sin(rad(3 * m));
        const double omega = 125.04 - 1934.136 * t;
        const double epsilon = 23.0
            + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - 0.001813 * t))) / 60.0) / 60.0
            + 0.00256 * std::cos(rad(omega));
        const double lambda = l0 + c - 0.00569 - 0.00478 * std::sin(rad(omega));
        const double delta = std::asin(std::clamp(std::sin(rad(epsilon)) * std::sin(rad(lambda)), -1.0, 1.0));
        const double y = std::pow(std::tan(rad(epsilon) / 2.0), 2);
        const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
        const double equationOfTime = 4.0
            * deg(y * std::sin(2 * rad(l0)) - 2 * e * std::sin(rad(m))
                + 4 * e * y * std::sin(rad(m)) * std::cos(2 * rad(l0)) - 0.5 * y * y * std::sin(4 * rad(l0))
                - 1.25 * e * e * std::sin(2 * rad(m)));
        // At high latitudes the sun may not cross the horizon that day and the quotient leaves -1
        // to 1, where acos gives NaN. Clamped, the hour angle becomes 0 (both events at noon) or
        // 180 (each event 720 minutes from noon).
        const double hourAngle = deg(std::acos(std::clamp(
            (cosZ - std::sin(rad(latitude)) * std::sin(delta)) / (std::cos(rad(latitude)) * std::cos(delta)),
            -1.0, 1.0)));
        // Solar noon in UTC: four minutes earlier per degree east. At 19.46 east with a zero
        // equation of time it is 720 - 77.84 = 642.16 minutes, about 10:42.
        const double noon = (720.0 - 4.0 * longitude - equationOfTime) / 1440.0;
        w = event == Event::Rise ? noon - 4.0 * hourAngle / 1440.0 : noon + 4.0 * hourAngle / 1440.0;
        t = (julianDay - 2451545.0 + w - longitude / 360.0) / 36525.0;
    }
    return w;
}

QDateTime dayFractionToInstant(QDate date, double fraction)
{
    // A fraction of 0.25 gives 360 minutes, 06:00 UTC; a negative one or one above 1 lands on the
    // neighbouring day.
    const auto minutes = static_cast<qint64>(std::round(fraction * 1440.0));
    return utcMidnight(date).addSecs(minutes * 60);
}

Times sunTimesOn(const QDateTime& now)
{
    const QDate date = now.date();
    static const QDateTime j2000(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC);
    // The reference instant is a noon, so a midnight always ends in .5: 2000-01-01 lies -0.5 days
    // from it and gives 2451544.5.
    const double julianDay = static_cast<double>(j2000.msecsTo(utcMidnight(date))) / 86400000.0 + 2451545.0;
    return { dayFractionToInstant(date, sunEventDayFraction(Event::Rise, julianDay)),
        dayFractionToInstant(date, sunEventDayFraction(Event::Set, julianDay)) };
}

bool isDaytimeAt(const QDateTime& now)
{
    const Times times = sunTimesOn(now);
    // QDateTime compares instants, so now may be in local time while the sun times are in UTC.
    if (now < times.sunrise)
        return false;
    return now < times.sunset;
}

} // namespace sun
