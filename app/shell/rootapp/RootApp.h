#pragma once

#include "shell/rootapp/RootScreenChooser.h"
#include "shell/rootapp/ThemeMode.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class ActivityTicker;
class AppScope;
class LanguageSyncScope;
class LocalizationScope;

// The application view inside the provider scope: title, languages and catalogues, the light and
// dark themes with the stored theme mode, and the first-screen chooser inside the language sync.
// It publishes the provider scope and the text scope on the window that hosts it (itself while it
// has no parent), so every view and every dialog of that window finds them through its parents.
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

    // The window the scopes are published on.
    QWidget* scopeHost() const { return m_scopeHost; }

protected:
    bool event(QEvent* event) override;

private:
    void applyThemeMode(AppThemeMode mode, bool animate);
    void publishScopes();

    AppScope& m_scope;
    QPointer<LocalizationScope> m_localization;
    QPointer<QWidget> m_scopeHost;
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
