// Foreign-memory arrays of 64-bit integers and doubles against hand-written
// loops over std::vector in the same binary, 10^7 elements. The counter
// "allocs" is the number of heap allocations per run (a pinned block and its
// owner are one).

// GCC at -O2 takes the deferred length hint of a filter's bundle, inlined
// here, for possibly uninitialised; it is set on every path. The headers
// come after, so that it covers them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Storable.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/BenchSize.hpp"
#include "support/CountedMallocs.hpp"


namespace {

using namespace tarnik;
namespace S = Data::Raduda::Storable;
using Int = std::int64_t;
// The length shared by inputs, loops and update indices. Code that must not see it as a known
// value reads it through opaque.
const Int size = benchElements(10'000'000);

// A template because it hides lengths as well as element values, which may be integers or doubles.
template <class T>
T opaque(T x) {
  benchmark::DoNotOptimize(x);
  return x;
}

template <class F>
void measure(benchmark::State& state, F run) {
  // The counter is running and shared, so the row's own share is the difference between this
  // reading and the one after the loop.
  long before = allocations.load();
  for (auto _ : state) {
    // The result lives until the end of the iteration, so freeing it is timed along with building
    // it.
    auto r = run();
    benchmark::DoNotOptimize(r);
    // Makes the compiler assume that memory is read here, so pending writes can't be put off past
    // the iteration.
    benchmark::ClobberMemory();
  }
  // Must come after the loop, when the iteration count is final. Six allocations over three
  // iterations are reported as 2.
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before) / state.iterations());
}

// Element i of the inputs, for either element type.
template <class T>
T element(Int i, Int salt) {
  // The remainder lies in 0 to 1,000,002, so values run from -500,000 to 500,002, which a double
  // holds exactly. With salt 0, index 333,334 gives 500,002, and the next one wraps round to
  // -499,998.
  return static_cast<T>((i * 3 + salt) % 1'000'003) - static_cast<T>(500'000);
}

// Each pair of element type and salt has a static array of its own, filled on first use. Salt is a
// template parameter, so the lambda can name it without capturing it.
template <class T, Int Salt>
const S::Raduda<T>& input() {
  static S::Raduda<T> v = S::generate(opaque(size), [](Int i) { return element<T>(i, Salt); });
  return v;
}
template <class T, Int Salt>
const std::vector<T>& vinput() {
  static std::vector<T> v = [] {
    // The span views the static array, which outlives it, and the vector then copies the elements.
    // Array rows and loop rows thus work on equal values in separate memory.
    auto s = S::toSpan(input<T, Salt>());
    return std::vector<T>(s.begin(), s.end());
  }();
  return v;
}

// Doubles and adds one, so 5 becomes 11.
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
    // The vector zeroes its elements before the loop overwrites them, so this row writes the
    // buffer twice.
    std::vector<T> r(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = element<T>(i, 1);
    return r.size();
  });
}

template <class T>
void replicate(benchmark::State& state) {
  // Length and value are both hidden, so the fill can't be specialised for a known constant.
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
    // The index stays an integer while the value becomes a T; values below 100,000 convert
    // exactly. The remainder bounds the index by size, and the product stays below 10^12.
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
    // Copies the whole input first, because the updates must not reach the vector that other rows
    // share.
    std::vector<T> r(vinput<T, 0>());
    for (auto [i, x] : updates<T>()) r[static_cast<std::size_t>(i)] = x;
    return r.size();
  });
}

template <class T>
void map(benchmark::State& state) {
  measure(state, [] { return S::map([](T x) { return twice(x); }, input<T, 0>()).length; });
}
template <class T>
void mapLoop(benchmark::State& state) {
  measure(state, [] {
    const auto& x = vinput<T, 0>();
    std::vector<T> r(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) r[i] = twice(x[i]);
    return r.size();
  });
}

template <class T>
T mix3(T a, T b, T c) {
  // The three arguments have different weights, so swapping two inputs changes the result: 1, 2, 3
  // give 4, while 3, 2, 1 give 16. With the inputs used here the result stays within four million
  // either way.
  return a * 5 + b - c;
}
template <class T>
void zipWith3(benchmark::State& state) {
  measure(state, [] {
    return S::zipWith3([](T a, T b, T c) { return mix3(a, b, c); }, input<T, 0>(), input<T, 1>(), input<T, 2>()).length;
  });
}
template <class T>
void zipWith3Loop(benchmark::State& state) {
  measure(state, [] {
    const auto &x = vinput<T, 0>(), &y = vinput<T, 1>(), &z = vinput<T, 2>();
    // A zip ends at its shortest input; this bound also keeps the three indexed reads in range.
    const std::size_t n = std::min({x.size(), y.size(), z.size()});
    std::vector<T> r(n);
    for (std::size_t i = 0; i < n; ++i) r[i] = mix3(x[i], y[i], z[i]);
    return r.size();
  });
}

template <class T>
bool keep(T x) {
  // About three quarters of the values pass. They climb by 3 from one index to the next, so
  // rejected and accepted elements come in long stretches and the branch seldom changes direction.
  return x > T(-250'000);
}
template <class T>
void filter(benchmark::State& state) {
  measure(state, [] { return S::filter([](T x) { return keep(x); }, input<T, 0>()).length; });
}
template <class T>
void filterLoop(benchmark::State& state) {
  measure(state, [] {
    const auto& x = vinput<T, 0>();
    std::vector<T> r;
    // Reserves for the case where everything passes, so push_back does not regrow the vector, at
    // the price of unused room for the rejected quarter.
    r.reserve(x.size());
    for (T e : x)
      if (keep(e)) r.push_back(e);
    return r.size();
  });
}

template <class T>
void foldlPrime(benchmark::State& state) {
  measure(state, [] { return S::foldlPrime([](T a, T x) { return a * T(3) + x; }, T(0), input<T, 0>()); });
}
template <class T>
void foldlPrimeLoop(benchmark::State& state) {
  measure(state, [] {
    T acc = 0;
    for (T x : vinput<T, 0>()) acc = acc * T(3) + x;
    return acc;
  });
}

template <class T>
void scanlPrime(benchmark::State& state) {
  measure(state, [] { return S::scanlPrime([](T a, T x) { return a + x; }, T(0), input<T, 0>()).length; });
}
template <class T>
void scanlPrimeLoop(benchmark::State& state) {
  measure(state, [] {
    const auto& x = vinput<T, 0>();
    // The extra slot holds the seed, which the scan reports before any input.
    std::vector<T> r(x.size() + 1);
    T acc = 0;
    r[0] = acc;
    // acc is updated first and then stored, so slot i + 1 holds the sum of elements 0 to i.
    for (std::size_t i = 0; i < x.size(); ++i) r[i + 1] = acc += x[i];
    return r.size();
  });
}

// sum (map twice (filter keep v)), fused through the array's bundle: no array.
template <class T>
void sumMapFilter(benchmark::State& state) {
  namespace B = Data::Raduda::Fusion::Bundle;
  measure(state, [] {
    // The fold pulls one element at a time through filter and map. An input of 10 contributes 21,
    // while -300,000 is dropped before twice sees it.
    return B::foldlPrime([](T a, T x) { return a + x; }, T(0),
                         B::map([](T x) { return twice(x); },
                                B::filter([](T x) { return keep(x); }, Data::Raduda::Generic::stream(input<T, 0>()))));
  });
}
template <class T>
void sumMapFilterLoop(benchmark::State& state) {
  measure(state, [] {
    T acc = 0;
    for (T x : vinput<T, 0>())
      if (keep(x)) acc += twice(x);
    return acc;
  });
}

// The largest by the value modulo 1000, the first among equals.
template <class T>
Data::Ord::Ordering byLow(T a, T b) {
  // The inputs are whole numbers even as doubles, so the cast loses nothing. The remainder keeps
  // the sign of its operand and lies between -999 and 999: 1,999 ranks above 5,000 (999 against
  // 0), and -1 ranks below both.
  const auto la = static_cast<Int>(a) % 1000, lb = static_cast<Int>(b) % 1000;
  return la < lb ? Data::Ord::LT : la > lb ? Data::Ord::GT : Data::Ord::EQ;
}
template <class T>
void maximumBy(benchmark::State& state) {
  measure(state, [] { return S::maximumBy([](T a, T b) { return byLow(a, b); }, input<T, 0>()); });
}
template <class T>
void maximumByLoop(benchmark::State& state) {
  measure(state, [] {
    const auto& x = vinput<T, 0>();
    // Needs a non-empty input, since the first element is the starting candidate.
    T best = x[0];
    // Replaces the candidate on a strict GT, so among elements of equal rank the earliest stays.
    for (std::size_t i = 1; i < x.size(); ++i)
      if (byLow(x[i], best) == Data::Ord::GT) best = x[i];
    return best;
  });
}

// Equal arrays in different blocks, walked to the end.
template <class T>
const S::Raduda<T>& twin() {
  // Made once through force and kept, so the comparison reads two blocks of memory and not one
  // block twice.
  static S::Raduda<T> v = S::force(input<T, 0>());
  return v;
}
template <class T>
const std::vector<T>& vtwin() {
  static std::vector<T> v = vinput<T, 0>();
  return v;
}
template <class T>
void eqBy(benchmark::State& state) {
  // The contents are equal, so no mismatch ends the comparison early and the row times the full
  // length.
  measure(state, [] { return S::eqBy([](T a, T b) { return a == b; }, input<T, 0>(), twin<T>()); });
}
template <class T>
void eqByLoop(benchmark::State& state) {
  measure(state, [] {
    const auto &x = vinput<T, 0>(), &y = vtwin<T>();
    // Besides settling unequal lengths at once, this makes the length of x a valid bound for y in
    // the loop.
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (!(x[i] == y[i])) return false;
    return true;
  });
}

// Registers four rows for each name: the array version and its loop, first for integers and then
// for doubles. A new benchmark therefore needs two templates, name and nameLoop, that accept both
// element types.
#define ROWS(name)                                                             \
  BENCHMARK(name<Int>)->Unit(benchmark::kMillisecond);                          \
  BENCHMARK(name##Loop<Int>)->Unit(benchmark::kMillisecond);                    \
  BENCHMARK(name<double>)->Unit(benchmark::kMillisecond);                       \
  BENCHMARK(name##Loop<double>)->Unit(benchmark::kMillisecond);

ROWS(generate)
ROWS(replicate)
ROWS(fromListN)
ROWS(bulkUpdate)
ROWS(map)
ROWS(zipWith3)
ROWS(filter)
ROWS(foldlPrime)
ROWS(scanlPrime)
ROWS(sumMapFilter)
ROWS(maximumBy)
ROWS(eqBy)

}  // namespace

BENCHMARK_MAIN();
