/*
 * Draws recorded strokes as round-capped polylines, each point multiplied by one uniform factor
 * from scaleFor. The pen is not scaled, so lines stay 3 units thick at any size, and the result is
 * anchored at the top left, not centred.
 */
#include "kit/paint/SignaturePainter.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

qreal VenueSignaturePainter::scaleFor(const QSizeF& size) const
{
    if (!recordedSize || recordedSize->width() <= 0 || recordedSize->height() <= 0)
        return 1;
    // The tighter side wins: 300 × 100 recorded, shown in 150 × 100, gives min(0.5, 1) = 0.5.
    const qreal s = qMin(size.width() / recordedSize->width(), size.height() / recordedSize->height());
    // A negative target size would otherwise mirror the strokes.
    return qMax<qreal>(0, s);
}

void VenueSignaturePainter::paint(QPainter& p, const QSizeF& size) const
{
    if (!strokes)
        return;
    const qreal scale = scaleFor(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (const auto& stroke : *strokes) {
        if (stroke.isEmpty())
            continue;
        if (stroke.size() == 1) {
            // A lone point has no line to draw. The 3-wide pen on a 1.5 radius covers the centre
            // too, so a dot appears without a brush.
            p.drawEllipse(stroke.first() * scale, 1.5, 1.5);
            continue;
        }
        QPainterPath path(stroke.first() * scale);
        for (qsizetype i = 1; i < stroke.size(); ++i)
            path.lineTo(stroke[i] * scale);
        p.drawPath(path);
    }
    p.restore();
}

bool VenueSignaturePainter::shouldRepaint(const VenueSignaturePainter& old) const
{
    return strokes != old.strokes || color != old.color || recordedSize != old.recordedSize;
}

} // namespace kit
