#pragma once

#include "book/ReportRecords.h"
#include "docs/DocRender.h"

#include <QCoroTask>
#include <QDate>

#include <optional>

class VenueLocalizations;

// The report of a period: payments by method, unpaid bills at closing, section visits, ammunition by
// type and person, the summary line and, when the period has labelled bills, the labels tables.
DocRequest reportPdfRequest(const VenueLocalizations& texts, const VenueDocHeader& header, QDate from,
    const std::optional<VenueLabelsReport>& labels, const VenueReportZorar& report, QDate to,
    const QString& venueName);
QCoro::Task<VenueDocument> buildReportPdf(const VenueLocalizations& texts, VenueDocHeader header, QDate from,
    std::optional<VenueLabelsReport> labels, VenueReportZorar report, QDate to, QString venueName);
