// The insertion-ordered map against the hash trie map it indexes with, on
// the same 10^6 random 64-bit keys: lookups of every key (the value read),
// both through the optional cell, building by insertion (also in the integer-map form), deleting every key one by
// one, and a walk over all entries (insertion order for the ordered maps, trie order for the trie).
// Where libtsl-ordered-map is installed, the mutable insertion-ordered hash
// map and set are measured too: look-up hits, the strict fold in insertion
// order, building by insertion with the map handed over, deleting every key
// newest first (the order its order-keeping erase takes without shifting)
// and set membership. Then counting words, for the memory it takes (below).
#include <Data/HashMap/Lazy.hpp>
#include <Data/HashMap/Strict.hpp>
#include <Data/Seqset.hpp>
#include <Data/Seqtable/IntMap.hpp>
#include <Data/Seqtable/Seq.hpp>

#if __has_include(<tsl/ordered_map.h>)
#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>
#define SEQTABLE_BENCH_TSL 1
#endif

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <malloc.h>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

using namespace tarnik;
namespace H = Data::HashMap::Internal;
namespace S = Data::Seqtable::Seq;
namespace I = Data::Seqtable::IntMap;
namespace Q = Data::Seqset;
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
I::Seqtable<Int, Int> buildSeqtableIntMap() {
  I::Seqtable<Int, Int> m;
  Int i = 0;
  for (Int k : keys()) m = I::insert(k, i++, std::move(m));
  return m;
}
Q::Seqset<Int> buildSeqset() {
  Q::Seqset<Int> s;
  for (Int k : keys()) s = Q::insert(k, std::move(s));
  return s;
}
#ifdef SEQTABLE_BENCH_TSL
tsl::ordered_map<Int, Int> buildOrdered() {
  tsl::ordered_map<Int, Int> m;
  Int i = 0;
  for (Int k : keys()) m.emplace(k, i++);
  return m;
}
tsl::ordered_set<Int> buildOrderedSet() {
  tsl::ordered_set<Int> s;
  for (Int k : keys()) s.insert(k);
  return s;
}
#endif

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
#ifdef SEQTABLE_BENCH_TSL
void lookupOrdered(benchmark::State& st) {
  auto m = buildOrdered();
  for (auto _ : st) {
    Int sum = 0;
    for (Int k : keys()) sum += m.find(k)->second;
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
#endif

void memberSeqset(benchmark::State& st) {
  auto s = buildSeqset();
  for (auto _ : st) {
    Int hits = 0;
    for (Int k : keys()) hits += Q::member(k, s);
    benchmark::DoNotOptimize(hits);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
#ifdef SEQTABLE_BENCH_TSL
void memberOrderedSet(benchmark::State& st) {
  auto s = buildOrderedSet();
  for (auto _ : st) {
    Int hits = 0;
    for (Int k : keys()) hits += s.find(k) != s.end();
    benchmark::DoNotOptimize(hits);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
#endif

void insertTrie(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(buildTrie());
  st.SetItemsProcessed(st.iterations() * n);
}
void insertSeqtable(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(buildSeqtable());
  st.SetItemsProcessed(st.iterations() * n);
}
void insertSeqtableIntMap(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(buildSeqtableIntMap());
  st.SetItemsProcessed(st.iterations() * n);
}
#ifdef SEQTABLE_BENCH_TSL
void insertOrdered(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(buildOrdered());
  st.SetItemsProcessed(st.iterations() * n);
}
#endif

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
// Every key deleted, the newest first, each map handed over to the next
// step; the full map is made afresh outside the timing.
void deleteNewestFirstSeqtable(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    auto m = buildSeqtable();
    st.ResumeTiming();
    for (auto it = keys().rbegin(); it != keys().rend(); ++it) m = S::delete_(*it, std::move(m));
    benchmark::DoNotOptimize(m);
    st.PauseTiming();
    m = S::Seqtable<Int, Int>();
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * n);
}
#ifdef SEQTABLE_BENCH_TSL
void deleteNewestFirstOrdered(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    auto m = buildOrdered();
    st.ResumeTiming();
    for (auto it = keys().rbegin(); it != keys().rend(); ++it) m.erase(*it);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
#endif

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
#ifdef SEQTABLE_BENCH_TSL
void iterateOrdered(benchmark::State& st) {
  auto m = buildOrdered();
  for (auto _ : st) {
    Int acc = 0;
    for (const auto& [k, v] : m) acc += k ^ v;
    benchmark::DoNotOptimize(acc);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
#endif

// Counting 3 * 10^6 words drawn from 10^5 by Zipf's law (the r-th word with
// weight 1/r, as in a text): seqtable's insertWith keeps each sum and slot
// update deferred, a cell per word, until the counts are read; a look-up and
// an insertion of the computed count store each count; hamtry's strict
// insertWith is the reference. `held_MiB`: the heap in use once every word is
// counted; `peakRSS_MiB`: how far the process's peak rose during the row,
// reading the counts included (run a row alone, with --benchmark_filter, for
// its own peak: the peak never falls).
constexpr Int countedWords = 3000000;
struct Text {
  std::vector<std::string> vocabulary;
  std::vector<std::uint32_t> words;  // indices into the vocabulary
};
const Text& zipfText() {
  static Text t = [] {
    constexpr Int size = 100000;
    Text x;
    std::vector<double> cumulative;
    double total = 0;
    for (Int r = 1; r <= size; ++r) {
      x.vocabulary.push_back("w" + std::to_string(r));
      cumulative.push_back(total += 1.0 / double(r));
    }
    std::uint64_t s = 7;
    x.words.reserve(countedWords);
    for (Int i = 0; i < countedWords; ++i) {
      std::uint64_t z = (s += 0x9E3779B97F4A7C15);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
      double u = double((z ^ (z >> 31)) >> 11) * 0x1p-53 * total;
      x.words.push_back(std::uint32_t(std::lower_bound(cumulative.begin(), cumulative.end(), u) - cumulative.begin()));
    }
    return x;
  }();
  return t;
}
double heapMiB() {
  struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}
double peakRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}
// count(m, word) counts one word; total(m) reads every count and sums them.
template <class Map, class Count, class Total>
void countWords(benchmark::State& st, Count count, Total total) {
  const Text& text = zipfText();
  double heapBefore = heapMiB(), peakBefore = peakRssMiB();
  for (auto _ : st) {
    Map m;
    for (std::uint32_t w : text.words) count(m, text.vocabulary[w]);
    st.counters["held_MiB"] = heapMiB() - heapBefore;
    if (total(m) != countedWords) st.SkipWithError("the counts do not add up");
  }
  st.counters["peakRSS_MiB"] = peakRssMiB() - peakBefore;
  st.SetItemsProcessed(st.iterations() * countedWords);
}
using WordCounts = S::Seqtable<std::string, Int>;
Int totalOf(const WordCounts& m) {
  return S::foldlWithKeyPrime([](Int acc, const std::string&, Int v) { return acc + v; }, Int{0}, m);
}
void countSeqtableInsertWith(benchmark::State& st) {
  countWords<WordCounts>(
      st,
      [](WordCounts& m, const std::string& w) {
        m = S::insertWith([](Int a, Int b) { return a + b; }, w, Int{1}, std::move(m));
      },
      totalOf);
}
void countSeqtableLookupInsert(benchmark::State& st) {
  countWords<WordCounts>(
      st,
      [](WordCounts& m, const std::string& w) {
        Int c = S::lookupDefault(Int{0}, w, m).force();
        m = S::insert(w, c + 1, std::move(m));
      },
      totalOf);
}
void countTrieStrict(benchmark::State& st) {
  countWords<H::HashMap<std::string, Int>>(
      st,
      [](H::HashMap<std::string, Int>& m, const std::string& w) {
        m = Data::HashMap::Strict::insertWith([](Int a, Int b) { return a + b; }, w, Int{1}, m);
      },
      [](const H::HashMap<std::string, Int>& m) {
        return H::foldlWithKeyPrime([](Int acc, const std::string&, Int v) { return acc + v; }, Int{0}, m);
      });
}

}  // namespace

BENCHMARK(lookupTrie)->Unit(benchmark::kMillisecond);
BENCHMARK(lookupSeqtable)->Unit(benchmark::kMillisecond);
BENCHMARK(memberSeqset)->Unit(benchmark::kMillisecond);
BENCHMARK(insertTrie)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(insertSeqtable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(insertSeqtableIntMap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(deleteTrie)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(deleteSeqtable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(deleteNewestFirstSeqtable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(iterateTrie)->Unit(benchmark::kMillisecond);
BENCHMARK(iterateSeqtable)->Unit(benchmark::kMillisecond);
BENCHMARK(countTrieStrict)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(countSeqtableLookupInsert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(countSeqtableInsertWith)->Unit(benchmark::kMillisecond)->Iterations(1);
#ifdef SEQTABLE_BENCH_TSL
BENCHMARK(lookupOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(memberOrderedSet)->Unit(benchmark::kMillisecond);
BENCHMARK(insertOrdered)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(deleteNewestFirstOrdered)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(iterateOrdered)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK_MAIN();
