/*
 * Covers shots that wait for a decision, from reading the server's JSON, through the dialog where
 * each is approved or rejected, to the button that shows how many are waiting. The reading tests
 * call the parsers directly. The others reuse the cash desk fixture for its server, scope and
 * host, register their own list of shots, and check both the widgets and the requests sent.
 */
#include "cashier/PendingShots.h"

#include "cashier/CashDeskScreenFixture.h"
#include "cashier/PendingViews.h"
#include "core/json/FieldDecodeError.h"
#include "support/ScreenChecks.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST(PendingShots, ListCountIsNeverBelowItsItemsAndOddItemsFail)
{
    // The count is the larger of the reported number and the items read. In the third case the 7
    // is skipped as it is no object, which leaves 3 items, so the reported 2 is raised to 3. A
    // count given as text is read as a number.
    const struct {
        const char* reply;
        qint64 count;
        qsizetype items;
    } cases[] = {
        { R"({"count": 5, "items": [{"id": "a"}, {"id": "b"}, {"id": "c"}]})", 5, 3 },
        { R"({"items": [{"id": "a"}, {"id": "b"}, {"id": "c"}]})", 3, 3 },
        { R"({"count": 2, "items": [{"id": "a"}, 7, {"id": "b"}, {"id": "c"}]})", 3, 3 },
        { R"({"count": "4"})", 4, 0 },
        { R"({})", 0, 0 },
    };
    for (const auto& c : cases) {
        const VenuePendingList list = readPendingList(jsonObject(c.reply));
        EXPECT_EQ(list.count, c.count) << c.reply;
        EXPECT_EQ(list.items.size(), c.items) << c.reply;
    }
    // A single odd entry is skipped, but an `items` that is no array at all makes the whole read
    // fail.
    EXPECT_THROW(readPendingList(jsonObject(R"({"items": {"id": "a"}})")), FieldDecodeError);

    // Names are trimmed and empty parts dropped, so " Anna " with an empty last name gives "Anna"
    // without a trailing space. A delta given as text is read as a number, and a time that cannot
    // be parsed stays empty.
    const VenuePendingShot shot = readPendingShot(jsonObject(R"({"id": "s1", "visit_first_name": " Anna ",
        "visit_last_name": "", "bill_state": "void", "delta": "-2", "actor_kind": "helper",
        "actor_first_name": "Jan", "actor_last_name": "Nowak", "received_at": "2026-12-31T08:00:00Z", "client_at": "x"})"));
    EXPECT_EQ(shot.visitName, u"Anna"_s);
    EXPECT_EQ(shot.billState, PendingShotBillState::voided);
    EXPECT_EQ(shot.delta, -2);
    EXPECT_TRUE(shot.helper);
    EXPECT_EQ(shot.actorName, u"Jan Nowak"_s);
    EXPECT_TRUE(shot.receivedAt);
    EXPECT_FALSE(shot.clientAt);
    // Only the exact text "paid" may count as paid; "Paid" with a capital does not.
    for (const char* state : { "open", "", "Paid", "closed" })
        EXPECT_NE(readPendingBillState(QJsonValue(QString::fromLatin1(state))), PendingShotBillState::paid)
            << state;
}

struct PendingFlow : CashDeskScreenFixture {
    QList<FakeRequest> calls(const QString& f) const { return server.requestsTo(FakeBackend::rpcPath(f)); }
};

TEST_F(PendingFlow, OneDecisionAtATimeApproveWithoutReasonAndNotFoundWordedAsSuch)
{
    // The reported count of 4 exceeds the 2 items sent, which brings up the row about further
    // entries. Only s2 belongs to a paid bill, so only s2 gets the closed-bill note.
    server.onRpc(u"lodan_venue_pending_shots_list"_s, jsonObject(R"({"count": 4, "items": [
        {"id": "s1", "visit_first_name": "Anna", "visit_last_name": "Nowak", "ammo_name": "9 mm", "delta": 4,
         "lane_name": "Oś 2", "actor_kind": "helper", "actor_first_name": "Jan", "station_label": "Telefon 3",
         "received_at": "2026-12-31T19:05:00Z", "bill_state": "open"},
        {"id": "s2", "visit_first_name": "Ewa", "ammo_name": "", "delta": -2, "actor_first_name": "Kasia",
         "bill_state": "paid", "client_at": "2026-12-31T18:59:00Z"}]})"));
    // The first decision is answered only once the test has tried a second one meanwhile.
    server.onceRpc(u"lodan_venue_pending_shot_decide"_s, FakeReply::json(QJsonObject {}).held());
    setLanguage(QLocale::Polish);
    host.root.resize(900, 900);
    host.show();
    int decided = 0;
    auto* dialog = new VenuePendingDialog(&host.root, u"org1"_s, u"venue1"_s, [&] { ++decided; });
    dialog->open();
    ASSERT_TRUE(waitUntil([&] { return dialog->controller()->state().list.has_value(); }));
    drainEvents();
    EXPECT_TRUE(screenshotLooksRight(dialog, u"pending_dialog"_s, u"pl"_s));
    EXPECT_NE(dialog->findChild<QWidget*>(u"venue-pending-more"_s), nullptr);
    EXPECT_NE(dialog->findChild<QWidget*>(u"venue-pending-bill-closed-s2"_s), nullptr);
    EXPECT_EQ(dialog->findChild<QWidget*>(u"venue-pending-bill-closed-s1"_s), nullptr);

    dialog->findChild<QPushButton*>(u"venue-pending-approve-s1"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return dialog->controller()->state().decidingId.has_value(); }));
    drainEvents();
    EXPECT_FALSE(dialog->findChild<QPushButton*>(u"venue-pending-approve-s2"_s)->isEnabled());
    // Waits until the request for s1 has reached the server, so the held reply belongs to it and
    // not to the attempt for s2.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_pending_shot_decide"_s).size() == 1; }));
    // The button for s2 is disabled by now, so the controller is called directly to show that it
    // refuses a second decision on its own.
    runTask(dialog->controller()->decidePendingShot(VenuePendingShot { .id = u"s2"_s }, true));
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return decided == 1; }));
    ASSERT_EQ(calls(u"lodan_venue_pending_shot_decide"_s).size(), 1) << "the second decision did nothing";
    EXPECT_EQ(calls(u"lodan_venue_pending_shot_decide"_s).first().json(),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_id"_s, u"s1"_s },
            { u"p_approve"_s, true } }));
    EXPECT_TRUE(dialog->controller()->state().doneText);

    server.onRpc(u"lodan_venue_pending_shot_decide"_s, FakeReply::databaseError(u"not_found"_s));
    // A reason made of spaces counts as none, so p_reason is left out of the request instead of
    // being sent blank.
    runTask(dialog->controller()->decidePendingShot(VenuePendingShot { .id = u"s2"_s }, false, u"   "_s));
    EXPECT_EQ(calls(u"lodan_venue_pending_shot_decide"_s).last().json().contains(u"p_reason"_s), false);
    EXPECT_EQ(
        dialog->controller()->state().decisionError, venueLocalizationsOf(dialog).thisEntryIsNoLongerOn());
    EXPECT_EQ(decided, 2) << "a failed decision refreshes the pool too";
    dialog->done(0);
    delete dialog;
}

TEST_F(PendingFlow, TheButtonTakesNoRoomWithoutWaitingEntries)
{
    server.onRpc(u"lodan_venue_pending_shots_list"_s, QJsonObject { { u"count"_s, 3 } });
    host.show();
    // The 60 ms period lets the button ask again by itself, so the refusal set below reaches it
    // without any action by the test.
    auto* button = host.add(new VenuePendingButton(u"org1"_s, u"venue1"_s, {}, &host.root, 60ms));
    ASSERT_TRUE(waitUntil([&] { return button->shownCount() == 3; }));
    EXPECT_TRUE(button->isVisible());
    server.onRpc(u"lodan_venue_pending_shots_list"_s, FakeReply::databaseError(u"forbidden"_s));
    // After a failed refresh the button drops the earlier 3 and hides, unlike the bill panel,
    // which keeps showing its last bill.
    ASSERT_TRUE(waitUntil([&] { return button->shownCount() == 0; }));
    EXPECT_FALSE(button->isVisible());
}

} // namespace
