/*
 * A tappable text row that wraps its label and shows a check mark at the right when selected.
 * Measuring and painting live in rowHeight and paintRow, which work from their arguments and a
 * context widget for the theme, not from the button's members. Both take the text width from
 * labelWidth, so the height reserved and the lines drawn agree. The button adds the tap handling,
 * tint and disabled look.
 */
#include "kit/kiosk/ZelmorButton.h"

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

constexpr qreal kMinHeight = 52;
constexpr qreal kCheckSize = 22;

// Measuring and painting both build their text here, so they use the same font. Callers that only
// measure pass an empty colour.
KitTextBlock labelBlock(const QWidget* w, const QString& text, const QColor& color)
{
    return KitTextBlock(text, kioskTextStyle(w, TextRole::titleMedium).withWeight(600).withColor(color));
}

qreal labelWidth(int width, bool selected)
{
    // A selected row 200 wide leaves 178 for the label, so selecting a row can make its text wrap
    // to another line.
    return width - (selected ? kCheckSize : 0);
}

} // namespace

ZelmorButton::ZelmorButton(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : KioskTapWidget(parent)
    , m_label(outsideLine(label))
    , m_selected(selected)
    , m_onTap(std::move(onTap))
{
    // A button without an action is disabled, and so KioskTapWidget does not call tapped() for it.
    setEnabled(bool(m_onTap));
    setSizePolicy(wrappingRowPolicy());
    setAccessibleName(m_label);
    describeCutText(this, label);
}

void ZelmorButton::tapped()
{
    callOut(m_onTap);
}

int ZelmorButton::rowHeight(const QWidget* context, const QString& label, bool selected, int width)
{
    const KitTextBlock text = labelBlock(context, label, {});
    // A label that fits on one line needs no wrapping pass.
    const qreal available = labelWidth(width, selected);
    // The huge width forces the one-line height. The result is rounded up so that the last line is
    // not cut, and is at least 52.
    const qreal height
        = text.naturalWidth() <= available ? text.heightForWidth(1e6) : text.heightForWidth(available);
    return int(std::ceil(qMax(kMinHeight, height)));
}

void ZelmorButton::paintRow(
    QPainter& p, const QWidget* context, const QRectF& rect, const QString& label, bool selected)
{
    const ZelmorColors c = zelmorColorsOf(context);
    const qreal w = labelWidth(int(rect.width()), selected);
    const KitTextBlock text = labelBlock(context, label, c.text);
    // Measured again at the drawing width, to centre the text in a row that may be taller than it.
    const qreal h = text.heightForWidth(w);
    text.draw(p, QPointF(rect.left(), rect.top() + (rect.height() - h) / 2), w);
    if (selected) {
        const QRectF icon(
            rect.right() - kCheckSize, rect.top() + (rect.height() - kCheckSize) / 2, kCheckSize, kCheckSize);
        ZelmorIcon::paint(p, icon, LodanIconName::check, c.accentText);
    }
}

int ZelmorButton::heightForWidth(int width) const
{
    return rowHeight(this, m_label, m_selected, width);
}

QSize ZelmorButton::sizeHint() const
{
    // Adds back what labelWidth takes off. A selected label 100.3 wide gives 122.3, rounded up to
    // 123, which leaves 101 and keeps the text on one line.
    const qreal w = labelBlock(this, m_label, {}).naturalWidth() + (m_selected ? kCheckSize : 0);
    return { int(std::ceil(w)), heightForWidth(int(std::ceil(w))) };
}

void ZelmorButton::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(kDisabledControlOpacity);
    // Painted first so that the tint lies under the text; the radius of 0 fills the row to its
    // corners.
    paintTapTint(p, c.text, 0);
    paintRow(p, this, QRectF(rect()), m_label, m_selected);
}

} // namespace kit
