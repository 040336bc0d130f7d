/*
 * Drives the bill panel's actions against a fake server and stubbed dialogs, then reads the
 * outcome from the recorded requests, the note, the panel state and the callback counters. A write
 * that succeeds reloads the bill and tells the owner; one the server refuses leaves an error note
 * and reloads without telling the owner. Tests fill in inputs and then make the panel, through
 * startedPanel() where a loaded bill is needed or makePanel() where its absence matters.
 */
#include "cashier/BillPanelFixture.h"
#include "l10n/CatalogueLookup.h"
#include "support/HeldAwait.h"

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

VenuePriceItem priceItem(const char* id)
{
    VenuePriceItem item;
    item.id = QString::fromUtf8(id);
    return item;
}

VenueBillAmmoTotal ammo(const char* id)
{
    return VenueBillAmmoTotal { .ammoTypeId = QString::fromUtf8(id), .name = {}, .caliber = {}, .total = 10 };
}

// Shots send their id under another key, hence the parameter. An absent key reads as an empty
// string, so two requests without an id would compare as equal.
QString clientIdOf(const FakeRequest& request, const char* key = "p_client_id")
{
    return request.json().value(QString::fromUtf8(key)).toString();
}

// Notes are compared with the catalogue's own English text, so rewording a message does not break
// these tests.
const std::shared_ptr<const VenueLocalizations> en = lookupVenueLocalizations(QLocale(QLocale::English));

TEST_F(BillPanelFixture, AddLineSendsTheQuantityAndRefusesABadOneWithoutSending)
{
    startedPanel();
    // An accepting answer is ready from the start, so the empty call list after the loop shows
    // that the panel itself refused.
    server.onRpc(u"lodan_venue_bill_add_line"_s, QJsonObject {});
    // 0 and 10001 lie just outside the accepted range; the others are not positive whole numbers.
    // None may leave the panel busy, or the valid add below would be refused.
    for (const char* bad : { "0", "10001", "abc", "", "  ", "2.5", "-3" }) {
        EXPECT_FALSE(runTask(panel->addBillLine(priceItem("p1"), QString::fromUtf8(bad)))) << bad;
        ASSERT_TRUE(note()) << bad;
        EXPECT_EQ(note()->level, kit::LodanMessageLevel::error);
        EXPECT_EQ(note()->text, en->enterAQuantityFrom1To());
        EXPECT_FALSE(panel->state().busy);
    }
    EXPECT_TRUE(calls(u"lodan_venue_bill_add_line"_s).isEmpty());

    // The spaces are trimmed, and the quantity goes out as the number 5, not as text.
    EXPECT_TRUE(runTask(panel->addBillLine(priceItem("p1"), u" 5 "_s)));
    const QJsonObject sent = calls(u"lodan_venue_bill_add_line"_s).last().json();
    EXPECT_EQ(sent.value(u"p_org"_s), u"org1"_s);
    EXPECT_EQ(sent.value(u"p_visit"_s), u"v1"_s);
    EXPECT_EQ(sent.value(u"p_price_item_id"_s), u"p1"_s);
    EXPECT_EQ(sent.value(u"p_qty"_s), QJsonValue(5));
    EXPECT_EQ(clientIdOf(calls(u"lodan_venue_bill_add_line"_s).last()).size(), 36);
    EXPECT_FALSE(note()) << "a write clears the last note";
    EXPECT_EQ(changedCalls, 1);
    EXPECT_EQ(calls(u"lodan_venue_bill_get"_s).size(), 1) << "the bill is reloaded after the write";
}

TEST_F(BillPanelFixture, ARetriedAddLineKeepsItsClientIdSoTheServerCanRecogniseIt)
{
    startedPanel();
    // The first attempt runs out of time: the server may have taken it.
    server.onceRpc(u"lodan_venue_bill_add_line"_s, FakeReply::json(QJsonObject {}).after(800ms));
    // Answers from the second call on, once the delayed one-time reply has been used.
    server.onRpc(u"lodan_venue_bill_add_line"_s, FakeReply::databaseError(u"bad_input"_s));
    EXPECT_FALSE(runTask(panel->addBillLine(priceItem("p1"), u"2"_s)));
    ASSERT_TRUE(note());
    EXPECT_EQ(note()->level, kit::LodanMessageLevel::error);
    EXPECT_FALSE(runTask(panel->addBillLine(priceItem("p1"), u"2"_s)));
    server.onRpc(u"lodan_venue_bill_add_line"_s, QJsonObject {});
    EXPECT_TRUE(runTask(panel->addBillLine(priceItem("p1"), u"3"_s)));
    EXPECT_TRUE(runTask(panel->addBillLine(priceItem("p1"), u"3"_s)));

    // Calls 0 and 1 both ask for p1 times 2 and both fail, so they share an id, and the server can
    // tell a repeat from a second sale. Call 2 asks for 3 and gets a new id. Call 3 equals call 2,
    // but that one succeeded, which ended the reuse.
    const QList<FakeRequest> sent = calls(u"lodan_venue_bill_add_line"_s);
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(clientIdOf(sent[0]), clientIdOf(sent[1])) << "same item and quantity: a repeat";
    EXPECT_NE(clientIdOf(sent[1]), clientIdOf(sent[2])) << "another quantity: another write";
    EXPECT_NE(clientIdOf(sent[2]), clientIdOf(sent[3])) << "after a success the next add is new";
}

TEST_F(BillPanelFixture, ShotsKeyTheirClientIdByTypeAndDirection)
{
    startedPanel();
    server.onRpc(u"lodan_venue_shot_add"_s, QJsonObject {});
    runTask(panel->addShot(ammo("9mm"), 1));
    runTask(panel->addShot(ammo("9mm"), 1));
    // From here on each shot fails, so the id of the 9mm, -1 entry is held for the retry. Type 22
    // has the same direction but another key, and so gets its own id.
    server.onRpc(u"lodan_venue_shot_add"_s, FakeReply::databaseError(u"not_found"_s));
    runTask(panel->addShot(ammo("9mm"), -1));
    runTask(panel->addShot(ammo("9mm"), -1));
    runTask(panel->addShot(ammo("22"), -1));

    const QList<FakeRequest> sent = calls(u"lodan_venue_shot_add"_s);
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(sent[0].json().value(u"p_delta"_s), QJsonValue(1));
    EXPECT_EQ(sent[2].json().value(u"p_delta"_s), QJsonValue(-1));
    EXPECT_EQ(sent[4].json().value(u"p_ammo_type_id"_s), u"22"_s);
    const auto id = [&](int i) { return clientIdOf(sent[i], "p_client_entry_id"); };
    EXPECT_NE(id(0), id(1)) << "two confirmed taps are two entries";
    EXPECT_EQ(id(2), id(3)) << "a failed tap tried again is the same entry";
    EXPECT_NE(id(3), id(4));
}

TEST_F(BillPanelFixture, OneWriteAtATime)
{
    startedPanel();
    server.onRpc(u"lodan_venue_visit_set_lane"_s, FakeReply::json(QJsonObject {}).after(150ms));
    // A QCoro task runs at once up to its first suspension, so busy is already set when this call
    // returns, without a turn of the event loop.
    QCoro::Task<bool> first = panel->setVisitLane(u"L2"_s);
    EXPECT_TRUE(panel->state().busy);
    // Tried while the lane call is still waiting for its 150 ms answer: it returns false and sends
    // nothing.
    EXPECT_FALSE(runTask(panel->setVisitCustomerKind(u"adult"_s)));
    EXPECT_FALSE(note()) << "a refusal while busy is silent";
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_FALSE(panel->state().busy);
    EXPECT_EQ(calls(u"lodan_venue_visit_set_lane"_s).size(), 1);
    EXPECT_TRUE(calls(u"lodan_venue_visit_set_customer_kind"_s).isEmpty());
}

TEST_F(BillPanelFixture, EmptyChoicesClearAndEveryWriteCarriesItsParameters)
{
    startedPanel();
    for (const char* f : { "lodan_venue_visit_set_customer_kind", "lodan_venue_visit_set_lane",
             "lodan_venue_visit_set_tag", "lodan_venue_visit_set_instructor" })
        server.onRpc(QString::fromUtf8(f), QJsonObject {});
    // An empty string and, for the instructor, nullopt both stand for no choice.
    runTask(panel->setVisitCustomerKind(u""_s));
    runTask(panel->setVisitCustomerKind(u"junior"_s));
    runTask(panel->setVisitLane(u""_s));
    VenueTag tag;
    tag.id = u"t1"_s;
    runTask(panel->setVisitTag(tag, false));
    runTask(panel->setVisitInstructor(std::nullopt));
    runTask(panel->setVisitInstructor(u"p7"_s));

    // Whole objects are compared with this one, so a cleared value sent as null or as an empty
    // string would fail too.
    const QJsonObject base { { u"p_org"_s, u"org1"_s }, { u"p_visit"_s, u"v1"_s } };
    const auto with = [&](const char* key, const QJsonValue& value) {
        QJsonObject o = base;
        o.insert(QString::fromUtf8(key), value);
        return o;
    };
    // None is left out of the call; the server reads a missing value as cleared.
    EXPECT_EQ(calls(u"lodan_venue_visit_set_customer_kind"_s)[0].json(), base);
    EXPECT_EQ(
        calls(u"lodan_venue_visit_set_customer_kind"_s)[1].json(), with("p_customer_kind_id", u"junior"_s));
    EXPECT_EQ(calls(u"lodan_venue_visit_set_lane"_s)[0].json(), base);
    QJsonObject tagCall = with("p_tag", u"t1"_s);
    // False is sent explicitly, because here it is a value, tag off, and not a missing choice.
    tagCall.insert(u"p_on"_s, false);
    EXPECT_EQ(calls(u"lodan_venue_visit_set_tag"_s)[0].json(), tagCall);
    EXPECT_EQ(calls(u"lodan_venue_visit_set_instructor"_s)[0].json(), base);
    EXPECT_EQ(calls(u"lodan_venue_visit_set_instructor"_s)[1].json(), with("p_person", u"p7"_s));
    EXPECT_EQ(changedCalls, 6);
}

TEST_F(BillPanelFixture, AFailedWriteShowsItsTextReloadsAndOnlyAStaleReferenceMarksTheCatalogue)
{
    int catalogRefreshes = 0;
    inputs.refreshCatalog = [&]() -> QCoro::Task<void> {
        ++catalogRefreshes;
        co_return;
    };
    startedPanel();
    // The codes all answer the same lane call, so it is the code and not the action that marks the
    // catalogue stale. bad_price_item is recognised even with ":p1" after it.
    const struct {
        const char* code;
        bool stale;
    } cases[] = { { "bad_lane", true }, { "bad_price_item:p1", true }, { "bad_tag", false },
        { "bad_input", false }, { "bill_changed", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        server.onRpc(u"lodan_venue_visit_set_lane"_s, FakeReply::databaseError(QString::fromUtf8(c.code)));
        // Taken anew in each case, since the reloads of earlier cases are still in the list.
        const qsizetype loadsBefore = calls(u"lodan_venue_bill_get"_s).size();
        EXPECT_FALSE(runTask(panel->setVisitLane(u"L9"_s)));
        EXPECT_FALSE(panel->state().busy);
        ASSERT_TRUE(note());
        EXPECT_EQ(note()->level, kit::LodanMessageLevel::error);
        EXPECT_FALSE(note()->text.isEmpty());
        EXPECT_EQ(panel->state().catalogStale, c.stale);
        EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_bill_get"_s).size() == loadsBefore + 1; }));
        if (c.stale) {
            // The banner's refresh clears it and reloads; the automatic refetch left it up.
            EXPECT_TRUE(waitUntil([&] { return catalogRefreshes > 0; }));
            // Also readies the next case: bad_tag expects the mark to be down, and it would still
            // be up from bad_price_item.
            runTask(panel->refreshCatalog());
            EXPECT_FALSE(panel->state().catalogStale);
        }
    }
    // The panel reloads its own bill after a failure, but the owner is told only about writes that
    // went through.
    EXPECT_EQ(changedCalls, 0);
}

TEST_F(BillPanelFixture, AWriteWhoseReloadFailsStillCountsAsDoneWithAWarning)
{
    startedPanel();
    server.onRpc(u"lodan_venue_visit_set_lane"_s, QJsonObject {});
    // Set after startedPanel(), whose own load needs a bill that arrives.
    server.onRpc(u"lodan_venue_bill_get"_s, FakeReply::dropped());
    // The server took the write, so the result is true and the owner is told. Only the bill on
    // screen is out of date, hence a warning and not an error.
    EXPECT_TRUE(runTask(panel->setVisitLane(u"L2"_s)));
    ASSERT_TRUE(note());
    EXPECT_EQ(note()->level, kit::LodanMessageLevel::warn);
    EXPECT_EQ(note()->text, en->couldNotRefreshTheListShowing());
    EXPECT_EQ(changedCalls, 1);
}

TEST_F(BillPanelFixture, StornoAsksForAReasonAndSendsNothingWithoutOne)
{
    std::optional<QString> answer;
    bool askedWithVisitLeft = false;
    // The stub reads answer at the moment it is asked, so one panel can first meet a dismissed
    // dialog (nullopt) and later a given reason.
    inputs.dialogs.stornoReason = [&](VenueBillLine, bool visitLeft) -> QCoro::Task<std::optional<QString>> {
        askedWithVisitLeft = visitLeft;
        co_return answer;
    };
    // Registered before the panel starts, so that the loaded bill says the visit has left; the
    // dialog receives that as visitLeft.
    server.onRpc(u"lodan_venue_bill_get"_s, billReply(3, 5000, u"left"_s));
    startedPanel();
    server.onRpc(u"lodan_venue_bill_storno_line"_s, QJsonObject {});
    VenueBillLine line;
    line.id = u"l7"_s;
    runTask(panel->stornoBillLine(line));
    EXPECT_TRUE(askedWithVisitLeft);
    EXPECT_TRUE(calls(u"lodan_venue_bill_storno_line"_s).isEmpty());
    EXPECT_FALSE(panel->state().busy);

    answer = u"wrong item"_s;
    runTask(panel->stornoBillLine(line));
    EXPECT_EQ(calls(u"lodan_venue_bill_storno_line"_s).last().json(),
        (QJsonObject {
            { u"p_org"_s, u"org1"_s }, { u"p_line_id"_s, u"l7"_s }, { u"p_reason"_s, u"wrong item"_s } }));
}

TEST_F(BillPanelFixture, LeavingBeforeTheBillArrivesAsksWithThePoolRowsDueAmount)
{
    std::optional<qint64> askedDue;
    bool confirm = false;
    inputs.dialogs.confirmLeave = [&](qint64 due) -> QCoro::Task<bool> {
        askedDue = due;
        co_return confirm;
    };
    // The pool row says 4200 and the server's bill 5000, so the amount asked about shows which of
    // the two was used.
    inputs.visit.bill
        = VenueBillSummary { .state = u"open"_s, .totalCents = 4200, .paidCents = 0, .dueCents = 4200 };
    server.onRpc(u"lodan_venue_bill_get"_s, FakeReply::json(billReply(3, 5000)).after(3s));
    server.onRpc(u"lodan_venue_visit_leave"_s, QJsonObject {});
    makePanel();
    runTask(panel->confirmLeaveVisit());
    EXPECT_EQ(askedDue, 4200) << "not 'nothing to pay' while the pool row shows money due";
    EXPECT_TRUE(calls(u"lodan_venue_visit_leave"_s).isEmpty());

    // Replaces the delayed answer. Once the bill is loaded it takes precedence over the pool row,
    // and the question names 5000.
    server.onRpc(u"lodan_venue_bill_get"_s, billReply(3, 5000));
    runTask(panel->loadBill(true));
    confirm = true;
    runTask(panel->confirmLeaveVisit());
    EXPECT_EQ(askedDue, 5000);
    EXPECT_EQ(calls(u"lodan_venue_visit_leave"_s).size(), 1);
    EXPECT_EQ(changedCalls, 1);
    EXPECT_EQ(closeCalls, 1);

    // With neither a loaded bill nor a pool summary the amount falls back to 0. A new panel is
    // made because the old one still holds the bill loaded above.
    inputs.visit.bill.reset();
    makePanel();
    runTask(panel->confirmLeaveVisit());
    EXPECT_EQ(askedDue, 0);
}

TEST_F(BillPanelFixture, AnyPaymentOutcomeReloadsAndTellsTheOwner)
{
    std::optional<QString> method;
    // The payment dialog returns nothing, so the panel cannot tell paid from cancelled and has to
    // reload and report in either case.
    inputs.dialogs.payment = [&](QString m, VenueBill bill) -> QCoro::Task<void> {
        method = m;
        EXPECT_EQ(bill.dueCents, 5000);
        co_return;
    };
    makePanel();
    runTask(panel->openPaymentDialog(u"card"_s));
    EXPECT_FALSE(method) << "no payment without a bill";

    runTask(panel->loadBill(true));
    // Forgets the loads so far, so the single bill call counted below is the one made after the
    // dialog closed.
    server.clearRequests();
    runTask(panel->openPaymentDialog(u"mixed"_s));
    EXPECT_EQ(method, u"mixed"_s);
    EXPECT_EQ(calls(u"lodan_venue_bill_get"_s).size(), 1);
    EXPECT_EQ(changedCalls, 1);
}

TEST_F(BillPanelFixture, TagsEditorReloadsTheLabelsOnlyWhenItChangedSomething)
{
    bool changed = false;
    inputs.dialogs.tagsEditor = [&]() -> QCoro::Task<bool> { co_return changed; };
    startedPanel();
    runTask(panel->openTagsEditorThenReloadLabels());
    EXPECT_TRUE(calls(u"lodan_venue_visit_labels_get"_s).isEmpty());
    // The stub holds this flag by reference, so the same panel now hears of a change. The single
    // labels call counted below belongs to this second run.
    changed = true;
    runTask(panel->openTagsEditorThenReloadLabels());
    EXPECT_EQ(calls(u"lodan_venue_visit_labels_get"_s).size(), 1);
}

TEST(BillPanelRequestIds, ReuseOnlyUnderTheSameKey)
{
    // With no earlier request there is nothing to reuse, so a new id is made and stored beside its
    // key. The caller has to keep the returned value, since a retry is recognised by passing it
    // back in.
    const VenueInFlightRequest first = reuseOrNewRequestId(std::nullopt, u"p1|2"_s);
    EXPECT_EQ(first.key, u"p1|2"_s);
    // Compares the whole value, so key and id must both carry over unchanged.
    EXPECT_EQ(reuseOrNewRequestId(first, u"p1|2"_s), first);
    // Only the part after the bar differs, and that is enough for a new id.
    const VenueInFlightRequest other = reuseOrNewRequestId(first, u"p1|3"_s);
    EXPECT_EQ(other.key, u"p1|3"_s);
    EXPECT_NE(other.clientId, first.clientId);
}

} // namespace
