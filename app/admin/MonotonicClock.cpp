/*
 * Reads the shared stopwatch and works out countdowns from it; issuedAt and now must come from the
 * same clock, as only their difference counts.
 */
#include "admin/MonotonicClock.h"

#include "core/venue/SharedStopwatch.h"

std::chrono::microseconds monotonicElapsed()
{
    return std::chrono::milliseconds(sharedStopwatchMs());
}

QString formatCountdown(qint64 seconds)
{
    // Minutes are padded but not capped: 6000 seconds give "100:00".
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 codeSecondsLeft(qint64 ttlMin, std::chrono::microseconds issuedAt, std::chrono::microseconds now)
{
    // Part seconds are dropped: with 5 minutes and 1.5 seconds passed, 300 - 1 leaves 299.
    const qint64 passed = (now - issuedAt).count() / 1000000;
    return ttlMin * 60 - passed;
}
