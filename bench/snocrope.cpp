// 10^6 snocs then a fold over the contents vs std::deque push_back and a loop.
#include <Data/Snocrope.hpp>

#include <benchmark/benchmark.h>

#include <deque>

using namespace tarnik;

namespace {

constexpr int n = 1'000'000;

void BM_snocropeSnocFold(benchmark::State& state) {
  for (auto _ : state) {
    Data::Snocrope::Snocrope<long> d;
    for (long i = 0; i < n; ++i) d = Data::Snocrope::snoc(d, i);
    long sum = 0;
    for (long x : Data::Snocrope::toList(d)) sum += x;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_snocropeSnocFold)->Unit(benchmark::kMillisecond);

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
