/*
 * Connects the stored theme preference to the mode the views follow. The setting's holder is
 * created and loaded on first use, and themeModeProvider combines its state with the kept clock,
 * so the sun mode does not switch by itself as time passes.
 */
#include "shell/rootapp/ThemeModeProviders.h"

#include "core/errors/ErrorReporter.h"
#include "core/store/Preferences.h"
#include "core/store/StoreProviders.h"

void loadThemeModeSetting(ThemeModeSettingController& controller, Preferences& preferences)
{
    const QVariant stored = preferences.value(QLatin1StringView(kThemeModeKey));
    // An invalid QVariant means that nothing is stored; it is passed on as no value rather than as
    // an empty text.
    controller.setState(
        themeModeSettingFromText(stored.isValid() ? std::optional(stored.toString()) : std::nullopt));
}

const Provider<std::shared_ptr<ThemeModeSettingController>> themeModeSettingProvider(
    "themeModeSettingProvider", [](ProviderRef& ref) {
        auto controller = std::make_shared<ThemeModeSettingController>();
        try {
            loadThemeModeSetting(*controller, *ref.read(preferencesProvider));
        } catch (const std::exception& error) {
            // Unreadable preferences leave the first state, dark.
            reportError(QStringLiteral("theme_mode.load"), error);
        }
        return controller;
    });

const Provider<QDateTime> clockProvider(
    "clockProvider", [](ProviderRef&) { return QDateTime::currentDateTime(); });

const Provider<AppThemeMode> themeModeProvider("themeModeProvider", [](ProviderRef& ref) {
    const auto setting = ref.watch(themeModeSettingProvider);
    // The watched value is a pointer that stays the same when the setting behind it changes, so
    // the signal has to trigger the recomputation.
    ref.invalidateWhen(setting.get(), &ThemeModeSettingController::changed);
    return themeModeFor(setting->state(), ref.watch(clockProvider));
});
