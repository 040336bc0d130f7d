#include "kit/kiosk/QuarnScale.h"

#include <QWidget>

#include <cmath>

namespace kit {

qreal quarnScaleOf(const QSizeF& size)
{
    qreal s = size.width() / 428.0;
    const qreal byHeight = size.height() / 926.0;
    // A ratio that is not a number cannot be compared, and the height decides.
    if (!(byHeight >= s))
        s = byHeight;
    if (std::isnan(s))
        return 1.0;
    return qBound(1.0, s, 1.3);
}

qreal quarnScaleOf(const QWidget* widget)
{
    if (!widget)
        return 1.0;
    return quarnScaleOf(QSizeF(widget->window()->size()));
}

} // namespace kit
