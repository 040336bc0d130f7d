#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace kit {

// Blocked time in the schedule: a filled box crossed by 45° lines rising to the right.
struct HatchedBoxPainter {
    QColor lineColor;
    QColor fillColor;

    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const HatchedBoxPainter& old) const;
};

inline constexpr qreal kHatchSpacing = 9;
inline constexpr qreal kHatchStroke = 1.6;

void paintHatchedBox(QPainter& painter, const QSizeF& size, const QColor& lineColor, const QColor& fillColor);

} // namespace kit
