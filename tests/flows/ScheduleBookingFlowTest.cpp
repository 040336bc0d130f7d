// The booking form of the schedule page in the program's window: opened from the toolbar, closed by
// its ×, Cancel and Escape, saved onto the grid, and refused with the server's text shown where the
// user looks.
#include "flows/ScheduleFlowFixture.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

struct ScheduleBookingFlow : ScheduleFlowFixture {
    // The form's Save button once the form is open.
    QWidget* openForm()
    {
        click(u"sch-add"_s);
        return waitFor(u"sch-form-save"_s);
    }
    bool formClosed()
    {
        return waitUntil([&] {
            return !shown(u"sch-form-save"_s) && controller().state().sidePanel == ScheduleSidePanel::none;
        });
    }
};

struct ScheduleBookingFlowSizes : ScheduleBookingFlow, ::testing::WithParamInterface<QSize> { };

} // namespace

// On a wide window the form is a column beside the day; on the narrowest one it is a sheet over the
// day's right edge.
TEST_P(ScheduleBookingFlowSizes, TheFormClosesByItsCrossCancelAndEscape)
{
    server.onRpc(
        u"lodan_venue_schedule_suggest"_s, QJsonObject { { u"free_lane_ids"_s, QJsonArray { u"l2"_s } } });
    const QSize size = GetParam();
    openSchedule(plainDay(), size);
    EXPECT_EQ(tab()->width() < ScheduleTab::kSheetBelow, size.width() < 1366);

    const struct {
        const char* way;
        std::function<void(ScheduleBookingFlow&)> close;
    } ways[] = {
        { "×", [](ScheduleBookingFlow& f) { f.click(u"sch-panel-close"_s); } },
        { "Cancel", [](ScheduleBookingFlow& f) { f.click(u"sch-form-cancel"_s); } },
        { "Escape while typing",
            [](ScheduleBookingFlow& f) {
                QLineEdit* guest = f.field(u"sch-form-guest"_s);
                ASSERT_NE(guest, nullptr);
                guest->setFocus();
                QTest::keyClicks(guest, u"Jan"_s);
                QTest::keyClick(guest, Qt::Key_Escape);
            } },
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        ASSERT_NE(openForm(), nullptr);
        close(*this);
        EXPECT_TRUE(formClosed());
        ASSERT_NE(tab(), nullptr) << "the schedule page is gone";
        // Nothing of the form or its sheet is left showing as a window of its own.
        drainEvents();
        QStringList strays;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != &window())
                strays.append(QString::fromLatin1(top->metaObject()->className()) + u' ' + top->objectName());
        EXPECT_EQ(strays, QStringList());
    }
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_save"_s)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(WideAndNarrowest, ScheduleBookingFlowSizes,
    ::testing::Values(QSize(1366, 768), QSize(1024, 700)), [](const ::testing::TestParamInfo<QSize>& info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });

TEST_F(ScheduleBookingFlow, ANewBookingFromTheToolbarLandsOnTheGrid)
{
    server.onRpc(
        u"lodan_venue_schedule_suggest"_s, QJsonObject { { u"free_lane_ids"_s, QJsonArray { u"l2"_s } } });
    openSchedule(plainDay());
    ASSERT_NE(openForm(), nullptr);
    ASSERT_NE(waitFor(u"sch-form-suggested"_s), nullptr);
    const QJsonObject asked = sentTo(u"lodan_venue_schedule_suggest"_s);
    EXPECT_EQ(asked.value(u"p_starts"_s), u"09:00"_s);
    EXPECT_EQ(asked.value(u"p_ends"_s), u"10:00"_s);

    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"n1"_s }, { u"version"_s, 1 } });
    QJsonObject day = plainDay();
    QJsonArray bookings = day.value(u"bookings"_s).toArray();
    bookings.append(QJsonObject { { u"id"_s, u"n1"_s }, { u"starts"_s, u"09:00"_s },
        { u"ends"_s, u"10:00"_s }, { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l2"_s } },
        { u"guest_name"_s, u"Jan Kos"_s } });
    day.insert(u"bookings"_s, bookings);
    server.onRpc(u"lodan_venue_schedule_day"_s, day);
    QLineEdit* guest = field(u"sch-form-guest"_s);
    ASSERT_NE(guest, nullptr);
    QTest::keyClicks(guest, u"Jan Kos"_s);
    QTest::keyClick(guest, Qt::Key_Return); // Enter saves

    EXPECT_EQ(sentTo(u"lodan_venue_booking_save"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s },
            { u"p_booking"_s,
                QJsonObject { { u"day"_s, today }, { u"starts"_s, u"09:00"_s }, { u"ends"_s, u"10:00"_s },
                    { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l2"_s } }, { u"persons"_s, 1 },
                    { u"guest_name"_s, u"Jan Kos"_s } } },
            { u"p_scope"_s, u"one"_s }, { u"p_accept_capacity"_s, false } }));
    ASSERT_TRUE(waitUntil([&] { return tab()->dayGrid()->item(u"sch-booking-n1"_s) != nullptr; }));
    EXPECT_TRUE(formClosed());
    EXPECT_EQ(note(), u"Booking saved"_s);
}

// A refusal keeps the form with what was typed and shows the server's text beside its buttons, in
// sight inside the panel's scrolled body of a 768 high window.
TEST_F(ScheduleBookingFlow, ARefusedSaveShowsItsTextInSight)
{
    server.onRpc(
        u"lodan_venue_schedule_suggest"_s, QJsonObject { { u"free_lane_ids"_s, QJsonArray { u"l2"_s } } });
    openSchedule(plainDay());
    ASSERT_NE(openForm(), nullptr);
    ASSERT_NE(waitFor(u"sch-form-suggested"_s), nullptr);
    type(u"sch-form-guest"_s, u"Jan Kos"_s);
    const struct {
        const char* code;
        const char* text;
    } refusals[] = {
        { "lane_taken", "This lane is already taken at that time. Pick another one." },
        { "forbidden", "You do not have permission to do this." },
    };
    for (const auto& [code, text] : refusals) {
        SCOPED_TRACE(code);
        server.onRpc(u"lodan_venue_booking_save"_s, FakeReply::databaseError(QString::fromLatin1(code)));
        click(u"sch-form-save"_s);
        QWidget* error = waitFor(u"sch-form-error"_s);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(alertText(u"sch-form-error"_s), QString::fromUtf8(text));
        auto* scroll = qobject_cast<QScrollArea*>(error->parentWidget());
        for (QWidget* up = error; up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea*>(up->parentWidget());
        ASSERT_NE(scroll, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            const QRect inView(error->mapTo(scroll->viewport(), QPoint(0, 0)), error->size());
            return scroll->viewport()->rect().contains(inView);
        })) << "the error is out of sight";
        EXPECT_EQ(field(u"sch-form-guest"_s)->text(), u"Jan Kos"_s);
    }
}

// What the user scrolled to stays where it is when the page or the form builds itself again: the
// day's grid over the page's periodic refresh, the form's body over a change of its choices.
TEST_F(ScheduleBookingFlow, ARebuildKeepsTheScrollPosition)
{
    server.onRpc(
        u"lodan_venue_schedule_suggest"_s, QJsonObject { { u"free_lane_ids"_s, QJsonArray { u"l2"_s } } });
    // Quarter-hour slots: the day is taller than the window.
    QJsonObject day = plainDay();
    day.insert(u"slot_min"_s, 15);
    openSchedule(day, { 1024, 700 });
    QScrollBar* grid = tab()->dayGrid()->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return grid->maximum() > 0; })) << "the day fits without scrolling";
    grid->setValue(grid->maximum());
    const int gridAt = grid->value();
    const qsizetype loads = server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_schedule_day"_s)).size();
    controller().refreshTick();
    sentTo(u"lodan_venue_schedule_day"_s, loads + 1);
    EXPECT_TRUE(waitUntil([&] { return !controller().dayLoad().loading; }));
    drainEvents();
    EXPECT_EQ(tab()->dayGrid()->scrollArea()->verticalScrollBar()->value(), gridAt);

    ASSERT_NE(openForm(), nullptr);
    ASSERT_NE(waitFor(u"sch-form-suggested"_s), nullptr);
    auto* body = qobject_cast<QScrollArea*>(waitFor(u"sch-form-all-lanes"_s)->parentWidget());
    for (QWidget* up = shown(u"sch-form-all-lanes"_s); up && !body; up = up->parentWidget())
        body = qobject_cast<QScrollArea*>(up->parentWidget());
    ASSERT_NE(body, nullptr);
    QScrollBar* form = body->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return form->maximum() > 0; })) << "the form fits without scrolling";
    form->setValue(form->maximum() * 3 / 4);
    const int formAt = form->value();
    click(u"sch-form-all-lanes"_s);
    ASSERT_TRUE(waitUntil([&] { return controller().state().sidePanel == ScheduleSidePanel::form; }));
    drainEvents();
    EXPECT_EQ(form->value(), formAt);
}
