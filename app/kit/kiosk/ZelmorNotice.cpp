/*
 * Paints a tinted, outlined box with a warning icon at the top left and a column of texts to its
 * right. Sizing and painting both build their text blocks through texts() and blocks() and take
 * the wrapping width from textWidth(). A change to the spacing has to reach heightForWidth() and
 * paintEvent() alike, or the texts no longer fit the box.
 */
#include "kit/kiosk/ZelmorNotice.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/paint/KitText.h"
#include "kit/theme/ColorMath.h"
#include "kit/theme/ThemeContext.h"

#include <QPainter>

#include <cmath>

namespace kit {

namespace {

constexpr qreal kPadding = 14;
constexpr qreal kIcon = 22;
constexpr qreal kIconGap = 10;
constexpr qreal kTextGap = 4;
constexpr qreal kRadius = 12;

QList<KitTextBlock> blocks(const QWidget* w, const QStringList& texts, const QColor& color)
{
    const TextStyle base
        = kioskTextStyle(w, TextRole::bodyMedium).withSize(15).withHeight(1.25).withColor(color);
    QList<KitTextBlock> out;
    // The weight goes by position in the list, so when the main text is blank the first extra line
    // becomes the semi-bold one.
    for (qsizetype i = 0; i < texts.size(); ++i)
        out.append(KitTextBlock(texts[i], base.withWeight(i == 0 ? 600 : 400)));
    return out;
}

} // namespace

ZelmorNotice::ZelmorNotice(LodanBannerStyle style, QString text, QStringList lines, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_text(std::move(text))
    , m_lines(std::move(lines))
{
    setSizePolicy(wrappingRowPolicy());
    // Uses the same filtered list as the painting, one text per line, so a blank main text leaves
    // no empty first line in the name.
    setAccessibleName(texts().join(QLatin1Char('\n')));
}

QStringList ZelmorNotice::texts() const
{
    QStringList out;
    if (!m_text.trimmed().isEmpty())
        out.append(m_text);
    out.append(m_lines);
    return out;
}

QList<int> ZelmorNotice::weights() const
{
    QList<int> out;
    // Has to follow the same rule as blocks(), which sets the weights actually drawn.
    for (qsizetype i = 0; i < texts().size(); ++i)
        out.append(i == 0 ? 600 : 400);
    return out;
}

qreal ZelmorNotice::textWidth(qreal width) const
{
    // Padding on both sides, the icon and its gap take 60, so a notice 320 wide wraps its texts at
    // 260.
    return width - 2 * kPadding - kIcon - kIconGap;
}

int ZelmorNotice::heightForWidth(int width) const
{
    qreal h = 0;
    const auto all = blocks(this, texts(), {});
    // The gap is counted between texts only, not before the first. Two single lines of 18.75 make
    // 41.5, and with 28 of padding the notice is 70 high after rounding up.
    for (qsizetype i = 0; i < all.size(); ++i)
        h += all[i].heightForWidth(textWidth(width)) + (i ? kTextGap : 0);
    // The icon sets the least height: one short line still gives 28 + 22 = 50.
    return int(std::ceil(2 * kPadding + qMax(kIcon, h)));
}

QSize ZelmorNotice::sizeHint() const
{
    qreal w = 0;
    for (const auto& b : blocks(this, texts(), {}))
        w = qMax(w, b.naturalWidth());
    // The preferred text width stops at 480, so a long text wraps in a notice of at most 540
    // instead of asking for one very wide line.
    const int width = int(std::ceil(qMin<qreal>(w, 480) + 2 * kPadding + kIcon + kIconGap));
    return { width, heightForWidth(width) };
}

void ZelmorNotice::paintEvent(QPaintEvent*)
{
    const ZelmorColors c = zelmorColorsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.alert, 1));
    p.setBrush(withOpacity(c.alert, 0.18));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);

    ZelmorIcon::paint(p, QRectF(kPadding, kPadding, kIcon, kIcon), LodanIconName::warning, c.alert);
    qreal y = kPadding;
    const qreal x = kPadding + kIcon + kIconGap;
    const qreal w = textWidth(width());
    // The gap added after the last block is never used, which is why this loop and
    // heightForWidth() agree.
    for (const auto& block : blocks(this, texts(), c.text)) {
        block.draw(p, QPointF(x, y), w);
        y += block.heightForWidth(w) + kTextGap;
    }
}

} // namespace kit
