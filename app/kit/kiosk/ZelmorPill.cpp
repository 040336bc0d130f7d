/*
 * Draws a short text centred on a capsule filled with a faint accent colour. The size hint and the
 * painting share labelFont(), and the padding grows with the font size, so the capsule follows the
 * text it was measured for.
 */
#include "kit/kiosk/ZelmorPill.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/theme/ColorMath.h"
#include "kit/theme/ThemeContext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kit {

ZelmorPill::ZelmorPill(QString text, qreal fontSize, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_fontSize(fontSize)
{
    // Together with minimumSizeHint(), which equals sizeHint(), this keeps layouts from stretching
    // the pill or squeezing its text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont ZelmorPill::labelFont() const
{
    return kioskTextStyle(this, TextRole::bodyMedium).withSize(m_fontSize).withWeight(700).font();
}

QMarginsF ZelmorPill::padding() const
{
    // Proportional to the text, so a scaled pill keeps its shape.
    const qreal h = m_fontSize * 0.75;
    // A font size of 20 gives 15 at the left and right and 6 above and below.
    const qreal v = m_fontSize * 0.3;
    return { h, v, h, v };
}

QSize ZelmorPill::sizeHint() const
{
    const QFontMetricsF m(labelFont());
    const QMarginsF pad = padding();
    // Both sides are rounded up, so a fractional text width never loses its last pixel.
    return { int(std::ceil(m.horizontalAdvance(m_text) + pad.left() + pad.right())),
        int(std::ceil(m.height() + pad.top() + pad.bottom())) };
}

void ZelmorPill::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(c.accent, 0.14));
    const QRectF r = rect();
    // Half the height makes the ends full semicircles; the limit of 99 matters only for a pill
    // more than 198 high.
    const qreal radius = qMin<qreal>(99, r.height() / 2);
    p.drawRoundedRect(r, radius, radius);
    p.setFont(labelFont());
    // The pen was switched off for the capsule and has to be set again, or the text would not
    // appear.
    p.setPen(c.accent);
    p.drawText(r, Qt::AlignCenter, m_text);
}

} // namespace kit
