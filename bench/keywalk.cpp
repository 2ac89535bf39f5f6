// The indexed folds and map against the same work without indices through
// the suite's own operations: `ifoldl'` over a boxed array of 10^7 Ints and
// over a hash map of 10^6 entries (against `foldl'`), and `imap` over the
// array (against `map`; the result built and dropped, its elements left
// deferred).
#include <Data/Functor/WithIndex/Instances.hpp>

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include <Data/HashMap/Lazy.hpp>
#include <Data/Raduda.hpp>

using namespace tarnik;
using Data::Int::Int;

namespace {

constexpr Int arrayLength = 10'000'000;
constexpr Int mapSize = 1'000'000;

// Every element evaluated, so that each benchmark sees the same slots.
const Data::Raduda::Raduda<Int>& array() {
  static const auto v = [] {
    auto a = Data::Raduda::generate(arrayLength, [](Int i) { return i * 3 + 1; });
    benchmark::DoNotOptimize(Data::Raduda::foldlPrime([](Int acc, Int x) { return acc + x; }, Int{0}, a));
    return a;
  }();
  return v;
}

const Data::HashMap::Internal::HashMap<Int, Int>& hashMap() {
  static const auto m = [] {
    std::vector<std::pair<Int, Int>> ps;
    ps.reserve(mapSize);
    for (Int i = 0; i < mapSize; ++i) ps.emplace_back(i * 7919, i);
    return Data::HashMap::Lazy::fromList(ps);
  }();
  return m;
}

void arrayIfoldlPrime(benchmark::State& st) {
  const auto& v = array();
  for (auto _ : st) {
    Int r = WithIndex::ifoldlPrime([](Int, Int acc, Int x) { return acc + x; }, Int{0}, v);
    benchmark::DoNotOptimize(r);
  }
}
void arrayFoldlPrime(benchmark::State& st) {
  const auto& v = array();
  for (auto _ : st) {
    Int r = Data::Raduda::foldlPrime([](Int acc, Int x) { return acc + x; }, Int{0}, v);
    benchmark::DoNotOptimize(r);
  }
}

void hashMapIfoldlPrime(benchmark::State& st) {
  const auto& m = hashMap();
  for (auto _ : st) {
    Int r = WithIndex::ifoldlPrime([](Int, Int acc, Int y) { return acc + y; }, Int{0}, m);
    benchmark::DoNotOptimize(r);
  }
}
void hashMapFoldlPrime(benchmark::State& st) {
  const auto& m = hashMap();
  for (auto _ : st) {
    Int r = Data::HashMap::Lazy::foldlPrime([](Int acc, Int y) { return acc + y; }, Int{0}, m);
    benchmark::DoNotOptimize(r);
  }
}

void arrayImap(benchmark::State& st) {
  const auto& v = array();
  for (auto _ : st) {
    auto r = WithIndex::imap([](Int, Int x) { return x + 1; }, v);
    benchmark::DoNotOptimize(r.array);
  }
}
void arrayMap(benchmark::State& st) {
  const auto& v = array();
  for (auto _ : st) {
    auto r = Data::Raduda::map([](Int x) { return x + 1; }, v);
    benchmark::DoNotOptimize(r.array);
  }
}

}  // namespace

BENCHMARK(arrayIfoldlPrime)->Unit(benchmark::kMillisecond);
BENCHMARK(arrayFoldlPrime)->Unit(benchmark::kMillisecond);
BENCHMARK(hashMapIfoldlPrime)->Unit(benchmark::kMillisecond);
BENCHMARK(hashMapFoldlPrime)->Unit(benchmark::kMillisecond);
BENCHMARK(arrayImap)->Unit(benchmark::kMillisecond);
BENCHMARK(arrayMap)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
