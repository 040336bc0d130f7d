// The schedule toolbar of the busy day on the laptop and the wide screen, in Polish and German, at
// the scale the suite runs with (the test command runs this suite again at 1.5 and 2): the page
// stands clear of the rail and the window's top, and every control shows its text whole: the chips
// all inside their strip and the free-now line uncut, or the whole row scrolling where the page is
// too narrow for it.
#include "flows/ScheduleFlowFixture.h"
#include "schedule/ScheduleToolbar.h"
#include "support/ScreenChecks.h"

#include <QScreen>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {

struct ScheduleToolbarScaleFlow : ScheduleFlowFixture { };

} // namespace

TEST_F(ScheduleToolbarScaleFlow, NothingOfTheToolbarIsCutAndItKeepsItsMargins)
{
    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QJsonObject day = scenario.rpc.value(u"lodan_venue_schedule_day"_s).toObject();
    for (const QLocale::Language language : { QLocale::Polish, QLocale::German }) {
        locale = QLocale(language);
        for (const QSize screen : { QSize(1366, 768), QSize(1920, 1080) }) {
            const QString state = u"%1-%2-x%3"_s.arg(language == QLocale::Polish ? u"pl"_s : u"de"_s)
                                      .arg(screen.width())
                                      .arg(scale);
            SCOPED_TRACE(state.toStdString());
            openSchedule(day, (QSizeF(screen) / scale).toSize());
            ASSERT_NE(waitFor(u"sch-add"_s), nullptr);
            drainEvents();
            auto* toolbar = shown<ScheduleToolbar>(u"sch-toolbar"_s);
            ASSERT_NE(toolbar, nullptr);

            // Clear of the rail (the page's left edge) and of the top.
            const QPoint day = shown(u"sch-view-day"_s)->mapTo(tab(), QPoint(0, 0));
            EXPECT_GE(day.x(), 12);
            EXPECT_GE(day.y(), 8);

            for (QAbstractButton* button : toolbar->findChildren<QAbstractButton*>())
                if (button->isVisible())
                    EXPECT_GE(button->width(), button->sizeHint().width())
                        << button->objectName().toStdString();
            QWidget* strip = shown(u"sch-toolbar-strip"_s);
            ASSERT_NE(strip, nullptr);
            // Nothing scrolls out of sight: the toolbar takes more rows instead.
            EXPECT_NE(toolbar->arrangement(), ScheduleToolbar::Arrangement::scrolling);
            EXPECT_TRUE(toolbar->rect().contains(QRect(strip->mapTo(toolbar, QPoint(0, 0)), strip->size())));
            int chips = 0;
            for (QWidget* chip : strip->findChildren<QWidget*>()) {
                if (!chip->objectName().startsWith(u"sch-kind-"_s) || !chip->isVisible())
                    continue;
                ++chips;
                const QRect box(chip->mapTo(strip, QPoint(0, 0)), chip->size());
                EXPECT_TRUE(strip->rect().contains(box)) << chip->objectName().toStdString() << " is cut";
            }
            EXPECT_EQ(chips, 5);
            if (QWidget* freeNow = shown(u"sch-free-now"_s))
                EXPECT_GE(freeNow->width(), freeNow->sizeHint().width()) << "the free-now line is cut";
            else
                EXPECT_LT(screen.width() / scale, ScheduleToolbar::kFreeNowFrom);
            EXPECT_TRUE(screenshotLooksRight(toolbar, u"schedule-toolbar"_s, state));
            program.reset();
        }
    }
}
