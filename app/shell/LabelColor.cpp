/*
 * Puts a text colour into a label's own palette, and finds the colour for dialog text from the
 * theme around a widget.
 */
#include "shell/LabelColor.h"

#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"

#include <QLabel>

void setLabelColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    // The Disabled group keeps the colour it had.
    for (auto group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, QPalette::WindowText, color);
    label->setPalette(palette);
}

QColor dialogTextColor(const QWidget* context)
{
    // A dialog theme that sets no content colour falls back to onSurface, not to the kiosk tokens.
    if (const kit::ThemePtr theme = kit::themeOf(context); theme && theme->dialog)
        return theme->dialog->content.color.value_or(theme->colorScheme.onSurface);
    return kit::zelmorColorsOf(context).text;
}
