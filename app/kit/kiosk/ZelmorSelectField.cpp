/*
 * Stacks a label, a box holding the chosen value and a caret, and a strip of empty space below.
 * labelHeight() and boxHeight() supply the measurements for both heightForWidth() and boxRect(),
 * so the layout, the painting and the tap area agree. The value passes outsideLine() in the
 * constructor and in setValueText(), the two places that set it. A tap only runs the callback; the
 * shown value changes through setValueText().
 */
#include "kit/kiosk/ZelmorSelectField.h"

#include "kit/format/OutsideText.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/paint/KitText.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/CallOut.h"

#include <QPainter>

#include <cmath>

namespace kit {

namespace {

constexpr qreal kLabelGap = 6;
constexpr qreal kBottomSpace = 12;
constexpr qreal kRadius = 12;
constexpr qreal kPadH = 16;
constexpr qreal kPadV = 14;
constexpr qreal kCaret = 24;
constexpr qreal kCaretGap = 8;

TextStyle labelStyle(const QWidget* w)
{
    return kioskTextStyle(w, TextRole::labelLarge).withWeight(600);
}
TextStyle valueStyle(const QWidget* w)
{
    return kioskTextStyle(w, TextRole::titleMedium).withWeight(600);
}

} // namespace

ZelmorSelectField::ZelmorSelectField(
    QString label, QString valueText, std::function<void()> onTap, QWidget* parent)
    : KioskTapWidget(parent)
    , m_label(std::move(label))
    , m_valueText(outsideLine(valueText))
    , m_onTap(std::move(onTap))
{
    // Without a callback the field is disabled, and paintEvent() dims it as a whole.
    setEnabled(bool(m_onTap));
    setSizePolicy(wrappingRowPolicy());
    setAccessibleName(m_label);
}

void ZelmorSelectField::setValueText(const QString& text)
{
    m_valueText = outsideLine(text);
    // A new value can wrap to another number of lines, so the layout has to ask for the height
    // again; a repaint alone would keep the old one.
    updateGeometry();
    update();
}

void ZelmorSelectField::tapped()
{
    callOut(m_onTap);
}

qreal ZelmorSelectField::labelHeight(qreal width) const
{
    return KitTextBlock(m_label, labelStyle(this)).heightForWidth(width);
}

qreal ZelmorSelectField::boxHeight(qreal width) const
{
    // Both paddings, the caret and its gap take 64, so a field 300 wide wraps its value at 236.
    // paintEvent() has to use the same sum.
    const qreal textWidth = width - 2 * kPadH - kCaret - kCaretGap;
    // An empty KitTextBlock measures 0, so a blank stands in to hold the height of a line while no
    // value is chosen.
    const KitTextBlock value(m_valueText.isEmpty() ? QStringLiteral(" ") : m_valueText, valueStyle(this));
    return 2 * kPadV + qMax(kCaret, value.heightForWidth(textWidth));
}

int ZelmorSelectField::heightForWidth(int width) const
{
    // With a label of 20 and a value line of 24 the box is 52 and the field 20 + 6 + 52 + 12 = 90.
    return int(std::ceil(labelHeight(width) + kLabelGap + boxHeight(width) + kBottomSpace));
}

QSize ZelmorSelectField::sizeHint() const
{
    // Only the value shares its line with the padding and the caret; the label has the full width
    // to itself.
    const qreal w = qMax(KitTextBlock(m_label, labelStyle(this)).naturalWidth(),
        KitTextBlock(m_valueText, valueStyle(this)).naturalWidth() + 2 * kPadH + kCaret + kCaretGap);
    const int width = int(std::ceil(w));
    return { width, heightForWidth(width) };
}

QRectF ZelmorSelectField::boxRect() const
{
    // Measured from the top at the current width, so in a field that is given extra height the box
    // stays under its label and the space goes below. As tapArea() returns this rectangle, the
    // label and the bottom strip lie outside it.
    const qreal top = labelHeight(width()) + kLabelGap;
    return { 0, top, qreal(width()), boxHeight(width()) };
}

void ZelmorSelectField::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(kDisabledControlOpacity);
    KitTextBlock(m_label, labelStyle(this).withColor(c.textSecondary)).draw(p, QPointF(0, 0), width());

    const QRectF box = boxRect();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.surface);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
    // Has to follow the box, whose surface fill would otherwise cover the tint.
    paintTapTint(p, c.text, kRadius);

    const qreal textWidth = box.width() - 2 * kPadH - kCaret - kCaretGap;
    const KitTextBlock value(m_valueText, valueStyle(this).withColor(c.text));
    const qreal h = value.heightForWidth(textWidth);
    // The value and the caret are each centred on the box, so the caret sits at mid-height beside
    // a value of several lines.
    value.draw(p, QPointF(box.left() + kPadH, box.center().y() - h / 2), textWidth);
    const QRectF caret(box.right() - kPadH - kCaret, box.center().y() - kCaret / 2, kCaret, kCaret);
    ZelmorIcon::paint(p, caret, LodanIconName::caretDown, c.textSecondary);
}

} // namespace kit
