// Generic array transformations on a strict array of 64-bit integers against
// hand-written loops over the same data in the same binary: zipWith3 of three
// 10^7-element arrays, backpermute, reverse, and concatMap with short
// results. The counter "allocs" is the number of heap allocations per run.
#include <Data/Raduda/Generic.hpp>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "support/CountedAllocations.hpp"
#include "support/StrictIntArrays.hpp"

namespace {

namespace G = Data::Raduda::Generic;
// Times generic array functions against loops that fill a fresh array by hand. The inputs are
// function-local statics, filled on first use and then shared by the benchmarks, which only read
// them. Each benchmark gives measure a lambda returning a whole IntVector, and measure makes its
// contents observable, then drops it. An IntVector is used here as a shared block with an offset
// and a length, so a slice can point into another array's block.
constexpr Int size = 10'000'000;

Int opaque(Int x) {
  benchmark::DoNotOptimize(x);
  return x;
}

// f is a plain function pointer, which the callers' lambdas convert to because they capture
// nothing.
IntVector make(Int n, Int (*f)(Int)) {
  IntVector v{std::shared_ptr<Int[]>(new Int[static_cast<std::size_t>(n)]), 0, n};
  for (Int i = 0; i < n; ++i) v.block[static_cast<std::size_t>(i)] = f(i);
  return v;
}
// Element i lies at block[off + i], so loops go through this pointer to respect the offset. It is
// valid only while some owner keeps the block alive.
const Int* data(const IntVector& v) { return v.block.get() + v.off; }

template <class F>
void measure(benchmark::State& state, F run) {
  long before = allocations.load();
  for (auto _ : state) {
    auto r = run();
    // Letting the pointer escape and then clobbering memory forces the stores into the array to
    // happen. r dies at the end of each pass, so freeing the result is part of the measured time.
    benchmark::DoNotOptimize(r.block.get());
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before) / state.iterations());
}

// The elements start uninitialised, so a caller must write all n before reading any. The array and
// the shared_ptr's control block are separate allocations.
IntVector fresh(Int n) { return {std::shared_ptr<Int[]>(new Int[static_cast<std::size_t>(n)]), 0, n}; }

const IntVector& xs() {
  static IntVector v = make(opaque(size), [](Int i) { return i * 3; });
  return v;
}
const IntVector& ys() {
  static IntVector v = make(opaque(size), [](Int i) { return i ^ 0x55; });
  return v;
}
const IntVector& zs() {
  static IntVector v = make(opaque(size), [](Int i) { return i >> 2; });
  return v;
}
// A scattered permutation of 0..size-1.
const IntVector& perm() {
  // The multiplier ends in 1, so it shares no factor with 10^7 and no index repeats: 0, 7654321,
  // 5308642 and so on. The largest product is below 10^14, well within 64 bits.
  static IntVector v = make(opaque(size), [](Int i) { return (i * 7'654'321) % size; });
  return v;
}
// Short lengths 0, 1, 2 for concatMap.
const IntVector& shorts() {
  static IntVector v = make(opaque(size), [](Int i) { return i % 3; });
  return v;
}

Int mix3(Int a, Int b, Int c) { return a * 5 + (b ^ c); }

void zipWith3Generic(benchmark::State& state) {
  measure(state, [] { return G::zipWith3<IntVector>(mix3, xs(), ys(), zs()); });
}
BENCHMARK(zipWith3Generic)->Unit(benchmark::kMillisecond);

void zipWith3Loop(benchmark::State& state) {
  measure(state, [] {
    const Int n = std::min(xs().len, std::min(ys().len, zs().len));
    IntVector r = fresh(n);
    const Int *a = data(xs()), *b = data(ys()), *c = data(zs());
    for (Int i = 0; i < n; ++i) r.block[static_cast<std::size_t>(i)] = mix3(a[i], b[i], c[i]);
    return r;
  });
}
BENCHMARK(zipWith3Loop)->Unit(benchmark::kMillisecond);

void backpermuteGeneric(benchmark::State& state) {
  measure(state, [] { return G::backpermute(xs(), perm()); });
}
BENCHMARK(backpermuteGeneric)->Unit(benchmark::kMillisecond);

void backpermuteLoop(benchmark::State& state) {
  measure(state, [] {
    const Int n = xs().len;
    const Int m = perm().len;
    IntVector r = fresh(m);
    const Int *v = data(xs()), *ix = data(perm());
    for (Int k = 0; k < m; ++k) {
      Int j = ix[k];
      // The index is checked before it is used. perm() holds only values in range, so the branch
      // is never taken, but its cost is part of the loop.
      if (j < 0 || j >= n) std::abort();
      r.block[static_cast<std::size_t>(k)] = v[j];
    }
    return r;
  });
}
BENCHMARK(backpermuteLoop)->Unit(benchmark::kMillisecond);

void reverseGeneric(benchmark::State& state) {
  measure(state, [] { return G::reverse(xs()); });
}
BENCHMARK(reverseGeneric)->Unit(benchmark::kMillisecond);

void reverseLoop(benchmark::State& state) {
  measure(state, [] {
    const Int n = xs().len;
    IntVector r = fresh(n);
    const Int* v = data(xs());
    for (Int k = 0; k < n; ++k) r.block[static_cast<std::size_t>(k)] = v[n - 1 - k];
    return r;
  });
}
BENCHMARK(reverseLoop)->Unit(benchmark::kMillisecond);

// Each element k gives the array of its first k % 3 successors' ... (a slice
// of a shared source, so no allocation per element).
void concatMapGeneric(benchmark::State& state) {
  measure(state, [] {
    const IntVector& src = xs();
    // k is at most 2, so a slice reaches no further than elements 7 and 8 of xs(), which are 21
    // and 24. Copying src.block shares ownership and copies no elements.
    return G::concatMap([&src](Int k) { return IntVector{src.block, src.off + 7, k}; }, shorts());
  });
}
BENCHMARK(concatMapGeneric)->Unit(benchmark::kMillisecond);

void concatMapLoop(benchmark::State& state) {
  measure(state, [] {
    const Int* src = data(xs());
    const Int* s = data(shorts());
    const Int n = shorts().len;
    std::vector<Int> out;
    // The total length is not known beforehand, so out grows as it goes; here it ends at 9,999,999
    // elements. The copy below then moves them into a block of exactly that size.
    for (Int i = 0; i < n; ++i) out.insert(out.end(), src + 7, src + 7 + s[i]);
    IntVector r = fresh(static_cast<Int>(out.size()));
    std::copy(out.begin(), out.end(), r.block.get());
    return r;
  });
}
BENCHMARK(concatMapLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
