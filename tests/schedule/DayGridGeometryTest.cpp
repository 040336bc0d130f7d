/*
 * Checks the pure geometry of the day grid: lane widths, hour heights, tile boxes, and the way
 * back from a point to a lane and a minute. A day is parsed from JSON and laid out for a given
 * space, and the resulting grid is then passed to the functions that place tiles or read taps and
 * selections. The expected numbers follow from a few fixed widths: 52 to the left of the lanes, 12
 * between lanes and staff, and 104 for a staff column.
 */
#include "schedule/DayGridGeometry.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Keys may be left out, so a test gives just the parts of a day it needs.
ScheduleDay dayOf(const char* json)
{
    return readScheduleDay(QJsonDocument::fromJson(json).object());
}

// Five lanes, two staff rows, open 8:00 to 18:00 with a 30-minute slot.
ScheduleDay fiveLanes(const char* bookings = "[]")
{
    return dayOf(
        QByteArray(R"({"day": "2025-03-12", "slot_min": 30, "hours": {"opens": "08:00", "closes": "18:00"},
      "lanes": [{"id": "l0"}, {"id": "l1"}, {"id": "l2", "inactive": true}, {"id": "l3"}, {"id": "l4"}],
      "staff": [{"person_id": "p1", "first_name": "Ala"}, {"helper_id": "h1", "first_name": "Olek"}],
      "bookings": )")
        + bookings + "}");
}

} // namespace

TEST(DayGridGeometryTest, LaneWidthAndHourHeightFollowTheSpace)
{
    struct Case {
        qreal width;
        qreal height;
        int slot;
        qreal laneWidth;
        qreal hourHeight;
        qreal gridWidth;
    };
    // The fixed 272 is 52 + 12 + 2 * 104. At a width of 600 a lane would get 65.6, so the minimum
    // of 104 holds and the grid grows to 272 + 520 = 792. At 4000 a lane stops at 400. A 30-minute
    // day stays between 44 and 200 an hour. Shorter slots need 44 each: four make 176, and six
    // make 264, which goes beyond the 200.
    const Case cases[] = {
        { 1000, 664, 30, 145.6, 60, 1000 }, // fixed 272: (1000 - 272) / 5
        { 600, 664, 30, 104, 60, 792 }, // lanes at their narrowest; the grid scrolls sideways
        { 4000, 664, 30, 400, 60, 4000 }, { 1000, 300, 30, 145.6, 44, 1000 },
        { 1000, 9000, 30, 145.6, 200, 1000 }, { 1000, 300, 15, 145.6, 176, 1000 },
        { 1000, 9000, 10, 145.6, 264, 1000 },
        { 1000, 300, 0, 145.6, 44, 1000 }, // a step below 1 counts as 30 minutes
    };
    for (const Case& c : cases) {
        ScheduleDay day = fiveLanes();
        day.slotMin = c.slot;
        const auto grid = layoutDayGrid(day, {}, c.width, c.height);
        ASSERT_TRUE(grid);
        EXPECT_NEAR(grid->laneWidth, c.laneWidth, 1e-9) << c.width << "x" << c.height << " slot " << c.slot;
        EXPECT_NEAR(grid->hourHeight, c.hourHeight, 1e-9) << c.width << "x" << c.height << " slot " << c.slot;
        EXPECT_NEAR(grid->width, c.gridWidth, 1e-9) << c.width;
        EXPECT_NEAR(grid->bodyHeight, 10 * c.hourHeight, 1e-9);
    }
    const auto grid = layoutDayGrid(fiveLanes(), {}, 1000, 664);
    // Two hours after opening, at 60 pixels an hour.
    EXPECT_EQ(grid->minuteToY(600), 120);
    EXPECT_NEAR(grid->staffColumnLeft(1), 52 + 5 * 145.6 + 12 + 104, 1e-9);
    // A day without content has no grid, so callers have to check the result before using it.
    EXPECT_FALSE(layoutDayGrid(ScheduleDay {}, {}, 1000, 664));
}

TEST(DayGridGeometryTest, RunsAndPackedColumns)
{
    EXPECT_EQ(laneIndexRuns({ 1, 2, 4 }), (QList<QList<int>> { { 1, 2 }, { 4 } }));
    EXPECT_TRUE(laneIndexRuns({}).isEmpty());

    const ScheduleDay day = dayOf(R"({"bookings": [
        {"starts": "9:00", "ends": "10:00"}, {"starts": "9:30", "ends": "11:00"}, {"starts": "10:00", "ends": "10:30"},
        {"starts": "11:00", "ends": "12:00"}]})");
    // The pairs are column and number of columns. The third booking starts as the first ends, so
    // it reuses column 0 beside the second. The fourth starts when the second ends at 11:00, which
    // begins a new group with a single column.
    EXPECT_EQ(packOverlappingBookings(day.bookings),
        (QList<PackedColumn> { { 0, 2 }, { 1, 2 }, { 0, 2 }, { 0, 1 } }));
}

TEST(DayGridGeometryTest, TilesSplitByLaneRunsAndSkipTimesThatDoNotRun)
{
    const ScheduleDay day = fiveLanes(R"([
        {"id": "b1", "starts": "10:00", "ends": "11:30", "lane_ids": ["l4", "l1", "l2", "gone"]},
        {"id": "b2", "starts": "11:00", "ends": "10:00", "lane_ids": ["l0"]},
        {"id": "b3", "starts": "x", "ends": "10:00", "lane_ids": ["l0"]},
        {"id": "b4", "starts": "7:00", "ends": "9:00", "lane_ids": ["l0"]}])");
    const auto grid = layoutDayGrid(day, {}, 1000, 664);
    ASSERT_TRUE(grid);
    const QList<BookingTilePlace> tiles = placeBookingTiles(*grid);
    // b1 gives two tiles and b4 one. b2 ends before it starts and b3 has no readable start, so
    // neither is drawn.
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[0].key, "sch-booking-b1");
    // The lanes are sorted to 1, 2 and 4 and the unknown one is dropped, so the first run covers
    // two lanes. The box is inset by 3 at the sides and by 1 at the top and bottom.
    EXPECT_EQ(tiles[0].box,
        QRectF(52 + 145.6 + 3, grid->minuteToY(600) + 1, 2 * 145.6 - 6, 1.5 * grid->hourHeight - 2));
    // Further runs of the same booking add their first lane's index, which keeps the keys
    // distinct.
    EXPECT_EQ(tiles[1].key, "sch-booking-b1-4");
    // A booking starting before the shown range is clipped to it, never drawn above the grid.
    EXPECT_EQ(tiles[2].key, "sch-booking-b4");
    EXPECT_GE(tiles[2].box.top(), 0);
}

TEST(DayGridGeometryTest, TileLinesByHeight)
{
    // There is at least one line, however low the tile, and never more than four in these cases.
    const std::pair<qreal, int> cases[]
        = { { 10, 1 }, { 22, 1 }, { 40, 2 }, { 57, 3 }, { 80, 4 }, { 300, 4 } };
    for (const auto& [height, lines] : cases)
        EXPECT_EQ(bookingTileLines(height), lines) << height;
}

TEST(DayGridGeometryTest, PersonBlocksWithoutARowAddAColumn)
{
    const ScheduleDay day = dayOf(R"({"hours": {"opens": "8:00", "closes": "18:00"}, "lanes": [{"id": "l0"}],
      "staff": [{"person_id": "p1"}],
      "blocks": [{"id": "x1", "person_id": "p9", "starts": "9:00", "ends": "10:00"},
                 {"id": "x2", "person_id": "p9", "starts": "12:00", "ends": "13:00"},
                 {"id": "x3", "lane_id": "l0", "starts": "12:00", "ends": "11:00"}]})");
    const QList<ScheduleStaffRow> rows = gridStaffRows(day, { { "p9", "Jan" } });
    // Two blocks of the same person add one row, not two.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].personId, QStringLiteral("p9"));
    EXPECT_EQ(rows[1].firstName, "Jan");
    const auto grid = layoutDayGrid(day, { { "p9", "Jan" } }, 1000, 664);
    const QList<BlockTilePlace> blocks = placeBlockTiles(*grid);
    // x3 ends before it starts and gets no tile.
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].box.left(), grid->staffColumnLeft(1) + 2);
}

TEST(DayGridGeometryTest, TapsAndSelectionsProposeBookings)
{
    const auto grid = layoutDayGrid(fiveLanes(), {}, 1000, 664); // 60 px an hour from 8:00
    ASSERT_TRUE(grid);
    // x is measured from the first lane, without the 52 to its left. A minute is one pixel here,
    // so y is simply the minutes since 8:00.
    const auto at = [&](int lane, int minute) { return QPointF(lane * grid->laneWidth + 5, (minute - 480)); };
    EXPECT_EQ(tapDayEmptyArea(*grid, at(1, 10 * 60 + 40)),
        (NewBookingRequest { "2025-03-12", { "l1" }, 630, 690 }));
    // The hour proposed by a tap is cut off at closing time: 17:30 to 18:00.
    EXPECT_EQ(tapDayEmptyArea(*grid, at(1, 17 * 60 + 40)),
        (NewBookingRequest { "2025-03-12", { "l1" }, 1050, 1080 }));
    EXPECT_EQ(tapDayEmptyArea(*grid, at(2, 600)), std::nullopt); // an inactive lane

    // Dragged upwards from lane 3 at 12:10 to lane 1 at 10:05: lanes 1 to 3 without the inactive one.
    const DaySelection up { dayEmptyAreaHitTest(*grid, at(3, 730)), dayEmptyAreaHitTest(*grid, at(1, 605)) };
    // The range runs from the start of the earlier slot to the end of the later one: 605 lies in
    // the slot from 600, and 730 in the slot that ends at 750.
    EXPECT_EQ(finishDaySelection(*grid, up), (NewBookingRequest { "2025-03-12", { "l1", "l3" }, 600, 750 }));
    // The box still spans the inactive lane in the middle, though the booking leaves it out.
    // Unlike the points above, it includes the 52 to the left.
    EXPECT_EQ(
        daySelectionBox(*grid, up), QRectF(52 + grid->laneWidth + 3, 120, 3 * grid->laneWidth - 6, 150));
    const DaySelection inactive { { 2, 600 }, { 2, 660 } };
    EXPECT_EQ(finishDaySelection(*grid, inactive), std::nullopt);
    // Points past the edges stay on the grid.
    EXPECT_EQ(dayEmptyAreaHitTest(*grid, QPointF(-50, -50)), (DayGridHit { 0, 480 }));
    EXPECT_EQ(dayEmptyAreaHitTest(*grid, QPointF(9000, 9000)), (DayGridHit { 4, 1080 }));

    DayDragState drag;
    drag.startMinute = 600;
    drag.endMinute = 660;
    drag.laneIds = { "l3", "l1" };
    const QList<QRectF> ghost = dayDragGhostBoxes(*grid, drag);
    // l1 and l3 are not neighbours, so the ghost has two boxes, from left to right whatever the
    // order of the ids.
    ASSERT_EQ(ghost.size(), 2);
    EXPECT_EQ(ghost[0].left(), 52 + grid->laneWidth + 3);
}
