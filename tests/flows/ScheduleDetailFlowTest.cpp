// From a tile on the day grid to its detail in the program's window: the panel and the day's problems
// list close every way; a problem's fix, refused because the booking changed meanwhile, says so and
// the next fix goes with the new version; a copy to another day, refused and then done; and the
// cancel of a series from this booking on.
#include "flows/ScheduleFlowFixture.h"
#include "kit/venue/LodanText.h"

using namespace Qt::StringLiterals;

namespace {

const QString kChanged = u"Someone has just changed this booking. Open it again."_s;

struct ScheduleDetailFlow : ScheduleFlowFixture {
    // Today with b1 of a series on the inactive lane 3, a problem whose fix moves it to lane 2.
    QJsonObject problemDay(int version = 6) const
    {
        QJsonObject day = onToday(R"({"day": "@DAY@", "today": true, "now": "07:00",
          "hours": {"opens": "09:00", "closes": "18:00"},
          "lanes": [{"id": "l1", "name": "Lane 1"}, {"id": "l2", "name": "Lane 2"},
                    {"id": "l3", "name": "Lane 3", "inactive": true}],
          "kinds": [{"id": "k1", "builtin_key": "own_gun"}],
          "bookings": [{"id": "b1", "day": "@DAY@", "starts": "10:00", "ends": "11:00", "kind_id": "k1",
                        "lane_ids": ["l3"], "series_id": "s1", "version": 6, "guest_name": "Ola"}],
          "problems": [{"type": "lane_inactive", "booking_id": "b1",
                        "fixes": [{"action": "move_lanes", "lane_ids": ["l2"]}]}]})");
        QJsonArray bookings = day.value(u"bookings"_s).toArray();
        QJsonObject booking = bookings.first().toObject();
        booking.insert(u"version"_s, version);
        bookings.replace(0, booking);
        day.insert(u"bookings"_s, bookings);
        return day;
    }
    QJsonObject detailOf(const QJsonObject& day) const
    {
        return day.value(u"bookings"_s).toArray().first().toObject();
    }
    void openDetail()
    {
        ASSERT_TRUE(waitUntil(
            [&] { return tab() && tab()->dayGrid() && tab()->dayGrid()->item(u"sch-booking-b1"_s) != nullptr; }));
        tapGrid(u"sch-booking-b1"_s);
        ASSERT_NE(waitFor(u"sch-copy"_s), nullptr) << "the detail did not load";
    }
    // Whether a text of the page or a dialog shows exactly that.
    bool textShown(const QString& text) const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (QLabel* label : top->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == text)
                    return true;
            for (kit::LodanText* shownText : top->findChildren<kit::LodanText*>())
                if (shownText->isVisible() && shownText->text() == text)
                    return true;
        }
        return false;
    }
};

} // namespace

TEST_F(ScheduleDetailFlow, TheDetailAndTheProblemsListCloseEveryWay)
{
    server.onRpc(u"lodan_venue_booking_get"_s, detailOf(problemDay()));
    openSchedule(problemDay());
    const struct {
        const char* panel;
        std::function<void(ScheduleDetailFlow&)> open;
    } panels[] = {
        { "detail", [](ScheduleDetailFlow& f) { f.openDetail(); } },
        { "problems",
            [](ScheduleDetailFlow& f) {
                f.click(u"sch-problems"_s);
                ASSERT_NE(f.waitFor(u"sch-problems-panel"_s), nullptr);
            } },
    };
    const struct {
        const char* way;
        std::function<void(ScheduleDetailFlow&)> close;
    } ways[] = {
        { "×", [](ScheduleDetailFlow& f) { f.click(u"sch-panel-close"_s); } },
        { "Escape", [](ScheduleDetailFlow& f) { f.pressKey(Qt::Key_Escape); } },
    };
    for (const auto& [panel, open] : panels) {
        for (const auto& [way, close] : ways) {
            SCOPED_TRACE(std::string(panel) + " by " + way);
            open(*this);
            close(*this);
            EXPECT_TRUE(waitUntil([&] { return controller().state().sidePanel == ScheduleSidePanel::none; }));
            EXPECT_EQ(shown(u"sch-panel-close"_s), nullptr);
        }
    }
}

// Refused with booking_changed, the fix says why, the page reloads the day, and the next fix goes
// with the version the reload brought; the same from the detail and from the day's problems list.
TEST_F(ScheduleDetailFlow, AFixRefusedBecauseTheBookingChangedSaysSo)
{
    const struct {
        const char* place;
        std::function<void(ScheduleDetailFlow&)> open;
    } places[] = {
        { "detail", [](ScheduleDetailFlow& f) { f.openDetail(); } },
        { "problems list", [](ScheduleDetailFlow& f) { f.click(u"sch-problems"_s); } },
    };
    for (const auto& [place, open] : places) {
        SCOPED_TRACE(place);
        server.onRpc(u"lodan_venue_booking_get"_s, detailOf(problemDay()));
        openSchedule(problemDay());
        open(*this);
        const QString fix = u"sch-fix-lane_inactive-move_lanes-b1-0"_s;
        server.onRpc(u"lodan_venue_booking_save"_s, FakeReply::databaseError(u"booking_changed"_s));
        server.onRpc(u"lodan_venue_schedule_day"_s, problemDay(7));
        server.onRpc(u"lodan_venue_booking_get"_s, detailOf(problemDay(7)));
        click(fix);
        EXPECT_EQ(sentTo(u"lodan_venue_booking_save"_s).value(u"p_version"_s), 6);
        ASSERT_TRUE(waitUntil([&] { return controller().dayLoad().value->bookings.first().version == 7; }));
        drainEvents();
        EXPECT_TRUE(waitUntil([&] { return textShown(kChanged); })) << "the refusal is not shown";
        EXPECT_FALSE(controller().state().toast && controller().state().toast->message == u"Fixed"_s);

        server.onRpc(
            u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"b1"_s }, { u"version"_s, 8 } });
        click(fix);
        EXPECT_EQ(sentTo(u"lodan_venue_booking_save"_s, 2).value(u"p_version"_s), 7);
        program.reset();
        server.clearRequests();
    }
}

TEST_F(ScheduleDetailFlow, ATilesDetailFixesCopiesAndCancelsTheSeries)
{
    server.onRpc(u"lodan_venue_booking_get"_s, detailOf(problemDay()));
    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"b1"_s }, { u"version"_s, 7 } });
    openSchedule(problemDay());

    // The tile opens its detail, whose problem offers the server's fix.
    openDetail();
    click(u"sch-fix-lane_inactive-move_lanes-b1-0"_s);
    QJsonObject sent = sentTo(u"lodan_venue_booking_save"_s);
    EXPECT_EQ(sent.value(u"p_id"_s), u"b1"_s);
    EXPECT_EQ(sent.value(u"p_version"_s), 6);
    EXPECT_EQ(sent.value(u"p_booking"_s), (QJsonObject { { u"lane_ids"_s, QJsonArray { u"l2"_s } } }));

    // The copy dialog closes by Cancel, Escape and its window's ×, with nothing saved.
    const struct {
        const char* way;
        std::function<void(ScheduleDetailFlow&, QDialog*)> close;
    } ways[] = {
        { "Cancel", [](ScheduleDetailFlow& f, QDialog*) { f.click(u"sch-copy-cancel"_s); } },
        { "Escape", [](ScheduleDetailFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
        { "×", [](ScheduleDetailFlow&, QDialog* dialog) { dialog->close(); } },
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        click(u"sch-copy"_s);
        QDialog* dialog = waitForDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(waitFor(u"sch-copy-do"_s), nullptr);
        close(*this, dialog);
        ASSERT_TRUE(waitUntilNoDialog());
    }
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_save"_s)).size(), 1);

    // Copy to the same weekday next week: refused first, with the server's text in the dialog.
    click(u"sch-copy"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    server.onRpc(u"lodan_venue_booking_save"_s, FakeReply::databaseError(u"lane_taken"_s));
    click(u"sch-copy-do"_s);
    EXPECT_EQ(
        alertText(u"sch-copy-error"_s), u"This lane is already taken at that time. Pick another one."_s);
    EXPECT_TRUE(dialog->isVisible());
    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"c1"_s }, { u"version"_s, 1 } });
    click(u"sch-copy-do"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    ASSERT_TRUE(waitUntil([&] { return controller().state().detailBooking == u"c1"_s; }));
    sent = sentTo(u"lodan_venue_booking_save"_s, 3);
    EXPECT_EQ(sent.value(u"p_booking"_s).toObject().value(u"day"_s), scheduleDayText(todayDate().addDays(7)));
    EXPECT_FALSE(sent.contains(u"p_id"_s));
    EXPECT_EQ(controller().state().selectedDay, todayDate().addDays(7));

    // Back to the series booking: the scope question closes by its Cancel, Escape and ×, then the
    // cancel of this and the following bookings.
    server.onRpc(u"lodan_venue_booking_cancel"_s, QJsonValue());
    click(u"sch-today"_s);
    openDetail();
    const struct {
        const char* way;
        std::function<void(ScheduleDetailFlow&, QDialog*)> close;
    } scopeWays[] = {
        { "Cancel", [](ScheduleDetailFlow& f, QDialog*) { f.click(u"sch-scope-cancel"_s); } },
        { "Escape", [](ScheduleDetailFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
        { "×", [](ScheduleDetailFlow&, QDialog* dialog) { dialog->close(); } },
    };
    for (const auto& [way, close] : scopeWays) {
        SCOPED_TRACE(way);
        click(u"sch-cancel"_s);
        QDialog* scope = waitForDialog();
        ASSERT_TRUE(scope && scope->objectName() == u"sch-scope-dialog"_s);
        close(*this, scope);
        ASSERT_TRUE(waitUntilNoDialog());
    }
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"lodan_venue_booking_cancel"_s)).isEmpty());
    click(u"sch-cancel"_s);
    click(u"sch-scope-following"_s);
    EXPECT_EQ(sentTo(u"lodan_venue_booking_cancel"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_id"_s, u"b1"_s },
            { u"p_version"_s, 6 }, { u"p_scope"_s, u"following"_s } }));
    EXPECT_EQ(note(), u"Booking cancelled"_s);
}

// The detail's rows stand one under the other from the top, each as high as its text needs, however
// tall the panel is: beside the day, over it in a narrower window, and on a tall screen.
TEST_F(ScheduleDetailFlow, TheDetailsRowsStayTogetherAtTheTop)
{
    for (const QSize size : { QSize(1366, 768), QSize(1024, 700), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        const QJsonObject day = problemDay();
        server.onRpc(u"lodan_venue_booking_get"_s, detailOf(day));
        openSchedule(day, size);
        openDetail();
        QWidget* detail = waitFor(u"sch-detail"_s);
        ASSERT_NE(detail, nullptr);
        drainEvents();
        QList<QWidget*> rows;
        for (QObject* child : detail->children())
            if (auto* row = qobject_cast<QWidget*>(child); row && row->isVisible())
                rows.append(row);
        std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        ASSERT_GE(rows.size(), 4);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QWidget* row = rows[i];
            const int needed
                = row->hasHeightForWidth() ? row->heightForWidth(row->width()) : row->sizeHint().height();
            EXPECT_LE(row->height(), needed + 2) << row->metaObject()->className() << " "
                                                 << row->objectName().toStdString() << " is stretched";
            if (i > 0)
                EXPECT_LE(row->y() - rows[i - 1]->geometry().bottom(), 12)
                    << "a gap above " << row->objectName().toStdString();
        }
        program.reset();
    }
}
