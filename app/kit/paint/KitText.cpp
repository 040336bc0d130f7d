/*
 * Measures and draws wrapped text with line boxes of the style's height instead of the font's own
 * spacing. lines() wraps the text for a width and keeps the result for the measuring methods,
 * while draw() lays the text out afresh and places each line by its baseline. Both layouts need
 * the same wrap mode and the same least width, or the drawn lines would differ from the measured
 * height.
 */
#include "kit/paint/KitText.h"

#include "kit/format/OutsideText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace kit {

namespace {

// Unbounded widths lay a text out on one line.
constexpr qreal kUnbounded = 1e7;
// Widths whose lines are kept.
constexpr qsizetype kKeptWidths = 6;

} // namespace

qreal baselineInLineBox(const QFontMetricsF& metrics, qreal lineBox)
{
    // With ascent 15, descent 5 and a box of 30 the baseline is at 22.5, which leaves 7.5 of extra
    // space above the glyphs and 2.5 below.
    return metrics.ascent() * lineBox / (metrics.ascent() + metrics.descent());
}

KitTextBlock::KitTextBlock(QString text, TextStyle style)
    : m_text(shownText(text))
    , m_style(std::move(style))
    , m_font(m_style.font())
{
    // QTextLayout does not break at a newline character, only at the Unicode line separator.
    m_text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

const QList<KitTextBlock::Line>& KitTextBlock::lines(qreal width) const
{
    for (const auto& [known, lines] : m_linesByWidth) {
        // Widths are matched exactly, so two that differ by a fraction get an entry each.
        if (known == width)
            return lines;
    }
    // The entry added first goes, even if it was used lately. Removal can invalidate a reference
    // returned earlier, so a caller must not hold one across a call with another width.
    if (m_linesByWidth.size() >= kKeptWidths)
        m_linesByWidth.removeFirst();
    QList<Line> out;
    QTextLayout layout(m_text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Columns narrower than their padding can ask for a negative width; 1 is the least the
        // layout gets.
        line.setLineWidth(qMax<qreal>(1, width));
        out.append({ line.textStart(), line.textLength(), line.naturalTextWidth() });
    }
    layout.endLayout();
    m_linesByWidth.append({ width, std::move(out) });
    return m_linesByWidth.back().second;
}

qreal KitTextBlock::lineBoxHeight() const
{
    return m_style.lineHeight();
}

qreal KitTextBlock::baselineInBox() const
{
    const QFontMetricsF m(m_font);
    const qreal glyphs = m.ascent() + m.descent();
    // Without a height in the style the font's own leading is split evenly: ascent 12, descent 4
    // and spacing 18 put the baseline at 13.
    if (!m_style.height || glyphs <= 0)
        return m.ascent() + (m.lineSpacing() - glyphs) / 2;
    return baselineInLineBox(m, lineBoxHeight());
}

qreal KitTextBlock::heightForWidth(qreal width) const
{
    // An empty text takes no height at all; baselines() and draw() treat it the same way.
    if (m_text.isEmpty())
        return 0;
    return lines(width).size() * lineBoxHeight();
}

qreal KitTextBlock::naturalWidth() const
{
    qreal w = 0;
    // The huge width rules out wrapping, but line breaks in the text still count, so the widest of
    // its lines decides.
    for (const Line& l : lines(kUnbounded))
        w = qMax(w, l.width);
    return w;
}

QList<qreal> KitTextBlock::baselines(qreal width) const
{
    QList<qreal> out;
    const qsizetype n = m_text.isEmpty() ? 0 : lines(width).size();
    for (qsizetype i = 0; i < n; ++i)
        out.append(i * lineBoxHeight() + baselineInBox());
    return out;
}

void KitTextBlock::draw(QPainter& p, const QPointF& topLeft, qreal width, const QColor& fallbackColor) const
{
    if (m_text.isEmpty())
        return;
    QTextLayout layout(m_text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int index = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++index) {
        line.setLineWidth(qMax<qreal>(1, width));
        const qreal baseline = index * lineBoxHeight() + baselineInBox();
        // A line is positioned by its top, so its ascent is subtracted to bring its baseline to
        // the computed one.
        line.setPosition(QPointF(0, baseline - line.ascent()));
    }
    layout.endLayout();
    p.save();
    // The style's colour wins; the fallback serves only a style without one.
    p.setPen(m_style.color.value_or(fallbackColor));
    layout.draw(&p, topLeft);
    p.restore();
}

} // namespace kit
