// Forcing an evaluated cell (one atomic load) against forcing a fresh one
// (allocation, claim, computation, publication).
#include <Data/Lazy.hpp>

#include <benchmark/benchmark.h>

using namespace tarnik;

using Data::Lazy::Lazy;

static void forceEvaluated(benchmark::State& state) {
  Lazy<long> cell = 42L;
  for (auto _ : state) benchmark::DoNotOptimize(cell.force());
}
BENCHMARK(forceEvaluated);

static void forceUnevaluated(benchmark::State& state) {
  long n = 0;
  for (auto _ : state) {
    auto cell = Data::Lazy::delay([n] { return n + 1; });
    benchmark::DoNotOptimize(cell.force());
    ++n;
  }
}
BENCHMARK(forceUnevaluated);

static void plainValue(benchmark::State& state) {
  long value = 42;
  for (auto _ : state) benchmark::DoNotOptimize(value);
}
BENCHMARK(plainValue);

BENCHMARK_MAIN();
