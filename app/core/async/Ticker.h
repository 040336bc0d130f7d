#pragma once

#include <chrono>
#include <functional>
#include <memory>

// A repeating timer of a state holder. Holders take a TickerFactory so that tests can tick them by
// hand instead of waiting for real intervals.
class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

using TickerFactory
    = std::function<std::unique_ptr<Ticker>(std::chrono::milliseconds period, std::function<void()> onTick)>;

// Ticks from a QTimer on the calling thread's event loop (stopped until start()).
std::unique_ptr<Ticker> makeQtTicker(std::chrono::milliseconds period, std::function<void()> onTick);
