// Data.Sequence against std::deque: adding 10^6 Ints at the back, and reading
// 10^6 of them at pseudo-random positions. The sequence is persistent: the
// back push copies the level it changes unless the caller holds the only
// handle, as here, when it grows in place.
#include <Data/Sequence.hpp>

#include <benchmark/benchmark.h>

#include <deque>

using namespace tarnik;
using Data::Int::Int;
using Data::Sequence::Seq;

namespace {

constexpr Int n = 1000000;

void seqSnoc(benchmark::State& state) {
  for (auto _ : state) {
    Seq<Int> s;
    for (Int i = 0; i < n; ++i) s = Data::Sequence::opBarGreater(std::move(s), i);
    benchmark::DoNotOptimize(s.size());
  }
}
BENCHMARK(seqSnoc)->Unit(benchmark::kMillisecond);

void seqSnocShared(benchmark::State& state) {
  for (auto _ : state) {
    Seq<Int> s;
    for (Int i = 0; i < n; ++i) s = Data::Sequence::opBarGreater(s, i);
    benchmark::DoNotOptimize(s.size());
  }
}
BENCHMARK(seqSnocShared)->Unit(benchmark::kMillisecond);

void dequePushBack(benchmark::State& state) {
  for (auto _ : state) {
    std::deque<Int> d;
    for (Int i = 0; i < n; ++i) d.push_back(i);
    benchmark::DoNotOptimize(d.size());
  }
}
BENCHMARK(dequePushBack)->Unit(benchmark::kMillisecond);

void seqIndex(benchmark::State& state) {
  Seq<Int> s;
  for (Int i = 0; i < n; ++i) s = Data::Sequence::opBarGreater(std::move(s), i);
  for (auto _ : state) {
    Int sum = 0;
    std::uint64_t k = 1;
    for (Int i = 0; i < n; ++i) {
      k = k * 6364136223846793005ull + 1442695040888963407ull;
      sum += s[static_cast<Int>((k >> 33) % n)];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(seqIndex)->Unit(benchmark::kMillisecond);

void dequeIndex(benchmark::State& state) {
  std::deque<Int> d;
  for (Int i = 0; i < n; ++i) d.push_back(i);
  for (auto _ : state) {
    Int sum = 0;
    std::uint64_t k = 1;
    for (Int i = 0; i < n; ++i) {
      k = k * 6364136223846793005ull + 1442695040888963407ull;
      sum += d[static_cast<std::size_t>((k >> 33) % n)];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(dequeIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
