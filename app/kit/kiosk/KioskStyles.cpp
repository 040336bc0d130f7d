/*
 * Gives the kiosk widgets their shared text styles, label and field colours, and size policy, all
 * looked up from the theme at a given widget. Fonts and colours are applied when a function is
 * called, so a later theme change needs another call.
 */
#include "kit/kiosk/KioskStyles.h"

#include "kit/format/OutsideText.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"

#include <QLabel>
#include <QLineEdit>

namespace kit {

TextStyle kioskTextStyle(const QWidget* widget, TextRole role)
{
    ThemePtr theme = themeOf(widget);
    if (!theme) {
        // Built on first use and then shared by all later calls made outside a theme.
        static const ThemePtr fallback = buildQuarnDarkTheme();
        theme = fallback;
    }
    TextStyle s = theme->text(role);
    if (s.families.isEmpty())
        s.families = theme->fontFamilies;
    return s;
}

QLabel* kioskLabel(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(shownText(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    setKioskLabelStyle(label, style, color);
    return label;
}

void setKioskLabelStyle(QLabel* label, const TextStyle& style, const QColor& color)
{
    // The font comes from the style, but the colour goes into the label's own style sheet, which
    // outranks an ancestor's sheet. This replaces any sheet the label had before.
    label->setFont(style.font());
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssColor(color)));
}

void styleKioskLineEdit(QLineEdit* edit, qreal pixelSize)
{
    const ZelmorColors c = zelmorColorsOf(edit);
    QFont font = edit->font();
    font.setPixelSize(qRound(pixelSize));
    edit->setFont(font);
    QPalette palette = edit->palette();
    // The sheet below sets only the text colour and size, so the hint gets its muted colour
    // through the palette.
    palette.setColor(QPalette::PlaceholderText, c.textSecondary);
    edit->setPalette(palette);
    edit->setStyleSheet(QStringLiteral("QLineEdit { color: %1; font-size: %2px; }")
                            .arg(cssColor(c.text))
                            .arg(qRound(pixelSize)));
}

QSizePolicy wrappingRowPolicy()
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without this flag a layout would not ask the widget for heightForWidth, and wrapped text
    // would get the height of its size hint.
    policy.setHeightForWidth(true);
    return policy;
}

std::optional<QColor> themeIconColor(const QWidget* widget)
{
    // Unlike kioskTextStyle there is no dark fallback: outside a theme the caller gets nullopt and
    // must choose a colour itself.
    if (const ThemePtr theme = themeOf(widget))
        return theme->iconColor;
    return std::nullopt;
}

} // namespace kit
