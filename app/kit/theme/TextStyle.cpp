/*
 * Combines partial text styles and turns the result into Qt fonts and line heights. The with...
 * methods and merged() return changed copies, and defaults for unset fields come in only when a
 * font or height is asked for.
 */
#include "kit/theme/TextStyle.h"

#include <QFontMetricsF>

namespace kit {

TextStyle TextStyle::merged(const TextStyle& over) const
{
    TextStyle out = *this;
    // An empty list counts as unset, so merging cannot clear families or features, only replace
    // the whole list.
    if (!over.families.isEmpty())
        out.families = over.families;
    if (over.size)
        out.size = over.size;
    if (over.weight)
        out.weight = over.weight;
    if (over.height)
        out.height = over.height;
    if (over.letterSpacing)
        out.letterSpacing = over.letterSpacing;
    if (over.color)
        out.color = over.color;
    if (!over.features.isEmpty())
        out.features = over.features;
    return out;
}

TextStyle TextStyle::withColor(const QColor& c) const
{
    TextStyle out = *this;
    out.color = c;
    return out;
}

TextStyle TextStyle::withWeight(int w) const
{
    TextStyle out = *this;
    out.weight = w;
    return out;
}

TextStyle TextStyle::withSize(qreal s) const
{
    TextStyle out = *this;
    out.size = s;
    return out;
}

TextStyle TextStyle::withHeight(qreal h) const
{
    TextStyle out = *this;
    out.height = h;
    return out;
}

qreal pointsForPixels(qreal px)
{
    // 15 pixels become 11.25 points, a fraction that a whole pixel size could not hold.
    return px * 72.0 / 96.0;
}

QFont TextStyle::font() const
{
    QFont f;
    if (!families.isEmpty())
        f.setFamilies(families);
    // An unset size counts as 14 pixels, the same default as in lineHeight(), and an unset weight
    // as 400.
    f.setPointSizeF(pointsForPixels(size.value_or(14)));
    f.setWeight(QFont::Weight(weight.value_or(400)));
    if (letterSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

qreal TextStyle::lineHeight() const
{
    // Size 14 with height 1.5 gives 21 pixels.
    if (height)
        return size.value_or(14) * *height;
    return QFontMetricsF(font()).lineSpacing();
}

TextStyle withTabularFigures(TextStyle style)
{
    // Replaces the whole list, so features set earlier are dropped.
    style.features = { FontFeature { QStringLiteral("tnum"), 1 } };
    return style;
}

} // namespace kit
