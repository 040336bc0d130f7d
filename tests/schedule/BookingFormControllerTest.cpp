/*
 * Drives the booking form controller without its widgets, against a fake server. Opening a form
 * requests a suggestion of free lanes and instructors, and its answer arrives later, so most tests
 * wait for it before they touch the form. Setters then change the state, and save either reports
 * an error, closes the form or sends a request whose JSON is compared. Callbacks record what was
 * saved, asked or closed. The fixture registers default replies, which a test replaces when it
 * needs a refusal or a slow answer.
 */
#include "schedule/BookingFormController.h"

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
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

// The form is declared last and so destroyed first, while the members its callbacks write to, and
// the root it is given, still exist.
struct FormFixture : ::testing::Test {
    KitTestHost host;
    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    ScheduleRpc rpc = std::make_shared<RpcClient>(backend);
    NetworkReplies replies { backend->networkAccessManager() };
    // An empty optional stands for a dismissed question. It is read when the question is asked, so
    // a test can change it between two saves.
    std::optional<QString> scopeAnswer = u"one"_s;
    QStringList scopeQuestions;
    QList<std::pair<BookingSaveResult, QDate>> saved;
    QStringList changedTexts;
    int closed = 0;
    std::unique_ptr<BookingFormController> form;

    FormFixture()
    {
        // l3 comes before l1 on purpose: a form that takes l3 follows the server's order, and one
        // that took l1 would follow the order of the lanes. l2 is reported as taken and l4 is not
        // mentioned at all.
        server.onRpc(u"lodan_venue_schedule_suggest"_s,
            QJsonObject { { u"free_lane_ids"_s, QJsonArray { u"l3"_s, u"l1"_s } },
                { u"lanes"_s,
                    QJsonArray { QJsonObject { { u"lane_id"_s, u"l2"_s }, { u"state"_s, u"taken"_s } } } },
                { u"instructors"_s,
                    QJsonArray { QJsonObject { { u"person_id"_s, u"p1"_s }, { u"free"_s, true } } } } });
        server.onRpc(
            u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"new1"_s }, { u"version"_s, 1 } });
    }

    // Without a booking the form makes a new one; with one it edits it. Returns without waiting
    // for the first suggestion. A second call would destroy the earlier form.
    BookingFormController& open(std::optional<BookingDetail> booking = std::nullopt,
        std::optional<BookingFormPrefill> prefill = std::nullopt)
    {
        BookingFormInputs in;
        in.org = u"o1"_s;
        in.venue = u"v1"_s;
        in.day = busyScheduleDay(u"2025-03-12"_s, true);
        in.names = { { u"p1"_s, u"Agnieszka Wiśniewska"_s } };
        in.tabDay = QDate(2025, 3, 12);
        in.firstDay = QDate(2025, 3, 12);
        // The range runs from 09:00 to 19:00, in minutes from midnight.
        in.rangeStart = 540;
        in.rangeEnd = 1140;
        in.defaultStart = u"09:00"_s;
        in.booking = std::move(booking);
        in.prefill = std::move(prefill);
        BookingFormController::Dependencies deps;
        deps.rpc = [this] { return rpc; };
        deps.askSeriesScope = [this](QString title) -> QCoro::Task<std::optional<QString>> {
            scopeQuestions.append(title);
            std::optional<QString> answer = scopeAnswer;
            co_return answer;
        };
        deps.onSaved = [this](const BookingSaveResult& r, QDate d) { saved.append({ r, d }); };
        deps.onBookingChanged = [this](const QString& text) { changedTexts.append(text); };
        deps.onClose = [this] { ++closed; };
        form = std::make_unique<BookingFormController>(std::move(in), std::move(deps), &host.root);
        form->start();
        return *form;
    }

    // Holds the requests since the start of the test or since the last clearRequests().
    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }
};

// The extra text goes in before the closing brace and has to begin with a comma.
BookingDetail existing(const char* extra = "")
{
    BookingDetail detail
        = readBookingDetail(QJsonDocument::fromJson(QByteArray(R"({"id": "b1", "day": "2025-03-12",
        "starts": "10:00", "ends": "11:00", "kind_id": "k1", "lane_ids": ["l1", "l2"], "persons": 2, "version": 7,
        "guest_name": "Ola", "note": "tarcze")")
            + extra + "}")
                                .object());
    return detail;
}

} // namespace

TEST_F(FormFixture, ANewBookingTakesTheFirstFreeLaneAndSendsEveryFilledKey)
{
    BookingFormController& f = open();
    // An assertion that stops the test, because the lines below read the suggestion and the lane
    // chosen from it.
    ASSERT_TRUE(waitUntil([&] { return f.state().suggestion.has_value(); }));
    // The end is an hour after the default start of 09:00. There is no p_except here, as no
    // existing booking is being edited.
    EXPECT_EQ(calls(u"lodan_venue_schedule_suggest"_s).last().json(),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s }, { u"p_day"_s, u"2025-03-12"_s },
            { u"p_starts"_s, u"09:00"_s }, { u"p_ends"_s, u"10:00"_s }, { u"p_kind"_s, u"k1"_s } }));
    EXPECT_EQ(f.state().laneIds, QStringList { u"l3"_s });
    EXPECT_TRUE(f.showsSuggestedLane());
    EXPECT_EQ(f.laneChips()[1].state, u"taken"_s);
    // The "(free)" comes from the suggestion, the name from the inputs.
    EXPECT_EQ(f.instructorOptions().last().label, u"Agnieszka Wiśniewska (free)"_s);

    f.toggleLane(u"l1"_s); // taps in any order, sent in the lanes' order
    f.setInstructor(u"p1"_s);
    f.setGuest(u"  Jan Kos "_s);
    // Spaces alone count as no note, so the key is missing from the request below, while the
    // guest's name is sent trimmed.
    f.setNote(u"   "_s);
    f.setRepeat(true);
    f.setRepeatUntil(QDate(2025, 3, 14)); // earlier than a week on: a week on is sent
    runTask(f.save());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].first.id, u"new1"_s);
    EXPECT_EQ(saved[0].second, QDate(2025, 3, 12));
    // The earliest end of a repeat is a week after the booking, 12 + 7 = 19 March, which replaces
    // the 14th set above.
    EXPECT_EQ(calls(u"lodan_venue_booking_save"_s).last().json(),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s },
            { u"p_booking"_s,
                QJsonObject { { u"day"_s, u"2025-03-12"_s }, { u"starts"_s, u"09:00"_s },
                    { u"ends"_s, u"10:00"_s }, { u"kind_id"_s, u"k1"_s },
                    { u"lane_ids"_s, QJsonArray { u"l1"_s, u"l3"_s } }, { u"persons"_s, 1 },
                    { u"instructor_id"_s, u"p1"_s }, { u"guest_name"_s, u"Jan Kos"_s },
                    { u"repeat_until"_s, u"2025-03-19"_s } } },
            { u"p_scope"_s, u"one"_s }, { u"p_accept_capacity"_s, false } }));
}

TEST_F(FormFixture, ChecksComeInOrderAndNothingIsSentWhileInvalid)
{
    BookingFormController& f = open();
    ASSERT_TRUE(waitUntil([&] { return f.state().suggestion.has_value(); }));
    f.toggleLane(u"l3"_s); // no lane left
    // Now both the lanes and the persons are wrong, and the error below has to be the one about
    // the lanes.
    f.setPersons(u"0"_s);
    runTask(f.save());
    EXPECT_EQ(f.state().error, u"Choose at least one lane."_s);
    f.toggleLane(u"l1"_s);
    // Zero, a number that is too high, a fraction and an empty field are refused with the same
    // text.
    for (const QString& persons : { u"0"_s, u"100"_s, u"1.5"_s, u""_s }) {
        f.setPersons(persons);
        runTask(f.save());
        EXPECT_EQ(f.state().error, u"Something is wrong with the data. Check it and try again."_s)
            << persons.toStdString();
    }
    EXPECT_TRUE(calls(u"lodan_venue_booking_save"_s).isEmpty());
}

TEST_F(FormFixture, AChangeSendsOnlyWhatDiffersWithTheLoadedVersion)
{
    BookingFormController& f = open(existing());
    ASSERT_TRUE(waitUntil([&] { return f.state().suggestion.has_value(); }));
    // The booking being edited names itself in p_except.
    EXPECT_EQ(calls(u"lodan_venue_schedule_suggest"_s).last().json().value(u"p_except"_s), u"b1"_s);
    // The suggestion reports l2 as taken, and still it is not swapped for a free lane.
    EXPECT_EQ(f.state().laneIds, (QStringList { u"l1"_s, u"l2"_s })); // kept: chosen by hand

    // Nothing changed: the form closes without a call.
    runTask(f.save());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(calls(u"lodan_venue_booking_save"_s).isEmpty());

    // 10:30 lies before the end at 11:00, so the end stays and no ends key is sent.
    f.setStart(u"10:30"_s);
    f.setGuest(u""_s);
    f.setPersons(u"3"_s);
    runTask(f.save());
    const QJsonObject sent = calls(u"lodan_venue_booking_save"_s).last().json();
    // A cleared guest name is sent as null, because a missing key means unchanged, as for the
    // note.
    EXPECT_EQ(sent.value(u"p_booking"_s).toObject(),
        (QJsonObject {
            { u"starts"_s, u"10:30"_s }, { u"persons"_s, 3 }, { u"guest_name"_s, QJsonValue() } }));
    EXPECT_EQ(sent.value(u"p_id"_s), u"b1"_s);
    EXPECT_EQ(sent.value(u"p_version"_s), 7);
    EXPECT_TRUE(scopeQuestions.isEmpty());
}

TEST_F(FormFixture, ASeriesBookingAsksTheScopeAndADismissalSavesNothing)
{
    // The changed end below is needed: without a difference, save would close the form before
    // asking anything.
    BookingFormController& f = open(existing(R"(, "series_id": "s1")"));
    f.setEnd(u"12:00"_s);
    scopeAnswer.reset();
    runTask(f.save());
    EXPECT_EQ(scopeQuestions.size(), 1);
    EXPECT_TRUE(calls(u"lodan_venue_booking_save"_s).isEmpty());
    // The dismissal leaves the form usable, and the second save asks again.
    scopeAnswer = u"following"_s;
    runTask(f.save());
    EXPECT_EQ(calls(u"lodan_venue_booking_save"_s).last().json().value(u"p_scope"_s), u"following"_s);
}

TEST_F(FormFixture, RefusalsShowTheirTextAndAChangedBookingGoesBackToTheTab)
{
    BookingFormController& f = open();
    ASSERT_TRUE(waitUntil([&] { return f.state().suggestion.has_value(); }));
    server.onRpc(u"lodan_venue_booking_save"_s, FakeReply::databaseError(u"lane_taken"_s));
    // Counted before the save, so that the wait below sees just the request that follows the
    // refusal.
    const qsizetype asked = calls(u"lodan_venue_schedule_suggest"_s).size();
    runTask(f.save());
    EXPECT_TRUE(f.state().error.has_value());
    // The form must be free again after a refusal, or the next save could not run.
    EXPECT_FALSE(f.state().busy);
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_schedule_suggest"_s).size() == asked + 1; }));

    server.onRpc(u"lodan_venue_booking_save"_s, FakeReply::databaseError(u"booking_changed"_s));
    runTask(f.save());
    // A booking changed elsewhere is reported through its own callback, so the owner of the form
    // can react to it.
    EXPECT_EQ(changedTexts.size(), 1);
    EXPECT_TRUE(saved.isEmpty());
}

TEST_F(FormFixture, SuggestionsWaitForTheLastChangeAndOnlyTheNewestAnswerCounts)
{
    BookingFormController& f = open();
    ASSERT_TRUE(waitUntil([&] { return f.state().suggestion.has_value(); }));
    // Drops the request made on opening, so the counts below start from zero.
    server.clearRequests();
    f.setStart(u"10:00"_s);
    f.setStart(u"11:00"_s);
    f.setStart(u"12:00"_s);
    // Three changes in a row have sent nothing yet. The wait below then sees one request, carrying
    // the last start.
    EXPECT_TRUE(calls(u"lodan_venue_schedule_suggest"_s).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_schedule_suggest"_s).size() == 1; }));
    EXPECT_EQ(calls(u"lodan_venue_schedule_suggest"_s)[0].json().value(u"p_starts"_s), u"12:00"_s);
    // The form began at 09:00 to 10:00. A start that reaches the end pushes it on, so three starts
    // take it to 13:00.
    EXPECT_EQ(f.state().ends, u"13:00"_s); // moved along with the start

    // A slow answer overtaken by a newer request is dropped.
    server.onceRpc(u"lodan_venue_schedule_suggest"_s,
        FakeReply::json(QJsonObject { { u"free_lane_ids"_s, QJsonArray { u"l4"_s } } })
            .after(std::chrono::milliseconds(300)));
    // The slow reply goes to whichever request reaches the server first, so the
    // newer request is sent only once the older one has arrived.
    f.requestSuggestions(true);
    // The first of the two is the delayed request from above, the second the one that gets the
    // slow answer.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_schedule_suggest"_s).size() == 2; }));
    f.requestSuggestions(true);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_schedule_suggest"_s).size() == 3; }));
    // Every answer is in, the slow one last.
    ASSERT_TRUE(waitUntil([&] { return replies.inFlight() == 0; }));
    // Lets the form handle replies that have arrived but are still queued. Without it, a late
    // overwrite could be missed.
    drainEvents();
    // l3 comes from the default reply. l4 would mean that the slow, older answer had won.
    EXPECT_EQ(f.state().suggestion->freeLaneIds.first(), u"l3"_s);
}

TEST_F(FormFixture, APrefillKeepsItsLanesUntilTheSuggestionIsAskedFor)
{
    BookingFormPrefill prefill;
    prefill.day = QDate(2025, 3, 11); // a past day opened by a shortcut stays as given
    prefill.starts = u"19:30"_s;
    prefill.ends = u"20:00"_s;
    // Reported as taken by the suggestion, so keeping it shows that the prefill has priority.
    prefill.laneIds = { u"l2"_s };
    prefill.kindId = u"k2"_s;
    prefill.persons = 3;
    BookingFormController& f = open(std::nullopt, prefill);
    ASSERT_TRUE(waitUntil([&] { return f.state().suggestion.has_value(); }));
    EXPECT_EQ(f.state().laneIds, QStringList { u"l2"_s });
    EXPECT_EQ(f.state().day, QDate(2025, 3, 11));
    // Uses the suggestion already at hand, so the lane changes at once and needs no wait.
    f.suggestAgain();
    EXPECT_EQ(f.state().laneIds, QStringList { u"l3"_s });
    f.setStart(u"18:30"_s); // the end at 20:00 still lies after it
    EXPECT_EQ(f.state().ends, u"20:00"_s);
    f.selectAllFreeLanes();
    // l4 counts as free although free_lane_ids lacks it; just l2 is reported as taken. The result
    // is in the order of the lanes, not in the server's.
    EXPECT_EQ(f.state().laneIds, (QStringList { u"l1"_s, u"l3"_s, u"l4"_s }));
}
