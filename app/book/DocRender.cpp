#include "book/DocRender.h"

#include "book/DocInfo.h"
#include "core/errors/ErrorReporter.h"
#include "core/json/OffThreadDecode.h"
#include "kit/format/DateTimeFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentMap>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Margins of the header, body and footer on every page.
constexpr qreal kLeft = 40, kTop = 32, kRight = 40, kBottom = 28;
constexpr qreal kCellPadX = 4, kCellPadY = 3;
constexpr qreal kFooterHeight = 10 + 0.6 + 5 + 18;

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

struct TableGeometry {
    QList<qreal> columnX;
    QList<qreal> columnWidth;
    qreal headerHeight = 0;
    QList<qreal> rowHeights;
    // Per row, a bit per column whose text fits on one line: such a cell is drawn at its baseline
    // without a wrapping pass, which is most of the cost of a long book.
    QList<quint32> singleLine;
    qreal ascent = 0;
    qreal lineSpacing = 0;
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
        qreal left = QFontMetricsF(titleStyle(page).font, m_device).height();
        if (!m_request.subtitle.isEmpty())
            left += QFontMetricsF(subtitleStyle(page).font, m_device).height();
        qreal right = 0;
        if (page == 0 && !m_request.header.organisationName.isEmpty())
            right = QFontMetricsF(organisationStyle().font, m_device).height();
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
        const QFontMetricsF headerFm(table.headerStyle.font, m_device);
        const QFontMetricsF cellFm(table.cellStyle.font, m_device);
        g.headerHeight = 0;
        for (int c = 0; c < table.headers.size() && c < g.columnWidth.size(); ++c)
            g.headerHeight = qMax(
                g.headerHeight, textHeight(headerFm, table.headers[c], g.columnWidth[c] - 2 * kCellPadX));
        g.headerHeight += 2 * kCellPadY;
        g.ascent = cellFm.ascent();
        g.lineSpacing = cellFm.lineSpacing();
        g.rowHeights = QList<qreal>(table.rows.size(), 0);
        g.singleLine = QList<quint32>(table.rows.size(), 0);
        // Measuring is most of the layout of a long book; chunks of rows are measured in parallel,
        // each with font metrics of its own thread.
        constexpr qsizetype chunk = 500;
        QList<qsizetype> starts;
        for (qsizetype start = 0; start < table.rows.size(); start += chunk)
            starts << start;
        QPaintDevice* device = m_device;
        QtConcurrent::blockingMap(starts, [&](qsizetype start) {
            const QFontMetricsF fm(table.cellStyle.font, device);
            const qsizetype end = qMin(start + chunk, table.rows.size());
            for (qsizetype r = start; r < end; ++r) {
                const QStringList& row = table.rows[r];
                qreal h = fm.height();
                quint32 single = 0;
                for (int c = 0; c < row.size() && c < g.columnWidth.size(); ++c) {
                    const qreal width = g.columnWidth[c] - 2 * kCellPadX;
                    // Lines that each fit (one, or a few broken by the text itself) are drawn at
                    // their baselines; only a line too long for its column is wrapped.
                    if (c < 32) {
                        const QStringList lines = row[c].split(u'\n');
                        bool fit = true;
                        for (const QString& line : lines)
                            fit = fit && fm.horizontalAdvance(line) <= width;
                        if (fit) {
                            single |= 1u << c;
                            h = qMax(h, fm.lineSpacing() * (lines.size() - 1) + fm.height());
                            continue;
                        }
                    }
                    h = qMax(h, textHeight(fm, row[c], width));
                }
                g.rowHeights[r] = h + 2 * kCellPadY;
                g.singleLine[r] = single;
            }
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

void paintTable(
    QPainter& p, const DocTable& table, const TableGeometry& g, const Placement& placed, qreal width)
{
    const qreal x1 = kLeft;
    const qreal x2 = kLeft + width;
    qreal y = placed.y;
    p.fillRect(QRectF(x1, y, width, g.headerHeight), docink::dark);
    for (int c = 0; c < table.headers.size() && c < g.columnX.size(); ++c) {
        const int align = table.centred.contains(c) ? Qt::AlignHCenter : Qt::AlignLeft;
        drawText(p,
            QRectF(g.columnX[c] + kCellPadX, y + kCellPadY, g.columnWidth[c] - 2 * kCellPadX, g.headerHeight),
            table.headerStyle, table.headers[c], align | Qt::AlignTop | Qt::TextWordWrap);
    }
    y += g.headerHeight;
    // One font and pen for all rows: setting them per row makes the writer look the font up again.
    p.setFont(table.cellStyle.font);
    p.setPen(table.cellStyle.color);
    for (int r = placed.firstRow; r < placed.endRow; ++r) {
        const qreal h = g.rowHeights[r];
        if (r % 2 == 1)
            p.fillRect(QRectF(x1, y, width, h), docink::zebra);
        // A thin rule between every two rows, the header's included.
        drawLine(p, y - 0.2, x1, x2, 0.4, docink::rule);
        const QStringList& row = table.rows[r];
        for (int c = 0; c < row.size() && c < g.columnX.size(); ++c) {
            const bool centred = table.centred.contains(c);
            const QRectF cell(g.columnX[c] + kCellPadX, y + kCellPadY, g.columnWidth[c] - 2 * kCellPadX, h);
            if ((g.singleLine[r] >> c) & 1u) {
                qreal baseline = cell.top() + g.ascent;
                for (const QString& line : row[c].split(u'\n')) {
                    qreal x = cell.left();
                    if (centred)
                        x += (cell.width() - p.fontMetrics().horizontalAdvance(line)) / 2;
                    p.drawText(QPointF(x, baseline), line);
                    baseline += g.lineSpacing;
                }
            } else {
                p.drawText(cell,
                    (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap, row[c]);
            }
        }
        y += h;
    }
    drawLine(p, y - 0.3, x1, x2, 0.6, docink::rule);
}

// The brand line with its link: the same on every page, so it is laid out once per document.
class BrandLine {
public:
    BrandLine(const DocFonts& fonts, const std::optional<QImage>& wordmark)
        : m_wordmark(wordmark)
    {
        m_text.setDocumentMargin(0);
        QFont font = fonts.regular;
        font.setPointSizeF(8.45);
        m_text.setDefaultFont(font);
        // Over a wordmark the link's text is invisible: it keeps the link's area and stays extractable.
        m_text.setHtml(u"<a href=\"%1\" style=\"color:%2; text-decoration:none\">Zelmor · %3</a>"_s.arg(
            QString::fromLatin1(kMakerSite), wordmark ? u"transparent"_s : docink::dark.name(),
            QString::fromLatin1(kMakerHost)));
        m_size = m_text.size();
    }

    void paint(QPainter& p, const QRectF& box)
    {
        if (m_wordmark) {
            const QSizeF size
                = QSizeF(m_wordmark->size()).scaled(QSizeF(box.width(), 6.5), Qt::KeepAspectRatio);
            p.drawImage(
                QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), *m_wordmark);
        }
        p.save();
        p.translate(box.center() - QPointF(m_size.width() / 2, m_size.height() / 2));
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, docink::dark);
        m_text.documentLayout()->draw(&p, context);
        p.restore();
    }

private:
    std::optional<QImage> m_wordmark;
    QTextDocument m_text;
    QSizeF m_size;
};

} // namespace

VenueDocument renderDocument(const DocRequest& request, const DocFonts& fonts, const QDateTime& createdAt,
    const std::optional<QImage>& wordmark)
{
    const QList<DocBlock> blocks = request.bodyBuilder(fonts);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(u"Zelmor Lodan"_s);
        writer.setTitle(request.title + u" - "_s + request.header.subtitle);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
            request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
            QPageLayout::Point));
        const QSizeF page = writer.pageLayout().fullRectPoints().size();
        Layout layout(request, fonts, blocks, &writer, page);
        layout.run();

        QPainter p(&writer);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal width = layout.contentWidth();
        const QString pageCount = QString::number(layout.pages.size());
        BrandLine brand(fonts, wordmark);
        const QString generated = request.textLookup(
            PrintTextKey::generated, { formatDateDmy(createdAt) + u' ' + createdAt.toString(u"HH:mm"_s) });
        for (int n = 0; n < layout.pages.size(); ++n) {
            if (n > 0)
                writer.newPage();
            // Header: the title (large on the first page), the subtitle, the organisation on page one.
            const qreal rowHeight = layout.headerRowHeight(n);
            const DocTextStyle title = layout.titleStyle(n);
            const qreal titleHeight = QFontMetricsF(title.font, &writer).height();
            qreal organisationWidth = 0;
            if (n == 0 && !request.header.organisationName.isEmpty()) {
                const DocTextStyle org = layout.organisationStyle();
                organisationWidth
                    = QFontMetricsF(org.font, &writer).horizontalAdvance(request.header.organisationName)
                    + 12;
                drawText(p, QRectF(kLeft, kTop, width, rowHeight), org, request.header.organisationName,
                    Qt::AlignRight | Qt::AlignVCenter);
            }
            const qreal leftWidth = width - organisationWidth;
            const qreal leftHeight = titleHeight
                + (request.subtitle.isEmpty()
                        ? 0
                        : QFontMetricsF(layout.subtitleStyle(n).font, &writer).height());
            const qreal leftTop = kTop + (rowHeight - leftHeight) / 2;
            drawText(p, QRectF(kLeft, leftTop, leftWidth, titleHeight), title, request.title,
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
            if (!request.subtitle.isEmpty())
                drawText(p, QRectF(kLeft, leftTop + titleHeight, leftWidth, rowHeight),
                    layout.subtitleStyle(n), request.subtitle,
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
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
            const DocTextStyle small = docTextStyle(fonts, docink::grey, false, 9);
            const QString pageText
                = request.textLookup(PrintTextKey::page, { QString::number(n + 1), pageCount });
            const qreal pageWidth = QFontMetricsF(small.font, &writer).horizontalAdvance(pageText) + 2;
            const qreal brandWidth = 110;
            const QString who = request.header.organisationName.isEmpty()
                ? generated
                : request.header.organisationName + u" · "_s + generated;
            drawText(p,
                QRectF(row.left(), row.top(), row.width() - brandWidth - 16 - pageWidth, row.height()), small,
                who, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
            brand.paint(
                p, QRectF(row.right() - pageWidth - 16 - brandWidth, row.top() + 0.6, brandWidth, row.height()));
            drawText(p, QRectF(row.right() - pageWidth, row.top(), pageWidth, row.height()), small, pageText,
                Qt::AlignCenter | Qt::TextSingleLine);
        }
        p.end();
    }
    DocInfo info { .author = request.header.organisationName,
        .creator = u"Zelmor Lodan"_s,
        .title = request.title + u" - "_s + request.header.subtitle,
        .producer = u"Zelmor (Qt %1 PDF writer)"_s.arg(QString::fromLatin1(qVersion())),
        .creationDate = pdfDateText(createdAt.toUTC()) };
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
    std::function<VenueDocument()> render = [request, fonts, createdAt, wordmark] {
        return renderDocument(request, fonts, createdAt, wordmark);
    };
    VenueDocument document = co_await runOffThread(std::move(render));
    co_return document;
}
