#pragma once

#include "book/BookRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

class VenueLocalizations;

// The texts of a book entry as the table, the entry detail and the printouts show them.

// Last and first name, the non-empty ones joined by one blank.
QString bookLastFirstName(const VenueBookRow& row);
// The name, or the placeholder for a missing one; with a section, " · " and its pill text.
QString bookNameText(const VenueLocalizations& texts, const VenueBookRow& row);
// The permit number and authority when both are given.
std::optional<QString> bookPermitText(const VenueLocalizations& texts, const VenueBookRow& row);
// The address, for a basis other than a permit.
std::optional<QString> bookAddressText(const VenueBookRow& row);
// The permit text, else the address text.
std::optional<QString> bookDetailText(const VenueLocalizations& texts, const VenueBookRow& row);
// The instructor, then the tag names, joined by ", ".
QString bookLabelsText(const VenueBookRow& row);
// "-" without a bill; else the total and, with money due, a line break and the due text.
QString bookBillText(const VenueLocalizations& texts, const VenueBookRow& row);
// One line for cash or card, two with their parts for a mixed payment, none otherwise.
QStringList bookPaymentLines(const VenueLocalizations& texts, const VenueBookRow& row);
QString bookStateText(const VenueLocalizations& texts, const VenueBookRow& row);
QString bookSourceLabel(const VenueLocalizations& texts, const QString& source);
QString bookSectionText(const VenueLocalizations& texts, const QString& sectionName, bool verified);
// A signature whose strokes are not all empty.
bool hasDrawnSignature(const VenueBookRow& row);

// The ten column headers of the book table.
QStringList bookColumnHeaders(const VenueLocalizations& texts);
