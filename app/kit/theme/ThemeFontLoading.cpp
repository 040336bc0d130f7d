/*
 * Measures a short text in the body font at weights 400 and 700 and drops the result, because
 * measuring makes Qt load the font.
 */
#include "kit/theme/ThemeFontLoading.h"

#include "kit/theme/ThemeData.h"

#include <QFontMetricsF>

namespace kit {

void loadThemeFonts(const ThemeData& theme)
{
    const TextStyle& body = theme.text(TextRole::bodyMedium);
    for (int weight : { 400, 700 }) {
        QFont font = body.withWeight(weight).font();
        // A style that names no families would otherwise load Qt's default font instead of the
        // theme's.
        if (body.families.isEmpty())
            font.setFamilies(theme.fontFamilies);
        QFontMetricsF(font).horizontalAdvance(QStringLiteral("Ag"));
    }
}

} // namespace kit
