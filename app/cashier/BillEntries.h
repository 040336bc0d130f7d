#pragma once

#include "cashier/PoolRecords.h"
#include "core/records/VenueBill.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// One bill line shown as its own tile.
struct VenueBillLineEntry {
    VenueBillLine line;

    friend bool operator==(const VenueBillLineEntry&, const VenueBillLineEntry&) = default;
};

// The rounds of one ammunition type: its shot lines in bill order and its running total, if the bill
// has one.
struct VenueBillAmmoGroup {
    QString ammoTypeId;
    QList<VenueBillLine> lines;
    std::optional<VenueBillAmmoTotal> total;

    friend bool operator==(const VenueBillAmmoGroup&, const VenueBillAmmoGroup&) = default;
};

using VenueBillEntry = std::variant<VenueBillLineEntry, VenueBillAmmoGroup>;

// The bill's lines and ammunition rows in the order the bill shows them: shot lines of one type join
// one row, placed at its first line; a total without lines adds a row at the end unless it is 0.
QList<VenueBillEntry> billEntries(const VenueBill& bill);

bool isStornoLine(const VenueBillLine& line);
// Only lines entered by hand that are neither reversing nor reversed yet.
bool canStornoLine(const VenueBillLine& line);

enum class BillSummaryState { none, paid, topup, open };

BillSummaryState billState(const VenueBillSummary& bill);
// none for a visit without a bill summary.
BillSummaryState visitBillState(const VenuePoolVisit& visit);
