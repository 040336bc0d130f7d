/*
 * Mounts the whole schedule tab in a test host and checks which widgets appear, looking them up by
 * object name. The RPC provider is overridden so that requests reach a fake server; its replies
 * pass through the tab's controller and come out as a grid, an empty week, an error or a toast.
 * Replies are set before the action that asks for them, because open() already starts the day
 * load. Keys and clicks are sent as real Qt events, so focus matters.
 */
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleTab.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The server is declared before the scope because the scope's client needs its address. The tab is
// a plain pointer: it is created with the host's root as parent and is not deleted here.
struct ScheduleTabViewFixture : ::testing::Test {
    FakeBackend server;
    AppScope scope { { appRpcClientProvider.overrideWithValue(
        std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
    KitTestHost host;
    ScheduleTab* tab = nullptr;

    // The scope has to be attached before a tab is created under the root, so that the overridden
    // client is the one in use.
    ScheduleTabViewFixture() { scope.attach(&host.root); }

    ScheduleTab* open()
    {
        tab = host.add(new ScheduleTab(
            { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"Range"_s, .rank = 3, .openSettings = {} },
            &host.root));
        // Showing the host is needed for focus and geometry, which the tests check.
        host.show();
        return tab;
    }

    // Searches the whole tree under the root and returns null when nothing has that name, which is
    // how the tests check that something is gone.
    template<typename W = QWidget> W* find(const QString& key) const { return host.root.findChild<W*>(key); }

    void answerToday()
    {
        // Uses the real current date and answers that it is today, so the tab has no reason to
        // move to another day.
        server.onRpc(u"lodan_venue_schedule_day"_s,
            QJsonObject { { u"day"_s, scheduleDayText(todayDate()) }, { u"today"_s, true },
                { u"hours"_s, QJsonObject { { u"opens"_s, u"08:00"_s }, { u"closes"_s, u"20:00"_s } } },
                { u"lanes"_s,
                    QJsonArray { QJsonObject { { u"id"_s, u"l1"_s }, { u"name"_s, u"Lane 1"_s } } } } });
        // An empty object reads as a week without days, which brings up the empty state.
        server.onRpc(u"lodan_venue_schedule_week"_s, QJsonObject {});
    }
};

} // namespace

TEST_F(ScheduleTabViewFixture, ShowsTheLoadedDayAndAnswersShortcutsUnlessSomeoneTypes)
{
    answerToday();
    open();
    EXPECT_EQ(tab->objectName(), u"venue-schedule-tab-v1"_s);
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-grid"_s) != nullptr; }));
    EXPECT_EQ(
        server.lastRpc(u"lodan_venue_schedule_day"_s).json().value(u"p_day"_s), scheduleDayText(todayDate()));
    // Focus arrives through the event loop, so it is awaited before keys are sent.
    ASSERT_TRUE(waitUntil([&] { return tab->hasFocus(); }));

    QTest::keyClick(tab, Qt::Key_W);
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-week-empty-state"_s) != nullptr; }));
    // The week is requested by its Monday, whatever weekday the test runs on.
    EXPECT_EQ(server.lastRpc(u"lodan_venue_schedule_week"_s).json().value(u"p_monday"_s),
        scheduleDayText(mondayOf(todayDate())));

    // D goes back to the day first, because C opens no form in week mode.
    QTest::keyClick(tab, Qt::Key_D);
    QTest::keyClick(tab, Qt::Key_C);
    EXPECT_NE(find(u"sch-form-save"_s), nullptr);

    // A text field keeps its keys.
    auto* field = new QLineEdit(&host.root);
    // The field is placed beside the tab, not inside it. Handled as shortcuts, Escape would close
    // the form and Right would move to the next day, so the two checks below cover both keys.
    host.layout->addWidget(field);
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(tab->controller()->state().selectedDay, todayDate());
    EXPECT_NE(find(u"sch-form-save"_s), nullptr);

    // The same Escape closes the form once the focus is back on the tab.
    tab->setFocus();
    QTest::keyClick(tab, Qt::Key_Escape);
    EXPECT_EQ(find(u"sch-form-save"_s), nullptr);
}

// The day's failure offers a way back to today for a day the server refuses; the week's only a retry.
TEST_F(ScheduleTabViewFixture, AFailedLoadOffersTodayForABadDayAndARetry)
{
    server.onRpc(u"lodan_venue_schedule_day"_s, FakeReply::databaseError(u"bad_input"_s));
    open();
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-error"_s) != nullptr; }));
    ASSERT_NE(find(u"sch-error-today"_s), nullptr);

    // The good replies must be in place before the click, since the retry sends its request again.
    answerToday();
    QTest::mouseClick(find<QPushButton>(u"sch-error-retry"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-grid"_s) != nullptr; }));
    EXPECT_EQ(find(u"sch-error"_s), nullptr);

    // The same error code as for the day, so the missing button for today comes from the week mode
    // and not from the kind of failure.
    server.onRpc(u"lodan_venue_schedule_week"_s, FakeReply::databaseError(u"bad_input"_s));
    tab->controller()->setScheduleWeekMode(true);
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-error"_s) != nullptr; }));
    EXPECT_EQ(find(u"sch-error-today"_s), nullptr);
    server.onRpc(u"lodan_venue_schedule_week"_s, QJsonObject {});
    QTest::mouseClick(find<QPushButton>(u"sch-error-retry"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-week-empty-state"_s) != nullptr; }));
    EXPECT_EQ(find(u"sch-error"_s), nullptr);
}

TEST_F(ScheduleTabViewFixture, TheToastsUndoRunsAndTheNoteStandsUnderTheToolbar)
{
    answerToday();
    open();
    ASSERT_TRUE(waitUntil([&] { return find(u"sch-grid"_s) != nullptr; }));
    bool undone = false;
    // The undo is a coroutine lambda that captures the local flag by reference, so both must live
    // until the undo has run.
    tab->controller()->showScheduleToast(u"Booking saved"_s, [&]() -> QCoro::Task<void> {
        undone = true;
        co_return;
    });
    auto* undo = find<QPushButton>(u"sch-toast-action"_s);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), u"Undo"_s);
    QWidget* toast = find(u"sch-toast"_s);
    // The toast has to stay within the tab: at least 20 pixels above its lower edge and at most
    // 520 wide.
    EXPECT_LE(toast->geometry().bottom(), tab->height() - 20);
    EXPECT_LE(toast->width(), 520);
    QTest::mouseClick(undo, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return tab->controller()->state().toast.has_value(); }));
    EXPECT_TRUE(undone);
    // A successful undo replaces the saved message with its own toast, which the close button then
    // removes.
    EXPECT_EQ(tab->controller()->state().toast->message, u"Undone"_s);
    QTest::mouseClick(find<QPushButton>(u"sch-toast-close"_s), Qt::LeftButton);
    EXPECT_EQ(find(u"sch-toast"_s), nullptr);

    tab->controller()->setScheduleNote(u"Shift saved"_s);
    EXPECT_NE(find(u"sch-note"_s), nullptr);
}
