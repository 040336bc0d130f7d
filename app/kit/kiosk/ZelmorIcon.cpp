/*
 * Shows one kit icon as a fixed square widget. The static paint() does the drawing both for
 * paintEvent() and for controls such as ZelmorNotice and ZelmorSelectField, which pass their own
 * rectangle and colour.
 */
#include "kit/kiosk/ZelmorIcon.h"

#include "kit/kiosk/IconCache.h"
#include "kit/kiosk/KioskStyles.h"

#include <QPainter>

#include <cmath>

namespace kit {

ZelmorIcon::ZelmorIcon(LodanIconName icon, qreal size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_color(color)
{
    // Rounded up so that a fractional size is not clipped: an icon of 22.5 gets a widget of 23 and
    // is drawn 22.5 wide.
    const int px = int(std::ceil(size));
    setFixedSize(px, px);
}

void ZelmorIcon::setColor(std::optional<QColor> color)
{
    m_color = color;
    // A repaint is enough, since the colour has no part in the size.
    update();
}

QColor ZelmorIcon::effectiveColor() const
{
    if (m_color)
        return *m_color;
    // Looked up on each call rather than stored, so the answer fits the widget's place in the tree
    // at that moment.
    if (const auto themed = themeIconColor(this))
        return *themed;
    return Qt::black;
}

QSize ZelmorIcon::sizeHint() const
{
    const int px = int(std::ceil(m_size));
    return { px, px };
}

void ZelmorIcon::paint(QPainter& painter, const QRectF& rect, LodanIconName icon, const QColor& color)
{
    const qreal side = qMin(rect.width(), rect.height());
    // The image is rendered for the pixel ratio of the painter's device, so it stays sharp on a
    // scaled screen. A painter without a device counts as ratio 1.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage image = renderIcon(icon, side, color, dpr);
    // The icon stays square and centred in an oblong rectangle: 30 by 20 gives a side of 20,
    // starting 5 from the left.
    const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.drawImage(target, image);
}

void ZelmorIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QRectF(0, 0, m_size, m_size), m_icon, effectiveColor());
}

} // namespace kit
