/*
 * Exercises the booking detail controller, the problem-fix helpers and the copy helpers against a
 * fake server, and checks the JSON that goes out. A test registers replies on the server, runs an
 * action and then reads the recorded requests. The two questions a controller may ask are answered
 * from fixture members, which a test can change between actions. Prompts and change reports are
 * collected in lists, so a test can also show that something did not happen. A reply has to be
 * registered before the action that needs it.
 */
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "schedule/BookingDetailController.h"
#include "schedule/CopyBookingDialog.h"
#include "schedule/ProblemFixButtons.h"
#include "schedule/ScheduleDayFixtures.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/NetworkReplies.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Members are built from top to bottom and destroyed in reverse. The backend needs the server's
// address, the rpc client and the reply counter need the backend, and the controller comes last so
// that it goes before everything its callbacks and parent refer to.
struct DetailFixture : ::testing::Test {
    KitTestHost host;
    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    ScheduleRpc rpc = std::make_shared<RpcClient>(backend);
    NetworkReplies replies { backend->networkAccessManager() };
    // Read when the question is asked, not when the controller is opened, so one controller can be
    // refused first and accepted later.
    bool confirm = true;
    // Differs from the "one" that a booking without a series sends, so a test can see that the
    // answer was passed on.
    std::optional<QString> scope = u"following"_s;
    // Takes both the messages of the cancel question and the titles of the scope question, so
    // comparing the whole list also shows which of the two was asked.
    QStringList asked;
    QList<std::optional<QString>> changes;
    std::unique_ptr<BookingDetailController> detail;

    // Loads the booking before it returns, so the reply for lodan_venue_booking_get has to be
    // registered first. A second call would destroy the earlier controller and leave references to
    // it dangling.
    BookingDetailController& open(const QString& id, const ScheduleDay& day)
    {
        BookingDetailController::Dependencies deps;
        deps.org = u"o1"_s;
        deps.venue = u"v1"_s;
        deps.rpc = [this] { return rpc; };
        deps.confirmCancel = [this](QString, QString message) -> QCoro::Task<bool> {
            asked.append(message);
            const bool answer = confirm;
            co_return answer;
        };
        deps.askSeriesScope = [this](QString title) -> QCoro::Task<std::optional<QString>> {
            asked.append(title);
            std::optional<QString> answer = scope;
            co_return answer;
        };
        deps.onChanged = [this](std::optional<QString> text) { changes.append(text); };
        detail = std::make_unique<BookingDetailController>(id, day, std::move(deps), &host.root);
        runTask(detail->load());
        return *detail;
    }

    // Counts from the start of the test, the first load included, so one reload shows as a size of
    // 2.
    QList<FakeRequest> calls(const QString& f) const { return server.requestsTo(FakeBackend::rpcPath(f)); }
};

// The extra text is spliced in before the closing brace, so it has to begin with a comma. Text
// that breaks the JSON gives an empty object, not an error.
QJsonObject booking(const char* extra = "")
{
    return QJsonDocument::fromJson(
        QByteArray(R"({"id": "b5", "day": "2025-03-12", "starts": "14:00", "ends": "15:30",
        "kind_id": "k2", "lane_ids": ["l1", "l3"], "version": 4)")
        + extra + "}")
        .object();
}

} // namespace

TEST_F(DetailFixture, ACancelAsksFirstAndSendsTheLoadedVersion)
{
    server.onRpc(u"lodan_venue_booking_get"_s, booking());
    server.onRpc(u"lodan_venue_booking_cancel"_s, QJsonValue());
    BookingDetailController& d = open(u"b5"_s, busyScheduleDay(u"2025-03-12"_s, true));
    confirm = false;
    runTask(d.cancel());
    EXPECT_EQ(asked, QStringList { u"Cancel the 14:00 booking?"_s });
    EXPECT_TRUE(calls(u"lodan_venue_booking_cancel"_s).isEmpty());
    confirm = true;
    runTask(d.cancel());
    // Version 4 comes from the loaded booking, and the scope is "one" because it has no series.
    // Comparing the whole object also catches an extra or missing key.
    EXPECT_EQ(calls(u"lodan_venue_booking_cancel"_s).last().json(),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s }, { u"p_id"_s, u"b5"_s },
            { u"p_version"_s, 4 }, { u"p_scope"_s, u"one"_s } }));
    // One entry after two attempts: the refused one reported nothing.
    EXPECT_EQ(changes, (QList<std::optional<QString>> { u"Booking cancelled"_s }));
}

TEST_F(DetailFixture, ASeriesBookingAsksTheScopeAndAChangedBookingReloads)
{
    server.onRpc(u"lodan_venue_booking_get"_s, booking(R"(, "series_id": "s1")"));
    server.onRpc(u"lodan_venue_booking_cancel"_s, FakeReply::databaseError(u"booking_changed"_s));
    BookingDetailController& d = open(u"b5"_s, busyScheduleDay(u"2025-03-12"_s, true));
    runTask(d.cancel());
    // A single entry shows that the scope question replaces the confirmation and does not come on
    // top of it.
    EXPECT_EQ(asked, QStringList { u"Cancel booking"_s });
    EXPECT_EQ(calls(u"lodan_venue_booking_cancel"_s).last().json().value(u"p_scope"_s), u"following"_s);
    EXPECT_TRUE(d.actionError().has_value());
    // The reload may still be under way when cancel returns, hence the wait. The first of the two
    // requests came from open().
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_booking_get"_s).size() == 2; }));
    EXPECT_TRUE(changes.isEmpty());

    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"b5"_s } });
    runTask(d.acceptCapacity());
    const QJsonObject accepted = calls(u"lodan_venue_booking_save"_s).last().json();
    // Accepting the capacity changes no field, so the patch is empty and the flag alone carries
    // the decision.
    EXPECT_EQ(accepted.value(u"p_booking"_s), QJsonObject {});
    EXPECT_EQ(accepted.value(u"p_accept_capacity"_s), true);
    EXPECT_EQ(accepted.value(u"p_version"_s), 4);
    // The failed cancel left no entry, and accepting reports a change without a text.
    EXPECT_EQ(changes, (QList<std::optional<QString>> { std::nullopt }));
}

TEST_F(DetailFixture, TheSameVersionOnARefreshDoesNotReload)
{
    server.onRpc(u"lodan_venue_booking_get"_s, booking());
    ScheduleDay day = busyScheduleDay(u"2025-03-12"_s, true);
    BookingDetailController& d = open(u"b5"_s, day);
    d.setInputs(u"b5"_s, day);
    // A reload would have sent its request at once.
    EXPECT_EQ(replies.inFlight(), 0);
    // Gives queued work a chance to run, so that a reload which was merely postponed would be
    // counted below.
    drainEvents();
    EXPECT_EQ(calls(u"lodan_venue_booking_get"_s).size(), 1);
    // Version 2 is lower than the 4 of the loaded booking and still brings a reload, so the day's
    // version need not be higher than the one shown.
    day.bookings[4].version = 2;
    d.setInputs(u"b5"_s, day);
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_booking_get"_s).size() == 2; }));
    d.setInputs(u"b1"_s, day); // another booking: shown afresh
    // Checked straight after the switch: the old booking's data must be gone before the new reply
    // is in.
    EXPECT_FALSE(d.detail().has_value());
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_booking_get"_s).size() == 3; }));
}

TEST_F(DetailFixture, FixesSaveWithTheDaysVersionAndAreLabelledByWhatTheyDo)
{
    ScheduleDay day = busyScheduleDay(u"2025-03-12"_s, true);
    ScheduleProblem problem { u"lane_inactive"_s, u"b6"_s,
        { ScheduleProblemFix { u"move_lanes"_s, { u"l2"_s, u"gone"_s }, std::nullopt },
            ScheduleProblemFix { u"set_instructor"_s, {}, u"p1"_s },
            ScheduleProblemFix { u"accept_capacity"_s, {}, std::nullopt } } };
    const VenueLocalizations& texts = venueLocalizationsOf(&host.root);
    const SchedulePersonNames names { { u"p1"_s, u"Agnieszka W."_s } };
    // The id "gone" has no lane to name, so the label leaves it out, while the save below still
    // sends both ids.
    EXPECT_EQ(problemFixLabel(texts, day, names, problem.fixes[0]), u"Move to: Lane 2"_s);
    EXPECT_EQ(problemFixLabel(texts, day, names, problem.fixes[1]), u"Assign instructor: Agnieszka W."_s);

    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"b6"_s } });
    runTask(applyProblemFix(rpc, u"o1"_s, u"v1"_s, day, problem, problem.fixes[0]));
    QJsonObject sent = calls(u"lodan_venue_booking_save"_s).last().json();
    EXPECT_EQ(
        sent.value(u"p_booking"_s), (QJsonObject { { u"lane_ids"_s, QJsonArray { u"l2"_s, u"gone"_s } } }));
    EXPECT_EQ(sent.value(u"p_version"_s), 1);
    day.bookings[5].version = 3; // a refresh brought a new version
    // The problem is the same object as before, so the new version can only come from the day,
    // where b6 stands at position 5.
    runTask(applyProblemFix(rpc, u"o1"_s, u"v1"_s, day, problem, problem.fixes[2]));
    sent = calls(u"lodan_venue_booking_save"_s).last().json();
    EXPECT_EQ(sent.value(u"p_version"_s), 3);
    EXPECT_EQ(sent.value(u"p_accept_capacity"_s), true);

    // In the detail panel the overload fix is left out; the keys tell equal actions apart by position.
    ProblemFixButtons buttons({ .org = u"o1"_s,
                                  .venue = u"v1"_s,
                                  .day = day,
                                  .names = names,
                                  .problem = problem,
                                  .offerOverloadFix = false,
                                  .rpc = [this] { return rpc; },
                                  .afterFix = {} },
        &host.root);
    // The key joins the problem's code, the action, the booking's id and the position of the fix
    // in the list.
    EXPECT_NE(buttons.findChild<QWidget*>(u"sch-fix-lane_inactive-move_lanes-b6-0"_s), nullptr);
    EXPECT_NE(buttons.findChild<QWidget*>(u"sch-fix-lane_inactive-set_instructor-b6-1"_s), nullptr);
    EXPECT_EQ(buttons.findChild<QWidget*>(u"sch-fix-lane_inactive-accept_capacity-b6-2"_s), nullptr);
}

TEST_F(DetailFixture, CopiesAreProposedAWeekOnAndSavedAsNewBookings)
{
    const QDate wednesday(2026, 3, 11);
    // The target is a week after the booking, moved on by whole weeks while it lies before today,
    // the 11th. From the 2nd, one week gives the 9th, which is past, so the 16th is proposed. From
    // the 4th it gives the 11th, and today itself is allowed. A day that cannot be read gives a
    // week from today, the 18th.
    const std::pair<const char*, QDate> cases[] = {
        { "2026-03-02", QDate(2026, 3, 16) },
        { "2026-03-13", QDate(2026, 3, 20) },
        { "2026-03-04", wednesday },
        { "x", QDate(2026, 3, 18) },
    };
    for (const auto& [day, target] : cases) {
        BookingDetail detail;
        detail.booking.day = QString::fromLatin1(day);
        EXPECT_EQ(initialCopyTarget(detail, wednesday), target) << day;
    }

    // Both lane lists are filled, so the test can tell that a cancelled booking is copied with l2
    // from lane_ids_cancelled and not with l1 and l3.
    BookingDetail detail
        = readBookingDetail(booking(R"(, "state": "cancelled", "lane_ids_cancelled": ["l2"])"));
    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"c1"_s }, { u"version"_s, 1 } });
    EXPECT_EQ(runTask(copyBookingToDay(rpc, u"o1"_s, u"v1"_s, detail, QDate(2026, 3, 19))).id, u"c1"_s);
    const QJsonObject sent = calls(u"lodan_venue_booking_save"_s).last().json();
    // An id or a version would tie the save to the cancelled original.
    EXPECT_FALSE(sent.contains(u"p_id"_s));
    EXPECT_FALSE(sent.contains(u"p_version"_s));
    EXPECT_EQ(sent.value(u"p_booking"_s).toObject().value(u"day"_s), u"2026-03-19"_s);
    EXPECT_EQ(sent.value(u"p_booking"_s).toObject().value(u"lane_ids"_s), (QJsonArray { u"l2"_s }));
}
