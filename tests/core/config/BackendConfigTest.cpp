#include "core/backend/BackendClient.h"
#include "core/config/AppConfig.h"
#include "core/config/BackendSetup.h"
#include "core/store/SessionStorage.h"
#include "support/TaskRunner.h"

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

TEST(InitBackend, InitialisesTheMainClientOnce)
{
    auto first = std::make_shared<EmptySessionStorage>();
    runTask(initBackend(AppConfig { u"prod"_s, u"https://one.example.co"_s, u"k1"_s }, first));
    const auto client = mainBackendClient();
    runTask(initBackend(AppConfig { u"prod"_s, u"https://two.example.co"_s, u"k2"_s },
        std::make_shared<EmptySessionStorage>()));
    EXPECT_EQ(mainBackendClient(), client);
    EXPECT_EQ(client->authOptions().sessionStorage, first);
}

} // namespace
