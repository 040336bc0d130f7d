/*
 * Builds text styles from the theme found at a widget, paints the rounded, bordered box that venue
 * controls share, and sets a control's enabled state together with its cursor. The table styles go
 * through lodanTextStyle, so they take their font families from the theme in the same way.
 */
#include "kit/venue/LodanStyle.h"

#include "kit/theme/ThemeContext.h"

#include <QPainter>
#include <QWidget>

namespace kit {

TextStyle lodanTextStyle(const QWidget* widget, qreal size, int weight, const QColor& color, bool tabular,
    std::optional<qreal> height)
{
    TextStyle s;
    if (const ThemePtr theme = themeOf(widget))
        s.families = theme->fontFamilies;
    s.size = size;
    s.weight = weight;
    s.color = color;
    s.height = height;
    return tabular ? withTabularFigures(s) : s;
}

TextStyle tableCellStyle(const QWidget* widget)
{
    return lodanTextStyle(widget, 14, 400, lodanColorsOf(widget).textPrimary, true);
}

TextStyle tableHeaderStyle(const QWidget* widget)
{
    return lodanTextStyle(widget, 13, 600, lodanColorsOf(widget).textSecondary);
}

void paintLodanBox(
    QPainter& p, const QRectF& rect, const QColor& fill, const BorderSide& border, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the path moves in by half the border: with width 2 and
    // radius 11 it is inset by 1 and its radius becomes 10, which puts the outer edge on rect at
    // radius 11.
    const qreal inset = border.width / 2;
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    p.setBrush(fill);
    if (border.width > 0)
        p.setPen(QPen(border.color, border.width));
    else
        p.setPen(Qt::NoPen);
    const qreal rr = qMax<qreal>(0, radius - inset);
    p.drawRoundedRect(r, rr, rr);
    p.restore();
}

void setActionEnabled(QWidget* widget, bool hasAction)
{
    widget->setEnabled(hasAction);
    widget->setCursor(hasAction ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace kit
