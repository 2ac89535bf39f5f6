#pragma once
// The hand loops over std::vector copies of the inputs that the array layout
// benchmarks measure themselves against, once for every layout (A names the
// layout whose inputs are copied; the elements are the same for all).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ArrayInputs.hpp"

template <class A>
void zipWith3Loop(benchmark::State& state) {
  const std::vector<std::int64_t>&x = vx<A>(), &y = vy<A>(), &z = vz<A>();
  measure(state, [&] {
    const std::size_t n = std::min({x.size(), y.size(), z.size()});
    std::vector<std::int64_t> r(n);
    for (std::size_t i = 0; i < n; ++i) r[i] = mix3(x[i], y[i], z[i]);
    return r.size();
  });
}

template <class A>
void scanlLoop(benchmark::State& state) {
  const std::vector<std::int64_t>& x = vx<A>();
  measure(state, [&] {
    std::vector<std::int64_t> r(x.size() + 1);
    std::int64_t acc = 0;
    r[0] = acc;
    for (std::size_t i = 0; i < x.size(); ++i) r[i + 1] = acc += x[i];
    return r.size();
  });
}

template <class A>
void foldlOverMapLoop(benchmark::State& state) {
  measure(state, [] {
    std::int64_t acc = 0;
    for (std::int64_t x : vx<A>()) acc ^= mix(x);
    return acc;
  });
}

template <class A>
void unstablePartitionLoop(benchmark::State& state) {
  measure(state, [] {
    std::vector<std::int64_t> r(vx<A>());
    return std::partition(r.begin(), r.end(), keep) - r.begin();
  });
}

inline void sumMapFilterLoop(benchmark::State& state) {
  const std::int64_t n = opaque(size);
  measure(state, [n] {
    std::int64_t acc = 0;
    for (std::int64_t x = 0; x < n; ++x)
      if (keep(x)) acc += mix(x);
    return acc;
  });
}
