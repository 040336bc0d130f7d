/*
 * Draws an 18 px check box centred in a 48 px column, with a wrapping label beside it. A tap calls
 * the callback with the opposite value and leaves m_value alone, so the box changes only when the
 * owner hands the new value to setValue(). heightForWidth() and paintEvent() measure the label at
 * the same width, the row's width less 52, so the height asked for matches the lines drawn.
 */
#include "kit/kiosk/ZelmorCheckRow.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/paint/KitText.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/CallOut.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kit {

namespace {

constexpr qreal kMinHeight = 52;
constexpr qreal kBoxArea = 48; // the check box's tap target
constexpr qreal kBoxSide = 18;
constexpr qreal kGap = 4;

KitTextBlock labelBlock(const QWidget* w, const QString& text, const QColor& color)
{
    return KitTextBlock(text, kioskTextStyle(w, TextRole::titleMedium).withWeight(600).withColor(color));
}

} // namespace

ZelmorCheckRow::ZelmorCheckRow(
    QString label, bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : KioskTapWidget(parent)
    , m_label(std::move(label))
    , m_value(value)
    , m_onChanged(std::move(onChanged))
{
    // An empty std::function converts to false, so a row without a callback is disabled here and
    // painted dimmed.
    setEnabled(bool(m_onChanged));
    setSizePolicy(wrappingRowPolicy());
    setAccessibleName(m_label);
}

void ZelmorCheckRow::setValue(bool value)
{
    // An owner that hands back the value already shown causes no repaint and no announcement.
    if (value == m_value)
        return;
    m_value = value;
    update();
    // Comes after the assignment because accessibleChecked() reads m_value.
    announceCheckedChange(this);
}

void ZelmorCheckRow::tapped()
{
    callOut(m_onChanged, !m_value);
}

int ZelmorCheckRow::heightForWidth(int width) const
{
    // The colour is left unset because it does not affect the measurement. A row 300 wide leaves
    // 248 for the label; two lines of 24 give 48, so the row stays at 52, while three give 72.
    const qreal text = labelBlock(this, m_label, {}).heightForWidth(width - kBoxArea - kGap);
    return int(std::ceil(qMax(kMinHeight, text)));
}

QSize ZelmorCheckRow::sizeHint() const
{
    const qreal w = kBoxArea + kGap + labelBlock(this, m_label, {}).naturalWidth();
    return { int(std::ceil(w)), heightForWidth(int(std::ceil(w))) };
}

QSize ZelmorCheckRow::minimumSizeHint() const
{
    // Only the box column is demanded as width, so a layout may make the row narrower than its
    // label, which then wraps.
    return { int(kBoxArea), int(kMinHeight) };
}

QRectF ZelmorCheckRow::checkBoxRect() const
{
    // In a row 60 high the centre is (24, 30) and the box starts at (15, 21).
    const qreal cy = height() / 2.0;
    const qreal cx = kBoxArea / 2;
    return { cx - kBoxSide / 2, cy - kBoxSide / 2, kBoxSide, kBoxSide };
}

void ZelmorCheckRow::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(kDisabledControlOpacity);
    // Painted first, so the box and the label lie on top of it.
    paintTapTint(p, c.text, 0);
    p.setRenderHint(QPainter::Antialiasing);

    // The pen is centred on its path; the half pixel inset keeps the 1 px border inside the 18 px
    // box.
    const QRectF box = checkBoxRect().adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(c.border, 1));
    p.setBrush(m_value ? c.accent : QColor(Qt::transparent));
    p.drawRoundedRect(box, 4, 4);
    if (m_value) {
        QPen mark(c.onAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(mark);
        // The box is 17 wide after its inset, which leaves a 9 px square for the mark. Its stroke
        // runs from (0, 4.95) down to (3.42, 8.1) and up to (9, 1.08) within that square.
        const QRectF r = box.adjusted(4, 4, -4, -4);
        QPainterPath path;
        path.moveTo(r.left(), r.top() + r.height() * 0.55);
        path.lineTo(r.left() + r.width() * 0.38, r.bottom() - r.height() * 0.1);
        path.lineTo(r.right(), r.top() + r.height() * 0.12);
        p.drawPath(path);
    }

    const qreal x = kBoxArea + kGap;
    const qreal w = width() - x;
    const KitTextBlock text = labelBlock(this, m_label, c.text);
    const qreal h = text.heightForWidth(w);
    text.draw(p, QPointF(x, (height() - h) / 2), w);
}

} // namespace kit
