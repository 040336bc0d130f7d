/*
 * Answers lookups and counts over a firing-line state by plain scans of its visits and own
 * entries, changing nothing; entries left by other persons are not counted.
 */
#include "kiosk/AxisState.h"

// The pointer aims into state.visits, so it lasts only as long as that list is neither changed nor
// destroyed.
const QuarnAxisVisit* findAxisVisit(const QuarnAxisState& state, const QString& visitId)
{
    for (const QuarnAxisVisit& visit : state.visits) {
        if (visit.visitId == visitId)
            return &visit;
    }
    return nullptr;
}

qint64 shownShotCount(const QuarnAxisState& state, const QString& visitId, const QString& ammoTypeId)
{
    const QuarnAxisVisit* visit = findAxisVisit(state, visitId);
    qint64 count = visit ? visit->shots.value(ammoTypeId, 0) : 0;
    for (const QuarnShotEntry& entry : state.ownEntries) {
        if (entry.visitId == visitId && entry.ammoTypeId == ammoTypeId)
            count += entry.delta;
    }
    // Clamped once, after all deltas: 2 on the server with -5 and +4 unsent gives 1, whereas
    // clamping at each step would give 4.
    return count < 0 ? 0 : count;
}

int pendingEntryCount(
    const QuarnAxisState& state, const QString& visitId, const std::optional<QString>& ammoTypeId)
{
    int count = 0;
    for (const QuarnShotEntry& entry : state.ownEntries) {
        if (entry.visitId == visitId && (!ammoTypeId || entry.ammoTypeId == *ammoTypeId))
            ++count;
    }
    return count;
}

int stuckEntryCount(const QuarnAxisState& state, const std::optional<QString>& visitId)
{
    int count = 0;
    for (const QuarnShotEntry& entry : state.ownEntries) {
        if (entry.attempts >= kStuckAttempts && (!visitId || entry.visitId == *visitId))
            ++count;
    }
    return count;
}
