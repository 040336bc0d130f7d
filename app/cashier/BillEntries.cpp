/*
 * Turns a bill into the ordered entries its view shows and derives the reversal and payment states
 * from bill records. These are plain functions of their arguments and keep no state.
 */
#include "cashier/BillEntries.h"

#include <QHash>

QList<VenueBillEntry> billEntries(const VenueBill& bill)
{
    QList<VenueBillEntry> entries;
    // Maps each ammunition type to its group's position in entries. Entries are only appended, so
    // positions stay valid, whereas pointers could break when the list grows.
    QHash<QString, qsizetype> groupIndex;
    for (const VenueBillLine& line : bill.lines) {
        // A shot line without a type cannot be grouped and becomes its own tile.
        if (line.source != u"shots" || !line.ammoTypeId) {
            entries.append(VenueBillLineEntry { line });
            continue;
        }
        const auto found = groupIndex.constFind(*line.ammoTypeId);
        if (found != groupIndex.cend()) {
            std::get<VenueBillAmmoGroup>(entries[*found]).lines.append(line);
            continue;
        }
        groupIndex.insert(*line.ammoTypeId, entries.size());
        entries.append(VenueBillAmmoGroup { .ammoTypeId = *line.ammoTypeId, .lines = { line }, .total = {} });
    }
    for (const VenueBillAmmoTotal& total : bill.shots) {
        const auto found = groupIndex.constFind(total.ammoTypeId);
        if (found != groupIndex.cend()) {
            // A total of 0 is still stored when the type has lines.
            std::get<VenueBillAmmoGroup>(entries[*found]).total = total;
            continue;
        }
        if (total.total == 0)
            continue;
        groupIndex.insert(total.ammoTypeId, entries.size());
        entries.append(VenueBillAmmoGroup { .ammoTypeId = total.ammoTypeId, .lines = {}, .total = total });
    }
    return entries;
}

bool isStornoLine(const VenueBillLine& line)
{
    return line.source == u"storno" || line.stornoOf.has_value();
}

bool canStornoLine(const VenueBillLine& line)
{
    return line.source == u"manual" && !isStornoLine(line) && !line.stornoDone;
}

// Order matters: void wins over the amounts. A total of 1000 with 400 paid and 600 due is topup;
// with 0 due it is paid.
BillSummaryState billState(const VenueBillSummary& bill)
{
    if (bill.state == u"void")
        return BillSummaryState::none;
    if (bill.totalCents == 0 && bill.paidCents == 0)
        return BillSummaryState::none;
    if (bill.dueCents < 1 && bill.paidCents > 0)
        return BillSummaryState::paid;
    if (bill.dueCents >= 1 && bill.paidCents > 0)
        return BillSummaryState::topup;
    if (bill.dueCents >= 1)
        return BillSummaryState::open;
    return BillSummaryState::none;
}

BillSummaryState visitBillState(const VenuePoolVisit& visit)
{
    return visit.bill ? billState(*visit.bill) : BillSummaryState::none;
}
