#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace varkelo {

// Adds the minimum and the maximum over repetitions to the mean and the
// median: the machine's noise, shown beside every figure.
inline void addSpread(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ComputeStatistics(
        "min", [](const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); });
    benchmark->ComputeStatistics(
        "max", [](const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); });
}

}  // namespace varkelo
