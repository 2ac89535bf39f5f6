#pragma once
// The array benchmarks' run loop: `run` once per iteration, its result kept,
// and the heap allocations per run reported. Include it after the allocation
// counter it reads (CountedMallocs.hpp or CountedAllocations.hpp).

#include <benchmark/benchmark.h>

template <class F>
void measure(benchmark::State& state, F run) {
  long before = allocations.load();
  for (auto _ : state) {
    auto r = run();
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before) / state.iterations());
}
