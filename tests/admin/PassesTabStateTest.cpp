// The passes tab's loads and actions: what each sends, and which answers it keeps.
#include "admin/AdminFixture.h"
#include "admin/StationLogState.h"
#include "admin/VenuePassesTabState.h"
#include "support/ManualTickers.h"
#include "support/SharedText.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Drives the passes tab's and the station log's controllers without any widget, against the
// fixture's fake server. A test sets the replies, runs a step to its end with runTask, then
// compares the recorded calls and the controller's state. Clock, day and refresh interval are
// handed in, so the wall clock decides no expectation; the passes tab refreshes only hourly, which
// keeps its own reloads out of the call counts. Where two requests overlap, delayed or held
// replies fix the order in which the answers come.
struct PassesTabStateTest : AdminFixture {
    PassesTabStateTest()
    {
        server.onRpc(u"lodan_venue_pass_list"_s, json(R"({"passes": [{"id": "p1", "kind": "kiosk"}]})"));
        server.onRpc(u"lodan_venue_helper_list"_s,
            json(R"({"helpers": [{"id": "h1", "first_name": "Ola"}, {"id": "h2", "active": false}]})"));
        server.onRpc(u"lodan_venue_helper_pin_list"_s, json(R"({"can_manage": true, "helpers": []})"));
        server.onRpc(u"lodan_venue_station_list"_s, json(R"({"can_manage": true, "stations": []})"));
        server.onRpc(u"lodan_venue_pass_log"_s, json(R"({"rows": []})"));
    }
    ~PassesTabStateTest() override
    {
        // Also runs after a test that has closed the tab itself, so dispose() has to bear a second
        // call.
        if (tab)
            tab->dispose();
    }

    // Nothing is loaded here: the tests start the loads they need, so call counts begin at zero. A
    // second call replaces the tab held before.
    std::shared_ptr<VenuePassesTabController> makeTab()
    {
        VenuePassesTabController::Inputs inputs;
        inputs.orgId = u"org1"_s;
        inputs.venueId = u"venue1"_s;
        inputs.refresh = 1h;
        // Reads the member at the time of the call, so a test moves time on by assigning to clock.
        inputs.clock = [this] { return clock; };
        inputs.today = [] { return QDate(2026, 12, 31); };
        tab = VenuePassesTabController::create(&host.root, std::move(inputs));
        return tab;
    }

    std::chrono::microseconds clock { 0 };
    std::shared_ptr<VenuePassesTabController> tab;
};

TEST_F(PassesTabStateTest, LoadsSendTheOrganisationAndVenueAndKeepActiveHelpers)
{
    makeTab();
    runTask(tab->loadPassesAndHelpers());
    runTask(tab->loadHelperPins());
    runTask(tab->loadStationList());
    runTask(tab->loadPassLog());
    // Whole objects are compared, so a surplus parameter fails the test just like a missing one.
    // The helper list is asked for by organisation alone and carries no venue.
    const QJsonObject venue { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s } };
    EXPECT_EQ(lastCall(u"lodan_venue_pass_list"_s), venue);
    EXPECT_EQ(lastCall(u"lodan_venue_helper_pin_list"_s), venue);
    EXPECT_EQ(lastCall(u"lodan_venue_station_list"_s), venue);
    EXPECT_EQ(lastCall(u"lodan_venue_helper_list"_s), (QJsonObject { { u"p_org"_s, u"org1"_s } }));
    EXPECT_EQ(lastCall(u"lodan_venue_pass_log"_s),
        (QJsonObject {
            { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_day"_s, u"2026-12-31"_s } }));
    const VenuePassesTabState& s = tab->state();
    ASSERT_TRUE(s.passes);
    EXPECT_EQ(s.passes->size(), 1);
    // h2 came with "active": false and is dropped on loading.
    ASSERT_EQ(s.helpers.size(), 1);
    EXPECT_EQ(s.helpers[0].id, u"h1"_s);
    EXPECT_TRUE(s.helperPins);
    EXPECT_TRUE(s.stations);
    EXPECT_TRUE(s.passLogRows);
}

TEST_F(PassesTabStateTest, FailedRefreshesKeepWhatIsShownButDropThePinList)
{
    makeTab();
    runTask(tab->loadPassesAndHelpers());
    runTask(tab->loadHelperPins());
    runTask(tab->loadStationList());
    // Only the helper half of the combined load fails here; the pass list still answers, and
    // listError is set all the same.
    server.onRpc(u"lodan_venue_helper_list"_s, FakeReply::databaseError(u"boom"_s));
    server.onRpc(u"lodan_venue_helper_pin_list"_s, FakeReply::databaseError(u"boom"_s));
    server.onRpc(u"lodan_venue_station_list"_s, FakeReply::databaseError(u"boom"_s));
    runTask(tab->loadPassesAndHelpers());
    runTask(tab->loadHelperPins());
    runTask(tab->loadStationList());
    const VenuePassesTabState& s = tab->state();
    EXPECT_TRUE(s.listError);
    EXPECT_EQ(s.helpers.size(), 1) << "the last lists stay";
    EXPECT_TRUE(s.passes);
    EXPECT_FALSE(s.helperPins) << "helper PIN controls go without a current list";
    EXPECT_TRUE(s.stations);
    EXPECT_TRUE(s.stationsError);

    // A passes value that is not a list is a failure, too.
    server.onRpc(u"lodan_venue_helper_list"_s, json(R"({"helpers": []})"));
    // The helper list now answers properly, with no helpers. That the old single helper stays
    // shows that the two lists are stored together or not at all.
    server.onRpc(u"lodan_venue_pass_list"_s, json(R"({"passes": "p1"})"));
    runTask(tab->loadPassesAndHelpers());
    EXPECT_TRUE(tab->state().listError);
    EXPECT_EQ(tab->state().helpers.size(), 1);
}

TEST_F(PassesTabStateTest, ACodeRequestRunsOnceAndCountsFromItsArrival)
{
    makeTab();
    // Answers the first request only. The delay keeps that request open while the second one is
    // tried.
    server.onceRpc(u"lodan_venue_pass_code_create"_s,
        FakeReply::json(json(R"({"code": "482 113", "qr": "ZELMOR-PASS:482113", "ttl_min": 3})"))
            .after(150ms));
    clock = 42s;
    auto first = tab->issuePassCode(u"helper"_s, u"h1"_s, u"Ola Zielińska"_s);
    // A QCoro task runs as soon as it is called, up to its first wait, so the first call has
    // already set issuing. This one finds the flag set and ends without a request, which leaves
    // one call in the record.
    auto second = tab->issuePassCode(u"kiosk"_s);
    EXPECT_TRUE(tab->state().issuing);
    runTask(std::move(second));
    runTask(std::move(first));
    ASSERT_EQ(calls(u"lodan_venue_pass_code_create"_s).size(), 1);
    EXPECT_EQ(lastCall(u"lodan_venue_pass_code_create"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_kind"_s, u"helper"_s },
            { u"p_helper"_s, u"h1"_s } }));
    const VenuePassesTabState& s = tab->state();
    EXPECT_FALSE(s.issuing);
    ASSERT_TRUE(s.issuedCode);
    EXPECT_EQ(s.issuedCode->ttlMin, 3);
    EXPECT_EQ(s.issuedFor, u"Ola Zielińska"_s);
    // The time comes from the injected clock, and the card's countdown starts from it.
    EXPECT_EQ(s.issuedAt, 42s);

    // A kiosk code names no helper; a failure keeps the card and says why.
    server.onRpc(u"lodan_venue_pass_code_create"_s, FakeReply::databaseError(u"boom"_s));
    // The helper id is passed on purpose: for a kiosk it must not reach the request as p_helper.
    runTask(tab->issuePassCode(u"kiosk"_s, u"ignored"_s));
    EXPECT_EQ(lastCall(u"lodan_venue_pass_code_create"_s),
        (QJsonObject {
            { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_kind"_s, u"kiosk"_s } }));
    // Still the code from the first, successful request.
    EXPECT_TRUE(tab->state().issuedCode);
    ASSERT_TRUE(tab->note()->value());
    EXPECT_EQ(tab->note()->value()->level, kit::LodanMessageLevel::error);
    EXPECT_FALSE(tab->state().issuing);
}

TEST_F(PassesTabStateTest, RevokeSendsThePassAndReloadsTodaysLog)
{
    makeTab();
    server.onRpc(u"lodan_venue_pass_revoke"_s, QJsonValue());
    runTask(tab->revokePass(VenuePass { .id = u"p1"_s }));
    EXPECT_EQ(lastCall(u"lodan_venue_pass_revoke"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_pass"_s, u"p1"_s } }));
    ASSERT_TRUE(tab->note()->value());
    EXPECT_EQ(tab->note()->value()->text, u"Access revoked."_s);
    // The reload may still be under way when the revoke step ends, so the test waits for its
    // request. No load ran before, so a count of one means exactly this reload.
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_pass_log"_s).size() == 1; }));
    EXPECT_EQ(calls(u"lodan_venue_pass_list"_s).size(), 1);

    server.onRpc(u"lodan_venue_pass_revoke"_s, FakeReply::databaseError(u"boom"_s));
    runTask(tab->revokePass(VenuePass { .id = u"p2"_s }));
    EXPECT_EQ(tab->note()->value()->level, kit::LodanMessageLevel::error);
    EXPECT_EQ(calls(u"lodan_venue_pass_list"_s).size(), 1) << "a failed revoke reloads nothing";
}

TEST_F(PassesTabStateTest, ThePassLogKeepsOnlyTheNewestAnswer)
{
    makeTab();
    server.respondRpc(u"lodan_venue_pass_log"_s, [this](const FakeRequest& request) {
        const QString day = request.json().value(u"p_day"_s).toString();
        // The answer carries the day it was asked for as its label, which shows later whose rows
        // were kept.
        const QJsonObject reply { { u"rows"_s, QJsonArray { QJsonObject { { u"label"_s, day } } } } };
        // Yesterday answers late.
        return FakeReply::json(reply).after(day == u"2026-12-30"_s ? 300ms : 0ms);
    });
    auto slow = tab->pickPassLogDay(QDate(2026, 12, 30));
    // The slow request must have reached the server before the next day is picked; otherwise it
    // would not be certain which one is the newer.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_pass_log"_s).size() == 1; }));
    EXPECT_FALSE(tab->state().passLogRows) << "a new day shows its progress first";
    runTask(tab->pickPassLogDay(QDate(2026, 12, 31)));
    // The answer for the 30th arrives after the one for the 31st has been stored. It belongs to an
    // outdated request and must not replace the newer rows.
    runTask(std::move(slow));
    ASSERT_TRUE(tab->state().passLogRows);
    ASSERT_EQ(tab->state().passLogRows->size(), 1);
    EXPECT_EQ(tab->state().passLogRows->at(0).label, u"2026-12-31"_s);
    EXPECT_TRUE(tab->isPassLogDayToday());
}

TEST_F(PassesTabStateTest, AnswersAfterTheTabClosedStoreNothingAndAskNothingMore)
{
    makeTab();
    server.onRpc(u"lodan_venue_pass_list"_s, FakeReply::json(json(R"({"passes": []})")).after(150ms));
    auto load = tab->loadPassesAndHelpers();
    // The answer is still 150 ms away. The step runs on to its normal end afterwards, but passes
    // stays empty.
    tab->dispose();
    runTask(std::move(load));
    EXPECT_FALSE(tab->state().passes);

    makeTab();
    // A held reply waits for releaseHeld(), so the tab is certain to be closed before the answer
    // arrives, whatever the machine's speed.
    server.onRpc(u"lodan_venue_pass_revoke"_s, FakeReply::json(QJsonValue()).held());
    auto revoke = tab->revokePass(VenuePass { .id = u"p1"_s });
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_pass_revoke"_s).size() == 1; }));
    // The first tab's load has already asked for this list, so the count is compared with this
    // value and not with zero.
    const qsizetype lists = calls(u"lodan_venue_pass_list"_s).size();
    tab->dispose();
    server.releaseHeld();
    runTask(std::move(revoke));
    // Gives a reload that was wrongly queued the chance to reach the server before the calls are
    // counted.
    drainEvents();
    EXPECT_EQ(calls(u"lodan_venue_pass_list"_s).size(), lists) << "a late revoke reloads nothing";
    EXPECT_TRUE(calls(u"lodan_venue_pass_log"_s).isEmpty());
}

struct StationLogStateTest : AdminFixture {
    ~StationLogStateTest() override
    {
        if (log)
            log->dispose();
    }
    // The interval of 40 ms never passes by itself: the tickers are manual, so a refresh comes
    // only when a test calls tick().
    std::shared_ptr<StationLogController> makeLog(QString orgId = u"org1"_s, QString venueId = u"venue1"_s)
    {
        StationLogController::Inputs inputs;
        inputs.orgId = std::move(orgId);
        inputs.venueId = std::move(venueId);
        inputs.refresh = 40ms;
        inputs.tickers = tickers.factory();
        inputs.today = [] { return QDate(2026, 12, 31); };
        log = StationLogController::create(&host.root, std::move(inputs));
        return log;
    }
    // Declared before log and so destroyed after it, because the controller works with tickers
    // from this factory.
    ManualTickers tickers;
    std::shared_ptr<StationLogController> log;
};

TEST_F(StationLogStateTest, RefreshesOnlyWhileTheZorarEndsTodayAndTheNewestRequestWins)
{
    server.onRpc(u"lodan_venue_station_log"_s, json(R"({"events": [{"kind": "lock"}]})"));
    makeLog()->init();
    // The first load comes from init() and the other two from one tick each. No tick follows the
    // third, so the call count is settled afterwards.
    for (qsizetype loads = 1; loads <= 3; ++loads) {
        ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_station_log"_s).size() == loads; }));
        if (loads < 3)
            EXPECT_EQ(tickers.tick(40ms), 1);
    }
    EXPECT_EQ(lastCall(u"lodan_venue_station_log"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
            { u"p_from"_s, u"2026-12-31"_s }, { u"p_to"_s, u"2026-12-31"_s } }));

    // The new end lies before the old start, the 31st, so the start moves back with it and the
    // range stays in order.
    runTask(log->setStationLogTo(QDate(2026, 12, 30)));
    EXPECT_EQ(log->state().range.from, QDate(2026, 12, 30));
    const qsizetype after = calls(u"lodan_venue_station_log"_s).size();
    // A load would have started with the tick itself.
    const int requests = log->state().request;
    // The ticker goes on running for a past range; it is the tick that starts no load.
    EXPECT_EQ(tickers.tick(40ms), 1);
    EXPECT_EQ(log->state().request, requests) << "a past zorar is not refreshed";

    // The one-time reply goes to the next request and the standing one to those after it, so the
    // older request gets "old", late, and the newer one "new", at once.
    server.onceRpc(
        u"lodan_venue_station_log"_s, FakeReply::json(json(R"({"events": [{"kind": "old"}]})")).after(300ms));
    server.onRpc(u"lodan_venue_station_log"_s, json(R"({"events": [{"kind": "new"}]})"));
    auto slow = log->loadStationLog();
    // Makes sure that the slow request has taken the one-time reply before the second load is
    // sent.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_station_log"_s).size() == after + 1; }));
    runTask(log->loadStationLog());
    runTask(std::move(slow));
    ASSERT_TRUE(log->state().events);
    EXPECT_EQ(log->state().events->at(0).kind, u"new"_s);

    server.onRpc(u"lodan_venue_station_log"_s, FakeReply::databaseError(u"boom"_s));
    runTask(log->loadStationLog());
    EXPECT_TRUE(log->state().error);
    EXPECT_TRUE(log->state().events) << "a failure keeps the events stored";
}

TEST_F(StationLogStateTest, ALoadGivesBackEveryReferenceToTheIdsItWasGiven)
{
    // Ids as the venue list reads them: the shell's list and the other tabs share their text.
    const SharedText org(u"org7");
    const SharedText venue(u"venue7");
    server.onRpc(u"lodan_venue_station_log"_s, json(R"({"events": []})"));
    runTask(makeLog(org.text(), venue.text())->loadStationLog());
    EXPECT_EQ(lastCall(u"lodan_venue_station_log"_s).value(u"p_venue"_s), u"venue7"_s);
    log->dispose();
    // The fixture's reference has to go before the check, so that what the controller gives back
    // on its way out is counted too. The fixture's destructor then finds no log and skips its
    // dispose().
    log.reset();
    EXPECT_FALSE(org.lostAReference());
    EXPECT_FALSE(venue.lostAReference());
}

} // namespace
