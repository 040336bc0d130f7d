#pragma once

#include "schedule/BookingDrag.h"
#include "schedule/ScheduleRecords.h"
#include "schedule/ScheduleTabState.h"
#include "schedule/ScheduleTime.h"

#include <QLocale>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace weekgrid {
inline constexpr qreal kGutter = 52;
inline constexpr qreal kHeadHeight = 96;
} // namespace weekgrid

// The week of a venue as seven day columns, each split into one sub-column per lane.
struct WeekGridGeometry {
    ScheduleWeek week;
    MinuteRange range;
    qreal dayWidth = 96;
    qreal laneWidth = 96;
    qreal hourHeight = 36;
    qreal bodyHeight = 0;
    qreal width = 0;
    QString today;

    int slot() const { return week.slotMin > 0 ? int(week.slotMin) : 30; }
    int dayCount() const { return int(week.days.size()); }
    int laneCount() const { return int(week.lanes.size()); }
    qreal dayX(int day) const { return day * dayWidth + weekgrid::kGutter; }
    qreal weekMinuteY(int minute) const { return (minute - range.start) / 60.0 * hourHeight; }
    bool isPastDay(int day) const;
};

std::optional<MinuteRange> scheduleWeekZorar(const ScheduleWeek& week);
bool isScheduleWeekEmpty(const ScheduleWeek& week);
std::optional<WeekGridGeometry> layoutWeekGrid(
    const ScheduleWeek& week, const QString& today, qreal availableWidth, qreal availableHeight);

// "Mon 3.02" in the program's language; the day and month alone when the locale gives no name.
QString weekDayLabel(const QLocale& locale, QDate date);

int weekDayIndexAtX(const WeekGridGeometry& grid, qreal x);
int weekLaneIndexAtX(const WeekGridGeometry& grid, qreal x);
int weekMinuteAtY(const WeekGridGeometry& grid, qreal y);

struct WeekTilePlace {
    int day = 0;
    int booking = 0;
    QRectF box;
    QString key;
};
QList<WeekTilePlace> placeWeekBookingTiles(const WeekGridGeometry& grid);

// A tap on a free cell (grid coordinates, gutter included).
std::optional<NewBookingRequest> tapWeekEmptyArea(const WeekGridGeometry& grid, QPointF at);

struct WeekSelection {
    int day = 0;
    int anchorLane = 0;
    int anchorMinute = 0;
    int freeLane = 0;
    int freeMinute = 0;
};
std::optional<WeekSelection> startWeekSelection(const WeekGridGeometry& grid, QPointF at);
void updateWeekSelection(const WeekGridGeometry& grid, WeekSelection& selection, QPointF at);
std::optional<NewBookingRequest> finishWeekSelection(
    const WeekGridGeometry& grid, const WeekSelection& selection);
QRectF weekSelectionBox(const WeekGridGeometry& grid, const WeekSelection& selection);

struct WeekDragState {
    int sourceDay = 0;
    ScheduleWeekBooking booking;
    int anchorDay = 0;
    int anchorLane = 0;
    int grabOffset = 0;
    int targetDay = 0;
    int startMinute = 0;
    int endMinute = 0;
    QStringList laneIds;
    bool valid = true;
    bool copy = false;
    bool dropping = false;
};
WeekDragState startWeekBookingDrag(
    const WeekGridGeometry& grid, int day, const ScheduleWeekBooking& booking, QPointF at);
void updateWeekBookingDrag(const WeekGridGeometry& grid, WeekDragState& drag, QPointF at, bool altHeld);
// The change of a drop; none when it is invalid or puts the booking back where it was. The booking
// goes with version 0, so the apply step loads it first.
std::optional<BookingChange> weekDropChange(
    const WeekGridGeometry& grid, const WeekDragState& drag, bool altHeld);
QList<QRectF> weekGhostBoxes(const WeekGridGeometry& grid, const WeekDragState& drag);
