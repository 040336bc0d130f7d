// One main for the whole suite: a QApplication exists for every test, headless unless the
// caller chose a platform.
#include "support/OffscreenScreens.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless by default, on a full-HD screen (the offscreen platform's own is 800×600, smaller
    // than the program's window).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QTemporaryDir screens;
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", offscreenPlatformWithScreen(screens.path(), QSize(1920, 1080)));
    // Preferences and data folders go to Qt's test locations, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
