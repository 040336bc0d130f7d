// Bookings dragged on the day grid: a move to another lane and time and its undo, a copy with Alt held
// at the release, a resize of the end, and a series booking that asks which bookings move.
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleTab.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The day of today with two bookings, on a tab in the given language.
struct DragScreen {
    FakeBackend server;
    AppScope scope { { appRpcClientProvider.overrideWithValue(
        std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
    KitTestHost host { kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1400, 900 } };
    ScheduleTab* tab = nullptr;
    const QString today = scheduleDayText(todayDate());

    explicit DragScreen(QLocale::Language language = QLocale::English)
    {
        host.scope->setLocale(QLocale(language));
        QByteArray json = R"({"day": "@D@", "today": true, "now": "07:00", "slot_min": 30,
          "hours": {"opens": "08:00", "closes": "20:00"},
          "lanes": [{"id": "l1", "name": "1"}, {"id": "l2", "name": "2"}, {"id": "l3", "name": "3"},
                    {"id": "l4", "name": "4", "inactive": true}],
          "kinds": [{"id": "k1", "builtin_key": "own_gun"}],
          "bookings": [{"id": "b1", "day": "@D@", "starts": "09:00", "ends": "10:30", "kind_id": "k1",
                        "lane_ids": ["l1"], "version": 4},
                       {"id": "s1", "day": "@D@", "starts": "14:00", "ends": "15:00", "kind_id": "k1",
                        "lane_ids": ["l3"], "version": 2, "series_id": "ser"}]})";
        json.replace("@D@", today.toUtf8());
        server.onRpc(u"lodan_venue_schedule_day"_s, QJsonDocument::fromJson(json).object());
        server.onRpc(u"lodan_venue_schedule_staff"_s, QJsonObject {});
        server.onRpc(
            u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"b1"_s }, { u"version"_s, 5 } });
        scope.attach(&host.root);
        tab = host.add(new ScheduleTab(
            { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"R"_s, .rank = 2, .openSettings = {} },
            &host.root));
        host.show();
        EXPECT_TRUE(waitUntil([&] { return tab->dayGrid() && tab->dayGrid()->item(u"sch-booking-b1"_s); }));
    }

    QPoint at(int lane, int minute) const
    {
        const DayGridGeometry& g = *tab->dayGrid()->geometry();
        return QPointF(g.laneLeft(lane) + 20, g.minuteToY(minute) + 1).toPoint();
    }

    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers atRelease = {})
    {
        DayGridCanvas* canvas = tab->dayGrid()->canvas();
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

struct DragFlow : ::testing::Test, DragScreen { };

} // namespace

TEST_F(DragFlow, AMoveIsSavedAndItsUndoPutsTheBookingBack)
{
    // Grabbed at 09:20 on lane 1, released at 11:05 on lane 2: 11:00 to 12:30 on lane 2.
    drag(at(0, 9 * 60 + 20), at(1, 11 * 60 + 5));
    ASSERT_TRUE(waitUntil([&] { return saves().size() == 1; }));
    EXPECT_EQ(saves()[0].json(),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s }, { u"p_id"_s, u"b1"_s },
            { u"p_version"_s, 4 },
            { u"p_booking"_s,
                QJsonObject { { u"starts"_s, u"11:00"_s }, { u"ends"_s, u"12:30"_s },
                    { u"lane_ids"_s, QJsonArray { u"l2"_s } } } },
            { u"p_scope"_s, u"one"_s }, { u"p_accept_capacity"_s, false } }));
    ASSERT_TRUE(waitUntil([&] { return tab->controller()->state().toast.has_value(); }));
    EXPECT_EQ(tab->controller()->state().toast->message, u"Booking moved"_s);
    EXPECT_FALSE(tab->dayGrid()->drag().has_value());

    QTest::mouseClick(host.root.findChild<QPushButton*>(u"sch-toast-action"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return saves().size() == 2; }));
    EXPECT_EQ(saves()[1].json().value(u"p_version"_s), 5); // the version the move's save answered
    EXPECT_EQ(saves()[1].json().value(u"p_booking"_s),
        (QJsonObject { { u"starts"_s, u"09:00"_s }, { u"ends"_s, u"10:30"_s },
            { u"lane_ids"_s, QJsonArray { u"l1"_s } } }));
}

TEST_F(DragFlow, AltAtTheReleaseCopiesAndAResizeChangesOnlyTheEnd)
{
    server.onRpc(u"lodan_venue_booking_get"_s,
        QJsonObject { { u"id"_s, u"b1"_s }, { u"day"_s, today }, { u"starts"_s, u"09:00"_s },
            { u"ends"_s, u"10:30"_s }, { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l1"_s } },
            { u"persons"_s, 2 }, { u"guest_name"_s, u"Ola"_s } });
    drag(at(0, 9 * 60 + 20), at(2, 13 * 60 + 20), Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return saves().size() == 1; }));
    const QJsonObject copy = saves()[0].json();
    EXPECT_FALSE(copy.contains(u"p_id"_s));
    EXPECT_EQ(copy.value(u"p_booking"_s),
        (QJsonObject { { u"day"_s, today }, { u"starts"_s, u"13:00"_s }, { u"ends"_s, u"14:30"_s },
            { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l3"_s } }, { u"persons"_s, 2 },
            { u"guest_name"_s, u"Ola"_s } }));
    ASSERT_TRUE(waitUntil([&] { return tab->controller()->state().toast.has_value(); }));
    EXPECT_EQ(tab->controller()->state().toast->message, u"Booking copied"_s);

    // The bottom strip stretches the end; Alt does not make a resize a copy.
    const QRectF tile = tab->dayGrid()->item(u"sch-booking-b1"_s)->box;
    drag(QPointF(tile.center().x(), tile.bottom() - 3).toPoint(), at(0, 11 * 60 + 50), Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return saves().size() == 2; }));
    EXPECT_EQ(saves()[1].json().value(u"p_booking"_s), (QJsonObject { { u"ends"_s, u"12:00"_s } }));
    ASSERT_TRUE(
        waitUntil([&] { return tab->controller()->state().toast->message == u"Booking length changed"_s; }));

    // Released where it started: the drag ends at the release with nothing to apply, so nothing is sent.
    drag(at(0, 9 * 60 + 20), at(0, 9 * 60 + 25));
    EXPECT_FALSE(tab->dayGrid()->drag().has_value());
    drainEvents();
    EXPECT_EQ(saves().size(), 2);
}

TEST_F(DragFlow, ASeriesBookingAsksWhichBookingsMove)
{
    drag(at(2, 14 * 60 + 10), at(2, 16 * 60 + 10));
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = QApplication::activeModalWidget();
        return dialog && dialog->objectName() == u"sch-scope-dialog"_s;
    }));
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"sch-scope-following"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return saves().size() == 1; }));
    EXPECT_EQ(saves()[0].json().value(u"p_scope"_s), u"following"_s);
    ASSERT_TRUE(waitUntil([&] { return tab->controller()->state().toast.has_value(); }));
    EXPECT_FALSE(static_cast<bool>(tab->controller()->state().toast->undo)); // no undo for "following"
}

// A booking being dragged, as staff see it: to a free time on another lane (accent ghost), then with
// its lane shifted onto the inactive lane 4 (danger ghost), where letting go sends nothing.
TEST(ScheduleDragScreensTest, ADragInProgress)
{
    for (const QLocale::Language language : { QLocale::Polish, QLocale::German }) {
        const QString lang = language == QLocale::Polish ? u"pl"_s : u"de"_s;
        DragScreen screen(language);
        DayGridCanvas* canvas = screen.tab->dayGrid()->canvas();
        const QPoint from = screen.at(2, 14 * 60 + 10);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + QPoint(0, 12));
        QTest::mouseMove(canvas, screen.at(1, 16 * 60 + 40));
        ASSERT_TRUE(screen.tab->dayGrid()->drag() && screen.tab->dayGrid()->drag()->valid);
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(&screen.host.root, u"schedule-drag"_s, lang + u"-valid"_s));

        const QPoint inactive = screen.at(3, 16 * 60 + 40);
        QTest::mouseMove(canvas, inactive);
        ASSERT_TRUE(screen.tab->dayGrid()->drag() && !screen.tab->dayGrid()->drag()->valid);
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(&screen.host.root, u"schedule-drag"_s, lang + u"-invalid"_s));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, inactive);
        EXPECT_TRUE(waitUntil([&] { return !screen.tab->dayGrid()->drag(); }));
        EXPECT_TRUE(screen.saves().isEmpty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr)
            << "no scope question for a drop that does nothing";
    }
}
