// The week view of the program's window, opened from the toolbar: a booking dragged to the next day
// loads the booking first and saves the move; a free cell books in one step or goes on in the full
// form of its day; the week as staff see it, in Polish and German.
#include "flows/ScheduleFlowFixture.h"
#include "schedule/WeekGridGeometry.h"
#include "support/ScreenChecks.h"

using namespace Qt::StringLiterals;

namespace {

QJsonObject weekReply(QDate monday)
{
    QJsonArray days;
    for (int d = 0; d < 7; ++d) {
        const QString day = scheduleDayText(monday.addDays(d));
        QJsonObject entry { { u"day"_s, day },
            { u"hours"_s, QJsonObject { { u"opens"_s, u"09:00"_s }, { u"closes"_s, u"20:00"_s } } },
            { u"problem_count"_s, d == 2 ? 2 : 0 },
            { u"staff"_s,
                QJsonArray { QJsonObject { { u"first_name"_s, u"Agnieszka"_s }, { u"starts"_s, u"09:00"_s },
                    { u"ends"_s, u"15:00"_s } } } } };
        if (d == 1) {
            // Five people on shift: three are named, "+2" stands for the others.
            QJsonArray staff;
            for (const char* name : { "Agnieszka", "Bartłomiej", "Celina", "Dawid", "Ewa" })
                staff.append(QJsonObject { { u"first_name"_s, QString::fromUtf8(name) },
                    { u"starts"_s, u"09:00"_s }, { u"ends"_s, u"15:00"_s } });
            entry.insert(u"staff"_s, staff);
        }
        QJsonArray bookings;
        for (int b = 0; b < 4; ++b)
            bookings.append(QJsonObject { { u"id"_s, QStringLiteral("w%1-%2").arg(d).arg(b) },
                { u"starts"_s, minutesToTimeText(600 + b * 120) },
                { u"ends"_s, minutesToTimeText(690 + b * 120) }, { u"kind_id"_s, b % 2 ? u"k2"_s : u"k1"_s },
                { u"lane_ids"_s, QJsonArray { QStringLiteral("l%1").arg(1 + (b + d) % 4) } } });
        entry.insert(u"bookings"_s, bookings);
        if (d == 6)
            entry.insert(u"closed"_s, QJsonObject { { u"reason"_s, u"Święto"_s } });
        days.append(entry);
    }
    return QJsonObject { { u"slot_min"_s, 30 },
        { u"lanes"_s,
            QJsonArray { QJsonObject { { u"id"_s, u"l1"_s }, { u"name"_s, u"1"_s } },
                QJsonObject { { u"id"_s, u"l2"_s }, { u"name"_s, u"2"_s } },
                QJsonObject { { u"id"_s, u"l3"_s }, { u"name"_s, u"3"_s } },
                QJsonObject { { u"id"_s, u"l4"_s }, { u"name"_s, u"4"_s } },
                QJsonObject { { u"id"_s, u"l5"_s }, { u"name"_s, u"5"_s }, { u"inactive"_s, true } } } },
        { u"kinds"_s,
            QJsonArray { QJsonObject { { u"id"_s, u"k1"_s }, { u"builtin_key"_s, u"own_gun"_s },
                             { u"color"_s, u"teal"_s } },
                QJsonObject { { u"id"_s, u"k2"_s }, { u"builtin_key"_s, u"training"_s },
                    { u"color"_s, u"violet"_s } } } },
        { u"days"_s, days } };
}

struct ScheduleWeekFlow : ScheduleFlowFixture {
    // The week of today, from the toolbar's view switch.
    void openWeek(QSize size = { 1400, 860 }) { openWeek(weekReply(mondayOf(todayDate())), size); }
    void openWeek(const QJsonObject& week, QSize size = { 1400, 860 })
    {
        server.onRpc(u"lodan_venue_schedule_week"_s, week);
        openSchedule(onToday(R"({"day": "@DAY@", "today": true, "now": "07:00",
                         "hours": {"opens": "09:00", "closes": "20:00"},
                         "lanes": [{"id": "l1", "name": "1"}]})"),
            size);
        click(u"sch-view-week"_s);
        ASSERT_TRUE(waitUntil([&] {
            return tab()->weekGrid() && tab()->weekGrid()->geometry() && tab()->weekGrid()->isVisible();
        })) << "the week did not show";
    }
    ScheduleWeekGrid* grid() const { return tab()->weekGrid(); }

    // A free half hour at 19:00 on lane 1 of a day of this week that is not past, in the body's
    // coordinates; none on Sunday, whose day is closed.
    std::optional<QPoint> freeCellOfToday() const
    {
        const WeekGridGeometry& g = *grid()->geometry();
        const int weekday = todayDate().dayOfWeek() - 1;
        if (weekday == 6)
            return std::nullopt;
        return QPointF(g.dayX(weekday) + g.laneWidth / 2, g.weekMinuteY(19 * 60) + 4).toPoint();
    }
};

} // namespace

// The busy week at the narrowest window and on a wide screen, and a booking of today being dragged:
// to a free time (accent ghost), then onto the inactive lane (danger ghost), where letting go sends
// nothing.
TEST_F(ScheduleWeekFlow, TheWeekAsStaffSeeItAndADragInProgress)
{
    for (const QLocale::Language language : { QLocale::Polish, QLocale::German }) {
        const QString lang = language == QLocale::Polish ? u"pl"_s : u"de"_s;
        locale = QLocale(language);
        for (const auto& [size, name] : { std::pair { QSize(1024, 700), "narrow" },
                 std::pair { QSize(1920, 1080), "wide" }, std::pair { QSize(1400, 860), "busy" } }) {
            const QString state = lang + u'-' + QLatin1StringView(name);
            SCOPED_TRACE(state.toStdString());
            openWeek(size);
            drainEvents();
            EXPECT_TRUE(screenshotLooksRight(tab(), u"schedule-week"_s, state));
            program.reset();
        }

        openWeek();
        const WeekGridGeometry& g = *grid()->geometry();
        const int weekday = todayDate().dayOfWeek() - 1;
        const int onLastLane = ((3 - weekday) % 4 + 4) % 4; // the booking of today on lane 4
        const WeekTilePlace* tile
            = grid()->tile(QStringLiteral("sch-week-booking-w%1-%2").arg(weekday).arg(onLastLane));
        ASSERT_NE(tile, nullptr);
        const QPoint from = (tile->box.topLeft() + QPointF(tile->box.width() / 2, 8)).toPoint();
        const int hour = int(g.hourHeight);
        const QPoint later = from + QPoint(0, onLastLane < 2 ? hour : -hour);
        QTest::mousePress(grid()->body(), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid()->body(), from + QPoint(0, 10));
        QTest::mouseMove(grid()->body(), later);
        ASSERT_TRUE(grid()->body()->drag() && grid()->body()->drag()->valid);
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(tab(), u"schedule-week"_s, lang + u"-drag-valid"_s));

        const QPoint inactive = later + QPoint(int(g.laneWidth), 0);
        QTest::mouseMove(grid()->body(), inactive);
        ASSERT_TRUE(grid()->body()->drag() && !grid()->body()->drag()->valid);
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(tab(), u"schedule-week"_s, lang + u"-drag-invalid"_s));
        QTest::mouseRelease(grid()->body(), Qt::LeftButton, {}, inactive);
        EXPECT_TRUE(waitUntil([&] { return !grid()->body()->drag(); }));
        drainEvents();
        EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_get"_s)).isEmpty());
        EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_save"_s)).isEmpty());
        program.reset();
    }
}

TEST_F(ScheduleWeekFlow, ABookingDraggedToAnotherDayIsLoadedThenMoved)
{
    // A booking of today (never a past day), moved a day on when today is not Sunday.
    const int weekday = todayDate().dayOfWeek() - 1;
    if (weekday == 6)
        GTEST_SKIP() << "no later day in this week to move to";
    openWeek();
    const int target = weekday + 1;
    const WeekGridGeometry& g = *grid()->geometry();
    const QString id = QStringLiteral("w%1-0").arg(weekday);
    const WeekTilePlace* tile = grid()->tile(u"sch-week-booking-"_s + id);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(grid()->tileAccessibleName(*tile), u"Own gun, 10:00-11:30"_s);
    const QString lane = g.week.days[weekday].bookings[0].laneIds.first();
    server.onRpc(u"lodan_venue_booking_get"_s,
        QJsonObject { { u"id"_s, id }, { u"day"_s, today }, { u"starts"_s, u"10:00"_s },
            { u"ends"_s, u"11:30"_s }, { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { lane } },
            { u"version"_s, 9 } });
    // Answered late: meanwhile the ghost stays and says that the move waits.
    server.onRpc(u"lodan_venue_booking_save"_s,
        FakeReply::json(QJsonObject { { u"id"_s, id }, { u"version"_s, 10 } })
            .after(std::chrono::seconds(1)));

    const QPoint from = (tile->box.topLeft() + QPointF(5, 5)).toPoint();
    const QPoint to = from + QPoint(int((target - weekday) * g.dayWidth), 0);
    QTest::mousePress(grid()->body(), Qt::LeftButton, {}, from);
    QTest::mouseMove(grid()->body(), from + QPoint(0, 10));
    QTest::mouseMove(grid()->body(), to);
    EXPECT_EQ(grid()->body()->ghostLabel(), u"10:00–11:30"_s);
    QTest::mouseRelease(grid()->body(), Qt::LeftButton, {}, to);
    ASSERT_TRUE(waitUntil([&] { return grid()->body()->drag() && grid()->body()->drag()->dropping; }));
    EXPECT_EQ(grid()->body()->ghostLabel(), u"10:00–11:30 · Sending…"_s);
    EXPECT_EQ(grid()->body()->cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(waitUntil([&] { return !grid()->body()->drag(); }));
    EXPECT_NE(grid()->body()->cursor().shape(), Qt::BusyCursor);
    const QJsonObject sent = sentTo(u"lodan_venue_booking_save"_s);
    EXPECT_EQ(sent.value(u"p_version"_s), 9); // the loaded booking's version
    EXPECT_EQ(sent.value(u"p_booking"_s).toObject().value(u"day"_s),
        scheduleDayText(todayDate().addDays(target - weekday)));
}

// A free cell of the week opens the quick booking for that day and lane: saved there, the week
// stays with the toast; the full form goes on in that day's view.
TEST_F(ScheduleWeekFlow, AFreeCellBooksInOneStepOrGoesOnInTheFullForm)
{
    server.onRpc(u"lodan_venue_schedule_suggest"_s, QJsonObject { { u"free_lane_ids"_s, QJsonArray {} } });
    openWeek();
    const std::optional<QPoint> cell = freeCellOfToday();
    if (!cell)
        GTEST_SKIP() << "today is the week's closed day";

    QTest::mouseClick(grid()->body(), Qt::LeftButton, {}, *cell);
    QDialog* dialog = waitForDialog();
    ASSERT_TRUE(dialog && dialog->objectName() == u"sch-quick"_s);
    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"q1"_s }, { u"version"_s, 1 } });
    type(u"sch-quick-guest"_s, u"Jan Kos"_s);
    click(u"sch-quick-save"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    const QJsonObject booking = sentTo(u"lodan_venue_booking_save"_s).value(u"p_booking"_s).toObject();
    EXPECT_EQ(booking.value(u"day"_s), today);
    EXPECT_EQ(booking.value(u"starts"_s), u"19:00"_s);
    EXPECT_EQ(booking.value(u"ends"_s), u"20:00"_s);
    EXPECT_EQ(booking.value(u"lane_ids"_s), QJsonArray { u"l1"_s });
    ASSERT_TRUE(waitUntil([&] { return controller().state().toast.has_value(); }));
    EXPECT_EQ(controller().state().toast->message, u"Booking saved"_s);
    EXPECT_TRUE(controller().state().weekMode);

    QTest::mouseClick(grid()->body(), Qt::LeftButton, {}, *cell);
    dialog = waitForDialog();
    ASSERT_TRUE(dialog && dialog->objectName() == u"sch-quick"_s);
    click(u"sch-quick-full"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    ASSERT_NE(waitFor(u"sch-form-save"_s), nullptr);
    EXPECT_FALSE(controller().state().weekMode);
    EXPECT_EQ(controller().state().selectedDay, todayDate());
    EXPECT_EQ(controller().state().formPrefill->starts, u"19:00"_s);
}

// The week's menu copies the previous week's shifts once the question is confirmed.
TEST_F(ScheduleWeekFlow, ThePreviousWeeksShiftsAreCopiedFromTheMenu)
{
    openWeek();
    server.onRpc(u"lodan_venue_shift_copy_week"_s, QJsonObject { { u"copied"_s, 4 }, { u"skipped"_s, 1 } });
    chooseFromMenu(u"sch-more"_s, u"sch-copy-week"_s);
    ASSERT_NE(waitFor(u"lodan-confirm-cancel"_s), nullptr);
    click(u"lodan-confirm-cancel"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    chooseFromMenu(u"sch-more"_s, u"sch-copy-week"_s);
    click(u"lodan-confirm-ok"_s);
    const QJsonObject sent = sentTo(u"lodan_venue_shift_copy_week"_s);
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_shift_copy_week"_s)).size(), 1);
    EXPECT_EQ(sent.value(u"p_to_monday"_s), scheduleDayText(mondayOf(todayDate())));
    EXPECT_EQ(sent.value(u"p_from_monday"_s), scheduleDayText(mondayOf(todayDate()).addDays(-7)));
    ASSERT_TRUE(waitUntil([&] { return controller().state().toast.has_value(); }));
    EXPECT_EQ(controller().state().toast->message, u"Copied 4, skipped 1"_s);
}

// The quick booking of a free cell ends at the latest where the week grid ends, and a late booking
// on any day of the week takes the grid past the closing hour.
TEST_F(ScheduleWeekFlow, AFreeCellsBookingMayEndWhereTheWeekGridEnds)
{
    QJsonObject week = weekReply(mondayOf(todayDate()));
    QJsonArray days = week.value(u"days"_s).toArray();
    QJsonObject monday = days.at(0).toObject();
    QJsonArray bookings = monday.value(u"bookings"_s).toArray();
    bookings.append(QJsonObject { { u"id"_s, u"late"_s }, { u"starts"_s, u"20:00"_s },
        { u"ends"_s, u"21:00"_s }, { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l2"_s } } });
    monday.insert(u"bookings"_s, bookings);
    days.replace(0, monday);
    week.insert(u"days"_s, days);
    server.onRpc(u"lodan_venue_schedule_suggest"_s, QJsonObject { { u"free_lane_ids"_s, QJsonArray {} } });
    openWeek(week);
    ASSERT_EQ(grid()->geometry()->range.end, 21 * 60);
    const std::optional<QPoint> cell = freeCellOfToday();
    if (!cell)
        GTEST_SKIP() << "today is the week's closed day";

    QTest::mouseClick(grid()->body(), Qt::LeftButton, {}, *cell);
    ASSERT_TRUE(waitForDialog());
    click(u"sch-quick-more"_s);
    auto* ends = waitFor<kit::LodanSelectBase>(u"sch-quick-to"_s);
    ASSERT_NE(ends, nullptr);
    QTest::mouseClick(ends, Qt::LeftButton, {}, ends->rect().center());
    ASSERT_NE(ends->menu(), nullptr);
    EXPECT_EQ(ends->menu()->actions().last()->text(), u"21:00"_s);
    ends->menu()->close();
    click(u"sch-quick-cancel"_s);
    EXPECT_TRUE(waitUntilNoDialog());
}

// The week's kinds stay in the toolbar while the next week loads, also when its first day cannot be
// read (this day gives none of its own).
TEST_F(ScheduleWeekFlow, TheWeeksKindsStayInTheToolbarWhileTheNextWeekLoads)
{
    openWeek();
    ASSERT_NE(waitFor(u"sch-kind-k2"_s), nullptr);
    server.onRpc(u"lodan_venue_schedule_day"_s, FakeReply::databaseError(u"boom"_s, 500));
    server.onRpc(u"lodan_venue_schedule_week"_s,
        FakeReply::json(weekReply(mondayOf(todayDate()).addDays(7))).after(std::chrono::seconds(5)));
    click(u"sch-next"_s);
    ASSERT_TRUE(waitUntil([&] { return controller().dayLoad().error && controller().weekLoad().loading; }));
    drainEvents();
    EXPECT_NE(shown(u"sch-kind-k1"_s), nullptr);
    EXPECT_NE(shown(u"sch-kind-k2"_s), nullptr);
}
