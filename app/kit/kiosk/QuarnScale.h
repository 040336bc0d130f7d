#pragma once

#include <QSizeF>

class QWidget;

namespace kit {

// The kiosk screens grow with the window: 1.0 up to 428 × 926, never above 1.3.
qreal quarnScaleOf(const QSizeF& windowSize);
qreal quarnScaleOf(const QWidget* widget);

} // namespace kit
