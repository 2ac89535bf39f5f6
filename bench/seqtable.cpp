// The insertion-ordered map against the hash trie map it indexes with, on
// the same 10^6 random 64-bit keys: lookups of every key (the value read),
// both through the optional cell, building by insertion, deleting every key one by one, and a walk over all
// entries (insertion order for the ordered maps, trie order for the trie).
// A mutable insertion-ordered hash map is measured for reference (not for
// deletion: its order-keeping erase shifts every later entry).
#include <Data/HashMap/Lazy.hpp>
#include <Data/Seqtable/Seq.hpp>

#include <tsl/ordered_map.h>

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

using namespace tarnik;
namespace H = Data::HashMap::Internal;
namespace S = Data::Seqtable::Seq;
using Data::Int::Int;

namespace {

constexpr Int n = 1000000;

const std::vector<Int>& keys() {
  static std::vector<Int> ks = [] {
    std::uint64_t s = 42;
    std::vector<Int> v;
    for (Int i = 0; i < n; ++i) {
      std::uint64_t z = (s += 0x9E3779B97F4A7C15);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
      v.push_back(static_cast<Int>(z ^ (z >> 31)));
    }
    return v;
  }();
  return ks;
}

H::HashMap<Int, Int> buildTrie() {
  H::HashMap<Int, Int> m;
  Int i = 0;
  for (Int k : keys()) m = H::insert(k, i++, std::move(m));
  return m;
}
S::Seqtable<Int, Int> buildSeqtable() {
  S::Seqtable<Int, Int> m;
  Int i = 0;
  for (Int k : keys()) m = S::insert(k, i++, std::move(m));
  return m;
}
tsl::ordered_map<Int, Int> buildOrdered() {
  tsl::ordered_map<Int, Int> m;
  Int i = 0;
  for (Int k : keys()) m.emplace(k, i++);
  return m;
}

void lookupTrie(benchmark::State& st) {
  auto m = buildTrie();
  for (auto _ : st) {
    Int sum = 0;
    for (Int k : keys()) sum += H::lookup(k, m)->force();
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void lookupSeqtable(benchmark::State& st) {
  auto m = buildSeqtable();
  for (auto _ : st) {
    Int sum = 0;
    for (Int k : keys()) sum += S::lookup(k, m)->force();
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void lookupOrdered(benchmark::State& st) {
  auto m = buildOrdered();
  for (auto _ : st) {
    Int sum = 0;
    for (Int k : keys()) sum += m.find(k)->second;
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void insertTrie(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(buildTrie());
  st.SetItemsProcessed(st.iterations() * n);
}
void insertSeqtable(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(buildSeqtable());
  st.SetItemsProcessed(st.iterations() * n);
}
void insertOrdered(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(buildOrdered());
  st.SetItemsProcessed(st.iterations() * n);
}

// Every key deleted in turn; each step keeps the map before it alive.
void deleteTrie(benchmark::State& st) {
  auto full = buildTrie();
  for (auto _ : st) {
    auto m = full;
    for (Int k : keys()) m = H::delete_(k, m);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void deleteSeqtable(benchmark::State& st) {
  auto full = buildSeqtable();
  for (auto _ : st) {
    auto m = full;
    for (Int k : keys()) m = S::delete_(k, m);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void iterateTrie(benchmark::State& st) {
  auto m = buildTrie();
  for (auto _ : st)
    benchmark::DoNotOptimize(H::foldlWithKeyPrime([](Int acc, Int k, Int v) { return acc + (k ^ v); }, Int{0}, m));
  st.SetItemsProcessed(st.iterations() * n);
}
void iterateSeqtable(benchmark::State& st) {
  auto m = buildSeqtable();
  for (auto _ : st)
    benchmark::DoNotOptimize(S::foldlWithKeyPrime([](Int acc, Int k, Int v) { return acc + (k ^ v); }, Int{0}, m));
  st.SetItemsProcessed(st.iterations() * n);
}
void iterateOrdered(benchmark::State& st) {
  auto m = buildOrdered();
  for (auto _ : st) {
    Int acc = 0;
    for (const auto& [k, v] : m) acc += k ^ v;
    benchmark::DoNotOptimize(acc);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

}  // namespace

BENCHMARK(lookupTrie)->Unit(benchmark::kMillisecond);
BENCHMARK(lookupSeqtable)->Unit(benchmark::kMillisecond);
BENCHMARK(lookupOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(insertTrie)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(insertSeqtable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(insertOrdered)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(deleteTrie)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(deleteSeqtable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(iterateTrie)->Unit(benchmark::kMillisecond);
BENCHMARK(iterateSeqtable)->Unit(benchmark::kMillisecond);
BENCHMARK(iterateOrdered)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
