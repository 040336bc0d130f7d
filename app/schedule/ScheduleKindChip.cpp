/*
 * Builds and paints a checkable chip whose look depends on the checked state it was given, not on
 * the clicks it receives. The constructor fixes the dot's colour and the compact flag, and the
 * size hint and the painting both branch on that flag, so their measurements have to agree. A
 * click undoes Qt's own toggle and then reports the wanted state through the callback, so the chip
 * looks the same until its owner changes it.
 */
#include "schedule/ScheduleKindChip.h"

#include "kit/format/OutsideText.h"
#include "kit/theme/KitFonts.h"
#include "kit/theme/ThemeContext.h"
#include "schedule/ScheduleBoxPaint.h"
#include "schedule/ScheduleColors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// The size hint measures with this font and the painting draws with it; if they used different
// fonts, the label could be cut off.
QFont chipFont()
{
    QFont font;
    font.setFamilies(kit::venueFontFamilies());
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

ScheduleKindChip::ScheduleKindChip(const ScheduleBookingKind& kind, QString label, bool selected,
    bool compact, std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent)
    , m_colour(bookingKindColour(kind.color))
    , m_compact(compact)
{
    setObjectName(QStringLiteral("sch-kind-") + kind.id);
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setChecked(selected);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    if (compact)
        kit::setPlainToolTip(this, label);
    // Qt flips a checkable button before it emits clicked, so the handler first puts the old state
    // back. setChecked does not emit clicked, so this cannot loop. A chip built with selected true
    // stays checked and calls onChanged(false).
    connect(this, &QAbstractButton::clicked, this, [this, selected, onChanged = std::move(onChanged)] {
        setChecked(selected); // the tab's state decides what is shown
        if (onChanged)
            onChanged(!selected);
    });
}

QSize ScheduleKindChip::sizeHint() const
{
    if (m_compact)
        return { 36, 36 };
    // Left padding 12, dot 10, gap 6, the label, right padding 12. A label 50.2 wide gives 90.2,
    // rounded up to 91, plus one spare pixel: 92.
    const qreal width = 12 + 10 + 6 + QFontMetricsF(chipFont()).horizontalAdvance(text()) + 12;
    return { int(std::ceil(width)) + 1, 32 };
}

void ScheduleKindChip::paintEvent(QPaintEvent*)
{
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    if (m_compact) {
        const QPointF centre = QRectF(rect()).center();
        p.setBrush(Qt::NoBrush);
        p.setPen(selected ? QPen(colors.textPrimary, 2) : QPen(colors.border, 1));
        p.drawEllipse(centre, 15, 15);
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_colour);
            p.drawEllipse(centre, 7, 7);
        } else {
            p.setPen(QPen(m_colour, 2));
            p.drawEllipse(centre, 6, 6);
        }
    } else {
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(selected ? withOpacity(colors.accent, 0.45) : colors.border, 1));
        p.setBrush(selected ? withOpacity(colors.accent, 0.14) : colors.surfaceRaised);
        p.drawRoundedRect(box, 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        // The dot covers x 12 to 22, so the label starts at 28, the same sums as in sizeHint().
        p.drawEllipse(QPointF(12 + 5, height() / 2.0), 5, 5);
        p.setFont(chipFont());
        p.setPen(selected ? colors.textPrimary : colors.textSecondary);
        p.drawText(
            QRectF(12 + 10 + 6, 0, width() - 28 - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
    if (!hasFocus())
        return;
    if (m_compact) {
        // Round, just outside the chip's own circle.
        p.setPen(QPen(colors.accentText, 2));
        p.setBrush(Qt::NoBrush);
        // Radius 17 plus half of the 2 pixel pen reaches 18, exactly half of the compact side of
        // 36; a larger ring would be clipped.
        p.drawEllipse(QRectF(rect()).center(), 17, 17);
    } else {
        paintScheduleFocusRing(p, QRectF(rect()), colors.accentText, 6);
    }
}
