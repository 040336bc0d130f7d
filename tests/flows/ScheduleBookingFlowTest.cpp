// The reception books a lane from the schedule page: new booking, the form with the server's
// suggestion, save, and the booking on the grid, over the loopback backend.
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/venue/KitTextField.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleTab.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

QJsonObject dayReply(const QJsonArray& bookings)
{
    return QJsonObject {
        { u"day"_s, scheduleDayText(todayDate()) },
        { u"today"_s, true },
        { u"now"_s, u"07:00"_s },
        { u"hours"_s, QJsonObject { { u"opens"_s, u"09:00"_s }, { u"closes"_s, u"18:00"_s } } },
        { u"lanes"_s,
            QJsonArray { QJsonObject { { u"id"_s, u"l1"_s }, { u"name"_s, u"Lane 1"_s } },
                QJsonObject { { u"id"_s, u"l2"_s }, { u"name"_s, u"Lane 2"_s } } } },
        { u"kinds"_s,
            QJsonArray { QJsonObject { { u"id"_s, u"k1"_s }, { u"builtin_key"_s, u"own_gun"_s } } } },
        { u"bookings"_s, bookings },
    };
}

} // namespace

TEST(ScheduleBookingFlowTest, ANewBookingFromTheToolbarLandsOnTheGrid)
{
    FakeBackend server;
    AppScope scope { { appRpcClientProvider.overrideWithValue(
        std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
    server.onRpc(u"lodan_venue_schedule_day"_s, dayReply({}));
    server.onRpc(u"lodan_venue_schedule_staff"_s, QJsonObject {});
    server.onRpc(u"lodan_venue_catalog"_s, QJsonObject {});
    server.onRpc(
        u"lodan_venue_schedule_suggest"_s, QJsonObject { { u"free_lane_ids"_s, QJsonArray { u"l2"_s } } });
    KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1400, 900 });
    scope.attach(&host.root);
    auto* tab = host.add(new ScheduleTab(
        { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"Range"_s, .rank = 2, .openSettings = {} },
        &host.root));
    host.show();
    const auto find = [&](const QString& key) { return host.root.findChild<QWidget*>(key); };

    ASSERT_TRUE(waitUntil([&] { return find(u"sch-add"_s) && find(u"sch-add"_s)->isEnabled(); }));
    QTest::mouseClick(find(u"sch-add"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-form-lane-l2"_s) && find(u"sch-form-suggested"_s); }));
    const QJsonObject asked = server.lastRpc(u"lodan_venue_schedule_suggest"_s).json();
    EXPECT_EQ(asked.value(u"p_starts"_s), u"09:00"_s);
    EXPECT_EQ(asked.value(u"p_ends"_s), u"10:00"_s);

    auto* guestField = host.root.findChild<kit::KitTextField*>(u"sch-form-guest"_s);
    ASSERT_NE(guestField, nullptr);
    QLineEdit* guest = guestField->lineEdit();
    QTest::keyClicks(guest, u"Jan Kos"_s);
    const QJsonObject saved { { u"id"_s, u"n1"_s }, { u"version"_s, 1 } };
    server.onRpc(u"lodan_venue_booking_save"_s, saved);
    server.onRpc(u"lodan_venue_schedule_day"_s,
        dayReply({ QJsonObject { { u"id"_s, u"n1"_s }, { u"starts"_s, u"09:00"_s }, { u"ends"_s, u"10:00"_s },
            { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l2"_s } },
            { u"guest_name"_s, u"Jan Kos"_s } } }));
    QTest::keyClick(guest, Qt::Key_Return); // Enter saves

    ASSERT_TRUE(waitUntil([&] { return tab->dayGrid() && tab->dayGrid()->item(u"sch-booking-n1"_s); }));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_booking_save"_s).json(),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s },
            { u"p_booking"_s,
                QJsonObject { { u"day"_s, scheduleDayText(todayDate()) }, { u"starts"_s, u"09:00"_s },
                    { u"ends"_s, u"10:00"_s }, { u"kind_id"_s, u"k1"_s },
                    { u"lane_ids"_s, QJsonArray { u"l2"_s } }, { u"persons"_s, 1 },
                    { u"guest_name"_s, u"Jan Kos"_s } } },
            { u"p_scope"_s, u"one"_s }, { u"p_accept_capacity"_s, false } }));
    EXPECT_EQ(find(u"sch-form-save"_s), nullptr); // the form closed
    ASSERT_NE(find(u"sch-note"_s), nullptr);
    EXPECT_EQ(tab->controller()->state().note->text, u"Booking saved"_s);
}
