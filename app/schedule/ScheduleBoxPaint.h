#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// The ring inside a box of the schedule's views while it has the keyboard focus: solid and 2 px,
// as the kit's buttons show theirs, so it stands out all round and not only dot by dot.
inline void paintScheduleFocusRing(QPainter& p, const QRectF& box, const QColor& ring, qreal radius)
{
    p.setPen(QPen(ring, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), radius, radius);
}

// A box of the schedule's views with corner radius 8: its fill and border, and the focus ring.
inline void paintScheduleBox(
    QPainter& p, const QRectF& box, const QColor& fill, const QPen& border, bool focused, const QColor& ring)
{
    p.setPen(border);
    p.setBrush(fill);
    p.drawRoundedRect(box, 8, 8);
    if (focused)
        paintScheduleFocusRing(p, box, ring, 6);
}
