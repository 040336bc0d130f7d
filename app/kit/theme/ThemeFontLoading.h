#pragma once

namespace kit {

struct ThemeData;

// Opens the theme's font files and the system's list of fallback fonts once, through its body text
// in regular and bold, so that the first screen set in them waits only for its own sizes. Meant for
// time the window would otherwise spend waiting.
void loadThemeFonts(const ThemeData& theme);

} // namespace kit
