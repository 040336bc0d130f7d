/*
 * Drives a schedule tab controller by direct calls and compares the state() it leaves behind, with
 * no tab widget involved. Day loads come from a scripted coroutine that logs each requested day
 * and can be held open, while cancel and copy requests go through a real RPC client to a fake
 * server whose last request is read back. Tests fill the script, the dialogs and the rank first,
 * because started() hands them to the controller as it builds it. Results that arrive later are
 * awaited with waitUntil or runTask before they are checked.
 */
#include "schedule/ScheduleTabController.h"

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "schedule/ScheduleDates.h"
#include "support/FakeBackend.h"
#include "support/HeldAwait.h"
#include "support/KitTestHost.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace {

using namespace Qt::StringLiterals;

// Given to the controller as its local today. The script's default server today is the same date,
// so the tab stays put unless a test sets the two apart.
const QDate kLocalToday(2025, 3, 12); // a Wednesday

// Day loads that answer from a script: a day listed in `serverToday` answers with today set; a day in
// `holding` waits until the test resumes it.
struct ScriptedDays {
    // A day is logged before any hold, so a load that is still waiting already counts. Tests
    // compare the size before and after an action to see how many loads it caused.
    QStringList calls;
    QString serverToday = u"2025-03-12"_s;
    QStringList holding;
    // HeldAwait stores its handle through a reference to the slot. A deque keeps references to its
    // elements valid when more are appended at the end; a vector could move them while a load is
    // suspended.
    std::deque<std::coroutine_handle<>> held;

    // The key is taken by value, so the coroutine frame holds its own copy while the load is
    // suspended.
    QCoro::Task<ScheduleDay> load(ScheduleDayKey key)
    {
        calls.append(key.day);
        if (holding.contains(key.day)) {
            // The empty slot has to exist before the await, which fills it with the handle that a
            // test later resumes.
            held.emplace_back();
            co_await HeldAwait { held.back() };
        }
        ScheduleDay day;
        day.day = key.day;
        // Worked out after the wait, so a held day is compared with the serverToday that is set
        // when it resumes.
        day.today = key.day == serverToday;
        day.kinds = { readScheduleBookingKind({ { u"id"_s, u"k1"_s } }) };
        co_return day;
    }
};

// Members are destroyed in reverse order, so the tab goes first, while the loads, the script and
// the host it uses are still alive. Keep it declared last.
struct TabFixture : ::testing::Test {
    KitTestHost host;
    FakeBackend server;
    ScheduleRpc rpc = std::make_shared<RpcClient>(BackendClient::create(server.url(), u"publishable"_s));
    ScriptedDays script;
    // The lambda captures the fixture and not a copy of the script, so changes a test makes to the
    // script later reach loads that start afterwards.
    std::shared_ptr<ScheduleDayLoads> days
        = std::make_shared<ScheduleDayLoads>([this](ScheduleDayKey key) { return script.load(key); });
    std::shared_ptr<ScheduleWeekLoads> weeks = std::make_shared<ScheduleWeekLoads>(
        [](ScheduleDayKey) -> QCoro::Task<ScheduleWeek> { co_return ScheduleWeek {}; });
    ScheduleTabDialogs dialogs;
    // Read when started() runs; changing it has no effect on a controller that already exists.
    int rank = 3;
    std::unique_ptr<ScheduleTabController> tab;

    // Replaces the controller of an earlier call, so a reference returned before is dead
    // afterwards. The day and week loads are passed on as the same shared objects unless the test
    // has put new ones in place.
    ScheduleTabController& started()
    {
        tab = std::make_unique<ScheduleTabController>(ScheduleTabController::Dependencies {
                                                          .org = u"o1"_s,
                                                          .venue = u"v1"_s,
                                                          .rank = rank,
                                                          .days = days,
                                                          .weeks = weeks,
                                                          .rpc = [this] { return rpc; },
                                                          .dialogs = dialogs,
                                                          .localToday = [] { return kLocalToday; },
                                                      },
            &host.root);
        tab->start();
        return *tab;
    }

    // Found by object name among the controller's children, so the name here and in the controller
    // must stay equal.
    QTimer* toastTimer() const { return tab->findChild<QTimer*>(u"schedule-toast-timer"_s); }
};

BookingDetail detailOf(const QString& id)
{
    BookingDetail detail;
    detail.booking.id = id;
    return detail;
}

} // namespace

// The step depends on the mode: from Wednesday the 12th, day mode goes to the 11th or 13th, and
// week mode goes seven days to the 5th or 19th. A key with a modifier, typed into a field or
// unknown returns false and leaves the day alone, so it can be handled elsewhere. Escape is in
// that group because neither a toast nor a panel is open.
TEST_F(TabFixture, ShortcutsMoveByCalendarDaysAndLeaveKeysAloneWhileTypingOrWithModifiers)
{
    struct Case {
        bool weekMode;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool typing;
        bool handled;
        QDate day;
    };
    const Case cases[] = {
        { false, Qt::Key_Left, {}, false, true, QDate(2025, 3, 11) },
        { false, Qt::Key_Right, {}, false, true, QDate(2025, 3, 13) },
        { true, Qt::Key_Left, {}, false, true, QDate(2025, 3, 5) },
        { true, Qt::Key_Right, {}, false, true, QDate(2025, 3, 19) },
        { false, Qt::Key_Left, Qt::ControlModifier, false, false, kLocalToday },
        { false, Qt::Key_Right, Qt::AltModifier, false, false, kLocalToday },
        { false, Qt::Key_Left, Qt::MetaModifier, false, false, kLocalToday },
        { false, Qt::Key_Left, {}, true, false, kLocalToday },
        { false, Qt::Key_X, {}, false, false, kLocalToday },
        { false, Qt::Key_Escape, {}, false, false, kLocalToday },
    };
    for (const Case& c : cases) {
        // A new controller for each row keeps the moves from adding up; every expected day is
        // counted from the 12th.
        ScheduleTabController& t = started();
        t.setScheduleWeekMode(c.weekMode);
        EXPECT_EQ(t.handleScheduleKey(c.key, c.modifiers, c.typing), c.handled) << c.key;
        EXPECT_EQ(t.state().selectedDay, c.day) << c.key;
    }

    // Across the end of March, when the clocks go forward, a day is still a day.
    ScheduleTabController& t = started();
    t.selectScheduleDay(QDate(2025, 3, 30));
    t.handleScheduleKey(Qt::Key_Right, {}, false);
    EXPECT_EQ(t.state().selectedDay, QDate(2025, 3, 31));
}

TEST_F(TabFixture, ModeKeysTodayAndNewBooking)
{
    ScheduleTabController& t = started();
    t.selectScheduleDay(QDate(2025, 3, 1));
    EXPECT_TRUE(t.handleScheduleKey(Qt::Key_C, {}, false)); // a past day still opens the form
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::form);
    EXPECT_FALSE(t.state().formBooking);

    // Switching to the week closes the form that the previous key opened, which is why C right
    // after it has a clean panel state to be tested against.
    EXPECT_TRUE(t.handleScheduleKey(Qt::Key_W, {}, false));
    EXPECT_TRUE(t.state().weekMode);
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::none);
    EXPECT_TRUE(t.handleScheduleKey(Qt::Key_C, {}, false)); // consumed, opens nothing
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::none);

    EXPECT_TRUE(t.handleScheduleKey(Qt::Key_T, {}, false));
    EXPECT_EQ(t.state().selectedDay, kLocalToday);
    EXPECT_TRUE(t.handleScheduleKey(Qt::Key_D, {}, false));
    EXPECT_FALSE(t.state().weekMode);
}

// Each Escape takes away one layer. The toast and the detail are both open at the start, so the
// first press must leave the panel alone, and the second closes it and clears its booking.
TEST_F(TabFixture, EscapeHidesTheToastFirstThenClosesThePanel)
{
    ScheduleTabController& t = started();
    t.openBookingDetail(u"b1"_s);
    t.showScheduleToast(u"Saved"_s);
    EXPECT_TRUE(t.handleScheduleKey(Qt::Key_Escape, {}, false));
    EXPECT_FALSE(t.state().toast);
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::detail);
    EXPECT_TRUE(t.handleScheduleKey(Qt::Key_Escape, {}, false));
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::none);
    EXPECT_FALSE(t.state().detailBooking);
}

TEST_F(TabFixture, PanelsFollowTheirTransitions)
{
    ScheduleTabController& t = started();
    // The note is set first to show that opening the form removes it.
    t.setScheduleNote(u"Shift saved"_s);
    // A form opened for an existing booking remembers its id as the detail booking, so closing the
    // form leads back to that booking's detail.
    t.openBookingForm(detailOf(u"b1"_s));
    EXPECT_EQ(t.state().detailBooking, u"b1"_s);
    EXPECT_FALSE(t.state().note);
    t.closeBookingForm();
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::detail);
    EXPECT_EQ(t.state().detailBooking, u"b1"_s);

    // A form for a new booking has no detail to go back to. The detail of b1 was showing just
    // before, and closing the form must not bring it back.
    t.openBookingForm();
    t.closeBookingForm();
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::none);

    t.setScheduleWeekMode(true);
    // One call leaves week mode, selects the day and opens the booking's detail. It does not count
    // as a day chosen by the user.
    t.selectDayFromWeek(u"2025-03-14"_s, u"b7"_s);
    EXPECT_FALSE(t.state().weekMode);
    EXPECT_EQ(t.state().selectedDay, QDate(2025, 3, 14));
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::detail);
    EXPECT_EQ(t.state().detailBooking, u"b7"_s);
    EXPECT_FALSE(t.state().dayChosenByUser);
    // A day text that does not start in year-month-day form is ignored, and the selection stays on
    // the 14th.
    t.selectDayFromWeek(u"14.3.2025"_s);
    EXPECT_EQ(t.state().selectedDay, QDate(2025, 3, 14));

    ScheduleStaffRow row;
    row.helperId = u"h1"_s;
    // The person is identified by helperId, so a second toggle with the same id clears the
    // highlight.
    t.toggleHighlightedPerson(row);
    EXPECT_EQ(t.state().highlightedPerson, u"h1"_s);
    t.toggleHighlightedPerson(row);
    EXPECT_FALSE(t.state().highlightedPerson);
}

TEST_F(TabFixture, TheFirstAnswerMovesTheTabToTheServersToday)
{
    // The load for the local 12th answers that it is not today, so the controller goes on to ask
    // for a neighbouring day. The 13th answers with today set, and the tab moves there without
    // marking the day as chosen by the user.
    script.serverToday = u"2025-03-13"_s;
    ScheduleTabController& t = started();
    ASSERT_TRUE(waitUntil([&] { return t.state().selectedDay == QDate(2025, 3, 13); }));
    EXPECT_EQ(t.state().serverToday, QDate(2025, 3, 13));
    EXPECT_EQ(t.today(), QDate(2025, 3, 13));
    EXPECT_EQ(script.calls.first(), u"2025-03-12"_s);
    EXPECT_TRUE(script.calls.contains(u"2025-03-13"_s));
    EXPECT_FALSE(t.state().dayChosenByUser);
    EXPECT_EQ(t.state().lastKinds.size(), 1);

    // The day before is the one the server calls today.
    script = {};
    script.serverToday = u"2025-03-11"_s;
    // New loads go with the emptied script, so answers given to the first controller cannot take
    // part in the second run.
    days = std::make_shared<ScheduleDayLoads>([this](ScheduleDayKey key) { return script.load(key); });
    ScheduleTabController& before = started();
    ASSERT_TRUE(waitUntil([&] { return before.state().selectedDay == QDate(2025, 3, 11); }));
}

// The probe for the 13th is held open while the user picks the 20th. When its answer arrives, it
// may set the server's today but must not take the selection away from the user.
TEST_F(TabFixture, ADayPickedWhileProbingStays)
{
    script.serverToday = u"2025-03-13"_s;
    script.holding = QStringList { u"2025-03-13"_s };
    ScheduleTabController& t = started();
    // Picking the day before the probe is under way would test a different order, so the test
    // waits until a load is held.
    ASSERT_TRUE(waitUntil([&] { return !script.held.empty(); }));
    t.selectScheduleDay(QDate(2025, 3, 20));
    script.held.front().resume();
    ASSERT_TRUE(waitUntil([&] { return t.state().serverToday.has_value(); }));
    EXPECT_EQ(t.state().selectedDay, QDate(2025, 3, 20));
    EXPECT_EQ(t.state().serverToday, QDate(2025, 3, 13));
}

TEST_F(TabFixture, ToastsHideAfterTheirTimeAndANewOneRestartsIt)
{
    ScheduleTabController& t = started();
    // The third argument marks an error, which is shown for 8 seconds; the ordinary toast below
    // gets 10.
    t.showScheduleToast(u"Failed"_s, {}, true);
    EXPECT_EQ(toastTimer()->interval(), 8000);
    EXPECT_TRUE(toastTimer()->isActive());
    t.showScheduleToast(u"Saved"_s);
    EXPECT_EQ(t.state().toast->message, u"Saved"_s);
    EXPECT_EQ(toastTimer()->interval(), 10000);
    // The first countdown started at 8000 ms, so more than 9000 ms left proves that the timer was
    // started again and not merely relabelled.
    EXPECT_GT(toastTimer()->remainingTime(), 9000);

    // Restarting with 0 makes the timer fire on the next pass of the event loop, which saves
    // waiting out the ten seconds.
    toastTimer()->start(0);
    ASSERT_TRUE(waitUntil([&] { return !t.state().toast; }));

    t.showScheduleToast(u"Saved"_s);
    t.hideScheduleToast();
    EXPECT_FALSE(toastTimer()->isActive());
}

TEST_F(TabFixture, RefreshReloadsWhatIsShownAndATickSkipsWhileItLoads)
{
    ScheduleTabController& t = started();
    ASSERT_TRUE(waitUntil([&] { return !t.dayLoad().loading; }));
    // Opening may take more than one load, so the count is taken once the tab is idle and only the
    // difference is checked.
    const qsizetype before = script.calls.size();
    t.refreshTick();
    EXPECT_EQ(script.calls.size(), before + 1);

    // Holding the shown day keeps the next refresh loading for the rest of the test, so the tick
    // after it has to be skipped and the count must stay the same.
    script.holding = QStringList { scheduleDayText(t.state().selectedDay) };
    t.refreshSchedule();
    ASSERT_TRUE(t.dayLoad().loading);
    EXPECT_TRUE(t.dayLoad().value); // the last answer stays shown
    const qsizetype loading = script.calls.size();
    t.refreshTick();
    EXPECT_EQ(script.calls.size(), loading);
}

TEST_F(TabFixture, AQuickBookingSavedWithWarningsOpensItsDetailAndItsUndoCancelsIt)
{
    BookingSaveResult saved;
    saved.id = u"b5"_s;
    saved.version = 2;
    saved.warnings = { ScheduleProblem { u"no_instructor"_s, u"b5"_s, {} } };
    // Captures of a coroutine lambda live in the lambda object and not in the coroutine frame.
    // That object must outlive the running task, which holds here because runTask finishes before
    // the test leaves.
    dialogs.quickBooking
        = [&](ScheduleDay, NewBookingRequest, int latestEnd) -> QCoro::Task<QuickBookingResult> {
        // 1200 minutes is 20:00. The scripted day carries no opening hours, shifts or bookings, so
        // this limit is not taken from the day.
        EXPECT_EQ(latestEnd, 1200);
        QuickBookingResult result = saved;
        co_return result;
    };
    ScheduleTabController& t = started();
    // The dialog receives the loaded day, so the test waits until there is one.
    ASSERT_TRUE(waitUntil([&] { return t.dayLoad().value.has_value(); }));
    // Asks for lane l1 from minute 600 to 660, that is 10:00 to 11:00.
    runTask(t.openQuickBooking(NewBookingRequest { u"2025-03-12"_s, { u"l1"_s }, 600, 660 }));
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::detail);
    EXPECT_EQ(t.state().detailBooking, u"b5"_s);
    ASSERT_TRUE(t.state().toast);
    EXPECT_EQ(t.state().toast->message, u"Booking saved"_s);

    server.onRpc(u"lodan_venue_booking_cancel"_s, QJsonValue());
    runTask(t.runToastUndo());
    // The undo sends the id and the version from the save result, so b5 is cancelled in version 2,
    // the state in which it was saved.
    EXPECT_EQ(server.lastRpc(u"lodan_venue_booking_cancel"_s).json(),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s }, { u"p_id"_s, u"b5"_s },
            { u"p_version"_s, 2 }, { u"p_scope"_s, u"one"_s } }));
    EXPECT_EQ(t.state().toast->message, u"Undone"_s);

    // A failed undo says why, as an error, and reloads when the booking changed meanwhile.
    t.showScheduleToast(
        u"Booking saved"_s, [this] { return cancelBooking(rpc, u"o1"_s, u"v1"_s, u"b5"_s, 2); });
    // Replaces the successful reply set earlier for the same function.
    server.onRpc(u"lodan_venue_booking_cancel"_s, FakeReply::databaseError(u"booking_changed"_s));
    const qsizetype before = script.calls.size();
    runTask(t.runToastUndo());
    EXPECT_TRUE(t.state().toast->error);
    EXPECT_EQ(toastTimer()->interval(), 8000);
    EXPECT_EQ(script.calls.size(), before + 1);
}

TEST_F(TabFixture, AQuickBookingHandedToTheFormOpensItWithThePrefill)
{
    BookingFormPrefill prefill;
    prefill.day = QDate(2025, 3, 12);
    prefill.starts = u"10:00"_s;
    // The dialog's result can hold a prefill in place of a save result. Nothing has been stored in
    // that case, so the form opens and no toast appears.
    dialogs.quickBooking = [&](ScheduleDay, NewBookingRequest, int) -> QCoro::Task<QuickBookingResult> {
        QuickBookingResult result = prefill;
        co_return result;
    };
    ScheduleTabController& t = started();
    ASSERT_TRUE(waitUntil([&] { return t.dayLoad().value.has_value(); }));
    runTask(t.openQuickBooking(NewBookingRequest { u"2025-03-12"_s, { u"l1"_s }, 600, 660 }));
    EXPECT_EQ(t.state().sidePanel, ScheduleSidePanel::form);
    EXPECT_EQ(t.state().formPrefill, prefill);
    EXPECT_FALSE(t.state().toast);
}

TEST_F(TabFixture, ADialogsTextBecomesTheNoteAndOnlyHigherRanksOpenGridActions)
{
    // Counts how often the dialog was opened, which shows that rank 1 is stopped before the dialog
    // and not after it.
    int removals = 0;
    dialogs.blockRemoval = [&](ScheduleBlock) -> QCoro::Task<std::optional<QString>> {
        ++removals;
        co_return u"Block removed"_s;
    };
    rank = 1;
    runTask(started().openBlockRemoval({}));
    EXPECT_EQ(removals, 0);

    rank = 2;
    ScheduleTabController& t = started();
    ASSERT_TRUE(waitUntil([&] { return !t.dayLoad().loading; }));
    // Taken after the first load has ended, so the one extra call belongs to the reload that
    // follows the removal.
    const qsizetype before = script.calls.size();
    runTask(t.openBlockRemoval({}));
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(t.state().note, (ScheduleNote { u"Block removed"_s, false }));
    EXPECT_EQ(script.calls.size(), before + 1);
}

TEST_F(TabFixture, ANewShiftOnAPastDayIsPlannedForToday)
{
    std::optional<ShiftDialogRequest> asked;
    dialogs.shift = [&](ShiftDialogRequest request) -> QCoro::Task<std::optional<QString>> {
        asked = request;
        // An empty result means that the dialog has nothing to report, so no note is set.
        co_return std::nullopt;
    };
    ScheduleTabController& t = started();
    t.selectScheduleDay(QDate(2025, 3, 3));
    runTask(t.openShiftDialog());
    ASSERT_TRUE(asked);
    // The selected 3 March lies in the past, so both the suggested day and the first selectable
    // day become the local today.
    EXPECT_EQ(asked->day, kLocalToday);
    EXPECT_EQ(asked->firstDay, kLocalToday);
    // 480 to 1200 is 08:00 to 20:00, used for a day that has nothing timed in it.
    EXPECT_EQ(asked->visible, (MinuteRange { 480, 1200 }));
    EXPECT_FALSE(t.state().note);
}

TEST_F(TabFixture, CopyingThePreviousWeeksShiftsAsksThenSendsBothMondays)
{
    // Captured by reference, so the same dialog declines at first and agrees after the flag is
    // flipped.
    bool confirm = false;
    dialogs.confirmCopyWeek = [&]() -> QCoro::Task<bool> { co_return confirm; };
    server.onRpc(u"lodan_venue_shift_copy_week"_s, QJsonObject { { u"copied"_s, 3 }, { u"skipped"_s, 1 } });
    ScheduleTabController& t = started();
    // Weeks start on Monday, so Sunday the 16th belongs to the week of the 10th, and the shifts
    // are copied from the week of the 3rd.
    t.selectScheduleDay(QDate(2025, 3, 16)); // a Sunday

    runTask(t.copyPreviousWeekShifts());
    // A declined question must not send any request at all.
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_shift_copy_week"_s)).isEmpty());

    confirm = true;
    runTask(t.copyPreviousWeekShifts());
    const QJsonObject sent = server.lastRpc(u"lodan_venue_shift_copy_week"_s).json();
    EXPECT_EQ(sent.value(u"p_from_monday"_s), u"2025-03-03"_s);
    EXPECT_EQ(sent.value(u"p_to_monday"_s), u"2025-03-10"_s);
    EXPECT_EQ(t.state().toast->message, u"Copied 3, skipped 1"_s);

    server.onRpc(u"lodan_venue_shift_copy_week"_s, FakeReply::databaseError(u"forbidden"_s));
    runTask(t.copyPreviousWeekShifts());
    EXPECT_TRUE(t.state().toast->error);
}
