#include "core/backend/BackendClient.h"
#include "core/config/AppConfig.h"
#include "core/config/BackendSetup.h"
#include "core/store/SessionStorage.h"
#include "support/ChildTest.h"
#include "support/TaskRunner.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(AuthStorageKey, UsesOnlyTheFirstHostLabel)
{
    EXPECT_EQ(authStorageKey(u"https://abc.supabase.co"_s), u"sb-abc-quarn-auth"_s);
    EXPECT_EQ(authStorageKey(u"https://abc.eu-central.example.org:8443/"_s), u"sb-abc-quarn-auth"_s);
    EXPECT_TRUE(authStorageKey().startsWith(u"sb-"_s));
}

TEST(BuildConfig, CarriesFlavourUrlAndKey)
{
    const AppConfig config = buildAppConfig();
    EXPECT_EQ(config.flavour, u"prod"_s);
    EXPECT_TRUE(config.projectUrl.startsWith(u"https://"_s));
    EXPECT_EQ(config.publishableKey.size(), 46);
}

TEST(StationBackendClient, IsIndependentAndKeepsNoSession)
{
    StationBackendConfig config(u"https://abc.example.co"_s, u"publishable"_s);
    auto first = createStationBackendClient(config);
    auto second = createStationBackendClient(config);
    EXPECT_NE(first, second);
    EXPECT_NE(first->networkAccessManager(), second->networkAccessManager());
    EXPECT_FALSE(first->authOptions().sessionStorage);
    EXPECT_TRUE(first->authOptions().pkceFlow);
    EXPECT_TRUE(first->authOptions().autoRefreshToken);
    EXPECT_EQ(first->projectUrl().toString(), u"https://abc.example.co"_s);
}

TEST(MainBackendClient, KeepsItsSessionInTheStorageStartUpChose)
{
    auto storage = std::make_shared<EmptySessionStorage>();
    const auto client
        = createMainBackendClient(AppConfig { u"prod"_s, u"https://one.example.co"_s, u"k1"_s }, storage);
    EXPECT_EQ(client->authOptions().sessionStorage, storage);
    EXPECT_TRUE(client->authOptions().pkceFlow);
    EXPECT_TRUE(client->authOptions().autoRefreshToken);
    EXPECT_EQ(client->projectUrl().toString(), u"https://one.example.co"_s);
}

} // namespace

TEST(BackendUrlSetting, OnlyHttpsOrALoopbackAddressIsAccepted)
{
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        { "https://quarnproject.supabase.co", true },
        { "http://127.0.0.1:54321", true },
        { "http://localhost:8000/", true },
        { "http://quarnproject.supabase.co", false },
        { "http://localhost.example.com", false },
        { "ftp://quarnproject.supabase.co", false },
        { "", false },
    };
    for (const Case& c : cases) {
        QProcess cmake;
        cmake.start(QStringLiteral(QUARN_CMAKE),
            { QStringLiteral("-DQUARN_BACKEND_URL=") + QString::fromLatin1(c.url), QStringLiteral("-P"),
                QStringLiteral(QUARN_SOURCE_DIR "/cmake/CheckBackendUrl.cmake") });
        ASSERT_TRUE(cmake.waitForFinished(30000)) << c.url;
        EXPECT_EQ(cmake.exitCode() == 0, c.accepted)
            << c.url << ": " << cmake.readAllStandardError().toStdString();
    }
}
