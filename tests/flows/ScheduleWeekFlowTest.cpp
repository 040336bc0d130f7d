// The week view: a booking dragged to the next day loads the booking first and saves the move; the
// week as staff see it, in Polish and German.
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

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

QJsonObject weekReply(QDate monday)
{
    QJsonArray days;
    for (int d = 0; d < 7; ++d) {
        const QString day = scheduleDayText(monday.addDays(d));
        QJsonObject entry { { u"day"_s, day },
            { u"hours"_s, QJsonObject { { u"opens"_s, u"09:00"_s }, { u"closes"_s, u"20:00"_s } } },
            { u"problem_count"_s, d == 2 ? 2 : 0 },
            { u"staff"_s,
                QJsonArray { QJsonObject { { u"first_name"_s, u"Agnieszka"_s }, { u"starts"_s, u"09:00"_s },
                    { u"ends"_s, u"15:00"_s } } } } };
        if (d == 1) {
            // Five people on shift: three are named, "+2" stands for the others.
            QJsonArray staff;
            for (const char* name : { "Agnieszka", "Bartłomiej", "Celina", "Dawid", "Ewa" })
                staff.append(QJsonObject { { u"first_name"_s, QString::fromUtf8(name) },
                    { u"starts"_s, u"09:00"_s }, { u"ends"_s, u"15:00"_s } });
            entry.insert(u"staff"_s, staff);
        }
        QJsonArray bookings;
        for (int b = 0; b < 4; ++b)
            bookings.append(QJsonObject { { u"id"_s, QStringLiteral("w%1-%2").arg(d).arg(b) },
                { u"starts"_s, minutesToTimeText(600 + b * 120) },
                { u"ends"_s, minutesToTimeText(690 + b * 120) }, { u"kind_id"_s, b % 2 ? u"k2"_s : u"k1"_s },
                { u"lane_ids"_s, QJsonArray { QStringLiteral("l%1").arg(1 + (b + d) % 4) } } });
        entry.insert(u"bookings"_s, bookings);
        if (d == 6)
            entry.insert(u"closed"_s, QJsonObject { { u"reason"_s, u"Święto"_s } });
        days.append(entry);
    }
    return QJsonObject { { u"slot_min"_s, 30 },
        { u"lanes"_s,
            QJsonArray { QJsonObject { { u"id"_s, u"l1"_s }, { u"name"_s, u"1"_s } },
                QJsonObject { { u"id"_s, u"l2"_s }, { u"name"_s, u"2"_s } },
                QJsonObject { { u"id"_s, u"l3"_s }, { u"name"_s, u"3"_s } },
                QJsonObject { { u"id"_s, u"l4"_s }, { u"name"_s, u"4"_s } },
                QJsonObject { { u"id"_s, u"l5"_s }, { u"name"_s, u"5"_s }, { u"inactive"_s, true } } } },
        { u"kinds"_s,
            QJsonArray { QJsonObject { { u"id"_s, u"k1"_s }, { u"builtin_key"_s, u"own_gun"_s },
                             { u"color"_s, u"teal"_s } },
                QJsonObject { { u"id"_s, u"k2"_s }, { u"builtin_key"_s, u"training"_s },
                    { u"color"_s, u"violet"_s } } } },
        { u"days"_s, days } };
}

struct WeekFlow {
    FakeBackend server;
    AppScope scope { { appRpcClientProvider.overrideWithValue(
        std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
    KitTestHost host;
    ScheduleTab* tab = nullptr;

    explicit WeekFlow(QLocale::Language language, QSize size = { 1400, 860 })
        : host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), size)
    {
        host.scope->setLocale(QLocale(language));
        server.onRpc(u"lodan_venue_schedule_day"_s,
            QJsonObject { { u"day"_s, scheduleDayText(todayDate()) }, { u"today"_s, true } });
        server.onRpc(u"lodan_venue_schedule_week"_s, weekReply(mondayOf(todayDate())));
        server.onRpc(u"lodan_venue_schedule_staff"_s, QJsonObject {});
        scope.attach(&host.root);
        tab = host.add(new ScheduleTab(
            { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"R"_s, .rank = 3, .openSettings = [] {} },
            &host.root));
        host.show();
        tab->controller()->setScheduleWeekMode(true);
    }
};

} // namespace

// The busy week at the narrowest day width (it scrolls sideways) and on a wide screen, and a
// booking of today being dragged: to a free time (accent ghost), then onto the inactive lane
// (danger ghost), where letting go sends nothing.
TEST(ScheduleWeekFlowTest, TheWeekAsStaffSeeItAndADragInProgress)
{
    for (const QLocale::Language language : { QLocale::Polish, QLocale::German }) {
        const QString lang = language == QLocale::Polish ? u"pl"_s : u"de"_s;
        for (const auto& [size, name] : { std::pair { QSize(640, 700), "narrow" },
                 std::pair { QSize(1920, 1080), "wide" }, std::pair { QSize(1400, 860), "busy" } }) {
            WeekFlow flow(language, size);
            ASSERT_TRUE(waitUntil([&] { return flow.tab->weekGrid() && flow.tab->weekGrid()->geometry(); }));
            ASSERT_TRUE(waitUntil([&] { return flow.tab->weekGrid()->isVisible(); }));
            drainEvents();
            const QString state = lang + u'-' + QLatin1StringView(name);
            EXPECT_TRUE(screenshotLooksRight(&flow.host.root, u"schedule-week"_s, state))
                << state.toStdString();
        }

        WeekFlow flow(language);
        ASSERT_TRUE(waitUntil([&] { return flow.tab->weekGrid() && flow.tab->weekGrid()->geometry(); }));
        ScheduleWeekGrid* grid = flow.tab->weekGrid();
        const WeekGridGeometry& g = *grid->geometry();
        const int today = todayDate().dayOfWeek() - 1;
        const int onLastLane = ((3 - today) % 4 + 4) % 4; // the booking of today on lane 4
        const WeekTilePlace* tile
            = grid->tile(QStringLiteral("sch-week-booking-w%1-%2").arg(today).arg(onLastLane));
        ASSERT_NE(tile, nullptr);
        const QPoint from = (tile->box.topLeft() + QPointF(tile->box.width() / 2, 8)).toPoint();
        const int hour = int(g.hourHeight);
        const QPoint later = from + QPoint(0, onLastLane < 2 ? hour : -hour);
        QTest::mousePress(grid->body(), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid->body(), from + QPoint(0, 10));
        QTest::mouseMove(grid->body(), later);
        ASSERT_TRUE(grid->body()->drag() && grid->body()->drag()->valid);
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(&flow.host.root, u"schedule-week"_s, lang + u"-drag-valid"_s));

        const QPoint inactive = later + QPoint(int(g.laneWidth), 0);
        QTest::mouseMove(grid->body(), inactive);
        ASSERT_TRUE(grid->body()->drag() && !grid->body()->drag()->valid);
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(&flow.host.root, u"schedule-week"_s, lang + u"-drag-invalid"_s));
        QTest::mouseRelease(grid->body(), Qt::LeftButton, {}, inactive);
        EXPECT_TRUE(waitUntil([&] { return !grid->body()->drag(); }));
        drainEvents();
        EXPECT_TRUE(flow.server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_get"_s)).isEmpty());
        EXPECT_TRUE(flow.server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_save"_s)).isEmpty());
    }
}

TEST(ScheduleWeekFlowTest, ABookingDraggedToAnotherDayIsLoadedThenMoved)
{
    WeekFlow flow(QLocale::English);
    ASSERT_TRUE(waitUntil([&] { return flow.tab->weekGrid() && flow.tab->weekGrid()->geometry(); }));
    ScheduleWeekGrid* grid = flow.tab->weekGrid();
    const WeekGridGeometry& g = *grid->geometry();
    // A booking of today (never a past day), moved a day on when today is not Sunday, else a day back.
    const int today = todayDate().dayOfWeek() - 1;
    const int target = today < 6 ? today + 1 : today - 1;
    if (today == 6)
        GTEST_SKIP() << "no later day in this week to move to";
    const QString id = QStringLiteral("w%1-0").arg(today);
    const WeekTilePlace* tile = grid->tile(u"sch-week-booking-"_s + id);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(grid->tileAccessibleName(*tile), u"Own gun, 10:00-11:30"_s);
    QJsonObject loaded { { u"id"_s, id }, { u"day"_s, scheduleDayText(todayDate()) },
        { u"starts"_s, u"10:00"_s }, { u"ends"_s, u"11:30"_s }, { u"kind_id"_s, u"k1"_s },
        { u"lane_ids"_s, g.week.days[today].bookings[0].laneIds.first() }, { u"version"_s, 9 } };
    loaded.insert(u"lane_ids"_s, QJsonArray { g.week.days[today].bookings[0].laneIds.first() });
    flow.server.onRpc(u"lodan_venue_booking_get"_s, loaded);
    flow.server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, id }, { u"version"_s, 10 } });

    const QPoint from = (tile->box.topLeft() + QPointF(5, 5)).toPoint();
    const QPoint to = from + QPoint(int((target - today) * g.dayWidth), 0);
    QTest::mousePress(grid->body(), Qt::LeftButton, {}, from);
    QTest::mouseMove(grid->body(), from + QPoint(0, 10));
    QTest::mouseMove(grid->body(), to);
    QTest::mouseRelease(grid->body(), Qt::LeftButton, {}, to);
    ASSERT_TRUE(waitUntil([&] {
        return !flow.server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_save"_s)).isEmpty();
    }));
    const QJsonObject sent = flow.server.lastRpc(u"lodan_venue_booking_save"_s).json();
    EXPECT_EQ(sent.value(u"p_version"_s), 9); // the loaded booking's version
    EXPECT_EQ(sent.value(u"p_booking"_s).toObject().value(u"day"_s),
        scheduleDayText(todayDate().addDays(target - today)));
}
