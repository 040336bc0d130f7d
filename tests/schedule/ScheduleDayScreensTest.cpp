/*
 * Takes pictures of the schedule tab and its quick booking dialog and hands them to
 * screenshotLooksRight. Each round sets up its own fake server, an AppScope with two overrides and
 * a host window, then adds a ScheduleTab and waits until its day grid exists. The day comes from
 * the shared fixture through an overridden provider, while the other calls go to the fake server
 * and get fixed replies. Panels load on their own, so the tests wait for a widget that shows the
 * content has arrived before they take the picture.
 */
#include "core/async/DetachedTask.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleDayFixtures.h"
#include "schedule/ScheduleTab.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// One row of the picture table. The state is passed on as the picture's name and is also printed
// when a check fails, so it should differ from row to row.
struct Picture {
    const char* state;
    QLocale::Language language;
    QSize size;
    bool weekMode = false;
    ScheduleSidePanel panel = ScheduleSidePanel::none;
};

} // namespace

// The day view as staff see it, at the widths where its layout changes, in Polish and German.
TEST(ScheduleDayScreensTest, BusyDayAtEachWidth)
{
    // The same panel appears at two widths: at 1400 it stands beside the grid, and at 1000 it
    // opens as a sheet over it. The remaining rows vary language, width or panel.
    const Picture pictures[] = {
        { "busy-pl-wide", QLocale::Polish, { 1600, 900 } },
        { "busy-de-wide", QLocale::German, { 1600, 900 } },
        { "busy-pl-1280", QLocale::Polish, { 1280, 800 } },
        { "busy-de-1000", QLocale::German, { 1000, 760 } },
        { "busy-pl-narrow", QLocale::Polish, { 820, 700 } },
        { "panel-pl-beside", QLocale::Polish, { 1400, 800 }, false, ScheduleSidePanel::problems },
        { "panel-de-sheet", QLocale::German, { 1000, 760 }, false, ScheduleSidePanel::problems },
        { "form-pl-new", QLocale::Polish, { 1400, 900 }, false, ScheduleSidePanel::form },
        { "form-de-new", QLocale::German, { 1400, 900 }, false, ScheduleSidePanel::form },
        { "detail-pl-problems", QLocale::Polish, { 1400, 900 }, false, ScheduleSidePanel::detail },
        { "detail-de-problems", QLocale::German, { 1400, 900 }, false, ScheduleSidePanel::detail },
    };
    for (const Picture& picture : pictures) {
        // Server, scope and host are made anew for each picture and destroyed in reverse order.
        // The host with the tab goes first, while the scope and the server it uses still exist.
        FakeBackend server;
        // The day answers with the busy fixture through the family, without the server.
        auto days = std::make_shared<ScheduleDayLoads>([](ScheduleDayKey key) -> QCoro::Task<ScheduleDay> {
            co_return busyScheduleDay(key.day, key.day == scheduleDayText(todayDate()));
        });
        // The RPC client is pointed at the fake server's address, so the calls that are not
        // overridden end there.
        AppScope overridden { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(
                                    BackendClient::create(server.url(), u"p"_s))),
            scheduleDayProvider.overrideWithValue(days) } };
        // Empty objects are enough for these two calls, since the day itself already brings its
        // lanes, kinds and staff.
        server.onRpc(u"lodan_venue_schedule_staff"_s, QJsonObject {});
        server.onRpc(u"lodan_venue_catalog"_s, QJsonObject {});
        // The id matches b5 in the fixture, which the detail rows open. The reply adds what the
        // day does not carry: phone, note, series and two history entries, one of them with a list
        // of changed fields.
        server.onRpc(u"lodan_venue_booking_get"_s,
            QJsonDocument::fromJson(R"({"id": "b5", "day": "2099-03-12", "starts": "14:00", "ends": "15:30",
                "kind_id": "k2", "lane_ids": ["l1", "l3"], "persons": 1, "instructor_id": "p1", "guest_name": "Marek",
                "guest_phone": "600 100 200", "note": "Pierwszy raz na strzelnicy", "series_id": "s1",
                "series": {"from_day": "2099-03-05", "to_day": "2099-04-30"},
                "events": [{"kind": "created", "created_at": "2099-03-01T10:00:00Z", "actor_first_name": "Ewa",
                            "actor_last_name": "Lis"},
                           {"kind": "changed", "created_at": "2099-03-02T11:30:00Z", "actor_first_name": "Ewa",
                            "payload": {"fields": ["starts", "lane_ids"], "note": true}}]})")
                .object());
        // Suggests l3 as free and marks l1 as taken, so the form has a suggestion to show.
        server.onRpc(u"lodan_venue_schedule_suggest"_s,
            QJsonObject { { u"free_lane_ids"_s, QJsonArray { u"l3"_s } },
                { u"lanes"_s,
                    QJsonArray { QJsonObject { { u"lane_id"_s, u"l1"_s }, { u"state"_s, u"taken"_s } } } } });
        KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), picture.size);
        host.scope->setLocale(QLocale(picture.language));
        // Attached before the tab is created, so the tab is built under the overridden providers.
        overridden.attach(&host.root);
        // Without margins the tab gets the full picture width, which is the width its layout has
        // to be judged at.
        host.layout->setContentsMargins(0, 0, 0, 0);
        auto* tab = host.add(new ScheduleTab(
            { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"Range"_s, .rank = 3, .openSettings = [] {} },
            &host.root));
        host.show();
        // The day arrives through a task, so the grid does not exist right after show(). A failed
        // assertion here ends the whole test, while the picture check further down lets the other
        // rows go on.
        ASSERT_TRUE(waitUntil([&] { return tab->dayGrid() != nullptr; })) << picture.state;
        if (picture.panel == ScheduleSidePanel::problems)
            tab->controller()->openProblemsPanel();
        if (picture.panel == ScheduleSidePanel::detail) {
            tab->controller()->openBookingDetail(u"b5"_s);
            // The history widget stands for the arrived booking reply. A picture taken earlier
            // could show the panel still loading.
            ASSERT_TRUE(
                waitUntil([&] { return host.root.findChild<QWidget*>(u"sch-history"_s) != nullptr; }));
        }
        if (picture.panel == ScheduleSidePanel::form) {
            tab->controller()->openBookingForm();
            // The suggested lanes depend on a second reply, so their widget is what the test waits
            // for.
            ASSERT_TRUE(
                waitUntil([&] { return host.root.findChild<QWidget*>(u"sch-form-suggested"_s) != nullptr; }));
        }
        QApplication::processEvents();
        ScreenCheckOptions options;
        // The result is null when no sheet is open, and then nothing is skipped.
        if (QWidget* sheet = host.root.findChild<QWidget*>(u"sch-sheet"_s))
            options.skip.append(sheet); // lies over the grid by design
        EXPECT_TRUE(
            screenshotLooksRight(&host.root, u"schedule-day"_s, QString::fromLatin1(picture.state), options))
            << picture.state;
    }
}

// Runs the dialog once per language from opening to cancelling, with its further fields unfolded
// for the picture.
TEST(ScheduleDayScreensTest, QuickBookingDialog)
{
    for (const QLocale::Language language : { QLocale::Polish, QLocale::German }) {
        FakeBackend server;
        auto days = std::make_shared<ScheduleDayLoads>([](ScheduleDayKey key) -> QCoro::Task<ScheduleDay> {
            co_return busyScheduleDay(key.day, key.day == scheduleDayText(todayDate()));
        });
        AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(
                               BackendClient::create(server.url(), u"p"_s))),
            scheduleDayProvider.overrideWithValue(days) } };
        server.onRpc(u"lodan_venue_schedule_staff"_s, QJsonObject {});
        KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1400, 900 });
        host.scope->setLocale(QLocale(language));
        scope.attach(&host.root);
        auto* tab = host.add(new ScheduleTab(
            { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"Range"_s, .rank = 3, .openSettings = {} },
            &host.root));
        host.show();
        ASSERT_TRUE(waitUntil([&] { return tab->dayGrid() != nullptr; }));
        // Started as a detached task, so the test goes on and can work the dialog while the task
        // waits for it. The request covers l1 and l3 from minute 1050 to 1110, which is 17:30 to
        // 18:30.
        runDetached(tab->controller()->openQuickBooking(
                        { scheduleDayText(todayDate()), { u"l1"_s, u"l3"_s }, 17 * 60 + 30, 18 * 60 + 30 }),
            u"test"_s);
        QWidget* dialog = nullptr;
        // The condition also stores the dialog for the steps below. It checks the object name
        // because some other modal widget could be the active one.
        ASSERT_TRUE(waitUntil([&] {
            dialog = QApplication::activeModalWidget();
            return dialog && dialog->objectName() == u"sch-quick"_s;
        }));
        QTest::mouseClick(dialog->findChild<QWidget*>(u"sch-quick-more"_s), Qt::LeftButton);
        // Lets the dialog lay itself out after the click, so the picture shows the unfolded state.
        QApplication::processEvents();
        const QString state = language == QLocale::Polish ? u"pl"_s : u"de"_s;
        EXPECT_TRUE(screenshotLooksRight(dialog, u"schedule-quick-booking"_s, state)) << state.toStdString();
        QTest::mouseClick(dialog->findChild<QWidget*>(u"sch-quick-cancel"_s), Qt::LeftButton);
        // Waits until the dialog is gone, so it does not outlive this round's host and the next
        // language starts with no modal widget open.
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == nullptr; }));
    }
}
