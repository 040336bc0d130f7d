/*
 * Paints a lane button by hand and puts its selection back after a tap, leaving the choice to the
 * callback. Name, state and callback are fixed at construction; sizeHint and paintEvent both work
 * from name and state, the checked flag and the same fonts and constants. The two must stay in
 * step: padding, check, state icon, name, state text, padding. A part added to the painting but
 * not to the hint would cost the name its room.
 */
#include "schedule/LaneChoiceChip.h"

#include "kit/theme/KitFonts.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleBoxPaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal kIcon = 14;
constexpr qreal kGap = 5;
constexpr qreal kPadX = 10;
constexpr qreal kPadY = 7;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

void paintCheck(QPainter& p, const QRectF& box, const QColor& color)
{
    QPainterPath path;
    path.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
    path.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.76);
    path.lineTo(box.left() + box.width() * 0.84, box.top() + box.height() * 0.28);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void paintLock(QPainter& p, const QRectF& box, const QColor& color)
{
    p.setPen(QPen(color, 1.5));
    p.setBrush(Qt::NoBrush);
    const QRectF body(box.left() + box.width() * 0.18, box.top() + box.height() * 0.45, box.width() * 0.64,
        box.height() * 0.45);
    p.drawRoundedRect(body, 1.5, 1.5);
    const QRectF shackle(box.left() + box.width() * 0.3, box.top() + box.height() * 0.1, box.width() * 0.4,
        box.height() * 0.55);
    // Qt counts arc angles in sixteenths of a degree, from three o'clock counter-clockwise, so
    // this draws the upper half of the ellipse.
    p.drawArc(shackle, 0, 180 * 16);
}

void paintBlock(QPainter& p, const QRectF& box, const QColor& color)
{
    p.setPen(QPen(color, 1.5));
    p.setBrush(Qt::NoBrush);
    const QRectF circle = box.adjusted(1.5, 1.5, -1.5, -1.5);
    p.drawEllipse(circle);
    // The ends lie 15 percent in from the corners of the circle's square, which is about where its
    // diagonal meets the circle, so the stroke does not stick out.
    p.drawLine(QPointF(circle.left() + circle.width() * 0.15, circle.bottom() - circle.height() * 0.15),
        QPointF(circle.right() - circle.width() * 0.15, circle.top() + circle.height() * 0.15));
}

} // namespace

LaneChoiceChip::LaneChoiceChip(
    QString name, bool selected, QString state, std::function<void()> onTap, QString key, QWidget* parent)
    : QAbstractButton(parent)
    , m_name(std::move(name))
    , m_state(std::move(state))
{
    setObjectName(key);
    setCheckable(true);
    setChecked(selected);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QStringList label { m_name };
    if (!stateLabel().isEmpty())
        label.append(stateLabel());
    label.removeAll(QString());
    setAccessibleName(label.join(QStringLiteral(", ")));
    // The chip shows what it is given; the form rebuilds it with the new choice.
    connect(this, &QAbstractButton::clicked, this, [this, selected, onTap = std::move(onTap)] {
        // A checkable button has already switched itself when clicked arrives, so this undoes it;
        // setChecked does not emit clicked again. The callback comes last, as the form may replace
        // this chip in it.
        setChecked(selected);
        if (onTap)
            onTap();
    });
}

QString LaneChoiceChip::stateLabel() const
{
    if (m_state == u"taken")
        return venueLocalizationsOf(this).taken();
    if (m_state == u"blocked")
        return venueLocalizationsOf(this).blocked();
    // Other states, "free" among them, have no text. The two named above are the same two that
    // isUnavailable tests, so icon and text appear together.
    return {};
}

QFont LaneChoiceChip::nameFont() const
{
    QFont font(kit::venueFontFamilies().value(0));
    font.setFamilies(kit::venueFontFamilies());
    font.setPixelSize(13);
    font.setWeight(QFont::Weight(600));
    return font;
}

QFont LaneChoiceChip::labelFont() const
{
    QFont font = nameFont();
    font.setWeight(QFont::Normal);
    font.setPixelSize(12); // 11.5 rounded to whole pixels
    return font;
}

QSize LaneChoiceChip::sizeHint() const
{
    qreal width = 2 * kPadX + QFontMetricsF(nameFont()).horizontalAdvance(m_name);
    if (isChecked())
        width += kIcon + kGap;
    if (isUnavailable())
        width += kIcon + kGap + kGap + QFontMetricsF(labelFont()).horizontalAdvance(stateLabel());
    const qreal height = 2 * kPadY + std::max(kIcon, QFontMetricsF(nameFont()).height());
    // Wider chips are capped at 320 and paintEvent cuts the name; the extra pixel keeps rounding
    // from cutting a name that just fits.
    return QSize(int(std::ceil(std::min(width, 320.0))) + 1, int(std::ceil(height)));
}

void LaneChoiceChip::paintEvent(QPaintEvent*)
{
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    const bool selected = isChecked();
    const bool unavailable = isUnavailable();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // Selection decides the fill first, but being unavailable decides the border first, so a
    // chosen lane that is taken has the accent fill inside a danger border.
    const QColor fill = selected ? withAlpha(colors.accent, 0.14)
        : unavailable            ? withAlpha(colors.danger, 0.14)
                                 : colors.surfaceRaised;
    const QColor border = unavailable ? colors.danger
        : selected                    ? withAlpha(colors.accent, 0.45)
                                      : colors.border;
    const qreal borderWidth = selected ? 1.6 : 1;
    const QRectF box
        = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    paintScheduleBox(p, box, fill, QPen(border, borderWidth), hasFocus(), colors.accent);

    qreal x = kPadX;
    const qreal mid = height() / 2.0;
    // Reads x at the time of the call: with both icons the second one stands at 10 + 14 + 5 = 29.
    const auto iconBox = [&] { return QRectF(x, mid - kIcon / 2, kIcon, kIcon); };
    if (selected) {
        paintCheck(p, iconBox(), colors.accentText);
        x += kIcon + kGap;
    }
    if (unavailable) {
        if (m_state == u"blocked")
            paintBlock(p, iconBox(), colors.dangerText);
        else
            paintLock(p, iconBox(), colors.dangerText);
        x += kIcon + kGap;
    }
    const QString label = stateLabel();
    const qreal labelWidth = label.isEmpty() ? 0 : QFontMetricsF(labelFont()).horizontalAdvance(label) + kGap;
    // The name gets what the rest leaves: at width 120, without icons and with a state text 30
    // wide, 120 - 10 - 10 - 35 = 65.
    const qreal nameWidth = std::max(0.0, width() - kPadX - x - labelWidth);
    p.setFont(nameFont());
    p.setPen(unavailable ? colors.dangerText : colors.textPrimary);
    const QString name = QFontMetricsF(nameFont()).elidedText(m_name, Qt::ElideRight, nameWidth);
    p.drawText(QRectF(x, 0, nameWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    if (!label.isEmpty()) {
        // The state text follows the name as drawn, cut or not, instead of standing at the right
        // edge.
        x += QFontMetricsF(nameFont()).horizontalAdvance(name) + kGap;
        p.setFont(labelFont());
        p.setPen(colors.dangerText);
        p.drawText(QRectF(x, 0, width() - x - kPadX, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    }
}
