/*
 * Starts one timer at the first call and returns the milliseconds elapsed since then.
 */
#include "core/venue/SharedStopwatch.h"

#include <QElapsedTimer>

qint64 sharedStopwatchMs()
{
    static const QElapsedTimer stopwatch = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return stopwatch.elapsed();
}
