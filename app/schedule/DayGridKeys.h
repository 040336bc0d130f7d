#pragma once

#include "schedule/ScheduleDayGrid.h"

#include <QList>

// Where the arrow keys lead on the day grid, as it is drawn: left and right to the nearest tile of
// the next column that has one, up and down to the nearest tile above or below in the same column.
// Home and End go to the day's first and last booking. -1 when there is nowhere to go.
enum class DayGridStep { left, right, up, down, first, last };
int dayGridStep(const QList<DayGridItem>& items, int from, DayGridStep step);

// The tile the keyboard starts on: the first booking of the day, else the first tile drawn.
int dayGridStartItem(const QList<DayGridItem>& items);
