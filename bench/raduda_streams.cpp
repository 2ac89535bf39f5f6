// Fused stream pipelines in the identity monad against hand-written loops over
// the same data, 10^7 elements each, and the same zip through bundles. The
// counter "allocs" is the number of heap allocations per run of the pipeline.
#include <Data/Raduda/Fusion/Bundle/Monadic.hpp>
#include <Data/Raduda/Fusion/Stream/Monadic.hpp>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

using namespace tarnik;

namespace {

// Times fused stream and bundle pipelines beside hand-written loops that compute the same sums.
// Each timed benchmark hides its size behind opaque and hands measure a lambda that builds its
// whole pipeline again and folds it down to one Int. The replaced operator new functions below add
// to this counter, and measure reads it before and after its loop, so the difference belongs to
// that benchmark. checkResults, registered last, runs pipelines and loops side by side and reports
// an error where they disagree.
std::atomic<long> allocations{0};

}  // namespace

// Counting replacements of the global allocation functions.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// The default operator new[] forwards here, so array allocations are counted as well. The count
// covers the whole process, which is why measure works with differences.
void* operator new(std::size_t n) {
  // Relaxed order is enough because the counter guards no other data; only the total matters.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
  // asks for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t align = static_cast<std::size_t>(a);
  // aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 100 bytes
  // at alignment 64 become 128.
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
// Blocks from malloc and from aligned_alloc are both released with free, so the four forms of
// delete need not know which operator new made the block.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

namespace S = Data::Raduda::Fusion::Stream::Monadic;
namespace B = Data::Raduda::Fusion::Bundle::Monadic;
using Data::Raduda::Fusion::Util::Id;
using Int = std::int64_t;

// The sizes and constants come from outside the optimizer's view, and the
// functions are not sums it could work out in closed form.
Int opaque(Int x) {
  benchmark::DoNotOptimize(x);
  return x;
}
// Folds higher bits into the low ones, so the parity of the result is not simply that of x:
// mix(10) is 10 ^ 1 = 11, and an even input passes the odd filter.
Int mix(Int x) { return x ^ (x >> 3); }

// run must return a value that depends on the whole computation, since handing it to DoNotOptimize
// is what keeps the work from being dropped as dead code.
template <class F>
void measure(benchmark::State& state, F run) {
  long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(run());
  // The cast comes before the division, so the average keeps its fraction: 5 allocations over 2
  // iterations show as 2.5.
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before) / state.iterations());
}

// foldl' (+) 0 (filter odd (map mix (enumFromStepN 0 1 n)))
void mapFilterFoldStream(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    auto s = S::enumFromStepN<Id>(Int{0}, Int{1}, n);
    auto m = S::map([](Int x) { return mix(x); }, s);
    auto f = S::filter([](Int x) { return (x & 1) != 0; }, m);
    return S::foldlPrime([](Int a, Int x) { return a + x; }, Int{0}, f);
  });
}
BENCHMARK(mapFilterFoldStream)->Unit(benchmark::kMillisecond);

void mapFilterFoldLoop(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    Int acc = 0;
    for (Int x = 0; x < n; ++x) {
      Int y = mix(x);
      if ((y & 1) != 0) acc += y;
    }
    return acc;
  });
}
BENCHMARK(mapFilterFoldLoop)->Unit(benchmark::kMillisecond);

// foldl' (+) 0 (zipWith (\x y -> mix (x * y)) (enumFromStepN 0 1 n) (enumFromStepN 5 2 n))
void zipWithStream(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    auto a = S::enumFromStepN<Id>(Int{0}, Int{1}, n);
    auto b = S::enumFromStepN<Id>(Int{5}, Int{2}, n);
    auto z = S::zipWith<Id>([](Int x, Int y) { return mix(x * y); }, a, b);
    return S::foldlPrime([](Int acc, Int x) { return acc + x; }, Int{0}, z);
  });
}
BENCHMARK(zipWithStream)->Unit(benchmark::kMillisecond);

// The same through bundles: the bundle zip adds nothing to the loop.
void zipWithBundle(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    auto a = B::enumFromStepN<Id>(Int{0}, Int{1}, n);
    auto b = B::enumFromStepN<Id>(Int{5}, Int{2}, n);
    auto z = B::zipWith([](Int x, Int y) { return mix(x * y); }, a, b);
    return B::foldlPrime([](Int acc, Int x) { return acc + x; }, Int{0}, z);
  });
}
BENCHMARK(zipWithBundle)->Unit(benchmark::kMillisecond);

void zipWithLoop(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    Int acc = 0;
    // x and y step on their own, as the two enumerations do, so the first products are 0 * 5, 1 *
    // 7 and 2 * 9.
    for (Int i = 0, x = 0, y = 5; i < n; ++i, x += 1, y += 2) acc += mix(x * y);
    return acc;
  });
}
BENCHMARK(zipWithLoop)->Unit(benchmark::kMillisecond);

// The same with a sum for f: the hand loop's body is two additions.
void zipWithSumStream(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    auto a = S::enumFromStepN<Id>(Int{0}, Int{1}, n);
    auto b = S::enumFromStepN<Id>(Int{5}, Int{2}, n);
    auto z = S::zipWith<Id>([](Int x, Int y) { return x + y; }, a, b);
    return S::foldlPrime([](Int acc, Int x) { return acc + x; }, Int{0}, z);
  });
}
BENCHMARK(zipWithSumStream)->Unit(benchmark::kMillisecond);
void zipWithSumBundle(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    auto a = B::enumFromStepN<Id>(Int{0}, Int{1}, n);
    auto b = B::enumFromStepN<Id>(Int{5}, Int{2}, n);
    auto z = B::zipWith([](Int x, Int y) { return x + y; }, a, b);
    return B::foldlPrime([](Int acc, Int x) { return acc + x; }, Int{0}, z);
  });
}
BENCHMARK(zipWithSumBundle)->Unit(benchmark::kMillisecond);
void zipWithSumLoop(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    Int acc = 0;
    for (Int i = 0, x = 0, y = 5; i < n; ++i, x += 1, y += 2) acc += x + y;
    return acc;
  });
}
BENCHMARK(zipWithSumLoop)->Unit(benchmark::kMillisecond);

// foldl' (+) 0 (postscanl' (+) 0 (take (n / 4) (map (* 3) (filter keep (map mix (enumFromStepN 0 1 n))))))
// with keep = odd, which a branch predictor learns, and with keep testing a
// bit of a multiplicative hash, which it cannot.
bool odd(Int x) { return (x & 1) != 0; }
// The cast to unsigned makes the product wrap modulo 2^64, where a signed product would overflow.
// The shift binds tighter than &, so the bit tested is bit 40 of the product.
bool hashedBit(Int x) { return ((static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15u) >> 40 & 1) != 0; }

// Keep is a template argument, so each predicate gets its own instantiation with the call known at
// compile time. pipelineLoopOf takes it the same way, which keeps the comparison even.
template <bool (*Keep)(Int)>
Int pipelineOf(Int n) {
  auto s = S::enumFromStepN<Id>(Int{0}, Int{1}, n);
  auto m = S::map([](Int x) { return mix(x); }, s);
  auto f = S::filter([](Int x) { return Keep(x); }, m);
  auto t = S::map([](Int x) { return x * 3; }, f);
  // take comes after the filter, so n / 4 limits the kept elements and not the numbers drawn from
  // the source.
  auto k = S::take(n / 4, t);
  // A postscan gives the running sum after each element and leaves out the starting 0, so the
  // final fold adds up the prefix sums.
  auto p = S::postscanlPrime([](Int a, Int x) { return a + x; }, Int{0}, k);
  return S::foldlPrime([](Int a, Int x) { return a + x; }, Int{0}, p);
}

template <bool (*Keep)(Int)>
Int pipelineLoopOf(Int n) {
  // For n = 8 and Keep = odd the quota is 2. y = 1 makes scan 3 and acc 3, y = 3 makes scan 12 and
  // acc 15, and x = 5 finds the quota used up, so the result is 15.
  Int acc = 0, scan = 0, taken = 0;
  for (Int x = 0; x < n; ++x) {
    Int y = mix(x);
    if (!Keep(y)) continue;
    // Tested only after Keep has accepted y, so once the quota is full the loop still runs on to
    // the next kept element before it stops.
    if (taken == n / 4) break;
    ++taken;
    scan += y * 3;
    acc += scan;
  }
  return acc;
}

void pipelineStream(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  // n goes through opaque again on every run, so the compiler cannot compute the call once and
  // reuse the result for later iterations.
  measure(state, [n] { return pipelineOf<odd>(opaque(n)); });
}
BENCHMARK(pipelineStream)->Unit(benchmark::kMillisecond);

void pipelineLoop(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] { return pipelineLoopOf<odd>(opaque(n)); });
}
BENCHMARK(pipelineLoop)->Unit(benchmark::kMillisecond);

void pipelineHashedStream(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] { return pipelineOf<hashedBit>(opaque(n)); });
}
BENCHMARK(pipelineHashedStream)->Unit(benchmark::kMillisecond);

void pipelineHashedLoop(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] { return pipelineLoopOf<hashedBit>(opaque(n)); });
}
BENCHMARK(pipelineHashedLoop)->Unit(benchmark::kMillisecond);

// foldl' (+) 0 (concatMap (\x -> enumFromStepN x 1 (x mod 4)) (enumFromStepN 0 1 (n / 2)))
void concatMapStream(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    auto outer = S::enumFromStepN<Id>(Int{0}, Int{1}, n / 2);
    // The inner streams have lengths 0, 1, 2, 3 in turn: x = 4 gives nothing and x = 6 gives 6, 7.
    // The 5,000,000 outer elements therefore yield 7,500,000 inner ones.
    auto c = S::concatMap([](Int x) { return S::enumFromStepN<Id>(x, Int{1}, x % 4); }, outer);
    return S::foldlPrime([](Int acc, Int x) { return acc + mix(x); }, Int{0}, c);
  });
}
BENCHMARK(concatMapStream)->Unit(benchmark::kMillisecond);

void concatMapLoop(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    Int acc = 0;
    for (Int x = 0; x < n / 2; ++x)
      for (Int k = 0, y = x; k < x % 4; ++k, y += 1) acc += mix(y);
    return acc;
  });
}
BENCHMARK(concatMapLoop)->Unit(benchmark::kMillisecond);

// Each pipeline computes what its hand loop does.
void checkResults(benchmark::State& state) {
  const Int n = opaque(1000);
  auto plus = [](Int a, Int x) { return a + x; };
  auto mixed = [](Int x) { return mix(x); };
  auto product = [](Int x, Int y) { return mix(x * y); };

  Int s1 = S::foldlPrime(plus, Int{0}, S::filter([](Int x) { return odd(x); }, S::map(mixed, S::enumFromStepN<Id>(Int{0}, Int{1}, n))));
  Int h1 = 0;
  for (Int x = 0; x < n; ++x)
    if ((mix(x) & 1) != 0) h1 += mix(x);

  Int s2 = S::foldlPrime(plus, Int{0}, S::zipWith<Id>(product, S::enumFromStepN<Id>(Int{0}, Int{1}, n), S::enumFromStepN<Id>(Int{5}, Int{2}, n)));
  Int b2 = B::foldlPrime(plus, Int{0}, B::zipWith(product, B::enumFromStepN<Id>(Int{0}, Int{1}, n), B::enumFromStepN<Id>(Int{5}, Int{2}, n)));
  Int h2 = 0;
  for (Int i = 0, x = 0, y = 5; i < n; ++i, x += 1, y += 2) h2 += mix(x * y);

  auto inner = [](Int x) { return S::enumFromStepN<Id>(x, Int{1}, x % 4); };
  Int s3 = S::foldlPrime([](Int acc, Int x) { return acc + mix(x); }, Int{0}, S::concatMap(inner, S::enumFromStepN<Id>(Int{0}, Int{1}, n / 2)));
  Int h3 = 0;
  for (Int x = 0; x < n / 2; ++x)
    for (Int k = 0, y = x; k < x % 4; ++k, y += 1) h3 += mix(y);

  // The pipelines are compared at the benchmark's full size too, where take stops the run long
  // before the source ends.
  const Int big = opaque(10'000'000);
  if (pipelineOf<odd>(n) != pipelineLoopOf<odd>(n) || pipelineOf<odd>(big) != pipelineLoopOf<odd>(big) ||
      pipelineOf<hashedBit>(big) != pipelineLoopOf<hashedBit>(big)) state.SkipWithError("the pipeline differs from its loop");
  if (s1 != h1) state.SkipWithError("map/filter/fold differs from its loop");
  if (s2 != h2 || b2 != h2) state.SkipWithError("zipWith differs from its loop");
  if (s3 != h3) state.SkipWithError("concatMap differs from its loop");
  // The checks are already done, but the library expects a benchmark to run its loop to the end,
  // so an empty one stands here. After SkipWithError it makes no iterations.
  for (auto _ : state) {
  }
}
// A fixed count of one keeps the library from calling the function again with more iterations in
// search of a stable time.
BENCHMARK(checkResults)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
