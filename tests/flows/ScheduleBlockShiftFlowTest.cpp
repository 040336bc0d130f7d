// Blocks and shifts from the schedule page of the program's window: the block dialog and the shift
// form from the toolbar's menu, the removal of a block and a shift's form from their tiles on the
// grid. Each dialog closes every way it can; each save is checked for what the server receives and
// for what the page shows after it, a refusal for its text in the dialog.
#include "flows/ScheduleFlowFixture.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace {

// Drives the schedule page's dialogs by their keys and reads back the body of each request. Every
// test opens the schedule on plainDay() first, since the tiles it taps and the lanes and people it
// picks come from that day. A reply is set on the server before the click that needs it, and it
// stays in force until another replaces it, so a refusal followed by a success means setting the
// reply twice. The openers hand back the dialog or null, and the tests check this before going on.
struct ScheduleBlockShiftFlow : ScheduleFlowFixture {
    // Null when no dialog came up and also when a different one is on top, so a caller never works
    // on the wrong dialog. The failure is recorded with EXPECT because gtest's ASSERT macros
    // return without a value and do not compile in a function that returns a pointer.
    QDialog* dialogNamed(const QString& name)
    {
        QDialog* dialog = waitForDialog();
        EXPECT_TRUE(dialog && dialog->objectName() == name)
            << "expected " << name.toStdString() << ", "
            << (dialog ? dialog->objectName().toStdString() : std::string("no dialog")) << " is open";
        return dialog && dialog->objectName() == name ? dialog : nullptr;
    }
    QDialog* openBlockDialog()
    {
        chooseFromMenu(u"sch-more"_s, u"sch-add-block"_s);
        return dialogNamed(u"ScheduleBlockDialog"_s);
    }
    QDialog* openShiftForm()
    {
        chooseFromMenu(u"sch-more"_s, u"sch-add-shift"_s);
        return dialogNamed(u"ShiftForm"_s);
    }
    QDialog* openBlockRemoval()
    {
        tapGrid(u"sch-block-bl1"_s);
        return dialogNamed(u"ScheduleBlockRemoveDialog"_s);
    }

    // Opens the dialog and closes it by its Cancel, by Escape and by its window's ×, each time with
    // the page still there and nothing sent to the function.
    void closesEveryWay(
        QDialog* (ScheduleBlockShiftFlow::*open)(), const QString& cancelKey, const QString& function)
    {
        // Each way takes the fixture and the dialog, though it may use only one of them, so that
        // one loop can run all three. The Cancel entry holds cancelKey by reference, which is fine
        // as the table does not outlive this call.
        const struct {
            const char* way;
            std::function<void(ScheduleBlockShiftFlow&, QDialog*)> close;
        } ways[] = {
            { "Cancel", [&](ScheduleBlockShiftFlow& f, QDialog*) { f.click(cancelKey); } },
            { "Escape", [](ScheduleBlockShiftFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
            { "×", [](ScheduleBlockShiftFlow&, QDialog* dialog) { dialog->close(); } },
        };
        for (const auto& [way, close] : ways) {
            SCOPED_TRACE(way);
            // Opened anew on each pass through the member pointer, as the pass before has closed
            // its dialog.
            QDialog* dialog = (this->*open)();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isWindow());
            close(*this, dialog);
            ASSERT_TRUE(waitUntilNoDialog());
            ASSERT_NE(tab(), nullptr);
        }
        // Looked at once, after all three ways. The server's list covers the whole test, so the
        // function must not have been called before this helper runs.
        EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(function)).isEmpty());
        EXPECT_FALSE(controller().state().note.has_value());
    }
};

} // namespace

TEST_F(ScheduleBlockShiftFlow, EachDialogClosesEveryWay)
{
    openSchedule(plainDay());
    closesEveryWay(
        &ScheduleBlockShiftFlow::openBlockDialog, u"sch-block-cancel"_s, u"lodan_venue_block_add"_s);
    closesEveryWay(&ScheduleBlockShiftFlow::openBlockRemoval, u"sch-block-remove-cancel"_s,
        u"lodan_venue_block_remove"_s);
    closesEveryWay(
        &ScheduleBlockShiftFlow::openShiftForm, u"sch-shift-cancel"_s, u"lodan_venue_shift_save"_s);
}

TEST_F(ScheduleBlockShiftFlow, ALaneBlockIsRefusedThenSaved)
{
    openSchedule(plainDay());
    QDialog* dialog = openBlockDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(waitFor(u"sch-block-lane-l1"_s), nullptr) << "the form shows once the people are there";
    // Searched with findChild and not with shown(), so a lane that is present but hidden fails the
    // check too.
    EXPECT_EQ(dialog->findChild<QWidget*>(u"sch-block-lane-l3"_s), nullptr) << "an inactive lane is offered";
    // Saving without input names the missing lane first; a change clears it.
    click(u"sch-block-save"_s);
    ASSERT_NE(waitFor(u"sch-block-error"_s), nullptr);
    // Lane l2 is clicked before l1, yet the request below must list l1 first: the order of the
    // clicks does not reach the server.
    click(u"sch-block-lane-l2"_s);
    EXPECT_TRUE(waitUntil([&] { return !shown(u"sch-block-error"_s); }));
    click(u"sch-block-lane-l1"_s);
    pick(u"sch-block-from"_s, u"10:00"_s);
    pick(u"sch-block-to"_s, u"11:30"_s);
    type(u"sch-block-reason"_s, u"  Backstop repair "_s);
    click(u"sch-block-sudden"_s);

    // Refusals show the server's text in the dialog, which keeps its input; a 400 "forbidden" is
    // the permission text.
    const struct {
        FakeReply reply;
        const char* text;
    } refusals[] = {
        { FakeReply::databaseError(u"bad_input"_s),
            "Something is wrong with the data. Check it and try again." },
        { FakeReply::databaseError(u"forbidden"_s, 400), "You do not have permission to do this." },
    };
    // Counts the saves that reach the server: the refusals are requests 1 and 2, the accepted save
    // is 3. The save without a lane is not among them, because it is refused in the form.
    qsizetype sent = 0;
    for (const auto& [reply, text] : refusals) {
        SCOPED_TRACE(text);
        server.onRpc(u"lodan_venue_block_add"_s, reply);
        click(u"sch-block-save"_s);
        sentTo(u"lodan_venue_block_add"_s, ++sent);
        // Waits for the text itself and not just for an alert, since the alert of the previous
        // refusal may still be showing when the second one is checked.
        EXPECT_TRUE(waitUntil([&] { return alertText(u"sch-block-error"_s) == QString::fromUtf8(text); }))
            << alertText(u"sch-block-error"_s).toStdString();
        EXPECT_TRUE(dialog->isVisible());
    }

    // The ids are only counted: "b1" and the number 7 make two entries, so the note says 2
    // although one is not a string.
    server.onRpc(
        u"lodan_venue_block_add"_s, QJsonObject { { u"affected_booking_ids"_s, QJsonArray { u"b1"_s, 7 } } });
    click(u"sch-block-save"_s);
    EXPECT_EQ(sentTo(u"lodan_venue_block_add"_s, ++sent),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_day"_s, today },
            { u"p_starts"_s, u"10:00"_s }, { u"p_ends"_s, u"11:30"_s },
            { u"p_lane_ids"_s, QJsonArray { u"l1"_s, u"l2"_s } }, { u"p_reason"_s, u"Backstop repair"_s },
            { u"p_sudden"_s, true } }));
    ASSERT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(note(), u"Block saved. Bookings to move: 2"_s);
}

TEST_F(ScheduleBlockShiftFlow, APersonBlockSendsTheHelperAlone)
{
    openSchedule(plainDay());
    ASSERT_NE(openBlockDialog(), nullptr);
    // Chosen only to be left behind: after the switch to a person the request must not carry this
    // lane.
    click(u"sch-block-lane-l2"_s);
    click(u"sch-block-target-person"_s);
    type(u"sch-block-reason"_s, u"Ill"_s);
    click(u"sch-block-save"_s);
    ASSERT_NE(waitFor(u"sch-block-error"_s), nullptr) << "no person chosen yet";
    pick(u"sch-block-person"_s, u"Ola Nowak"_s);
    // A string where a list belongs counts as no bookings, so the save still succeeds and the note
    // says 0.
    server.onRpc(u"lodan_venue_block_add"_s, QJsonObject { { u"affected_booking_ids"_s, u"none"_s } });
    click(u"sch-block-save"_s);
    const QJsonObject sent = sentTo(u"lodan_venue_block_add"_s);
    EXPECT_EQ(sent.value(u"p_helper"_s), u"h3"_s);
    EXPECT_FALSE(sent.contains(u"p_person"_s));
    EXPECT_FALSE(sent.contains(u"p_lane_ids"_s)) << "the lane chosen before stays behind";
    // The times were not touched in this test, so 09:00 and 18:00 are what the form itself starts
    // with.
    EXPECT_EQ(sent.value(u"p_starts"_s), u"09:00"_s);
    EXPECT_EQ(sent.value(u"p_ends"_s), u"18:00"_s);
    // A missing key would give an undefined value, which does not equal false, so the flag has to
    // be sent even when it is off.
    EXPECT_EQ(sent.value(u"p_sudden"_s), false);
    EXPECT_EQ(note(), u"Block saved. Bookings to move: 0"_s);
}

// The removal from the block's tile: a gateway failure is shown in the dialog, a success closes it
// with its note and the grid no longer shows the block.
TEST_F(ScheduleBlockShiftFlow, ABlockIsRemovedFromItsTile)
{
    openSchedule(plainDay());
    ASSERT_NE(tab()->dayGrid()->item(u"sch-block-bl1"_s), nullptr);
    QDialog* dialog = openBlockRemoval();
    ASSERT_NE(dialog, nullptr);

    // The body is not JSON and carries no error code; the dialog must show its own connection text
    // and not "Bad Gateway".
    server.onRpc(u"lodan_venue_block_remove"_s, FakeReply::raw(502, "Bad Gateway"));
    click(u"sch-block-remove"_s);
    EXPECT_EQ(alertText(u"sch-block-remove-error"_s),
        u"No connection to the server. Check your internet and try again."_s);
    EXPECT_TRUE(dialog->isVisible());

    server.onRpc(u"lodan_venue_block_remove"_s, QJsonValue());
    // The day without its blocks has to be served before the click, because the page reads the day
    // again after the removal and would otherwise get bl1 back.
    QJsonObject day = plainDay();
    day.remove(u"blocks"_s);
    server.onRpc(u"lodan_venue_schedule_day"_s, day);
    click(u"sch-block-remove"_s);
    // The attempt that ended in 502 was request 1, so the successful one is request 2.
    EXPECT_EQ(sentTo(u"lodan_venue_block_remove"_s, 2),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_id"_s, u"bl1"_s } }));
    ASSERT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(note(), u"Block removed"_s);
    EXPECT_TRUE(waitUntil([&] { return tab()->dayGrid()->item(u"sch-block-bl1"_s) == nullptr; }))
        << "the removed block stays on the grid";
}

TEST_F(ScheduleBlockShiftFlow, ANewShiftAndAChangedOne)
{
    openSchedule(plainDay());
    ASSERT_NE(openShiftForm(), nullptr);
    ASSERT_NE(waitFor(u"sch-shift-day"_s), nullptr) << "rank 3 picks the day of a new shift";
    pick(u"sch-shift-person"_s, u"Ewa Lis"_s);
    click(u"sch-shift-role-lodan"_s);
    click(u"sch-shift-role-lead"_s);
    pick(u"sch-shift-to"_s, u"14:00"_s);
    // A note of blanks counts as none. The comparison below is of the whole object, so an extra
    // key for the note would fail it.
    type(u"sch-shift-note"_s, u"   "_s);
    server.onRpc(u"lodan_venue_shift_save"_s, FakeReply::databaseError(u"shift_overlap"_s));
    click(u"sch-shift-save"_s);
    EXPECT_EQ(alertText(u"sch-shift-error"_s), u"This person already has a shift then."_s);

    server.onRpc(u"lodan_venue_shift_save"_s, QJsonValue());
    click(u"sch-shift-save"_s);
    // The second click sends the input kept from the refused save. Only the end was picked, so
    // 09:00 is the form's own start, and the roles come as lead, lodan although lodan was clicked
    // first. A new shift has no p_id.
    EXPECT_EQ(sentTo(u"lodan_venue_shift_save"_s, 2),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_day"_s, today },
            { u"p_person"_s, u"p1"_s }, { u"p_starts"_s, u"09:00"_s }, { u"p_ends"_s, u"14:00"_s },
            { u"p_roles"_s, QJsonArray { u"lead"_s, u"lodan"_s } } }));
    ASSERT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(note(), u"Shift saved"_s);

    // The helper's shift from its tile: the day and the person are fixed, only lodan is offered.
    tapGrid(u"sch-shift-s1"_s);
    ASSERT_NE(dialogNamed(u"ShiftForm"_s), nullptr);
    ASSERT_NE(waitFor(u"sch-shift-day-locked"_s), nullptr);
    EXPECT_EQ(shown(u"sch-shift-role-lead"_s), nullptr);
    // The role is already on for this shift, so this click takes it off and leaves none; the same
    // click after the error puts it back.
    click(u"sch-shift-role-lodan"_s);
    click(u"sch-shift-save"_s);
    ASSERT_NE(waitFor(u"sch-shift-error"_s), nullptr) << "no role left";
    click(u"sch-shift-role-lodan"_s);
    click(u"sch-shift-save"_s);
    // Requests 1 and 2 belong to the new shift, so the save without a role, refused in the form,
    // does not count.
    const QJsonObject sent = sentTo(u"lodan_venue_shift_save"_s, 3);
    EXPECT_EQ(sent.value(u"p_id"_s), u"s1"_s);
    EXPECT_EQ(sent.value(u"p_helper"_s), u"h3"_s);
    EXPECT_FALSE(sent.contains(u"p_person"_s));
    EXPECT_EQ(sent.value(u"p_starts"_s), u"09:00"_s);
    EXPECT_EQ(sent.value(u"p_ends"_s), u"12:00"_s);
    ASSERT_TRUE(waitUntilNoDialog());

    // Deleted from its form, once the question is confirmed; declined, the form stays.
    server.onRpc(u"lodan_venue_shift_delete"_s, QJsonValue());
    tapGrid(u"sch-shift-s1"_s);
    QDialog* form = dialogNamed(u"ShiftForm"_s);
    ASSERT_NE(form, nullptr);
    click(u"sch-shift-delete"_s);
    ASSERT_NE(waitFor(u"lodan-confirm-cancel"_s), nullptr);
    click(u"lodan-confirm-cancel"_s);
    // The question is a modal dialog over the form. Waiting until this same form is on top again
    // shows that declining closed the question alone.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == form; }));
    click(u"sch-shift-delete"_s);
    click(u"lodan-confirm-ok"_s);
    EXPECT_EQ(sentTo(u"lodan_venue_shift_delete"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_id"_s, u"s1"_s } }));
    ASSERT_TRUE(waitUntilNoDialog());
    // The note of the earlier save may still be standing, so the check waits for the new text.
    EXPECT_TRUE(waitUntil([&] { return note() == u"Shift deleted"_s; }));
}
