/*
 * Stateless colour and number arithmetic, done on plain channels that are not premultiplied by
 * alpha.
 */
#include "kit/theme/ColorMath.h"

namespace kit {

QColor rgb(quint32 value, qreal opacity)
{
    // The top byte is forced on, so bits above 0xRRGGBB have no effect and alpha comes from
    // opacity alone.
    QColor c(QRgb(0xFF000000u | value));
    c.setAlphaF(float(opacity));
    return c;
}

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

qreal lerpReal(qreal a, qreal b, qreal t)
{
    return a + (b - a) * t;
}

QPointF lerpPoint(QPointF a, QPointF b, qreal t)
{
    return a + (b - a) * t;
}

QColor lerpColor(const QColor& a, const QColor& b, qreal t)
{
    if (t == 0)
        return a;
    if (t == 1)
        return b;
    // A t outside 0 to 1 extrapolates, so channels are clamped: 0.2 to 0.8 at t 1.5 gives 1.1,
    // held at 1.
    const auto ch = [t](float x, float y) { return float(qBound(0.0, lerpReal(x, y, t), 1.0)); };
    return QColor::fromRgbF(ch(a.redF(), b.redF()), ch(a.greenF(), b.greenF()), ch(a.blueF(), b.blueF()),
        ch(a.alphaF(), b.alphaF()));
}

QColor blendOver(const QColor& under, const QColor& over)
{
    // White at alpha 0.25 over black gives 0.25 in each channel. The result is opaque whatever
    // alpha under has.
    const float a = over.alphaF();
    return QColor::fromRgbF(over.redF() * a + under.redF() * (1 - a),
        over.greenF() * a + under.greenF() * (1 - a), over.blueF() * a + under.blueF() * (1 - a), 1.0f);
}

} // namespace kit
