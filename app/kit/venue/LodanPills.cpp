/*
 * Draws two kinds of capsule label: a neutral count and a toned status with an icon. Each widget
 * measures its text with the same style it later paints with, so the hint and the drawing agree.
 * The status widget delegates both steps to free functions, which lets other views paint the same
 * pill without creating a widget.
 */
#include "kit/venue/LodanPills.h"

#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/venue/LodanStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kit {

namespace {

constexpr qreal kCountPadH = 8;
constexpr qreal kCountHeight = 22;
constexpr qreal kStatusPadH = 8;
constexpr qreal kStatusHeight = 24;
constexpr qreal kStatusIcon = 14;
constexpr qreal kStatusIconGap = 4;

LodanGlyph toneGlyph(LodanPillTone tone)
{
    switch (tone) {
    case LodanPillTone::ok:
        return LodanGlyph::checkCircleOutline;
    case LodanPillTone::warn:
        return LodanGlyph::warningTriangle;
    case LodanPillTone::urgent:
        return LodanGlyph::errorOutline;
    case LodanPillTone::inactive:
        return LodanGlyph::removeCircleOutline;
    case LodanPillTone::info:
        return LodanGlyph::infoOutline;
    }
    // Reached only by a value that matches no case above; the info icon then stands in.
    return LodanGlyph::infoOutline;
}

} // namespace

LodanCountPill::LodanCountPill(QString text, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_text);
}

QSize LodanCountPill::sizeHint() const
{
    // The text style must match the one in paintEvent, or the capsule would be too tight or too
    // loose for its figures.
    const QFontMetricsF fm(lodanTextStyle(this, 13, 600, {}, true).font());
    return { int(std::ceil(fm.horizontalAdvance(m_text) + 2 * kCountPadH + 2)), int(kCountHeight) };
}

void LodanCountPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const LodanColors c = lodanColorsOf(this);
    paintLodanBox(p, rect(), c.neutralTint, { 1, c.border }, height() / 2.0);
    p.setFont(lodanTextStyle(this, 13, 600, c.neutralText, true).font());
    p.setPen(c.neutralText);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

LodanStatusPill::LodanStatusPill(QString text, LodanPillTone tone, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_tone(tone)
{
    // Maximum makes the hint the upper limit, so a layout may narrow the pill down to
    // minimumSizeHint: 16 + 14 + 4 + 12 = 46.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(m_text);
}

QSize LodanStatusPill::sizeHint() const
{
    return lodanStatusPillSize(this, m_text);
}

QSize LodanStatusPill::minimumSizeHint() const
{
    // The text may shrink down to its ellipsis.
    return { int(2 * kStatusPadH + kStatusIcon + kStatusIconGap + 12), int(kStatusHeight) };
}

void LodanStatusPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintLodanStatusPill(p, rect(), m_text, m_tone, this);
}

QSize lodanStatusPillSize(const QWidget* styleSource, const QString& text)
{
    const QFontMetricsF fm(lodanTextStyle(styleSource, 12, 600, {}).font());
    // A text 40 wide gives 16 + 14 + 4 + 40 + 2 = 76. The painting below then has 76 - 22 - 4 - 8
    // = 42 left for it, 2 more than it needs, so the pill at its natural size shows no ellipsis.
    const qreal w = 2 * kStatusPadH + kStatusIcon + kStatusIconGap + fm.horizontalAdvance(text) + 2;
    return { int(std::ceil(w)), int(kStatusHeight) };
}

void paintLodanStatusPill(
    QPainter& p, const QRectF& box, const QString& text, LodanPillTone tone, const QWidget* styleSource)
{
    const ToneColors colors = toneColors(lodanColorsOf(styleSource), tone);
    // A radius of half the height rounds the ends fully, whatever box the caller passes.
    paintLodanBox(p, box, colors.background, { 1, colors.border }, box.height() / 2.0);
    // The icon is centred vertically: in a box 24 high it starts (24 - 14) / 2 = 5 below the top.
    const QRectF icon(
        box.left() + kStatusPadH, box.top() + (box.height() - kStatusIcon) / 2, kStatusIcon, kStatusIcon);
    paintLodanIcon(p, toneGlyph(tone), icon, colors.text);
    const QFont font = lodanTextStyle(styleSource, 12, 600, colors.text).font();
    p.setFont(font);
    p.setPen(colors.text);
    // This repeats the padding and gaps of lodanStatusPillSize; change the two together.
    const QRectF textRect(icon.right() + kStatusIconGap, box.top(),
        box.right() - icon.right() - kStatusIconGap - kStatusPadH, box.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
        QFontMetricsF(font).elidedText(text, Qt::ElideRight, textRect.width()));
}

} // namespace kit
