/*
 * Runs the activity ticker over an unlocked station and checks when idle time locks it, what
 * counts as activity, and what a return to the foreground sets off. Idle time is measured on a
 * clock that the tests move by hand, while the ticker's own timer runs in real time or is switched
 * off. Without a timer the tests call the idle checks themselves.
 */
#include "shell/rootapp/ActivityTicker.h"

#include "shell/ShellFixture.h"
#include "support/WaitUntil.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct ActivityTickerTest : ShellFixture {
    // The starting point is arbitrary; only the differences added by the tests matter.
    std::chrono::system_clock::time_point now { std::chrono::hours(500000) };
    int cashierTouches = 0;
    int cashierChecks = 0;

    // An empty interval means no timer. The overrides must be in place at start(), before the
    // station is unlocked, so that the unlocking already uses the test's clock. The two cashier
    // functions are replaced by counters.
    std::shared_ptr<StationSessionController> unlockedStation(
        std::optional<std::chrono::milliseconds> interval)
    {
        makeUnlockedStation();
        server.onRpc(u"quarn_station_lock"_s, stationfx::ok());
        start({ stationClockProvider.overrideWithValue(
                    StationSessionController::Clock([this] { return now; })),
            idleCheckIntervalProvider.overrideWithValue(interval),
            cashierActivityProvider.overrideWithValue(std::function<void()>([this] { ++cashierTouches; })),
            checkCashierIdleProvider.overrideWithValue(std::function<void()>([this] { ++cashierChecks; })) });
        unlockStation();
        return station();
    }
};

} // namespace

TEST_F(ActivityTickerTest, TheTickLocksAnIdleStationAndRunsTheCashierCheckFirst)
{
    auto controller = unlockedStation(20ms);
    ActivityTicker ticker(*scope);
    EXPECT_TRUE(ticker.isTicking());
    // Six minutes pass at once on the test's clock; the next real tick, some 20 ms later, finds
    // them.
    now += 6min;
    EXPECT_TRUE(waitUntil([&] { return std::holds_alternative<StationLocked>(controller->state()); }));
    EXPECT_GT(cashierChecks, 0);
    EXPECT_TRUE(waitUntil(
        [&] { return !server.requestsTo(FakeBackend::rpcPath(u"quarn_station_lock"_s)).isEmpty(); }));
}

TEST_F(ActivityTickerTest, APressOfAKeyOrPointerCountsAsWorkAtTheStation)
{
    auto controller = unlockedStation(std::nullopt);
    ActivityTicker ticker(*scope);
    EXPECT_FALSE(ticker.isTicking());
    auto* field = host->add(new QLineEdit);
    host->show();

    now += 4min;
    QTest::keyClick(field, Qt::Key_A);
    now += 4min;
    // Eight minutes have passed since the unlocking but four since the key, so only a counted key
    // press keeps the station open.
    ticker.runIdleChecks();
    EXPECT_TRUE(std::holds_alternative<StationUnlocked>(controller->state())) << "4 min since the key";
    EXPECT_EQ(field->text(), u"a"_s) << "the key still reaches the field";
    EXPECT_GT(cashierTouches, 0);

    QTest::mouseClick(field, Qt::LeftButton);
    now += 4min;
    ticker.runIdleChecks();
    EXPECT_TRUE(std::holds_alternative<StationUnlocked>(controller->state()));
    // 4 + 2 makes six minutes since the click, with no activity between, and now it locks.
    now += 2min;
    ticker.runIdleChecks();
    EXPECT_TRUE(waitUntil([&] { return std::holds_alternative<StationLocked>(controller->state()); }));
}

TEST_F(ActivityTickerTest, ReturningToTheForegroundChecksTheCashierAndRefreshesTheStation)
{
    auto controller = unlockedStation(std::nullopt);
    ActivityTicker ticker(*scope);
    const auto contextCalls
        = [&] { return server.requestsTo(FakeBackend::rpcPath(u"quarn_station_context"_s)).size(); };
    // Starting the station may already have asked for the context, so only a further call counts.
    const qsizetype before = contextCalls();
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // Exactly one, since no timer can add checks of its own.
    EXPECT_EQ(cashierChecks, 1);
    EXPECT_TRUE(waitUntil([&] { return contextCalls() > before; }));
}
