#pragma once

#include "kit/theme/TextStyle.h"

#include <QPointF>
#include <QString>

class QFontMetricsF;
class QPainter;

namespace kit {

// The baseline within a line box of the given height: the extra space is shared above and below the
// glyphs in proportion to the font's ascent and descent.
qreal baselineInLineBox(const QFontMetricsF& metrics, qreal lineBox);

// Wrapped text set with a style's line height, which neither QLabel nor style sheets can express.
// Each line box is size × height high and the extra space is shared above and below the glyphs in
// proportion to the font's ascent and descent. The text passes shownText first, and the lines of
// the last few widths are kept: size hints ask for the same widths again and again.
class KitTextBlock {
public:
    KitTextBlock(QString text, TextStyle style);

    const TextStyle& style() const { return m_style; }

    // Height of the text wrapped to `width`.
    qreal heightForWidth(qreal width) const;
    // Width of the longest line when not wrapped.
    qreal naturalWidth() const;
    // Baselines of the lines, from the block's top, when wrapped to `width`.
    QList<qreal> baselines(qreal width) const;
    void draw(QPainter& painter, const QPointF& topLeft, qreal width,
        const QColor& fallbackColor = Qt::black) const;

private:
    struct Line {
        qsizetype start, length;
        qreal width;
    };
    const QList<Line>& lines(qreal width) const;
    qreal lineBoxHeight() const;
    qreal baselineInBox() const;

    QString m_text;
    TextStyle m_style;
    QFont m_font;
    mutable QList<std::pair<qreal, QList<Line>>> m_linesByWidth;
};

} // namespace kit
