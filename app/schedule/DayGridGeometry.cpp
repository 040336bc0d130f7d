/*
 * Computes where everything in the day grid goes, without painting anything. layoutDayGrid comes
 * first and fixes the time range, the staff columns and the scale; the other grid functions read
 * that geometry. The place functions turn bookings, blocks, shifts and assignments into boxes,
 * cutting them to the visible range and skipping times that can't be drawn. The hit test and
 * selection functions go the other way, from a point or a dragged selection to lanes and minutes
 * for a new booking.
 */
#include "schedule/DayGridGeometry.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace daygrid;

int DayGridGeometry::laneIndex(const QString& laneId) const
{
    for (int i = 0; i < day.lanes.size(); ++i) {
        if (day.lanes[i].id == laneId)
            return i;
    }
    return -1;
}

// Adds a row for each person who has a block without a lane but no staff row, since
// placeBlockTiles would otherwise find no column for that block. The day's own rows keep their
// order and come first. The set of keys is extended along the way, so two blocks of one person add
// one row.
QList<ScheduleStaffRow> gridStaffRows(const ScheduleDay& day, const SchedulePersonNames& names)
{
    QList<ScheduleStaffRow> rows = day.staff;
    QSet<QString> ids;
    for (const ScheduleStaffRow& row : rows)
        ids.insert(schedulePersonKey(row));
    for (const ScheduleBlock& block : day.blocks) {
        if (block.laneId)
            continue;
        const QString id = schedulePersonKey(block.personId, block.helperId);
        if (ids.contains(id))
            continue;
        ids.insert(id);
        ScheduleStaffRow row;
        row.personId = block.personId;
        row.helperId = block.helperId;
        row.firstName = names.value(id);
        rows.append(row);
    }
    return rows;
}

std::optional<DayGridGeometry> layoutDayGrid(
    const ScheduleDay& day, const SchedulePersonNames& names, qreal availableWidth, qreal availableHeight)
{
    const std::optional<MinuteRange> range = scheduleDayZorar(day);
    if (!range)
        return std::nullopt;
    DayGridGeometry grid;
    grid.day = day;
    grid.staffRows = gridStaffRows(day, names);
    grid.range = *range;
    // The width that lanes can't use: the gutter, the staff columns and, when there are any, the
    // gap beside them.
    const qreal fixed
        = kGutter + kStaffColumnWidth * grid.staffRows.size() + (grid.staffRows.isEmpty() ? 0 : kStaffGap);
    const int lanes = grid.laneCount();
    // The lanes share the remaining width evenly within their limits. With many lanes the minimum
    // wins, and the content becomes wider than the space available. A day without lanes must not
    // reach the division.
    grid.laneWidth = lanes > 0 ? std::clamp((availableWidth - fixed) / lanes, kMinLaneWidth, kMaxLaneWidth)
                               : kMinLaneWidth;
    const int slot = grid.slot();
    // Keeps short slots tall enough: below 30 minutes a slot gets at least 44 pixels, so 15-minute
    // slots need 2640 / 15 = 176 per hour. From 30 minutes up the hour itself gets at least 44.
    const qreal minHour = slot < 30 ? 2640.0 / slot : 44.0;
    const qreal hours = (range->end - range->start) / 60.0;
    // The upper limit is raised along with the minimum because std::clamp needs ordered bounds:
    // 10-minute slots have a minimum of 264, already above 200.
    grid.hourHeight = std::clamp((availableHeight - kHeadHeight) / hours, minHour, std::max(minHour, 200.0));
    grid.bodyHeight = hours * grid.hourHeight;
    grid.contentWidth = fixed + lanes * grid.laneWidth;
    grid.width = std::max(grid.contentWidth, availableWidth);
    return grid;
}

// Splits lane indices into groups of neighbours: 0, 1, 3 gives {0, 1} and {3}. The input must be
// ascending and free of duplicates, as each index is compared with the one before it and a
// repeated one would open a new group.
QList<QList<int>> laneIndexRuns(const QList<int>& sortedIndices)
{
    QList<QList<int>> runs;
    for (const int index : sortedIndices) {
        if (runs.isEmpty() || runs.last().last() + 1 != index)
            runs.append(QList<int> {});
        runs.last().append(index);
    }
    return runs;
}

// Gives each booking a column and the number of columns it shares the width with, in the order of
// the input. For 9:00-10:00, 9:30-10:30 and 10:00-11:00 the columns are 0, 1 and 0, each out of 2:
// the third reuses the column freed at 10:00 but still overlaps the second.
QList<PackedColumn> packOverlappingBookings(const QList<ScheduleBooking>& bookings)
{
    QList<PackedColumn> packed(bookings.size());
    QList<int> order(bookings.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices rather than bookings, so results can be written back to the input's positions.
    // Equal starts keep their input order, which keeps the columns steady.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return parseTimeMinutes(bookings[a].starts) < parseTimeMinutes(bookings[b].starts);
    });
    QList<int> cluster;
    QList<int> columnEnds;
    int clusterEnd = -1;
    // The number of columns is known once a cluster is complete, so it is written to all its
    // members at the end.
    const auto closeCluster = [&] {
        for (const int i : cluster)
            packed[i].columns = int(columnEnds.size());
        cluster.clear();
        columnEnds.clear();
    };
    for (const int i : order) {
        const int start = parseTimeMinutes(bookings[i].starts);
        const int end = parseTimeMinutes(bookings[i].ends);
        // A booking that starts exactly when the cluster ends does not overlap it and begins a new
        // one.
        if (!cluster.isEmpty() && start >= clusterEnd)
            closeCluster();
        int column = 0;
        // Takes the leftmost column whose last booking has ended by this start. Since starts
        // ascend, remembering one end per column is enough.
        while (column < columnEnds.size() && columnEnds[column] > start)
            ++column;
        if (column == columnEnds.size())
            columnEnds.append(end);
        else
            columnEnds[column] = end;
        packed[i].column = column;
        cluster.append(i);
        clusterEnd = cluster.size() == 1 ? end : std::max(clusterEnd, end);
    }
    // No later booking closes the last cluster, so without this its column count would never be
    // written.
    closeCluster();
    return packed;
}

QList<BookingTilePlace> placeBookingTiles(const DayGridGeometry& grid)
{
    QList<BookingTilePlace> places;
    for (int b = 0; b < grid.day.bookings.size(); ++b) {
        const ScheduleBooking& booking = grid.day.bookings[b];
        const int start = parseTimeMinutes(booking.starts);
        const int end = parseTimeMinutes(booking.ends);
        // Times that do not parse or run backwards give no tile rather than one at a wrong place.
        if (start < 0 || end <= start)
            continue;
        // Lanes the day doesn't know and repeated ones are dropped, then the rest is sorted as
        // laneIndexRuns requires. A booking left without lanes gets no tile.
        QList<int> indices;
        for (const QString& laneId : booking.laneIds) {
            const int index = grid.laneIndex(laneId);
            if (index >= 0 && !indices.contains(index))
                indices.append(index);
        }
        std::sort(indices.begin(), indices.end());
        const qreal top = grid.minuteToY(std::max(start, grid.range.start)) + 1;
        const qreal bottom = grid.minuteToY(std::min(end, grid.range.end)) - 1;
        for (const QList<int>& run : laneIndexRuns(indices)) {
            BookingTilePlace place;
            place.booking = b;
            place.firstLane = run.first();
            place.box
                = QRectF(grid.laneLeft(run.first()) + 3, top, run.size() * grid.laneWidth - 6, bottom - top);
            place.key = QStringLiteral("sch-booking-") + booking.id;
            // A booking on separated lanes has several tiles, and each needs its own key. The
            // first keeps the plain one, the others add their first lane: on lanes 0, 1 and 3 the
            // second tile's key ends in "-3".
            if (run.first() != indices.first())
                place.key += u'-' + QString::number(run.first());
            places.append(place);
        }
    }
    return places;
}

QList<BlockTilePlace> placeBlockTiles(const DayGridGeometry& grid)
{
    QList<BlockTilePlace> places;
    for (int i = 0; i < grid.day.blocks.size(); ++i) {
        const ScheduleBlock& block = grid.day.blocks[i];
        const int start = parseTimeMinutes(block.starts);
        const int end = parseTimeMinutes(block.ends);
        if (start < 0 || end <= start)
            continue;
        const qreal top = grid.minuteToY(std::max(start, grid.range.start));
        const qreal bottom = grid.minuteToY(std::min(end, grid.range.end));
        // A block on a lane covers the lane's full width. One without a lane goes to the staff
        // column of its person.
        if (block.laneId) {
            const int lane = grid.laneIndex(*block.laneId);
            if (lane < 0)
                continue;
            places.append({ i, QRectF(grid.laneLeft(lane), top, grid.laneWidth, bottom - top), true });
            continue;
        }
        for (int k = 0; k < grid.staffRows.size(); ++k) {
            const ScheduleStaffRow& row = grid.staffRows[k];
            // The helper id is compared just when the block has no person id. The test that it is
            // set keeps a block with neither from matching a row that has no helper id.
            const bool match = block.personId ? row.personId == block.personId
                                              : (block.helperId && row.helperId == block.helperId);
            if (match) {
                places.append({ i, QRectF(grid.staffColumnLeft(k) + 2, top, 100, bottom - top), false });
                break;
            }
        }
    }
    return places;
}

QList<ShiftTilePlace> placeShiftTiles(const DayGridGeometry& grid)
{
    QList<ShiftTilePlace> places;
    for (int k = 0; k < grid.staffRows.size(); ++k) {
        const QList<ScheduleShift>& shifts = grid.staffRows[k].shifts;
        for (int s = 0; s < shifts.size(); ++s) {
            const int start = parseTimeMinutes(shifts[s].starts);
            const int end = parseTimeMinutes(shifts[s].ends);
            if (start < 0 || end <= start)
                continue;
            const qreal top = grid.minuteToY(std::max(start, grid.range.start));
            const qreal bottom = grid.minuteToY(std::min(end, grid.range.end));
            places.append({ k, s, QRectF(grid.staffColumnLeft(k) + 4, top, 96, bottom - top) });
        }
    }
    return places;
}

QList<AssignmentTilePlace> placeAssignmentTiles(const DayGridGeometry& grid)
{
    QList<AssignmentTilePlace> places;
    for (int k = 0; k < grid.staffRows.size(); ++k) {
        const ScheduleStaffRow& row = grid.staffRows[k];
        // Bookings name their instructor by person id, so a row without one can't have
        // assignments.
        if (!row.personId)
            continue;
        // These two lists grow together: the position in taught, and so in the packing, leads
        // through indices back to the booking in the day.
        QList<ScheduleBooking> taught;
        QList<int> indices;
        for (int b = 0; b < grid.day.bookings.size(); ++b) {
            const ScheduleBooking& booking = grid.day.bookings[b];
            const int start = parseTimeMinutes(booking.starts);
            if (booking.instructorId == row.personId && start >= 0
                && parseTimeMinutes(booking.ends) > start) {
                taught.append(booking);
                indices.append(b);
            }
        }
        const QList<PackedColumn> packed = packOverlappingBookings(taught);
        const qreal x = grid.staffColumnLeft(k);
        for (int i = 0; i < taught.size(); ++i) {
            const qreal y0 = grid.minuteToY(std::max(parseTimeMinutes(taught[i].starts), grid.range.start));
            const qreal y1 = grid.minuteToY(std::min(parseTimeMinutes(taught[i].ends), grid.range.end));
            // Overlapping bookings split a width of 92. With two columns each gets 46, drawn 44
            // wide at offsets 6 and 52.
            const qreal columnWidth = 92.0 / packed[i].columns;
            // The tile starts 16 below the booking's start and is at least 16 high: a booking of
            // 44 pixels gives 26, one of 22 gives 16 instead of 4.
            places.append({ k, indices[i],
                QRectF(x + 6 + packed[i].column * columnWidth, y0 + 16, columnWidth - 2,
                    std::clamp(y1 - y0 - 18, 16.0, 10000.0)) });
        }
    }
    return places;
}

// Counts lines of 17 pixels after 6 of padding, from 1 to 4: a height of 44 gives 2.
int bookingTileLines(qreal height)
{
    return std::clamp(int(std::floor((height - 6) / 17)), 1, 4);
}

// Chooses what a tile shows when room is short. The head always stays, the problem has its line
// reserved next, then come guest and meta. With both a problem and a guest, 2 lines show head and
// problem, 3 add the guest between them, and 4 add the meta line.
QList<BookingTileLine> bookingTileLineRoles(int lines, bool hasProblem, bool hasGuest)
{
    const bool problem = hasProblem && lines >= 2;
    int room = lines - 1 - (problem ? 1 : 0);
    QList<BookingTileLine> roles { BookingTileLine::head };
    const bool guest = hasGuest && lines >= 2 && room > 0;
    if (guest) {
        roles.append(BookingTileLine::guest);
        --room;
    }
    if (lines >= 3 && room > 0)
        roles.append(BookingTileLine::meta);
    if (problem)
        roles.append(BookingTileLine::problem);
    return roles;
}

// The point is relative to the left edge of the first lane and the top of the body. Points outside
// are moved to the nearest lane and time.
DayGridHit dayEmptyAreaHitTest(const DayGridGeometry& grid, QPointF point)
{
    const int lanes = grid.laneCount();
    const int lane = lanes > 0 ? std::clamp(int(std::floor(point.x() / grid.laneWidth)), 0, lanes - 1) : 0;
    int minute = grid.range.start + int(std::floor(point.y() / grid.hourHeight * 60));
    minute = std::clamp(minute, grid.range.start, grid.range.end);
    const int slot = grid.slot();
    // Rounds down to a slot counted from midnight: with 30-minute slots, 615 becomes 600.
    minute = minute / slot * slot;
    return { lane, minute };
}

std::optional<NewBookingRequest> tapDayEmptyArea(const DayGridGeometry& grid, QPointF point)
{
    // The hit test answers lane 0 even for a day without lanes, so this has to be ruled out before
    // the lane is read.
    if (grid.day.lanes.isEmpty())
        return std::nullopt;
    const DayGridHit hit = dayEmptyAreaHitTest(grid, point);
    const ScheduleLane& lane = grid.day.lanes[hit.lane];
    if (lane.inactive)
        return std::nullopt;
    const int slot = grid.slot();
    // A tap asks for an hour, or for one slot if slots are longer, cut at the end of the range: a
    // tap at 21:30 in a day ending at 22:00 gives 30 minutes.
    const int duration = slot > 60 ? slot : 60;
    const int end = std::min(hit.minute + duration, grid.range.end);
    if (hit.minute >= end)
        return std::nullopt;
    return NewBookingRequest { grid.day.day, { lane.id }, hit.minute, end };
}

// The slot of the later point belongs to the selection: from 600 to 660 with 30-minute slots it
// ends at 690, and a selection that hasn't moved still has one slot.
int daySelectionEnd(const DayGridGeometry& grid, const DaySelection& selection)
{
    return std::min(std::max(selection.anchor.minute, selection.free.minute) + grid.slot(), grid.range.end);
}

QRectF daySelectionBox(const DayGridGeometry& grid, const DaySelection& selection)
{
    const qreal top = grid.minuteToY(selection.startMinute());
    const qreal bottom = grid.minuteToY(daySelectionEnd(grid, selection));
    return QRectF(grid.laneLeft(selection.firstLane()) + 3, top,
        (selection.lastLane() - selection.firstLane() + 1) * grid.laneWidth - 6, bottom - top);
}

std::optional<NewBookingRequest> finishDaySelection(
    const DayGridGeometry& grid, const DaySelection& selection)
{
    QStringList lanes;
    // Inactive lanes inside the selection are left out, so the request may name lanes that aren't
    // neighbours. The check against the lane count stops a selection that reaches past the last
    // lane.
    for (int i = selection.firstLane(); i <= selection.lastLane() && i < grid.laneCount(); ++i) {
        if (!grid.day.lanes[i].inactive)
            lanes.append(grid.day.lanes[i].id);
    }
    if (lanes.isEmpty())
        return std::nullopt;
    const int start = selection.startMinute();
    const int end = daySelectionEnd(grid, selection);
    if (start >= end)
        return std::nullopt;
    return NewBookingRequest { grid.day.day, lanes, start, end };
}

// Groups and insets the dragged lanes as placeBookingTiles does, so the ghost has the shape the
// dropped tiles would have, with one box for each group of neighbours.
QList<QRectF> dayDragGhostBoxes(const DayGridGeometry& grid, const DayDragState& drag)
{
    QList<int> indices;
    for (const QString& id : drag.laneIds) {
        const int index = grid.laneIndex(id);
        if (index >= 0 && !indices.contains(index))
            indices.append(index);
    }
    std::sort(indices.begin(), indices.end());
    QList<QRectF> boxes;
    const qreal top = grid.minuteToY(drag.startMinute) + 1;
    const qreal bottom = grid.minuteToY(drag.endMinute) - 1;
    for (const QList<int>& run : laneIndexRuns(indices))
        boxes.append(
            QRectF(grid.laneLeft(run.first()) + 3, top, run.size() * grid.laneWidth - 6, bottom - top));
    return boxes;
}
