/*
 * Paints one filled, antialiased ellipse across a fixed square, so the widget's size alone sets
 * the diameter and no outline adds to it.
 */
#include "kit/widgets/ColorDot.h"

#include <QPainter>

namespace kit {

ColorDot::ColorDot(QColor color, int diameter, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
{
    setFixedSize(diameter, diameter);
}

void ColorDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(rect());
}

} // namespace kit
