/*
 * Drives a ScheduleDayGrid built from the busy day with mouse, keyboard and touch events, and
 * checks what its callbacks report. The fixture's callbacks write taps and booking requests into
 * two lists, which the tests compare in order. Positions come from the grid's own geometry and
 * item boxes, so the tests hold no fixed pixel places for lanes or tiles. The last test counts
 * paint events and background renders to see how much a change of the inputs draws again.
 */
#include "schedule/ScheduleDayGrid.h"

#include "schedule/ScheduleDayFixtures.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Each test calls make() first, because canvas(), at() and centreOf() read the grid it creates.
// The callbacks capture the fixture and append to requests and taps.
struct DayGridFixture : ::testing::Test {
    KitTestHost host { kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1400, 900 } };
    QList<NewBookingRequest> requests;
    QStringList taps;
    ScheduleDayGrid* grid = nullptr;

    ScheduleDayGrid* make(bool readOnly = false)
    {
        // The day is marked as today whatever readOnly says, so a read-only test differs from the
        // others in that one flag.
        DayGridInputs inputs;
        inputs.day = busyScheduleDay(u"2025-03-12"_s, true);
        inputs.readOnly = readOnly;
        DayGridCallbacks calls;
        calls.onNewBooking = [this](const NewBookingRequest& r) { requests.append(r); };
        calls.onBookingTap = [this](const ScheduleBooking& b) { taps.append(u"booking "_s + b.id); };
        calls.onBlockTap = [this](const ScheduleBlock& b) { taps.append(u"block "_s + b.id); };
        calls.onShiftTap
            = [this](const ScheduleStaffRow&, const ScheduleShift& s) { taps.append(u"shift "_s + s.id); };
        // The head reports a whole staff row, so the tap is noted by its person key, which for a
        // helper without a person id is the helper id.
        calls.onStaffHeadTap
            = [this](const ScheduleStaffRow& r) { taps.append(u"head "_s + schedulePersonKey(r)); };
        grid = host.add(new ScheduleDayGrid(std::move(inputs), std::move(calls), &host.root));
        host.show();
        return grid;
    }

    DayGridCanvas* canvas() const { return grid->canvas(); }
    // The point of a minute on a lane, in the canvas.
    QPoint at(int lane, int minute) const
    {
        // Lanes count from 0 in the fixture's order and minutes count from midnight, so at(0, 16 *
        // 60 + 40) is 16:40 on l1. The few added pixels put the point inside the lane and just
        // below the minute's line.
        const DayGridGeometry& g = *grid->geometry();
        return QPointF(g.laneLeft(lane) + 10, g.minuteToY(minute) + 2).toPoint();
    }
    // The key must belong to an item on the grid, since the pointer is used without a check.
    QPoint centreOf(const QString& key) const { return grid->item(key)->box.center().toPoint(); }
};

} // namespace

TEST_F(DayGridFixture, TapsReachTheTabWithWhatWasTapped)
{
    // The clicks run in the order of the expected list below, so a tap that is missing, doubled or
    // sent to the wrong callback shows up as a difference.
    make();
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, centreOf(u"sch-booking-b2"_s));
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, centreOf(u"sch-booking-b5-2"_s)); // the tile's second run
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, centreOf(u"sch-block-x1"_s));
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, centreOf(u"sch-block-x2"_s)); // over the helper's shift
    // Aims near the top left corner of the shift, at its 09:00 start, because from 10:00 the
    // bookings assigned to p1 lie over it.
    QTest::mouseClick(canvas(), Qt::LeftButton, {},
        (grid->item(u"sch-shift-s1"_s)->box.topLeft() + QPointF(50, 6)).toPoint());
    // The assignment in the instructor's column stands for the booking, so it reports b2 again and
    // not the shift under it.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, centreOf(u"sch-assign-b2"_s));
    // Staff columns count from 0 as well, so 1 is the helper h1.
    const QPointF head = grid->head()->staffHeadBox(1).center();
    QTest::mouseClick(grid->head(), Qt::LeftButton, {}, head.toPoint());
    EXPECT_EQ(taps,
        (QStringList { u"booking b2"_s, u"booking b5"_s, u"block x1"_s, u"block x2"_s, u"shift s1"_s,
            u"booking b2"_s, u"head h1"_s }));
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(DayGridFixture, AFreeSlotTappedOrDraggedProposesABooking)
{
    make();
    // 16:40 is minute 1000. It falls into the half-hour slot that starts at 16:30, and a single
    // tap proposes one hour from there: 990 to 1050.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(0, 16 * 60 + 40));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0], (NewBookingRequest { u"2025-03-12"_s, { u"l1"_s }, 990, 1050 }));

    // A mouse selects at once once past the drag distance; the inactive lane is left out.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, at(4, 18 * 60 + 10));
    QTest::mouseMove(canvas(), at(2, 18 * 60 + 15));
    QTest::mouseMove(canvas(), at(2, 18 * 60 + 35));
    ASSERT_TRUE(canvas()->selection());
    // Only the box it covers is painted again, never the whole body.
    EXPECT_LT(canvas()->overlayRegion().width() * canvas()->overlayRegion().height(),
        canvas()->width() * canvas()->height() / 10);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(2, 18 * 60 + 35));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1], (NewBookingRequest { u"2025-03-12"_s, { u"l3"_s, u"l4"_s }, 1080, 1140 }));
    EXPECT_FALSE(canvas()->selection());

    // Escape drops a selection under way.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, at(0, 18 * 60 + 10));
    QTest::mouseMove(canvas(), at(1, 18 * 60 + 40));
    QTest::keyClick(canvas(), Qt::Key_Escape);
    // The release still arrives after Escape, and it must not turn the dropped selection into a
    // third request.
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(1, 18 * 60 + 40));
    EXPECT_EQ(requests.size(), 2);
}

TEST_F(DayGridFixture, APastDayTakesNoNewBookingsButOpensItsTiles)
{
    make(true);
    // Tries both ways of asking for a booking, the tap and the drag, at places where the grid
    // would otherwise accept them.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(0, 16 * 60 + 40));
    QTest::mousePress(canvas(), Qt::LeftButton, {}, at(0, 18 * 60 + 10));
    QTest::mouseMove(canvas(), at(1, 18 * 60 + 40));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(1, 18 * 60 + 40));
    EXPECT_TRUE(requests.isEmpty());
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, centreOf(u"sch-booking-b1"_s));
    EXPECT_EQ(taps, QStringList { u"booking b1"_s });
}

TEST_F(DayGridFixture, TilesHaveNamesAndOpenFromTheKeyboard)
{
    make();
    const DayGridItem* b5 = grid->item(u"sch-booking-b5"_s);
    ASSERT_NE(b5, nullptr);
    // The name joins times, kind, guest, number of people and the problem the day reports for b5.
    // The kind has no name of its own in the fixture, so its text comes from the built-in key.
    EXPECT_EQ(b5->accessibleName,
        u"14:00–15:30, With instructor, Marek, 1 ppl, Instructor has too many bookings at once"_s);
    EXPECT_EQ(grid->item(u"sch-block-x1"_s)->accessibleName, u"Block: Wymiana tarcz, 16:00–18:00"_s);
    EXPECT_TRUE(
        grid->item(u"sch-booking-b6"_s)->accessibleName.endsWith(u"Lane disabled, move the booking"_s));

    // Down the first lane from the day's first booking.
    canvas()->setFocus();
    const auto focusedKey = [&] {
        const int index = canvas()->focusedItem();
        // A negative index means that no item has the focus, and an empty key matches no tile.
        return index >= 0 ? grid->items()[index].key : QString();
    };
    int steps = 0;
    // The limit of 40 steps ends the loop if the focus never reaches b5, and the assertion after
    // it then reports the failure.
    while (focusedKey() != b5->key && steps++ < 40)
        QTest::keyClick(canvas(), Qt::Key_Down);
    ASSERT_EQ(focusedKey(), b5->key);
    QTest::keyClick(canvas(), Qt::Key_Return);
    EXPECT_EQ(taps, QStringList { u"booking b5"_s });
}

TEST_F(DayGridFixture, ATouchSelectsOnlyAfterALongPress)
{
    make();
    // Static, so one touch device is registered and reused however often the test runs in the
    // process.
    static QPointingDevice* touch = QTest::createTouchDevice();
    QWidget* window = host.root.window();
    // The touches are sent to the window, so points of the canvas have to be mapped to it first.
    const auto inWindow = [&](QPoint p) { return canvas()->mapTo(window, p); };

    // Moved before the long press: no selection, no booking.
    QTest::touchEvent(window, touch).press(0, inWindow(at(0, 18 * 60 + 10)));
    QTest::touchEvent(window, touch).move(0, inWindow(at(1, 18 * 60 + 40)));
    QTest::touchEvent(window, touch).release(0, inWindow(at(1, 18 * 60 + 40)));
    QApplication::processEvents();
    EXPECT_TRUE(requests.isEmpty());

    QTest::touchEvent(window, touch).press(0, inWindow(at(0, 18 * 60 + 10)));
    // The finger rests until the selection appears. Moving it earlier would repeat the case above,
    // where nothing is selected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas()->selection().has_value(); }, 2000));
    QTest::touchEvent(window, touch).move(0, inWindow(at(1, 18 * 60 + 40)));
    QTest::touchEvent(window, touch).release(0, inWindow(at(1, 18 * 60 + 40)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requests.isEmpty(); }, 2000));
    // 18:10 to 18:40 covers the slots from 18:00 to 19:00. On l2 this begins just where block x1
    // ends.
    EXPECT_EQ(requests[0], (NewBookingRequest { u"2025-03-12"_s, { u"l1"_s, u"l2"_s }, 1080, 1140 }));
}

namespace {

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // Returning false lets the widget still handle the event, so counting does not stop the
        // painting.
        return false;
    }
};

} // namespace

// The tab hands the grid its inputs on every rebuild: equal ones paint nothing, a new selection
// paints the tiles over the kept grid, and only a change of the grid's own settings draws the
// grid again.
TEST_F(DayGridFixture, RepaintsOnlyWhatAChangeOfItsInputsTouches)
{
    make();
    PaintCounter counter;
    canvas()->installEventFilter(&counter);
    // Paints at once, without waiting for the event loop, so the first background render is done
    // before the count is taken.
    canvas()->repaint();
    ASSERT_EQ(canvas()->backgroundRenders(), 1);

    const int before = counter.paints;
    grid->setInputs(grid->inputs());
    drainEvents();
    EXPECT_EQ(counter.paints, before);

    DayGridInputs selected = grid->inputs();
    selected.selectedBooking = u"b2"_s;
    grid->setInputs(selected);
    ASSERT_TRUE(waitUntil([&] { return counter.paints > before; }));
    EXPECT_EQ(canvas()->backgroundRenders(), 1);

    DayGridInputs later = grid->inputs();
    later.day.opens = u"10:00"_s;
    grid->setInputs(later);
    // Taken after the new inputs are set, so the wait below needs a paint that comes later through
    // the event loop.
    const int now = counter.paints;
    ASSERT_TRUE(waitUntil([&] { return counter.paints > now; }));
    EXPECT_EQ(canvas()->backgroundRenders(), 2);
}
