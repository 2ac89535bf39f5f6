// Ordered maps of a million Int keys (in a fixed shuffled order) against
// std::map: building by insertion (the map given by move, so nodes held
// alone are updated in place; and persistently, every version kept alive
// while the next is made), looking every key up, and the union of two maps
// of half a million keys each (the even and the odd keys). Then building by
// fromList, against std::set and std::map built from the same range: a set
// of the keys in ascending and in descending order and a map of the shuffled
// keys, each alone and beside a map of a million entries built just before
// and kept alive.
#include <benchmark/benchmark.h>

#include <Data/Map.hpp>
#include <Data/Set.hpp>
#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace tarnik;

using Data::Map::Int;
using Data::Map::Map;

namespace {

constexpr Int kSize = 1'000'000;

const std::vector<Int>& shuffledKeys() {
  static const std::vector<Int> keys = [] {
    std::vector<Int> k(kSize);
    std::iota(k.begin(), k.end(), Int(0));
    std::shuffle(k.begin(), k.end(), std::mt19937_64(42));
    return k;
  }();
  return keys;
}

Map<Int, Int> buildMap(bool (*keep)(Int)) {
  Map<Int, Int> m;
  for (Int k : shuffledKeys())
    if (keep(k)) m = Data::Map::insert(k, k, std::move(m));
  return m;
}
std::map<Int, Int> buildStdMap(bool (*keep)(Int)) {
  std::map<Int, Int> m;
  for (Int k : shuffledKeys())
    if (keep(k)) m.insert_or_assign(k, k);
  return m;
}
bool all(Int) { return true; }
bool even(Int k) { return k % 2 == 0; }
bool odd(Int k) { return k % 2 != 0; }

void mapInsert(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(buildMap(all));
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(mapInsert)->Unit(benchmark::kMillisecond);

void mapInsertPersistent(benchmark::State& state) {
  for (auto _ : state) {
    Map<Int, Int> m;
    for (Int k : shuffledKeys()) {
      Map<Int, Int> next = Data::Map::insert(k, k, m);
      m = std::move(next);
    }
    benchmark::DoNotOptimize(m);
  }
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(mapInsertPersistent)->Unit(benchmark::kMillisecond);

void stdMapInsert(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(buildStdMap(all));
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(stdMapInsert)->Unit(benchmark::kMillisecond);

void mapLookup(benchmark::State& state) {
  auto m = buildMap(all);
  for (auto _ : state) {
    Int sum = 0;
    for (Int k : shuffledKeys()) sum += *Data::Map::lookup(k, m);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(mapLookup)->Unit(benchmark::kMillisecond);

void stdMapLookup(benchmark::State& state) {
  auto m = buildStdMap(all);
  for (auto _ : state) {
    Int sum = 0;
    for (Int k : shuffledKeys()) sum += m.find(k)->second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(stdMapLookup)->Unit(benchmark::kMillisecond);

void mapUnion(benchmark::State& state) {
  auto a = buildMap(even);
  auto b = buildMap(odd);
  for (auto _ : state) benchmark::DoNotOptimize(Data::Map::union_(a, b));
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(mapUnion)->Unit(benchmark::kMillisecond);

// The union as a std::map user writes it: a copy of one map, the other's
// entries inserted (the inputs stay as they were, as ours do).
void stdMapUnion(benchmark::State& state) {
  auto a = buildStdMap(even);
  auto b = buildStdMap(odd);
  for (auto _ : state) {
    std::map<Int, Int> u = a;
    u.insert(b.begin(), b.end());
    benchmark::DoNotOptimize(u);
  }
  state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(stdMapUnion)->Unit(benchmark::kMillisecond);

enum class Order { ascending, descending, shuffled };

const std::vector<Int>& keysIn(Order order) {
  static const std::vector<Int> ascending = [] {
    std::vector<Int> k(kSize);
    std::iota(k.begin(), k.end(), Int(0));
    return k;
  }();
  static const std::vector<Int> descending(ascending.rbegin(), ascending.rend());
  switch (order) {
    case Order::ascending:
      return ascending;
    case Order::descending:
      return descending;
    case Order::shuffled:
      break;
  }
  return shuffledKeys();
}
std::vector<std::pair<Int, Int>> entriesIn(Order order) {
  std::vector<std::pair<Int, Int>> entries;
  for (Int k : keysIn(order)) entries.emplace_back(k, k);
  return entries;
}

// The map a program built just before, alive while the row runs.
std::optional<Map<Int, Int>> mapAlive(bool beside) {
  if (!beside) return std::nullopt;
  return buildMap(all);
}

template <Order order, bool beside>
void setFromList(benchmark::State& state) {
  auto alive = mapAlive(beside);
  const auto& keys = keysIn(order);
  for (auto _ : state) benchmark::DoNotOptimize(Data::Set::fromList(keys));
  state.SetItemsProcessed(state.iterations() * kSize);
}
template <Order order, bool beside>
void stdSetFromRange(benchmark::State& state) {
  auto alive = mapAlive(beside);
  const auto& keys = keysIn(order);
  for (auto _ : state) benchmark::DoNotOptimize(std::set<Int>(keys.begin(), keys.end()));
  state.SetItemsProcessed(state.iterations() * kSize);
}
template <bool beside>
void mapFromList(benchmark::State& state) {
  auto alive = mapAlive(beside);
  auto entries = entriesIn(Order::shuffled);
  for (auto _ : state) benchmark::DoNotOptimize(Data::Map::fromList(entries));
  state.SetItemsProcessed(state.iterations() * kSize);
}
template <bool beside>
void stdMapFromRange(benchmark::State& state) {
  auto alive = mapAlive(beside);
  auto entries = entriesIn(Order::shuffled);
  for (auto _ : state) benchmark::DoNotOptimize(std::map<Int, Int>(entries.begin(), entries.end()));
  state.SetItemsProcessed(state.iterations() * kSize);
}

BENCHMARK(setFromList<Order::ascending, false>)->Name("setFromListAscending")->Unit(benchmark::kMillisecond);
BENCHMARK(setFromList<Order::descending, false>)->Name("setFromListDescending")->Unit(benchmark::kMillisecond);
BENCHMARK(stdSetFromRange<Order::ascending, false>)->Name("stdSetFromAscending")->Unit(benchmark::kMillisecond);
BENCHMARK(setFromList<Order::ascending, true>)->Name("setFromListAscendingBesideMap")->Unit(benchmark::kMillisecond);
BENCHMARK(setFromList<Order::descending, true>)->Name("setFromListDescendingBesideMap")->Unit(benchmark::kMillisecond);
BENCHMARK(stdSetFromRange<Order::ascending, true>)->Name("stdSetFromAscendingBesideMap")->Unit(benchmark::kMillisecond);
BENCHMARK(mapFromList<false>)->Name("mapFromListShuffled")->Unit(benchmark::kMillisecond);
BENCHMARK(stdMapFromRange<false>)->Name("stdMapFromShuffled")->Unit(benchmark::kMillisecond);
BENCHMARK(mapFromList<true>)->Name("mapFromListShuffledBesideMap")->Unit(benchmark::kMillisecond);
BENCHMARK(stdMapFromRange<true>)->Name("stdMapFromShuffledBesideMap")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
