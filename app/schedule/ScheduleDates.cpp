#include "schedule/ScheduleDates.h"

#include <QRegularExpression>

QDate todayDate()
{
    return QDate::currentDate();
}

QDate mondayOf(QDate date)
{
    return date.addDays(1 - date.dayOfWeek());
}

std::optional<QDate> parseDayText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    // Rolled over the way the calendar does: from the first of the year, whole months, then days.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString scheduleDayText(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
