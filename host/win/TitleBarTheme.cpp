/*
 * Reads the user's setting, turns it into a dark flag and hands that to the window; a failed read
 * travels as an empty optional and ends before the attribute is set.
 */
#include "TitleBarTheme.h"

#include <dwmapi.h>

namespace {

constexpr DWORD kImmersiveDarkMode = 20;

} // namespace

std::optional<bool> darkTitleBarFor(std::optional<DWORD> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

std::optional<DWORD> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // A value of another registry type also fails here and counts as unreadable.
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER,
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", L"AppsUseLightTheme", RRF_RT_REG_DWORD,
        nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void applyTitleBarTheme(HWND window)
{
    const std::optional<bool> dark = darkTitleBarFor(readAppsUseLightTheme());
    if (!dark)
        return;
    // The attribute is a four-byte BOOL; a C++ bool is smaller.
    const BOOL on = *dark ? TRUE : FALSE;
    ::DwmSetWindowAttribute(window, kImmersiveDarkMode, &on, sizeof(on));
}
