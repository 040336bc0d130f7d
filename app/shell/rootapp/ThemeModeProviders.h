#pragma once

#include "core/scope/AppScope.h"
#include "shell/rootapp/ThemeMode.h"

#include <QDateTime>

#include <memory>

class Preferences;

// Reads the stored mode into the controller; the state changes only when it differs.
void loadThemeModeSetting(ThemeModeSettingController& controller, Preferences& preferences);

// The holder of the stored mode, loaded from the preferences when it is created.
extern const Provider<std::shared_ptr<ThemeModeSettingController>> themeModeSettingProvider;
// The local time, read once when first needed and kept for the run.
extern const Provider<QDateTime> clockProvider;
// The mode the views follow: the stored setting, the sun mode decided with the kept clock.
extern const Provider<AppThemeMode> themeModeProvider;
