// The venue's rail on a screen at twice the scale, where its entries are taller than the window.
#include "flows/ProgramFlowFixture.h"
#include "shell/nav/ShellNavRail.h"
#include "support/ChildTest.h"

#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// Runs one test in two processes: the first call finds no QUARN_SCALE_CHILD, hands its own name to
// runChildTest with a changed environment and returns, and the child does the checks. Qt takes
// QT_SCALE_FACTOR when the application object is created, so a running test cannot change it. The
// marker variable also keeps the child from starting a child of its own.
struct RailAtScaleFlow : ProgramFlowFixture { };

TEST_F(RailAtScaleFlow, AtScaleTwoTheFoldedRailScrollsToEveryEntry)
{
    if (!qEnvironmentVariableIsSet("QUARN_SCALE_CHILD")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QUARN_SCALE_CHILD"_s, u"1"_s);
        environment.insert(u"QT_SCALE_FACTOR"_s, u"2"_s);
        runChildTest(u"RailAtScaleFlow.AtScaleTwoTheFoldedRailScrollsToEveryEntry"_s, environment);
        return;
    }
    // A 1920×1080 screen at scale 2.
    startSignedIn(QSize(960, 540));
    ASSERT_DOUBLE_EQ(window().devicePixelRatio(), 2.0);
    ASSERT_TRUE(waitFor(u"venue-tab-settings"_s)) << "every page of rank 3 is in the rail";
    drainEvents();
    auto* rail = waitFor<ShellNavRail>(u"quarn_nav_rail"_s);
    ASSERT_TRUE(rail);
    // The entries are measured against the rail's viewport below, which says something about the
    // screen only while the rail itself does not run past the window's lower edge.
    ASSERT_LE(rail->mapTo(&window(), QPoint(0, rail->height())).y(), window().height())
        << "the rail ends inside the window";

    for (const QString& key : { u"quarn_nav_station_pin"_s, u"quarn_cashier_logout"_s }) {
        SCOPED_TRACE(key.toStdString());
        QWidget* entry = shown(key);
        ASSERT_TRUE(entry);
        rail->ensureWidgetVisible(entry, 0, 0);
        const QRect inRail(entry->mapTo(rail->viewport(), QPoint(0, 0)), entry->size());
        EXPECT_TRUE(rail->viewport()->rect().contains(inRail))
            << "the entry lies wholly in view: " << inRail.top() << ".." << inRail.bottom() << " of "
            << rail->viewport()->height();
    }
    // A maximum of 0 would mean that everything fits, and the loop above would have passed without
    // any scrolling.
    EXPECT_GT(rail->verticalScrollBar()->maximum(), 0) << "the rail scrolls";

    click(u"quarn_cashier_logout"_s);
    QDialog* confirm = waitForDialog();
    ASSERT_TRUE(confirm) << "Log out asks first";
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitUntilNoDialog());
}

} // namespace
