// Generic mutable-array fills and partitions on a strict array of 64-bit
// integers against hand-written loops over the same data, 10^7 elements each.
// The counter "allocs" is the number of heap allocations per run.
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>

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

namespace {

std::atomic<long> allocations{0};

}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using Int = std::int64_t;

// A strict mutable array of Int: a view of one shared block.
struct IntArray {
  std::shared_ptr<Int[]> block;
  Int off = 0;
  Int len = 0;
  Int* data() const { return block.get() + off; }
};

}  // namespace

namespace tarnik::Data::Raduda::Generic::Mutable::Base {

template <>
struct MRaduda<IntArray> : MRadudaDefaults<IntArray> {
  static Int basicLength(const IntArray& v) { return v.len; }
  static IntArray basicUnsafeSlice(Int i, Int n, const IntArray& v) { return {v.block, v.off + i, n}; }
  static bool basicOverlaps(const IntArray& a, const IntArray& b) {
    return a.block == b.block && a.off < b.off + b.len && b.off < a.off + a.len;
  }
  template <class PM>
  static IntArray basicUnsafeNew(Int n) {
    return {std::shared_ptr<Int[]>(new Int[static_cast<std::size_t>(n)]), 0, n};
  }
  template <class PM>
  static Data::Unit::Unit basicInitialize(const IntArray& v) {
    std::memset(v.data(), 0, static_cast<std::size_t>(v.len) * sizeof(Int));
    return Data::Unit::unit;
  }
  template <class PM>
  static Int basicUnsafeRead(const IntArray& v, Int i) {
    return v.data()[i];
  }
  template <class PM, class H>
  static Data::Unit::Unit basicUnsafeWrite(const IntArray& v, Int i, const H& x) {
    v.data()[i] = Fusion::Util::force(x);
    return Data::Unit::unit;
  }
  template <class PM>
  static Data::Unit::Unit basicUnsafeCopy(const IntArray& t, const IntArray& s) {
    std::memcpy(t.data(), s.data(), static_cast<std::size_t>(s.len) * sizeof(Int));
    return Data::Unit::unit;
  }
};

}  // namespace tarnik::Data::Raduda::Generic::Mutable::Base

namespace {

// Its immutable counterpart.
struct IntVector {
  std::shared_ptr<Int[]> block;
  Int off = 0;
  Int len = 0;
};

}  // namespace

namespace tarnik::Data::Raduda::Generic::Base {

template <>
struct Raduda<IntVector> : RadudaDefaults<IntVector> {
  using MutableOf = IntArray;
  template <class PM>
  static IntVector basicUnsafeFreeze(const IntArray& m) {
    return {m.block, m.off, m.len};
  }
  template <class PM>
  static IntArray basicUnsafeThaw(const IntVector& v) {
    return {v.block, v.off, v.len};
  }
  static Int basicLength(const IntVector& v) { return v.len; }
  static IntVector basicUnsafeSlice(Int i, Int n, const IntVector& v) { return {v.block, v.off + i, n}; }
  template <class M>
  static auto basicUnsafeIndexM(const IntVector& v, Int i) {
    return M::pure(v.block[static_cast<std::size_t>(v.off + i)]);
  }
};

}  // namespace tarnik::Data::Raduda::Generic::Base

namespace {

namespace GM = Data::Raduda::Generic::Mutable;
namespace B = Data::Raduda::Fusion::Bundle;
namespace SZ = Data::Raduda::Fusion::Bundle::Size;
using ST = Control::Monad::ST::ST;

Int opaque(Int x) {
  benchmark::DoNotOptimize(x);
  return x;
}
Int mix(Int x) { return x ^ (x >> 3); }
bool keep(Int x) { return (x & 3) != 0; }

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
    IntArray a{std::shared_ptr<Int[]>(new Int[static_cast<std::size_t>(n)]), 0, n};
    Int m = 0;
    for (Int x = 0; x < n; ++x) {
      Int y = mix(x);
      if (keep(y)) a.data()[m++] = y;
    }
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
    benchmark::DoNotOptimize(std::partition(work.data(), work.data() + n, [](Int x) { return keep(x); }));
    return work;
  });
}
BENCHMARK(partitionLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
