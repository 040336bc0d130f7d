#pragma once

#include "book/BookRecords.h"
#include "docs/DocRender.h"

#include <QCoroTask>
#include <QDate>

#include <optional>

class VenueLocalizations;

// The visit book of a zorar and the same zorar with the amounts, as PDF documents. Rows print in the
// order given (the print steps give them oldest first).

// The ten cells of the visit book document per row.
QList<QStringList> bookPdfRows(const VenueLocalizations& texts, const QList<VenueBookRow>& rows);

DocRequest bookPdfRequest(const VenueLocalizations& texts, const VenueDocHeader& header, QDate from,
    const QList<VenueBookRow>& rows, QDate to, const QString& venueName);
// Without sums (no page carried any) the sums table is left out rather than printed as zeros.
DocRequest moneyPdfRequest(const VenueLocalizations& texts, const VenueDocHeader& header, QDate from,
    const QList<VenueBookRow>& rows, const QString& search, const std::optional<VenueBookSums>& sums,
    QDate to, const QString& venueName);

// `progress` watches the pages drawn and can stop the document.
QCoro::Task<VenueDocument> buildBookPdf(const VenueLocalizations& texts, VenueDocHeader header, QDate from,
    QList<VenueBookRow> rows, QDate to, QString venueName, std::shared_ptr<DocProgress> progress = {});
QCoro::Task<VenueDocument> buildMoneyPdf(const VenueLocalizations& texts, VenueDocHeader header, QDate from,
    QList<VenueBookRow> rows, QString search, std::optional<VenueBookSums> sums, QDate to, QString venueName,
    std::shared_ptr<DocProgress> progress = {});
