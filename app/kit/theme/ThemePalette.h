#pragma once

#include "kit/theme/ThemeData.h"

#include <QPalette>

namespace kit {

// The theme's colour scheme in Qt's palette roles, for the parts no style sheet rule reaches.
QPalette paletteFor(const ThemeData& theme);

// Opacity of labels and icons of disabled controls.
inline constexpr qreal kDisabledTextOpacity = 0.42;

} // namespace kit
