#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QSizeF>

class QPainter;

namespace kit {

// The kit's dashed card edge: a 1 px line inside the box along a rounded edge.
struct DashedRoundedOutlinePainter {
    QColor color;
    qreal radius = 14; // of the box the outline frames

    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const DashedRoundedOutlinePainter& old) const;
};

inline constexpr qreal kDashLength = 6;
inline constexpr qreal kDashPeriod = 10;

void paintDashedRoundedOutline(QPainter& painter, const QSizeF& size, const QColor& color, qreal radius = 14);

// The pieces [from, to) of a contour of the given length that carry ink: 6 on, 4 off from its start,
// the last piece cut at the end.
QList<QPair<qreal, qreal>> dashIntervals(qreal contourLength);

} // namespace kit
