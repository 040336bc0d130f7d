/*
 * Gives the theming code its closed sets of choices, with a text form for each.
 */
#pragma once

#include <QString>

namespace kit {

enum class LodanThemeVariant { ciemny };
// Members count up from 0 and toString uses that number as an index, so a member added or moved
// here needs the same change in its name table.
enum class LodanPillTone { ok, warn, urgent, inactive, info };
enum class LodanMessageLevel { error, warn, info };
enum class LodanKpiEmphasis { normal, warning };
enum class LodanBannerStyle { warning };
enum class ThemeModeSetting { system, light, dark, sun };

inline bool isDark(LodanThemeVariant)
{
    return true;
}

// Text forms: the type name, a point and the member name.
QString toString(LodanThemeVariant value);
QString toString(LodanPillTone value);
QString toString(LodanMessageLevel value);
QString toString(LodanKpiEmphasis value);
QString toString(LodanBannerStyle value);
QString toString(ThemeModeSetting value);

} // namespace kit
