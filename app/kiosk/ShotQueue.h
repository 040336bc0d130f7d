#pragma once

#include "core/store/StoredKeys.h"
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

// The stored queue in its order; a missing text gives an empty queue.
QList<QuarnShotEntry> loadShotQueue(const ShotQueueStore& store);
