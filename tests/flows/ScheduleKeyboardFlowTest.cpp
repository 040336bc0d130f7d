// The schedule page worked from the keyboard in the program's window: Tab walks from the toolbar
// through the day grid into the side panel and back, and Enter answers the page's questions.
#include "flows/ScheduleFlowFixture.h"

#include <QAbstractScrollArea>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

struct ScheduleKeyboardFlow : ScheduleFlowFixture {
    // The widget with the focus once Tab (or Shift+Tab) is pressed.
    QWidget* tabFrom(QWidget* from, bool back = false)
    {
        QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        drainEvents();
        return QApplication::focusWidget();
    }
    static std::string nameOf(const QWidget* widget)
    {
        return widget ? (widget->metaObject()->className() + (u' ' + widget->objectName())).toStdString()
                      : "nothing";
    }
};

} // namespace

// With the form open beside the day and over it in a narrower window: Tab goes from the toolbar to
// the grid and on into the form, Shift+Tab the same way back, never into a scroll area.
TEST_F(ScheduleKeyboardFlow, TabGoesFromTheGridIntoTheFormAndBack)
{
    for (const QSize size : { QSize(1366, 768), QSize(1024, 700) }) {
        SCOPED_TRACE(size.width());
        openSchedule(plainDay(), size);
        click(u"sch-add"_s);
        QWidget* form = waitFor(u"sch-form-save"_s);
        ASSERT_NE(form, nullptr);
        QWidget* panel = form;
        while (panel && !qobject_cast<BookingFormPanel*>(panel))
            panel = panel->parentWidget();
        ASSERT_NE(panel, nullptr);
        QWidget* canvas = tab()->dayGrid()->canvas();
        // A click on the time gutter, where nothing is booked, gives the grid the focus without
        // marking a tile; Tab goes on into the form.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(20, 10));
        ASSERT_TRUE(waitUntil([&] { return canvas->hasFocus(); }));
        EXPECT_EQ(tab()->dayGrid()->canvas()->focusedItem(), -1) << "a click marks no tile";
        QWidget* next = tabFrom(canvas);
        EXPECT_FALSE(qobject_cast<QAbstractScrollArea*>(next)) << nameOf(next);
        EXPECT_TRUE(next && panel->isAncestorOf(next)) << "Tab went to " << nameOf(next);

        // From the toolbar's last button to the grid, whose first tile is marked, then into the form;
        // and back.
        QWidget* add = shown(u"sch-add"_s);
        add->setFocus(Qt::TabFocusReason);
        QWidget* grid = tabFrom(add);
        EXPECT_EQ(grid, canvas) << "Tab went to " << nameOf(grid);
        const int marked = tab()->dayGrid()->canvas()->focusedItem();
        EXPECT_EQ(marked >= 0 ? tab()->dayGrid()->items()[marked].key : QString(), u"sch-booking-b1"_s)
            << "reached by Tab, the day's first booking is marked";
        next = tabFrom(canvas);
        EXPECT_FALSE(qobject_cast<QAbstractScrollArea*>(next)) << nameOf(next);
        EXPECT_TRUE(next && panel->isAncestorOf(next)) << "Tab went to " << nameOf(next);
        QWidget* back = tabFrom(next, true);
        EXPECT_EQ(back, canvas) << "Shift+Tab went to " << nameOf(back);
        // The toolbar may have been built anew meanwhile; its new button takes the focus once the
        // layout has shown it.
        ASSERT_TRUE(waitFor(u"sch-add"_s));
        back = tabFrom(canvas, true);
        EXPECT_EQ(back ? back->objectName() : QString(), u"sch-add"_s)
            << "Shift+Tab went to " << nameOf(back);
        program.reset();
    }
}

// Enter answers a question with its button in focus: the copy of the previous week's shifts is
// confirmed at once, the cancel of a booking keeps it unless the confirm button was chosen first.
TEST_F(ScheduleKeyboardFlow, EnterAnswersTheQuestions)
{
    server.onRpc(
        u"lodan_venue_schedule_week"_s, QJsonObject { { u"slot_min"_s, 30 }, { u"days"_s, QJsonArray {} } });
    server.onRpc(u"lodan_venue_shift_copy_week"_s, QJsonObject { { u"copied"_s, 2 }, { u"skipped"_s, 0 } });
    openSchedule(plainDay());
    click(u"sch-view-week"_s);
    chooseFromMenu(u"sch-more"_s, u"sch-copy-week"_s);
    ASSERT_NE(waitForDialog(), nullptr);
    ASSERT_TRUE(waitUntil([] {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        return button && button->objectName() == u"lodan-confirm-ok"_s;
    }));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntilNoDialog());
    sentTo(u"lodan_venue_shift_copy_week"_s);
    ASSERT_TRUE(waitUntil([&] { return controller().state().toast.has_value(); }));
    EXPECT_EQ(controller().state().toast->message, u"Copied 2, skipped 0"_s);

    click(u"sch-view-day"_s);
    server.onRpc(u"lodan_venue_booking_get"_s,
        onToday(R"({"id": "b1", "day": "@DAY@", "starts": "10:00", "ends": "11:00", "kind_id": "k1",
                    "lane_ids": ["l1"], "version": 6, "guest_name": "Ola"})"));
    server.onRpc(u"lodan_venue_booking_cancel"_s, QJsonObject {});
    ASSERT_TRUE(waitUntil([&] { return tab()->dayGrid() && tab()->dayGrid()->item(u"sch-booking-b1"_s); }));
    tapGrid(u"sch-booking-b1"_s);
    click(u"sch-cancel"_s);
    ASSERT_NE(waitForDialog(), nullptr);
    ASSERT_TRUE(waitUntil([] {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        return button && button->objectName() == u"lodan-confirm-cancel"_s;
    }));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntilNoDialog());
    drainEvents();
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_cancel"_s)).isEmpty());

    click(u"sch-cancel"_s);
    ASSERT_NE(waitForDialog(), nullptr);
    ASSERT_TRUE(waitUntil([] {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        return button && button->objectName() == u"lodan-confirm-cancel"_s;
    }));
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), u"lodan-confirm-ok"_s);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(sentTo(u"lodan_venue_booking_cancel"_s).value(u"p_id"_s), u"b1"_s);
}
