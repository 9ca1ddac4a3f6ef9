#pragma once

// Every figure is given as a ratio to a yardstick timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace bench {

// Milliseconds one run of `work` takes, over `runs` runs after one that warms the caches up.
inline double millisecondsPerRun(const std::function<void()>& work, int runs = 10) {
    work();
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run)
        work();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

// Puts the yardstick's milliseconds per run beside the figure, and the figure's ratio to it.
inline void reportRatio(benchmark::State& state, double measuredMsPerRun, double yardstickMsPerRun,
                        const char* yardstick) {
    state.counters[yardstick] = yardstickMsPerRun;
    state.counters["ratio"] = measuredMsPerRun / yardstickMsPerRun;
}

// Milliseconds since `start`.
inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace bench
