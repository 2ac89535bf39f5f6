// Forcing an evaluated cell (one atomic load) against forcing a fresh one
// (allocation, claim, computation, publication); forcing chains of cells in
// which each cell reads the one after it, shallow (10^3) and deep (10^6,
// 10^7, continued on fresh stacks), as time per cell; shallow cells on
// threads of small stacks; and the lazy right folds that nest the same way,
// against the strict right fold and a loop.
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Raduda/Primitive.hpp>
#include <Data/Raduda/Unboxed.hpp>

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

using namespace tarnik;

using Data::Lazy::Lazy;

namespace {

using Int = std::int64_t;

void forceEvaluated(benchmark::State& state) {
  Lazy<long> cell = 42L;
  for (auto _ : state) benchmark::DoNotOptimize(cell.force());
}
BENCHMARK(forceEvaluated);

void forceUnevaluated(benchmark::State& state) {
  long n = 0;
  for (auto _ : state) {
    auto cell = Data::Lazy::delay([n] { return n + 1; });
    benchmark::DoNotOptimize(cell.force());
    ++n;
  }
}
BENCHMARK(forceUnevaluated);

void plainValue(benchmark::State& state) {
  long value = 42;
  for (auto _ : state) benchmark::DoNotOptimize(value);
}
BENCHMARK(plainValue);

void perElement(benchmark::State& state) {
  state.counters["ns/elem"] = benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The chain's top cell: cell i reads cell i - 1; forcing it nests n forcings.
Lazy<Int> chain(Int n) {
  Lazy<Int> cell = Int{0};
  for (Int i = 1; i <= n; ++i) cell = Data::Lazy::delay([prev = cell] { return prev.force() + 1; });
  return cell;
}

// Forces a new chain of n cells, building it outside the time; forcing drops
// each cell below as it returns, so the time includes releasing the chain.
void timeChain(benchmark::State& state, Int n) {
  auto top = chain(n);
  state.ResumeTiming();
  benchmark::DoNotOptimize(top.force());
  state.PauseTiming();
  top = Int{0};
}

// A deep run continues on the thread's kept fresh stacks: one untimed run
// first, so that every row measures stacks already in place.
void forceChain(benchmark::State& state) {
  const Int n = state.range(0);
  chain(n).force();
  for (auto _ : state) {
    state.PauseTiming();
    timeChain(state, n);
    state.ResumeTiming();
  }
  perElement(state);
}
BENCHMARK(forceChain)->Apply(sizes);

// Building the chain and forcing it, both in the time: what a lazy right
// fold does for each element (it makes the cell of the rest, then forces it).
void buildAndForceChain(benchmark::State& state) {
  const Int n = state.range(0);
  chain(n).force();
  for (auto _ : state) benchmark::DoNotOptimize(chain(n).force());
  perElement(state);
}
BENCHMARK(buildAndForceChain)->Apply(sizes);

// The same once the process has had a second thread, as every process that
// has gone deep has: from then on the counts change with locked instructions.
void forceChainThreaded(benchmark::State& state) {
  std::thread([] {}).join();
  forceChain(state);
}
BENCHMARK(forceChainThreaded)->Arg(1'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first deep forcing of a thread: its fresh stacks mapped, their pages
// touched for the first time, and unmapped as the thread ends.
void forceChainCold(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto top = chain(n);
    state.ResumeTiming();
    std::thread([&] { benchmark::DoNotOptimize(top.force()); }).join();
    state.PauseTiming();
    top = Int{0};
    state.ResumeTiming();
  }
  perElement(state);
}
BENCHMARK(forceChainCold)->Arg(1'000'000)->Arg(10'000'000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Forcing 10^4 shallow cells, each once, on a thread whose stack is
// state.range(0) bytes (64 KiB to 8 MiB): time a cell, and the resident
// memory the forcing added (the thread's own stack pages included).
void forceOnThreadStack(benchmark::State& state) {
  constexpr int cells = 10'000;
  const auto stackSize = static_cast<std::size_t>(state.range(0));
  double addedKiB = 0;
  for (auto _ : state) {
    struct Job {
      double seconds = 0, addedKiB = 0;
    } job;
    auto resident = [] {
      std::ifstream statm("/proc/self/statm");
      long pages = 0, in = 0;
      statm >> pages >> in;
      return static_cast<double>(in) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
    };
    auto run = [&] {
      std::vector<Lazy<long>> made;
      made.reserve(cells);
      for (long i = 0; i < cells; ++i) made.push_back(Data::Lazy::delay([i] { return i + 1; }));
      const double before = resident();
      auto start = std::chrono::steady_clock::now();
      for (const Lazy<long>& c : made) benchmark::DoNotOptimize(c.force());
      job.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      job.addedKiB = resident() - before;
    };
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, stackSize);
    pthread_t t;
    pthread_create(&t, &attr, [](void* f) -> void* {
      (*static_cast<decltype(run)*>(f))();
      return nullptr;
    }, &run);
    pthread_attr_destroy(&attr);
    pthread_join(t, nullptr);
    state.SetIterationTime(job.seconds);
    addedKiB = job.addedKiB;
  }
  state.counters["ns/cell"] = benchmark::Counter(static_cast<double>(cells) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["KiB added"] = addedKiB;
}
BENCHMARK(forceOnThreadStack)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Arg(8 << 20)->UseManualTime();

// The arrays of 0 .. n - 1, each built once.
template <class A, class Build>
const A& arrayOf(Int n, Build build) {
  static std::map<Int, A> made;
  auto it = made.find(n);
  if (it == made.end()) it = made.emplace(n, build(n)).first;
  return it->second;
}
const Data::Raduda::Primitive::Raduda<Int>& primitive(Int n) {
  return arrayOf<Data::Raduda::Primitive::Raduda<Int>>(
      n, [](Int k) { return Data::Raduda::Primitive::generate(k, [](Int i) { return i; }); });
}
const Data::Raduda::Unboxed::Raduda<Int>& unboxed(Int n) {
  return arrayOf<Data::Raduda::Unboxed::Raduda<Int>>(
      n, [](Int k) { return Data::Raduda::Unboxed::generate(k, [](Int i) { return i; }); });
}
const std::vector<Int>& vectorOf(Int n) {
  return arrayOf<std::vector<Int>>(n, [](Int k) {
    std::vector<Int> v(static_cast<std::size_t>(k));
    for (Int i = 0; i < k; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
  });
}

// Times run(), after one untimed run that puts the thread's fresh stacks in
// place, as the chains' rows do.
template <class F>
void timeRuns(benchmark::State& state, F run) {
  benchmark::DoNotOptimize(run());
  for (auto _ : state) benchmark::DoNotOptimize(run());
  perElement(state);
}

// The lazy right folds with a strict function: each element's step forces
// the rest, so the fold nests once per element.
void primitiveFoldr(benchmark::State& state) {
  const auto& a = primitive(state.range(0));
  timeRuns(state, [&] { return Data::Raduda::Primitive::foldr([](Int x, Int r) { return x + r; }, Int{0}, a).force(); });
}
BENCHMARK(primitiveFoldr)->Apply(sizes);

void primitiveIfoldr(benchmark::State& state) {
  const auto& a = primitive(state.range(0));
  timeRuns(state, [&] {
    return Data::Raduda::Primitive::ifoldr([](Int i, Int x, Int r) { return (x ^ i) + r; }, Int{0}, a).force();
  });
}
BENCHMARK(primitiveIfoldr)->Apply(sizes);

void unboxedFoldr(benchmark::State& state) {
  const auto& a = unboxed(state.range(0));
  timeRuns(state, [&] { return Data::Raduda::Unboxed::foldr([](Int x, Int r) { return x + r; }, Int{0}, a).force(); });
}
BENCHMARK(unboxedFoldr)->Apply(sizes);

void unboxedIfoldr(benchmark::State& state) {
  const auto& a = unboxed(state.range(0));
  timeRuns(state, [&] {
    return Data::Raduda::Unboxed::ifoldr([](Int i, Int x, Int r) { return (x ^ i) + r; }, Int{0}, a).force();
  });
}
BENCHMARK(unboxedIfoldr)->Apply(sizes);

// The list's lazy right fold over an evaluated list, built outside the time.
void listFoldr(benchmark::State& state) {
  std::vector<Int> v = vectorOf(state.range(0));
  auto xs = Data::List::fromVector(std::move(v));
  timeRuns(state, [&] { return Data::List::foldr([](Int x, const Lazy<Int>& rest) { return x + rest.force(); }, Int{0}, xs); });
}
BENCHMARK(listFoldr)->Apply(sizes);

// The strict right fold, and the same sum as a loop over a vector.
void primitiveFoldrStrict(benchmark::State& state) {
  const auto& a = primitive(state.range(0));
  timeRuns(state, [&] { return Data::Raduda::Primitive::foldrPrime([](Int x, Int r) { return x + r; }, Int{0}, a); });
}
BENCHMARK(primitiveFoldrStrict)->Apply(sizes);

void vectorLoop(benchmark::State& state) {
  const auto& v = vectorOf(state.range(0));
  timeRuns(state, [&] {
    Int r = 0;
    for (auto it = v.rbegin(); it != v.rend(); ++it) r = *it + r;
    return r;
  });
}
BENCHMARK(vectorLoop)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
