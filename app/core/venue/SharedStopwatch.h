#pragma once

#include <QtGlobal>

// Milliseconds since the application's one stopwatch was first read; it runs for the life of the
// program and is never reset, so every reader measures the same time line (countdowns use it
// rather than the wall clock, which the user may change).
qint64 sharedStopwatchMs();
