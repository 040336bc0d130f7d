#pragma once

#include "schedule/ScheduleRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

// Times of day in minutes since midnight; 1440 is 24:00.

// Hours × 60 + minutes of a text that begins with one or two digits, ":" and two digits (7:05, 07:05
// and 07:05:00 alike); -1 when it does not.
int parseTimeMinutes(const QString& text);
// The minutes clamped to 0..1440 as "HH:MM" (1440 gives 24:00, 75 gives 01:15).
QString minutesToTimeText(int minutes);

struct MinuteRange {
    int start = 0;
    int end = 0;

    friend bool operator==(const MinuteRange&, const MinuteRange&) = default;
};

// The part of the day a grid shows: from the earliest to the latest time among the opening hours,
// bookings, shifts and blocks whose times parse, widened to whole hours and at least one hour long;
// none when nothing has times.
std::optional<MinuteRange> scheduleDayZorar(const ScheduleDay& day);

// The choices of a time field: every step minutes (30 when the step is not above 0) from the first
// while not past the last, plus each extra text that reads as a time; sorted, each once, as "HH:MM".
QStringList timeOptions(int firstMinute, int lastMinute, int step, const QStringList& extras = {});
