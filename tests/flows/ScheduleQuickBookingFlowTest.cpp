// A free slot picked on the day grid becomes a booking in one step, and its undo cancels it.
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

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ScheduleQuickBookingFlowTest, APickedSlotIsBookedAndTheUndoCancelsIt)
{
    FakeBackend server;
    AppScope scope { { appRpcClientProvider.overrideWithValue(
        std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
    server.onRpc(u"lodan_venue_schedule_day"_s,
        QJsonObject { { u"day"_s, scheduleDayText(todayDate()) }, { u"today"_s, true },
            { u"now"_s, u"07:00"_s },
            { u"hours"_s, QJsonObject { { u"opens"_s, u"09:00"_s }, { u"closes"_s, u"18:00"_s } } },
            { u"lanes"_s,
                QJsonArray { QJsonObject { { u"id"_s, u"l1"_s }, { u"name"_s, u"1"_s } },
                    QJsonObject { { u"id"_s, u"l2"_s }, { u"name"_s, u"2"_s } } } },
            { u"kinds"_s,
                QJsonArray { QJsonObject { { u"id"_s, u"k1"_s }, { u"builtin_key"_s, u"own_gun"_s } } } } });
    server.onRpc(u"lodan_venue_schedule_staff"_s, QJsonObject {});
    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"q1"_s }, { u"version"_s, 3 } });
    server.onRpc(u"lodan_venue_booking_cancel"_s, QJsonValue());
    KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1400, 900 });
    scope.attach(&host.root);
    auto* tab = host.add(new ScheduleTab(
        { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"Range"_s, .rank = 2, .openSettings = {} },
        &host.root));
    host.show();
    ASSERT_TRUE(waitUntil([&] { return tab->dayGrid() && tab->dayGrid()->geometry(); }));

    // Drag over both lanes from 10:00 to 11:20.
    const DayGridGeometry& g = *tab->dayGrid()->geometry();
    DayGridCanvas* canvas = tab->dayGrid()->canvas();
    const auto at = [&](int lane, int minute) {
        return QPointF(g.laneLeft(lane) + 10, g.minuteToY(minute) + 2).toPoint();
    };
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(0, 600));
    QTest::mouseMove(canvas, at(1, 650));
    QTest::mouseMove(canvas, at(1, 680));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(1, 680));

    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = QApplication::activeModalWidget();
        return dialog && dialog->objectName() == u"sch-quick"_s;
    }));
    auto* summary = dialog->findChild<QLabel*>(u"sch-quick-summary"_s);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->text().contains(u"1, 2"_s)) << summary->text().toStdString();
    QLineEdit* guest = dialog->findChild<kit::KitTextField*>(u"sch-quick-guest"_s)->lineEdit();
    QTest::keyClicks(guest, u"Grupa Kowalskich"_s);
    QTest::keyClick(guest, Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return tab->controller()->state().toast.has_value(); }));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_booking_save"_s).json(),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s },
            { u"p_booking"_s,
                QJsonObject { { u"day"_s, scheduleDayText(todayDate()) }, { u"starts"_s, u"10:00"_s },
                    { u"ends"_s, u"11:30"_s }, { u"kind_id"_s, u"k1"_s },
                    { u"lane_ids"_s, QJsonArray { u"l1"_s, u"l2"_s } }, { u"persons"_s, 1 },
                    { u"guest_name"_s, u"Grupa Kowalskich"_s } } },
            { u"p_scope"_s, u"one"_s }, { u"p_accept_capacity"_s, false } }));
    EXPECT_EQ(tab->controller()->state().toast->message, u"Booking saved"_s);

    auto* undo = host.root.findChild<QPushButton*>(u"sch-toast-action"_s);
    ASSERT_NE(undo, nullptr);
    QTest::mouseClick(undo, Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] { return !server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_cancel"_s)).isEmpty(); }));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_booking_cancel"_s).json(),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s }, { u"p_id"_s, u"q1"_s },
            { u"p_version"_s, 3 }, { u"p_scope"_s, u"one"_s } }));
    ASSERT_TRUE(waitUntil([&] {
        return tab->controller()->state().toast && tab->controller()->state().toast->message == u"Undone"_s;
    }));
}
