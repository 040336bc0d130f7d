#pragma once

// Runs this test program once more with only the given test, in the environment given, and fails
// with what it printed when that run fails. A test that needs a process of its own (another
// D-Bus session, another screen) checks an environment variable that the parent sets and does
// its work in the child branch. wrapper: a command that starts the child (dbus-run-session …).

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

inline void runChildTest(
    const QString& test, const QProcessEnvironment& environment, const QStringList& wrapper = {})
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = wrapper;
    arguments << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + test;
    child.start(arguments.takeFirst(), arguments);
    ASSERT_TRUE(child.waitForFinished(60000)) << test.toStdString();
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// For a test of what a start of the program leaves in the process (the main backend client is
// made once per process, as the program starts once): true in a process that runs only this
// test, where the test does its work; elsewhere it runs the test in such a process and answers
// false, so the caller returns. Earlier tests in one run then cannot hand it their start.
inline bool inAProcessOfItsOwn()
{
    static const char* const kChildMark = "QUARN_OWN_PROCESS";
    if (qEnvironmentVariableIsSet(kChildMark))
        return true;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    runChildTest(
        QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name()), environment);
    return false;
}
