#pragma once

#include "kit/theme/TextStyle.h"
#include "kit/theme/ZelmorColors.h"

#include <optional>

class QWidget;

namespace kit {

// A kiosk theme's text role at `widget`, in the theme's font when the role names none. Outside
// any theme the dark kiosk theme answers.
TextStyle kioskTextStyle(const QWidget* widget, TextRole role);

// The icon colour of the theme at `widget`, if it sets one.
std::optional<QColor> themeIconColor(const QWidget* widget);

} // namespace kit
