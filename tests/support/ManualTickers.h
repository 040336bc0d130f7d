#pragma once

// Tickers that tick only when a test says so: a fake clock for the repeating timers of state holders.

#include "core/async/Ticker.h"

#include <QList>

#include <chrono>
#include <memory>

class ManualTickers {
public:
    TickerFactory factory()
    {
        return [entries = m_entries](std::chrono::milliseconds period, std::function<void()> onTick) {
            auto entry = std::make_shared<Entry>(Entry { period, std::move(onTick), false });
            entries->append(entry);
            return std::make_unique<Handle>(entry);
        };
    }

    // Lets `period` pass for every running ticker of that period; returns how many ticked.
    int tick(std::chrono::milliseconds period)
    {
        int ticked = 0;
        const QList<std::shared_ptr<Entry>> entries = *m_entries;
        for (const auto& entry : entries) {
            if (entry->running && entry->period == period) {
                ++ticked;
                entry->onTick();
            }
        }
        return ticked;
    }

    int running() const
    {
        int count = 0;
        for (const auto& entry : *m_entries)
            count += entry->running ? 1 : 0;
        return count;
    }

private:
    struct Entry {
        std::chrono::milliseconds period;
        std::function<void()> onTick;
        bool running;
    };
    class Handle final : public Ticker {
    public:
        explicit Handle(std::shared_ptr<Entry> entry)
            : m_entry(std::move(entry))
        {
        }
        ~Handle() override { m_entry->running = false; }
        void start() override { m_entry->running = true; }
        void stop() override { m_entry->running = false; }

    private:
        std::shared_ptr<Entry> m_entry;
    };

    std::shared_ptr<QList<std::shared_ptr<Entry>>> m_entries
        = std::make_shared<QList<std::shared_ptr<Entry>>>();
};
