/*
 * Checks that a window is shrunk and placed so that its frame, not only its client area, stays
 * within the available part of the screen. The first test works on plain rectangles; the second
 * shows a real AppWindow in a child process that has its own small offscreen screen.
 */
#include "shell/startup/WindowFit.h"

#include "shell/startup/AppWindow.h"
#include "support/ChildTest.h"
#include "support/OffscreenScreens.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(WindowFit, TheWindowWithItsFrameStaysInsideTheAvailableArea)
{
    struct Case {
        const char* name;
        QRect available;
        QMargins frame;
        QRect client;
    };
    // In the second row the frame takes 30 + 1 of the 728 available rows, which leaves 697. The
    // framed width is 1280 + 2 = 1282, so the spare 84 columns give 42 on each side, and the left
    // border moves the client to x = 43.
    const Case cases[] = {
        { "full HD", { 0, 0, 1920, 1040 }, { 1, 30, 1, 1 }, { 320, 134, 1280, 800 } },
        { "1366×768 under a panel", { 0, 0, 1366, 728 }, { 1, 30, 1, 1 }, { 43, 30, 1280, 697 } },
        { "second screen on the right", { 1920, 0, 1280, 800 }, { 0, 0, 0, 0 }, { 1920, 0, 1280, 800 } },
    };
    for (const Case& c : cases) {
        const QRect client = fitWindowToScreen(QSize(1280, 800), c.available, c.frame);
        EXPECT_EQ(client, c.client) << c.name;
        EXPECT_TRUE(c.available.contains(client.marginsAdded(c.frame))) << c.name;
    }
    EXPECT_EQ(fittedMinimumSize(QSize(1024, 700), { 0, 0, 1366, 728 }, { 1, 30, 1, 1 }), QSize(1024, 697));
}

TEST(WindowFit, TheMainWindowFitsASmallScreen)
{
    // Set for the child started below. The platform and its screens are chosen when the
    // application starts, so the parent cannot change over itself.
    if (qEnvironmentVariableIsSet("QUARN_SMALL_SCREEN_CHILD")) {
        ASSERT_EQ(QApplication::primaryScreen()->size(), QSize(1366, 768));
        AppWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect available = QApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(available.contains(window.frameGeometry())) << window.frameGeometry().height();
        EXPECT_EQ(window.width(), 1280);
        EXPECT_LE(window.minimumSize().height(), window.height());
        return;
    }
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUARN_SMALL_SCREEN_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
        QString::fromUtf8(offscreenPlatformWithScreen(folder.path(), QSize(1366, 768))));
    runChildTest(QStringLiteral("WindowFit.TheMainWindowFitsASmallScreen"), environment);
}
