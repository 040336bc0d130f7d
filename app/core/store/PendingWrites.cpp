/*
 * Counts the living PendingWrite objects in a plain integer, so they must be made, destroyed and
 * waited for on one thread.
 */
#include "core/store/PendingWrites.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

int g_pending = 0;

} // namespace

PendingWrite::PendingWrite()
{
    ++g_pending;
}

PendingWrite::~PendingWrite()
{
    --g_pending;
}

int PendingWrite::count()
{
    return g_pending;
}

bool PendingWrite::waitUntilNone(std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    QEventLoop loop;
    QTimer poll;
    // The counter sends no signal, so a timer looks every 5 ms whether the wait is over.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (g_pending == 0 || deadline.hasExpired())
            loop.quit();
    });
    if (g_pending > 0) {
        poll.start(5);
        loop.exec();
    }
    return g_pending == 0;
}
