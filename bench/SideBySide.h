#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Runs ours and its bare baseline once each per iteration, alternating which goes first, so both
// meet the same machine at the same moment. The iteration time is ours; the counters are the
// medians ours_ms and bare_ms and their ratio.
template<class Ours, class Bare> void runSideBySide(benchmark::State& state, Ours&& ours, Bare&& bare)
{
    const auto timedMs = [](auto& work) {
        const auto started = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    std::vector<double> oursMs, bareMs;
    bool oursFirst = true;
    for (auto _ : state) {
        double a = 0;
        double b = 0;
        if (oursFirst) {
            a = timedMs(ours);
            b = timedMs(bare);
        } else {
            b = timedMs(bare);
            a = timedMs(ours);
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(a / 1e3);
        oursMs.push_back(a);
        bareMs.push_back(b);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    state.counters["ours_ms"] = median(oursMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["ratio"] = median(bareMs) > 0 ? median(oursMs) / median(bareMs) : 0.0;
}
