#include "shell/startup/AppEntry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

TEST(Launcher, EntryShowsTitledWindowAndReturnsZeroWhenClosed)
{
    QString title;
    QSize size;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            title = w->windowTitle();
            size = w->size();
            w->close();
        }
    });
    char name[] = "quarn";
    char* argv[] = { name, nullptr };
    EXPECT_EQ(quarn_app_main(1, argv), 0);
    EXPECT_EQ(title, QStringLiteral("Zelmor Quarn"));
    EXPECT_EQ(size, QSize(1280, 800));
}

TEST(Launcher, MissingLibraryIsAClearErrorWithExitCodeOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("quarn"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUARN_PROGRAM), copy));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);

    QProcess process;
    process.start(copy, {});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("cannot load the application library"));
}

TEST(Launcher, ProgramLoadsLibraryFromDataFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data")));
    const QString copy = dir.filePath(QStringLiteral("quarn"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUARN_PROGRAM), copy));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner);
    // The real library, copied where an installation puts it.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUARN_APP_LIBRARY), dir.filePath(QStringLiteral("data/libapp.so"))));

    QProcess process;
    process.start(copy, {});
    ASSERT_TRUE(process.waitForStarted(10000));
    // The real library opens the window and waits for it to close: still running after a moment.
    EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished(5000);
}
