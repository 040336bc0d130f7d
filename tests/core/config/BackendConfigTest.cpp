#include "core/backend/BackendClient.h"
#include "core/config/AppConfig.h"
#include "core/config/BackendSetup.h"
#include "support/QtPrinting.h"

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

} // namespace
