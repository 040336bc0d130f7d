#include "kit/kiosk/KioskStyles.h"

#include "kit/theme/ThemeContext.h"

namespace kit {

TextStyle kioskTextStyle(const QWidget* widget, TextRole role)
{
    ThemePtr theme = themeOf(widget);
    if (!theme) {
        static const ThemePtr fallback = buildQuarnDarkTheme();
        theme = fallback;
    }
    TextStyle s = theme->text(role);
    if (s.families.isEmpty())
        s.families = theme->fontFamilies;
    return s;
}

QSizePolicy wrappingRowPolicy()
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    return policy;
}

std::optional<QColor> themeIconColor(const QWidget* widget)
{
    if (const ThemePtr theme = themeOf(widget))
        return theme->iconColor;
    return std::nullopt;
}

} // namespace kit
