#include "kit/paint/HatchedBox.h"

#include <QPainter>

namespace kit {

void paintHatchedBox(QPainter& p, const QSizeF& size, const QColor& lineColor, const QColor& fillColor)
{
    const QRectF box(QPointF(0, 0), size);
    p.fillRect(box, fillColor);
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(lineColor, kHatchStroke));
    const qreal h = size.height();
    // Starting one height to the left puts lines through the lower-left corner even when the box
    // is narrower than it is high.
    for (qreal x = -h; x < size.width(); x += kHatchSpacing)
        p.drawLine(QPointF(x, h), QPointF(x + h, 0));
    p.restore();
}

void HatchedBoxPainter::paint(QPainter& painter, const QSizeF& size) const
{
    paintHatchedBox(painter, size, lineColor, fillColor);
}

bool HatchedBoxPainter::shouldRepaint(const HatchedBoxPainter& old) const
{
    return lineColor != old.lineColor || fillColor != old.fillColor;
}

} // namespace kit
