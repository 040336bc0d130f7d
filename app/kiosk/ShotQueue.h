#pragma once

#include "core/store/StoredKeys.h"
#include "kiosk/QuarnShotEntry.h"

#include <QList>

class ShotQueueStore;

// The stored queue in its order; missing, malformed or non-list text gives an empty queue, and items that
// do not read as entries are skipped.
QList<QuarnShotEntry> loadShotQueue(const ShotQueueStore& store);
