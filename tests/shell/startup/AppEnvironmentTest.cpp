/*
 * Checks the environment name, the version text and the running of platform registrations at
 * start-up. Registrations run in list order; one that throws is counted and the next still runs,
 * and the count of failures is returned. Application name, organisation and version belong to the
 * whole process in QCoreApplication, so the tests that change them save the old values and put
 * them back.
 */
#include "shell/startup/AppEnvironment.h"

#include "core/errors/AppError.h"
#include "shell/startup/PlatformPlugins.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

TEST(AppEnvironment, EnvironmentIsTestlabThenTheBuildTextThenProd)
{
    // The flag in the first argument wins over the build text. Otherwise the text is trimmed, so
    // spaces and a tab alone count as empty and give prod.
    EXPECT_EQ(crashReportEnvironment(false, QString()), u"prod"_s);
    EXPECT_EQ(crashReportEnvironment(false, u"  \t"_s), u"prod"_s);
    EXPECT_EQ(crashReportEnvironment(false, u" staging "_s), u"staging"_s);
    EXPECT_EQ(crashReportEnvironment(true, u"staging"_s), u"testlab"_s);
    EXPECT_EQ(crashReportEnvironment(true, QString()), u"testlab"_s);
}

TEST(AppEnvironment, VersionJoinsTheBuildNumberOnlyWhenThereIsOne)
{
    EXPECT_EQ(appVersionText(u"1.4.0"_s, u"87"_s), u"1.4.0+87"_s);
    EXPECT_EQ(appVersionText(u"1.4.0"_s, QString()), u"1.4.0"_s);

    const QString before = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    // This scope is a temporary of its own, so its empty answer is not kept for the reads below.
    // An empty application version reads as nullopt, not as an empty text.
    EXPECT_EQ(AppScope().read(appVersionProvider), std::nullopt);
    QCoreApplication::setApplicationVersion(u"2.0.1"_s);
    AppScope scope;
    // Only the start is compared, since a build number may follow, as in 1.4.0+87.
    EXPECT_TRUE(scope.read(appVersionProvider)->startsWith(u"2.0.1"_s));
    // Computed once: a later change of the platform's answer is not seen.
    QCoreApplication::setApplicationVersion(u"9.9.9"_s);
    EXPECT_TRUE(scope.read(appVersionProvider)->startsWith(u"2.0.1"_s));
    QCoreApplication::setApplicationVersion(before);
}

TEST(PlatformPlugins, AFailingRegistrationLeavesTheOthersRegistered)
{
    QStringList registered;
    const QList<PlatformPluginRegistration> registrations {
        { u"secure key store"_s, [&] { registered << u"secure key store"_s; } },
        { u"biometric authentication"_s, [] { throw std::runtime_error("no sensor service"); } },
        { u"file sharing"_s, [] { throw 42; } },
        { u"URL launching"_s, [&] { registered << u"URL launching"_s; } },
    };
    // Two of the four throw. One throws an int, so catching std::exception alone would let it
    // escape and URL launching would not be registered.
    EXPECT_EQ(registerPlatformPlugins(registrations), 2);
    EXPECT_EQ(registered, (QStringList { u"secure key store"_s, u"URL launching"_s }));
}

TEST(PlatformPlugins, AppRegistrationsSetTheVersionAndTheApplicationsFolders)
{
    const QString name = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    const QString version = QCoreApplication::applicationVersion();
    // Its data folder goes under the test location, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_EQ(registerPlatformPlugins(appPlatformPlugins()), 0);
    QStandardPaths::setTestModeEnabled(false);
    EXPECT_FALSE(QCoreApplication::applicationVersion().isEmpty());
    EXPECT_EQ(QCoreApplication::organizationName(), u"Zelmor"_s);
    EXPECT_EQ(QCoreApplication::applicationName(), u"Quarn"_s);
    // A failed EXPECT lets the test go on, so the old values are put back even then. An ASSERT
    // above would return before these lines.
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationVersion(version);
}
