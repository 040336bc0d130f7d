/*
 * Checks the arithmetic of dragging a booking in the day grid, without widgets or a server. A drag
 * starts from a booking and a pointer position, and further pointer positions then update its
 * minutes, lanes and validity. The finished change is turned into a patch for the server and into
 * a second patch that undoes it. Times are minutes from midnight, so 540 is 09:00.
 */
#include "schedule/BookingDrag.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// 08:00 to 20:00 with a 30-minute slot, four lanes, the third inactive.
DayGridGeometry grid()
{
    const ScheduleDay day = readScheduleDay(QJsonDocument::fromJson(R"({"day": "2025-03-12", "slot_min": 30,
        "hours": {"opens": "08:00", "closes": "20:00"},
        "lanes": [{"id": "a"}, {"id": "b"}, {"id": "c", "inactive": true}, {"id": "d"}]})")
                                                .object());
    // layoutDayGrid returns an optional that is empty for a default ScheduleDay. This day has
    // hours and lanes, so the result can be dereferenced.
    return *layoutDayGrid(day, {}, 1000, 664);
}

ScheduleBooking booking(const char* starts, const char* ends, QStringList lanes)
{
    ScheduleBooking b = readScheduleBooking(QJsonObject { { u"id"_s, u"b"_s }, { u"day"_s, u"2025-03-12"_s },
        { u"starts"_s, QString::fromLatin1(starts) }, { u"ends"_s, QString::fromLatin1(ends) } });
    b.laneIds = std::move(lanes);
    return b;
}

} // namespace

TEST(BookingDragTest, MovesAndResizesSnapToSlotsWithinTheRange)
{
    const DayGridGeometry g = grid();
    // The half pixel puts the point inside the minute, so rounding on the way back from y cannot
    // land a minute early.
    const auto y = [&](int minute) { return g.minuteToY(minute) + 0.5; };
    const qreal x0 = g.laneLeft(0) + 10;
    struct Case {
        const char* what;
        BookingDragKind kind;
        const char* starts;
        const char* ends;
        int grabAt; // minute under the pointer when the drag began
        qreal pointerY;
        int start;
        int end;
    };
    // In the first case the pointer travels 87 minutes, from 9:20 to 10:47, which carries the 9:00
    // start to 10:27 and onto the slot line at 630. A move keeps its 90 minutes, so the latest
    // start is 1200 - 90 = 1110. A resize keeps its start and at least one slot. Its end follows
    // the pointer itself and goes to the nearest line: 10:44 gives 630, and 10:45, halfway, gives
    // 660.
    const Case cases[] = {
        { "move to 10:47", BookingDragKind::move, "09:00", "10:30", 9 * 60 + 20, y(10 * 60 + 47), 630, 720 },
        { "move to the end", BookingDragKind::move, "09:00", "10:30", 9 * 60 + 20, y(19 * 60 + 55), 1110,
            1200 },
        { "move above the grid", BookingDragKind::move, "09:00", "10:30", 9 * 60 + 20, -40, 480, 570 },
        { "resize to 10:05", BookingDragKind::resize, "10:00", "11:00", 10 * 60 + 50, y(10 * 60 + 5), 600,
            630 },
        { "resize to 10:44", BookingDragKind::resize, "10:00", "11:00", 10 * 60 + 50, y(10 * 60 + 44), 600,
            630 },
        { "resize to 10:45", BookingDragKind::resize, "10:00", "11:00", 10 * 60 + 50, y(10 * 60 + 45), 600,
            660 },
    };
    for (const Case& c : cases) {
        int grabLane = 0;
        int grabOffset = 0;
        // The grabbed lane and offset come back through the two pointers and have to be handed
        // unchanged to the moves that follow.
        DayDragState drag = startBookingDrag(
            g, booking(c.starts, c.ends, { u"a"_s }), c.kind, { x0, y(c.grabAt) }, &grabLane, &grabOffset);
        moveBookingDrag(g, drag, grabLane, grabOffset, { x0, c.pointerY }, true);
        EXPECT_EQ(drag.startMinute, c.start) << c.what;
        EXPECT_EQ(drag.endMinute, c.end) << c.what;
        // The last argument of the move above asks for a copy, which a resize ignores.
        EXPECT_EQ(drag.copy, c.kind == BookingDragKind::move) << c.what;
    }
}

TEST(BookingDragTest, LanesShiftAsAWholeOrTheGhostTurnsInvalid)
{
    const DayGridGeometry g = grid();
    EXPECT_EQ(moveLaneIds(g.day.lanes, { u"a"_s, u"b"_s }, 0), (QStringList { u"a"_s, u"b"_s }));
    // Two lanes on from b is d. Passing over the inactive c does no harm, because only the lane
    // landed on counts.
    EXPECT_EQ(moveLaneIds(g.day.lanes, { u"b"_s }, 2), (QStringList { u"d"_s }));
    EXPECT_EQ(moveLaneIds(g.day.lanes, { u"a"_s, u"b"_s }, 1), std::nullopt); // onto the inactive lane
    EXPECT_EQ(moveLaneIds(g.day.lanes, { u"d"_s }, 1), std::nullopt); // past the last lane
    // An unknown lane fails even without a shift.
    EXPECT_EQ(moveLaneIds(g.day.lanes, { u"zz"_s }, 0), std::nullopt);

    int grabLane = 0;
    int grabOffset = 0;
    DayDragState drag = startBookingDrag(g, booking("09:00", "10:00", { u"a"_s, u"b"_s }),
        BookingDragKind::move, { g.laneLeft(0) + 5, g.minuteToY(540) + 5 }, &grabLane, &grabOffset);
    // One lane to the right would turn a and b into b and c. As c is inactive, the shift is
    // refused as a whole and b alone is not taken.
    moveBookingDrag(g, drag, grabLane, grabOffset, { g.laneLeft(1) + 5, g.minuteToY(540) + 5 }, false);
    EXPECT_FALSE(drag.valid);
    EXPECT_EQ(drag.laneIds, (QStringList { u"a"_s, u"b"_s })); // the last good lanes stay
    // The pointer beyond the last lane counts as the last lane.
    moveBookingDrag(g, drag, grabLane, grabOffset, { 9000, g.minuteToY(540) + 5 }, false);
    // The last lane is three on from the grabbed lane 0: a would fit on d, but b has nowhere to
    // go.
    EXPECT_FALSE(drag.valid);
}

TEST(BookingDragTest, PatchesNameOnlyWhatChangedAndTheUndoPutsItBack)
{
    const ScheduleBooking b = booking("09:00", "10:00", { u"a"_s });
    // 540 and 600 are the booking's own 09:00 and 10:00, so nothing differs.
    const BookingChange same { b, u"2025-03-12"_s, 540, 600, { u"a"_s }, false };
    EXPECT_TRUE(isBookingChangeEmpty(same));
    const BookingChange longer { b, u"2025-03-12"_s, 540, 630, { u"a"_s }, false };
    EXPECT_TRUE(isEndOnlyChange(longer));
    EXPECT_EQ(bookingChangePatch(longer), (QJsonObject { { u"ends"_s, u"10:30"_s } }));
    const BookingChange moved { b, u"2025-03-13"_s, 600, 660, { u"b"_s }, false };
    EXPECT_FALSE(isEndOnlyChange(moved));
    EXPECT_EQ(bookingChangePatch(moved),
        (QJsonObject { { u"day"_s, u"2025-03-13"_s }, { u"starts"_s, u"10:00"_s }, { u"ends"_s, u"11:00"_s },
            { u"lane_ids"_s, QJsonArray { u"b"_s } } }));
    // The undo is built from the same change, but with the values of the booking stored in it.
    EXPECT_EQ(undoMovePatch(moved),
        (QJsonObject { { u"day"_s, u"2025-03-12"_s }, { u"starts"_s, u"09:00"_s }, { u"ends"_s, u"10:00"_s },
            { u"lane_ids"_s, QJsonArray { u"a"_s } } }));
}
