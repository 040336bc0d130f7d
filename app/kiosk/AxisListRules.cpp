/*
 * Derives the lists, totals and orders of the firing-line screens from a QuarnAxisState without
 * changing it. Unsent entries of this device count alongside the server's figures, both in a
 * visit's total and in its latest activity. Sorting is stable throughout, so items that rank equal
 * keep the order of the state.
 */
#include "kiosk/AxisListRules.h"

#include "kit/format/SearchMatch.h"

#include <QSet>

#include <algorithm>

QList<QuarnAxisVisit> filterAxisVisits(const QuarnAxisState& state, const QString& search, bool myLaneOnly)
{
    QList<QuarnAxisVisit> kept;
    for (const QuarnAxisVisit& visit : state.visits) {
        // A visit without a lane is left out even when the device has none either; comparing the
        // two optionals alone would call them equal.
        if (myLaneOnly && (!visit.laneId || visit.laneId != state.myLaneId))
            continue;
        if (matchesSearch(search, { visit.firstName, visit.lastName }))
            kept.append(visit);
    }
    if (!myLaneOnly)
        return kept;
    std::stable_sort(kept.begin(), kept.end(), [&](const QuarnAxisVisit& a, const QuarnAxisVisit& b) {
        const std::optional<QDateTime> at = latestVisitActivity(state, a);
        const std::optional<QDateTime> bt = latestVisitActivity(state, b);
        // Visits without any activity go behind those with one, and two of them compare as equal.
        // The comparison needs this to stay a strict ordering, which std::stable_sort relies on.
        if (!at || !bt)
            return at.has_value() && !bt.has_value();
        return *at > *bt;
    });
    return kept;
}

std::optional<QDateTime> latestVisitActivity(const QuarnAxisState& state, const QuarnAxisVisit& visit)
{
    const auto local = state.lastLocalEntryAt.constFind(visit.visitId);
    std::optional<QDateTime> here;
    if (local != state.lastLocalEntryAt.cend())
        here = *local;
    if (!visit.lastEntryAt)
        return here;
    if (!here)
        return visit.lastEntryAt;
    return std::max(*here, *visit.lastEntryAt);
}

qint64 visitShotTotal(const QuarnAxisState& state, const QString& visitId)
{
    const QuarnAxisVisit* visit = findAxisVisit(state, visitId);
    if (!visit)
        return 0;
    // A set, so that a type found both in the server's shots and in own entries is added once.
    // Types that only have unsent entries would be missed without the loop below.
    QSet<QString> types(visit->shots.keyBegin(), visit->shots.keyEnd());
    for (const QuarnShotEntry& entry : state.ownEntries) {
        if (entry.visitId == visitId)
            types.insert(entry.ammoTypeId);
    }
    qint64 total = 0;
    for (const QString& type : types)
        total += shownShotCount(state, visitId, type);
    return total;
}

QList<QuarnAmmoType> orderAmmoByRecent(const QuarnAxisState& state)
{
    if (!state.catalog)
        return {};
    QList<QuarnAmmoType> types = state.catalog->ammoTypes;
    const auto rank = [&](const QuarnAmmoType& type) {
        const qsizetype at = state.recentAmmo.indexOf(type.id);
        // Unused types all get the rank after the last recent one: with recent b, a and catalogue
        // a, c, b the ranks are 1, 2, 0 and the result is b, a, c.
        return at < 0 ? state.recentAmmo.size() : at;
    };
    std::stable_sort(types.begin(), types.end(),
        [&](const QuarnAmmoType& a, const QuarnAmmoType& b) { return rank(a) < rank(b); });
    return types;
}

QList<QueuedEntriesGroup> groupQueuedEntriesByPerson(const QuarnAxisState& state)
{
    QList<QueuedEntriesGroup> groups;
    for (const QuarnShotEntry& entry : state.foreignEntries) {
        auto group = std::find_if(groups.begin(), groups.end(),
            [&](const QueuedEntriesGroup& g) { return g.ownerKey == entry.ownerKey; });
        if (group == groups.end()) {
            groups.append(QueuedEntriesGroup { entry.ownerKey, QString(), 0 });
            // Appending may move the list's storage, so the iterator is taken anew.
            group = groups.end() - 1;
        }
        ++group->count;
        // An empty name still counts towards the group but does not erase a name found earlier.
        if (!entry.ownerName.isEmpty())
            group->ownerName = entry.ownerName;
    }
    return groups;
}
