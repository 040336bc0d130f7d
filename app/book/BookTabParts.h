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
