#pragma once

#include "schedule/DayGridGeometry.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>

// A move, resize or copy of a booking from a drag on a grid.
struct BookingChange {
    ScheduleBooking booking;
    QString day;
    int startMinute = 0;
    int endMinute = 0;
    QStringList laneIds;
    bool copy = false;
};

// The lanes shifted by a number of columns, in lane order; none when a lane is unknown, a shifted one
// falls off the grid or lands on an inactive lane.
std::optional<QStringList> moveLaneIds(
    const QList<ScheduleLane>& lanes, const QStringList& laneIds, int shift);

bool isBookingChangeEmpty(const BookingChange& change);
bool isEndOnlyChange(const BookingChange& change);
// Only the keys the change alters: day, starts, ends, lane_ids.
QJsonObject bookingChangePatch(const BookingChange& change);
// The same keys with the booking's values from before the change.
QJsonObject undoMovePatch(const BookingChange& change);

// The pointer geometry of a drag over the day grid (positions in the body's coordinates).
int laneIndexAtX(const DayGridGeometry& grid, qreal x);
int minutesAtY(const DayGridGeometry& grid, qreal y);
// The nearest multiple of the slot, halves going up.
int roundToSlot(int minutes, int slot);

// A drag that begins on a tile: where it was grabbed.
DayDragState startBookingDrag(const DayGridGeometry& grid, const ScheduleBooking& booking,
    BookingDragKind kind, QPointF at, int* grabLane, int* grabOffset);
// The drag following the pointer; copy is whether Alt is held now.
void moveBookingDrag(
    const DayGridGeometry& grid, DayDragState& drag, int grabLane, int grabOffset, QPointF at, bool altHeld);
