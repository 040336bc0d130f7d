#pragma once

#include "core/store/StoredKeys.h"
#include "kiosk/AxisJournal.h"
#include "kiosk/QuarnShotEntry.h"

#include <QList>

class ShotQueueStore;

struct ShotQueueReading {
    QList<QuarnShotEntry> entries;
    // False when some of the text did not read as entries: not JSON, not a list, or items skipped.
    bool whole = true;
};

// The entries of a stored queue text in their order. Items that do not read as entries are skipped.
// A text cut short (a torn write) still gives the entries that precede the cut.
ShotQueueReading readShotQueueText(const QString& text);
// The stored list: the entries of each item as shotEntryToJson writes them, in order.
QString shotQueueText(const QList<QuarnShotEntry>& entries);

// What the device holds for the firing line: its own file, or, until that file is first written,
// what an earlier version kept in the preferences.
struct AxisStoredReading {
    AxisLocalData data;
    // There is no file yet; the data is the preferences'.
    bool fromPreferences = false;
    // Every record of the file read (or the preferences' queue text read whole).
    bool whole = true;
    // The file ends inside a record: a write that never finished, and was never reported done.
    bool cutShort = false;
    // The preferences still hold the queue, the recent list or the lane.
    bool preferencesHoldData = false;
    // The queue text stored in the preferences, when there is one.
    std::optional<QString> preferencesQueueText;
};

AxisStoredReading readAxisStoredData(const ShotQueueStore& store);

// The stored queue in its order; nothing stored gives an empty queue.
QList<QuarnShotEntry> loadShotQueue(const ShotQueueStore& store);
