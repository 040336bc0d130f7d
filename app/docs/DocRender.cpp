#include "docs/DocRender.h"

#include "core/errors/ErrorReporter.h"
#include "core/json/OffThreadDecode.h"
#include "docs/DocInfo.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/OutsideText.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextDocument>
#include <QTextLayout>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Margins of the header, body and footer on every page.
constexpr qreal kLeft = 40, kTop = 32, kRight = 40, kBottom = 28;
constexpr qreal kCellPadX = 4, kCellPadY = 3;
constexpr qreal kFooterHeight = 10 + 0.6 + 5 + 18;

// The rows are measured on a pool of their own: the layout itself runs on a thread of the global
// pool, and chunks queued there behind it wait for ever once every thread of it is laying out (on
// one processor, at once).
Q_GLOBAL_STATIC(QThreadPool, measurePool)

qreal textHeight(const QFontMetricsF& fm, const QString& text, qreal width)
{
    // One line that fits needs no wrapping pass; most cells of a long book are such.
    if (!text.contains(u'\n') && fm.horizontalAdvance(text) <= width)
        return fm.height();
    return fm.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, text).height();
}

struct Placement {
    int block = 0;
    qreal y = 0;
    int firstRow = 0; // tables: the rows on this page
    int endRow = 0;
};

// The lines of a cell shaped while measuring: the painter then draws their glyphs as they are,
// without shaping the text again. Shaping is most of the cost of a long book, and measuring runs in
// parallel while drawing cannot.
struct ShapedLine {
    quint16 column = 0;
    quint16 lineInCell = 0;
    quint32 firstGlyph = 0;
    quint32 glyphCount = 0;
    float width = 0;
};
struct ShapedRow {
    QList<quint32> glyphs;
    QList<float> glyphX; // from the line's start
    QList<ShapedLine> lines;
};

// Text is shaped and measured at a hundred times its size and scaled back: the writer rounds a font's
// size to whole pixels, which at its 72 dpi are whole points (8.5 pt would come out as 9 pt).
constexpr qreal kShapeScale = 100;

QFont shapingFont(const QFont& font)
{
    QFont large(font);
    large.setPointSizeF(font.pointSizeF() * kShapeScale);
    return large;
}

struct DocMetrics {
    qreal ascent = 0;
    qreal height = 0;
    qreal lineSpacing = 0;
};
// The font's metrics at its exact size. Each reading locks the application's font database, so
// callers read them once.
DocMetrics docMetrics(const QFont& font, QPaintDevice* device)
{
    const QFontMetricsF fm(shapingFont(font), device);
    return { fm.ascent() / kShapeScale, fm.height() / kShapeScale, fm.lineSpacing() / kShapeScale };
}

// A run shaped large, brought to the font's exact size: its positions scaled back and its raw font
// set to the exact pixel size.
QGlyphRun exactRun(const QGlyphRun& large, const QFont& font, QPaintDevice* device)
{
    QGlyphRun run = large;
    QList<QPointF> positions = large.positions();
    for (QPointF& at : positions)
        at /= kShapeScale;
    run.setPositions(positions);
    QRawFont raw = large.rawFont();
    raw.setPixelSize(font.pointSizeF() * device->logicalDpiY() / 72.0);
    run.setRawFont(raw);
    return run;
}

// The glyphs of one line of text in `font`; none when it does not come out as one run of the font.
std::optional<QGlyphRun> shapeLine(const QString& text, const QFont& font, QPaintDevice* device, qreal* width)
{
    QTextLayout layout(text, shapingFont(font), device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return std::nullopt;
    *width = line.naturalTextWidth() / kShapeScale;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1)
        return std::nullopt;
    return exactRun(runs.first(), font, device);
}

// Shapes a cell's text into `row`, wrapped at word boundaries to `width` as the painter would wrap it;
// answers the number of lines, or none (and adds nothing) when a line does not come out as one run of
// the font.
std::optional<int> shapeCell(
    const QString& text, const QFont& font, QPaintDevice* device, qreal width, int column, ShapedRow& row)
{
    const qsizetype glyphsBefore = row.glyphs.size();
    const qsizetype linesBefore = row.lines.size();
    const auto fail = [&] {
        row.glyphs.resize(glyphsBefore);
        row.glyphX.resize(glyphsBefore);
        row.lines.resize(linesBefore);
        return std::nullopt;
    };
    int lineInCell = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        if (paragraph.isEmpty()) {
            ++lineInCell;
            continue;
        }
        QTextLayout layout(paragraph, shapingFont(font), device);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width * kShapeScale);
        }
        layout.endLayout();
        for (int l = 0; l < layout.lineCount(); ++l) {
            const QTextLine line = layout.lineAt(l);
            const QList<QGlyphRun> runs = line.glyphRuns();
            if (runs.size() > 1)
                return fail();
            ShapedLine shaped { quint16(column), quint16(lineInCell++), quint32(row.glyphs.size()), 0,
                float(line.naturalTextWidth() / kShapeScale) };
            if (!runs.isEmpty()) {
                const QList<quint32> indexes = runs.first().glyphIndexes();
                const QList<QPointF> positions = runs.first().positions();
                shaped.glyphCount = quint32(indexes.size());
                row.glyphs << indexes;
                for (const QPointF& at : positions)
                    row.glyphX << float((at.x() - line.x()) / kShapeScale);
            }
            row.lines << shaped;
        }
    }
    return std::max(lineInCell, 1);
}

// The shaped cells of a stretch of rows by column and text: a book repeats its days, times, lanes
// and bases on row after row, and shaping is most of its layout.
class CellShapeCache {
public:
    std::optional<int> shape(
        const QString& text, const QFont& font, QPaintDevice* device, qreal width, int column, ShapedRow& row)
    {
        const Key key { column, text };
        if (const auto hit = m_cells.constFind(key); hit != m_cells.constEnd()) {
            if (!hit->lines)
                return std::nullopt;
            const quint32 base = quint32(row.glyphs.size());
            row.glyphs << hit->shaped.glyphs;
            row.glyphX << hit->shaped.glyphX;
            for (ShapedLine line : hit->shaped.lines) {
                line.firstGlyph += base;
                row.lines << line;
            }
            return hit->lines;
        }
        const qsizetype glyphsBefore = row.glyphs.size();
        const qsizetype linesBefore = row.lines.size();
        const std::optional<int> lines = shapeCell(text, font, device, width, column, row);
        Entry entry { lines, {} };
        if (lines) {
            entry.shaped.glyphs = row.glyphs.mid(glyphsBefore);
            entry.shaped.glyphX = row.glyphX.mid(glyphsBefore);
            for (qsizetype l = linesBefore; l < row.lines.size(); ++l) {
                ShapedLine line = row.lines[l];
                line.firstGlyph -= quint32(glyphsBefore);
                entry.shaped.lines << line;
            }
        }
        m_cells.insert(key, std::move(entry));
        return lines;
    }

private:
    using Key = std::pair<int, QString>;
    struct Entry {
        std::optional<int> lines;
        ShapedRow shaped;
    };
    QHash<Key, Entry> m_cells;
};

struct TableGeometry {
    QList<qreal> columnX;
    QList<qreal> columnWidth;
    qreal headerHeight = 0;
    QList<qreal> rowHeights;
    // Per row (and for the header row), a bit per column whose cell is drawn from its shaped glyphs;
    // the painter lays out any other cell itself.
    QList<quint32> shapedCells;
    QList<ShapedRow> shaped;
    quint32 headerShapedCells = 0;
    ShapedRow header;
    qreal ascent = 0;
    qreal headerAscent = 0;
    qreal lineSpacing = 0;
    qreal headerLineSpacing = 0;
};

class Layout {
public:
    Layout(const DocRequest& request, const DocFonts& fonts, const QList<DocBlock>& blocks,
        QPaintDevice* device, QSizeF page)
        : m_request(request)
        , m_fonts(fonts)
        , m_blocks(blocks)
        , m_device(device)
        , m_page(page)
    {
    }

    QList<QList<Placement>> pages;
    QHash<int, TableGeometry> tables;

    qreal contentWidth() const { return m_page.width() - kLeft - kRight; }

    DocTextStyle titleStyle(int page) const
    {
        return docTextStyle(m_fonts, docink::dark, true, page == 0 ? 15 : 11);
    }
    DocTextStyle subtitleStyle(int page) const
    {
        return docTextStyle(m_fonts, docink::grey, false, page == 0 ? 9.5 : 8);
    }
    DocTextStyle organisationStyle() const { return docTextStyle(m_fonts, docink::dark, true, 8); }

    qreal headerRowHeight(int page) const
    {
        qreal left = docMetrics(titleStyle(page).font, m_device).height;
        if (!m_request.subtitle.isEmpty())
            left += docMetrics(subtitleStyle(page).font, m_device).height;
        qreal right = 0;
        if (page == 0 && !m_request.header.organisationName.isEmpty())
            right = docMetrics(organisationStyle().font, m_device).height;
        return qMax(left, right);
    }
    qreal bodyTop(int page) const { return kTop + headerRowHeight(page) + 6 + 1 + 14; }
    qreal bodyBottom() const { return m_page.height() - kBottom - kFooterHeight; }

    void run()
    {
        pages = { {} };
        qreal y = bodyTop(0);
        const auto newPage = [&] {
            pages.append(QList<Placement> {});
            y = bodyTop(int(pages.size()) - 1);
        };
        for (int b = 0; b < m_blocks.size(); ++b) {
            const DocBlock& block = m_blocks[b];
            if (const auto* gap = std::get_if<DocGap>(&block)) {
                if (y + gap->height > bodyBottom())
                    newPage();
                else
                    y += gap->height;
            } else if (const auto* text = std::get_if<DocTextBlock>(&block)) {
                const qreal h
                    = textHeight(QFontMetricsF(text->style.font, m_device), text->text, contentWidth());
                if (y + h > bodyBottom() && !pages.last().isEmpty())
                    newPage();
                pages.last().append({ b, y, 0, 0 });
                y += h;
            } else {
                const DocTable& table = std::get<DocTable>(block);
                TableGeometry& g = tables[b];
                measure(table, g);
                int row = 0;
                while (row < table.rows.size()) {
                    if (y + g.headerHeight + g.rowHeights[row] > bodyBottom() && !pages.last().isEmpty())
                        newPage();
                    Placement placed { b, y, row, row };
                    qreal rowY = y + g.headerHeight;
                    // At least one row per page, however tall.
                    while (row < table.rows.size()
                        && (row == placed.firstRow || rowY + g.rowHeights[row] <= bodyBottom()))
                        rowY += g.rowHeights[row++];
                    placed.endRow = row;
                    pages.last().append(placed);
                    y = rowY;
                    if (row < table.rows.size())
                        newPage();
                }
            }
        }
    }

private:
    void measure(const DocTable& table, TableGeometry& g) const
    {
        qreal flexSum = 0;
        for (int flex : table.flexes)
            flexSum += flex;
        qreal x = kLeft;
        for (int flex : table.flexes) {
            const qreal w = contentWidth() * flex / qMax<qreal>(1, flexSum);
            g.columnX << x;
            g.columnWidth << w;
            x += w;
        }
        QPaintDevice* device = m_device;
        // A row's cells shaped where they fit the font's runs; its height is that of its tallest cell.
        const auto shapeRow = [&](const QStringList& row, const QFont& font, const DocMetrics& m,
                                  ShapedRow& shaped, quint32& cells, CellShapeCache& cache) {
            qreal h = m.height;
            for (int c = 0; c < row.size() && c < g.columnWidth.size(); ++c) {
                const qreal width = g.columnWidth[c] - 2 * kCellPadX;
                const std::optional<int> lines
                    = c < 32 ? cache.shape(row[c], font, device, width, c, shaped) : std::nullopt;
                if (lines) {
                    cells |= 1u << c;
                    h = qMax(h, m.lineSpacing * (*lines - 1) + m.height);
                } else {
                    h = qMax(h, textHeight(QFontMetricsF(font, device), row[c], width));
                }
            }
            return h + 2 * kCellPadY;
        };
        const DocMetrics headerMetrics = docMetrics(table.headerStyle.font, m_device);
        const DocMetrics cellMetrics = docMetrics(table.cellStyle.font, m_device);
        CellShapeCache headerCache;
        g.headerHeight = shapeRow(
            table.headers, table.headerStyle.font, headerMetrics, g.header, g.headerShapedCells, headerCache);
        g.headerAscent = headerMetrics.ascent;
        g.headerLineSpacing = headerMetrics.lineSpacing;
        g.ascent = cellMetrics.ascent;
        g.lineSpacing = cellMetrics.lineSpacing;
        g.rowHeights = QList<qreal>(table.rows.size(), 0);
        g.shapedCells = QList<quint32>(table.rows.size(), 0);
        g.shaped = QList<ShapedRow>(table.rows.size());
        // Measuring is most of the layout of a long book; chunks of rows are measured in parallel.
        constexpr qsizetype chunk = 500;
        QList<qsizetype> starts;
        for (qsizetype start = 0; start < table.rows.size(); start += chunk)
            starts << start;
        const std::shared_ptr<DocProgress>& progress = m_request.progress;
        QtConcurrent::blockingMap(measurePool(), starts, [&](qsizetype start) {
            // A cancelled document stops measuring; the caller throws once the layout returns.
            if (progress && progress->cancelled.load())
                return;
            const qsizetype end = qMin(start + chunk, table.rows.size());
            CellShapeCache cache;
            for (qsizetype r = start; r < end; ++r)
                g.rowHeights[r] = shapeRow(
                    table.rows[r], table.cellStyle.font, cellMetrics, g.shaped[r], g.shapedCells[r], cache);
        });
    }

    const DocRequest& m_request;
    const DocFonts& m_fonts;
    const QList<DocBlock>& m_blocks;
    QPaintDevice* m_device;
    QSizeF m_page;
};

void drawText(QPainter& p, const QRectF& rect, const DocTextStyle& style, const QString& text, int flags)
{
    p.setFont(style.font);
    p.setPen(style.color);
    p.drawText(rect, flags, text);
}

void drawLine(QPainter& p, qreal y, qreal x1, qreal x2, qreal thickness, const QColor& color)
{
    p.fillRect(QRectF(x1, y, x2 - x1, thickness), color);
}

// Gathers the shaped lines of a row into one run of glyphs placed on the page.
void placeShapedRow(const DocTable& table, const TableGeometry& g, const ShapedRow& shaped, qreal top,
    qreal ascent, qreal lineSpacing, QList<quint32>& glyphs, QList<QPointF>& positions)
{
    for (const ShapedLine& line : shaped.lines) {
        const qreal width = g.columnWidth[line.column] - 2 * kCellPadX;
        qreal x = g.columnX[line.column] + kCellPadX;
        if (table.centred.contains(line.column))
            x += (width - line.width) / 2;
        const qreal baseline = top + kCellPadY + ascent + line.lineInCell * lineSpacing;
        for (quint32 i = 0; i < line.glyphCount; ++i) {
            glyphs << shaped.glyphs[line.firstGlyph + i];
            positions << QPointF(x + shaped.glyphX[line.firstGlyph + i], baseline);
        }
    }
}

// The raw font in which the painter itself draws `font`: the shaped glyphs are drawn in it.
QRawFont painterRawFont(const QFont& font, QPaintDevice* device)
{
    qreal unused = 0;
    const std::optional<QGlyphRun> sample = shapeLine(u"0"_s, font, device, &unused);
    return sample ? sample->rawFont() : QRawFont();
}

void drawGlyphs(QPainter& p, const QRawFont& font, const QColor& color, const QList<quint32>& glyphs,
    const QList<QPointF>& positions)
{
    if (glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    p.setPen(color);
    p.drawGlyphRun(QPointF(0, 0), run);
}

void paintTable(
    QPainter& p, const DocTable& table, const TableGeometry& g, const Placement& placed, qreal width)
{
    const qreal x1 = kLeft;
    const qreal x2 = kLeft + width;
    const QRawFont headerFont = painterRawFont(table.headerStyle.font, p.device());
    const QRawFont cellFont = painterRawFont(table.cellStyle.font, p.device());
    // Cells not drawn from glyphs (none in the usual case) are laid out by the painter.
    const auto paintUnshaped = [&](const QStringList& row, quint32 shapedCells, bool fromGlyphs, qreal top,
                                   qreal height, const DocTextStyle& style) {
        for (int c = 0; c < row.size() && c < g.columnX.size(); ++c) {
            if (fromGlyphs && ((shapedCells >> c) & 1u))
                continue;
            drawText(p,
                QRectF(g.columnX[c] + kCellPadX, top + kCellPadY, g.columnWidth[c] - 2 * kCellPadX, height),
                style, row[c],
                (table.centred.contains(c) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop
                    | Qt::TextWordWrap);
        }
    };

    // The fills first, the text after: each switch between filling and writing costs the writer a
    // change of state, so the page's rows switch once.
    qreal y = placed.y;
    p.fillRect(QRectF(x1, y, width, g.headerHeight), docink::dark);
    const qreal rowsTop = y + g.headerHeight;
    y = rowsTop;
    for (int r = placed.firstRow; r < placed.endRow; ++r) {
        const qreal h = g.rowHeights[r];
        if (r % 2 == 1)
            p.fillRect(QRectF(x1, y, width, h), docink::zebra);
        // A thin rule between every two rows, the header's included.
        drawLine(p, y - 0.2, x1, x2, 0.4, docink::rule);
        y += h;
    }
    drawLine(p, y - 0.3, x1, x2, 0.6, docink::rule);

    QList<quint32> glyphs;
    QList<QPointF> positions;
    if (headerFont.isValid())
        placeShapedRow(table, g, g.header, placed.y, g.headerAscent, g.headerLineSpacing, glyphs, positions);
    drawGlyphs(p, headerFont, table.headerStyle.color, glyphs, positions);
    paintUnshaped(table.headers, g.headerShapedCells, headerFont.isValid(), placed.y, g.headerHeight,
        table.headerStyle);

    // All the page's shaped cells in one run.
    glyphs.clear();
    positions.clear();
    y = rowsTop;
    for (int r = placed.firstRow; r < placed.endRow; ++r) {
        if (cellFont.isValid())
            placeShapedRow(table, g, g.shaped[r], y, g.ascent, g.lineSpacing, glyphs, positions);
        y += g.rowHeights[r];
    }
    drawGlyphs(p, cellFont, table.cellStyle.color, glyphs, positions);
    y = rowsTop;
    for (int r = placed.firstRow; r < placed.endRow; ++r) {
        paintUnshaped(
            table.rows[r], g.shapedCells[r], cellFont.isValid(), y, g.rowHeights[r], table.cellStyle);
        y += g.rowHeights[r];
    }
}

// A line of text shaped once and drawn from its glyphs wherever it stands: the header and footer
// repeat their texts on every page.
class LineText {
public:
    LineText(const QString& text, const DocTextStyle& style, QPaintDevice* device)
        : m_text(text)
        , m_style(style)
    {
        m_height = docMetrics(style.font, device).height;
        m_run = shapeLine(text, style.font, device, &m_width);
        if (!m_run)
            m_width = QFontMetricsF(style.font, device).horizontalAdvance(text);
    }

    qreal width() const { return m_width; }
    qreal height() const { return m_height; }

    void paintAt(QPainter& p, QPointF topLeft, std::optional<QColor> color = {}) const
    {
        p.setPen(color.value_or(m_style.color));
        if (m_run) {
            // The run's glyphs stand on its baseline already, an ascent below its top.
            p.drawGlyphRun(topLeft, *m_run);
        } else {
            p.setFont(m_style.font);
            p.drawText(QRectF(topLeft, QSizeF(m_width + 1, m_height)), Qt::AlignLeft | Qt::AlignTop, m_text);
        }
    }
    // Centred in height in the box; left, centred or right.
    QRectF paintIn(QPainter& p, const QRectF& box, Qt::Alignment horizontal) const
    {
        qreal x = box.left();
        if (horizontal & Qt::AlignHCenter)
            x += (box.width() - m_width) / 2;
        else if (horizontal & Qt::AlignRight)
            x = box.right() - m_width;
        const QRectF at(x, box.top() + (box.height() - m_height) / 2, m_width, m_height);
        paintAt(p, at.topLeft());
        return at;
    }

private:
    QString m_text;
    DocTextStyle m_style;
    std::optional<QGlyphRun> m_run;
    qreal m_width = 0;
    qreal m_height = 0;
};

// The brand line: the wordmark, or the maker's host as text. Its link is added to every page
// afterwards over the area `paint` answers.
class BrandLine {
public:
    BrandLine(const DocFonts& fonts, const std::optional<QImage>& wordmark, QPaintDevice* device)
        : m_wordmark(wordmark)
        , m_text(u"Zelmor · "_s + makerHost(), docTextStyle(fonts, docink::dark, false, 8.45), device)
    {
    }

    QRectF paint(QPainter& p, const QRectF& box) const
    {
        if (m_wordmark) {
            const QSizeF size
                = QSizeF(m_wordmark->size()).scaled(QSizeF(box.width(), 6.5), Qt::KeepAspectRatio);
            p.drawImage(
                QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), *m_wordmark);
        }
        // Over a wordmark the text is invisible: it stays extractable.
        const QRectF at(box.center() - QPointF(m_text.width() / 2, m_text.height() / 2),
            QSizeF(m_text.width(), m_text.height()));
        m_text.paintAt(p, at.topLeft(), m_wordmark ? std::optional<QColor>(Qt::transparent) : std::nullopt);
        return at;
    }

private:
    std::optional<QImage> m_wordmark;
    LineText m_text;
};

// What reaches a page of what the server named: no control character (a line break becomes a line
// separator), no direction override, at most kOutsideParagraphsLimit characters.
QString pageText(const QString& text)
{
    return kit::shownText(text).replace(u'\n', QChar::LineSeparator);
}

QString pageLine(const QString& text)
{
    return kit::shownText(text).replace(u'\n', u' ');
}

QList<DocBlock> pageBlocks(QList<DocBlock> blocks)
{
    for (DocBlock& block : blocks) {
        if (auto* text = std::get_if<DocTextBlock>(&block)) {
            text->text = pageText(text->text);
        } else if (auto* table = std::get_if<DocTable>(&block)) {
            for (QString& header : table->headers)
                header = pageText(header);
            for (QStringList& row : table->rows)
                for (QString& cell : row)
                    cell = pageText(cell);
        }
    }
    return blocks;
}

// The request's own texts as the pages show them; the organisation keeps to its own direction in
// the lines it shares with other text.
DocRequest pageRequest(DocRequest request)
{
    request.title = pageLine(request.title);
    request.subtitle = pageLine(request.subtitle);
    request.header.organisationName = kit::outsideLine(request.header.organisationName);
    request.header.subtitle = pageLine(request.header.subtitle);
    return request;
}

} // namespace

VenueDocument renderDocument(const DocRequest& original, const DocFonts& fonts, const QDateTime& createdAt,
    const std::optional<QImage>& wordmark)
{
    const DocRequest request = pageRequest(original);
    const auto cancelled = [&] { return request.progress && request.progress->cancelled.load(); };
    const QList<DocBlock> blocks = pageBlocks(request.bodyBuilder(fonts));
    QByteArray bytes;
    QRectF linkRect;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(u"Zelmor Lodan"_s);
        writer.setTitle(kit::documentInfoText(original.title + u" - "_s + original.header.subtitle));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
            request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
            QPageLayout::Point));
        const QSizeF page = writer.pageLayout().fullRectPoints().size();
        Layout layout(request, fonts, blocks, &writer, page);
        layout.run();
        if (cancelled())
            throw DocCancelled();

        QPainter p(&writer);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal width = layout.contentWidth();
        const QString pageCount = QString::number(layout.pages.size());
        const BrandLine brand(fonts, wordmark, &writer);
        const QString generated = request.textLookup(
            PrintTextKey::generated, { formatDateDmy(createdAt) + u' ' + createdAt.toString(u"HH:mm"_s) });
        // The texts every page repeats, shaped once: the first page's header and the later pages'.
        const LineText firstTitle(request.title, layout.titleStyle(0), &writer);
        const LineText laterTitle(request.title, layout.titleStyle(1), &writer);
        const LineText firstSubtitle(request.subtitle, layout.subtitleStyle(0), &writer);
        const LineText laterSubtitle(request.subtitle, layout.subtitleStyle(1), &writer);
        const LineText organisation(request.header.organisationName, layout.organisationStyle(), &writer);
        const DocTextStyle small = docTextStyle(fonts, docink::grey, false, 9);
        const LineText who(request.header.organisationName.isEmpty()
                ? generated
                : request.header.organisationName + u" · "_s + generated,
            small, &writer);
        for (int n = 0; n < layout.pages.size(); ++n) {
            if (cancelled())
                throw DocCancelled();
            if (n > 0)
                writer.newPage();
            // Header: the title (large on the first page), the subtitle, the organisation on page one.
            const qreal rowHeight = layout.headerRowHeight(n);
            const LineText& title = n == 0 ? firstTitle : laterTitle;
            const LineText& subtitle = n == 0 ? firstSubtitle : laterSubtitle;
            if (n == 0 && !request.header.organisationName.isEmpty())
                organisation.paintIn(p, QRectF(kLeft, kTop, width, rowHeight), Qt::AlignRight);
            const qreal leftHeight = title.height() + (request.subtitle.isEmpty() ? 0 : subtitle.height());
            const qreal leftTop = kTop + (rowHeight - leftHeight) / 2;
            title.paintAt(p, QPointF(kLeft, leftTop));
            if (!request.subtitle.isEmpty())
                subtitle.paintAt(p, QPointF(kLeft, leftTop + title.height()));
            drawLine(p, kTop + rowHeight + 6, kLeft, kLeft + width, 1, docink::dark);

            for (const Placement& placed : layout.pages[n]) {
                const DocBlock& block = blocks[placed.block];
                if (const auto* text = std::get_if<DocTextBlock>(&block))
                    drawText(p, QRectF(kLeft, placed.y, width, 1e6), text->style, text->text,
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
                else if (const auto* table = std::get_if<DocTable>(&block))
                    paintTable(p, *table, layout.tables[placed.block], placed, width);
            }

            // Footer: the rule, who and when, the brand line with its link, the page.
            const qreal footerTop = page.height() - kBottom - kFooterHeight;
            drawLine(p, footerTop + 10, kLeft, kLeft + width, 0.6, docink::rule);
            const QRectF row(kLeft, footerTop + 10 + 0.6 + 5, width, 18);
            const LineText pageText(
                request.textLookup(PrintTextKey::page, { QString::number(n + 1), pageCount }), small,
                &writer);
            const qreal pageWidth = pageText.width() + 2;
            const qreal brandWidth = 110;
            who.paintIn(p,
                QRectF(row.left(), row.top(), row.width() - brandWidth - 16 - pageWidth, row.height()),
                Qt::AlignLeft);
            linkRect = brand.paint(p,
                QRectF(row.right() - pageWidth - 16 - brandWidth, row.top() + 0.6, brandWidth, row.height()));
            pageText.paintIn(
                p, QRectF(row.right() - pageWidth, row.top(), pageWidth, row.height()), Qt::AlignHCenter);
            if (request.progress && request.progress->onPage)
                request.progress->onPage(n + 1, int(layout.pages.size()));
        }
        p.end();
    }
    // The information dictionary has no direction of its own to keep a text to: no controls at all.
    DocInfo info { .author = kit::documentInfoText(original.header.organisationName),
        .creator = u"Zelmor Lodan"_s,
        .title = kit::documentInfoText(original.title + u" - "_s + original.header.subtitle),
        .producer = u"Zelmor (Qt %1 PDF writer)"_s.arg(QString::fromLatin1(qVersion())),
        .creationDate = pdfDateText(createdAt.toUTC()),
        .linkUri = makerSite(),
        .linkRect = linkRect };
    bytes
        = finishPdf(bytes, info, request.landscape ? QSizeF(841.8898, 595.2756) : QSizeF(595.2756, 841.8898));
    return VenueDocument { bytes, docFileNameOf(request.header, request.fileNameText), u"application/pdf"_s };
}

std::optional<QByteArray> loadDocWordmark()
{
    static QMutex lock;
    static std::optional<QByteArray> cached;
    const QMutexLocker locked(&lock);
    if (cached)
        return cached;
    QFile file(u":/packages/lodan_kit/assets/branding/zelmor_wordmark.png"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        reportError(u"pdf_common.lodanZelmorMark"_s, std::runtime_error("the wordmark asset cannot be read"));
        return std::nullopt;
    }
    cached = file.readAll();
    return cached;
}

std::optional<QImage> decodeDocImage(const std::optional<QByteArray>& bytes)
{
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(*bytes)) {
        reportError(u"pdf_frame.logo"_s, std::runtime_error("the wordmark image cannot be decoded"));
        return std::nullopt;
    }
    return image;
}

QCoro::Task<VenueDocument> buildDocument(DocRequest request)
{
    const DocFonts fonts = loadDocFonts();
    const std::optional<QImage> wordmark = decodeDocImage(loadDocWordmark());
    const QDateTime createdAt = QDateTime::currentDateTime();
    // Moved, not copied: the request's rows are then freed on the drawing thread.
    std::function<VenueDocument()> render = [request = std::move(request), fonts, createdAt, wordmark] {
        return renderDocument(request, fonts, createdAt, wordmark);
    };
    VenueDocument document = co_await runOffThread(std::move(render));
    co_return document;
}
