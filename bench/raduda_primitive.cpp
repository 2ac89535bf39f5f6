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

#include "support/BenchSize.hpp"
#include "support/CountedMallocs.hpp"

namespace {

using namespace tarnik;
namespace P = Data::Raduda::Primitive;
namespace B = Data::Raduda::Fusion::Bundle;
namespace G = Data::Raduda::Generic;
using Int = std::int64_t;
using Array = P::Raduda<Int>;
const Int size = benchElements(10'000'000);

Int opaque(Int x) {
  benchmark::DoNotOptimize(x);
  return x;
}
Int mix(Int x) { return x * 3 + 1; }
bool keep(Int x) { return (x & 3) != 0; }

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

const Array& xs() {
  static Array v = P::generate(opaque(size), [](Int i) { return i * 3; });
  return v;
}
const Array& ys() {
  static Array v = P::generate(opaque(size), [](Int i) { return i ^ 0x55; });
  return v;
}
const Array& zs() {
  static Array v = P::generate(opaque(size), [](Int i) { return i >> 2; });
  return v;
}
std::vector<Int> vectorOf(const Array& a) {
  auto s = P::toSpan(a);
  return {s.begin(), s.end()};
}
const std::vector<Int>& vx() {
  static std::vector<Int> v = vectorOf(xs());
  return v;
}
const std::vector<Int>& vy() {
  static std::vector<Int> v = vectorOf(ys());
  return v;
}
const std::vector<Int>& vz() {
  static std::vector<Int> v = vectorOf(zs());
  return v;
}

// sum (map mix (filter keep (enumFromN 0 n))).
void sumMapFilter(benchmark::State& state) {
  const Int n = opaque(size);
  measure(state, [n] {
    return B::foldlPrime([](Int a, Int x) { return a + x; }, Int{0},
                         B::map([](Int x) { return mix(x); }, B::filter([](Int x) { return keep(x); }, B::enumFromStepN(Int{0}, Int{1}, n))));
  });
}
BENCHMARK(sumMapFilter)->Unit(benchmark::kMillisecond);
void sumMapFilterLoop(benchmark::State& state) {
  const Int n = opaque(size);
  measure(state, [n] {
    Int acc = 0;
    for (Int x = 0; x < n; ++x)
      if (keep(x)) acc += mix(x);
    return acc;
  });
}
BENCHMARK(sumMapFilterLoop)->Unit(benchmark::kMillisecond);

Int mix3(Int a, Int b, Int c) { return a * 5 + (b ^ c); }
void zipWith3(benchmark::State& state) {
  measure(state, [] { return P::zipWith3([](Int a, Int b, Int c) { return mix3(a, b, c); }, xs(), ys(), zs()).length; });
}
BENCHMARK(zipWith3)->Unit(benchmark::kMillisecond);
void zipWith3Loop(benchmark::State& state) {
  measure(state, [] {
    const std::size_t n = std::min({vx().size(), vy().size(), vz().size()});
    std::vector<Int> r(n);
    for (std::size_t i = 0; i < n; ++i) r[i] = mix3(vx()[i], vy()[i], vz()[i]);
    return r.size();
  });
}
BENCHMARK(zipWith3Loop)->Unit(benchmark::kMillisecond);

void scanlPrime(benchmark::State& state) {
  measure(state, [] { return P::scanlPrime([](Int a, Int x) { return a + x; }, Int{0}, xs()).length; });
}
BENCHMARK(scanlPrime)->Unit(benchmark::kMillisecond);
void postscanlPrime(benchmark::State& state) {
  measure(state, [] { return P::postscanlPrime([](Int a, Int x) { return a + x; }, Int{0}, xs()).length; });
}
BENCHMARK(postscanlPrime)->Unit(benchmark::kMillisecond);
void scanlLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<Int> r(vx().size() + 1);
    Int acc = 0;
    r[0] = acc;
    for (std::size_t i = 0; i < vx().size(); ++i) r[i + 1] = acc += vx()[i];
    return r.size();
  });
}
BENCHMARK(scanlLoop)->Unit(benchmark::kMillisecond);

// foldl' over map, fused through the array's bundle.
void foldlOverMap(benchmark::State& state) {
  measure(state, [] { return B::foldlPrime([](Int a, Int x) { return a ^ x; }, Int{0}, B::map([](Int x) { return mix(x); }, G::stream(xs()))); });
}
BENCHMARK(foldlOverMap)->Unit(benchmark::kMillisecond);
void foldlOverMapLoop(benchmark::State& state) {
  measure(state, [] {
    Int acc = 0;
    for (Int x : vx()) acc ^= mix(x);
    return acc;
  });
}
BENCHMARK(foldlOverMapLoop)->Unit(benchmark::kMillisecond);

void unstablePartition(benchmark::State& state) {
  measure(state, [] { return P::unstablePartition([](Int x) { return keep(x); }, xs()).first.length; });
}
BENCHMARK(unstablePartition)->Unit(benchmark::kMillisecond);
void unstablePartitionLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<Int> r(vx());
    return std::partition(r.begin(), r.end(), keep) - r.begin();
  });
}
BENCHMARK(unstablePartitionLoop)->Unit(benchmark::kMillisecond);

void fromListN(benchmark::State& state) {
  measure(state, [] { return P::fromListN(size, vx()).length; });
}
BENCHMARK(fromListN)->Unit(benchmark::kMillisecond);
void fromListNLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<Int> r(vx().begin(), vx().begin() + size);
    benchmark::DoNotOptimize(r.data());
    return r.size();
  });
}
BENCHMARK(fromListNLoop)->Unit(benchmark::kMillisecond);

void append(benchmark::State& state) {
  measure(state, [] { return P::opPlusPlus(xs(), ys()).length; });
}
BENCHMARK(append)->Unit(benchmark::kMillisecond);
void appendLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<Int> r;
    r.reserve(vx().size() + vy().size());
    r.insert(r.end(), vx().begin(), vx().end());
    r.insert(r.end(), vy().begin(), vy().end());
    return r.size();
  });
}
BENCHMARK(appendLoop)->Unit(benchmark::kMillisecond);

// concat of 1000 arrays of 10^4 elements.
const std::vector<Array>& pieces() {
  static std::vector<Array> v = [] {
    std::vector<Array> out;
    for (Int k = 0; k < 1000; ++k) out.push_back(P::slice(k * 10'000, 10'000, xs()));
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
    for (Int k = 0; k < 1000; ++k) r.insert(r.end(), vx().begin() + k * 10'000, vx().begin() + (k + 1) * 10'000);
    return r.size();
  });
}
BENCHMARK(concatLoop)->Unit(benchmark::kMillisecond);

// 10^5 updates at scattered positions.
const std::vector<std::pair<Int, Int>>& updates() {
  static std::vector<std::pair<Int, Int>> v = [] {
    std::vector<std::pair<Int, Int>> out;
    for (Int k = 0; k < 100'000; ++k) out.emplace_back((k * 7'654'321) % size, k);
    return out;
  }();
  return v;
}
void bulkUpdate(benchmark::State& state) {
  measure(state, [] { return P::opSlashSlash(xs(), updates()).length; });
}
BENCHMARK(bulkUpdate)->Unit(benchmark::kMillisecond);
void bulkUpdateLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<Int> r(vx());
    for (auto [i, x] : updates()) r[static_cast<std::size_t>(i)] = x;
    return r.size();
  });
}
BENCHMARK(bulkUpdateLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
