// A strict left fold over a ten-million-element lazy list built by `iterate`,
// against the same fold over a std::forward_list. Each pair builds and folds
// in the timed loop; the "Prebuilt" pair folds a list built beforehand (the
// lazy one already evaluated), which isolates the cost of walking the cells.
// That walk reads memory and nothing else, so its time depends on where the
// allocator put the cells: the list measured is built after an earlier one
// was freed, as in a program that has been running for a while.
#include <Data/List.hpp>

#include <benchmark/benchmark.h>

#include "support/CountedAllocations.hpp"
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <forward_list>
#include <iterator>
#include <new>
#include <optional>
#include <utility>

using namespace tarnik;

using Data::List::Int;


namespace {

// Reports allocations and memory allocated per element over the timed runs.
struct AllocationCounter {
  AllocationCounter(benchmark::State& s, double n) : state(s), perRun(n), n0(allocations), b0(allocatedBytes) {}
  ~AllocationCounter() {
    double elements = static_cast<double>(state.iterations()) * perRun;
    state.counters["allocs/element"] = static_cast<double>(allocations - n0) / elements;
    state.counters["bytes/element"] = static_cast<double>(allocatedBytes - b0) / elements;
  }
  benchmark::State& state;
  double perRun;
  long n0, b0;
};

constexpr Int kLength = 10'000'000;

Int next(Int x) { return x + 1; }

void lazyListBuiltByIterate(benchmark::State& state) {
  AllocationCounter count(state, kLength);
  for (auto _ : state) {
    auto xs = Data::List::take(kLength, Data::List::iterate(next, Int(0)));
    benchmark::DoNotOptimize(Data::List::foldlPrime([](Int a, Int x) { return a + x; }, Int(0), std::move(xs)));
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(lazyListBuiltByIterate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void lazyListBuiltByUnfoldr(benchmark::State& state) {
  AllocationCounter count(state, kLength);
  for (auto _ : state) {
    auto xs = Data::List::unfoldr(
        [](Int x) { return x < kLength ? std::optional<std::pair<Int, Int>>({x, next(x)}) : std::nullopt; }, Int(0));
    benchmark::DoNotOptimize(Data::List::foldlPrime([](Int a, Int x) { return a + x; }, Int(0), std::move(xs)));
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(lazyListBuiltByUnfoldr)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A producer called once per cell: the memory and allocations per element
// of a list that nothing but its producer shapes.
void lazyListBuiltByGenerator(benchmark::State& state) {
  AllocationCounter count(state, kLength);
  for (auto _ : state) {
    auto xs = Data::List::fromGenerator(
        [x = Int(0)]() mutable { return x < kLength ? std::optional<Int>(x++) : std::nullopt; });
    benchmark::DoNotOptimize(Data::List::foldlPrime([](Int a, Int x) { return a + x; }, Int(0), std::move(xs)));
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(lazyListBuiltByGenerator)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void forwardListBuiltByLoop(benchmark::State& state) {
  AllocationCounter count(state, kLength);
  for (auto _ : state) {
    std::forward_list<Int> xs;
    auto back = xs.before_begin();
    Int x = 0;
    for (Int i = 0; i < kLength; ++i, x = next(x)) back = xs.insert_after(back, x);
    Int sum = 0;
    for (Int y : xs) sum += y;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(forwardListBuiltByLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void lazyListPrebuilt(benchmark::State& state) {
  auto xs = Data::List::take(kLength, Data::List::iterate(next, Int(0)));
  Data::List::foldlPrime([](Int a, Int x) { return a + x; }, Int(0), xs);
  for (auto _ : state)
    benchmark::DoNotOptimize(Data::List::foldlPrime([](Int a, Int x) { return a + x; }, Int(0), xs));
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(lazyListPrebuilt)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void forwardListPrebuilt(benchmark::State& state) {
  std::forward_list<Int> xs;
  auto back = xs.before_begin();
  for (Int i = 0; i < kLength; ++i) back = xs.insert_after(back, i);
  for (auto _ : state) {
    Int sum = 0;
    for (Int y : xs) sum += y;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(forwardListPrebuilt)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Searches through a list made as it is read: `filter` passing every
// element but the last, `span`'s prefix (half the list) then its rest, both
// sides of `partition` by parity (the second read after the first, its
// elements kept for it meanwhile), against a std::forward_list built and then
// filtered by a loop, and a loop appending each element to one of two.
bool half(Int x) { return x < kLength / 2; }
bool even(Int x) { return x % 2 == 0; }

void lazyListFilter(benchmark::State& state) {
  AllocationCounter count(state, kLength);
  for (auto _ : state) {
    auto xs = Data::List::take(kLength, Data::List::iterate(next, Int(0)));
    benchmark::DoNotOptimize(Data::List::length(Data::List::filter([](Int x) { return x == kLength - 1; }, std::move(xs))));
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(lazyListFilter)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void forwardListFilterByLoop(benchmark::State& state) {
  AllocationCounter count(state, kLength);
  for (auto _ : state) {
    std::forward_list<Int> xs, kept;
    auto back = xs.before_begin();
    Int x = 0;
    for (Int i = 0; i < kLength; ++i, x = next(x)) back = xs.insert_after(back, x);
    for (Int y : xs)
      if (y == kLength - 1) kept.push_front(y);
    benchmark::DoNotOptimize(std::distance(kept.begin(), kept.end()));
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(forwardListFilterByLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void lazyListSpan(benchmark::State& state) {
  AllocationCounter count(state, kLength);
  for (auto _ : state) {
    auto [prefix, rest] = Data::List::span(half, Data::List::take(kLength, Data::List::iterate(next, Int(0))));
    Int sum = Data::List::sum(std::move(prefix));
    benchmark::DoNotOptimize(sum + Data::List::sum(std::move(rest)));
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(lazyListSpan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void lazyListPartition(benchmark::State& state) {
  AllocationCounter count(state, kLength);
  for (auto _ : state) {
    auto [evens, odds] = Data::List::partition(even, Data::List::take(kLength, Data::List::iterate(next, Int(0))));
    Int sum = Data::List::sum(std::move(evens));
    benchmark::DoNotOptimize(sum + Data::List::sum(std::move(odds)));
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(lazyListPartition)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void forwardListPartitionByLoop(benchmark::State& state) {
  AllocationCounter count(state, kLength);
  for (auto _ : state) {
    std::forward_list<Int> evens, odds;
    auto evensBack = evens.before_begin(), oddsBack = odds.before_begin();
    Int x = 0;
    for (Int i = 0; i < kLength; ++i, x = next(x)) {
      if (even(x))
        evensBack = evens.insert_after(evensBack, x);
      else
        oddsBack = odds.insert_after(oddsBack, x);
    }
    Int sum = 0;
    for (Int y : evens) sum += y;
    for (Int y : odds) sum += y;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(forwardListPartitionByLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
