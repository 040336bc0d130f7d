// One main for the whole suite: a QApplication exists for every test, headless unless the
// caller chose a platform.
#include "shell/startup/GuardedApplication.h"
#include "support/ChildProgram.h"
#include "support/CrashBacktrace.h"
#include "support/OffscreenScreens.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    installCrashBacktrace();
    // ctest starts every test case as its own process, many at once: each gets a home and XDG
    // folders of its own, so preferences written by one case are never read by another running
    // beside it, and nothing reaches the user's own folders.
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    const QByteArray homePath = QDir::toNativeSeparators(home.path()).toLocal8Bit();
    qputenv("HOME", homePath);
    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" }) {
        const QByteArray folder = homePath + '/' + QByteArray(name).mid(4).toLower();
        QDir().mkpath(QString::fromLocal8Bit(folder));
        qputenv(name, folder);
    }
    // Headless by default, on a full-HD screen (the offscreen platform's own is 800×600, smaller
    // than the program's window).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QTemporaryDir screens;
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", offscreenPlatformWithScreen(screens.path(), QSize(1920, 1080)));
    // Preferences and data folders go to Qt's test locations, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // The program's own application object: a failure thrown from the event loop is reported and
    // the program goes on; under test it also fails the test that was running.
    GuardedApplication app(argc, argv);
    if (const ChildProgram child = childProgramToRun())
        return child();
    GuardedApplication::setFailureHook(
        [](const QString& line) { ADD_FAILURE() << "thrown into the event loop: " << line.toStdString(); });
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
