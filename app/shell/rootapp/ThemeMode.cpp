/*
 * Turns the stored text into a setting and the setting into the mode for the views, asking the sun
 * times only for the sun setting, and announces changes of the held setting.
 */
#include "shell/rootapp/ThemeMode.h"

#include "shell/rootapp/SunTimes.h"

using namespace Qt::StringLiterals;

ThemeModeSetting themeModeSettingFromText(const std::optional<QString>& stored)
{
    if (!stored)
        return ThemeModeSetting::Dark;
    if (*stored == "light"_L1)
        return ThemeModeSetting::Light;
    if (*stored == "sun"_L1)
        return ThemeModeSetting::Sun;
    if (*stored == "system"_L1)
        return ThemeModeSetting::System;
    return ThemeModeSetting::Dark;
}

AppThemeMode themeModeFor(ThemeModeSetting setting, const QDateTime& clock)
{
    switch (setting) {
    case ThemeModeSetting::System:
        return AppThemeMode::System;
    case ThemeModeSetting::Light:
        return AppThemeMode::Light;
    case ThemeModeSetting::Dark:
        return AppThemeMode::Dark;
    case ThemeModeSetting::Sun:
        return sun::isDaytimeAt(clock) ? AppThemeMode::Light : AppThemeMode::Dark;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about an unhandled setting.
    return AppThemeMode::Dark;
}

void ThemeModeSettingController::setState(ThemeModeSetting state)
{
    // An equal state emits nothing, so listeners are not made to recompute for it.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed();
}
