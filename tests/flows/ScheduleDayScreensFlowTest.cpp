// The busy day of the scenario as staff see it in the program's window, in Polish and German, on the
// smallest window, the common laptop one and a wide screen: the toolbar keeps its buttons whole
// beside the rail (the kind chips scroll and the free-now line is cut instead), with the booking
// form open beside the day or over it.
#include "flows/ScheduleFlowFixture.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanGlyph.h"
#include "schedule/ScheduleToolbar.h"
#include "support/ScreenChecks.h"

#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {

struct ScheduleDayScreensFlow : ScheduleFlowFixture { };

} // namespace

TEST_F(ScheduleDayScreensFlow, TheBusyDayWithItsToolbarAndForm)
{
    const QJsonObject day = scenario.rpc.value(u"lodan_venue_schedule_day"_s).toObject();
    for (const QLocale::Language language : { QLocale::Polish, QLocale::German }) {
        const QString lang = language == QLocale::Polish ? u"pl"_s : u"de"_s;
        locale = QLocale(language);
        for (const auto& [size, name] : { std::pair { QSize(1024, 700), "smallest" },
                 std::pair { QSize(1366, 768), "laptop" }, std::pair { QSize(1920, 1080), "wide" } }) {
            const QString state = lang + u'-' + QLatin1StringView(name);
            SCOPED_TRACE(state.toStdString());
            openSchedule(day, size);
            ASSERT_NE(waitFor(u"sch-add"_s), nullptr);
            drainEvents();
            for (QAbstractButton* button : shown(u"sch-toolbar"_s)->findChildren<QAbstractButton*>())
                if (button->isVisible())
                    EXPECT_GE(button->width(), button->sizeHint().width())
                        << button->objectName().toStdString();
            EXPECT_TRUE(screenshotLooksRight(tab(), u"schedule-day-program"_s, state));
            click(u"sch-add"_s);
            ASSERT_NE(waitFor(u"sch-form-save"_s), nullptr);
            drainEvents();
            // The sheet of the smallest window lies over the day by design; it is checked on its own.
            ScreenCheckOptions options;
            if (QWidget* sheet = shown(u"sch-sheet"_s)) {
                options.skip.append(sheet);
                EXPECT_TRUE(screenshotLooksRight(sheet, u"schedule-day-program"_s, state + u"-sheet"_s));
            }
            EXPECT_TRUE(screenshotLooksRight(tab(), u"schedule-day-program"_s, state + u"-form"_s, options));
            program.reset();
        }
    }
}

// A day with nothing to show says why, with its own icon: closed (with its reason) or without hours.
TEST_F(ScheduleDayScreensFlow, ADayWithNothingToShowSaysWhy)
{
    const struct {
        const char* day;
        const char* key;
        QString title;
        kit::LodanIcon icon;
    } cases[] = {
        { R"({"day": "@DAY@", "today": true, "closed": {"reason": "Święto"}, "lanes": [{"id": "l1", "name": "1"}]})",
            "sch-closed", u"Closed: Święto"_s, kit::LodanGlyph::busyCalendar },
        { R"({"day": "@DAY@", "today": true, "lanes": [{"id": "l1", "name": "1"}]})", "sch-no-hours",
            u"No opening hours"_s, kit::LodanIconName::clock },
    };
    for (const auto& [day, key, title, icon] : cases) {
        SCOPED_TRACE(key);
        server.onRpc(u"lodan_venue_schedule_day"_s, onToday(day));
        server.onRpc(u"lodan_venue_schedule_staff"_s, staff());
        signedIn();
        startProgram();
        click(u"venue-tab-schedule"_s);
        auto* state = waitFor<kit::LodanEmptyState>(QString::fromLatin1(key));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->titleText()->text(), title);
        const QList<kit::LodanIconWidget*> icons = state->findChildren<kit::LodanIconWidget*>();
        ASSERT_EQ(icons.size(), 1);
        EXPECT_EQ(icons.first()->icon(), icon);
        program.reset();
    }
}

// The toolbar arranges its rows by the width of the page, not of the window: beside the opened rail
// of a 1100 px window the first group and the actions no longer fit in one row with the chips, and
// the toolbar takes more rows instead of cutting or scrolling anything out of sight.
TEST_F(ScheduleDayScreensFlow, TheToolbarsRowsFollowTheWidthOfThePage)
{
    const auto inScrollingRow = [](QWidget* control) {
        for (QWidget* up = control->parentWidget(); up && up->objectName() != u"sch-toolbar"_s;
             up = up->parentWidget())
            if (qobject_cast<QScrollArea*>(up))
                return true;
        return false;
    };
    const QJsonObject day = scenario.rpc.value(u"lodan_venue_schedule_day"_s).toObject();
    for (const int width : { 1100, 1366, 1920 }) {
        SCOPED_TRACE(width);
        openSchedule(day, { width, 768 });
        const int closed = tab()->width();
        if (width == 1100) {
            click(u"quarn_nav_handle"_s);
            ASSERT_TRUE(waitUntil([&] { return tab() && tab()->width() < closed - 100; }))
                << "the rail did not open";
        }
        ASSERT_NE(waitFor(u"sch-add"_s), nullptr);
        drainEvents();
        auto* toolbar = shown<ScheduleToolbar>(u"sch-toolbar"_s);
        ASSERT_NE(toolbar, nullptr);
        if (width == 1100)
            EXPECT_NE(toolbar->arrangement(), ScheduleToolbar::Arrangement::oneRow);
        const QRect bar = toolbar->rect();
        for (QWidget* control : toolbar->findChildren<QWidget*>()) {
            const bool named = control->objectName().startsWith(u"sch-"_s);
            if (!named || !control->isVisible())
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_FALSE(inScrollingRow(control));
            EXPECT_TRUE(bar.contains(QRect(control->mapTo(toolbar, QPoint(0, 0)), control->size())))
                << "out of sight";
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                EXPECT_GE(button->width(), button->sizeHint().width());
        }
        program.reset();
    }
}
