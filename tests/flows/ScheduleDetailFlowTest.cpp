// From a tile on the day grid to its detail: a problem's fix, a copy to next week, and the cancel
// of a series from this booking on, over the loopback backend.
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleTab.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

QJsonObject dayReply()
{
    QByteArray json = R"({"day": "@DAY@", "today": true, "now": "07:00",
      "hours": {"opens": "09:00", "closes": "18:00"},
      "lanes": [{"id": "l1", "name": "Lane 1"}, {"id": "l2", "name": "Lane 2"}, {"id": "l3", "name": "Lane 3", "inactive": true}],
      "kinds": [{"id": "k1", "builtin_key": "own_gun"}],
      "bookings": [{"id": "b1", "day": "@DAY@", "starts": "10:00", "ends": "11:00", "kind_id": "k1",
                    "lane_ids": ["l3"], "series_id": "s1", "version": 6, "guest_name": "Ola"}],
      "problems": [{"type": "lane_inactive", "booking_id": "b1",
                    "fixes": [{"action": "move_lanes", "lane_ids": ["l2"]}]}]})";
    json.replace("@DAY@", scheduleDayText(todayDate()).toUtf8());
    return QJsonDocument::fromJson(json).object();
}

QWidget* waitFor(QWidget& root, const QString& key)
{
    QWidget* found = nullptr;
    waitUntil([&] {
        found = root.findChild<QWidget*>(key);
        if (!found)
            if (QWidget* modal = QApplication::activeModalWidget())
                found = modal->objectName() == key ? modal : modal->findChild<QWidget*>(key);
        return found && found->isVisible();
    });
    return found;
}

} // namespace

TEST(ScheduleDetailFlowTest, ATilesDetailFixesCopiesAndCancelsTheSeries)
{
    FakeBackend server;
    AppScope scope { { appRpcClientProvider.overrideWithValue(
        std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
    server.onRpc(u"lodan_venue_schedule_day"_s, dayReply());
    server.onRpc(u"lodan_venue_schedule_staff"_s, QJsonObject {});
    QJsonObject detail = dayReply().value(u"bookings"_s).toArray().first().toObject();
    server.onRpc(u"lodan_venue_booking_get"_s, detail);
    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"b1"_s }, { u"version"_s, 7 } });
    KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1400, 900 });
    scope.attach(&host.root);
    auto* tab = host.add(new ScheduleTab(
        { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"Range"_s, .rank = 2, .openSettings = {} },
        &host.root));
    host.show();
    ASSERT_TRUE(waitUntil([&] { return tab->dayGrid() && tab->dayGrid()->item(u"sch-booking-b1"_s); }));

    // The tile opens its detail, whose problem offers the server's fix.
    QTest::mouseClick(tab->dayGrid()->canvas(), Qt::LeftButton, {},
        tab->dayGrid()->item(u"sch-booking-b1"_s)->box.center().toPoint());
    auto* fix = qobject_cast<QPushButton*>(waitFor(host.root, u"sch-fix-lane_inactive-move_lanes-b1-0"_s));
    ASSERT_NE(fix, nullptr);
    QTest::mouseClick(fix, Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] { return !server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_save"_s)).isEmpty(); }));
    QJsonObject sent = server.lastRpc(u"lodan_venue_booking_save"_s).json();
    EXPECT_EQ(sent.value(u"p_id"_s), u"b1"_s);
    EXPECT_EQ(sent.value(u"p_version"_s), 6);
    EXPECT_EQ(sent.value(u"p_booking"_s), (QJsonObject { { u"lane_ids"_s, QJsonArray { u"l2"_s } } }));

    // Copy to the same weekday next week.
    auto* copy = qobject_cast<QPushButton*>(waitFor(host.root, u"sch-copy"_s));
    ASSERT_NE(copy, nullptr);
    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"c1"_s }, { u"version"_s, 1 } });
    QMetaObject::invokeMethod(copy, "click", Qt::QueuedConnection);
    auto* doCopy = qobject_cast<QPushButton*>(waitFor(host.root, u"sch-copy-do"_s));
    ASSERT_NE(doCopy, nullptr);
    QTest::mouseClick(doCopy, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return tab->controller()->state().detailBooking == u"c1"_s; }));
    sent = server.lastRpc(u"lodan_venue_booking_save"_s).json();
    EXPECT_EQ(sent.value(u"p_booking"_s).toObject().value(u"day"_s), scheduleDayText(todayDate().addDays(7)));
    EXPECT_FALSE(sent.contains(u"p_id"_s));
    EXPECT_EQ(tab->controller()->state().selectedDay, todayDate().addDays(7));

    // Back to the series booking: cancel this and the following.
    server.onRpc(u"lodan_venue_booking_cancel"_s, QJsonValue());
    tab->controller()->selectScheduleDay(todayDate());
    tab->controller()->openBookingDetail(u"b1"_s);
    auto* cancel = qobject_cast<QPushButton*>(waitFor(host.root, u"sch-cancel"_s));
    ASSERT_NE(cancel, nullptr);
    QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
    auto* following = qobject_cast<QPushButton*>(waitFor(host.root, u"sch-scope-following"_s));
    ASSERT_NE(following, nullptr);
    QTest::mouseClick(following, Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] { return !server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_cancel"_s)).isEmpty(); }));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_booking_cancel"_s).json(),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s }, { u"p_id"_s, u"b1"_s },
            { u"p_version"_s, 6 }, { u"p_scope"_s, u"following"_s } }));
    ASSERT_TRUE(waitUntil([&] { return tab->controller()->state().note.has_value(); }));
    EXPECT_EQ(tab->controller()->state().note->text, u"Booking cancelled"_s);
}
