#pragma once

#include <QColor>
#include <QPointF>

namespace kit {

// Opaque sRGB colour from 0xRRGGBB, optionally at a fractional opacity.
QColor rgb(quint32 rgb, qreal opacity = 1.0);

QColor withOpacity(QColor color, qreal opacity);

// Channel-wise linear blend in floating point, so fractional opacities survive a theme animation.
QColor lerpColor(const QColor& a, const QColor& b, qreal t);

qreal lerpReal(qreal a, qreal b, qreal t);
QPointF lerpPoint(QPointF a, QPointF b, qreal t);

// Paints `over` at its own opacity on top of an opaque `under`.
QColor blendOver(const QColor& under, const QColor& over);

} // namespace kit
