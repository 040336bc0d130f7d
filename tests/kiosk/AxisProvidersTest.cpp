/*
 * Checks how the app scope ties an axis controller to one person's pass, and that a pass which
 * ends can still deliver its entries. SetUp() puts a real pass controller, the fixture's client
 * and the fixture's store behind the providers. The tests then change the pass or call the flush
 * provider and look at the controller, the requests and the stored queue.
 */
#include "kiosk/AxisProviders.h"

#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kiosk/AxisFixture.h"
#include "kiosk/ShotOwnerKeys.h"
#include "kiosk/QuarnPassController.h"
#include "station/StationProviders.h"
#include "support/MemoryKeyStore.h"

namespace {

using namespace axisfx;

struct AxisProvidersTest : AxisFixture {
    std::shared_ptr<QuarnPassController> passes;
    std::unique_ptr<AppScope> scope;

    void SetUp() override
    {
        QuarnPassController::Dependencies deps;
        deps.kiosk = client();
        deps.store = std::make_shared<MemoryKeyStore>();
        passes = QuarnPassController::create(std::move(deps));
        // The pass controller starts in its loading state; the tests offer passes only after that
        // has ended.
        ASSERT_TRUE(waitUntil([&] { return !std::holds_alternative<QuarnPassLoading>(passes->state()); }));
        // With the fixture's client and store behind the providers, sentShots() and storedQueue()
        // see what the scope's objects do.
        scope = std::make_unique<AppScope>(std::vector<ProviderOverride> {
            quarnPassProvider.overrideWithValue(passes),
            quarnRpcClientProvider.overrideWithValue(client()),
            quarnAxisStoreProvider.overrideWithValue(store),
            axisRefreshIntervalProvider.overrideWithValue(std::nullopt),
        });
        serveLanes();
        // Dropped calls keep entries in the queue, so the change of person below finds one still
        // unsent.
        server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    }
};

} // namespace

TEST_F(AxisProvidersTest, ControllerLivesForOnePersonsPass)
{
    passes->acceptStationPass(axisPass(u"tok-anna"_s, u"Anna Nowak"_s, u"act-1"_s));
    const std::shared_ptr<QuarnAxisController> anna = scope->read(quarnAxisProvider);
    ASSERT_TRUE(waitUntil([&] { return !anna->state().loading; }));
    ASSERT_TRUE(runTask(anna->addShotEntry(u"v1"_s, u"a1"_s, 2)));

    // A renewed pass of the same person keeps the controller.
    QuarnPass renewed = axisPass(u"tok-anna"_s, u"Anna Nowak"_s, u"act-1"_s);
    // Only the validity moves, by one day; token and person stay the same.
    renewed.validUntil = renewed.validUntil.addDays(1);
    passes->acceptStationPass(renewed);
    EXPECT_EQ(scope->read(quarnAxisProvider), anna);

    // The next person gets a controller of their own, and the old one sends nothing under the new pass.
    passes->acceptStationPass(axisPass(u"tok-piotr"_s, u"Piotr Lis"_s, u"act-2"_s));
    const std::shared_ptr<QuarnAxisController> piotr = scope->read(quarnAxisProvider);
    EXPECT_NE(piotr, anna);
    // The test still holds the old controller, but it takes no more entries once its person's pass
    // has been replaced.
    EXPECT_FALSE(runTask(anna->addShotEntry(u"v1"_s, u"a1"_s, 1)));
    ASSERT_TRUE(waitUntil([&] { return !piotr->state().loading; }));
    EXPECT_TRUE(piotr->state().ownEntries.isEmpty());
    // Both controllers read one store, so the first person's unsent entry appears here, under its
    // owner's name.
    ASSERT_EQ(piotr->state().foreignEntries.size(), 1);
    EXPECT_EQ(piotr->state().foreignEntries[0].ownerName, u"Anna Nowak"_s);
    for (const QJsonObject& body : sentShots())
        EXPECT_NE(body.value(u"p_pass"_s), u"tok-piotr"_s);
}

TEST_F(AxisProvidersTest, EndOfAStationPassDeliversItsEntriesOneLastTime)
{
    const QuarnPass anna = axisPass(u"tok-anna"_s, u"Anna Nowak"_s, u"act-1"_s);
    storeQueue({ shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 2, shotOwnerKey(anna)) });
    // Replaces the dropped answer from SetUp(), so that this delivery can succeed.
    server.onRpc(u"quarn_shot_add"_s, ok());

    // The provider gives a function to call with the ending pass. The delivery shows in the store,
    // which is why the queue is waited for next.
    scope->read(flushQueueWithPassProvider)(anna);

    ASSERT_TRUE(waitUntil([&] { return storedQueue().isEmpty(); }));
    EXPECT_EQ(sentShots().size(), 1);
    EXPECT_EQ(sentShots()[0].value(u"p_pass"_s), u"tok-anna"_s);
    EXPECT_EQ(sentShots()[0].value(u"p_client_entry_id"_s), u"e1"_s);
}
