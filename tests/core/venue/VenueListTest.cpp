/*
 * Checks how a venue list reply becomes records, which venue is the default, which tabs a rank
 * opens, and how the store keeps a list per organisation when loads overlap. The first three tests
 * call plain functions on literal values. The store tests run against a fake backend, where each
 * scripted answer must be queued before the request meant to take it. Overlapping loads are put in
 * order by noting listCalls(), starting one request, and waiting for the count to rise before
 * starting the next.
 */
#include "core/venue/VenueList.h"

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/venue/VenueListStore.h"
#include "shell/venue/VenueShellTab.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Text that does not parse, or is not a JSON object, gives an empty object and no error, so a typo
// in a test's literal shows up as default values.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(VenueListReading, OddFieldsGiveTheirDefaults)
{
    // The bare 7 is no object and is skipped, so the four entries give three venues and "v1" is at
    // index 0.
    const VenueList list = readVenueList(parse(R"({"rank": "three", "venues": [
        7,
        {"venue_id": " v1 ", "name": " Range ", "is_home": "true", "enabled": "false",
         "quarn": {"mode": "write", "status": ""}, "can_enable_error": "  "},
        {"enabled": false, "is_home": true, "quarn": {"mode": "bogus"}},
        {"venue_id": "v3", "quarn": [1], "can_enable_error": " not_owner "}
    ]})"));
    EXPECT_EQ(list.rank, 0);
    ASSERT_EQ(list.venues.size(), 3);

    const VenueRecord& first = list.venues[0];
    EXPECT_EQ(first.venueId, u"v1"_s);
    EXPECT_EQ(first.name, u"Range"_s);
    // Flags only from JSON truth values: the texts count as neither.
    EXPECT_FALSE(first.isHome);
    // The two flags have opposite defaults: enabled stays true unless JSON says false, isHome
    // stays false unless JSON says true.
    EXPECT_TRUE(first.enabled);
    ASSERT_TRUE(first.quarn);
    EXPECT_EQ(first.quarn->mode, u"write"_s);
    // A blank status is read as absent, and the known mode "write" alone is enough to count as set
    // up.
    EXPECT_FALSE(first.quarn->status);
    EXPECT_FALSE(first.programNotSetUp());
    EXPECT_FALSE(first.canEnableError);

    const VenueRecord& second = list.venues[1];
    // An entry without an id is kept, with empty texts, rather than skipped like the bare number.
    EXPECT_EQ(second.venueId, QString());
    EXPECT_EQ(second.name, QString());
    EXPECT_TRUE(second.isHome);
    EXPECT_FALSE(second.enabled);
    EXPECT_TRUE(second.programNotSetUp()) << "an unknown mode without status is not set up";

    // An array where the object belongs leaves quarn unset, and an unset quarn does not count as
    // "not set up"; only one that is present can.
    EXPECT_FALSE(list.venues[2].quarn);
    EXPECT_FALSE(list.venues[2].programNotSetUp());
    EXPECT_EQ(list.venues[2].canEnableError, u"not_owner"_s);

    // A fractional rank is cut, not rounded: 2.9 gives 2. The rank is still read when "venues" has
    // the wrong type and gives no venues.
    EXPECT_EQ(readVenueList(parse(R"({"rank": 2.9, "venues": {"a": 1}})")).rank, 2);
    EXPECT_TRUE(readVenueList(parse(R"({"rank": 2.9, "venues": {"a": 1}})")).venues.isEmpty());
}

TEST(VenueListReading, DefaultVenueIsHomeThenFirstSwitchedOnThenFirst)
{
    const auto venue = [](const char* id, bool home, bool enabled) {
        VenueRecord r;
        r.venueId = QString::fromLatin1(id);
        r.isHome = home;
        r.enabled = enabled;
        return r;
    };
    // Home wins even though it is switched off and comes second.
    EXPECT_EQ(defaultVenue({ venue("a", false, true), venue("b", true, false) })->venueId, u"b"_s);
    EXPECT_EQ(defaultVenue({ venue("a", false, false), venue("b", false, true) })->venueId, u"b"_s);
    EXPECT_EQ(defaultVenue({ venue("a", false, false), venue("b", false, false) })->venueId, u"a"_s);
    // With no venues there is no default, so a caller has to check the result before dereferencing
    // it.
    EXPECT_FALSE(defaultVenue({}));
}

TEST(VenueTabs, RankDecidesTheTabsWithinTheAllowedSet)
{
    using T = VenueShellTab;
    const QSet<T> all(allVenueShellTabs().begin(), allVenueShellTabs().end());
    struct Case {
        qint64 rank;
        QSet<T> allowed;
        QList<T> expected;
    };
    // Ranks below 1 open nothing, and 9 opens the same tabs as 3. The allowed set only narrows the
    // result: at rank 2 with report, pool and settings allowed, settings falls out because the
    // rank does not give it. The result keeps the tabs' own order, pool before report.
    const Case cases[] = {
        { -1, all, {} },
        { 0, all, {} },
        { 1, all, { T::pool } },
        { 2, all, { T::pool, T::schedule, T::pass, T::report } },
        { 3, all, allVenueShellTabs() },
        { 9, all, allVenueShellTabs() },
        { 2, { T::report, T::pool, T::settings }, { T::pool, T::report } },
        { 3, { T::settings }, { T::settings } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(venueTabsForRank(c.rank, c.allowed), c.expected) << "rank " << c.rank;
    EXPECT_EQ(toString(T::catalog), u"VenueTab.catalog"_s);
}

// The members are built in the order declared, which matters here: the client needs the server's
// address and the store needs the client. Each test gets a fresh fixture, so no list or queued
// reply carries over.
struct VenueListStoreTest : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<const RpcClient> client
        = std::make_shared<RpcClient>(BackendClient::create(server.url(), u"publishable"_s));
    std::shared_ptr<VenueListStore> store = std::make_shared<VenueListStore>(client);

    // A queued reply goes to whichever request reaches the server first, so a test that scripts
    // the older request's answer waits for it to arrive before starting the newer one.
    qsizetype listCalls() const { return server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_list"_s)).size(); }
};

TEST_F(VenueListStoreTest, AccessRefusalsAreAnEmptyListOtherFailuresFail)
{
    // The last code has text after a colon and must still be recognised as a refusal of access.
    for (const QString& code : { u"forbidden"_s, u"mfa_required"_s, u"mfa_stale: too old"_s }) {
        server.onceRpc(u"lodan_venue_list"_s, FakeReply::databaseError(code));
        const VenueList list = runTask(loadVenueList(client, u"org1"_s));
        EXPECT_EQ(list.rank, 0) << code.toStdString();
        EXPECT_TRUE(list.venues.isEmpty());
    }
    EXPECT_EQ(server.lastRpc(u"lodan_venue_list"_s).json(), (QJsonObject { { u"p_org"_s, u"org1"_s } }));

    server.onceRpc(u"lodan_venue_list"_s, FakeReply::databaseError(u"not_member"_s));
    EXPECT_TRUE(failureOf(store->list(u"org2"_s)));
    EXPECT_TRUE(std::holds_alternative<VenueListFailed>(store->state(u"org2"_s)));
}

TEST_F(VenueListStoreTest, OneLoadPerOrganisationAndOnlyTheNewestReloadApplies)
{
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 1 } }));
    EXPECT_EQ(runTask(store->list(u"org1"_s)).rank, 1);
    EXPECT_EQ(runTask(store->list(u"org1"_s)).rank, 1);
    // Only one answer was queued; the second list() is served from what the store already holds.
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_list"_s)).size(), 1);

    // The first reload answers after the second one.
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 2 } }).after(150ms));
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 3 } }));
    // Counted before the reload, so that the wait below proves the first reload has taken the
    // delayed rank 2 before the second one asks.
    const qsizetype asked = listCalls();
    store->reload(u"org1"_s);
    ASSERT_TRUE(waitUntil([&] { return listCalls() > asked; }));
    store->reload(u"org1"_s);
    ASSERT_TRUE(waitUntil([&] {
        const auto* list = std::get_if<VenueList>(&store->state(u"org1"_s));
        return list && list->rank == 3;
    }));
    // A later answer on the same road arrives after the stale one; by then it has been dropped.
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 9 } }).after(300ms));
    // This load goes past the store and leaves org1's state alone. It serves as a clock: its 300
    // ms start after the stale answer's 150 ms did.
    EXPECT_EQ(runTask(loadVenueList(client, u"other"_s)).rank, 9);
    EXPECT_EQ(std::get<VenueList>(store->state(u"org1"_s)).rank, 3);
}

TEST_F(VenueListStoreTest, ARefreshEndsWithTheNewListAndAFailedOneKeepsTheListShown)
{
    // Before any list is loaded a failed refresh is the store's failure too.
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::databaseError(u"boom_code"_s));
    EXPECT_TRUE(failureOf(store->refresh(u"org1"_s)));
    EXPECT_TRUE(std::holds_alternative<VenueListFailed>(store->state(u"org1"_s)));

    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 2 } }));
    runTask(store->refresh(u"org1"_s));
    EXPECT_EQ(std::get<VenueList>(store->state(u"org1"_s)).rank, 2);

    // Once a list is shown, a failed refresh reaches the caller and the list stays.
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::dropped());
    EXPECT_TRUE(failureOf(store->refresh(u"org1"_s)));
    EXPECT_EQ(std::get<VenueList>(store->state(u"org1"_s)).rank, 2);

    // A reload started later wins over a refresh still on its way.
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 4 } }).held());
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 5 } }));
    const qsizetype asked = listCalls();
    // The task starts running at the call, so its request goes out before anything awaits it; that
    // lets the reload overtake it.
    QCoro::Task<void> refresh = store->refresh(u"org1"_s);
    ASSERT_TRUE(waitUntil([&] { return listCalls() > asked; }));
    store->reload(u"org1"_s);
    // The held answer may be released only once the reload's own request has arrived, hence one
    // more than before.
    ASSERT_TRUE(waitUntil([&] { return listCalls() > asked + 1; }));
    server.releaseHeld();
    runTask(std::move(refresh));
    EXPECT_EQ(std::get<VenueList>(store->state(u"org1"_s)).rank, 5);
}

TEST_F(VenueListStoreTest, AReloadOvertakenByARefreshEndsWithTheRefreshedList)
{
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 1 } }));
    runTask(store->list(u"org1"_s));

    // The reload's answer is kept back until the refresh has ended and is then dropped; the
    // reload still ends.
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 2 } }).held());
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 3 } }));
    qsizetype asked = listCalls();
    QCoro::Task<VenueList> reloaded = store->reloaded(u"org1"_s);
    ASSERT_TRUE(waitUntil([&] { return listCalls() > asked; }));
    runTask(store->refresh(u"org1"_s));
    server.releaseHeld();
    // The overtaken reload returns the refresh's rank 3, not the rank 2 it was sent itself.
    EXPECT_EQ(runTask(std::move(reloaded)).rank, 3);

    // Overtaken by a refresh that fails while a list is shown: it ends with that list.
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::json(QJsonObject { { u"rank"_s, 4 } }).held());
    server.onceRpc(u"lodan_venue_list"_s, FakeReply::databaseError(u"boom_code"_s));
    asked = listCalls();
    reloaded = store->reloaded(u"org1"_s);
    ASSERT_TRUE(waitUntil([&] { return listCalls() > asked; }));
    EXPECT_TRUE(failureOf(store->refresh(u"org1"_s)));
    server.releaseHeld();
    // The held rank 4 is dropped although the refresh brought no newer list: starting the refresh
    // was enough to outdate the reload. Rank 3 is left from the first half.
    EXPECT_EQ(runTask(std::move(reloaded)).rank, 3);
}
