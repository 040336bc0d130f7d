#pragma once

#include <QString>

#include <chrono>
#include <functional>

// Time since the process first asked, on a clock that never follows changes of the wall clock.
std::chrono::microseconds monotonicElapsed();
using MonotonicReader = std::function<std::chrono::microseconds()>;

// Minutes and seconds, two digits each: 299 gives "04:59".
QString formatCountdown(qint64 seconds);

// Whole seconds of a code's validity left at `now`; below 1 the code has expired.
qint64 codeSecondsLeft(qint64 ttlMin, std::chrono::microseconds issuedAt, std::chrono::microseconds now);
