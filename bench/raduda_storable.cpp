// Foreign-memory arrays of 64-bit integers and doubles against hand-written
// loops over std::vector in the same binary, 10^7 elements. The counter
// "allocs" is the number of heap allocations per run (a pinned block and its
// owner are one).
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Storable.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/CountedMallocs.hpp"

namespace {

using namespace tarnik;
namespace S = Data::Raduda::Storable;
using Int = std::int64_t;
constexpr Int size = 10'000'000;

template <class T>
T opaque(T x) {
  benchmark::DoNotOptimize(x);
  return x;
}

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

// Element i of the inputs, for either element type.
template <class T>
T element(Int i, Int salt) {
  return static_cast<T>((i * 3 + salt) % 1'000'003) - static_cast<T>(500'000);
}

template <class T, Int Salt>
const S::Raduda<T>& input() {
  static S::Raduda<T> v = S::generate(opaque(size), [](Int i) { return element<T>(i, Salt); });
  return v;
}
template <class T, Int Salt>
const std::vector<T>& vinput() {
  static std::vector<T> v = [] {
    auto s = S::toSpan(input<T, Salt>());
    return std::vector<T>(s.begin(), s.end());
  }();
  return v;
}

template <class T>
T twice(T x) {
  return x * 2 + 1;
}

// generate n f.
template <class T>
void generate(benchmark::State& state) {
  measure(state, [] { return S::generate(opaque(size), [](Int i) { return element<T>(i, 1); }).length; });
}
template <class T>
void generateLoop(benchmark::State& state) {
  measure(state, [] {
    const Int n = opaque(size);
    std::vector<T> r(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = element<T>(i, 1);
    return r.size();
  });
}

template <class T>
void replicate(benchmark::State& state) {
  measure(state, [] { return S::replicate(opaque(size), opaque(T(7))).length; });
}
template <class T>
void replicateLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<T> r(static_cast<std::size_t>(opaque(size)), opaque(T(7)));
    benchmark::DoNotOptimize(r.data());
    return r.size();
  });
}

template <class T>
void fromListN(benchmark::State& state) {
  measure(state, [] { return S::fromListN(size, vinput<T, 0>()).length; });
}
template <class T>
void fromListNLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<T> r(vinput<T, 0>().begin(), vinput<T, 0>().begin() + size);
    benchmark::DoNotOptimize(r.data());
    return r.size();
  });
}

// 10^5 updates at scattered positions.
template <class T>
const std::vector<std::pair<Int, T>>& updates() {
  static std::vector<std::pair<Int, T>> v = [] {
    std::vector<std::pair<Int, T>> out;
    for (Int k = 0; k < 100'000; ++k) out.emplace_back((k * 7'654'321) % size, T(k));
    return out;
  }();
  return v;
}
template <class T>
void bulkUpdate(benchmark::State& state) {
  measure(state, [] { return S::opSlashSlash(input<T, 0>(), updates<T>()).length; });
}
template <class T>
void bulkUpdateLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<T> r(vinput<T, 0>());
    for (auto [i, x] : updates<T>()) r[static_cast<std::size_t>(i)] = x;
    return r.size();
  });
}

#define ROWS(name)                                                             \
  BENCHMARK(name<Int>)->Unit(benchmark::kMillisecond);                          \
  BENCHMARK(name##Loop<Int>)->Unit(benchmark::kMillisecond);                    \
  BENCHMARK(name<double>)->Unit(benchmark::kMillisecond);                       \
  BENCHMARK(name##Loop<double>)->Unit(benchmark::kMillisecond);

ROWS(generate)
ROWS(replicate)
ROWS(fromListN)
ROWS(bulkUpdate)

}  // namespace

BENCHMARK_MAIN();
