/*
 * Turns pointer positions on the day grid into new times and lanes for a booking, and a finished
 * change into JSON patches. startBookingDrag returns where the tile was grabbed, and
 * moveBookingDrag needs those same two values on later moves. It computes from the booking's
 * original times and lanes, so rounding does not add up from one move to the next. The four
 * comparisons below pick the keys for both the patch and its undo, which therefore cover the same
 * fields.
 */
#include "schedule/BookingDrag.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

std::optional<QStringList> moveLaneIds(
    const QList<ScheduleLane>& lanes, const QStringList& laneIds, int shift)
{
    QList<int> shifted;
    for (const QString& id : laneIds) {
        int index = -1;
        for (int i = 0; i < lanes.size(); ++i) {
            if (lanes[i].id == id)
                index = i;
        }
        if (index < 0)
            return std::nullopt;
        const int target = index + shift;
        if (target < 0 || target >= lanes.size() || lanes[target].inactive)
            return std::nullopt;
        shifted.append(target);
    }
    // The ids may come in another order than the columns: indexes 2 and 0 shifted by 1 give 3 and
    // 1, sorted to 1 and 3.
    std::sort(shifted.begin(), shifted.end());
    QStringList ids;
    for (const int i : shifted)
        ids.append(lanes[i].id);
    return ids;
}

namespace {

bool sameDay(const BookingChange& c)
{
    return c.day == c.booking.day;
}
bool sameStart(const BookingChange& c)
{
    // Compared as text, so the booking's time must be written the way minutesToTimeText writes it
    // to count as unchanged.
    return minutesToTimeText(c.startMinute) == c.booking.starts;
}
bool sameEnd(const BookingChange& c)
{
    return minutesToTimeText(c.endMinute) == c.booking.ends;
}
bool sameLanes(const BookingChange& c)
{
    // Order counts: the same lanes listed in another order are a change.
    return c.laneIds.join(u',') == c.booking.laneIds.join(u',');
}

} // namespace

bool isBookingChangeEmpty(const BookingChange& change)
{
    return sameDay(change) && sameStart(change) && sameEnd(change) && sameLanes(change);
}

bool isEndOnlyChange(const BookingChange& change)
{
    return sameDay(change) && sameStart(change) && sameLanes(change) && !sameEnd(change);
}

QJsonObject bookingChangePatch(const BookingChange& change)
{
    QJsonObject patch;
    if (!sameDay(change))
        patch.insert(QStringLiteral("day"), change.day);
    if (!sameStart(change))
        patch.insert(QStringLiteral("starts"), minutesToTimeText(change.startMinute));
    if (!sameEnd(change))
        patch.insert(QStringLiteral("ends"), minutesToTimeText(change.endMinute));
    if (!sameLanes(change))
        patch.insert(QStringLiteral("lane_ids"), QJsonArray::fromStringList(change.laneIds));
    return patch;
}

QJsonObject undoMovePatch(const BookingChange& change)
{
    QJsonObject patch;
    if (!sameDay(change))
        patch.insert(QStringLiteral("day"), change.booking.day);
    if (!sameStart(change))
        patch.insert(QStringLiteral("starts"), change.booking.starts);
    if (!sameEnd(change))
        patch.insert(QStringLiteral("ends"), change.booking.ends);
    if (!sameLanes(change))
        patch.insert(QStringLiteral("lane_ids"), QJsonArray::fromStringList(change.booking.laneIds));
    return patch;
}

int laneIndexAtX(const DayGridGeometry& grid, qreal x)
{
    if (grid.laneCount() == 0)
        return 0;
    // A pointer 2.5 lane widths past the gutter gives lane 2. Positions outside the lanes go to
    // the first or last one.
    return std::clamp(int(std::floor((x - daygrid::kGutter) / grid.laneWidth)), 0, grid.laneCount() - 1);
}

int minutesAtY(const DayGridGeometry& grid, qreal y)
{
    // With a range from 480 and 60 pixels per hour, y = 90 gives 570.
    return std::clamp(
        grid.range.start + int(std::floor(y / grid.hourHeight * 60)), grid.range.start, grid.range.end);
}

int roundToSlot(int minutes, int slot)
{
    // With a slot of 15, 22 gives 59 / 30, floored to 1, so 15; 23 gives 61 / 30, floored to 2, so
    // 30. The slot must not be zero.
    return int(std::floor((2.0 * minutes + slot) / (2.0 * slot))) * slot;
}

DayDragState startBookingDrag(const DayGridGeometry& grid, const ScheduleBooking& booking,
    BookingDragKind kind, QPointF at, int* grabLane, int* grabOffset)
{
    DayDragState drag;
    drag.booking = booking;
    drag.kind = kind;
    drag.startMinute = parseTimeMinutes(booking.starts);
    drag.endMinute = parseTimeMinutes(booking.ends);
    drag.laneIds = booking.laneIds;
    *grabLane = laneIndexAtX(grid, at.x());
    *grabOffset = minutesAtY(grid, at.y()) - drag.startMinute;
    return drag;
}

void moveBookingDrag(
    const DayGridGeometry& grid, DayDragState& drag, int grabLane, int grabOffset, QPointF at, bool altHeld)
{
    const int slot = grid.slot();
    const int bookingStart = parseTimeMinutes(drag.booking.starts);
    const int bookingEnd = parseTimeMinutes(drag.booking.ends);
    if (drag.kind == BookingDragKind::resize) {
        // The end stays at least one slot after the start. The max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow.
        drag.endMinute = std::clamp(roundToSlot(minutesAtY(grid, at.y()), slot), bookingStart + slot,
            std::max(grid.range.end, bookingStart + slot));
        return;
    }
    const int length = bookingEnd - bookingStart;
    // The grab offset is taken off before rounding, so the tile does not jump to the pointer.
    // Grabbed 20 minutes in and dragged to 668, it starts at 648, rounded to 645 with a slot of
    // 15. A booking longer than the range is held at its start.
    drag.startMinute = std::clamp(roundToSlot(minutesAtY(grid, at.y()) - grabOffset, slot), grid.range.start,
        std::max(grid.range.start, grid.range.end - length));
    drag.endMinute = drag.startMinute + length;
    if (const auto lanes
        = moveLaneIds(grid.day.lanes, drag.booking.laneIds, laneIndexAtX(grid, at.x()) - grabLane)) {
        drag.laneIds = *lanes;
        drag.valid = true;
    } else {
        // The times follow the pointer, while the lanes stay at the last ones that fitted.
        drag.valid = false;
    }
    drag.copy = altHeld;
}
