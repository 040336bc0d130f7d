/*
 * Computes the week grid without any widget: its measures from the week's data and the space at
 * hand, the place of each booking tile, and what a tap, a selection or a drag means. The layout
 * comes first, as the other steps work on the geometry it returns. Pointer positions are turned
 * into day, lane and minute by three small lookups that clamp to the grid, so the gestures share
 * one reading of a point. Selections and drags run as start, update and finish on a state the
 * caller keeps, and the boxes for painting are derived from that same state.
 */
#include "schedule/WeekGridGeometry.h"

#include "schedule/DayGridGeometry.h"

#include <algorithm>
#include <cmath>

using namespace weekgrid;

// A day outside the week counts as past, so callers can test an index and rule out both cases at
// once. Days are compared as text, which gives the right order only for year, month, day with
// leading zeros.
bool WeekGridGeometry::isPastDay(int day) const
{
    return day < 0 || day >= dayCount() || week.days[day].day < today;
}

// The smallest span of whole hours that holds the opening hours, bookings, blocks and shifts of
// the week; nothing when there is no readable time.
std::optional<MinuteRange> scheduleWeekZorar(const ScheduleWeek& week)
{
    std::optional<MinuteRange> span;
    const auto count = [&span](const QString& starts, const QString& ends) {
        const int s = parseTimeMinutes(starts);
        const int e = parseTimeMinutes(ends);
        // A pair with one unreadable time is skipped whole, so that it cannot stretch the span to
        // one side.
        if (s < 0 || e < 0)
            return;
        span = span ? MinuteRange { std::min(span->start, s), std::max(span->end, e) } : MinuteRange { s, e };
    };
    for (const ScheduleWeekDay& day : week.days) {
        if (day.opens && day.closes && !day.opens->isEmpty() && !day.closes->isEmpty())
            count(*day.opens, *day.closes);
        for (const ScheduleWeekBooking& b : day.bookings)
            count(b.starts, b.ends);
        for (const ScheduleWeekBlock& b : day.blocks)
            count(b.starts, b.ends);
        for (const ScheduleWeekShift& s : day.staff)
            count(s.starts, s.ends);
    }
    if (!span)
        return std::nullopt;
    // The start is rounded down and the end up to full hours: 495 to 1270 becomes 480 to 1320. If
    // that leaves no length, as with 600 to 600, one hour is shown, which also keeps
    // layoutWeekGrid() from dividing by zero.
    const int start = span->start / 60 * 60;
    int end = (span->end + 59) / 60 * 60;
    if (end <= start)
        end = start + 60;
    return MinuteRange { start, end };
}

// Blocks and opening hours do not count here, so a week can be empty and still have a range to
// draw.
bool isScheduleWeekEmpty(const ScheduleWeek& week)
{
    for (const ScheduleWeekDay& day : week.days) {
        if (!day.bookings.isEmpty() || !day.staff.isEmpty())
            return false;
    }
    return true;
}

// Without a time range or a lane there is no grid; the lane check also guards the division below.
std::optional<WeekGridGeometry> layoutWeekGrid(
    const ScheduleWeek& week, const QString& today, qreal availableWidth, qreal availableHeight)
{
    const std::optional<MinuteRange> range = scheduleWeekZorar(week);
    if (!range || week.lanes.isEmpty())
        return std::nullopt;
    WeekGridGeometry g;
    g.week = week;
    g.today = today;
    g.range = *range;
    // Seven days share the width beside the gutter within fixed limits. With 560 left, a day would
    // get 80 and is raised to 96, so the grid grows wider than the space and has to scroll.
    g.dayWidth = std::clamp((availableWidth - kGutter) / 7, 96.0, 600.0);
    g.laneWidth = g.dayWidth / week.lanes.size();
    const qreal hours = (range->end - range->start) / 60.0;
    // The same idea for the height: 14 hours in 420 would give 30 an hour, which is raised to 36
    // and makes the body 504 high.
    g.hourHeight = std::clamp((availableHeight - kHeadHeight) / hours, 36.0, 160.0);
    g.bodyHeight = hours * g.hourHeight;
    g.width = std::max(availableWidth, 7 * g.dayWidth + kGutter);
    return g;
}

// Only the month is padded, so the ninth of May reads "9.05" after the day's name.
QString weekDayLabel(const QLocale& locale, QDate date)
{
    const QString name = locale.toString(date, QStringLiteral("ddd"));
    const QString dayMonth
        = QStringLiteral("%1.%2").arg(date.day()).arg(date.month(), 2, 10, QLatin1Char('0'));
    return name.isEmpty() ? dayMonth : name + u' ' + dayMonth;
}

// Points in the gutter count as the first day and points past the right edge as the last. The
// index can lie beyond a week with fewer than seven days, which isPastDay() then turns away.
int weekDayIndexAtX(const WeekGridGeometry& grid, qreal x)
{
    return std::clamp(int(std::floor((x - kGutter) / grid.dayWidth)), 0, 6);
}

int weekLaneIndexAtX(const WeekGridGeometry& grid, qreal x)
{
    if (grid.laneCount() == 0)
        return 0;
    const int day = weekDayIndexAtX(grid, x);
    return std::clamp(
        int(std::floor((x - kGutter - day * grid.dayWidth) / grid.laneWidth)), 0, grid.laneCount() - 1);
}

// With 60 pixels an hour and a range from 480, y = 95 gives 575. The range's end itself can be
// returned, so callers have to handle a start with no time left after it.
int weekMinuteAtY(const WeekGridGeometry& grid, qreal y)
{
    return std::clamp(
        grid.range.start + int(std::floor(y / grid.hourHeight * 60)), grid.range.start, grid.range.end);
}

namespace {

int laneIndexOf(const WeekGridGeometry& grid, const QString& id)
{
    for (int i = 0; i < grid.week.lanes.size(); ++i) {
        if (grid.week.lanes[i].id == id)
            return i;
    }
    return -1;
}

// Groups a booking's lanes into neighbouring runs, one box for each. Unknown and repeated ids are
// dropped, and the indices are sorted because the ids may come in any order: lanes 3, 0 and 1 give
// the runs 0-1 and 3.
QList<QList<int>> runsOf(const WeekGridGeometry& grid, const QStringList& ids)
{
    QList<int> indices;
    for (const QString& id : ids) {
        const int i = laneIndexOf(grid, id);
        if (i >= 0 && !indices.contains(i))
            indices.append(i);
    }
    std::sort(indices.begin(), indices.end());
    return laneIndexRuns(indices);
}

} // namespace

QList<WeekTilePlace> placeWeekBookingTiles(const WeekGridGeometry& grid)
{
    QList<WeekTilePlace> places;
    for (int d = 0; d < grid.dayCount(); ++d) {
        const QList<ScheduleWeekBooking>& bookings = grid.week.days[d].bookings;
        for (int b = 0; b < bookings.size(); ++b) {
            const int start = parseTimeMinutes(bookings[b].starts);
            const int end = parseTimeMinutes(bookings[b].ends);
            // Unreadable, empty or reversed times get no tile. The index b still counts such a
            // booking, as it refers to the day's own list.
            if (start < 0 || end <= start)
                continue;
            const QList<QList<int>> runs = runsOf(grid, bookings[b].laneIds);
            const qreal top = grid.weekMinuteY(std::max(start, grid.range.start)) + 1;
            const qreal bottom = grid.weekMinuteY(std::min(end, grid.range.end)) - 1;
            for (const QList<int>& run : runs) {
                QString key = QStringLiteral("sch-week-booking-") + bookings[b].id;
                // The first run keeps the plain key and later ones add their first lane, such as
                // "-3", so the tiles of a split booking stay distinct.
                if (run.first() != runs.first().first())
                    key += u'-' + QString::number(run.first());
                // A gap of 1.5 at each side and 1 above and below parts the tiles: a run of two
                // lanes of 40 is 77 wide.
                places.append({ d, b,
                    QRectF(run.first() * grid.laneWidth + grid.dayX(d) + 1.5, top,
                        run.size() * grid.laneWidth - 3, bottom - top),
                    key });
            }
        }
    }
    return places;
}

std::optional<NewBookingRequest> tapWeekEmptyArea(const WeekGridGeometry& grid, QPointF at)
{
    const int day = weekDayIndexAtX(grid, at.x());
    if (grid.isPastDay(day) || grid.laneCount() == 0)
        return std::nullopt;
    const int lane = weekLaneIndexAtX(grid, at.x());
    if (grid.week.lanes[lane].inactive)
        return std::nullopt;
    // Integer division snaps down to the slot: minute 575 with a slot of 30 starts at 570. The
    // proposal lasts an hour, or one slot if that is longer, and is cut at the range's end; a tap
    // on the very end leaves nothing.
    const int start = weekMinuteAtY(grid, at.y()) / grid.slot() * grid.slot();
    const int end = std::min(start + (grid.slot() > 60 ? grid.slot() : 60), grid.range.end);
    if (start >= end)
        return std::nullopt;
    return NewBookingRequest { grid.week.days[day].day, { grid.week.lanes[lane].id }, start, end };
}

// Inactive lanes are not refused here, since the drag may go on to active ones;
// finishWeekSelection() sorts them out.
std::optional<WeekSelection> startWeekSelection(const WeekGridGeometry& grid, QPointF at)
{
    const int day = weekDayIndexAtX(grid, at.x());
    if (grid.isPastDay(day))
        return std::nullopt;
    const int lane = weekLaneIndexAtX(grid, at.x());
    const int minute = weekMinuteAtY(grid, at.y()) / grid.slot() * grid.slot();
    return WeekSelection { day, lane, minute, lane, minute };
}

// The x is held just short of the next day's left edge, because exactly on it weekLaneIndexAtX()
// would answer with the first lane of that day.
void updateWeekSelection(const WeekGridGeometry& grid, WeekSelection& selection, QPointF at)
{
    // The day stays the day where the drag began; the lanes are counted within it.
    const qreal inDay = std::clamp(at.x(), grid.dayX(selection.day), grid.dayX(selection.day + 1) - 0.01);
    selection.freeLane = weekLaneIndexAtX(grid, inDay);
    selection.freeMinute = weekMinuteAtY(grid, at.y()) / grid.slot() * grid.slot();
}

// The drag may have gone in any direction, so the ends are ordered first. The last cell counts in
// full: from 600 up to 540 with a slot of 30 gives 540 to 630. Inactive lanes in between are left
// out.
std::optional<NewBookingRequest> finishWeekSelection(
    const WeekGridGeometry& grid, const WeekSelection& selection)
{
    QStringList lanes;
    for (int i = std::min(selection.anchorLane, selection.freeLane);
         i <= std::max(selection.anchorLane, selection.freeLane) && i < grid.laneCount(); ++i) {
        if (!grid.week.lanes[i].inactive)
            lanes.append(grid.week.lanes[i].id);
    }
    if (lanes.isEmpty())
        return std::nullopt;
    const int start = std::min(selection.anchorMinute, selection.freeMinute);
    const int end
        = std::min(grid.range.end, std::max(selection.anchorMinute, selection.freeMinute) + grid.slot());
    if (start >= end)
        return std::nullopt;
    return NewBookingRequest { grid.week.days[selection.day].day, lanes, start, end };
}

// Uses the same end rule as finishWeekSelection(), so the box shows the times that will be
// proposed. It spans inactive lanes too, though these are not booked.
QRectF weekSelectionBox(const WeekGridGeometry& grid, const WeekSelection& s)
{
    const int first = std::min(s.anchorLane, s.freeLane);
    const int last = std::max(s.anchorLane, s.freeLane);
    const qreal top = grid.weekMinuteY(std::min(s.anchorMinute, s.freeMinute));
    const qreal bottom
        = grid.weekMinuteY(std::min(grid.range.end, std::max(s.anchorMinute, s.freeMinute) + grid.slot()));
    return QRectF(
        grid.dayX(s.day) + first * grid.laneWidth, top, (last - first + 1) * grid.laneWidth, bottom - top);
}

WeekDragState startWeekBookingDrag(
    const WeekGridGeometry& grid, int day, const ScheduleWeekBooking& booking, QPointF at)
{
    WeekDragState drag;
    drag.sourceDay = day;
    drag.booking = booking;
    drag.anchorDay = weekDayIndexAtX(grid, at.x());
    drag.anchorLane = weekLaneIndexAtX(grid, at.x());
    drag.startMinute = parseTimeMinutes(booking.starts);
    drag.endMinute = parseTimeMinutes(booking.ends);
    // How far into the booking it was grabbed: a booking from 600 held at 625 gives 25. The update
    // subtracts this, so the booking does not jump to the pointer.
    drag.grabOffset = weekMinuteAtY(grid, at.y()) - drag.startMinute;
    drag.targetDay = day;
    drag.laneIds = booking.laneIds;
    return drag;
}

void updateWeekBookingDrag(const WeekGridGeometry& grid, WeekDragState& drag, QPointF at, bool altHeld)
{
    const int length = parseTimeMinutes(drag.booking.ends) - parseTimeMinutes(drag.booking.starts);
    // For a booking longer than the range the latest start would fall before the range's start,
    // and std::clamp needs its bounds in order.
    const int latest = std::max(grid.range.start, grid.range.end - length);
    drag.startMinute = std::clamp(
        roundToSlot(weekMinuteAtY(grid, at.y()) - drag.grabOffset, grid.slot()), grid.range.start, latest);
    drag.endMinute = drag.startMinute + length;
    // The move counts from the day grabbed. The unclamped day decides validity below, while the
    // clamped one keeps the ghost inside the week.
    const int day = drag.sourceDay + weekDayIndexAtX(grid, at.x()) - drag.anchorDay;
    drag.targetDay = std::clamp(day, 0, std::max(0, grid.dayCount() - 1));
    const auto lanes = moveLaneIds(
        grid.week.lanes, drag.booking.laneIds, weekLaneIndexAtX(grid, at.x()) - drag.anchorLane);
    // If the lanes cannot be moved that far, the ghost stays on the last ones that fitted and the
    // drag is marked invalid.
    if (lanes)
        drag.laneIds = *lanes;
    drag.valid = lanes.has_value() && day >= 0 && day < grid.dayCount() && !grid.isPastDay(day);
    drag.copy = altHeld;
}

// A drop back on the old place is no change, even as a copy. Alt makes a copy if it was held at
// the last move or is held at the drop.
std::optional<BookingChange> weekDropChange(
    const WeekGridGeometry& grid, const WeekDragState& drag, bool altHeld)
{
    const QString sourceDay = grid.week.days[drag.sourceDay].day;
    const QString targetDay = grid.week.days[drag.targetDay].day;
    const bool unchanged = targetDay == sourceDay
        && minutesToTimeText(drag.startMinute) == drag.booking.starts
        && minutesToTimeText(drag.endMinute) == drag.booking.ends
        && drag.laneIds.join(u',') == drag.booking.laneIds.join(u',');
    if (!drag.valid || unchanged)
        return std::nullopt;
    // The booking carries its old day, times and lanes; the new ones travel beside it in the
    // change.
    ScheduleBooking booking;
    booking.id = drag.booking.id;
    booking.day = sourceDay;
    booking.starts = drag.booking.starts;
    booking.ends = drag.booking.ends;
    booking.kindId = drag.booking.kindId;
    booking.laneIds = drag.booking.laneIds;
    booking.state = QStringLiteral("planned");
    booking.version = 0;
    return BookingChange { booking, targetDay, drag.startMinute, drag.endMinute, drag.laneIds,
        drag.copy || altHeld };
}

// The gaps match those of placeWeekBookingTiles(), so an unmoved ghost lies exactly over its
// tiles.
QList<QRectF> weekGhostBoxes(const WeekGridGeometry& grid, const WeekDragState& drag)
{
    QList<QRectF> boxes;
    const qreal top = grid.weekMinuteY(drag.startMinute) + 1;
    const qreal height = grid.weekMinuteY(drag.endMinute) - grid.weekMinuteY(drag.startMinute) - 2;
    for (const QList<int>& run : runsOf(grid, drag.laneIds))
        boxes.append(QRectF(grid.dayX(drag.targetDay) + run.first() * grid.laneWidth + 1.5, top,
            run.size() * grid.laneWidth - 3, height));
    return boxes;
}
