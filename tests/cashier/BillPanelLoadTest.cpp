/*
 * Checks which requests a bill panel's controller sends and which answers reach its state,
 * covering forced and periodic loads, overlapping loads, failures, closing and the labels-only
 * mode. Each test scripts the fake server, with onRpc for a standing answer and onceRpc for a
 * single one, then starts the controller or calls its load methods directly. Results are read from
 * state() and from the requests the server recorded.
 */
#include "cashier/BillPanelFixture.h"
#include "support/NetworkReplies.h"

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST_F(BillPanelFixture, FirstLoadIsForcedThenTheTimerAsksSinceTheShownVersion)
{
    inputs.refreshPeriod = 60ms;
    // Version 99 here must not reach the state: an unchanged answer updates the viewers but leaves
    // the shown version at 3 and the due amount at 5000.
    QJsonObject unchanged { { u"changed"_s, false }, { u"version"_s, 99 },
        { u"viewers"_s, QJsonArray { QJsonObject { { u"name"_s, u"Till 2"_s } } } } };
    makePanel()->start();
    ASSERT_TRUE(waitUntil([&] { return panel->state().bill.has_value(); }));
    const FakeRequest first = calls(u"lodan_venue_bill_get"_s).first();
    EXPECT_EQ(first.json(), (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_visit"_s, u"v1"_s } }))
        << "a forced load sends no p_since";
    EXPECT_EQ(calls(u"lodan_venue_visit_labels_get"_s).first().json(),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_visit"_s, u"v1"_s } }));

    server.onRpc(u"lodan_venue_bill_get"_s, unchanged);
    // A tick during a load sends nothing, so a third request means that the second one has been
    // answered and its reply handled.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_bill_get"_s).size() >= 3; }));
    const QList<FakeRequest> bills = calls(u"lodan_venue_bill_get"_s);
    // The unchanged answer keeps version 3, so every later tick asks since 3 again.
    EXPECT_EQ(bills[1].json().value(u"p_since"_s), QJsonValue(3));
    EXPECT_EQ(bills[2].json().value(u"p_since"_s), QJsonValue(3));
    EXPECT_EQ(panel->state().bill->version, 3);
    EXPECT_EQ(panel->state().bill->dueCents, 5000);
    ASSERT_EQ(panel->state().bill->viewers.size(), 1);
    EXPECT_EQ(panel->state().bill->viewers[0].name, u"Till 2"_s);
}

TEST_F(BillPanelFixture, UnchangedWithoutAShownBillOrAnyOtherAnswerIsReadInFull)
{
    // The answer says unchanged, but no bill is shown yet that could be kept, so version 8 has to
    // be read from it in full.
    QJsonObject unchanged = billReply(8, 1200);
    unchanged.insert(u"changed"_s, false);
    server.onRpc(u"lodan_venue_bill_get"_s, unchanged);
    makePanel();
    EXPECT_TRUE(runTask(panel->loadBill(true)));
    EXPECT_EQ(panel->state().bill->version, 8);

    // Only the boolean false means unchanged. True, the text "false" and a JSON null each lead to
    // a full read, which shows as 300 due.
    for (const QJsonValue& changed : { QJsonValue(true), QJsonValue(u"false"_s), QJsonValue() }) {
        QJsonObject reply = billReply(9, 300);
        if (!changed.isUndefined())
            reply.insert(u"changed"_s, changed);
        server.onRpc(u"lodan_venue_bill_get"_s, reply);
        EXPECT_TRUE(runTask(panel->loadBill()));
        EXPECT_EQ(panel->state().bill->dueCents, 300);
        // Brings back the bill with 1200 due, so the 300 expected in the next round can only come
        // from that round's reply.
        server.onRpc(u"lodan_venue_bill_get"_s, billReply(8, 1200));
        runTask(panel->loadBill(true));
    }
}

TEST_F(BillPanelFixture, ATickDuringALoadSendsNothingAndAForcedLoadWinsOverASlowPeriodicOne)
{
    startedPanel();
    server.onceRpc(u"lodan_venue_bill_get"_s, FakeReply::json(billReply(4, 1111)).after(250ms));
    server.onRpc(u"lodan_venue_bill_get"_s, billReply(5, 2222));

    // A QCoro task runs at once up to its first suspension, so the loading flag can be checked on
    // the next line without waiting.
    QCoro::Task<bool> slow = panel->loadBill();
    EXPECT_TRUE(panel->state().loading);
    EXPECT_TRUE(runTask(panel->loadBill())) << "a tick while loading returns at once";
    // The single slow reply goes to the first request to arrive. Without this wait the forced load
    // could take it, and the periodic one would get version 5.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_bill_get"_s).size() == 1; }));

    EXPECT_TRUE(runTask(panel->loadBill(true)));
    EXPECT_EQ(panel->state().bill->version, 5);
    EXPECT_TRUE(panel->state().loading) << "the forced load leaves the periodic flag alone";

    EXPECT_TRUE(runTask(std::move(slow))) << "the stale answer is dropped, not a failure";
    EXPECT_EQ(panel->state().bill->version, 5);
    EXPECT_FALSE(panel->state().loading);
    // The two are the slow periodic load and the forced one; the tick in between added none.
    EXPECT_EQ(calls(u"lodan_venue_bill_get"_s).size(), 2);
}

TEST_F(BillPanelFixture, AFailedFirstLoadIsKeptAndAFailedRefreshKeepsTheBill)
{
    server.onRpc(u"lodan_venue_bill_get"_s, FakeReply::databaseError(u"forbidden"_s));
    makePanel();
    EXPECT_FALSE(runTask(panel->loadBill(true)));
    EXPECT_FALSE(panel->state().bill);
    EXPECT_TRUE(panel->state().billLoadError);

    server.onRpc(u"lodan_venue_bill_get"_s, billReply(3, 5000));
    EXPECT_TRUE(runTask(panel->loadBill()));
    EXPECT_FALSE(panel->state().billLoadError);

    // This time a bill is shown when the load fails: the error is recorded beside it, and the 5000
    // due stays visible.
    server.onRpc(u"lodan_venue_bill_get"_s, FakeReply::dropped());
    EXPECT_FALSE(runTask(panel->loadBill()));
    EXPECT_EQ(panel->state().bill->dueCents, 5000);
    EXPECT_TRUE(panel->state().billLoadError);
    EXPECT_FALSE(panel->state().loading);
}

TEST_F(BillPanelFixture, NothingIsSentOrStoredAfterThePanelCloses)
{
    inputs.refreshPeriod = 30ms;
    // The delay keeps the first bill on its way when dispose runs, so its answer reaches a
    // controller that is already closed.
    server.onRpc(u"lodan_venue_bill_get"_s, FakeReply::json(billReply(3, 5000)).after(150ms));
    makePanel()->start();
    ASSERT_TRUE(waitUntil([&] { return !calls(u"lodan_venue_bill_get"_s).isEmpty(); }));
    panel->dispose();
    int changes = 0;
    // Connected after dispose, so the count covers only changes that come later, such as one
    // caused by the late answer.
    QObject::connect(panel.get(), &BillPanelController::stateChanged, [&] { ++changes; });
    // Requests already on their way still arrive and are answered; none is sent after the close.
    const NetworkReplies replies(backend->networkAccessManager());
    ASSERT_TRUE(waitUntil([&] { return replies.inFlight() == 0; }));
    const qsizetype sentBeforeClose = calls(u"lodan_venue_bill_get"_s).size();
    // Over a dozen refresh periods.
    waitUntil([] { return false; }, 400ms);
    EXPECT_EQ(calls(u"lodan_venue_bill_get"_s).size(), sentBeforeClose);
    EXPECT_FALSE(panel->state().bill);
    EXPECT_EQ(changes, 0);
}

TEST_F(BillPanelFixture, LabelsOnlyLoadsNoBill)
{
    inputs.labelsOnly = true;
    server.onRpc(u"lodan_venue_visit_labels_get"_s,
        QJsonObject {
            { u"tags"_s, QJsonArray { QJsonObject { { u"id"_s, u"t1"_s }, { u"name"_s, u"VIP"_s } } } } });
    makePanel();
    // In this mode loadBill asks for the labels instead, forced or not, and its result tells
    // whether the labels arrived. start is not called, so the two loads account for both requests.
    EXPECT_TRUE(runTask(panel->loadBill(true)));
    EXPECT_TRUE(runTask(panel->loadBill()));
    EXPECT_EQ(panel->state().visitLabels->tags.size(), 1);
    EXPECT_EQ(calls(u"lodan_venue_visit_labels_get"_s).size(), 2);
    EXPECT_TRUE(calls(u"lodan_venue_bill_get"_s).isEmpty());

    server.onRpc(u"lodan_venue_visit_labels_get"_s, FakeReply::databaseError(u"forbidden"_s));
    EXPECT_FALSE(runTask(panel->loadBill()));
    EXPECT_TRUE(panel->state().labelsFailed);
    EXPECT_EQ(panel->state().visitLabels->tags.size(), 1) << "the shown labels stay";
}

TEST_F(BillPanelFixture, OnlyTheNewestLabelsAnswerIsShown)
{
    makePanel();
    server.onceRpc(u"lodan_venue_visit_labels_get"_s,
        FakeReply::json(QJsonObject { { u"can_log"_s, false } }).after(200ms));
    server.onRpc(u"lodan_venue_visit_labels_get"_s, QJsonObject { { u"can_log"_s, true } });
    QCoro::Task<void> older = panel->loadVisitLabels();
    // The slow reply goes to the first request that arrives: the newer one is sent after it.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_visit_labels_get"_s).size() == 1; }));
    runTask(panel->loadVisitLabels());
    // The older answer comes last, about 200 ms late, and its can_log false must not replace the
    // newer true.
    runTask(std::move(older));
    EXPECT_TRUE(panel->state().visitLabels->canLog);
}

} // namespace
