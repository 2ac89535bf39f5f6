// Generic mutable-array fills and partitions on a strict array of 64-bit
// integers against hand-written loops over the same data, 10^7 elements each.
// The counter "allocs" is the number of heap allocations per run.
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Generic.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>
#include <Data/Raduda/Primitive/Mutable.hpp>

#include <Control/Monad/ST.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

using namespace tarnik;

#include "support/CountedMallocs.hpp"
#include "support/StrictIntArrays.hpp"


namespace {

namespace GM = Data::Raduda::Generic::Mutable;
namespace B = Data::Raduda::Fusion::Bundle;
namespace SZ = Data::Raduda::Fusion::Bundle::Size;
using ST = Control::Monad::ST::ST;

// Hides the value from the optimizer, so a length passed through here is not treated as a
// compile-time constant and loops are not specialised for it.
Int opaque(Int x) {
  benchmark::DoNotOptimize(x);
  return x;
}
Int mix(Int x) { return x ^ (x >> 3); }
// Drops multiples of four. Within each aligned group of four inputs, mix only permutes the low two
// bits, so exactly one result is dropped: 10^7 inputs keep 7500000.
bool keep(Int x) { return (x & 3) != 0; }

// Runs the workload once per iteration and reports the average number of allocations. The result
// must offer data(): passing that pointer to DoNotOptimize and then clobbering memory forces the
// element writes to happen. The result is destroyed inside the loop, so freeing it is timed too.
template <class F>
void measure(benchmark::State& state, F run) {
  long before = allocations.load();
  for (auto _ : state) {
    auto r = run();
    benchmark::DoNotOptimize(r.data());
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before) / state.iterations());
}

// Mixes first and then tests the mixed value: 8 becomes 9 and is kept, 9 becomes 8 and is dropped.
// The hand-written fills must keep this order to produce the same elements.
auto pipeline(Int n) {
  return B::filter([](Int x) { return keep(x); }, B::map([](Int x) { return mix(x); }, B::enumFromStepN(Int{0}, Int{1}, n)));
}

// unstream (filter keep (map mix (enumFromStepN 0 1 n))): the hint Max n
// allocates once.
void fillKnownHint(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] { return GM::unstream<ST, IntArray>(pipeline(n)); });
}
BENCHMARK(fillKnownHint)->Unit(benchmark::kMillisecond);

// The same with the hint forgotten: the buffer doubles as it fills.
void fillUnknownHint(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  // The elements are those of fillKnownHint; only the size hint differs, so the gap between the
  // two rows is the cost of growing.
  measure(state, [n] { return GM::unstream<ST, IntArray>(B::sized(pipeline(n), SZ::Size(SZ::Unknown{}))); });
}
BENCHMARK(fillUnknownHint)->Unit(benchmark::kMillisecond);

// The chunk fill of the same pipeline.
void chunkFillKnownHint(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] { return GM::vunstream<ST, IntVector>(pipeline(n)); });
}
BENCHMARK(chunkFillKnownHint)->Unit(benchmark::kMillisecond);

void fillLoop(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    // new Int[n] leaves the elements uninitialised, so the buffer is not written once before the
    // fill. It is sized for the case where every element is kept.
    IntArray a{std::shared_ptr<Int[]>(new Int[static_cast<std::size_t>(n)]), 0, n};
    Int m = 0;
    for (Int x = 0; x < n; ++x) {
      Int y = mix(x);
      // m never exceeds x, so the store stays inside the n slots.
      if (keep(y)) a.data()[m++] = y;
    }
    // Only the length shrinks to the kept count; the block keeps its full capacity.
    a.len = m;
    return a;
  });
}
BENCHMARK(fillLoop)->Unit(benchmark::kMillisecond);

// The hand loop without a size: a growing std::vector.
void fillLoopGrowing(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measure(state, [n] {
    std::vector<Int> a;
    for (Int x = 0; x < n; ++x) {
      Int y = mix(x);
      if (keep(y)) a.push_back(y);
    }
    return a;
  });
}
BENCHMARK(fillLoopGrowing)->Unit(benchmark::kMillisecond);

// The two fills into the primitive array, whose own buffer grows in place.
using PrimArray = Data::Raduda::Primitive::Mutable::MRaduda<Int>;
// Same accounting as measure, for an array whose storage is reached through bytes.data().
template <class F>
void measurePrim(benchmark::State& state, F run) {
  long before = allocations.load();
  for (auto _ : state) {
    PrimArray r = run();
    benchmark::DoNotOptimize(r.bytes.data());
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before) / state.iterations());
}

void fillKnownHintPrimitive(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measurePrim(state, [n] { return GM::unstream<ST, PrimArray>(pipeline(n)); });
}
BENCHMARK(fillKnownHintPrimitive)->Unit(benchmark::kMillisecond);

void fillUnknownHintPrimitive(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  measurePrim(state, [n] { return GM::unstream<ST, PrimArray>(B::sized(pipeline(n), SZ::Size(SZ::Unknown{}))); });
}
BENCHMARK(fillUnknownHintPrimitive)->Unit(benchmark::kMillisecond);

// Element i holds mix(i), not i, so the position of the dropped element shifts from one group of
// four to the next.
IntArray naturals(Int n) {
  IntArray a{std::shared_ptr<Int[]>(new Int[static_cast<std::size_t>(n)]), 0, n};
  for (Int i = 0; i < n; ++i) a.data()[i] = mix(i);
  return a;
}

void unstablePartitionInPlace(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  IntArray a = naturals(n);
  IntArray work = naturals(n);
  measure(state, [&] {
    // Restores the unpartitioned input; without it, every iteration after the first would get data
    // already partitioned. The copy is timed here and in partitionLoop alike, and reuses work's
    // buffer, so it allocates nothing.
    std::memcpy(work.data(), a.data(), static_cast<std::size_t>(n) * sizeof(Int));
    benchmark::DoNotOptimize(GM::unstablePartition<ST>([](Int x) { return keep(x); }, work));
    return work;
  });
}
BENCHMARK(unstablePartitionInPlace)->Unit(benchmark::kMillisecond);

void partitionLoop(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  IntArray a = naturals(n);
  IntArray work = naturals(n);
  measure(state, [&] {
    std::memcpy(work.data(), a.data(), static_cast<std::size_t>(n) * sizeof(Int));
    // Like the library call it is compared with, std::partition does not preserve relative order.
    // The boundary it returns is kept alive, as is the work array.
    benchmark::DoNotOptimize(std::partition(work.data(), work.data() + n, [](Int x) { return keep(x); }));
    return work;
  });
}
BENCHMARK(partitionLoop)->Unit(benchmark::kMillisecond);

namespace G = Data::Raduda::Generic;

// Passes on the block, offset and length without copying elements. The local array then goes away,
// leaving the result as the block's owner.
IntVector frozen(Int n) {
  IntArray a = naturals(n);
  return {a.block, a.off, a.len};
}

// sum (map mix (filter keep (enumFromStepN 0 1 n))): one loop, no array.
void sumMapFilter(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  // Counted by hand because the result is a plain sum, with no data() for measure to use.
  long before = allocations.load();
  for (auto _ : state) {
    // Here the filter tests x before mixing, the reverse of pipeline, and sumMapFilterLoop follows
    // the same order.
    auto b = B::map([](Int x) { return mix(x); }, B::filter([](Int x) { return keep(x); }, B::enumFromStepN(Int{0}, Int{1}, n)));
    benchmark::DoNotOptimize(B::foldlPrime([](Int a, Int x) { return a + x; }, Int{0}, b));
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before) / state.iterations());
}
BENCHMARK(sumMapFilter)->Unit(benchmark::kMillisecond);

void sumMapFilterLoop(benchmark::State& state) {
  const Int n = opaque(10'000'000);
  for (auto _ : state) {
    Int acc = 0;
    for (Int x = 0; x < n; ++x)
      if (keep(x)) acc += mix(x);
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(sumMapFilterLoop)->Unit(benchmark::kMillisecond);

// The sum of an array through the generic fold against a loop over it.
void sumArray(benchmark::State& state) {
  IntVector v = frozen(opaque(10'000'000));
  for (auto _ : state) benchmark::DoNotOptimize(G::sum(v));
}
BENCHMARK(sumArray)->Unit(benchmark::kMillisecond);

void sumArrayLoop(benchmark::State& state) {
  IntVector v = frozen(opaque(10'000'000));
  for (auto _ : state) {
    Int acc = 0;
    // Indexes the block from zero, ignoring off. That holds because frozen takes its arrays from
    // naturals, which sets the offset to 0.
    for (Int i = 0; i < v.len; ++i) acc += v.block[static_cast<std::size_t>(i)];
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(sumArrayLoop)->Unit(benchmark::kMillisecond);

// concat of 1000 arrays of 10^4: one block copy per array.
void concatArrays(benchmark::State& state) {
  std::vector<IntVector> parts;
  // Each part has its own block, built before measure starts, so neither the time nor the
  // allocations of building them are reported.
  for (int k = 0; k < 1000; ++k) parts.push_back(frozen(10'000));
  measure(state, [&] {
    IntVector r = G::concat(parts);
    // Rewrapped around the same block because measure needs a result with data().
    return IntArray{r.block, r.off, r.len};
  });
}
BENCHMARK(concatArrays)->Unit(benchmark::kMillisecond);

void concatLoop(benchmark::State& state) {
  std::vector<IntVector> parts;
  for (int k = 0; k < 1000; ++k) parts.push_back(frozen(10'000));
  measure(state, [&] {
    // Adding the lengths first allows a single buffer of the final size, here 1000 * 10000 = 10^7
    // elements.
    Int total = 0;
    for (const auto& p : parts) total += p.len;
    IntArray a{std::shared_ptr<Int[]>(new Int[static_cast<std::size_t>(total)]), 0, total};
    Int o = 0;
    for (const auto& p : parts) {
      // o is where the next part begins: 0, 10000, 20000 and so on up to 9990000. The source
      // offset is honoured, so a part could be a slice of a larger block.
      std::memcpy(a.data() + o, p.block.get() + p.off, static_cast<std::size_t>(p.len) * sizeof(Int));
      o += p.len;
    }
    return a;
  });
}
BENCHMARK(concatLoop)->Unit(benchmark::kMillisecond);

// fromList (unknown length: doubling) against fromListN (one allocation).
void fromListUnknown(benchmark::State& state) {
  std::vector<Int> xs(static_cast<std::size_t>(opaque(1'000'000)), 3);
  measure(state, [&] {
    IntVector r = G::fromList<IntVector>(xs);
    return IntArray{r.block, r.off, r.len};
  });
}
BENCHMARK(fromListUnknown)->Unit(benchmark::kMillisecond);

void fromListKnown(benchmark::State& state) {
  std::vector<Int> xs(static_cast<std::size_t>(opaque(1'000'000)), 3);
  measure(state, [&] {
    // The length is taken from xs itself, so the declared count and the elements supplied agree.
    IntVector r = G::fromListN<IntVector>(static_cast<Int>(xs.size()), xs);
    return IntArray{r.block, r.off, r.len};
  });
}
BENCHMARK(fromListKnown)->Unit(benchmark::kMillisecond);

// The same known-length list with its hint forgotten: the growth alone.
void fromListNForgotten(benchmark::State& state) {
  std::vector<Int> xs(static_cast<std::size_t>(opaque(1'000'000)), 3);
  measure(state, [&] {
    // Takes the same elements and count as fromListKnown but replaces the size hint, so comparing
    // the two isolates growth from the cost of reading the list.
    IntVector r = G::unstream<IntVector>(B::sized(B::fromListN(static_cast<Int>(xs.size()), xs), SZ::Size(SZ::Unknown{})));
    return IntArray{r.block, r.off, r.len};
  });
}
BENCHMARK(fromListNForgotten)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
