/*
 * Draws and measures the custom cells of the visit book's table. The table asks paints whether a
 * column is handled here, contentWidth how wide its cell would like to be, and paint to draw it;
 * the last two look the row up in the BookTableModel behind the index. Both switch over the same
 * columns and take fonts from one cache, so a change to what a cell shows has to be made in both
 * or the measured width no longer fits the drawing. Stacked cells work out their total height
 * first, because that decides where the first line starts.
 */
#include "book/BookCellPainter.h"

#include "book/BookCalls.h"
#include "book/BookTableModel.h"
#include "book/BookTexts.h"
#include "book/TagColor.h"
#include "kit/format/MoneyFormat.h"
#include "kit/format/OutsideText.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanStyle.h"
#include "l10n/VenueLocalizations.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace Qt::StringLiterals;
using namespace kit;

namespace {

// Shared by chipWidth, which measures, and paint, which draws; kChipGap is also used by
// contentWidth. Measuring and drawing stay in step as long as both go through these constants.
constexpr qreal kChipDot = 8;
constexpr qreal kChipDotGap = 4;
constexpr qreal kChipGap = 8;
constexpr qreal kLineGap = 2;

using Fonts = BookCellPainter::Fonts;

// One line of text in `box`, cut with an ellipsis.
void drawLine(QPainter& p, const QRectF& box, const QFont& font, const QColor& color, const QString& text,
    Qt::Alignment align = Qt::AlignLeading)
{
    // The box's width sets where the text is cut and its height centres the line, so callers pass
    // a box exactly one line high when they stack lines.
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, int(align | Qt::AlignVCenter) | Qt::TextSingleLine,
        QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width()));
}

// Up to `maxLines` wrapped lines, the last one cut with an ellipsis; the height used.
qreal drawWrapped(QPainter& p, QPointF at, qreal width, const QFont& font, const QColor& color,
    const QString& text, int maxLines)
{
    // Each pass takes one line off the front of `rest`. The loop ends when the text runs out or
    // maxLines is reached, so empty text draws nothing and returns 0.
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(color);
    QString rest = text;
    qreal y = at.y();
    for (int line = 0; line < maxLines && !rest.isEmpty(); ++line) {
        QString shown = rest;
        // The last permitted line takes whatever is left and elides it. An earlier line that
        // already fits goes the same way, and elidedText leaves it unchanged.
        if (line == maxLines - 1 || fm.horizontalAdvance(rest) <= width) {
            shown = fm.elidedText(rest, Qt::ElideRight, width);
            rest.clear();
        } else {
            // The longest start that fits, broken after a blank where there is one.
            qsizetype cut = rest.size();
            // Stops at one character even if that is wider than the line, so every pass shortens
            // `rest`.
            while (cut > 1 && fm.horizontalAdvance(rest.left(cut)) > width)
                --cut;
            // Looks one character past the cut, so a word that ends exactly at the edge stays
            // whole: for "abc def" with a cut of 3, the blank at index 3 is found and "abc" is
            // kept. A word too long for the line has no blank and is split at the cut.
            const qsizetype blank = rest.left(cut + 1).lastIndexOf(u' ');
            if (blank > 0)
                cut = blank;
            shown = rest.left(cut);
            rest = rest.mid(cut).trimmed();
        }
        p.drawText(QRectF(at.x(), y, width, fm.height()), Qt::AlignLeading | Qt::AlignVCenter, shown);
        y += fm.height();
    }
    return y - at.y();
}

// Works from the total text width without finding the breaks. Text 300 wide in a width of 200
// gives ceil(1.5) = 2 lines, 500 gives 3 and is cut to maxLines, and empty text still counts as
// one. The divisor is at least 1, so a width of zero does not divide by zero.
qreal wrappedLines(const QFontMetricsF& fm, const QString& text, qreal width, int maxLines)
{
    return qMin<qreal>(
        maxLines, qMax<qreal>(1, std::ceil(fm.horizontalAdvance(text) / qMax<qreal>(1, width))));
}

// The dot, its gap and the name; the space between chips is not included and is added by the
// callers.
qreal chipWidth(const QFontMetricsF& fm, const QString& name)
{
    return kChipDot + kChipDotGap + fm.horizontalAdvance(name);
}

} // namespace

BookCellPainter::BookCellPainter(const VenueLocalizations& texts, QWidget* styleSource)
    : m_texts(texts)
    , m_style(styleSource)
{
}

// Dereferences m_style, so callers check it for null first, as paint and contentWidth do. The
// returned reference is to the cache, which a later call may refill after a theme or font change.
const BookCellPainter::Fonts& BookCellPainter::fonts() const
{
    // The theme's address serves purely as a cache key: it is compared and never dereferenced.
    const void* theme = themeOf(m_style).get();
    // A bodyLine of 0 marks a cache that has not been filled yet; the theme and the base font are
    // the two things that make a filled one stale.
    if (theme != m_fontsTheme || m_style->font() != m_fontsBase || m_fonts.bodyLine == 0) {
        m_fontsTheme = theme;
        m_fontsBase = m_style->font();
        // The two line heights start as 0 here because they are measured from the fonts that this
        // assignment stores.
        m_fonts = { lodanTextStyle(m_style, 14, 400, {}).font(), lodanTextStyle(m_style, 14, 600, {}).font(),
            lodanTextStyle(m_style, 13, 400, {}).font(), 0, 0 };
        m_fonts.bodyLine = QFontMetricsF(m_fonts.body).height();
        m_fonts.smallLine = QFontMetricsF(m_fonts.small).height();
    }
    return m_fonts;
}

// The columns listed here need a case in both paint and contentWidth: without one, paint draws
// nothing and contentWidth answers 0.
bool BookCellPainter::paints(int column) const
{
    switch (column) {
    case BookTableModel::kNameColumn:
    case BookTableModel::kBasisColumn:
    case BookTableModel::kLabelsColumn:
    case BookTableModel::kBillColumn:
    case BookTableModel::kPaymentColumn:
        return true;
    default:
        return false;
    }
}

void BookCellPainter::paint(QPainter& p, const QRectF& content, const QModelIndex& index) const
{
    // The cast fails for an index of another model, a proxy included, and m_style turns null once
    // the view is destroyed. Either way the cell stays blank.
    const auto* model = qobject_cast<const BookTableModel*>(index.model());
    if (!model || !m_style)
        return;
    const VenueBookRow& row = model->rowAt(index.row());
    const LodanColors c = lodanColorsOf(m_style);
    const Fonts& f = fonts();
    const qreal w = content.width();
    // A column of lines, centred in the row.
    const auto top
        = [&](qreal height) { return content.top() + qMax<qreal>(0, (content.height() - height) / 2); };
    // The fallback for a cell without a second part: the model's own text on one centred line.
    const auto plain = [&](const QColor& color) {
        drawLine(p, content, f.body, color, model->cellText(index.row(), index.column()));
    };

    switch (index.column()) {
    case BookTableModel::kNameColumn: {
        if (!row.sectionName)
            return plain(c.textPrimary);
        const QString pillText = shownText(*row.sectionName);
        const QSize pill = lodanStatusPillSize(m_style, pillText);
        // The name line, the gap and the pill are centred as one block. With 20 + 2 + 20 = 42 in a
        // cell 52 high, drawing starts 5 below the top; a block taller than the cell starts at the
        // top edge, not above it.
        const qreal y = top(f.bodyLine + kLineGap + pill.height());
        QString name = bookLastFirstName(row);
        if (name.isEmpty())
            name = m_texts.noNamePlaceholder();
        drawLine(p, QRectF(content.left(), y, w, f.bodyLine), f.body, c.textPrimary, shownText(name));
        // The pill is sized from the same pillText that is painted, and narrowed to the cell when
        // the section's name is too long.
        paintLodanStatusPill(p,
            QRectF(content.left(), y + f.bodyLine + kLineGap, qMin<qreal>(pill.width(), w), pill.height()),
            pillText, LodanPillTone::info, m_style);
        return;
    }
    case BookTableModel::kBasisColumn: {
        // A redacted row never gets as far as building a detail, so it falls back to the plain
        // text.
        const auto detail = row.redacted ? std::nullopt : bookDetailText(m_texts, row);
        if (!detail)
            return plain(c.textPrimary);
        const QString shown = shownText(*detail);
        // For a limit of two this gives one line if the detail fits and two if not, which is how
        // drawWrapped lays it out below.
        const qreal lines = wrappedLines(QFontMetricsF(f.small), shown, w, 2);
        const qreal y = top(f.bodyLine + lines * f.smallLine);
        drawLine(p, QRectF(content.left(), y, w, f.bodyLine), f.body, c.textPrimary,
            basisLabel(m_texts, row.basis));
        drawWrapped(p, QPointF(content.left(), y + f.bodyLine), w, f.small, c.textSecondary, shown, 2);
        return;
    }
    case BookTableModel::kLabelsColumn: {
        if (row.instructorName.isEmpty() && row.tags.isEmpty())
            return drawLine(p, content, f.body, c.textSecondary, u"-"_s);
        const QFontMetricsF small(f.small);
        // The chips' runs, as many as the row has room for.
        QList<QList<int>> runs;
        qreal x = 0;
        for (int i = 0; i < row.tags.size(); ++i) {
            const qreal cw = chipWidth(small, shownText(row.tags[i].name));
            // Chips fill a run until the next one would pass the cell's edge. In a cell 200 wide,
            // chips of 90, 90 and 60 give 90 + 8 + 90 = 188, which fits, then 188 + 8 + 60 = 256,
            // which does not, so the third opens a new run. A chip wider than the cell gets a run
            // of its own and its name is elided when drawn.
            if (runs.isEmpty() || (x > 0 && x + kChipGap + cw > w)) {
                runs.append(QList<int> {});
                x = 0;
            } else if (x > 0) {
                x += kChipGap;
            }
            runs.last() << i;
            x += cw;
        }
        const qreal head = row.instructorName.isEmpty() ? 0 : f.bodyLine;
        // Whole runs that fit below the instructor's line: 60 high with a 20 head and lines of 18
        // gives 40 / 18, so 2. At least one run is kept; the tags of the runs removed below are
        // not shown.
        const int room = int(qMax<qreal>(1, std::floor((content.height() - head) / f.smallLine)));
        while (runs.size() > room)
            runs.removeLast();
        qreal y = top(head + runs.size() * f.smallLine);
        if (!row.instructorName.isEmpty()) {
            drawLine(p, QRectF(content.left(), y, w, f.bodyLine), f.body, c.textPrimary,
                shownText(row.instructorName));
            y += f.bodyLine;
        }
        p.setRenderHint(QPainter::Antialiasing);
        for (const QList<int>& run : runs) {
            qreal left = content.left();
            for (int i : run) {
                const VenueTag& tag = row.tags[i];
                p.setPen(Qt::NoPen);
                p.setBrush(tagColor(c, tag.color));
                p.drawEllipse(QRectF(left, y + (f.smallLine - kChipDot) / 2, kChipDot, kChipDot));
                const qreal textLeft = left + kChipDot + kChipDotGap;
                drawLine(p, QRectF(textLeft, y, content.right() - textLeft, f.smallLine), f.small,
                    c.textSecondary, shownText(tag.name));
                // Advances by the same width and gap that formed the runs, so the chips land where
                // the layout above placed them.
                left += chipWidth(small, shownText(tag.name)) + kChipGap;
            }
            y += f.smallLine;
        }
        return;
    }
    case BookTableModel::kBillColumn: {
        const Qt::Alignment end = Qt::AlignTrailing;
        if (!rowHasBill(row))
            return drawLine(p, content, f.strong, c.textSecondary, u"-"_s, end);
        // Decides both the block's height and whether the second line is drawn, so a settled bill
        // stays a single centred line.
        const bool due = row.dueCents > 0;
        const qreal y = top(f.bodyLine + (due ? f.smallLine : 0));
        drawLine(p, QRectF(content.left(), y, w, f.bodyLine), f.strong, c.textPrimary,
            formatCents(row.totalCents), end);
        if (due)
            drawLine(p, QRectF(content.left(), y + f.bodyLine, w, f.smallLine), f.small, c.textSecondary,
                m_texts.due(formatCents(row.dueCents)), end);
        return;
    }
    case BookTableModel::kPaymentColumn: {
        QStringList lines = bookPaymentLines(m_texts, row);
        if (lines.isEmpty())
            lines << u"-"_s;
        // The dash is added before this, so a row without payments is centred as one line.
        qreal y = top(lines.size() * f.bodyLine);
        for (const QString& line : lines) {
            drawLine(p, QRectF(content.left(), y, w, f.bodyLine), f.body, c.textPrimary, line);
            y += f.bodyLine;
        }
        return;
    }
    default:
        return;
    }
}

// The width the cell would take without eliding, for the same model and style conditions as paint;
// 0 means there is nothing to measure.
qreal BookCellPainter::contentWidth(const QModelIndex& index) const
{
    const auto* model = qobject_cast<const BookTableModel*>(index.model());
    if (!model || !m_style)
        return 0;
    const VenueBookRow& row = model->rowAt(index.row());
    const Fonts& f = fonts();
    const QFontMetricsF body(f.body);
    const QFontMetricsF small(f.small);
    switch (index.column()) {
    case BookTableModel::kNameColumn: {
        const qreal name = body.horizontalAdvance(bookLastFirstName(row));
        if (!row.sectionName)
            return body.horizontalAdvance(model->cellText(index.row(), index.column()));
        return qMax<qreal>(name, lodanStatusPillSize(m_style, shownText(*row.sectionName)).width());
    }
    case BookTableModel::kBasisColumn: {
        const auto detail = row.redacted ? std::nullopt : bookDetailText(m_texts, row);
        if (!detail)
            return body.horizontalAdvance(model->cellText(index.row(), index.column()));
        // Long details are capped, not given their full width: one 310 wide asks for 240 and is
        // wrapped by drawWrapped when painted.
        return qMin(kBasisMaxWidth,
            qMax(body.horizontalAdvance(basisLabel(m_texts, row.basis)), small.horizontalAdvance(*detail)));
    }
    case BookTableModel::kLabelsColumn: {
        qreal chips = 0;
        // Measured as if all chips stood in one run: names 30 and 40 wide give 42 + 8 + 52 = 102.
        // Wrapping happens in paint, when the column turns out narrower.
        for (const VenueTag& tag : row.tags)
            chips += (chips > 0 ? kChipGap : 0) + chipWidth(small, tag.name);
        return qMax(qMax(body.horizontalAdvance(row.instructorName), chips), body.horizontalAdvance(u"-"_s));
    }
    case BookTableModel::kBillColumn: {
        if (!rowHasBill(row))
            return QFontMetricsF(f.strong).horizontalAdvance(u"-"_s);
        qreal width = QFontMetricsF(f.strong).horizontalAdvance(formatCents(row.totalCents));
        if (row.dueCents > 0)
            width = qMax(width, small.horizontalAdvance(m_texts.due(formatCents(row.dueCents))));
        return width;
    }
    case BookTableModel::kPaymentColumn: {
        // Starts from the dash, so a row without payments still has room for it.
        qreal width = body.horizontalAdvance(u"-"_s);
        for (const QString& line : bookPaymentLines(m_texts, row))
            width = qMax(width, body.horizontalAdvance(line));
        return width;
    }
    default:
        return 0;
    }
}
