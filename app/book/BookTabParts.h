#pragma once

#include "book/BookRecords.h"

#include <QString>

#include <optional>

class QWidget;
class VenueLocalizations;

// The alert that the last nightly check found the book changed; an empty box when there is no
// finished check or the book was intact. The pool shows it too.
QWidget* chainAlertBanner(
    const VenueLocalizations& texts, const std::optional<VenueChainStatus>& status, const QString& key);

// The sums of the zorar: the count of bills, the total (emphasised), paid, cash, card and, when money
// is due, the due amount.
QWidget* buildBookSumsCard(const VenueLocalizations& texts, const VenueBookSums& sums);

// The status line of the nightly check.
QString chainStatusText(const VenueLocalizations& texts, const VenueChainStatus& status);

// The visitor's name with the pill of their section: none without a section. Stacked, the pill stands
// under the name and shows the section's name as it is; otherwise both share a wrapping row.
QWidget* nameWithSectionPill(QWidget* parent, const QString& name, const QString& pillKey,
    const std::optional<QString>& sectionName, bool verified, bool stacked = false);
