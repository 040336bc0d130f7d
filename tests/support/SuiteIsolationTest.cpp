// Test cases run side by side as separate processes; each must keep its preferences to itself.
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(SuiteIsolation, PreferencesLiveInAHomeOfThisProcessOnly)
{
    const QString home = QDir::homePath();
    EXPECT_TRUE(home.startsWith(QDir::tempPath())) << home.toStdString();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_TRUE(config.startsWith(home)) << config.toStdString();
    // A fresh home: nothing another case wrote can be read here.
    QSettings settings;
    EXPECT_TRUE(settings.fileName().startsWith(home)) << settings.fileName().toStdString();
}
