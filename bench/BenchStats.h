#pragma once

// Minimum and maximum over repetitions, next to Google Benchmark's mean and median: run with
// --benchmark_repetitions=N to get them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double Min(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}
inline double Max(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

inline void WithMinMax(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", Min)->ComputeStatistics("max", Max);
}

}  // namespace bench
