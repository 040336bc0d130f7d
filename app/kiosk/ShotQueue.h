#pragma once

#include "kiosk/QuarnShotEntry.h"

#include <QList>

class ShotQueueStore;

// The preference that holds the outbox: one JSON text, a list of entry objects.
inline constexpr const char kShotQueueKey[] = "quarn_axis_queue";

// The stored queue in its order; missing, malformed or non-list text gives an empty queue, and items that
// do not read as entries are skipped.
QList<QuarnShotEntry> loadShotQueue(const ShotQueueStore& store);
