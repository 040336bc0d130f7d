#pragma once

#include "kiosk/QuarnShotEntry.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// The firing line's data on this device.
struct AxisLocalData {
    QList<QuarnShotEntry> queue;
    QStringList recentAmmo;
    std::optional<QString> myLane;

    bool operator==(const AxisLocalData&) const = default;
};

// One change of that data, stored as one record of its journal. Applied in this order: removals,
// replacements in place, additions at the end, then the two settings.
struct AxisChange {
    QStringList removed;
    QList<QuarnShotEntry> replaced;
    QList<QuarnShotEntry> added;
    std::optional<QStringList> recentAmmo;
    // Set when the lane changes; an inner none is no lane.
    std::optional<std::optional<QString>> myLane;
};

void applyAxisChange(AxisLocalData& data, const AxisChange& change);

// A record that holds the data whole ("queue", "recent_ammo", "my_lane"), and one that holds a
// change (only the keys it changes: "remove", "replace", "add", "recent_ammo", "my_lane"). Entries
// are stored as shotEntryToJson writes them.
QByteArray axisSnapshotRecord(const AxisLocalData& data);
QByteArray axisChangeRecord(const AxisChange& change);

struct AxisJournalReading {
    AxisLocalData data;
    // False when a record, or an entry or value in one, did not read; what did read is kept.
    bool whole = true;
};

// The data the records leave, read in order: a whole record starts afresh, a change applies to
// what came before.
AxisJournalReading readAxisJournal(const QList<QByteArray>& records);
