// One main for the whole suite: a QApplication exists for every test, headless unless the
// caller chose a platform.
#include "support/ChildProgram.h"

#include <QApplication>
#include <QStandardPaths>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Preferences and data folders go to Qt's test locations, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (const ChildProgram child = childProgramToRun())
        return child();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
