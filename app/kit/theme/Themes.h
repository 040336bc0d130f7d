#pragma once

#include "kit/theme/KitEnums.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeData.h"
#include "kit/theme/ZelmorColors.h"

#include <memory>

namespace kit {

using ThemePtr = std::shared_ptr<const ThemeData>;

ThemePtr buildQuarnDarkTheme();
ThemePtr buildQuarnLightTheme();
ThemePtr buildLodanTheme(bool compact);

// The venue theme for a variant and layout, built on first use and kept for the run.
ThemePtr cachedLodanTheme(LodanThemeVariant variant, bool compact);
int lodanThemeCacheSize();

// Layouts narrower than this use the compact venue theme.
inline constexpr qreal kCompactBreakpoint = 768;
bool isCompactWidth(qreal width);

// The token sets of a theme, the dark sets when it carries none.
const LodanColors& lodanColorsOf(const ThemeData* theme);
const ZelmorColors& zelmorColorsOf(const ThemeData* theme);

// The standard control height: the secondary button's minimum height, 40 when the theme sets none.
qreal controlHeightOf(const ThemeData* theme);

// The colours of a filled button in the success colour, for confirming actions on venue screens;
// its shape is the theme's filled kind (kitKind "success" in the style sheet).
ButtonStyle lodanSuccessButtonStyle(const LodanColors& colors);

// `shape` with the colours of `colors`: what a button's own colours over the theme's kind give.
ButtonStyle withButtonColors(ButtonStyle shape, const ButtonStyle& colors);

} // namespace kit
