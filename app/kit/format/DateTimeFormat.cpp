/*
 * Builds date and time texts from padded numbers, so that they do not vary with the locale;
 * formatIdentityDate alone takes its pattern from one. The plain QDateTime functions use the
 * value's own date, while those taking an optional go through localValue first. Written dates are
 * read by parsedDay and put out again by dayText.
 */
#include "kit/format/DateTimeFormat.h"

#include <QRegularExpression>
#include <QTime>

namespace {

// The sign is kept out of the padding: year -44 gives "-0044", where padding the signed number
// would give "0-44".
QString paddedYear(int year)
{
    const QString digits = QString::number(qAbs(year)).rightJustified(4, u'0');
    return year < 0 ? u'-' + digits : digits;
}

QString dayKey(QDate day)
{
    // The parts of an invalid date are all 0 and would otherwise read "0000-00-00".
    if (!day.isValid())
        return {};
    return paddedYear(day.year()) + u'-' + padTwoDigits(day.month()) + u'-' + padTwoDigits(day.day());
}

QString dayText(QDate day)
{
    if (!day.isValid())
        return {};
    return padTwoDigits(day.day()) + u'.' + padTwoDigits(day.month()) + u'.' + QString::number(day.year());
}

QString timeText(QTime time)
{
    return padTwoDigits(time.hour()) + u':' + padTwoDigits(time.minute());
}

// An absent value and a present but invalid one both become none, so callers have a single case to
// test.
std::optional<QDateTime> localValue(const std::optional<QDateTime>& d)
{
    if (!d || !d->isValid())
        return std::nullopt;
    return d->toLocalTime();
}

// The calendar day a date-time text denotes: the written day without a zone designator, the
// UTC day with one. Field ranges are checked instead of rolled over, so 2024-02-30 is no date.
std::optional<QDate> parsedDay(const QString& text)
{
    // Groups 1 to 3 are the date, 4 to 6 the time, 7 the whole zone designator, 8 its sign, 9 and
    // 10 its hours and minutes. The separators are optional, so "20240307T0805" reads too: the
    // year first takes six digits, then gives two back so that month and day can match. Fractions
    // of a second are accepted but not captured.
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})"
                       "(?:[ T]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,][0-9]+)?)?)?"
                       "( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    // A group that did not take part gives an empty text, which toInt reads as 0: "T08" counts as
    // 08:00:00.
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    if (!day.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    if (m.captured(7).isEmpty())
        return day;

    int offsetSeconds = 0;
    if (!m.captured(8).isEmpty()) {
        const int offsetHours = m.captured(9).toInt();
        const int offsetMinutes = m.captured(10).toInt();
        if (offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        // "Z" has no sign group and leaves the offset at 0; "-02:30" gives -9000 seconds.
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (m.captured(8) == u"-" ? -1 : 1);
    }
    // Written time minus offset is UTC: 2024-03-07T00:30+01:00 is 23:30 the evening before, so the
    // day returned is 2024-03-06.
    const QDateTime written(day, QTime(hour, minute, second), Qt::UTC);
    return written.addSecs(-offsetSeconds).date();
}

} // namespace

// Pads but never cuts: 7 gives "07", 123 stays "123".
QString padTwoDigits(qint64 n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString formatDayKey(const QDateTime& d)
{
    return dayKey(d.date());
}

QString formatDayKey(QDate d)
{
    return dayKey(d);
}

QString formatIsoDate(const QDateTime& d)
{
    return dayKey(d.date());
}

QString formatIsoDate(QDate d)
{
    return dayKey(d);
}

QString formatDateDmy(const QDateTime& d)
{
    return dayText(d.date());
}

QString formatDateDmy(QDate d)
{
    return dayText(d);
}

QString formatDateDmyLocal(const std::optional<QDateTime>& d)
{
    const auto local = localValue(d);
    return local ? dayText(local->date()) : QString();
}

QString formatDateTimeDmyHm(const std::optional<QDateTime>& d)
{
    const auto local = localValue(d);
    return local ? dayText(local->date()) + u' ' + timeText(local->time()) : QString();
}

QString formatTimeHm(const std::optional<QDateTime>& d)
{
    const auto local = localValue(d);
    return local ? timeText(local->time()) : QString();
}

QString formatDateTextDmy(const QString& text)
{
    const auto day = parsedDay(text);
    return day ? dayText(*day) : text;
}

QDateTime dateOnly(const QDateTime& d)
{
    // A plain local 00:00 would be invalid on a day whose clocks jump over midnight.
    return d.date().startOfDay(Qt::LocalTime);
}

QString formatIdentityDate(const QLocale& locale, QDate date)
{
    if (!date.isValid())
        return QString();
    // Only the year part of the locale's pattern is widened: "M/d/yy" becomes "M/d/yyyy", while
    // order and separators stay as the locale has them.
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(QStringLiteral("yyyy")))
        pattern.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return locale.toString(date, pattern);
}
