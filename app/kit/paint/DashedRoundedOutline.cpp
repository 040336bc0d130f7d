/*
 * Draws a dashed rounded outline by cutting the flattened edge into pieces by length.
 * paintDashedRoundedOutline() turns the rounded rectangle into polygons, polylineLength() measures
 * each, dashIntervals() divides that length, and drawPiece() draws each dash as a path of its own.
 */
#include "kit/paint/DashedRoundedOutline.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

// Draws the part of a closed polyline between two distances from its first point.
void drawPiece(QPainter& p, const QPolygonF& contour, qreal from, qreal to)
{
    QPainterPath piece;
    qreal walked = 0;
    bool started = false;
    // Here walked is the distance from the contour's start to the current segment. On points at 0,
    // 4 and 10, the piece from 2 to 8 starts halfway along the first segment and ends two thirds
    // along the second.
    for (qsizetype i = 0; i + 1 < contour.size() && walked < to; ++i) {
        const QLineF seg(contour[i], contour[i + 1]);
        const qreal len = seg.length();
        // Repeated points make segments of length 0, which would cause a division by zero below.
        if (len <= 0)
            continue;
        const qreal segEnd = walked + len;
        if (segEnd > from) {
            const qreal a = qMax(from, walked);
            const qreal b = qMin(to, segEnd);
            // The path is started once and then extended, so a dash that goes round a corner stays
            // one joined stroke.
            if (!started) {
                piece.moveTo(seg.pointAt((a - walked) / len));
                started = true;
            }
            piece.lineTo(seg.pointAt((b - walked) / len));
        }
        walked = segEnd;
    }
    if (started)
        p.drawPath(piece);
}

qreal polylineLength(const QPolygonF& contour)
{
    // The closing edge is counted because the contour of a rounded rectangle ends on its first
    // point.
    qreal total = 0;
    for (qsizetype i = 0; i + 1 < contour.size(); ++i)
        total += QLineF(contour[i], contour[i + 1]).length();
    return total;
}

} // namespace

QList<QPair<qreal, qreal>> dashIntervals(qreal contourLength)
{
    QList<QPair<qreal, qreal>> out;
    // A length of 23 gives 0 to 6, 10 to 16 and 20 to 23; a length of 0 gives none.
    for (qreal d = 0; d < contourLength; d += kDashPeriod)
        out.append({ d, qMin(d + kDashLength, contourLength) });
    return out;
}

void paintDashedRoundedOutline(QPainter& p, const QSizeF& size, const QColor& color, qreal radius)
{
    QPainterPath outline;
    const QRectF rect(QPointF(0.5, 0.5), QPointF(size.width() - 0.5, size.height() - 0.5));
    // The line runs half a pixel inside the box, so its radius is smaller by as much: 14 becomes
    // 13.5. A radius below 0.5 gives square corners.
    const qreal r = qMax<qreal>(0, radius - 0.5);
    outline.addRoundedRect(rect, r, r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // QPen's default square cap would add half a pixel at both ends, making a dash of 6 look like
    // 7 and its gap of 4 like 3.
    p.setPen(QPen(color, 1, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    for (const QPolygonF& contour : outline.toSubpathPolygons()) {
        for (const auto& [from, to] : dashIntervals(polylineLength(contour)))
            drawPiece(p, contour, from, to);
    }
    p.restore();
}

void DashedRoundedOutlinePainter::paint(QPainter& painter, const QSizeF& size) const
{
    paintDashedRoundedOutline(painter, size, color, radius);
}

bool DashedRoundedOutlinePainter::shouldRepaint(const DashedRoundedOutlinePainter& old) const
{
    return color != old.color;
}

} // namespace kit
