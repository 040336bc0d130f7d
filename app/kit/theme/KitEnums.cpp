/*
 * Turns enum values into text of the form "type.member"; each overload hands its two literals to
 * one joining helper. The type part is a fixed string that differs from the C++ enum name, so code
 * matching these texts must use the strings written here.
 */
#include "kit/theme/KitEnums.h"

namespace kit {

namespace {

QString form(const char* type, const char* member)
{
    return QLatin1String(type) + QLatin1Char('.') + QLatin1String(member);
}

} // namespace

QString toString(LodanThemeVariant)
{
    return form("LodanThemeSet", "ciemny");
}

QString toString(LodanPillTone value)
{
    // Indexed by the enum's number, so the order must follow the declaration: urgent is 2 and
    // gives "LodanTone.urgent".
    static const char* const names[] = { "ok", "warn", "urgent", "inactive", "info" };
    return form("LodanTone", names[int(value)]);
}

QString toString(LodanMessageLevel value)
{
    static const char* const names[] = { "error", "warn", "info" };
    return form("LodanAlertKind", names[int(value)]);
}

QString toString(LodanKpiEmphasis value)
{
    static const char* const names[] = { "normal", "warning" };
    return form("LodanKpiValueTone", names[int(value)]);
}

QString toString(LodanBannerStyle)
{
    return form("ZelmorNoticeVariant", "warning");
}

QString toString(ThemeModeSetting value)
{
    static const char* const names[] = { "system", "light", "dark", "sun" };
    return form("ZelmorThemeMode", names[int(value)]);
}

} // namespace kit
