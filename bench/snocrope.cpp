// 10^6 snocs then a fold over the contents vs std::deque push_back and a loop.
// The rope is handed to each snoc either as a copy (`d = snoc(d, x)`) or by
// move (`d = snoc(std::move(d), x)`); the fold is either a range-for over
// `toList(d)` or `Data::Foldable::foldlPrime`. The build rows time the snocs and
// the release of the rope, the fold rows one read of a rope built beforehand.
#include <Data/Foldable.hpp>
#include <Data/Snocrope.hpp>

#include <benchmark/benchmark.h>

#include <deque>
#include <utility>

using namespace tarnik;

namespace {

constexpr int n = 1'000'000;
using Rope = Data::Snocrope::Snocrope<long>;

template <bool ByMove>
Rope snocs() {
  Rope d;
  for (long i = 0; i < n; ++i) {
    if constexpr (ByMove)
      d = Data::Snocrope::snoc(std::move(d), i);
    else
      d = Data::Snocrope::snoc(d, i);
  }
  return d;
}

long sumByLoop(const Rope& d) {
  long sum = 0;
  for (long x : Data::Snocrope::toList(d)) sum += x;
  return sum;
}

long sumByFoldlPrime(const Rope& d) {
  return Data::Foldable::foldlPrime([](long acc, long x) { return acc + x; }, 0L, d);
}

// The snocs and a fold, all timed.
template <bool ByMove, long (*Fold)(const Rope&)>
void BM_snocropeSnocFold(benchmark::State& state) {
  for (auto _ : state) {
    Rope d = snocs<ByMove>();
    benchmark::DoNotOptimize(Fold(d));
  }
}
BENCHMARK(BM_snocropeSnocFold<false, sumByLoop>)->Name("BM_snocropeSnocFold/copy/loop")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snocropeSnocFold<true, sumByLoop>)->Name("BM_snocropeSnocFold/move/loop")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snocropeSnocFold<true, sumByFoldlPrime>)
    ->Name("BM_snocropeSnocFold/move/foldlPrime")
    ->Unit(benchmark::kMillisecond);

// The snocs alone (and dropping the rope).
template <bool ByMove>
void BM_snocropeSnocs(benchmark::State& state) {
  for (auto _ : state) {
    Rope d = snocs<ByMove>();
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_snocropeSnocs<false>)->Name("BM_snocropeSnocs/copy")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snocropeSnocs<true>)->Name("BM_snocropeSnocs/move")->Unit(benchmark::kMillisecond);

// One fold of a rope built before the timing.
template <long (*Fold)(const Rope&)>
void BM_snocropeFold(benchmark::State& state) {
  const Rope d = snocs<true>();
  for (auto _ : state) benchmark::DoNotOptimize(Fold(d));
}
BENCHMARK(BM_snocropeFold<sumByLoop>)->Name("BM_snocropeFold/loop")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snocropeFold<sumByFoldlPrime>)->Name("BM_snocropeFold/foldlPrime")->Unit(benchmark::kMillisecond);

void BM_dequePushFold(benchmark::State& state) {
  for (auto _ : state) {
    std::deque<long> d;
    for (long i = 0; i < n; ++i) d.push_back(i);
    long sum = 0;
    for (long x : d) sum += x;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_dequePushFold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
