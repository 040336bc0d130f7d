/*
 * Drives the queue of unsent shot entries against a fake server and checks what is sent, what
 * stays stored and which message comes out. A typical test writes a queue with storeQueue(), sets
 * the server's answers, builds a controller with make(), reads the queue with loadAxisQueueState()
 * and then sends with requestQueueFlush(). That order matters, because the controller can only
 * send what it has read from the store. The two tests of a departing pass call
 * flushQueueWithPass(), which works on the same store under a pass of its own, beside the
 * controller or without one.
 */
#include "kiosk/AxisFixture.h"
#include "kiosk/ShotOwnerKeys.h"
#include "core/async/DetachedTask.h"

#include <QMap>

namespace {

using namespace axisfx;

// Adds a log of the controller's messages to the fixture. Both lists grow together, so the same
// index in each describes one message.
struct AxisOutboxTest : AxisFixture {
    QList<AxisEntryOutcome> messageKinds;
    QList<int> messageNumbers;

    // Listens to the controller that exists at the time of the call. Call it after start() or
    // make(), and again for each new controller; messages from before the call are recorded only
    // if the next state change still carries them.
    void startRecording()
    {
        QObject::connect(controller.get(), &QuarnAxisController::stateChanged, [this] {
            const std::optional<QuarnAxisMessage>& message = controller->state().message;
            // The state keeps its message while other things change, so the same message can
            // arrive with several signals. The sequence number tells them apart: 1, 1, 2 is logged
            // as two messages, even if both are of the same kind.
            if (message && (messageNumbers.isEmpty() || messageNumbers.last() != message->sequence)) {
                messageKinds << message->kind;
                messageNumbers << message->sequence;
            }
        });
    }
    // A set folds repeated sends of one entry into a single id, for tests where the number of
    // calls is not fixed.
    QSet<QString> sentIds() const
    {
        QSet<QString> ids;
        for (const QJsonObject& body : sentShots())
            ids.insert(body.value(u"p_client_entry_id"_s).toString());
        return ids;
    }
    // The pointer leads into the controller's own list, so it may not outlive the next change of
    // state. Look the entry up again after each step; null means the entry is not among the pass's
    // own.
    const QuarnShotEntry* ownEntry(const QString& id) const
    {
        for (const QuarnShotEntry& entry : controller->state().ownEntries) {
            if (entry.entryId == id)
                return &entry;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(AxisOutboxTest, DeliversEachEntryWithItsOwnIdAndTakesTheServersTotals)
{
    serveLanes({ visitJson(u"v1"_s, u"l1"_s, totals({ { u"a1"_s, 3 }, { u"a2"_s, 4 } })) });
    // The standing answer, used once the single answers queued with onceRpc() below have been
    // taken.
    server.onRpc(u"quarn_shot_add"_s, ok());
    start();
    server.clearRequests();
    // No totals list: the single total of the sent type applies and the other type keeps its own.
    server.onceRpc(u"quarn_shot_add"_s, FakeReply::json(ok({ { u"total"_s, 7 } })));
    // This list names only a2, so a1 has to keep the 7 from the answer before it.
    server.onceRpc(u"quarn_shot_add"_s,
        FakeReply::json(ok({ { u"pending"_s, true }, { u"totals"_s, totals({ { u"a2"_s, 9 } }) } })));
    startRecording();

    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, 4)));
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a2"_s, 5)));
    // addShotEntry() returning true says that the entry was taken in, not that it was delivered,
    // so the end of the sending is waited for separately.
    ASSERT_TRUE(
        waitUntil([&] { return controller->state().ownEntries.isEmpty() && sentShots().size() == 2; }));

    const QList<QJsonObject> sent = sentShots();
    const QJsonObject first = sent[0];
    EXPECT_EQ(first.value(u"p_pass"_s), u"tok-1"_s);
    EXPECT_EQ(first.value(u"p_visit"_s), u"v1"_s);
    EXPECT_EQ(first.value(u"p_ammo_type_id"_s), u"a1"_s);
    EXPECT_EQ(first.value(u"p_delta"_s), 4);
    EXPECT_EQ(first.value(u"p_lane_id"_s), u"l1"_s);
    EXPECT_EQ(first.value(u"p_client_entry_id"_s).toString().size(), 36);
    EXPECT_NE(first.value(u"p_client_entry_id"_s), sent[1].value(u"p_client_entry_id"_s));
    // The trailing Z marks the time as UTC in ISO 8601, so its meaning does not depend on the
    // device's time zone.
    EXPECT_TRUE(first.value(u"p_client_at"_s).toString().endsWith(u'Z'));

    const QuarnAxisVisit* visit = findAxisVisit(controller->state(), u"v1"_s);
    ASSERT_NE(visit, nullptr);
    // The visit starts at a1 = 3 and a2 = 4. The first answer sets a1 to 7 (3 + 4), the second
    // sets a2 to 9 (4 + 5) and leaves a1 alone.
    EXPECT_EQ(visit->shots.value(u"a1"_s), 7);
    EXPECT_EQ(visit->shots.value(u"a2"_s), 9);
    // A pending entry still leaves the queue, with its own message.
    EXPECT_EQ(messageKinds, QList { AxisEntryOutcome::awaitingApproval });
    // The write to the store may end after the state has changed, hence a wait and not a plain
    // read.
    EXPECT_TRUE(waitUntil([&] { return storedQueue().isEmpty(); }));
}

TEST_F(AxisOutboxTest, RefusalsDropTheEntryWithTheirMessageAndReloadTheVisit)
{
    struct Case {
        const char* code;
        AxisEntryOutcome message;
    };
    // Two codes lead to the same visitLeft message, and a code without a message of its own falls
    // back to rejected.
    for (const Case& c : { Case { "below_zero", AxisEntryOutcome::belowZero },
             Case { "visit_left", AxisEntryOutcome::visitLeft },
             Case { "not_found:visit", AxisEntryOutcome::visitLeft },
             Case { "refund_required", AxisEntryOutcome::refundRequired },
             Case { "no_such_rule", AxisEntryOutcome::rejected } }) {
        SCOPED_TRACE(c.code);
        // e1 takes the single refusal and e2 the standing answer. The store is made anew after the
        // queue is written, so nothing held by the store object of the previous case carries over.
        storeQueue({ shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, -2), shotEntry(u"e2"_s, u"v1"_s, u"a1"_s, 1) });
        store = makeStore();
        serveLanes({ visitJson(u"v1"_s, u"l1"_s, totals({ { u"a1"_s, 5 } })) });
        server.onceRpc(u"quarn_shot_add"_s, FakeReply::json(refusal(QString::fromLatin1(c.code))));
        server.onRpc(u"quarn_shot_add"_s, ok({ { u"total"_s, 1 } }));
        server.onRpc(u"quarn_visit_shots"_s, ok({ { u"totals"_s, totals({ { u"a1"_s, 0 } }) } }));
        controller = make();
        runTask(controller->loadAxisQueueState());
        startRecording();
        // The lists live as long as the test, not the case. Left uncleared, they would hold the
        // previous case's message, and its number could equal the first number of the new
        // controller and hide that message.
        messageKinds.clear();
        messageNumbers.clear();
        server.clearRequests();

        runTask(controller->requestQueueFlush());

        // The refused entry is gone, the next one of the same pair is still sent in that cycle.
        EXPECT_EQ(messageKinds, QList { c.message });
        EXPECT_TRUE(controller->state().ownEntries.isEmpty());
        const QList<QJsonObject> sent = sentShots();
        // An assertion that ends the test here keeps sent[1] below from reading past the end of a
        // shorter list.
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(sent[1].value(u"p_client_entry_id"_s), u"e2"_s);
        // The refusal shows that the counts held here may be out of date, so the controller asks
        // for the visit's totals again, under the same pass.
        const FakeRequest reload = server.lastRpc(u"quarn_visit_shots"_s);
        EXPECT_EQ(reload.json(), (QJsonObject { { u"p_pass"_s, u"tok-1"_s }, { u"p_visit"_s, u"v1"_s } }));
        EXPECT_TRUE(waitUntil([&] { return storedQueue().isEmpty(); }));
        // Ends this controller before the next case puts another store and another controller in
        // its place.
        controller->dispose();
    }
}

TEST_F(AxisOutboxTest, BadLaneSendsTheEntryAgainWithoutLaneThenDropsIt)
{
    storeQueue({ shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 3, u"a:act-1|ven-1"_s, u"l9"_s) });
    // A standing refusal, so the second try without a lane is refused as well and the entry has to
    // be dropped.
    server.onRpc(u"quarn_shot_add"_s, FakeReply::json(refusal(u"bad_lane"_s)));
    server.onRpc(u"quarn_visit_shots"_s, ok());
    controller = make();
    runTask(controller->loadAxisQueueState());
    startRecording();

    runTask(controller->requestQueueFlush());

    const QList<QJsonObject> sent = sentShots();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value(u"p_lane_id"_s), u"l9"_s);
    // isNull() is true only for a JSON null. A key left out of the body would read as undefined
    // and fail here, so the lane has to be sent explicitly as null.
    EXPECT_TRUE(sent[1].value(u"p_lane_id"_s).isNull());
    // The second try keeps the id, so it is the same entry and not a new one.
    EXPECT_EQ(sent[1].value(u"p_client_entry_id"_s), u"e1"_s);
    // One message for two refusals: the first one only leads to the second try and is not
    // reported.
    EXPECT_EQ(messageKinds, QList { AxisEntryOutcome::rejected });
    EXPECT_TRUE(controller->state().ownEntries.isEmpty());
}

TEST_F(AxisOutboxTest, FailedPairWaitsBehindItsFirstEntryUntilStuck)
{
    // A pair is a visit together with an ammo type. e1, e2 and e3 share v1 and a1, while e4
    // belongs to v2 and so to a pair of its own.
    storeQueue({ shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1), shotEntry(u"e2"_s, u"v1"_s, u"a1"_s, 2),
        shotEntry(u"e3"_s, u"v1"_s, u"a1"_s, 3), shotEntry(u"e4"_s, u"v2"_s, u"a1"_s, 4) });
    // The answer depends on the entry's id: e1 is refused each time and the others would be
    // accepted, so e2 and e3 can stay behind only because of the queue's own order rule.
    server.respondRpc(u"quarn_shot_add"_s, [](const FakeRequest& request) {
        const QString id = request.json().value(u"p_client_entry_id"_s).toString();
        return id == u"e1"_s ? FakeReply::json(refusal(u"feature_off"_s)) : FakeReply::json(ok());
    });
    controller = make();
    runTask(controller->loadAxisQueueState());
    startRecording();

    runTask(controller->requestQueueFlush());
    // Only the first entry of the pair is tried; another visit is still delivered.
    QStringList sentIds;
    for (const QJsonObject& body : sentShots())
        sentIds << body.value(u"p_client_entry_id"_s).toString();
    EXPECT_EQ(sentIds, (QStringList { u"e1"_s, u"e4"_s }));
    ASSERT_NE(ownEntry(u"e1"_s), nullptr);
    // Unlike the refusals that drop an entry, feature_off keeps it queued and counts one attempt.
    EXPECT_EQ(ownEntry(u"e1"_s)->attempts, 1);
    EXPECT_EQ(messageKinds, QList { AxisEntryOutcome::accessOff });

    // One cycle has run above, so four more bring e1 to five attempts, and from then on it counts
    // as stuck.
    for (int cycle = 2; cycle <= 5; ++cycle)
        runTask(controller->requestQueueFlush());
    EXPECT_EQ(stuckEntryCount(controller->state()), 1);
    EXPECT_EQ(stuckEntryCount(controller->state(), u"v2"_s), 0);
    // Stuck, it no longer holds back the later entries of its pair.
    server.clearRequests();
    runTask(controller->requestQueueFlush());
    sentIds.clear();
    for (const QJsonObject& body : sentShots())
        sentIds << body.value(u"p_client_entry_id"_s).toString();
    // e1 itself is not sent in this cycle either, while e2 and e3 both go out in their stored
    // order.
    EXPECT_EQ(sentIds, (QStringList { u"e2"_s, u"e3"_s }));
    // Attempts are not stored: the stuck entry is still in the queue for the next controller.
    EXPECT_EQ(idsOf(storedQueue()), QStringList { u"e1"_s });

    // Only the stuck entry is left by now, so removing it empties both the state and the store.
    runTask(controller->discardStuckEntriesOf(u"v1"_s));
    EXPECT_TRUE(controller->state().ownEntries.isEmpty());
    EXPECT_TRUE(storedQueue().isEmpty());
}

TEST_F(AxisOutboxTest, RequestsWhileALoopRunsGiveOneMoreCycle)
{
    storeQueue({ shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1) });
    // The delay keeps the first send open long enough for the further requests below to arrive
    // while the loop runs.
    server.onRpc(u"quarn_shot_add"_s, FakeReply::databaseError(u"unexpected"_s).after(100ms));
    controller = make();
    runTask(controller->loadAxisQueueState());

    // A QCoro task starts running when it is created, not when it is awaited, so the loop is
    // already under way on the next line.
    QCoro::Task<void> running = controller->requestQueueFlush();
    for (int i = 0; i < 3; ++i)
        runDetached(controller->requestQueueFlush(), u"test"_s);
    runTask(std::move(running));

    ASSERT_NE(ownEntry(u"e1"_s), nullptr);
    // Four requests give two cycles: the first one's own, and a single extra cycle for the three
    // that came during it. Each cycle sends e1 once and fails, hence two attempts and two sends.
    EXPECT_EQ(ownEntry(u"e1"_s)->attempts, 2);
    EXPECT_EQ(sentShots().size(), 2);
}

TEST_F(AxisOutboxTest, RetryLaterPausesDeliveriesUntilThePauseEnds)
{
    storeQueue({ shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1) });
    server.onceRpc(u"quarn_shot_add"_s, FakeReply::json(refusal(u"rate_limited"_s)));
    server.onRpc(u"quarn_shot_add"_s, ok());
    QuarnAxisController::Options options;
    // Short enough for the test to see the pause end.
    options.pauseLength = 300ms;
    controller = make(options);
    runTask(controller->loadAxisQueueState());

    runTask(controller->requestQueueFlush());
    EXPECT_TRUE(controller->isPaused());
    // A request made during the pause is not an error; it just sends nothing, so the count stays
    // at one.
    runTask(controller->requestQueueFlush());
    EXPECT_EQ(sentShots().size(), 1);
    // The refusal asks for a delay and says nothing against the entry, so it does not bring it
    // closer to being stuck.
    EXPECT_EQ(ownEntry(u"e1"_s)->attempts, 0);

    ASSERT_TRUE(waitUntil([&] { return !controller->isPaused(); }));
    // The end of the pause sends nothing by itself; the next request does.
    EXPECT_EQ(sentShots().size(), 1);
    runTask(controller->requestQueueFlush());
    EXPECT_EQ(sentShots().size(), 2);
    EXPECT_TRUE(controller->state().ownEntries.isEmpty());
}

TEST_F(AxisOutboxTest, NoConnectionEndsTheLoopAndCountsNoAttempt)
{
    // The entries belong to different visits, so e2 is not held back by the rule for pairs. Only
    // the end of the whole loop explains why it is not sent.
    storeQueue({ shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1), shotEntry(u"e2"_s, u"v2"_s, u"a1"_s, 1) });
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());
    controller = make();
    runTask(controller->loadAxisQueueState());

    runTask(controller->requestQueueFlush());

    EXPECT_TRUE(controller->state().offline);
    // The client may try a dropped call again itself; the loop never goes on to the next entry.
    EXPECT_EQ(sentIds(), QSet { u"e1"_s });
    // Being offline is not the entry's failure. If it counted, a long time without a connection
    // would turn good entries into stuck ones.
    EXPECT_EQ(ownEntry(u"e1"_s)->attempts, 0);
    EXPECT_EQ(storedQueue().size(), 2);
}

TEST_F(AxisOutboxTest, RefusedPassEndsTheLoopThroughThePassController)
{
    storeQueue({ shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1), shotEntry(u"e2"_s, u"v2"_s, u"a1"_s, 1) });
    // Each further send under a revoked pass would meet the same answer, so the loop stops after
    // one call.
    server.onRpc(u"quarn_shot_add"_s, FakeReply::json(refusal(u"pass_revoked"_s)));
    controller = make();
    runTask(controller->loadAxisQueueState());

    runTask(controller->requestQueueFlush());

    EXPECT_EQ(refusals, QList { PassRefusalReason::revoked });
    EXPECT_EQ(sentShots().size(), 1);
    // The refusal concerns the pass and not the entries, so both stay stored.
    EXPECT_EQ(storedQueue().size(), 2);
}

TEST_F(AxisOutboxTest, EntriesBelongToThePassByEitherOwnerKey)
{
    // A pass with the same name but no actor id, used to get the key that is built from the name
    // alone. The test's own pass has to accept entries under this key as well as under its own.
    const QuarnPass byName = axisPass(u"tok-1"_s, u"Anna Nowak"_s, std::nullopt);
    storeQueue({ shotEntry(u"own-actor"_s, u"v1"_s, u"a1"_s, 1, shotOwnerKey(*pass)),
        shotEntry(u"own-name"_s, u"v1"_s, u"a1"_s, 1, nameOwnerKey(byName)),
        shotEntry(u"nobody"_s, u"v1"_s, u"a1"_s, 1, QString()),
        shotEntry(u"other"_s, u"v1"_s, u"a1"_s, 1, u"a:act-2|ven-1"_s),
        shotEntry(u"other-too"_s, u"v2"_s, u"a1"_s, 1, u"a:act-2|ven-1"_s) });
    controller = make();
    runTask(controller->loadAxisQueueState());

    EXPECT_EQ(idsOf(controller->state().ownEntries), (QStringList { u"own-actor"_s, u"own-name"_s }));
    EXPECT_EQ(
        idsOf(controller->state().foreignEntries), (QStringList { u"nobody"_s, u"other"_s, u"other-too"_s }));

    // Discarding goes by owner key and not by visit: the key covers one entry in v1 and one in v2,
    // and both go. The entry without an owner stays, foreign to this pass.
    runTask(controller->discardQueuedEntriesOf(u"a:act-2|ven-1"_s));
    EXPECT_EQ(idsOf(controller->state().foreignEntries), QStringList { u"nobody"_s });
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"own-actor"_s, u"own-name"_s, u"nobody"_s }));
}

TEST_F(AxisOutboxTest, DepartingPassDeliversItsEntriesWhileTheNextPersonAddsTheirs)
{
    const QuarnPass departing = axisPass(u"tok-old"_s, u"Piotr Lis"_s, u"act-2"_s);
    storeQueue({ shotEntry(u"old-1"_s, u"v1"_s, u"a1"_s, 2, shotOwnerKey(departing)),
        shotEntry(u"old-2"_s, u"v1"_s, u"a2"_s, 3, shotOwnerKey(departing)),
        shotEntry(u"mine"_s, u"v1"_s, u"a1"_s, 1) });
    serveLanes();
    // The delay makes the departing pass's delivery overlap with the new entry below.
    server.onRpc(u"quarn_shot_add"_s, FakeReply::json(ok()).after(50ms));
    // The next person's controller, which sees the departing entries as foreign.
    start();
    // start() also leads to the delivery of "mine". Waiting for that first keeps its request out
    // of the ones counted after clearRequests().
    ASSERT_TRUE(waitUntil([&] { return controller->state().ownEntries.isEmpty(); }));
    EXPECT_EQ(idsOf(controller->state().foreignEntries), (QStringList { u"old-1"_s, u"old-2"_s }));
    server.clearRequests();

    // The delivery starts here and is awaited only after the new entry has been added, so two
    // senders work on one stored queue at the same time.
    QCoro::Task<void> lastDelivery = flushQueueWithPass(client(), store, departing);
    ASSERT_TRUE(runTask(controller->addShotEntry(u"v1"_s, u"a1"_s, 5)));
    runTask(std::move(lastDelivery));
    ASSERT_TRUE(waitUntil([&] { return storedQueue().isEmpty(); }));

    // Keyed by entry id, so each entry is judged by the pass it was sent with. The new entry's id
    // is generated, which is why the loop below picks it out as the key without the "old-" prefix.
    QMap<QString, QString> tokens;
    for (const QJsonObject& body : sentShots())
        tokens.insert(body.value(u"p_client_entry_id"_s).toString(), body.value(u"p_pass"_s).toString());
    EXPECT_EQ(tokens.value(u"old-1"_s), u"tok-old"_s);
    EXPECT_EQ(tokens.value(u"old-2"_s), u"tok-old"_s);
    // old-1, old-2 and the new entry; "mine" was delivered before the requests were cleared.
    EXPECT_EQ(tokens.size(), 3);
    for (auto it = tokens.cbegin(); it != tokens.cend(); ++it) {
        if (!it.key().startsWith(u"old-"_s)) {
            EXPECT_EQ(it.value(), u"tok-1"_s);
        }
    }
    // The other controller follows the shared queue instead of keeping delivered entries.
    EXPECT_TRUE(controller->state().foreignEntries.isEmpty());
}

TEST_F(AxisOutboxTest, DepartingPassLeavesWhatItCannotDeliverStored)
{
    const QuarnPass departing = axisPass(u"tok-old"_s, u"Piotr Lis"_s, u"act-2"_s);
    storeQueue({ shotEntry(u"old-1"_s, u"v1"_s, u"a1"_s, 2, shotOwnerKey(departing)),
        shotEntry(u"mine"_s, u"v1"_s, u"a1"_s, 1) });
    server.onRpc(u"quarn_shot_add"_s, FakeReply::dropped());

    runTask(flushQueueWithPass(client(), store, departing));

    // "mine" is never sent: a flush under the departing pass touches only that pass's entries.
    EXPECT_EQ(sentIds(), QSet { u"old-1"_s });
    EXPECT_EQ(sentShots()[0].value(u"p_pass"_s), u"tok-old"_s);
    // Both entries are still there in their old order, so a later delivery can start from the same
    // queue.
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"old-1"_s, u"mine"_s }));
}
