#pragma once
// What the benchmarks of the unboxed-kind array layouts share: a value the
// optimiser cannot see through, the element functions of their pipelines,
// the 10^7-element integer inputs (as arrays of the program's type A and as
// std::vector copies), and a run loop that reports the heap allocations per
// run. It counts the program's allocations: include it in one file of a
// program.

#include <Data/Raduda/Generic.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "BenchSize.hpp"
#include "CountedMallocs.hpp"
#include "Measure.hpp"

const std::int64_t size = benchElements(10'000'000);

template <class T>
T opaque(T x) {
  benchmark::DoNotOptimize(x);
  return x;
}
inline std::int64_t mix(std::int64_t x) { return x * 3 + 1; }
inline std::int64_t mix3(std::int64_t a, std::int64_t b, std::int64_t c) { return a * 5 + (b ^ c); }
inline bool keep(std::int64_t x) { return (x & 3) != 0; }

// Three integer arrays of `size` elements, each built once.
template <class A>
const A& xs() {
  static A v = tarnik::Data::Raduda::Generic::generate<A>(opaque(size), [](std::int64_t i) { return i * 3; });
  return v;
}
template <class A>
const A& ys() {
  static A v = tarnik::Data::Raduda::Generic::generate<A>(opaque(size), [](std::int64_t i) { return i ^ 0x55; });
  return v;
}
template <class A>
const A& zs() {
  static A v = tarnik::Data::Raduda::Generic::generate<A>(opaque(size), [](std::int64_t i) { return i >> 2; });
  return v;
}

// The elements of an array, copied into a vector.
template <class A>
auto vectorOf(const A& a) {
  namespace G = tarnik::Data::Raduda::Generic;
  std::vector<std::decay_t<decltype(G::unsafeIndex(a, 0))>> v;
  v.reserve(static_cast<std::size_t>(G::length(a)));
  for (std::int64_t i = 0, n = G::length(a); i < n; ++i) v.push_back(G::unsafeIndex(a, i));
  return v;
}
template <class A>
const std::vector<std::int64_t>& vx() {
  static std::vector<std::int64_t> v = vectorOf(xs<A>());
  return v;
}
template <class A>
const std::vector<std::int64_t>& vy() {
  static std::vector<std::int64_t> v = vectorOf(ys<A>());
  return v;
}
template <class A>
const std::vector<std::int64_t>& vz() {
  static std::vector<std::int64_t> v = vectorOf(zs<A>());
  return v;
}
