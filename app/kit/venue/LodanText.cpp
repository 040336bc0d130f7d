/*
 * Measures and paints a text of one style in line boxes whose height comes from that style.
 * wrappedLineCount and the wrapping part of paintEvent lay the text out with the same font, wrap
 * mode and breakWidth; they must change together, or the reserved height will not fit what is
 * drawn. Setters that can change the size call updateGeometry as well as update, so that the
 * parent layout measures again.
 */
#include "kit/venue/LodanText.h"

#include "kit/format/OutsideText.h"
#include "kit/paint/KitText.h"
#include "kit/theme/ThemeContext.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace kit {

LodanText::LodanText(QString text, TextStyle style, Mode mode, QWidget* parent)
    : QWidget(parent)
    , m_text(shownText(text))
    , m_style(std::move(style))
    , m_mode(mode)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (mode == Mode::wrap)
        policy.setHeightForWidth(true);
    else
        policy = QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSizePolicy(policy);
}

void LodanText::setText(const QString& text)
{
    // m_text holds the converted text, so the comparison uses that form too; an input that
    // converts to the same text causes no new layout and no announcement.
    const QString shown = shownText(text);
    if (shown == m_text)
        return;
    m_text = shown;
    updateGeometry();
    update();
    // The text serves as the name only while no accessible name is set, so only then does a new
    // text mean a new name.
    if (QAccessible::isActive() && accessibleName().isEmpty()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

QString LodanText::accessibleFallbackName() const
{
    return m_text;
}

void LodanText::setStyle(const TextStyle& style)
{
    m_style = style;
    updateGeometry();
    update();
}

void LodanText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void LodanText::setMaximumTextWidth(qreal width)
{
    m_maxTextWidth = width;
    updateGeometry();
    update();
}

TextStyle LodanText::shownStyle() const
{
    // A style made before the text was placed under its theme takes the theme's family here.
    if (!m_style.families.isEmpty())
        return m_style;
    // The families go into a copy and m_style keeps none, so a text that is moved under another
    // theme picks up that theme's families.
    TextStyle s = m_style;
    if (const ThemePtr theme = themeOf(this))
        s.families = theme->fontFamilies;
    return s;
}

qreal LodanText::lineBox() const
{
    return shownStyle().lineHeight();
}

qreal LodanText::naturalWidth() const
{
    const QFontMetricsF fm(shownStyle().font());
    qreal w = 0;
    for (const QString& line : m_text.split(QLatin1Char('\n')))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

void LodanText::setMaximumLines(int lines)
{
    m_maxLines = qMax(0, lines);
    updateGeometry();
    update();
}

bool LodanText::isElided() const
{
    // The count ignores the limit, so it can exceed it: text that needs five lines under a limit
    // of three is cut.
    if (m_mode == Mode::wrap)
        return m_maxLines > 0 && wrappedLineCount(qMin<qreal>(width(), m_maxTextWidth)) > m_maxLines;
    return m_mode == Mode::singleLine && naturalWidth() > width() + 0.5;
}

// With a natural width of 100.4, a width of 99.4 or more lets the text run unbroken, while 80
// makes it break at 80. Measuring and painting both ask here, so they agree on the breaks.
qreal LodanText::breakWidth(qreal width) const
{
    // A text given its own measured width stays on one line, whatever the layout's rounding.
    if (width + 1 >= naturalWidth())
        return 1e6;
    return qMax<qreal>(1, width);
}

int LodanText::wrappedHeight(qreal width) const
{
    int lines = wrappedLineCount(width);
    if (m_maxLines > 0)
        lines = qMin(lines, m_maxLines);
    // Rounding up happens once, over the whole height: three line boxes of 18.2 give 54.6 and so
    // 55, where rounding each box would give 57.
    return int(std::ceil(qMax(1, lines) * lineBox()));
}

int LodanText::wrappedLineCount(qreal width) const
{
    if (m_text.isEmpty())
        return 1;
    QTextLayout layout(m_text, shownStyle().font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(breakWidth(width));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

QSize LodanText::sizeHint() const
{
    const qreal w = qMin(naturalWidth(), m_maxTextWidth);
    const int iw = int(std::ceil(w));
    return { iw, m_mode == Mode::wrap ? wrappedHeight(w) : int(std::ceil(lineBox())) };
}

QSize LodanText::minimumSizeHint() const
{
    // Clipped text has no ellipsis to show that it is cut, so it asks for its full width. The
    // other modes may be squeezed to no width but keep the height of one line.
    if (m_mode == Mode::singleLineClipped)
        return sizeHint();
    return { 0, int(std::ceil(lineBox())) };
}

int LodanText::heightForWidth(int width) const
{
    return wrappedHeight(qMin<qreal>(width, m_maxTextWidth));
}

void LodanText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = shownStyle().font();
    p.setFont(font);
    p.setPen(m_style.color.value_or(palette().color(QPalette::WindowText)));
    const QFontMetricsF fm(font);
    const qreal box = lineBox();
    const qreal baseline = baselineInLineBox(fm, box);
    const qreal avail = qMin<qreal>(width(), m_maxTextWidth);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment h
        = QStyle::visualAlignment(layoutDirection(), m_alignment) & Qt::AlignHorizontal_Mask;
    // One-line text is centred in the widget's height; wrapped text starts at the top and grows
    // down.
    const qreal vOffset = m_mode == Mode::wrap ? 0 : (height() - box) / 2;
    const auto xFor = [&](qreal lineWidth) {
        qreal left = (width() - avail) / 2 * ((h & Qt::AlignHCenter) ? 1 : 0);
        if (h & Qt::AlignRight)
            return width() - lineWidth;
        // In a widget 200 wide with a text limit of 120, a line of 80 starts at 40 + 20 = 60,
        // which is also centred in the whole widget.
        if (h & Qt::AlignHCenter)
            return left + (avail - lineWidth) / 2;
        return rtl ? width() - lineWidth : 0.0;
    };
    if (m_mode != Mode::wrap) {
        const QString shown
            = m_mode == Mode::singleLine ? fm.elidedText(m_text, Qt::ElideRight, width()) : m_text;
        p.drawText(QPointF(xFor(fm.horizontalAdvance(shown)), vOffset + baseline), shown);
        return;
    }
    QTextLayout layout(m_text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    int lines = 0;
    std::optional<QString> cutRest; // the last allowed line with everything after it, elided
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(breakWidth(avail));
        // This is the last allowed line and text remains after it. Everything from the start of
        // this line is joined into one line, with simplified turning line breaks into spaces, and
        // is cut to the available width with an ellipsis.
        if (m_maxLines > 0 && lines == m_maxLines - 1
            && line.textStart() + line.textLength() < m_text.size()) {
            cutRest = fm.elidedText(m_text.mid(line.textStart()).simplified(), Qt::ElideRight, avail);
            // The layout must not show its own version of this line, or it would lie under the
            // elided text drawn below.
            line.setNumColumns(0);
            break;
        }
        // A layout line is placed by its top, so the ascent is taken off the baseline: in boxes 20
        // high with the baseline at 15 and an ascent of 12, the second line goes to 20 + 15 - 12 =
        // 23.
        line.setPosition(QPointF(xFor(line.naturalTextWidth()), y + baseline - line.ascent()));
        y += box;
        ++lines;
    }
    layout.endLayout();
    layout.draw(&p, QPointF(0, 0));
    // The loop ended before y moved on, so y is still the top of the line that was cut.
    if (cutRest)
        p.drawText(QPointF(xFor(fm.horizontalAdvance(*cutRest)), y + baseline), *cutRest);
}

bool LodanText::event(QEvent* event)
{
    // Under a new parent or theme the family, and so the size, may change.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::Polish)
        updateGeometry();
    return QWidget::event(event);
}

} // namespace kit
