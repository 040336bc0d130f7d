#pragma once

#include <QString>

#include <optional>

// Amounts typed by the cashier, read into integer cents and written back for editing. No double
// ever holds an amount.

// One to seven whole digits and up to two decimals, either decimal mark, blanks (also no-break
// and narrow no-break spaces) ignored; no sign. "12,5" is 1250 cents, ",5" is 50, "5," is 500.
// Anything else, and the mark alone, gives none.
std::optional<qint64> parseMoneyToCents(const QString& text);

// Whole units, "," and two cent digits, without grouping or currency: 123456 gives "1234,56".
// A negative amount keeps its sign in front of its absolute value (-5 gives "-0,05").
QString centsToFieldText(qint64 cents);

struct MixedSplit {
    qint64 cardCents = 0;
    qint64 cashCents = 0;
    friend bool operator==(const MixedSplit&, const MixedSplit&) = default;
};

// The card part is the typed amount (0 when it does not read) held between 0 and the due amount;
// cash pays the rest.
MixedSplit splitMixedAmount(const QString& cardText, qint64 dueCents);

// An empty or blank card field is valid (it counts as 0); otherwise it must read as an amount.
bool isCardFieldValid(const QString& cardText);
// Both parts of a mixed payment are above zero.
bool isMixedSplitValid(const QString& cardText, qint64 dueCents);
