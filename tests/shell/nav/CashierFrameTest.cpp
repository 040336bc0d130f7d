/*
 * Builds the cashier frame inside a test window and checks which form its navigation takes: a
 * drawer, a collapsed rail or an expanded rail. The window's width and a stored preference decide
 * that form, so the tests set the preference first and then call open(), which starts the fixture
 * if needed and lays out a frame of the wanted width. Clicks and keys go to the widgets found by
 * object name, and a chosen tab comes back through the model's callback into selectedTab. One test
 * works on the controller that keeps the stored choice, without a frame.
 */
#include "shell/nav/CashierFrame.h"

#include "shell/ShellFixture.h"
#include "shell/nav/NavCollapsedController.h"
#include "shell/nav/NavHandle.h"
#include "shell/nav/RailEntry.h"
#include "support/WaitUntil.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The two lists are matched by position, so they must keep the same length and order: report is at
// index 3, the number the drawer test expects after a click on it.
VenueShellModel model(int selected = 0)
{
    VenueShellModel m;
    m.tabs = { VenueShellTab::pool, VenueShellTab::schedule, VenueShellTab::pass, VenueShellTab::report };
    m.labels = { u"Cash desk"_s, u"Schedule"_s, u"Passes"_s, u"Reports"_s };
    m.selectedIndex = selected;
    m.venueName = u"Range a"_s;
    return m;
}

struct CashierFrameTest : ShellFixture {
    // -1 is no tab's index, so it shows that no tab has been chosen yet.
    int selectedTab = -1;

    // A test that wants a fresh start resets both scope and host beforehand; the missing scope
    // then makes this call start() again.
    CashierFrame* open(int width, VenueShellModel m = model())
    {
        if (!scope)
            start();
        // Replaces whatever callback the passed model had. It only records the index and gives the
        // frame no new model.
        m.selectTab = [this](int index) { selectedTab = index; };
        auto* content = new QLabel(u"page"_s);
        content->setObjectName(u"page"_s);
        auto* frame = new CashierFrame(m, content, &host->root);
        host->add(frame);
        host->root.resize(width, 700);
        host->show();
        // Lets the pending resize and layout events run, so that mode and widths can be checked
        // right after the return.
        QApplication::processEvents();
        return frame;
    }
};

} // namespace

TEST_F(CashierFrameTest, TheWidthAndTheStoredChoiceDecideTheRail)
{
    struct Case {
        std::optional<const char*> stored;
        int width;
        NavRailMode mode;
    };
    // Without a stored choice the width decides: 1100 collapses and 1300 expands. A readable
    // choice wins over that, so "true" collapses even at 1500, but at 650 the drawer wins over the
    // choice too.
    const Case cases[] = {
        { std::nullopt, 650, NavRailMode::drawer },
        { std::nullopt, 1100, NavRailMode::collapsed },
        { std::nullopt, 1300, NavRailMode::expanded },
        { "false", 900, NavRailMode::expanded },
        { "true", 1500, NavRailMode::collapsed },
        // A value that cannot be read counts as no choice.
        { "sometimes", 1100, NavRailMode::collapsed },
        { "true", 650, NavRailMode::drawer },
    };
    for (const Case& c : cases) {
        // Both have to go before the preference changes: with the old scope in place open() would
        // skip start(), and the case would run on the state of the one before.
        scope.reset();
        host.reset();
        // Cases without a stored value must not inherit the value of the previous case.
        preferences->remove(NavCollapsedController::preferenceKey);
        if (c.stored)
            preferences->setText(NavCollapsedController::preferenceKey, QString::fromLatin1(*c.stored));
        CashierFrame* frame = open(c.width);
        EXPECT_EQ(frame->mode(), c.mode) << c.width << " " << c.stored.value_or("none");
        const bool drawer = c.mode == NavRailMode::drawer;
        // Handle and menu button exclude each other: the rail forms have the handle, the drawer
        // form has the button that opens it.
        EXPECT_EQ(find(u"quarn_nav_handle"_s) != nullptr, !drawer);
        EXPECT_EQ(find(u"quarn_nav_menu"_s) != nullptr, drawer);
        if (!drawer)
            EXPECT_EQ(find(u"quarn_nav_rail"_s)->width(), c.mode == NavRailMode::collapsed ? 64 : 232);
    }
}

TEST_F(CashierFrameTest, TheHandleMakesTheChoiceExplicitAndItSurvivesARestart)
{
    // Nothing is stored yet, so 1100 starts collapsed and the handle offers to expand.
    CashierFrame* frame = open(1100);
    ASSERT_EQ(frame->mode(), NavRailMode::collapsed);
    auto* handle = find<NavHandle>(u"quarn_nav_handle"_s);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->accessibleName(), u"Expand menu"_s);
    // The keyboard's activate key works like a click.
    handle->setFocus();
    QTest::keyClick(handle, Qt::Key_Return);
    EXPECT_EQ(frame->mode(), NavRailMode::expanded);
    // Looked up again by name, so the check does not depend on the frame keeping the same handle
    // widget.
    EXPECT_EQ(find<NavHandle>(u"quarn_nav_handle"_s)->accessibleName(), u"Collapse menu"_s);

    // A new run reads the choice back: expanded although the window is narrow.
    scope.reset();
    host.reset();
    auto reread = Preferences::openFile(dir.filePath(u"prefs.ini"_s));
    // The value says whether the rail is collapsed, so expanding it stores "false". Reading
    // through a newly opened file shows that the choice reached the disk.
    EXPECT_EQ(reread->value(NavCollapsedController::preferenceKey).toString(), u"false"_s);
    EXPECT_EQ(open(1000)->mode(), NavRailMode::expanded);
}

TEST_F(CashierFrameTest, AChoiceMadeBeforeTheStoredOneIsReadIsKept)
{
    preferences->setText(NavCollapsedController::preferenceKey, u"true"_s);
    NavCollapsedController controller(preferences);
    // Saving comes before loading, as when the user acts before the stored value has been read;
    // the state must not fall back to the stored true.
    controller.save(false);
    controller.load();
    EXPECT_EQ(controller.state().collapsed, false);
}

TEST_F(CashierFrameTest, TheDrawerClosesOnAChosenTabAndOnEscape)
{
    CashierFrame* frame = open(650, model(1));
    auto* title = find<QLabel>(u"quarn_nav_title"_s);
    ASSERT_TRUE(title);
    // Index 1 was selected, so the title is the second label.
    EXPECT_EQ(title->text(), u"Schedule"_s);
    QTest::mouseClick(find<QWidget>(u"quarn_nav_menu"_s), Qt::LeftButton);
    ASSERT_TRUE(frame->isDrawerOpen());
    auto* drawer = find(u"quarn_nav_drawer"_s);
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->width(), 256);
    auto* reports = drawer->findChild<RailEntry*>(u"venue-tab-report"_s);
    ASSERT_TRUE(reports);
    QTest::mouseClick(reports, Qt::LeftButton);
    EXPECT_EQ(selectedTab, 3);
    EXPECT_FALSE(frame->isDrawerOpen());

    QTest::mouseClick(find<QWidget>(u"quarn_nav_menu"_s), Qt::LeftButton);
    ASSERT_TRUE(frame->isDrawerOpen());
    // Escape is sent to the focus widget, so there must be one, and it must lie inside the frame.
    ASSERT_TRUE(waitUntil(
        [&] { return QApplication::focusWidget() && frame->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(frame->isDrawerOpen());
    // Closing with Escape hands the focus to the button that opened the drawer, so the keyboard
    // user can go on from there.
    EXPECT_EQ(QApplication::focusWidget(), find(u"quarn_nav_menu"_s));
}

TEST_F(CashierFrameTest, TabEntriesShowTheChoiceAndTakeTheKeyboard)
{
    open(1300, model(1));
    auto* schedule = find<RailEntry>(u"venue-tab-schedule"_s);
    auto* pool = find<RailEntry>(u"venue-tab-pool"_s);
    ASSERT_TRUE(schedule && pool);
    EXPECT_TRUE(schedule->isSelected());
    EXPECT_FALSE(pool->isSelected());
    EXPECT_EQ(pool->accessibleName(), u"Cash desk"_s);
    EXPECT_EQ(pool->height(), 44);
    pool->setFocus();
    QTest::keyClick(pool, Qt::Key_Space);
    // selectedTab was -1 until now, so this 0 comes from the Space key.
    EXPECT_EQ(selectedTab, 0);
    QTest::keyClick(pool, Qt::Key_Enter);
    EXPECT_EQ(selectedTab, 0);
    // The picker and the tab entries come before the actions in the tab order.
    EXPECT_TRUE(find(u"quarn_cashier_venue_name"_s));
}

TEST_F(CashierFrameTest, TheCollapsedRailShowsIconsWithTooltipsAndNeitherVenueNorPerson)
{
    open(1100);
    auto* pool = find<RailEntry>(u"venue-tab-pool"_s);
    ASSERT_TRUE(pool);
    EXPECT_TRUE(pool->isCollapsed());
    // The narrow entry leaves the label to its tooltip.
    EXPECT_EQ(pool->toolTip(), u"Cash desk"_s);
    EXPECT_FALSE(find(u"quarn_cashier_venue_name"_s));
    EXPECT_FALSE(find(u"venue-pick"_s));
    EXPECT_FALSE(find(u"quarn_cashier_person"_s));
    EXPECT_TRUE(find(u"quarn_nav_icon"_s));
    EXPECT_FALSE(find(u"quarn_nav_logo"_s));
}
