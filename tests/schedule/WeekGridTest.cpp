/*
 * Feeds one hand-written week of bookings through the week grid's geometry and then through the
 * widget that paints it. The geometry tests turn the week into a layout with fixed pixel sizes,
 * then read tile places, taps, selections and drags off that layout, so their expected values can
 * be worked out by hand. Today is passed in as 12 March 2025, never taken from the clock, which
 * makes the 10th and 11th past days. The last test counts paints and background renders to tell a
 * full redraw from a cheap one.
 */
#include "schedule/ScheduleWeekGrid.h"
#include "schedule/WeekGridGeometry.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Monday 10 to Sunday 16 March 2025; lanes a, b, c (inactive), d.
ScheduleWeek week()
{
    // A typing error in this text would not fail here: Qt gives an empty object for JSON it cannot
    // parse, and the tests would run on an empty week.
    QByteArray json
        = R"({"slot_min": 30, "lanes": [{"id": "a"}, {"id": "b"}, {"id": "c", "inactive": true}, {"id": "d"}],
      "kinds": [{"id": "k", "name": "Training"}], "days": [)";
    for (int d = 10; d <= 16; ++d) {
        json += QByteArray(R"({"day": "2025-03-)") + QByteArray::number(d)
            + R"(", "hours": {"opens": "10:00", "closes": "18:00"})";
        // The booking starts before opening time and skips lane c, which stretches the grid's
        // hours and splits the booking into two tiles.
        if (d == 12)
            json
                += R"(, "bookings": [{"id": "w1", "starts": "08:20", "ends": "09:10", "kind_id": "k", "lane_ids": ["a", "b", "d"]}])";
        // JSON allows no comma after the last element, so the 16th closes without one.
        json += d == 16 ? "}" : "},";
    }
    json += "]}";
    return readScheduleWeek(QJsonDocument::fromJson(json).object());
}

} // namespace

TEST(WeekGridTest, RangeLayoutAndLabels)
{
    const ScheduleWeek w = week();
    // 480 is 08:00, the full hour before the 08:20 booking, although the venue opens at 10:00;
    // 1080 is closing time, 18:00.
    EXPECT_EQ(scheduleWeekZorar(w), (MinuteRange { 480, 1080 }));
    EXPECT_FALSE(isScheduleWeekEmpty(w));
    EXPECT_FALSE(layoutWeekGrid(ScheduleWeek {}, {}, 1000, 800));

    // An even share would be (500 - 52) / 7 = 64 a day, and the ten hours need more than 300
    // pixels at 36 each, so both sizes are lower bounds.
    const auto narrow = layoutWeekGrid(w, u"2025-03-12"_s, 500, 300);
    EXPECT_EQ(narrow->dayWidth, 96); // and the grid scrolls sideways
    EXPECT_EQ(narrow->width, 7 * 96 + 52);
    EXPECT_EQ(narrow->hourHeight, 36);
    // (1452 - 52) / 7 = 200 a day, and four lanes share it at 50 each; the inactive lane takes its
    // place too. The hour height stops at 160 however tall the view is.
    const auto tall = layoutWeekGrid(w, u"2025-03-12"_s, 1452, 9000);
    EXPECT_EQ(tall->dayWidth, 200);
    EXPECT_EQ(tall->laneWidth, 50);
    EXPECT_EQ(tall->hourHeight, 160);

    EXPECT_EQ(weekDayLabel(QLocale(QLocale::English), QDate(2025, 2, 3)), u"Mon 3.02"_s);
    EXPECT_EQ(weekDayLabel(QLocale(QLocale::German), QDate(2025, 2, 3)), u"Mo. 3.02"_s);
}

TEST(WeekGridTest, TilesTapsAndSelections)
{
    const WeekGridGeometry g = *layoutWeekGrid(week(), u"2025-03-12"_s, 1452, 9000); // 200 a day, 50 a lane
    const QList<WeekTilePlace> tiles = placeWeekBookingTiles(g);
    // Lanes a and b touch and share a tile; d lies beyond c and gets its own, whose key ends in
    // its lane index, 3.
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0].key, u"sch-week-booking-w1"_s);
    EXPECT_EQ(tiles[1].key, u"sch-week-booking-w1-3"_s);
    EXPECT_EQ(tiles[0].box.left(), g.dayX(2) + 1.5);

    // Aims 10 pixels into the lane and 1 below the minute's line, clear of both borders.
    const auto at = [&](int day, int lane, int minute) {
        return QPointF(g.dayX(day) + lane * g.laneWidth + 10, g.weekMinuteY(minute) + 1);
    };
    // 17:40 falls in the slot from 17:30 to 18:00, hence 1050 to 1080.
    EXPECT_EQ(tapWeekEmptyArea(g, at(3, 1, 17 * 60 + 40)),
        (NewBookingRequest { u"2025-03-13"_s, { u"b"_s }, 1050, 1080 }));
    EXPECT_EQ(tapWeekEmptyArea(g, at(3, 2, 600)), std::nullopt); // inactive lane
    EXPECT_EQ(tapWeekEmptyArea(g, at(1, 0, 600)), std::nullopt); // a day before today

    WeekSelection s = *startWeekSelection(g, at(4, 0, 600));
    // 700 is 11:40, and the slot under the pointer counts whole, so the selection ends at 12:00,
    // 720. Lane c lies inside the span but is left out of the request.
    updateWeekSelection(g, s, at(5, 3, 700)); // past the day's edge: stays within the day
    EXPECT_EQ(finishWeekSelection(g, s),
        (NewBookingRequest { u"2025-03-14"_s, { u"a"_s, u"b"_s, u"d"_s }, 600, 720 }));
}

TEST(WeekGridTest, ABookingDraggedAcrossDaysBecomesAChangeThatLoadsItFirst)
{
    const WeekGridGeometry g = *layoutWeekGrid(week(), u"2025-03-12"_s, 1452, 9000);
    // Refers into g's own week, so g has to outlive it.
    const ScheduleWeekBooking& b = g.week.days[2].bookings[0];
    const auto at = [&](int day, int lane, int minute) {
        return QPointF(g.dayX(day) + lane * g.laneWidth + 10, g.weekMinuteY(minute) + 1);
    };
    WeekDragState drag = startWeekBookingDrag(g, 2, b, at(2, 0, 8 * 60 + 30));
    updateWeekBookingDrag(g, drag, at(4, 0, 12 * 60 + 30), false);
    EXPECT_TRUE(drag.valid);
    const std::optional<BookingChange> change = weekDropChange(g, drag, true);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->day, u"2025-03-14"_s);
    EXPECT_EQ(
        change->startMinute, 12 * 60 + 30); // 12:20 (the grab was 10 minutes below the start), to the slot
    EXPECT_EQ(change->booking.version, 0);
    // The change carries two days: the booking keeps the one it came from, while change->day names
    // the target.
    EXPECT_EQ(change->booking.day, u"2025-03-12"_s);
    EXPECT_TRUE(change->copy); // Alt at the drop
    EXPECT_EQ(weekGhostBoxes(g, drag).size(), 2);

    updateWeekBookingDrag(g, drag, at(1, 0, 12 * 60), false); // onto a past day
    EXPECT_FALSE(drag.valid);
    EXPECT_FALSE(weekDropChange(g, drag, false));
    // Dropped without a move: nothing changes.
    EXPECT_FALSE(weekDropChange(g, startWeekBookingDrag(g, 2, b, at(2, 0, 8 * 60 + 30)), false));
}

namespace {

// Counts the paint events that reach the widget it is installed on.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False passes the event on; true would swallow the paint, and the background would never
        // be rendered.
        return false;
    }
};

} // namespace

// The tab hands the grid its week on every rebuild: an equal one paints nothing, hidden kinds
// paint the tiles over the kept grid, and other opening hours or a new theme draw the grid again.
TEST(WeekGridTest, RepaintsOnlyWhatAChangeTouches)
{
    KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1400, 800 });
    auto* grid = host.add(new ScheduleWeekGrid(week(), u"2025-03-12"_s, {}, {}, &host.root));
    host.show();
    PaintCounter counter;
    grid->body()->installEventFilter(&counter);
    // repaint() paints at once, which gives the counts below a known start of one background
    // render.
    grid->body()->repaint();
    ASSERT_EQ(grid->body()->backgroundRenders(), 1);
    const auto repainted = [&](int before) { return waitUntil([&] { return counter.paints > before; }); };

    int before = counter.paints;
    grid->setWeek(week(), u"2025-03-12"_s, {});
    // A repaint asked for by setWeek would still be queued, so the events run before the count is
    // compared.
    drainEvents();
    EXPECT_EQ(counter.paints, before);

    grid->setWeek(week(), u"2025-03-12"_s, { u"k"_s });
    ASSERT_TRUE(repainted(before));
    EXPECT_EQ(grid->body()->backgroundRenders(), 1);

    ScheduleWeek later = week();
    later.days[3].closes = u"16:00"_s;
    before = counter.paints;
    grid->setWeek(later, u"2025-03-12"_s, { u"k"_s });
    ASSERT_TRUE(repainted(before));
    EXPECT_EQ(grid->body()->backgroundRenders(), 2);

    before = counter.paints;
    kit::setWidgetTheme(&host.root, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, true));
    grid->body()->update();
    ASSERT_TRUE(repainted(before));
    EXPECT_EQ(grid->body()->backgroundRenders(), 3);
}
