/*
 * Converts clock texts to minutes since midnight and back, and builds on that pair the hour range
 * a day grid spans and the choices of a time field. A text that does not read as a time is left
 * out of both rather than reported.
 */
#include "schedule/ScheduleTime.h"

#include <QRegularExpression>

#include <algorithm>

int parseTimeMinutes(const QString& text)
{
    // Anchored at the start alone, so seconds after the minutes are ignored; 24:00 reads as 1440.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return -1;
    return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

QString minutesToTimeText(int minutes)
{
    const int m = std::clamp(minutes, 0, 1440);
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

std::optional<MinuteRange> scheduleDayZorar(const ScheduleDay& day)
{
    std::optional<MinuteRange> span;
    const auto count = [&span](const QString& starts, const QString& ends) {
        const int s = parseTimeMinutes(starts);
        const int e = parseTimeMinutes(ends);
        // One unreadable end drops the whole pair, so a -1 never enters the range.
        if (s < 0 || e < 0)
            return;
        if (!span)
            span = MinuteRange { s, e };
        span->start = std::min(span->start, s);
        span->end = std::max(span->end, e);
    };
    if (day.opens && day.closes)
        count(*day.opens, *day.closes);
    for (const ScheduleBooking& booking : day.bookings)
        count(booking.starts, booking.ends);
    for (const ScheduleStaffRow& row : day.staff) {
        for (const ScheduleShift& shift : row.shifts)
            count(shift.starts, shift.ends);
    }
    for (const ScheduleBlock& block : day.blocks)
        count(block.starts, block.ends);
    if (!span)
        return std::nullopt;
    // The start rounds down and the end up: 09:15 to 17:20 is 555 to 1040 and becomes 540 to 1080.
    // A lone 10:00 to 10:00 would stay empty, so it ends at 660.
    const int start = span->start / 60 * 60;
    int end = (span->end + 59) / 60 * 60;
    if (end <= start)
        end = start + 60;
    return MinuteRange { start, end };
}

QStringList timeOptions(int firstMinute, int lastMinute, int step, const QStringList& extras)
{
    const int by = step > 0 ? step : 30;
    QList<int> minutes;
    for (int m = firstMinute; m <= lastMinute; m += by)
        minutes.append(m);
    for (const QString& extra : extras) {
        const int m = parseTimeMinutes(extra);
        if (m >= 0)
            minutes.append(m);
    }
    // Sorted first because unique drops adjacent repeats only: 480 to 600 by 45 gives 480, 525 and
    // 570, and an extra 08:45 adds nothing.
    std::sort(minutes.begin(), minutes.end());
    minutes.erase(std::unique(minutes.begin(), minutes.end()), minutes.end());
    QStringList texts;
    for (const int m : minutes)
        texts.append(minutesToTimeText(m));
    return texts;
}
