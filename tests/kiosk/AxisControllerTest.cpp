/*
 * Drives a controller through its public calls and checks three things: the state it shows, the
 * requests the fake server received, and the queue on disk. A test sets the server's replies,
 * calls start() to load the stored queue and refresh once, then runs one operation at a time to
 * its end. Replies can be swapped between operations, which is how a connection is lost or
 * restored halfway. Where entries must stay unsent, quarn_shot_add is answered with a dropped
 * connection, so the shown count is the server's total plus the queued changes.
 */
#include "kiosk/AxisFixture.h"

namespace {

using namespace axisfx;

struct AxisControllerTest : AxisFixture { };

// The complete body expected from a lane change for visit v1 under the fixture's pass. The lane is
// a QJsonValue so that a null can be passed: clearing the lane must send p_lane_id as null, not
// leave the field out.
QJsonObject laneRequest(const QJsonValue& lane)
{
    return QJsonObject { { u"p_pass"_s, u"tok-1"_s }, { u"p_visit"_s, u"v1"_s }, { u"p_lane_id"_s, lane } };
}

} // namespace

TEST_F(AxisControllerTest, RefreshLoadsTheCatalogueOnceAndKeepsAnUnchangedListAsItIs)
{
    serveLanes({ visitJson(u"v1"_s, u"l1"_s, totals({ { u"a1"_s, 3 } })) });
    start();
    ASSERT_FALSE(controller->state().loading);
    ASSERT_TRUE(controller->state().catalog);
    EXPECT_EQ(controller->state().catalog->ammoTypes.size(), 2);
    EXPECT_EQ(findAxisVisit(controller->state(), u"v1"_s)->shots.value(u"a1"_s), 3);

    // The same visit with its names in other letter cases is no change for the screen.
    QJsonObject shouted = visitJson(u"v1"_s, u"l1"_s, totals({ { u"a1"_s, 3 } }));
    // The fixture's visit has both names in lower case. These inserts replace them, so the reply
    // differs in text but should give the same names once the controller has put them in its own
    // form.
    shouted.insert(u"first_name"_s, u"JAN"_s);
    shouted.insert(u"last_name"_s, u"Kowalski"_s);
    server.onRpc(u"quarn_pool"_s, ok({ { u"visits"_s, QJsonArray { shouted } } }));
    const auto before = controller->stateObject();
    runTask(controller->refreshAxis());
    EXPECT_EQ(controller->stateObject(), before);
    // Two refreshes have run by now, the one in start() and the one above, yet the catalogue was
    // requested once.
    EXPECT_EQ(callsTo(u"quarn_catalog"_s), 1);
}

TEST_F(AxisControllerTest, FailedRefreshKeepsWhatIsShownAndAsksForTheCatalogueAgain)
{
    // The pool still answers here, so this shows that a lost catalogue alone is enough to count as
    // offline.
    server.onRpc(u"quarn_catalog"_s, FakeReply::dropped());
    server.onRpc(u"quarn_pool"_s, ok({ { u"visits"_s, QJsonArray {} } }));
    start();
    EXPECT_FALSE(controller->state().loading);
    EXPECT_TRUE(controller->state().offline);
    EXPECT_FALSE(controller->state().catalog);

    serveLanes();
    // Taken as a baseline, so the check below does not depend on how many attempts start() made.
    const int asked = callsTo(u"quarn_catalog"_s);
    runTask(controller->refreshAxis());
    EXPECT_FALSE(controller->state().offline);
    EXPECT_EQ(controller->state().visits.size(), 1);
    EXPECT_EQ(callsTo(u"quarn_catalog"_s), asked + 1);

    // One visit without its id makes the whole reply unusable.
    server.onRpc(u"quarn_pool"_s,
        ok({ { u"visits"_s,
            QJsonArray { visitJson(u"v2"_s), QJsonObject { { u"first_name"_s, u"x"_s } } } } }));
    // The v2 entry in this reply is well formed, but it must not appear: a reply is taken whole or
    // not at all, and v1 from the last good one stays.
    runTask(controller->refreshAxis());
    EXPECT_TRUE(controller->state().offline);
    EXPECT_EQ(controller->state().visits.size(), 1);
    EXPECT_EQ(controller->state().visits[0].visitId, u"v1"_s);
}

TEST_F(AxisControllerTest, ListRequestedBeforeADeliveryDoesNotOverwriteItsTotals)
{
    serveLanes({ visitJson(u"v1"_s, u"l1"_s, totals({ { u"a1"_s, 3 } })) });
    start();
    // The pool answer leaves the server before the entry below is delivered.
    server.onRpc(u"quarn_pool"_s,
        FakeReply::json(
            ok({ { u"visits"_s, QJsonArray { visitJson(u"v1"_s, u"l1"_s, totals({ { u"a1"_s, 3 } })) } } }))
            .after(300ms));
    // The server's new total: the 3 it had plus the 2 added below.
    server.onRpc(u"quarn_shot_add"_s, ok({ { u"total"_s, 5 } }));
    // The task is kept instead of run to its end, so the refresh is still under way while the
    // entry is added and delivered.
    QCoro::Task<void> refresh = controller->refreshAxis();
    // start() made the first pool call, so the second is this refresh. Waiting for it ensures that
    // the request went out before the entry existed; otherwise the test would not cover a list
    // older than the delivery.
    ASSERT_TRUE(waitUntil([&] { return callsTo(u"quarn_pool"_s) == 2; }));
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, 2)));
    // An entry leaves ownEntries once it is delivered. Only then is the late reply, still saying
    // 3, let in.
    ASSERT_TRUE(waitUntil([&] { return controller->state().ownEntries.isEmpty(); }));
    runTask(std::move(refresh));

    EXPECT_EQ(findAxisVisit(controller->state(), u"v1"_s)->shots.value(u"a1"_s), 5);
    // A stale list would show 3 here, and counting the delivered entry on top of the new total
    // would show 7.
    EXPECT_EQ(shownShotCount(controller->state(), u"v1"_s, u"a1"_s), 5);
}

TEST_F(AxisControllerTest, EntryIsOnDiskBeforeItCountsAndNeverTakesTheCountBelowZero)
{
    serveLanes({ visitJson(u"v1"_s, u"l1"_s, totals({ { u"a1"_s, 2 } })) });
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    start();

    // The visit has 2 shots, so a request for -3 is cut to -2 and the count ends at 0. The stored
    // entry carries the cut value, because that is what will be sent.
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, -3)));
    const QList<QuarnShotEntry> stored = storedQueue();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].delta, -2);
    EXPECT_EQ(stored[0].laneId, u"l1"_s);
    // Made from the actor and venue ids of the fixture's pass. It ties the entry to whoever made
    // it.
    EXPECT_EQ(stored[0].ownerKey, u"a:act-1|ven-1"_s);
    EXPECT_EQ(stored[0].ownerName, u"Anna Nowak"_s);
    EXPECT_EQ(controller->state().ownEntries, stored);
    EXPECT_EQ(shownShotCount(controller->state(), u"v1"_s, u"a1"_s), 0);
    EXPECT_EQ(controller->state().recentAmmo, QStringList { u"a1"_s });

    // The count is already 0, so nothing is left to take. The call reports false and stores
    // nothing, which the queue size of 2 after the next entry confirms.
    EXPECT_FALSE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, -1)));
    // A visit that left the list still takes entries, without a lane.
    ASSERT_TRUE(runTask(controller->addShotEntry(u"gone"_s, u"a2"_s, 4)));
    EXPECT_EQ(storedQueue().size(), 2);
    EXPECT_EQ(storedQueue()[1].laneId, std::nullopt);
    // The latest type comes first.
    EXPECT_EQ(controller->state().recentAmmo, (QStringList { u"a2"_s, u"a1"_s }));

    // A restart reads the same queue, recent list and all.
    store = makeStore();
    // No refresh follows, so the entries and recent types checked below can only have come from
    // the store.
    controller = make();
    runTask(controller->loadAxisQueueState());
    // The list in stored was read when it held one entry, so the id of the second is appended to
    // give the full expected order.
    EXPECT_EQ(idsOf(controller->state().ownEntries), idsOf(stored) << storedQueue()[1].entryId);
    EXPECT_EQ(controller->state().recentAmmo, (QStringList { u"a2"_s, u"a1"_s }));
}

TEST_F(AxisControllerTest, WriteThatFailsMakesNoEntry)
{
    serveLanes({ visitJson(u"v1"_s, u"l1"_s, totals({ { u"a1"_s, 2 } })) });
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    start();
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, 1)));
    // A copy, not a reference, so the later state can be compared with it.
    const auto before = controller->state();

    // From here the store's file writes fail. The entry above was written before, so it must
    // survive both in memory and on disk.
    failWrites = true;
    EXPECT_FALSE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, 5)));

    ASSERT_TRUE(controller->state().message);
    EXPECT_EQ(controller->state().message->kind, AxisEntryOutcome::saveFailed);
    EXPECT_EQ(controller->state().ownEntries, before.ownEntries);
    // The server's 2 plus the stored entry of 1. The failed 5 must not be counted, since nothing
    // on disk would bring it back after a restart.
    EXPECT_EQ(shownShotCount(controller->state(), u"v1"_s, u"a1"_s), 3);
    EXPECT_EQ(storedQueue(), before.ownEntries);
    EXPECT_EQ(controller->state().recentAmmo, before.recentAmmo);
}

TEST_F(AxisControllerTest, UndoTakesBackTheChangeUntilTheOfferRunsOut)
{
    serveLanes({ visitJson(u"v1"_s, u"l1"_s, totals({ { u"a1"_s, 1 } })) });
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    QuarnAxisController::Options options;
    // Short enough for the offer to run out within the test.
    options.undoLength = 200ms;
    start(options);

    runTask(controller->addShotWithUndo(u"v1"_s, u"a1"_s, 10));
    ASSERT_TRUE(controller->state().undo);
    EXPECT_EQ(controller->state().undo->delta, 10);
    runTask(controller->undoLastEntry());
    EXPECT_FALSE(controller->state().undo);
    // Undo does not remove the entry, which may already be on its way to the server. It adds the
    // opposite one, so the count is 1 + 10 - 10 = 1.
    ASSERT_EQ(controller->state().ownEntries.size(), 2);
    EXPECT_EQ(controller->state().ownEntries[1].delta, -10);
    EXPECT_EQ(shownShotCount(controller->state(), u"v1"_s, u"a1"_s), 1);

    runTask(controller->addShotWithUndo(u"v1"_s, u"a1"_s, 2));
    ASSERT_TRUE(waitUntil([&] { return !controller->state().undo; }));
    runTask(controller->undoLastEntry());
    // The entries are 10, -10 and 2. With the offer gone, undo adds no fourth one.
    EXPECT_EQ(controller->state().ownEntries.size(), 3);
}

TEST_F(AxisControllerTest, LeaveWaitsForUnsentEntriesOfTheVisit)
{
    serveLanes({ visitJson(u"v1"_s), visitJson(u"v2"_s) });
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    server.onRpc(u"quarn_visit_leave"_s, ok());
    start();
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, 1)));

    EXPECT_FALSE(runTask(controller->leaveVisit(u"v1"_s)));
    EXPECT_EQ(controller->state().message->kind, AxisEntryOutcome::leavePending);
    // The refusal is decided locally, before any request is made.
    EXPECT_EQ(callsTo(u"quarn_visit_leave"_s), 0);

    EXPECT_TRUE(runTask(controller->leaveVisit(u"v2"_s)));
    EXPECT_EQ(server.lastRpc(u"quarn_visit_leave"_s).json(),
        (QJsonObject { { u"p_pass"_s, u"tok-1"_s }, { u"p_visit"_s, u"v2"_s } }));
    // The fake pool reply still lists v2, so its removal comes from the successful leave and not
    // from a newer list.
    ASSERT_EQ(controller->state().visits.size(), 1);
    EXPECT_EQ(controller->state().visits[0].visitId, u"v1"_s);
}

TEST_F(AxisControllerTest, FailedLeaveOrLaneChangeTellsWhy)
{
    // The message expected from each of the two calls for the same server reply; no value means
    // that no message may appear. With refreshes set, the controller must also ask for the visit
    // list again.
    struct Case {
        const char* name;
        FakeReply reply;
        std::optional<AxisEntryOutcome> leave;
        std::optional<AxisEntryOutcome> lane;
        bool refreshes = false;
    };
    const Case cases[] = {
        { "no connection", FakeReply::dropped(), AxisEntryOutcome::offline, AxisEntryOutcome::offline },
        { "retry later", FakeReply::json(refusal(u"try_again"_s)), AxisEntryOutcome::tryLater,
            AxisEntryOutcome::tryLater },
        { "server error", FakeReply::databaseError(u"boom"_s), AxisEntryOutcome::failed,
            AxisEntryOutcome::failed },
        { "unpaid bill", FakeReply::json(refusal(u"bill_unpaid"_s)), AxisEntryOutcome::billUnpaid,
            AxisEntryOutcome::rejected, true },
        { "switched off", FakeReply::json(refusal(u"feature_off"_s)), AxisEntryOutcome::accessOff,
            AxisEntryOutcome::accessOff },
        { "other refusal", FakeReply::json(refusal(u"visit_closed:lane"_s)), AxisEntryOutcome::rejected,
            AxisEntryOutcome::rejected, true },
        { "refused pass", FakeReply::json(refusal(u"shift_ended"_s)), std::nullopt, std::nullopt },
    };
    serveLanes();
    start();
    // Collects each message as it is shown. The state can change again while a message stands, so
    // one equal to the last is skipped.
    QList<QuarnAxisMessage> shown;
    QObject::connect(controller.get(), &QuarnAxisController::stateChanged, [&] {
        const std::optional<QuarnAxisMessage>& message = controller->state().message;
        if (message && (shown.isEmpty() || shown.last() != *message))
            shown << *message;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.onRpc(u"quarn_visit_leave"_s, c.reply);
        server.onRpc(u"quarn_visit_set_lane"_s, c.reply);
        refusals.clear();
        const int before = int(shown.size());

        EXPECT_FALSE(runTask(controller->leaveVisit(u"v1"_s)));
        // Read between the two calls, so pool requests received before the lane change do not
        // satisfy the wait at the end.
        const int poolsAfterLeave = callsTo(u"quarn_pool"_s);
        runTask(controller->setAxisVisitLane(u"v1"_s, u"l2"_s));

        if (c.leave) {
            ASSERT_EQ(shown.size(), before + 2);
            EXPECT_EQ(shown[before].kind, *c.leave);
            EXPECT_EQ(shown[before + 1].kind, *c.lane);
            // Each outcome is a message of its own, even when the kind repeats.
            EXPECT_EQ(shown[before + 1].sequence, shown[before].sequence + 1);
            EXPECT_TRUE(refusals.isEmpty());
        } else {
            EXPECT_EQ(shown.size(), before);
            // A refused pass is reported through the callback instead of a message, once for the
            // leave and once for the lane change.
            EXPECT_EQ(refusals, (QList { PassRefusalReason::shiftEnded, PassRefusalReason::shiftEnded }));
        }
        // Neither failure may alter the visit: it stays listed and keeps its lane.
        EXPECT_EQ(findAxisVisit(controller->state(), u"v1"_s)->laneId, u"l1"_s);
        if (c.refreshes) {
            EXPECT_TRUE(waitUntil([&] { return callsTo(u"quarn_pool"_s) > poolsAfterLeave; }));
        }
    }
}

TEST_F(AxisControllerTest, LaneChangeSendsTheLaneAndNamesItFromTheCatalogue)
{
    serveLanes();
    server.onRpc(u"quarn_visit_set_lane"_s, ok());
    start();

    runTask(controller->setAxisVisitLane(u"v1"_s, u"l7"_s));
    EXPECT_EQ(server.lastRpc(u"quarn_visit_set_lane"_s).json(), laneRequest(u"l7"_s));
    // A lane the catalogue does not know keeps the old name until the next refresh.
    EXPECT_EQ(findAxisVisit(controller->state(), u"v1"_s)->laneId, u"l7"_s);
    EXPECT_EQ(findAxisVisit(controller->state(), u"v1"_s)->laneName, u"Lane l1"_s);

    runTask(controller->setAxisVisitLane(u"v1"_s, u"l1"_s));
    // The catalogue says "Lane 1" while the visit's own data says "Lane l1", so this name shows
    // which source was used.
    EXPECT_EQ(findAxisVisit(controller->state(), u"v1"_s)->laneName, u"Lane 1"_s);

    runTask(controller->setAxisVisitLane(u"v1"_s, std::nullopt));
    // A default QJsonValue is null, so this expects the lane to be cleared explicitly.
    EXPECT_EQ(server.lastRpc(u"quarn_visit_set_lane"_s).json(), laneRequest(QJsonValue()));
    EXPECT_EQ(findAxisVisit(controller->state(), u"v1"_s)->laneId, std::nullopt);
    EXPECT_EQ(findAxisVisit(controller->state(), u"v1"_s)->laneName, std::nullopt);
}
