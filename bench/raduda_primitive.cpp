// Primitive-element arrays of 64-bit integers against hand-written loops over
// std::vector in the same binary, 10^7 elements. Pipelines that end in a
// number run through bundles (one loop, no array); the others build one
// primitive array. The counter "allocs" is the number of heap allocations per
// run.
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Primitive.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "support/ArrayInputs.hpp"
#include "support/HandLoops.hpp"

namespace {

using namespace tarnik;
namespace P = Data::Raduda::Primitive;
namespace B = Data::Raduda::Fusion::Bundle;
namespace G = Data::Raduda::Generic;
using Int = std::int64_t;
using Array = P::Raduda<Int>;

// sum (map mix (filter keep (enumFromN 0 n))).
void sumMapFilter(benchmark::State& state) {
  // Hidden from the optimiser and captured by value. With a known bound, a sum over a counted
  // range could be worked out in part at compile time.
  const Int n = opaque(size);
  measure(state, [n] {
    // The elements come from a counter starting at 0 with step 1, not from a stored array, so this
    // pipeline reads no input memory.
    return B::foldlPrime([](Int a, Int x) { return a + x; }, Int{0},
                         B::map([](Int x) { return mix(x); }, B::filter([](Int x) { return keep(x); }, B::enumFromStepN(Int{0}, Int{1}, n))));
  });
}
BENCHMARK(sumMapFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(sumMapFilterLoop)->Unit(benchmark::kMillisecond);

void zipWith3(benchmark::State& state) {
  measure(state, [] { return P::zipWith3([](Int a, Int b, Int c) { return mix3(a, b, c); }, xs<Array>(), ys<Array>(), zs<Array>()).length; });
}
BENCHMARK(zipWith3)->Unit(benchmark::kMillisecond);
BENCHMARK(zipWith3Loop<Array>)->Unit(benchmark::kMillisecond);

void scanlPrime(benchmark::State& state) {
  // A scan that includes its seed: from 0, the inputs 1, 2, 3 give 0, 1, 3, 6, one element more
  // than the input.
  measure(state, [] { return P::scanlPrime([](Int a, Int x) { return a + x; }, Int{0}, xs<Array>()).length; });
}
BENCHMARK(scanlPrime)->Unit(benchmark::kMillisecond);
void postscanlPrime(benchmark::State& state) {
  // This scan leaves the seed out, so 1, 2, 3 give 1, 3, 6 and the length equals that of the
  // input. The loop below is the yardstick for both scans.
  measure(state, [] { return P::postscanlPrime([](Int a, Int x) { return a + x; }, Int{0}, xs<Array>()).length; });
}
BENCHMARK(postscanlPrime)->Unit(benchmark::kMillisecond);
BENCHMARK(scanlLoop<Array>)->Unit(benchmark::kMillisecond);

// foldl' over map, fused through the array's bundle.
void foldlOverMap(benchmark::State& state) {
  // Unlike sumMapFilter, this fold streams a stored array, so reading memory is part of its time.
  measure(state, [] { return B::foldlPrime([](Int a, Int x) { return a ^ x; }, Int{0}, B::map([](Int x) { return mix(x); }, G::stream(xs<Array>()))); });
}
BENCHMARK(foldlOverMap)->Unit(benchmark::kMillisecond);
BENCHMARK(foldlOverMapLoop<Array>)->Unit(benchmark::kMillisecond);

void unstablePartition(benchmark::State& state) {
  // The call yields a pair, and the length of its first half stands for the result; both halves
  // are released when the expression ends.
  measure(state, [] { return P::unstablePartition([](Int x) { return keep(x); }, xs<Array>()).first.length; });
}
BENCHMARK(unstablePartition)->Unit(benchmark::kMillisecond);
BENCHMARK(unstablePartitionLoop<Array>)->Unit(benchmark::kMillisecond);

void fromListN(benchmark::State& state) {
  measure(state, [] { return P::fromListN(size, vx<Array>()).length; });
}
BENCHMARK(fromListN)->Unit(benchmark::kMillisecond);
void fromListNLoop(benchmark::State& state) {
  measure(state, [] {
    // The source must hold at least size elements. Random-access iterators let the constructor
    // work out the length first and allocate once.
    std::vector<Int> r(vx<Array>().begin(), vx<Array>().begin() + size);
    benchmark::DoNotOptimize(r.data());
    return r.size();
  });
}
BENCHMARK(fromListNLoop)->Unit(benchmark::kMillisecond);

void append(benchmark::State& state) {
  measure(state, [] { return P::opPlusPlus(xs<Array>(), ys<Array>()).length; });
}
BENCHMARK(append)->Unit(benchmark::kMillisecond);
void appendLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<Int> r;
    // Room for both halves at once. Without it the second insert could reallocate and copy the
    // first half again.
    r.reserve(vx<Array>().size() + vy<Array>().size());
    r.insert(r.end(), vx<Array>().begin(), vx<Array>().end());
    r.insert(r.end(), vy<Array>().begin(), vy<Array>().end());
    return r.size();
  });
}
BENCHMARK(appendLoop)->Unit(benchmark::kMillisecond);

// concat of 1000 arrays of 10^4 elements.
const std::vector<Array>& pieces() {
  static std::vector<Array> v = [] {
    std::vector<Array> out;
    // Piece k covers the elements from k * 10,000 up to (k + 1) * 10,000, so the last one, k =
    // 999, ends at 10^7 and the source must be at least that long. The pieces are adjacent, and
    // joined in order they give back that prefix.
    for (Int k = 0; k < 1000; ++k) out.push_back(P::slice(k * 10'000, 10'000, xs<Array>()));
    return out;
  }();
  return v;
}
void concat(benchmark::State& state) {
  measure(state, [] { return P::concat(pieces()).length; });
}
BENCHMARK(concat)->Unit(benchmark::kMillisecond);
void concatLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<Int> r;
    r.reserve(size);
    for (Int k = 0; k < 1000; ++k) r.insert(r.end(), vx<Array>().begin() + k * 10'000, vx<Array>().begin() + (k + 1) * 10'000);
    return r.size();
  });
}
BENCHMARK(concatLoop)->Unit(benchmark::kMillisecond);

// 10^5 updates at scattered positions.
const std::vector<std::pair<Int, Int>>& updates() {
  static std::vector<std::pair<Int, Int>> v = [] {
    std::vector<std::pair<Int, Int>> out;
    // The remainder keeps each index in range. With a size of 10^7, k = 0, 1, 2 give 0, 7,654,321
    // and 5,308,642, and no index repeats because the multiplier shares no factor with 10^7. The
    // largest product is below 10^12, far from overflowing.
    for (Int k = 0; k < 100'000; ++k) out.emplace_back((k * 7'654'321) % size, k);
    return out;
  }();
  return v;
}
void bulkUpdate(benchmark::State& state) {
  measure(state, [] { return P::opSlashSlash(xs<Array>(), updates()).length; });
}
BENCHMARK(bulkUpdate)->Unit(benchmark::kMillisecond);
void bulkUpdateLoop(benchmark::State& state) {
  measure(state, [] {
    // A fresh copy for each run, since the shared input must stay unchanged; the full copy is thus
    // part of the time.
    std::vector<Int> r(vx<Array>());
    // Updates apply in list order, so a later pair would win over an earlier one with the same
    // index.
    for (auto [i, x] : updates()) r[static_cast<std::size_t>(i)] = x;
    return r.size();
  });
}
BENCHMARK(bulkUpdateLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
