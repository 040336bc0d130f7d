#pragma once

#include <QJsonValue>
#include <QString>

// Money is kept as integer cents and always shown in Polish złoty with Polish grouping,
// whatever the interface language: "1 234,56 zł", the group gaps being U+00A0.

// Exact for every qint64: the amount never passes through a double.
QString formatCents(qint64 cents);

// Any JSON value meant as cents, read as readJsonInt reads it (none and non-numbers give 0).
QString formatCents(const QJsonValue& value);

// An amount in złoty, rounded to two decimals, followed by " zł".
QString formatMoney(double amount);

// formatMoney without the currency. A non-finite amount gives the zero text: a money text is
// always a money text.
QString formatAmount(double amount);
