// Bookings dragged on the day grid of the program's window: a move to another lane and time and its
// undo, a copy with Alt held at the release, a resize of the end, and a series booking that asks
// which bookings move (its question closing every way), and a drag in progress as staff see it.
#include "core/rpc/RpcClient.h"
#include "flows/ScheduleFlowFixture.h"
#include "support/ScreenChecks.h"

using namespace Qt::StringLiterals;

namespace {

// The day of today with two bookings, one of a series.
struct ScheduleDragFlow : ScheduleFlowFixture {
    void openDay()
    {
        server.onRpc(
            u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"b1"_s }, { u"version"_s, 5 } });
        openSchedule(onToday(R"({"day": "@DAY@", "today": true, "now": "07:00", "slot_min": 30,
          "hours": {"opens": "08:00", "closes": "20:00"},
          "lanes": [{"id": "l1", "name": "1"}, {"id": "l2", "name": "2"}, {"id": "l3", "name": "3"},
                    {"id": "l4", "name": "4", "inactive": true}],
          "kinds": [{"id": "k1", "builtin_key": "own_gun"}],
          "bookings": [{"id": "b1", "day": "@DAY@", "starts": "09:00", "ends": "10:30", "kind_id": "k1",
                        "lane_ids": ["l1"], "version": 4},
                       {"id": "s1", "day": "@DAY@", "starts": "14:00", "ends": "15:00", "kind_id": "k1",
                        "lane_ids": ["l3"], "version": 2, "series_id": "ser"}]})"),
            { 1400, 900 });
        ASSERT_TRUE(waitUntil([&] { return tab()->dayGrid()->item(u"sch-booking-b1"_s) != nullptr; }));
    }

    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers atRelease = {})
    {
        DayGridCanvas* canvas = tab()->dayGrid()->canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + QPoint(0, 12));
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, atRelease, to);
    }

    QList<FakeRequest> saves() const
    {
        return server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_save"_s));
    }
};

} // namespace

TEST_F(ScheduleDragFlow, AMoveIsSavedAndItsUndoPutsTheBookingBack)
{
    openDay();
    // Grabbed at 09:20 on lane 1, released at 11:10 on lane 2: 11:00 to 12:30 on lane 2.
    drag(gridAt(0, 9 * 60 + 20), gridAt(1, 11 * 60 + 10));
    EXPECT_EQ(sentTo(u"lodan_venue_booking_save"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_id"_s, u"b1"_s },
            { u"p_version"_s, 4 },
            { u"p_booking"_s,
                QJsonObject { { u"starts"_s, u"11:00"_s }, { u"ends"_s, u"12:30"_s },
                    { u"lane_ids"_s, QJsonArray { u"l2"_s } } } },
            { u"p_scope"_s, u"one"_s }, { u"p_accept_capacity"_s, false } }));
    ASSERT_TRUE(waitUntil([&] { return controller().state().toast.has_value(); }));
    EXPECT_EQ(controller().state().toast->message, u"Booking moved"_s);
    EXPECT_FALSE(tab()->dayGrid()->drag().has_value());

    click(u"sch-toast-action"_s);
    const QJsonObject undo = sentTo(u"lodan_venue_booking_save"_s, 2);
    EXPECT_EQ(undo.value(u"p_version"_s), 5); // the version the move's save answered
    EXPECT_EQ(undo.value(u"p_booking"_s),
        (QJsonObject { { u"starts"_s, u"09:00"_s }, { u"ends"_s, u"10:30"_s },
            { u"lane_ids"_s, QJsonArray { u"l1"_s } } }));
}

TEST_F(ScheduleDragFlow, AltAtTheReleaseCopiesAndAResizeChangesOnlyTheEnd)
{
    server.onRpc(u"lodan_venue_booking_get"_s,
        QJsonObject { { u"id"_s, u"b1"_s }, { u"day"_s, today }, { u"starts"_s, u"09:00"_s },
            { u"ends"_s, u"10:30"_s }, { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l1"_s } },
            { u"persons"_s, 2 }, { u"guest_name"_s, u"Ola"_s } });
    openDay();
    drag(gridAt(0, 9 * 60 + 20), gridAt(2, 13 * 60 + 20), Qt::AltModifier);
    const QJsonObject copy = sentTo(u"lodan_venue_booking_save"_s);
    EXPECT_FALSE(copy.contains(u"p_id"_s));
    EXPECT_EQ(copy.value(u"p_booking"_s),
        (QJsonObject { { u"day"_s, today }, { u"starts"_s, u"13:00"_s }, { u"ends"_s, u"14:30"_s },
            { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l3"_s } }, { u"persons"_s, 2 },
            { u"guest_name"_s, u"Ola"_s } }));
    ASSERT_TRUE(waitUntil([&] { return controller().state().toast.has_value(); }));
    EXPECT_EQ(controller().state().toast->message, u"Booking copied"_s);

    // The bottom strip stretches the end; Alt does not make a resize a copy.
    const QRectF tile = tab()->dayGrid()->item(u"sch-booking-b1"_s)->box;
    drag(QPointF(tile.center().x(), tile.bottom() - 3).toPoint(), gridAt(0, 11 * 60 + 50), Qt::AltModifier);
    EXPECT_EQ(sentTo(u"lodan_venue_booking_save"_s, 2).value(u"p_booking"_s),
        (QJsonObject { { u"ends"_s, u"12:00"_s } }));
    ASSERT_TRUE(
        waitUntil([&] { return controller().state().toast->message == u"Booking length changed"_s; }));

    // Released where it started: nothing is sent, and the drag is over.
    drag(gridAt(0, 9 * 60 + 20), gridAt(0, 9 * 60 + 25));
    ASSERT_TRUE(waitUntil([&] { return !tab()->dayGrid()->drag().has_value(); }));
    drainEvents();
    EXPECT_EQ(saves().size(), 2);
}

TEST_F(ScheduleDragFlow, ASeriesBookingAsksWhichBookingsMove)
{
    openDay();
    const struct {
        const char* way;
        std::function<void(ScheduleDragFlow&, QDialog*)> close;
    } ways[] = {
        { "Cancel", [](ScheduleDragFlow& f, QDialog*) { f.click(u"sch-scope-cancel"_s); } },
        { "Escape", [](ScheduleDragFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
        { "×", [](ScheduleDragFlow&, QDialog* dialog) { dialog->close(); } },
        { "this and the following",
            [](ScheduleDragFlow& f, QDialog*) { f.click(u"sch-scope-following"_s); } },
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        drag(gridAt(2, 14 * 60 + 10), gridAt(2, 16 * 60 + 10));
        QDialog* dialog = waitForDialog();
        ASSERT_TRUE(dialog && dialog->objectName() == u"sch-scope-dialog"_s);
        close(*this, dialog);
        ASSERT_TRUE(waitUntilNoDialog());
        ASSERT_TRUE(waitUntil([&] { return !tab()->dayGrid()->drag().has_value(); }));
    }
    ASSERT_EQ(saves().size(), 1) << "a question closed without a choice saves nothing";
    EXPECT_EQ(saves()[0].json().value(u"p_scope"_s), u"following"_s);
    ASSERT_TRUE(waitUntil([&] { return controller().state().toast.has_value(); }));
    EXPECT_FALSE(static_cast<bool>(controller().state().toast->undo)); // no undo for "following"
}

// A booking being dragged, as staff see it: to a free time on another lane (accent ghost), then with
// its lane shifted onto the inactive lane 4 (danger ghost), where letting go sends nothing.
TEST_F(ScheduleDragFlow, ADragInProgressAsStaffSeeIt)
{
    for (const QLocale::Language language : { QLocale::Polish, QLocale::German }) {
        const QString lang = language == QLocale::Polish ? u"pl"_s : u"de"_s;
        SCOPED_TRACE(lang.toStdString());
        locale = QLocale(language);
        openDay();
        DayGridCanvas* canvas = tab()->dayGrid()->canvas();
        const QPoint from = gridAt(2, 14 * 60 + 10);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + QPoint(0, 12));
        QTest::mouseMove(canvas, gridAt(1, 16 * 60 + 40));
        ASSERT_TRUE(tab()->dayGrid()->drag() && tab()->dayGrid()->drag()->valid);
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(tab(), u"schedule-drag"_s, lang + u"-valid"_s));

        const QPoint inactive = gridAt(3, 16 * 60 + 40);
        QTest::mouseMove(canvas, inactive);
        ASSERT_TRUE(tab()->dayGrid()->drag() && !tab()->dayGrid()->drag()->valid);
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(tab(), u"schedule-drag"_s, lang + u"-invalid"_s));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, inactive);
        EXPECT_TRUE(waitUntil([&] { return !tab()->dayGrid()->drag(); }));
        EXPECT_TRUE(saves().isEmpty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr)
            << "no scope question for a drop that does nothing";
        program.reset();
    }
}

// A move the server is slow to answer keeps its ghost, which says that it waits (and so does the
// pointer) until the answer comes; one the server never answers ends at the venue calls' time limit
// with the no-connection toast, and the grid takes drags again.
TEST_F(ScheduleDragFlow, AMoveThatWaitsForTheServerSaysSoUntilItEnds)
{
    openDay();
    DayGridCanvas* canvas = tab()->dayGrid()->canvas();
    server.onceRpc(u"lodan_venue_booking_save"_s,
        FakeReply::json(QJsonObject { { u"id"_s, u"b1"_s }, { u"version"_s, 5 } })
            .after(std::chrono::seconds(2)));
    drag(gridAt(0, 9 * 60 + 20), gridAt(1, 11 * 60 + 10));
    ASSERT_TRUE(waitUntil([&] { return tab()->dayGrid()->drag() && tab()->dayGrid()->drag()->dropping; }));
    EXPECT_EQ(canvas->ghostLines(), (QStringList { u"11:00–12:30"_s, u"Sending…"_s }));
    EXPECT_EQ(canvas->cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(waitUntil([&] { return controller().state().toast.has_value(); }));
    EXPECT_EQ(controller().state().toast->message, u"Booking moved"_s);
    EXPECT_FALSE(tab()->dayGrid()->drag().has_value());
    EXPECT_NE(canvas->cursor().shape(), Qt::BusyCursor);

    controller().hideScheduleToast();
    server.onceRpc(u"lodan_venue_booking_save"_s,
        FakeReply::json(QJsonObject { { u"id"_s, u"b1"_s }, { u"version"_s, 6 } })
            .after(std::chrono::minutes(2)));
    const auto dropped = std::chrono::steady_clock::now();
    drag(gridAt(0, 9 * 60 + 20), gridAt(2, 12 * 60 + 10));
    ASSERT_TRUE(waitUntil([&] { return tab()->dayGrid()->drag() && tab()->dayGrid()->drag()->dropping; }));
    ASSERT_TRUE(waitUntil([&] { return controller().state().toast.has_value(); }, std::chrono::seconds(40)));
    EXPECT_GE(std::chrono::steady_clock::now() - dropped, kVenueCallTimeout - std::chrono::seconds(1));
    EXPECT_TRUE(controller().state().toast->error);
    EXPECT_TRUE(controller().state().toast->message.startsWith(u"No connection"_s))
        << controller().state().toast->message.toStdString();
    EXPECT_FALSE(tab()->dayGrid()->drag().has_value());
    EXPECT_NE(canvas->cursor().shape(), Qt::BusyCursor);
}
