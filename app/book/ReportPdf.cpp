/*
 * Turns the records of a period's report into a document request and, through a coroutine, into a
 * finished document. Texts, amounts and table rows are first formatted into local values, and the
 * body builder captures those by value, so it can run after the function has returned. Whether the
 * unpaid line, the section line and the labels tables appear is settled before the builder is
 * made; it only tests the results.
 */
#include "book/ReportPdf.h"

#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "l10n/VenueLocalizations.h"

using namespace Qt::StringLiterals;

namespace {

// Empty parts are dropped before joining, so a person with one name gets no stray space: "A" and
// "" give "A", and two empty names give an empty text.
QString personName(const QString& lastName, const QString& firstName)
{
    QStringList parts;
    for (const QString& part : { lastName, firstName }) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u' ');
}

QList<QStringList> rowsOf(const QList<VenueLabelsReportRow>& rows)
{
    QList<QStringList> out;
    for (const VenueLabelsReportRow& row : rows)
        out << QStringList { row.label, row.value };
    return out;
}

} // namespace

DocRequest reportPdfRequest(const VenueLocalizations& texts, const VenueDocHeader& header, QDate from,
    const std::optional<VenueLabelsReport>& labels, const VenueReportZorar& report, QDate to,
    const QString& venueName)
{
    // The two ends are compared as shown text, so a report of one day prints a single date instead
    // of the same date twice around a dash.
    QString period = formatDateDmy(from);
    if (formatDateDmy(to) != period)
        period += u" - "_s + formatDateDmy(to);
    // Kept as a list so that the separator is added only between parts: without a venue name the
    // subtitle is the period alone.
    QStringList subtitle { period };
    if (!venueName.isEmpty())
        subtitle.prepend(venueName);

    // Every text is made here, on the calling thread; the body builder only places them.
    const QList<QStringList> payments { { texts.cash(), formatCents(report.cashCents) },
        { texts.card(), formatCents(report.cardCents) }, { texts.total(), formatCents(report.totalCents) } };
    // The flag beside the text is the style argument that headings set to true. It is set from one
    // unpaid bill up; a count of 0 still prints the line, in the plain style, and only a missing
    // record leaves it out.
    std::optional<std::pair<QString, bool>> unpaid;
    if (report.unpaidAtClose)
        unpaid = std::pair { texts.unpaidAtClosing() + u": "_s
                + texts.billCountWithTotal(
                    report.unpaidAtClose->count, formatCents(report.unpaidAtClose->totalCents)),
            report.unpaidAtClose->count > 0 };
    // Stays empty both when the reply had no section visits and when their count is 0. With a
    // count of 5 and sections A 3 and B 2 the text ends in ": 5 (A: 3, B: 2)"; without entries the
    // brackets are left out.
    std::optional<QString> sections;
    if (report.sectionVisits && report.sectionVisits->count > 0) {
        QString text = texts.atSectionSessions() + u": "_s + QString::number(report.sectionVisits->count);
        QStringList parts;
        for (const VenueSectionVisitCount& entry : report.sectionVisits->bySection)
            parts << entry.name + u": "_s + QString::number(entry.count);
        if (!parts.isEmpty())
            text += u" ("_s + parts.join(u", "_s) + u')';
        sections = text;
    }
    // Type rows and person rows share three columns: a type row leaves the person cell empty and a
    // person row leaves the type cell empty, so people read as lines under their type.
    QList<QStringList> ammo;
    for (const VenueReportAmmo& type : report.ammo) {
        ammo << QStringList { type.caliber.isEmpty() ? type.name : type.name + u" ("_s + type.caliber + u')',
            QString(), QString::number(type.total) };
        for (const VenueReportAmmoPerson& person : type.persons)
            ammo << QStringList { QString(), personName(person.lastName, person.firstName),
                QString::number(person.total) };
    }
    const QString summary
        = texts.visitsPaymentsInvoicesToIssue(report.visits, report.paymentCount, report.invoicesPending);
    struct LabelTable {
        QString title;
        QList<QStringList> rows;
    };
    QList<LabelTable> labelTables;
    QList<QStringList> instructors;
    // Copied into the body builder, which tests this flag and so does not need the optional report
    // itself.
    const bool withLabels = labels && labels->totals.count > 0;
    if (withLabels) {
        for (const VenueLabelsReportGroup& group : labelsReportTagGroups(texts, *labels)) {
            QList<QStringList> rows = rowsOf(group.rows);
            // The total goes in as the last row of its group's table. The group of tags without a
            // key has none and takes a general title instead of a key.
            if (group.total)
                rows << QStringList { group.total->label, group.total->value };
            labelTables << LabelTable { group.groupKey.value_or(texts.tagsWithoutGroup()), rows };
        }
        instructors = rowsOf(labelsReportInstructorRows(texts, *labels));
    }
    // The body builder picks these by position, so a text added or moved here shifts the indexes
    // used below; titles[2], for one, heads the amount column of the payments table and of each
    // labels table.
    const QStringList titles { texts.payments2(), texts.paymentMethod(), texts.amount(),
        texts.ammunitionFired(), texts.reportAmmunition(), texts.visitorColumn(), texts.quantityShort(),
        texts.byTagAndInstructor(), texts.takingsAndNumberOfBillsPaid(), texts.instructor() };

    return DocRequest {
        .bodyBuilder =
            [=](const DocFonts& fonts) {
                // Holds `fonts` by reference, which is enough because it is used only during this
                // one call of the builder.
                const auto heading = [&](const QString& text) {
                    return DocTextBlock { text, docTextStyle(fonts, std::nullopt, true, 11) };
                };
                QList<DocBlock> body { heading(titles[0]), DocGap { 4 },
                    buildDocTable(fonts, { 3, 2 }, { titles[1], titles[2] }, payments, { 1 }) };
                if (unpaid)
                    body << DocGap { 6 }
                         << DocTextBlock { unpaid->first,
                                docTextStyle(fonts, std::nullopt, unpaid->second, 9) };
                if (sections)
                    body << DocGap { 6 }
                         << DocTextBlock { *sections, docTextStyle(fonts, std::nullopt, false, 9) };
                body << DocGap { 10 } << heading(titles[3]) << DocGap { 4 }
                     << buildDocTable(fonts, { 4, 5, 2 }, { titles[4], titles[5], titles[6] }, ammo, { 2 })
                     << DocGap { 6 } << DocTextBlock { summary, docTextStyle(fonts, std::nullopt, false, 9) };
                if (withLabels) {
                    body << DocGap { 10 } << heading(titles[7]) << DocGap { 4 }
                         << DocTextBlock { titles[8], docTextStyle(fonts, std::nullopt, false, 8) }
                         << DocGap { 4 };
                    for (const LabelTable& table : labelTables)
                        body << buildDocTable(fonts, { 3, 3 }, { table.title, titles[2] }, table.rows, { 1 })
                             << DocGap { 6 };
                    body << buildDocTable(fonts, { 3, 3 }, { titles[9], titles[2] }, instructors, { 1 });
                }
                return body;
            },
        .fileNameText = texts.reportFileNameText(),
        .header = header,
        .subtitle = subtitle.join(u" · "_s),
        .textLookup = docTextLookup(texts),
        .title = texts.zorarDayReport(),
        .landscape = false,
        .progress = {},
    };
}

// The records are taken by value, so the coroutine's frame owns them across the await. `texts` is
// a reference, and the frame does not keep its object alive.
QCoro::Task<VenueDocument> buildReportPdf(const VenueLocalizations& texts, VenueDocHeader header, QDate from,
    std::optional<VenueLabelsReport> labels, VenueReportZorar report, QDate to, QString venueName)
{
    DocRequest request = reportPdfRequest(texts, header, from, labels, report, to, venueName);
    VenueDocument document = co_await buildDocument(std::move(request));
    co_return document;
}
