#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// A box of the schedule's views with corner radius 8: its fill and border, and the dotted ring
// inside it while it has the keyboard focus.
inline void paintScheduleBox(
    QPainter& p, const QRectF& box, const QColor& fill, const QPen& border, bool focused, const QColor& ring)
{
    p.setPen(border);
    p.setBrush(fill);
    p.drawRoundedRect(box, 8, 8);
    if (focused) {
        p.setPen(QPen(ring, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 6, 6);
    }
}
