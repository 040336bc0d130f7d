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

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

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
    const Picture pictures[] = {
        { "busy-pl-wide", QLocale::Polish, { 1600, 900 } },
        { "busy-de-wide", QLocale::German, { 1600, 900 } },
        { "busy-pl-1280", QLocale::Polish, { 1280, 800 } },
        { "busy-de-1000", QLocale::German, { 1000, 760 } },
        { "busy-pl-narrow", QLocale::Polish, { 820, 700 } },
        { "panel-pl-beside", QLocale::Polish, { 1400, 800 }, false, ScheduleSidePanel::problems },
        { "panel-de-sheet", QLocale::German, { 1000, 760 }, false, ScheduleSidePanel::problems },
    };
    for (const Picture& picture : pictures) {
        FakeBackend server;
        // The day answers with the busy fixture through the family, without the server.
        auto days = std::make_shared<ScheduleDayLoads>([](ScheduleDayKey key) -> QCoro::Task<ScheduleDay> {
            co_return busyScheduleDay(key.day, key.day == scheduleDayText(todayDate()));
        });
        AppScope overridden { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(
                                    BackendClient::create(server.url(), u"p"_s))),
            scheduleDayProvider.overrideWithValue(days) } };
        server.onRpc(u"lodan_venue_schedule_staff"_s, QJsonObject {});
        KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), picture.size);
        host.scope->setLocale(QLocale(picture.language));
        overridden.attach(&host.root);
        host.layout->setContentsMargins(0, 0, 0, 0);
        auto* tab = host.add(new ScheduleTab(
            { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"Range"_s, .rank = 3, .openSettings = [] {} },
            &host.root));
        host.show();
        ASSERT_TRUE(waitUntil([&] { return tab->dayGrid() != nullptr; })) << picture.state;
        if (picture.panel == ScheduleSidePanel::problems)
            tab->controller()->openProblemsPanel();
        QApplication::processEvents();
        ScreenCheckOptions options;
        if (QWidget* sheet = host.root.findChild<QWidget*>(u"sch-sheet"_s))
            options.skip.append(sheet); // lies over the grid by design
        EXPECT_TRUE(
            screenshotLooksRight(&host.root, u"schedule-day"_s, QString::fromLatin1(picture.state), options))
            << picture.state;
    }
}
