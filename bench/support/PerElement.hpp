#pragma once
// Runs a benchmark whose every run handles n elements, and reports the heap
// allocations per run, the heap bytes per element and the time per element.

#include <benchmark/benchmark.h>

#include "CountedAllocations.hpp"

template <class F>
void measurePerElement(benchmark::State& state, long n, F run) {
  long before = allocations.load();
  long bytes = allocatedBytes.load();
  for (auto _ : state) {
    auto r = run();
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before) / runs);
  state.counters["bytes/elem"] =
      benchmark::Counter(static_cast<double>(allocatedBytes.load() - bytes) / runs / static_cast<double>(n));
  state.counters["ns/elem"] = benchmark::Counter(static_cast<double>(n) * runs,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
