#pragma once

#include "schedule/ScheduleRecords.h"
#include "schedule/ScheduleTabState.h"
#include "schedule/ScheduleTime.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The day grid's layout: lanes side by side from the time gutter, then the staff columns; time runs
// down at one hour height per hour of the visible range.
namespace daygrid {
inline constexpr qreal kGutter = 52;
inline constexpr qreal kHeadHeight = 64;
inline constexpr qreal kMinLaneWidth = 104;
inline constexpr qreal kMaxLaneWidth = 400;
inline constexpr qreal kStaffColumnWidth = 104;
inline constexpr qreal kStaffGap = 12;
} // namespace daygrid

// Display names by person or helper id.
using SchedulePersonNames = QHash<QString, QString>;

struct DayGridGeometry {
    ScheduleDay day;
    QList<ScheduleStaffRow> staffRows;
    MinuteRange range;
    qreal laneWidth = daygrid::kMinLaneWidth;
    qreal hourHeight = 44;
    qreal bodyHeight = 0;
    qreal contentWidth = 0; // what the lanes and staff columns need
    qreal width = 0; // the grid's width: at least the available width

    int slot() const { return day.slotMin < 1 ? 30 : int(day.slotMin); }
    int laneCount() const { return int(day.lanes.size()); }
    qreal minuteToY(int minute) const { return (minute - range.start) / 60.0 * hourHeight; }
    qreal laneLeft(int index) const { return daygrid::kGutter + index * laneWidth; }
    qreal lanesRight() const { return laneLeft(laneCount()); }
    qreal staffAreaLeft() const { return staffColumnLeft(0); }
    qreal staffColumnLeft(int index) const
    {
        return lanesRight() + daygrid::kStaffGap + index * daygrid::kStaffColumnWidth;
    }
    int laneIndex(const QString& laneId) const;
};

// The staff rows of the day, then one row per person or helper who has a block but no row.
QList<ScheduleStaffRow> gridStaffRows(const ScheduleDay& day, const SchedulePersonNames& names);

// The grid for an available size; none when the day has nothing with times.
std::optional<DayGridGeometry> layoutDayGrid(
    const ScheduleDay& day, const SchedulePersonNames& names, qreal availableWidth, qreal availableHeight);

// Consecutive runs of ascending indices: 1, 2, 4 gives [1, 2] and [4].
QList<QList<int>> laneIndexRuns(const QList<int>& sortedIndices);

// Side-by-side columns for overlapping bookings, in the order given.
struct PackedColumn {
    int column = 0;
    int columns = 1;

    friend bool operator==(const PackedColumn&, const PackedColumn&) = default;
};
QList<PackedColumn> packOverlappingBookings(const QList<ScheduleBooking>& bookings);

// One painted piece of a booking: the booking's index in the day and the box over one run of lanes.
struct BookingTilePlace {
    int booking = 0;
    QRectF box;
    QString key; // "sch-booking-<id>" for the run with the lowest lane, "…-<first index>" for the others
    int firstLane = 0;
};
QList<BookingTilePlace> placeBookingTiles(const DayGridGeometry& grid);

struct BlockTilePlace {
    int block = 0;
    QRectF box;
    bool onLane = true;
};
// Blocks whose times run forwards and whose lane or person is on the grid.
QList<BlockTilePlace> placeBlockTiles(const DayGridGeometry& grid);

struct ShiftTilePlace {
    int row = 0;
    int shift = 0;
    QRectF box;
};
QList<ShiftTilePlace> placeShiftTiles(const DayGridGeometry& grid);

// An instructor's bookings in their staff column.
struct AssignmentTilePlace {
    int row = 0;
    int booking = 0;
    QRectF box;
};
QList<AssignmentTilePlace> placeAssignmentTiles(const DayGridGeometry& grid);

// Lines of a booking tile's content for its height: 1 to 4.
int bookingTileLines(qreal height);

// What the lines of a booking tile show, top to bottom.
enum class BookingTileLine { head, guest, meta, problem };
// For a room of 1 to 4 lines: the head, the guest from two lines, the meta line from three, and a
// problem last from two lines. The problem always gets its line: where the room is short, the meta
// line gives way first, then the guest.
QList<BookingTileLine> bookingTileLineRoles(int lines, bool hasProblem, bool hasGuest);

// The empty area under the bookings: a point (relative to the lane area's top left) to a lane and a
// slot-aligned minute.
struct DayGridHit {
    int lane = 0;
    int minute = 0;

    friend bool operator==(const DayGridHit&, const DayGridHit&) = default;
};
DayGridHit dayEmptyAreaHitTest(const DayGridGeometry& grid, QPointF point);

// A tap on a free slot proposes one slot's lane for an hour (or the slot when it is longer).
std::optional<NewBookingRequest> tapDayEmptyArea(const DayGridGeometry& grid, QPointF point);

// A selection dragged over the empty area: where it began and where the pointer is.
struct DaySelection {
    DayGridHit anchor;
    DayGridHit free;

    int firstLane() const { return std::min(anchor.lane, free.lane); }
    int lastLane() const { return std::max(anchor.lane, free.lane); }
    int startMinute() const { return std::min(anchor.minute, free.minute); }
    friend bool operator==(const DaySelection&, const DaySelection&) = default;
};
// The selection's end: one slot past its larger minute, within the range.
int daySelectionEnd(const DayGridGeometry& grid, const DaySelection& selection);
QRectF daySelectionBox(const DayGridGeometry& grid, const DaySelection& selection);
// The active lanes of the selection, its start and its end; none when nothing is left.
std::optional<NewBookingRequest> finishDaySelection(
    const DayGridGeometry& grid, const DaySelection& selection);

// A booking dragged over the grid: where it would land.
enum class BookingDragKind { move, resize };
struct DayDragState {
    ScheduleBooking booking;
    BookingDragKind kind = BookingDragKind::move;
    int startMinute = 0;
    int endMinute = 0;
    QStringList laneIds;
    bool valid = true;
    bool copy = false;
    bool dropping = false;
};
// One box per run of the target lanes, the first one at the lowest lane.
QList<QRectF> dayDragGhostBoxes(const DayGridGeometry& grid, const DayDragState& drag);
