// Unboxed arrays against hand-written loops over std::vector in the same
// binary, 10^7 elements (zip and unzip also at 10^3: they take constant
// time). The counter "allocs" is the number of heap allocations per run.
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Unboxed.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/ArrayInputs.hpp"
#include "support/HandLoops.hpp"

namespace {

using namespace tarnik;
namespace U = Data::Raduda::Unboxed;
namespace B = Data::Raduda::Fusion::Bundle;
namespace G = Data::Raduda::Generic;
using Int = std::int64_t;
using Ints = U::Raduda<Int>;
using Doubles = U::Raduda<double>;

// Times operations on unboxed arrays, among them zip, generate, scan, partition and map, against
// loops over std::vector. ds here holds the doubles 0.5 * i and vd the same values as a vector;
// both are built on first use and kept. The other inputs, some of the hand loops and measure come
// from the support headers. Each lambda passed to measure in these functions returns a single
// number, such as a length or a sum, and not the array itself.
const Doubles& ds() {
  static Doubles v = U::generate(opaque(size), [](Int i) { return 0.5 * static_cast<double>(i); });
  return v;
}
const std::vector<double>& vd() {
  static std::vector<double> v = vectorOf(ds());
  return v;
}

// zip and unzip: a record of views, whatever the length.
void zipPairs(benchmark::State& state) {
  const Int n = state.range(0);
  // Both inputs are cut to n before measure is called, so only zip and length are inside the
  // measured lambda.
  const Ints a = U::take(n, xs<Ints>());
  const Doubles b = U::take(n, ds());
  measure(state, [&] { return U::length(U::zip(a, b)); });
}
// No unit is set, so times appear in the library's default, nanoseconds, which suits an operation
// that takes constant time. The two lengths should give about the same figure.
BENCHMARK(zipPairs)->Arg(1000)->Arg(size);
void unzipPairs(benchmark::State& state) {
  const auto zipped = U::zip(U::take(state.range(0), xs<Ints>()), ds());
  measure(state, [&] { return U::length(U::unzip(zipped).second); });
}
BENCHMARK(unzipPairs)->Arg(1000)->Arg(size);

// Building an array of pairs: one allocation per component array.
void generatePairs(benchmark::State& state) {
  const Int n = opaque(size);
  // Index 3 gives the pair {3, 1.5}.
  measure(state, [n] { return U::length(U::generate(n, [](Int i) { return std::pair<Int, double>{i, 0.5 * static_cast<double>(i)}; })); });
}
BENCHMARK(generatePairs)->Unit(benchmark::kMillisecond);
void generatePairsLoop(benchmark::State& state) {
  const Int n = opaque(size);
  measure(state, [n] {
    // The vectors are zero-filled on construction and then overwritten, so each element is written
    // twice.
    std::vector<Int> a(static_cast<std::size_t>(n));
    std::vector<double> b(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) {
      a[static_cast<std::size_t>(i)] = i;
      b[static_cast<std::size_t>(i)] = 0.5 * static_cast<double>(i);
    }
    return a.size() + b.size();
  });
}
BENCHMARK(generatePairsLoop)->Unit(benchmark::kMillisecond);

// Every pair of a zipped array, read in a loop.
void readZipped(benchmark::State& state) {
  // Zipped once outside the lambda, so the measured work is only the indexing and the sum.
  const auto zipped = U::zip(xs<Ints>(), ds());
  measure(state, [&] {
    double acc = 0;
    for (Int i = 0, n = U::length(zipped); i < n; ++i) {
      // unsafeIndex is given only indices from 0 to length - 1, which the loop bound ensures.
      const auto [x, d] = U::unsafeIndex(zipped, i);
      acc += static_cast<double>(x) * d;
    }
    return acc;
  });
}
BENCHMARK(readZipped)->Unit(benchmark::kMillisecond);
void readZippedLoop(benchmark::State& state) {
  const std::vector<Int>& x = vx<Ints>();
  const std::vector<double>& d = vd();
  measure(state, [&] {
    double acc = 0;
    // Taking the shorter length keeps both subscripts in range whatever the inputs' sizes.
    const std::size_t n = std::min(x.size(), d.size());
    for (std::size_t i = 0; i < n; ++i) acc += static_cast<double>(x[i]) * d[i];
    return acc;
  });
}
BENCHMARK(readZippedLoop)->Unit(benchmark::kMillisecond);

// sum (map mix (filter keep (enumFromN 0 n))): one fused loop.
void sumMapFilter(benchmark::State& state) {
  const Int n = opaque(size);
  measure(state, [n] {
    // The filter is innermost, so keep tests the raw number and mix runs only on those that pass.
    // Swapping the two would change the sum.
    return B::foldlPrime([](Int a, Int x) { return a + x; }, Int{0},
                         B::map([](Int x) { return mix(x); },
                                B::filter([](Int x) { return keep(x); }, B::enumFromStepN(Int{0}, Int{1}, n))));
  });
}
BENCHMARK(sumMapFilter)->Unit(benchmark::kMillisecond);
// The hand loop comes from a support header and is registered straight after its counterpart, so
// the two rows stand next to each other in the report.
BENCHMARK(sumMapFilterLoop)->Unit(benchmark::kMillisecond);

void zipWith3(benchmark::State& state) {
  // The lambda around mix3 has a type of its own, so the call can be inlined without first
  // resolving a function pointer.
  measure(state, [] { return U::length(U::zipWith3([](Int a, Int b, Int c) { return mix3(a, b, c); }, xs<Ints>(), ys<Ints>(), zs<Ints>())); });
}
BENCHMARK(zipWith3)->Unit(benchmark::kMillisecond);
BENCHMARK(zipWith3Loop<Ints>)->Unit(benchmark::kMillisecond);

void scanlPrime(benchmark::State& state) {
  measure(state, [] { return U::length(U::scanlPrime([](Int a, Int x) { return a + x; }, Int{0}, xs<Ints>())); });
}
BENCHMARK(scanlPrime)->Unit(benchmark::kMillisecond);
BENCHMARK(scanlLoop<Ints>)->Unit(benchmark::kMillisecond);

// foldl' over map, fused through the array's stream.
void foldlOverMap(benchmark::State& state) {
  measure(state, [] {
    // Combining with exclusive or makes the result depend on every element, yet it cannot overflow
    // however long the array is.
    return B::foldlPrime([](Int a, Int x) { return a ^ x; }, Int{0}, B::map([](Int x) { return mix(x); }, G::stream(xs<Ints>())));
  });
}
BENCHMARK(foldlOverMap)->Unit(benchmark::kMillisecond);
BENCHMARK(foldlOverMapLoop<Ints>)->Unit(benchmark::kMillisecond);

void unstablePartition(benchmark::State& state) {
  // Only the length of the first part is returned, which is the number of elements that keep
  // accepts.
  measure(state, [] { return U::length(U::unstablePartition([](Int x) { return keep(x); }, xs<Ints>()).first); });
}
BENCHMARK(unstablePartition)->Unit(benchmark::kMillisecond);
BENCHMARK(unstablePartitionLoop<Ints>)->Unit(benchmark::kMillisecond);

// map over a zipped pair array, into an array of doubles.
void mapZipped(benchmark::State& state) {
  const auto zipped = U::zip(xs<Ints>(), ds());
  measure(state, [&] {
    // Takes pairs and returns plain doubles, so the input has two component arrays and the result
    // only one.
    return U::length(U::map([](const std::pair<Int, double>& p) { return static_cast<double>(p.first) + p.second; }, zipped));
  });
}
BENCHMARK(mapZipped)->Unit(benchmark::kMillisecond);
void mapZippedLoop(benchmark::State& state) {
  const std::vector<Int>& x = vx<Ints>();
  const std::vector<double>& d = vd();
  measure(state, [&] {
    const std::size_t n = std::min(x.size(), d.size());
    // As in generatePairsLoop, the vector is zeroed before the loop fills it.
    std::vector<double> r(n);
    for (std::size_t i = 0; i < n; ++i) r[i] = static_cast<double>(x[i]) + d[i];
    return r.size();
  });
}
BENCHMARK(mapZippedLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
