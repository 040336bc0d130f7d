#pragma once

#include "core/store/StoredKeys.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

// The stored theme mode, preference "theme_mode"; only ever read.
enum class ThemeModeSetting { System, Light, Dark, Sun };

// The theme mode the views follow.
enum class AppThemeMode { System, Light, Dark };

// Only the exact texts "system", "light", "dark" and "sun" count; anything else, or nothing, is dark.
ThemeModeSetting themeModeSettingFromText(const std::optional<QString>& stored);

// The sun mode is light between the day's sunrise and sunset at the venue's place.
AppThemeMode themeModeFor(ThemeModeSetting setting, const QDateTime& clock);

// App-wide holder of the setting; dark until the stored value has been read.
class ThemeModeSettingController : public QObject {
    Q_OBJECT

public:
    explicit ThemeModeSettingController(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    ThemeModeSetting state() const { return m_state; }
    void setState(ThemeModeSetting state);

Q_SIGNALS:
    void changed();

private:
    ThemeModeSetting m_state = ThemeModeSetting::Dark;
};
