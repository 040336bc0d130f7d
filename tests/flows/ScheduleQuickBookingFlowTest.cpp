// Quick booking in the program's window: a free slot picked on the day grid or on the week opens the
// dialog; it closes by Cancel, Escape and its window's ×, hands its choice to the full form, or
// books in one step, and the toast's undo cancels the booking.
#include "flows/ScheduleFlowFixture.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// Drives the quick booking from a drag on an empty day to its outcomes, with a fake server whose
// recorded requests show what was really sent. Each test opens the same free day and picks the
// same slot through one helper, so the expected lanes, times and payload all follow from that
// single drag. Replies are registered on the server before the click or key that triggers the
// request, and a later registration for the same call replaces the earlier one.
struct ScheduleQuickBookingFlow : ScheduleFlowFixture {
    // Drags over both lanes of the day from 10:00 to 11:20 and answers the dialog it opened.
    QDialog* pickTwoLanes()
    {
        // The drag ends at minute 680, which is 11:20, but the tests expect 11:30: the picked end
        // is rounded up to the next half hour.
        DayGridCanvas* canvas = tab()->dayGrid()->canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, gridAt(0, 600));
        QTest::mouseMove(canvas, gridAt(1, 650));
        QTest::mouseMove(canvas, gridAt(1, 680));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, gridAt(1, 680));
        QDialog* dialog = waitForDialog();
        // ASSERT macros need a function returning void, so a wrong or absent dialog is recorded
        // here and returned as null; callers must assert on the result before using it.
        EXPECT_TRUE(dialog && dialog->objectName() == u"sch-quick"_s);
        return dialog && dialog->objectName() == u"sch-quick"_s ? dialog : nullptr;
    }

    // There are no bookings, so the drag crosses nothing taken, and "now" is 07:00, before
    // opening, so the 10:00 slot is not past whatever the real time is.
    QJsonObject freeDay() const
    {
        return onToday(R"({"day": "@DAY@", "today": true, "now": "07:00",
          "hours": {"opens": "09:00", "closes": "18:00"},
          "lanes": [{"id": "l1", "name": "1"}, {"id": "l2", "name": "2"}],
          "kinds": [{"id": "k1", "builtin_key": "own_gun"}]})");
    }
};

} // namespace

TEST_F(ScheduleQuickBookingFlow, TheDialogClosesByCancelEscapeAndItsWindow)
{
    openSchedule(freeDay());
    const struct {
        const char* way;
        std::function<void(ScheduleQuickBookingFlow&, QDialog*)> close;
    } ways[] = {
        { "Cancel", [](ScheduleQuickBookingFlow& f, QDialog*) { f.click(u"sch-quick-cancel"_s); } },
        { "Escape", [](ScheduleQuickBookingFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
        { "×", [](ScheduleQuickBookingFlow&, QDialog* dialog) { dialog->close(); } },
    };
    // The page is not reopened between rounds, so each further pick also shows that the previous
    // way of closing left the grid usable.
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        QDialog* dialog = pickTwoLanes();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isWindow());
        close(*this, dialog);
        ASSERT_TRUE(waitUntilNoDialog());
        EXPECT_EQ(controller().state().sidePanel, ScheduleSidePanel::none);
    }
    // Checked once after the loop, this covers all three ways of closing.
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_save"_s)).isEmpty());
}

TEST_F(ScheduleQuickBookingFlow, TheFullFormTakesOverWhatWasChosen)
{
    server.onRpc(u"lodan_venue_schedule_suggest"_s, QJsonObject { { u"free_lane_ids"_s, QJsonArray {} } });
    openSchedule(freeDay());
    ASSERT_NE(pickTwoLanes(), nullptr);
    type(u"sch-quick-guest"_s, u"Grupa Kowalskich"_s);
    click(u"sch-quick-full"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    ASSERT_NE(waitFor(u"sch-form-save"_s), nullptr);
    EXPECT_EQ(field(u"sch-form-guest"_s)->text(), u"Grupa Kowalskich"_s);
    ASSERT_NE(waitFor(u"sch-form-lane-l1"_s), nullptr);
    // The suggestion reply above names no free lanes, yet both picked lanes must still be in the
    // prefill, in grid order.
    EXPECT_EQ(controller().state().formPrefill->laneIds, (QStringList { u"l1"_s, u"l2"_s }));
    EXPECT_EQ(controller().state().formPrefill->ends, u"11:30"_s);
}

TEST_F(ScheduleQuickBookingFlow, APickedSlotIsBookedAndTheUndoCancelsIt)
{
    openSchedule(freeDay());
    QDialog* dialog = pickTwoLanes();
    ASSERT_NE(dialog, nullptr);
    auto* summary = dialog->findChild<QLabel*>(u"sch-quick-summary"_s);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->text().contains(u"1, 2"_s)) << summary->text().toStdString();

    // Refused first: the dialog stays with the server's text.
    server.onRpc(u"lodan_venue_booking_save"_s, FakeReply::databaseError(u"lane_blocked"_s));
    QLineEdit* guest = field(u"sch-quick-guest"_s);
    ASSERT_NE(guest, nullptr);
    QTest::keyClicks(guest, u"Grupa Kowalskich"_s);
    // Return in the guest field submits the dialog, which makes this the first save request.
    QTest::keyClick(guest, Qt::Key_Return);
    EXPECT_EQ(alertText(u"sch-quick-error"_s), u"The lane is blocked at that time. Pick another one."_s);
    EXPECT_TRUE(dialog->isVisible());

    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"q1"_s }, { u"version"_s, 3 } });
    server.onRpc(u"lodan_venue_booking_cancel"_s, QJsonValue());
    // Nothing is typed again: the guest name expected in the payload below must have survived the
    // refusal.
    click(u"sch-quick-save"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    // The 2 is for the second save request, as the refused one came first.
    EXPECT_EQ(sentTo(u"lodan_venue_booking_save"_s, 2),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s },
            { u"p_booking"_s,
                QJsonObject { { u"day"_s, today }, { u"starts"_s, u"10:00"_s }, { u"ends"_s, u"11:30"_s },
                    { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l1"_s, u"l2"_s } },
                    { u"persons"_s, 1 }, { u"guest_name"_s, u"Grupa Kowalskich"_s } } },
            { u"p_scope"_s, u"one"_s }, { u"p_accept_capacity"_s, false } }));
    ASSERT_TRUE(waitUntil([&] { return controller().state().toast.has_value(); }));
    EXPECT_EQ(controller().state().toast->message, u"Booking saved"_s);

    click(u"sch-toast-action"_s);
    // The id q1 and version 3 come from the save's reply, so the undo cancels exactly the booking
    // just made.
    EXPECT_EQ(sentTo(u"lodan_venue_booking_cancel"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_id"_s, u"q1"_s },
            { u"p_version"_s, 3 }, { u"p_scope"_s, u"one"_s } }));
    // The message is compared because the "Booking saved" toast may still be showing, and mere
    // presence would pass too early.
    ASSERT_TRUE(waitUntil(
        [&] { return controller().state().toast && controller().state().toast->message == u"Undone"_s; }));
}
