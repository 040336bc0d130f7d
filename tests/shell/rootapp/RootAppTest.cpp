/*
 * Builds the whole RootApp on overridden providers (a temporary preferences file, a fake backend
 * and a fixed clock) and checks the theme, the title, the nesting of its scopes and the first
 * screen. The theme tests vary the stored mode and the clock, since the "sun" mode depends on
 * both. In each test the AppScope is made before the RootApp that refers to it, so it is also
 * destroyed after it.
 */
#include "shell/rootapp/RootApp.h"

#include "core/backend/BackendClient.h"
#include "core/config/ConfigProviders.h"
#include "core/store/Preferences.h"
#include "core/store/StoreProviders.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LanguageCodes.h"
#include "l10n/LocalizationScope.h"
#include "shell/rootapp/LanguageSyncScope.h"
#include "shell/rootapp/ThemeModeProviders.h"
#include "support/FakeBackend.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Qt::StringLiterals;

// No pass and otherwise default inputs, which the chooser answers with the account sign-in.
RootScreenWiring freshComputer()
{
    RootScreenWiring wiring;
    wiring.inputs = [] {
        RootScreenInputs inputs;
        inputs.pass = PassPhase::gone;
        return inputs;
    };
    return wiring;
}

class RootAppTest : public ::testing::Test {
protected:
    std::unique_ptr<AppScope> scopeWith(
        std::optional<QString> themeMode, QDateTime clock = QDateTime::currentDateTime())
    {
        auto preferences = Preferences::openFile(dir.filePath(u"prefs.ini"_s));
        // Without a mode the file is left as it is, not cleared, so within one test a case with
        // nothing stored has to come before those that write one.
        if (themeMode)
            preferences->setText(u"theme_mode"_s, *themeMode);
        return std::make_unique<AppScope>(std::vector<ProviderOverride> {
            preferencesProvider.overrideWithValue(preferences),
            backendClientProvider.overrideWithValue(BackendClient::create(backend.url(), u"k"_s)),
            clockProvider.overrideWithValue(clock),
        });
    }

    QTemporaryDir dir;
    FakeBackend backend;
};

} // namespace

TEST_F(RootAppTest, StoredThemeModeChoosesTheTheme)
{
    const QDateTime winterAfternoon(QDate(2025, 12, 21), QTime(14, 33), Qt::UTC);
    // One minute after winterAfternoon, across the point where the "sun" mode turns from light to
    // dark.
    const QDateTime winterDusk(QDate(2025, 12, 21), QTime(14, 34), Qt::UTC);
    struct Case {
        std::optional<QString> stored;
        QDateTime clock;
        bool dark;
    };
    // Nothing stored gives dark. "Sun" with a capital is not recognised and gives dark as well, at
    // the same minute where "sun" gives light. The std::nullopt case must stay first, because all
    // cases share one preferences file.
    const Case cases[] = {
        { std::nullopt, winterAfternoon, true },
        { u"light"_s, winterDusk, false },
        { u"dark"_s, winterAfternoon, true },
        { u"Sun"_s, winterAfternoon, true },
        { u"sun"_s, winterAfternoon, false },
        { u"sun"_s, winterDusk, true },
    };
    for (const Case& c : cases) {
        auto scope = scopeWith(c.stored, c.clock);
        RootApp root(*scope, freshComputer());
        EXPECT_EQ(root.darkThemeShown(), c.dark) << c.stored.value_or(u"<none>"_s).toStdString();
        ASSERT_TRUE(kit::themeOf(&root));
        EXPECT_EQ(kit::themeOf(&root)->brightness == kit::Brightness::dark, c.dark);
    }
}

TEST_F(RootAppTest, ThemeFollowsAChangedSettingWithTheKeptClock)
{
    // Noon in June, when the sun mode means light, so leaving the dark default is visible.
    auto scope = scopeWith(std::nullopt, QDateTime(QDate(2025, 6, 21), QTime(12, 0), Qt::UTC));
    RootApp root(*scope, freshComputer());
    EXPECT_TRUE(root.darkThemeShown());
    // The theme follows within this call; no event loop runs before the checks.
    scope->read(themeModeSettingProvider)->setState(ThemeModeSetting::Sun);
    EXPECT_FALSE(root.darkThemeShown());
    EXPECT_EQ(root.themeMode(), AppThemeMode::Light);
}

TEST_F(RootAppTest, TitleLanguagesAndTheChooserInsideTheLanguageSync)
{
    auto scope = scopeWith(std::nullopt);
    RootApp root(*scope, freshComputer());
    EXPECT_EQ(root.windowTitle(), u"Zelmor Quarn"_s);
    auto* sync = root.findChild<LanguageSyncScope*>();
    ASSERT_NE(sync, nullptr);
    EXPECT_TRUE(sync->isAncestorOf(root.chooser()));
    EXPECT_EQ(root.chooser()->current()->objectName(), u"AccountSignInScreen"_s);
    // The three catalogues are reachable from every screen below, in the system's resolved language.
    QWidget* screen = root.chooser()->current();
    EXPECT_NO_THROW(appLocalizationsOf(screen));
    EXPECT_NO_THROW(venueLocalizationsOf(screen));
    EXPECT_NO_THROW(accountLocalizationsOf(screen));
    ASSERT_TRUE(LocalizationScope::find(screen));
    // Compared with the resolved system language and not a fixed one, so the test holds on a
    // computer set to any language.
    EXPECT_EQ(LocalizationScope::find(screen)->locale(), resolveAppLocale(QLocale::system().uiLanguages()));
}
