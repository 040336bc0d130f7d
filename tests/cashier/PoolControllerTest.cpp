/*
 * Runs a PoolController against a fake HTTP server and checks which requests it makes, when it
 * makes them, and how its state changes. The fixture registers ready answers and holds the inputs.
 * make() passes those to the controller, so a test has to set them before that call. Some tests
 * then use start() and hand-driven tickers, while others run a single load to its end with
 * runTask. Answers arrive through the event loop, so loads begun by start(), a tick or a day step
 * are waited for with waitUntil before their results are checked.
 */
#include "cashier/PoolController.h"

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "l10n/LocalizationScope.h"
#include "support/FakeBackend.h"
#include "support/ManualTickers.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The id doubles as the last name, which gives the search test something to look for. The name is
// read as UTF-8 but visit_id as Latin-1, so for "Wiśniewska" the two differ. Tests that compare
// ids therefore keep to ASCII.
QJsonObject visit(const char* id, const char* state = "present")
{
    return QJsonObject { { u"visit_id"_s, QString::fromLatin1(id) },
        { u"state"_s, QString::fromLatin1(state) }, { u"first_name"_s, u"Anna"_s },
        { u"last_name"_s, QString::fromUtf8(id) } };
}

// Builds an answer of the labels RPC, with the visits in the order given. The day belongs to the
// answer because the controller learns from it which day it is showing when the request named
// none.
QJsonObject labelsDay(const char* day, std::initializer_list<const char*> ids)
{
    QJsonArray visits;
    for (const char* id : ids)
        visits.append(visit(id));
    return QJsonObject { { u"day"_s, QString::fromLatin1(day) }, { u"visits"_s, visits } };
}

// Member order matters: the server must exist before the backend that takes its URL, and the
// backend before the scope that wraps it. Destruction runs the other way, so the controller
// pointer is released before the screen, scope and server.
struct PoolFixture : ::testing::Test {
    PoolFixture()
    {
        scope.attach(&screen);
        new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &screen);
        // Default answers: one present visit and a day total of 1234 cents. A test replaces an
        // answer by registering the same function again.
        server.onRpc(u"lodan_venue_pool"_s, QJsonObject { { u"visits"_s, QJsonArray { visit("v1") } } });
        server.onRpc(u"lodan_venue_report_zorar"_s,
            QJsonObject { { u"payments"_s, QJsonObject { { u"total_cents"_s, 1234 } } } });
        server.onRpc(u"lodan_venue_chain_status"_s, QJsonObject {});
        inputs.orgId = u"org1"_s;
        inputs.venueId = u"venue1"_s;
        // An hour is far longer than a test runs, so the timers add no requests to the counts.
        // Tests about the timers set shorter periods and tick them by hand.
        inputs.poolPeriod = inputs.ownerPeriod = inputs.figuresPeriod = 1h;
    }
    ~PoolFixture() override
    {
        // The pointer is null if a test never called make(). A test may also have disposed the
        // controller itself, so dispose() has to bear a second call.
        if (pool)
            pool->dispose();
    }
    std::shared_ptr<PoolController> make()
    {
        pool = PoolController::create(&screen, inputs);
        // Connected after create() returns, so changes counts what happens from then on. Tests
        // compare differences rather than absolute values.
        QObject::connect(pool.get(), &PoolController::stateChanged, [this] { ++changes; });
        return pool;
    }
    QList<FakeRequest> calls(const QString& f) const { return server.requestsTo(FakeBackend::rpcPath(f)); }
    // Also true before a load has begun, so a wait for loads that may not have started needs a
    // second condition, such as a filled value or a request count. The chain status request has no
    // flag here.
    bool idle() const { return !pool->state().poolLoading && !pool->state().moneyLoading; }

    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(backend)) } };
    QObject screen;
    PoolController::Inputs inputs;
    std::shared_ptr<PoolController> pool;
    int changes = 0;
};

TEST_F(PoolFixture, FullModeStartsAllLoadsAndEachTimerRepeatsItsOwn)
{
    ManualTickers clock;
    inputs.tickers = clock.factory();
    inputs.poolPeriod = 5s;
    inputs.figuresPeriod = 30s;
    inputs.ownerPeriod = 60s;
    int ownerReloads = 0;
    inputs.ownerReload = [&] { ++ownerReloads; };
    make()->start();
    // Waiting for idle() alone could succeed before the first load had started. The two filled
    // values prove that the first answers arrived.
    ASSERT_TRUE(waitUntil([&] { return pool->state().visits && pool->state().dayMoney && idle(); }));
    EXPECT_EQ(calls(u"lodan_venue_pool"_s).first().json(),
        (QJsonObject {
            { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_include_left"_s, true } }));
    EXPECT_EQ(pool->state().dayMoney->totalCents, 1234);

    struct Tick {
        std::chrono::milliseconds period;
        int pool, money, chain, owner;
    };
    // Each period runs only its own loads (the counts are totals since the start).
    const Tick ticks[] = { { 5s, 2, 1, 1, 0 }, { 5s, 3, 1, 1, 0 }, { 30s, 3, 2, 2, 0 }, { 60s, 3, 2, 2, 1 } };
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.period.count());
        // One ticker must answer to a period, which is why the three periods differ here.
        EXPECT_EQ(clock.tick(t.period), 1);
        // The chain status load is not covered by idle(), so its request count is waited for by
        // itself.
        ASSERT_TRUE(
            waitUntil([&] { return idle() && calls(u"lodan_venue_chain_status"_s).size() == t.chain; }));
        EXPECT_EQ(calls(u"lodan_venue_pool"_s).size(), t.pool);
        EXPECT_EQ(calls(u"lodan_venue_report_zorar"_s).size(), t.money);
        EXPECT_EQ(ownerReloads, t.owner);
    }
    pool->dispose();
    EXPECT_EQ(clock.running(), 0);
}

TEST_F(PoolFixture, ATickWhileItsLoadRunsIsDropped)
{
    ManualTickers clock;
    inputs.tickers = clock.factory();
    inputs.poolPeriod = 5s;
    inputs.figuresPeriod = 30s;
    make()->start();
    ASSERT_TRUE(waitUntil([&] { return pool->state().visits && pool->state().dayMoney && idle(); }));
    // The answers are held back for 150ms so that the second pair of ticks falls inside the
    // running loads.
    server.onRpc(u"lodan_venue_pool"_s,
        FakeReply::json(QJsonObject { { u"visits"_s, QJsonArray { visit("v1"), visit("v2") } } })
            .after(150ms));
    server.onRpc(u"lodan_venue_report_zorar"_s,
        FakeReply::json(QJsonObject { { u"payments"_s, QJsonObject { { u"total_cents"_s, 99 } } } })
            .after(150ms));
    // Forgets the requests made by start(), so the counts below begin at zero.
    server.clearRequests();
    clock.tick(5s);
    clock.tick(30s);
    // Both flags must be up before ticking again, or the second ticks might come before the first
    // loads had begun and the test would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return pool->state().poolLoading && pool->state().moneyLoading; }));
    clock.tick(5s);
    clock.tick(30s);
    // The total 99 differs from the starting 1234, so seeing it shows that the delayed answer was
    // applied.
    ASSERT_TRUE(waitUntil([&] { return idle() && pool->state().dayMoney->totalCents == 99; }));
    EXPECT_EQ(pool->state().visits->size(), 2);
    EXPECT_EQ(calls(u"lodan_venue_pool"_s).size(), 1) << "the second tick came while the first load ran";
    EXPECT_EQ(calls(u"lodan_venue_report_zorar"_s).size(), 1);

    // Once the loads are done, the next tick loads again.
    clock.tick(5s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_pool"_s).size() == 2 && idle(); }));
}

TEST_F(PoolFixture, AnUnchangedAnswerChangesNothingAndOneLoadRunsAtATime)
{
    make();
    runTask(pool->loadPool());
    const int afterFirst = changes;
    runTask(pool->loadPool());
    // Raising and lowering poolLoading makes two signals. A third would mean that an equal list of
    // visits was announced as a change.
    EXPECT_EQ(changes, afterFirst + 2) << "only the loading flag was raised and lowered";
    EXPECT_FALSE(pool->state().poolLoading);

    server.onRpc(u"lodan_venue_pool"_s,
        FakeReply::json(QJsonObject { { u"visits"_s, QJsonArray { visit("v1"), visit("v2") } } })
            .after(150ms));
    server.clearRequests();
    // A QCoro task starts running when it is called, so this load is under way before the next one
    // is asked for. Keeping the task lets the test await its end later.
    QCoro::Task<void> slow = pool->loadPool();
    // Asked for while one runs (after a bill write): read again once the running load ends, and the
    // asker waits for that read.
    runTask(pool->loadPool());
    // One request is the running load and one the repeat. Unlike a timer tick, a direct call
    // during a load is not dropped, since its caller needs data read after its own write.
    EXPECT_EQ(calls(u"lodan_venue_pool"_s).size(), 2);
    EXPECT_FALSE(pool->state().poolLoading);
    runTask(std::move(slow));
    EXPECT_EQ(calls(u"lodan_venue_pool"_s).size(), 2) << "two asks while one runs read once more, not twice";
    EXPECT_EQ(pool->state().visits->size(), 2);
}

TEST_F(PoolFixture, AFailedRefreshKeepsTheVisitsAndTheNextAnswerClearsTheWarning)
{
    make();
    runTask(pool->loadPool());
    server.onRpc(u"lodan_venue_pool"_s, FakeReply::databaseError(u"forbidden"_s));
    runTask(pool->loadPool());
    EXPECT_TRUE(pool->state().loadError);
    // The visit from the first load stays beside the error flag, so the screen keeps its list
    // during an outage.
    EXPECT_EQ(pool->state().visits->size(), 1);
    server.onRpc(u"lodan_venue_pool"_s, QJsonObject { { u"visits"_s, QJsonArray { visit("v1") } } });
    runTask(pool->loadPool());
    EXPECT_FALSE(pool->state().loadError) << "the same visits as before, applied because of the warning";

    server.onRpc(u"lodan_venue_pool"_s, QJsonObject { { u"visits"_s, u"many"_s } });
    runTask(pool->loadPool());
    EXPECT_TRUE(pool->state().loadError) << "visits that are not a list fail the load";

    // The day money was not loaded earlier in this test, so a dropped connection leaves it empty.
    // The task still has to finish normally.
    server.onRpc(u"lodan_venue_report_zorar"_s, FakeReply::dropped());
    runTask(pool->loadDayMoney());
    EXPECT_FALSE(pool->state().dayMoney);
}

TEST_F(PoolFixture, LabelsOnlyStartsWithoutADayAndStepsBackAcrossMonthEnds)
{
    inputs.labelsOnly = true;
    server.onRpc(u"lodan_venue_labels_visits"_s, labelsDay("2026-03-01", { "a" }));
    make()->start();
    ASSERT_TRUE(waitUntil([&] { return pool->state().visits.has_value(); }));
    // The first request names no day, so the server chooses it. Both shownDay and today are then
    // taken from the answer.
    EXPECT_FALSE(calls(u"lodan_venue_labels_visits"_s).first().json().contains(u"p_day"_s));
    EXPECT_EQ(pool->state().shownDay, u"2026-03-01"_s);
    EXPECT_EQ(pool->state().today, u"2026-03-01"_s);
    EXPECT_TRUE(calls(u"lodan_venue_pool"_s).isEmpty());
    EXPECT_TRUE(calls(u"lodan_venue_report_zorar"_s).isEmpty());
    EXPECT_TRUE(calls(u"lodan_venue_chain_status"_s).isEmpty());

    server.onRpc(u"lodan_venue_labels_visits"_s, labelsDay("2026-02-28", { "b" }));
    pool->selectVisit(u"a"_s);
    pool->stepLabelsDay(-1);
    // Checked without waiting: the step clears the old day's visits and the selection at once,
    // before the new answer arrives. The wait below relies on this, as it would otherwise be met
    // by the old list.
    EXPECT_FALSE(pool->state().visits);
    EXPECT_FALSE(pool->state().selectedVisitId);
    ASSERT_TRUE(waitUntil([&] { return pool->state().visits.has_value(); }));
    EXPECT_EQ(calls(u"lodan_venue_labels_visits"_s).last().json().value(u"p_day"_s), u"2026-02-28"_s);
    EXPECT_EQ(pool->state().visits->first().visitId, u"b"_s);

    server.onRpc(u"lodan_venue_labels_visits"_s, labelsDay("2026-03-01", { "a" }));
    pool->resetLabelsDay();
    ASSERT_TRUE(waitUntil([&] { return pool->state().visits.has_value(); }));
    EXPECT_EQ(pool->state().shownDay, u"2026-03-01"_s);
}

TEST_F(PoolFixture, ADaySwitchDuringALoadIsNotLostAndTheOlderDayIsNotShown)
{
    inputs.labelsOnly = true;
    server.onRpc(u"lodan_venue_labels_visits"_s, labelsDay("2026-03-01", { "a" }));
    make();
    runTask(pool->loadPool());
    // The periodic load of 1 March is slow; meanwhile the cashier steps back to 28 February. The
    // answer follows the day asked for, whichever request reaches the server first.
    server.respondRpc(u"lodan_venue_labels_visits"_s, [](const FakeRequest& request) {
        if (request.json().value(u"p_day"_s) == u"2026-02-28"_s)
            return FakeReply::json(labelsDay("2026-02-28", { "b" }));
        return FakeReply::json(labelsDay("2026-03-01", { "late" })).after(200ms);
    });
    // Stays true once set. Looking at the state on each change catches a late list that appears
    // briefly and is then replaced, which a check at the end would miss.
    bool lateShown = false;
    QObject::connect(pool.get(), &PoolController::stateChanged, [&] {
        const auto& visits = pool->state().visits;
        lateShown = lateShown || (visits && !visits->isEmpty() && visits->first().visitId == u"late"_s);
    });
    QCoro::Task<void> slow = pool->loadPool();
    pool->stepLabelsDay(-1);
    runTask(std::move(slow));
    EXPECT_FALSE(lateShown) << "the answer for 1 March is dropped";
    // The slow task may end before the load for 28 February does, so that list needs a wait of its
    // own.
    ASSERT_TRUE(waitUntil([&] { return pool->state().visits.has_value(); }));
    EXPECT_EQ(pool->state().visits->first().visitId, u"b"_s);
    EXPECT_EQ(pool->state().shownDay, u"2026-02-28"_s);
    EXPECT_EQ(calls(u"lodan_venue_labels_visits"_s).last().json().value(u"p_day"_s), u"2026-02-28"_s);
}

TEST_F(PoolFixture, SearchNarrowsTheSectionsButNotTheFigures)
{
    QJsonObject left = visit("Kowal", "left");
    left.insert(u"lane_name"_s, u"Oś 3"_s);
    server.onRpc(u"lodan_venue_pool"_s,
        QJsonObject { { u"visits"_s, QJsonArray { visit("Nowak"), visit("Wiśniewska"), left } } });
    make();
    runTask(pool->loadPool());
    // Matching ignores case and diacritics, so "wisniewska" finds "Wiśniewska". The unfiltered
    // sections still hold both active visits.
    pool->setSearch(u"wisniewska"_s);
    EXPECT_EQ(pool->matchingVisits().active.size(), 1);
    EXPECT_EQ(pool->allVisits().active.size(), 2);
    // The lane name is searched too: "os 3" finds "Oś 3" on the visit that has left, which lies in
    // the done section.
    pool->setSearch(u"os 3"_s);
    EXPECT_TRUE(pool->matchingVisits().active.isEmpty());
    EXPECT_EQ(pool->matchingVisits().done.size(), 1);
}

} // namespace
