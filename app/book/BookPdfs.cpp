/*
 * Turns visit book rows into two printable documents, the plain book and the book with amounts.
 * The request functions settle titles, headers, subtitle and counts at once, but leave the table
 * cells to a bodyBuilder that runs when the document is laid out. The two coroutines build such a
 * request, attach the progress object and await buildDocument. Headers, column numbers and cell
 * lists are matched by position alone, so a column is added or moved in all three together.
 */
#include "book/BookPdfs.h"

#include "book/BookCalls.h"
#include "book/BookTexts.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "l10n/VenueLocalizations.h"

using namespace Qt::StringLiterals;

namespace {

// A key that is not an ISO date is printed as it came, so an odd value stays visible and an empty
// birth date stays an empty cell.
QString dayText(const QString& dayKey)
{
    const QDate day = QDate::fromString(dayKey, Qt::ISODate);
    return day.isValid() ? formatDateDmy(day) : dayKey;
}

// `parts` is a copy, so prepending leaves the caller's list alone. An empty venue name is skipped,
// otherwise the subtitle would open with a bare separator.
QString subtitleOf(const QString& venueName, QStringList parts)
{
    if (!venueName.isEmpty())
        parts.prepend(venueName);
    return parts.join(u" · "_s);
}

QString zorarText(QDate from, QDate to)
{
    return formatDateDmy(from) + u" - "_s + formatDateDmy(to);
}

// Ten cells in the order of the headers in bookPdfRequest. For a redacted row the address cell
// carries the placeholder, phone and birth date are blank and the permit is left out.
QStringList bookPdfCells(const VenueLocalizations& texts, const VenueBookRow& row)
{
    QString basis = basisLabel(texts, row.basis);
    // The permit goes under the basis in the same cell, parted by a line break, so it needs no
    // column of its own.
    if (const auto permit = row.redacted ? std::nullopt : bookPermitText(texts, row))
        basis += u'\n' + *permit;
    return {
        dayText(row.visitDate),
        formatTimeHm(row.createdAt),
        row.exitAt ? formatTimeHm(row.exitAt) : QString(),
        bookLastFirstName(row),
        row.redacted ? texts.noNamePlaceholder() : row.address,
        row.redacted ? QString() : row.phone,
        row.redacted ? QString() : dayText(row.birthDate),
        basis,
        row.laneName,
        row.sectionName ? bookSectionText(texts, *row.sectionName, row.sectionVerified) : QString(),
    };
}

// Six cells in the order of the headers in moneyPdfRequest. Unlike the plain book, an empty name
// gets the placeholder in the name cell itself.
QStringList moneyPdfCells(const VenueLocalizations& texts, const VenueBookRow& row)
{
    const QString name = bookLastFirstName(row);
    // The short lane name is preferred, then the full one; the return below puts a dash if both
    // are empty.
    const QString lane = !row.laneShort.isEmpty() ? row.laneShort : row.laneName;
    return {
        dayText(row.visitDate),
        formatTimeHm(row.createdAt),
        name.isEmpty() ? texts.noNamePlaceholder() : name,
        lane.isEmpty() ? u"-"_s : lane,
        bookBillText(texts, row),
        bookPaymentLines(texts, row).join(u'\n'),
    };
}

} // namespace

// One list of cells per row, in the rows' order; no rows give an empty list.
QList<QStringList> bookPdfRows(const VenueLocalizations& texts, const QList<VenueBookRow>& rows)
{
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const VenueBookRow& row : rows)
        cells << bookPdfCells(texts, row);
    return cells;
}

// The builder keeps a reference to `texts` and copies of everything else, so `texts` must outlive
// the request and any layout started from it, while `rows` and `header` may go as soon as this
// returns.
DocRequest bookPdfRequest(const VenueLocalizations& texts, const VenueDocHeader& header, QDate from,
    const QList<VenueBookRow>& rows, QDate to, const QString& venueName)
{
    const QStringList headers { texts.visitDay(), texts.entry(), texts.exit(), texts.visitorColumn(),
        texts.entryAddress(), texts.phone2(), texts.entryBirthDate(), texts.visitBasis(), texts.lane(),
        texts.section() };
    const QString count = texts.entries(rows.size());
    return DocRequest {
        // The cells are made where the document is laid out, off the caller's thread.
        .bodyBuilder =
            [&texts, rows, headers, count](const DocFonts& fonts) {
                // The list of column numbers, the headers and the cells of bookPdfCells all have
                // ten entries, and entry n of each belongs to the same column.
                const QList<QStringList> cells = bookPdfRows(texts, rows);
                return QList<DocBlock> { buildDocTable(
                                             fonts, { 10, 8, 8, 17, 20, 10, 10, 13, 8, 11 }, headers, cells),
                    DocGap { 6 }, DocTextBlock { count, docTextStyle(fonts, std::nullopt, false, 8) } };
            },
        .fileNameText = texts.bookFileNameText(),
        .header = header,
        .subtitle = subtitleOf(venueName, { zorarText(from, to) }),
        .textLookup = docTextLookup(texts),
        .title = texts.zorarVisitBook(),
        .landscape = true,
        .progress = {},
    };
}

// As in bookPdfRequest, `texts` must outlive the request. The sums are formatted here, so the
// builder needs the finished strings and not the `sums` argument, which it could not safely refer
// to later.
DocRequest moneyPdfRequest(const VenueLocalizations& texts, const VenueDocHeader& header, QDate from,
    const QList<VenueBookRow>& rows, const QString& search, const std::optional<VenueBookSums>& sums,
    QDate to, const QString& venueName)
{
    const QStringList headers { texts.visitDay(), texts.entry(), texts.visitorColumn(), texts.lane(),
        texts.bill(), texts.payment() };
    // Read after subtitleOf has put the venue first, the subtitle is venue, dates, search; an
    // empty search adds no part.
    QStringList subtitle { zorarText(from, to) };
    if (!search.isEmpty())
        subtitle << texts.search(search);
    const QString sumsHeading = texts.totalForTheSelectedZorar();
    const QStringList sumHeaders { texts.total(), texts.paid(), texts.cash(), texts.card(), texts.due2() };
    // Stays empty when there are no sums, which is what tells the builder to leave out the heading
    // and the table.
    std::optional<QStringList> sumCells;
    if (sums)
        sumCells = QStringList { formatCents(sums->totalCents), formatCents(sums->paidCents),
            formatCents(sums->cashCents), formatCents(sums->cardCents), formatCents(sums->dueCents) };
    // The bill count is the one sent with the sums, while the entry count is the number of rows
    // printed. Without sums the entry count stands alone.
    const QString count = sums ? texts.bills(sums->bills) + u" · "_s + texts.entries(rows.size())
                               : texts.entries(rows.size());
    return DocRequest {
        .bodyBuilder =
            [&texts, rows, headers, sumsHeading, sumHeaders, sumCells, count](const DocFonts& fonts) {
                QList<QStringList> cells;
                cells.reserve(rows.size());
                for (const VenueBookRow& row : rows)
                    cells << moneyPdfCells(texts, row);
                QList<DocBlock> body { buildDocTable(
                    fonts, { 10, 8, 26, 10, 14, 20 }, headers, cells, { 3, 4 }) };
                // Sums that no page carried are unknown, not zero.
                if (sumCells) {
                    body << DocGap { 8 }
                         << DocTextBlock { sumsHeading, docTextStyle(fonts, std::nullopt, true, 10) }
                         << DocGap { 4 }
                         << buildDocTable(
                                fonts, { 1, 1, 1, 1, 1 }, sumHeaders, { *sumCells }, { 0, 1, 2, 3, 4 });
                }
                body << DocGap { 6 } << DocTextBlock { count, docTextStyle(fonts, std::nullopt, false, 8) };
                return body;
            },
        .fileNameText = texts.moneyFileNameText(),
        .header = header,
        .subtitle = subtitleOf(venueName, subtitle),
        .textLookup = docTextLookup(texts),
        .title = texts.zorarBookWithAmounts(),
        .landscape = true,
        .progress = {},
    };
}

// Apart from `texts`, the arguments are taken by value because a coroutine's reference parameters
// may dangle once it suspends; `texts` has to stay alive until the task is done.
QCoro::Task<VenueDocument> buildBookPdf(const VenueLocalizations& texts, VenueDocHeader header, QDate from,
    QList<VenueBookRow> rows, QDate to, QString venueName, std::shared_ptr<DocProgress> progress)
{
    DocRequest request = bookPdfRequest(texts, header, from, rows, to, venueName);
    // The request holds the rows now; they are freed where the document is drawn.
    rows = {};
    // bookPdfRequest leaves progress empty, so it has to be set before the request is moved into
    // buildDocument.
    request.progress = std::move(progress);
    VenueDocument document = co_await buildDocument(std::move(request));
    co_return document;
}

QCoro::Task<VenueDocument> buildMoneyPdf(const VenueLocalizations& texts, VenueDocHeader header, QDate from,
    QList<VenueBookRow> rows, QString search, std::optional<VenueBookSums> sums, QDate to, QString venueName,
    std::shared_ptr<DocProgress> progress)
{
    DocRequest request = moneyPdfRequest(texts, header, from, rows, search, sums, to, venueName);
    // Releases this coroutine's share of the list, which would otherwise last until the document
    // is finished. It must come after the request is made, since the builder's copy is taken
    // there.
    rows = {};
    request.progress = std::move(progress);
    VenueDocument document = co_await buildDocument(std::move(request));
    co_return document;
}
