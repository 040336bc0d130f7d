#include "kit/kiosk/ZelmorButton.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/paint/KitText.h"
#include "kit/theme/ThemeContext.h"

#include <QPainter>

#include <cmath>

namespace kit {

namespace {

constexpr qreal kMinHeight = 52;
constexpr qreal kCheckSize = 22;

KitTextBlock labelBlock(const QWidget* w, const QString& text, const QColor& color)
{
    return KitTextBlock(text, kioskTextStyle(w, TextRole::titleMedium).withWeight(600).withColor(color));
}

} // namespace

ZelmorButton::ZelmorButton(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : KioskTapWidget(parent)
    , m_label(std::move(label))
    , m_selected(selected)
    , m_onTap(std::move(onTap))
{
    setEnabled(bool(m_onTap));
    setSizePolicy(wrappingRowPolicy());
    setAccessibleName(m_label);
}

void ZelmorButton::tapped()
{
    if (m_onTap)
        m_onTap();
}

qreal ZelmorButton::labelWidth(int width) const
{
    return width - (m_selected ? kCheckSize : 0);
}

int ZelmorButton::heightForWidth(int width) const
{
    return int(std::ceil(qMax(kMinHeight, labelBlock(this, m_label, {}).heightForWidth(labelWidth(width)))));
}

QSize ZelmorButton::sizeHint() const
{
    const qreal w = labelBlock(this, m_label, {}).naturalWidth() + (m_selected ? kCheckSize : 0);
    return { int(std::ceil(w)), heightForWidth(int(std::ceil(w))) };
}

void ZelmorButton::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(kDisabledControlOpacity);
    paintTapTint(p, c.text, 0);
    const qreal w = labelWidth(width());
    const KitTextBlock text = labelBlock(this, m_label, c.text);
    const qreal h = text.heightForWidth(w);
    text.draw(p, QPointF(0, (height() - h) / 2), w);
    if (m_selected) {
        const QRectF icon(width() - kCheckSize, (height() - kCheckSize) / 2, kCheckSize, kCheckSize);
        ZelmorIcon::paint(p, icon, LodanIconName::check, c.accentText);
    }
}

} // namespace kit
