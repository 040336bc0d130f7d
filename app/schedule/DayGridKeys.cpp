#include "schedule/DayGridKeys.h"

#include <cmath>
#include <limits>

namespace {

// Distance between two spans on one axis; 0 when they overlap.
qreal gapBetween(qreal aStart, qreal aEnd, qreal bStart, qreal bEnd)
{
    if (aEnd <= bStart)
        return bStart - aEnd;
    if (bEnd <= aStart)
        return aStart - bEnd;
    return 0;
}

bool earlier(const QRectF& a, const QRectF& b)
{
    if (!qFuzzyCompare(a.top(), b.top()))
        return a.top() < b.top();
    return a.left() < b.left();
}

int firstOrLastBooking(const QList<DayGridItem>& items, bool last)
{
    int found = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].kind != DayGridItem::Kind::booking)
            continue;
        if (found < 0
            || (last ? earlier(items[found].box, items[i].box) : earlier(items[i].box, items[found].box)))
            found = i;
    }
    return found;
}

} // namespace

int dayGridStartItem(const QList<DayGridItem>& items)
{
    const int booking = firstOrLastBooking(items, false);
    if (booking >= 0)
        return booking;
    int found = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (found < 0 || earlier(items[i].box, items[found].box))
            found = i;
    }
    return found;
}

int dayGridStep(const QList<DayGridItem>& items, int from, DayGridStep step)
{
    if (step == DayGridStep::first || step == DayGridStep::last)
        return firstOrLastBooking(items, step == DayGridStep::last);
    if (from < 0 || from >= items.size())
        return dayGridStartItem(items);
    const QRectF here = items[from].box;
    // Tiles side by side within one lane (overlapping bookings) count as the same column for up
    // and down only where they overlap sideways; left and right take the nearest column first,
    // then the tile nearest in time.
    int best = -1;
    qreal bestMain = std::numeric_limits<qreal>::max();
    qreal bestCross = std::numeric_limits<qreal>::max();
    for (int i = 0; i < items.size(); ++i) {
        if (i == from)
            continue;
        const QRectF box = items[i].box;
        qreal main = 0;
        qreal cross = 0;
        switch (step) {
        case DayGridStep::left:
        case DayGridStep::right: {
            const bool beyond = step == DayGridStep::left ? box.center().x() < here.left() + 0.5
                                                          : box.center().x() > here.right() - 0.5;
            if (!beyond)
                continue;
            // Tiles of one column stand a few pixels apart at most: columns count, not pixels.
            main = std::floor(gapBetween(here.left(), here.right(), box.left(), box.right()) / 16);
            cross = gapBetween(here.top(), here.bottom(), box.top(), box.bottom());
            // Among tiles that overlap in time, the one that starts nearest to this one.
            cross = cross * 2 + std::abs(box.top() - here.top()) / 1000;
            break;
        }
        case DayGridStep::up:
        case DayGridStep::down: {
            const bool sameColumn = box.left() < here.right() - 0.5 && box.right() > here.left() + 0.5;
            const bool beyond = step == DayGridStep::up
                ? box.top() < here.top() - 0.5 || (qFuzzyCompare(box.top(), here.top()) && i < from)
                : box.top() > here.top() + 0.5 || (qFuzzyCompare(box.top(), here.top()) && i > from);
            if (!sameColumn || !beyond)
                continue;
            main = std::abs(box.top() - here.top());
            cross = std::abs(box.center().x() - here.center().x());
            break;
        }
        default:
            continue;
        }
        if (main < bestMain || (main == bestMain && cross < bestCross)) {
            best = i;
            bestMain = main;
            bestCross = cross;
        }
    }
    return best;
}
