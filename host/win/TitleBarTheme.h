#pragma once

#include <optional>

#include <windows.h>

// The title bar follows the system's choice of light or dark apps: the registry value
// AppsUseLightTheme of the current user, 0 for dark apps.

// Whether the title bar is dark for that value; none leaves the title bar as the system draws it.
std::optional<bool> darkTitleBarFor(std::optional<DWORD> appsUseLightTheme);

// The value as the registry holds it now; none when it cannot be read.
std::optional<DWORD> readAppsUseLightTheme();

// Sets the window's immersive dark-mode attribute (DWM attribute 20) from the registry.
void applyTitleBarTheme(HWND window);
