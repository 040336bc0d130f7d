// The administration tabs' state holders go with their screen, also while one of their calls is on
// its way: no step keeps a holder alive, and the late answer touches nothing of it (AddressSanitizer
// sees a use after free).
#include "admin/AdminFixture.h"
#include "admin/StationLogState.h"
#include "admin/StationsPanelState.h"
#include "admin/VenuePassesTabState.h"
#include "admin/VenueStaffTabState.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using Started = std::pair<std::shared_ptr<QObject>, QCoro::Task<void>>;

struct HolderCase {
    const char* what;
    // The call that is still on its way when the holder goes.
    QString function;
    std::function<Started(QObject* screen)> start;
};

Started started(std::shared_ptr<QObject> holder, QCoro::Task<void> step)
{
    return { std::move(holder), std::move(step) };
}

struct HolderGoneMidCallTest : AdminFixture { };

TEST_F(HolderGoneMidCallTest, AHolderGoneWhileItsCallIsOnItsWayIsNotTouchedByTheAnswer)
{
    const HolderCase cases[] = {
        { "station log", u"lodan_venue_station_log"_s,
            [](QObject* screen) {
                auto log
                    = StationLogController::create(screen, { .orgId = u"org1"_s, .venueId = u"venue1"_s });
                QCoro::Task<void> step = log->loadStationLog();
                return started(std::move(log), std::move(step));
            } },
        { "passes tab", u"lodan_venue_pass_log"_s,
            [](QObject* screen) {
                auto tab = VenuePassesTabController::create(
                    screen, { .orgId = u"org1"_s, .venueId = u"venue1"_s, .refresh = 1h });
                QCoro::Task<void> step = tab->loadPassLog();
                return started(std::move(tab), std::move(step));
            } },
        { "staff tab", u"lodan_venue_staff_list"_s,
            [](QObject* screen) {
                auto tab = VenueStaffTabController::create(screen, { u"org1"_s, u"venue1"_s });
                QCoro::Task<void> step = tab->loadHelpersAndStaff();
                return started(std::move(tab), std::move(step));
            } },
        { "stations panel", u"lodan_venue_station_resume"_s,
            [](QObject* screen) {
                auto panel = StationsPanelController::create(screen, u"org1"_s, [] {}, {});
                QCoro::Task<void> step = panel->runStationAction(StationAction::resume, u"s1"_s);
                return started(std::move(panel), std::move(step));
            } },
    };
    for (const HolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.onRpc(c.function, FakeReply::json(QJsonObject {}).after(100ms));
        const qsizetype before = calls(c.function).size();
        auto [holder, step] = c.start(&host.root);
        const QPointer<QObject> watched(holder.get());
        ASSERT_TRUE(waitUntil([&] { return calls(c.function).size() == before + 1; }));
        holder.reset();
        EXPECT_FALSE(watched) << "a step under way kept its holder";
        // Ends once the answer has come back and the step has looked at it.
        runTask(std::move(step));
    }
}

} // namespace
