/*
 * Draws one key of the PIN pad and runs its action. Taps arrive through KioskTapWidget, whose
 * tapped() leads to press(), the same entry that code can call directly. Whether there is an
 * action decides whether the key is enabled, which in turn governs input, tint and label colour.
 */
#include "kit/kiosk/QuarnPinPadKey.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/CallOut.h"

#include <QPainter>

namespace kit {

namespace {

constexpr qreal kRadius = 14;

} // namespace

QuarnPinPadKey::QuarnPinPadKey(
    QString label, QString key, std::function<void()> onPress, bool secondary, QWidget* parent)
    : KioskTapWidget(parent)
    , m_label(std::move(label))
    , m_secondary(secondary)
{
    // `key` serves only as the object name; the text shown and read aloud is the label.
    setObjectName(key);
    setAccessibleName(m_label);
    setFixedSize(sizeHint());
    setAction(std::move(onPress));
}

void QuarnPinPadKey::setAction(std::function<void()> onPress)
{
    m_onPress = std::move(onPress);
    // The enabled state follows the action alone, so this call overrides an earlier setEnabled
    // from outside.
    setEnabled(bool(m_onPress));
    update();
}

QSize QuarnPinPadKey::sizeHint() const
{
    return { keyWidth + 2 * sideSpace, keyHeight };
}

QRectF QuarnPinPadKey::tapArea() const
{
    // The widget is 72 + 2 * 6 = 84 wide, and the tap area runs from x = 6 to 78. Clicks in the
    // side space are not taps.
    return QRectF(sideSpace, 0, keyWidth, keyHeight);
}

void QuarnPinPadKey::tapped()
{
    press();
}

void QuarnPinPadKey::press()
{
    // Needed for direct callers, and it also holds when a disabled parent disables the key.
    if (isEnabled())
        callOut(m_onPress);
}

void QuarnPinPadKey::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF key = tapArea();
    if (!m_secondary) {
        p.setPen(QPen(c.border, 1));
        p.setBrush(c.surface);
        p.drawRoundedRect(key.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }
    // Painting goes from back to front: surface, tint, focus ring, label. Drawn earlier, the tint
    // would be hidden under the digit key's fill.
    paintTapTint(p, c.text, kRadius);
    if (hasFocus()) {
        p.setPen(QPen(c.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(key.adjusted(1, 1, -1, -1), kRadius, kRadius);
    }
    const TextStyle style = m_secondary
        ? kioskTextStyle(this, TextRole::labelLarge).withSize(13).withWeight(500)
        : kioskTextStyle(this, TextRole::headlineSmall).withSize(24).withWeight(600);
    p.setFont(style.font());
    p.setPen(isEnabled() ? c.text : c.textSecondary);
    // A bare key has no border to keep clear of: its label may use the space beside it too.
    const QRectF textArea = m_secondary ? QRectF(rect()) : key.adjusted(4, 0, -4, 0);
    const QString shown = QFontMetricsF(p.font()).elidedText(m_label, Qt::ElideRight, textArea.width());
    p.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

} // namespace kit
