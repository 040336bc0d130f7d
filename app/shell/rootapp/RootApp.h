#pragma once

#include "shell/rootapp/RootScreenChooser.h"
#include "shell/rootapp/ThemeMode.h"

#include <QWidget>

#include <memory>

class ActivityTicker;
class AppScope;
class LanguageSyncScope;
class LocalizationScope;

// The application view inside the provider scope: title, languages and catalogues, the light and
// dark themes with the stored theme mode, and the first-screen chooser inside the language sync.
class RootApp : public QWidget {
    Q_OBJECT

public:
    static constexpr int themeChangeMs = 200;

    // wiring and factory: the chooser's; tests hand in their own.
    RootApp(AppScope& scope, RootScreenWiring wiring, RootScreenFactory factory = buildPlaceholderScreen,
        QWidget* parent = nullptr);
    ~RootApp() override;

    RootScreenChooser* chooser() const { return m_chooser; }
    ActivityTicker* activityTicker() const { return m_activity.get(); }
    AppThemeMode themeMode() const { return m_mode; }
    bool darkThemeShown() const { return m_dark; }

private:
    void applyThemeMode(AppThemeMode mode, bool animate);

    AppScope& m_scope;
    LocalizationScope* m_localization = nullptr;
    RootScreenChooser* m_chooser = nullptr;
    LanguageSyncScope* m_languageSync = nullptr;
    std::unique_ptr<AppScope::Subscription> m_themeSubscription;
    std::unique_ptr<ActivityTicker> m_activity;
    AppThemeMode m_mode = AppThemeMode::Dark;
    bool m_dark = true;
    bool m_themeApplied = false;
};

// The chooser's wiring to the application's state holders in the scope.
RootScreenWiring appRootScreenWiring(AppScope& scope);
