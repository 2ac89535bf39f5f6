// The hash trie map against std::unordered_map (a mutable ceiling) and a
// copy-on-write std::map (the naive persistent map), with 10^6 keys:
// sequential Int, random 64-bit Int and short strings. Lookups run over all
// keys (hits) or over as many absent keys (misses); builds and deletes over
// all keys; `memory/...` reports heap bytes per entry. `lookupRecord...`
// looks up described records of two small Int fields.
#include <Data/Derive.hpp>
#include <Data/HashMap/Lazy.hpp>
#include <Data/HashMap/Strict.hpp>
#include <Data/HashSet.hpp>
#include <System/Random/Forkrand.hpp>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

using namespace tarnik;
namespace H = Data::HashMap::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;

namespace {

// Shared size of the key tables. The throughput figures multiply iterations by it instead of
// asking a container for its size, so a probe list that reports n items must hold exactly n. The
// record grid is written out as 1000 x 1000 and has to be changed together with this constant.
constexpr Int n = 1000000;

// Random keys come from the suite's own generator, as a user draws them.
using System::Random::Forkrand::ForkrandGen;

// Keys present (0) and absent (1) of each kind.
const std::vector<Int>& seqKeys(int absent) {
  // Filled on the first call and kept for the life of the program, so the references handed out
  // stay valid and later calls cost only the static's guard check. Callers fetch the keys before
  // their timed loop, which keeps the filling out of the measurement.
  static std::array<std::vector<Int>, 2> keys = [] {
    std::vector<Int> a, b;
    // Present keys are 0..999999 and absent keys 1000000..1999999, so the two ranges cannot
    // overlap and a miss probe really misses.
    for (Int i = 0; i < n; ++i) a.push_back(i), b.push_back(n + i);
    return std::array<std::vector<Int>, 2>{a, b};
  }();
  return keys[absent];
}
const std::vector<Int>& randKeys(int absent) {
  static std::array<std::vector<Int>, 2> keys = [] {
    // The fixed seed gives the same keys on each run. Both vectors are drawn from one continuing
    // stream, so the absent keys are simply the second million draws. Nothing checks that they
    // differ from the first million; that rests on how rarely 64-bit draws repeat.
    ForkrandGen g = System::Random::Forkrand::mkForkrandGen(42);
    std::array<std::vector<Int>, 2> k;
    for (int j = 0; j < 2; ++j)
      for (Int i = 0; i < n; ++i) {
        auto [x, next] = System::Random::Forkrand::nextInt(g);
        k[j].push_back(x);
        // The generator is a value and a draw returns its successor, which has to be carried into
        // the next draw for the stream to advance.
        g = next;
      }
    return k;
  }();
  return keys[absent];
}
const std::vector<std::string>& strKeys(int absent) {
  static std::array<std::vector<std::string>, 2> keys = [] {
    std::array<std::vector<std::string>, 2> k;
    // The stride of 7 gives "k0", "k7", "k14" up to "k6999993", at most 8 characters. The absent
    // keys use the same numbers behind another first letter, so they match the present ones in
    // length and can never equal one of them.
    for (Int i = 0; i < n; ++i) k[0].push_back("k" + std::to_string(i * 7));
    for (Int i = 0; i < n; ++i) k[1].push_back("m" + std::to_string(i * 7));
    return k;
  }();
  return keys[absent];
}

// Picks the key table from the compile-time key type and the run-time benchmark argument. For
// strings `kind` is ignored, since there is one string table; for Int, 0 means sequential and any
// other value random. The branch must be `if constexpr` because the two sides return references to
// different vector types.
template <class K>
const std::vector<K>& keysOf(int kind, int absent) {
  if constexpr (std::is_same_v<K, std::string>)
    return strKeys(absent);
  else
    return kind == 0 ? seqKeys(absent) : randKeys(absent);
}

// Pairs each key with its position as the value and passes the whole list to fromList. The
// temporary vector of pairs is part of the cost wherever this call is timed, but it is gone again
// by the time the function returns, so it is not live when heap use is read afterwards.
template <class K>
H::HashMap<K, Int> buildTrie(const std::vector<K>& ks) {
  std::vector<std::pair<K, Int>> ps;
  ps.reserve(ks.size());
  for (std::size_t i = 0; i < ks.size(); ++i) ps.emplace_back(ks[i], Int(i));
  return H::fromList(ps);
}
// Inserts one key at a time with no reserve, so the rehashing as the table grows belongs to the
// build cost. On a repeated key emplace keeps the value stored first.
template <class K>
std::unordered_map<K, Int> buildHash(const std::vector<K>& ks) {
  std::unordered_map<K, Int> m;
  for (std::size_t i = 0; i < ks.size(); ++i) m.emplace(ks[i], Int(i));
  return m;
}
// The handle points to a const map: once built, the contents can't be changed through it, and an
// update has to copy the map first, as insertCowOne and unionCow do.
template <class K>
std::shared_ptr<const std::map<K, Int>> buildCow(const std::vector<K>& ks) {
  auto m = std::make_shared<std::map<K, Int>>();
  for (std::size_t i = 0; i < ks.size(); ++i) m->emplace(ks[i], Int(i));
  return m;
}

// Benchmark argument 0 selects the kind of key and argument 1 selects hits (0) or misses (1). The
// map always holds the present keys; only the probe list changes. Building it before the loop
// keeps it out of the timing, and passing `found` to DoNotOptimize stops the compiler from
// dropping the lookups as unused.
template <class K>
void lookupTrie(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  const auto& probe = keysOf<K>(int(st.range(0)), int(st.range(1)));
  auto m = buildTrie(ks);
  for (auto _ : st) {
    Int found = 0;
    for (const K& k : probe) found += H::lookupHash(k, m) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
// Shares its name with the trie's own lookup function. Calls meant for the trie therefore have to
// be written `H::lookupHash`; the bare name inside this namespace means this benchmark.
template <class K>
void lookupHash(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  const auto& probe = keysOf<K>(int(st.range(0)), int(st.range(1)));
  auto m = buildHash(ks);
  for (auto _ : st) {
    Int found = 0;
    for (const K& k : probe) found += m.find(k) != m.end();
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
// Each probe walks a balanced tree and compares keys on the way, roughly 20 levels for 10^6
// entries, where the other two maps go by the hash.
template <class K>
void lookupCow(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  const auto& probe = keysOf<K>(int(st.range(0)), int(st.range(1)));
  auto m = buildCow(ks);
  for (auto _ : st) {
    Int found = 0;
    for (const K& k : probe) found += m->find(k) != m->end();
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

// Sequential keys 0..16383 whose nodes all stay cached: what a lookup costs
// with no cache miss, the floor under the 10^6-key ratio.
const std::vector<Int>& smallKeys() {
  static std::vector<Int> ks = [] {
    std::vector<Int> v;
    for (Int i = 0; i < 16384; ++i) v.push_back(i);
    return v;
  }();
  return ks;
}
void lookupCachedTrie(benchmark::State& st) {
  auto m = buildTrie(smallKeys());
  for (auto _ : st) {
    Int found = 0;
    for (Int k : smallKeys()) found += H::lookupHash(k, m) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  // The count comes from the small table, 16384 lookups per iteration, not from `n`.
  st.SetItemsProcessed(st.iterations() * Int(smallKeys().size()));
}
void lookupCachedHash(benchmark::State& st) {
  auto m = buildHash(smallKeys());
  for (auto _ : st) {
    Int found = 0;
    for (Int k : smallKeys()) found += m.find(k) != m.end();
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * Int(smallKeys().size()));
}

// Records of small integers, the cells of a 1000 x 1000 grid: the trie
// hashes them with the suite's fixed record hash (fields threaded through
// the salt), which leaves most of the high bits alike, std::unordered_map
// with both fields packed into one word (no two cells alike; the common
// `h1 ^ (h2 << 1)` or a boost-style combination collide on such fields and
// slow the standard map down instead). Probed in grid order (0) or in a
// random order (1), all hits. `lookupRecordMixedTrie` gives the same
// records a hashing instance of their own that spreads every field over
// all bits, the remedy for keys that need it.
struct Cell {
  Int row;
  Int col;
  friend bool operator==(const Cell&, const Cell&) = default;
};
// The tag argument carries only the type, so no Cell is built to describe one. Because Cell is a
// template argument of the tag, argument-dependent lookup can find this overload from library code
// in another namespace. The field order matters to the hash, which threads the fields through the
// salt one after the other.
constexpr auto describe(std::type_identity<Cell>) {
  return Data::Derive::record("Cell", Data::Derive::field("row", &Cell::row), Data::Derive::field("col", &Cell::col));
}
struct CellHash {
  std::size_t operator()(const Cell& c) const noexcept {
    // Row 2, column 3 packs to 2 * 2^32 + 3 = 8589934595. The mask keeps the sign bits of a
    // negative column from overwriting the row. Packed words are distinct as long as both fields
    // fit in 32 bits.
    return std::hash<Int>()(c.row << 32 | (c.col & 0xFFFFFFFF));
  }
};
// Same fields as Cell but a type of its own, because a type can have only one Hashable instance:
// this one gets the specialisation below, while Cell goes through its description.
struct MixedCell {
  Int row;
  Int col;
  friend bool operator==(const MixedCell&, const MixedCell&) = default;
};

}  // namespace

// A specialisation must be declared in a scope that encloses the primary template, so the unnamed
// namespace is closed before it and reopened after it. It has to come before the first use of a
// map keyed by MixedCell.
template <>
struct tarnik::Data::Hashable::Hashable<MixedCell> : tarnik::Data::Hashable::HashableDefaults<MixedCell> {
  static Int hashWithSalt(Int salt, const MixedCell& c) {
    // The fields packed, then a 64-bit finaliser: every bit depends on both.
    auto h = static_cast<std::uint64_t>(c.row) << 32 ^ static_cast<std::uint64_t>(c.col);
    // For row 0, column 1 the packed word is 1, the shift contributes 0, and the product is the
    // multiplier itself, so a single low bit already reaches the top bits. Each xor-shift and each
    // multiplication by an odd constant can be undone, so distinct packed words stay distinct.
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9;
    h = (h ^ (h >> 27)) * 0x94d049bb133111eb;
    // Leaves the mixing of the salt to the Int instance, so the salt still affects the result.
    return Hashable<Int>::hashWithSalt(salt, static_cast<Int>(h ^ (h >> 31)));
  }
};

namespace {

// Element r * 1000 + c of the first vector is the cell (r, c). The second vector holds the same
// cells shuffled, so both orders look up the same records and only the access pattern differs.
const std::vector<Cell>& cells(int order) {
  static std::array<std::vector<Cell>, 2> keys = [] {
    std::array<std::vector<Cell>, 2> k;
    for (Int r = 0; r < 1000; ++r)
      for (Int c = 0; c < 1000; ++c) k[0].push_back(Cell{r, c});
    k[1] = k[0];
    ForkrandGen g = System::Random::Forkrand::mkForkrandGen(7);
    // Fisher-Yates shuffle from the back: position i is swapped with a position in 0..i, for
    // example 0..999999 in the first step. It stops before i = 0, which has no partner left, and
    // that also keeps the unsigned index from being decremented below zero. The seed is fixed, so
    // the order repeats from run to run.
    for (std::size_t i = k[1].size() - 1; i > 0; --i) {
      auto [x, next] = System::Random::Forkrand::nextWord64(g);
      g = next;
      std::swap(k[1][i], k[1][x % (i + 1)]);
    }
    return k;
  }();
  return keys[order];
}
// The argument is the probe order, not a kind of key. The trie is built in grid order in both
// cases, so a difference between the two results comes from the probing.
void lookupRecordTrie(benchmark::State& st) {
  auto m = buildTrie(cells(0));
  const auto& probe = cells(int(st.range(0)));
  for (auto _ : st) {
    Int found = 0;
    for (const Cell& k : probe) found += H::lookupHash(k, m) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void lookupRecordMixedTrie(benchmark::State& st) {
  std::vector<std::pair<MixedCell, Int>> ps;
  // Converts the cells up front, both for the map and for the probe list below, so no conversion
  // is timed. The values are the same grid positions that buildTrie gives to Cell keys.
  for (std::size_t i = 0; i < cells(0).size(); ++i) ps.emplace_back(MixedCell{cells(0)[i].row, cells(0)[i].col}, Int(i));
  auto m = H::fromList(ps);
  std::vector<MixedCell> probe;
  for (const Cell& c : cells(int(st.range(0)))) probe.push_back(MixedCell{c.row, c.col});
  for (auto _ : st) {
    Int found = 0;
    for (const MixedCell& k : probe) found += H::lookupHash(k, m) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void lookupRecordHash(benchmark::State& st) {
  std::unordered_map<Cell, Int, CellHash> m;
  for (std::size_t i = 0; i < cells(0).size(); ++i) m.emplace(cells(0)[i], Int(i));
  const auto& probe = cells(int(st.range(0)));
  for (auto _ : st) {
    Int found = 0;
    for (const Cell& k : probe) found += m.find(k) != m.end();
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

// One persistent insertion per key, each version kept only until the next:
// the old version is alive while the new one is made, so the path is copied.
template <class K>
void insertTrie(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  for (auto _ : st) {
    H::HashMap<K, Int> m;
    // One lazy value is made per pass and given to every insertion, so the loop doesn't time the
    // making of a new one for each key.
    Lazy<Int> v(Int{1});
    for (const K& k : ks) m = H::insert(k, v, m);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
// The same insertions with each version handed over to make the next: no
// other handle exists, so the path is updated in place.
template <class K>
void insertTrieMoved(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  for (auto _ : st) {
    // Declared inside the loop so that each pass starts from an empty map. Its destruction at the
    // end of the pass falls inside the timing, as it does in insertTrie and insertHash.
    H::HashMap<K, Int> m;
    Lazy<Int> v(Int{1});
    for (const K& k : ks) m = H::insert(k, v, std::move(m));
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
template <class K>
void insertHash(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  for (auto _ : st) {
    std::unordered_map<K, Int> m;
    for (const K& k : ks) m.emplace(k, 1);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
// A copy-on-write insertion copies the whole map: one insertion into the
// finished 10^6-entry map per iteration.
template <class K>
void insertCowOne(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  const auto& extra = keysOf<K>(int(st.range(0)), 1);
  auto m = buildCow(ks);
  std::size_t i = 0;
  for (auto _ : st) {
    // The copy is taken from `m`, not from the previous result, so each iteration goes from 10^6
    // to 10^6 + 1 entries. The inserted key is an absent one, and the modulo wraps the index if
    // there are more iterations than keys.
    auto copy = std::make_shared<std::map<K, Int>>(*m);
    copy->emplace(extra[i++ % extra.size()], 1);
    benchmark::DoNotOptimize(copy);
  }
  st.SetItemsProcessed(st.iterations());
}
// Counterpart of insertCowOne: `m` stays alive and unchanged, so each iteration inserts one absent
// key into the same full map and throws the new version away. Items are counted as one per
// iteration.
template <class K>
void insertTrieOne(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  const auto& extra = keysOf<K>(int(st.range(0)), 1);
  auto m = buildTrie(ks);
  std::size_t i = 0;
  Lazy<Int> v(Int{1});
  for (auto _ : st) benchmark::DoNotOptimize(H::insert(extra[i++ % extra.size()], v, m));
  st.SetItemsProcessed(st.iterations());
}

template <class K>
void fromListTrie(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  // The map is a temporary, so the time covers collecting the pairs, building the map and
  // destroying it.
  for (auto _ : st) benchmark::DoNotOptimize(buildTrie(ks));
  st.SetItemsProcessed(st.iterations() * n);
}
template <class K>
void fromListHash(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  for (auto _ : st) benchmark::DoNotOptimize(buildHash(ks));
  st.SetItemsProcessed(st.iterations() * n);
}

template <class K>
void deleteTrie(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  auto full = buildTrie(ks);
  for (auto _ : st) {
    // `full` stays alive throughout and deletion yields a new version, so every pass starts again
    // with all the keys and no pause in the timing is needed to restore them.
    auto m = full;
    for (const K& k : ks) m = H::delete_(k, m);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
// Every key deleted with each version handed over to the next: the path
// is updated in place. The full map is made outside the timing.
template <class K>
void deleteTrieMoved(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  for (auto _ : st) {
    st.PauseTiming();
    // The map has to be rebuilt in each pass because the deletions use it up. Keeping a second
    // handle to a full map instead would defeat the benchmark: shared nodes could not be updated
    // in place.
    auto m = buildTrie(ks);
    st.ResumeTiming();
    for (const K& k : ks) m = H::delete_(k, std::move(m));
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
template <class K>
void deleteHash(benchmark::State& st) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  auto full = buildHash(ks);
  for (auto _ : st) {
    st.PauseTiming();
    // erase changes the map itself, so each pass needs a fresh copy, made while the clock is
    // stopped.
    auto m = full;
    st.ResumeTiming();
    for (const K& k : ks) m.erase(k);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

// The union of two 10^6 maps sharing half their keys.
template <class K>
void unionTrie(benchmark::State& st) {
  const auto& a = keysOf<K>(int(st.range(0)), 0);
  const auto& b = keysOf<K>(int(st.range(0)), 1);
  // Takes the second half of the present keys and the first half of the absent ones. With
  // sequential keys that is 500000..1499999, so the union with 0..999999 has 1500000 entries.
  std::vector<K> half(a.begin() + n / 2, a.end());
  half.insert(half.end(), b.begin(), b.begin() + n / 2);
  auto m1 = buildTrie(a), m2 = buildTrie(half);
  for (auto _ : st) benchmark::DoNotOptimize(H::union_(m1, m2));
  st.SetItemsProcessed(st.iterations() * n);
}
template <class K>
void unionHash(benchmark::State& st) {
  const auto& a = keysOf<K>(int(st.range(0)), 0);
  const auto& b = keysOf<K>(int(st.range(0)), 1);
  std::vector<K> half(a.begin() + n / 2, a.end());
  half.insert(half.end(), b.begin(), b.begin() + n / 2);
  auto m1 = buildHash(a), m2 = buildHash(half);
  for (auto _ : st) {
    // Copying m1 is timed on purpose of comparison: both inputs must survive, as they do for the
    // trie. emplace leaves existing entries alone, so m1 wins on shared keys; sequential key
    // 500000 has value 500000 in m1 and 0 in m2, and the result keeps 500000.
    auto u = m1;
    for (const auto& kv : m2) u.emplace(kv.first, kv.second);
    benchmark::DoNotOptimize(u);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
template <class K>
void unionCow(benchmark::State& st) {
  const auto& a = keysOf<K>(int(st.range(0)), 0);
  const auto& b = keysOf<K>(int(st.range(0)), 1);
  std::vector<K> half(a.begin() + n / 2, a.end());
  half.insert(half.end(), b.begin(), b.begin() + n / 2);
  auto m1 = buildCow(a), m2 = buildCow(half);
  for (auto _ : st) {
    auto u = std::make_shared<std::map<K, Int>>(*m1);
    // Like emplace, a range insert keeps the entries already present, so shared keys retain the
    // values from m1.
    u->insert(m2->begin(), m2->end());
    benchmark::DoNotOptimize(u);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

// Sums the values, forcing each one as it is reached. They are the positions 0..999999, so with
// distinct keys the total is 499999500000, which needs the 64-bit accumulator.
template <class K>
void iterateTrie(benchmark::State& st) {
  auto m = buildTrie(keysOf<K>(int(st.range(0)), 0));
  for (auto _ : st)
    benchmark::DoNotOptimize(H::foldlPrime([](Int a, const Lazy<Int>& v) { return a + v.force(); }, Int{0}, m));
  st.SetItemsProcessed(st.iterations() * n);
}
template <class K>
void iterateHash(benchmark::State& st) {
  auto m = buildHash(keysOf<K>(int(st.range(0)), 0));
  for (auto _ : st) {
    Int s = 0;
    for (const auto& kv : m) s += kv.second;
    benchmark::DoNotOptimize(s);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

// Relies on glibc calls. malloc_trim(0) gives free memory back to the system, then uordblks reads
// the allocator's figure for bytes in use. A single reading includes whatever else the program
// holds, so it means something only as a difference between two.
std::size_t heapInUse() {
  malloc_trim(0);
  return mallinfo2().uordblks;
}
// Reads the heap before and after one build, while the result is still alive. The keys are fetched
// first so that creating their table does not land between the readings. A growth of 48000000
// bytes would be reported as 48 per entry. The counter is overwritten in each pass, so one
// iteration is enough.
template <class K, class Build>
void memory(benchmark::State& st, Build build) {
  const auto& ks = keysOf<K>(int(st.range(0)), 0);
  for (auto _ : st) {
    std::size_t before = heapInUse();
    auto m = build(ks);
    std::size_t after = heapInUse();
    st.counters["bytes_per_entry"] = double(after - before) / double(n);
    benchmark::DoNotOptimize(m);
  }
}
template <class K>
void memoryTrie(benchmark::State& st) {
  memory<K>(st, [](const auto& ks) { return buildTrie(ks); });
}
template <class K>
void memoryHash(benchmark::State& st) {
  memory<K>(st, [](const auto& ks) { return buildHash(ks); });
}
template <class K>
void memoryCow(benchmark::State& st) {
  memory<K>(st, [](const auto& ks) { return buildCow(ks); });
}


// Strict counting: 10^6 words drawn from 10^5, one persistent insertWith (+)
// per word.
const std::vector<std::string>& words() {
  static std::vector<std::string> ws = [] {
    ForkrandGen g = System::Random::Forkrand::mkForkrandGen(7);
    std::vector<std::string> v;
    for (Int i = 0; i < n; ++i) {
      // Draws from 10^5 numbers, so over 10^6 words each one turns up about ten times on average,
      // and most insertions meet a key that is already there.
      auto [w, next] = System::Random::Forkrand::bitmaskWithRejection64(100000, g);
      v.push_back("w" + std::to_string(w));
      g = next;
    }
    return v;
  }();
  return ws;
}
void countStrict(benchmark::State& st) {
  namespace S = Data::HashMap::Strict;
  for (auto _ : st) {
    H::HashMap<std::string, Int> m;
    // A new word is stored with 1; a repeated one has the function combine that 1 with the stored
    // count, so a word seen three times goes 1, 2, 3. `m` still holds the old version during the
    // call.
    for (const std::string& w : words()) m = S::insertWith([](Int a, Int b) { return a + b; }, w, Int{1}, m);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
// The same count with each version handed over: insertWith (lazy and
// strict), against the two steps a caller would write instead, a lookup and
// then the handed-over insert of the new count.
void countStrictMoved(benchmark::State& st) {
  namespace S = Data::HashMap::Strict;
  for (auto _ : st) {
    H::HashMap<std::string, Int> m;
    for (const std::string& w : words()) m = S::insertWith([](Int a, Int b) { return a + b; }, w, Int{1}, std::move(m));
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void countLazyMoved(benchmark::State& st) {
  for (auto _ : st) {
    H::HashMap<std::string, Int> m;
    // Nothing here forces the finished counts, so an addition the lazy map has put off is not part
    // of the time.
    for (const std::string& w : words()) m = H::insertWith([](Int a, Int b) { return a + b; }, w, Int{1}, std::move(m));
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void countLookupInsertMoved(benchmark::State& st) {
  namespace S = Data::HashMap::Strict;
  for (auto _ : st) {
    H::HashMap<std::string, Int> m;
    for (const std::string& w : words()) {
      // The pointer refers to a value held by the map and is null for a word not seen yet, which
      // then starts at 1. It must not be used after the insert, which may update the map in place,
      // so it is looked up anew for each word.
      const Lazy<Int>* c = H::lookupHash(w, m);
      m = S::insert(w, c != nullptr ? c->force() + 1 : Int{1}, std::move(m));
    }
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void countHash(benchmark::State& st) {
  for (auto _ : st) {
    std::unordered_map<std::string, int> m;
    // operator[] creates a missing entry with the value 0, so the first occurrence counts as 1.
    for (const std::string& w : words()) ++m[w];
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}

// Sets of 10^6 random Int sharing half their elements.
namespace HS = Data::HashSet;
HS::HashSet<Int> buildSet(const std::vector<Int>& xs) { return HS::fromList(xs); }
// Sorts a copy, because the source is a shared key table whose order other benchmarks depend on.
// Repeated elements are kept.
std::vector<Int> sortedOf(const std::vector<Int>& xs) {
  std::vector<Int> v = xs;
  std::sort(v.begin(), v.end());
  return v;
}
// Second half of the present keys followed by the first half of the absent ones. Against the full
// present set, with all draws distinct, the union has 1500000 elements and the intersection and
// the difference 500000 each.
const std::vector<Int>& setB() {
  static std::vector<Int> b = [] {
    const auto& a = randKeys(0);
    const auto& c = randKeys(1);
    std::vector<Int> v(a.begin() + n / 2, a.end());
    v.insert(v.end(), c.begin(), c.begin() + n / 2);
    return v;
  }();
  return b;
}
// Op is 0 for union, 1 for intersection and 2 for difference (a without b). The choice is made at
// compile time, so no branch is left in the timed loop; any other number would compile to a loop
// that does nothing.
template <int Op>
void setOpTrie(benchmark::State& st) {
  auto a = buildSet(randKeys(0)), b = buildSet(setB());
  for (auto _ : st) {
    if constexpr (Op == 0) benchmark::DoNotOptimize(HS::union_(a, b));
    if constexpr (Op == 1) benchmark::DoNotOptimize(HS::intersection(a, b));
    if constexpr (Op == 2) benchmark::DoNotOptimize(HS::difference(a, b));
  }
  st.SetItemsProcessed(st.iterations() * n);
}
template <int Op>
void setOpSorted(benchmark::State& st) {
  // The standard set algorithms require both ranges sorted by the same order. The sorting happens
  // before the loop, so only the linear merge and the output vector are timed.
  auto a = sortedOf(randKeys(0)), b = sortedOf(setB());
  for (auto _ : st) {
    std::vector<Int> out;
    // Two inputs of n elements can't produce more than 2n, so push_back never has to reallocate.
    out.reserve(2 * n);
    if constexpr (Op == 0) std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    if constexpr (Op == 1) std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    if constexpr (Op == 2) std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    benchmark::DoNotOptimize(out);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
// Membership of all elements (hits) or as many absent ones (misses).
void memberSet(benchmark::State& st) {
  auto s = buildSet(randKeys(0));
  const auto& probe = randKeys(int(st.range(0)));
  for (auto _ : st) {
    Int found = 0;
    for (Int x : probe) found += HS::member(x, s);
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void memberStdSet(benchmark::State& st) {
  std::unordered_set<Int> s(randKeys(0).begin(), randKeys(0).end());
  const auto& probe = randKeys(int(st.range(0)));
  for (auto _ : st) {
    Int found = 0;
    for (Int x : probe) found += s.count(x);
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void memorySet(benchmark::State& st) {
  memory<Int>(st, [](const auto& ks) { return buildSet(ks); });
}
void memoryStdSet(benchmark::State& st) {
  memory<Int>(st, [](const auto& ks) { return std::unordered_set<Int>(ks.begin(), ks.end()); });
}
void memorySortedSet(benchmark::State& st) {
  memory<Int>(st, [](const auto& ks) { return sortedOf(ks); });
}

// Int keys: 0 sequential, 1 random; second argument 0 hit, 1 miss.
#define LOOKUPS(f)                                                                                      \
  BENCHMARK(f<Int>)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond); \
  BENCHMARK(f<std::string>)->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond)
// Registers functions that read only argument 0, the kind of key; one that reads a second argument
// needs LOOKUPS. The pass count is fixed at 3 because a single pass already handles a million
// keys. The last statement has no semicolon, so the line using the macro supplies it.
#define BUILDS(f)                                                                              \
  BENCHMARK(f<Int>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);            \
  BENCHMARK(f<std::string>)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)

LOOKUPS(lookupTrie);
LOOKUPS(lookupHash);
LOOKUPS(lookupCow);
BENCHMARK(lookupCachedTrie)->Unit(benchmark::kMicrosecond);
BENCHMARK(lookupCachedHash)->Unit(benchmark::kMicrosecond);
// Here the argument chooses grid order (0) or random order (1) for the probes.
BENCHMARK(lookupRecordTrie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(lookupRecordMixedTrie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(lookupRecordHash)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BUILDS(insertTrie);
BUILDS(insertTrieMoved);
BUILDS(insertHash);
BENCHMARK(insertTrieOne<Int>)->Arg(1)->Unit(benchmark::kMicrosecond);
// Each iteration copies the full map, so the count is held to five, while insertTrieOne leaves it
// to the library.
BENCHMARK(insertCowOne<Int>)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(5);
BUILDS(fromListTrie);
BUILDS(fromListHash);
BUILDS(deleteTrie);
BUILDS(deleteTrieMoved);
BUILDS(deleteHash);
BUILDS(unionTrie);
BUILDS(unionHash);
BUILDS(unionCow);
BUILDS(iterateTrie);
BUILDS(iterateHash);
BENCHMARK(memoryTrie<Int>)->Arg(1)->Iterations(1);
BENCHMARK(memoryHash<Int>)->Arg(1)->Iterations(1);
BENCHMARK(memoryCow<Int>)->Arg(1)->Iterations(1);
BENCHMARK(memoryTrie<std::string>)->Arg(0)->Iterations(1);
BENCHMARK(memoryHash<std::string>)->Arg(0)->Iterations(1);
BENCHMARK(countStrict)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(countStrictMoved)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(countLazyMoved)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(countLookupInsertMoved)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(countHash)->Unit(benchmark::kMillisecond)->Iterations(3);
// Name replaces the template spelling, so results for the trie and the sorted vector appear as a
// readable pair for each operation.
BENCHMARK(setOpTrie<0>)->Name("unionSet")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(setOpSorted<0>)->Name("unionSorted")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(setOpTrie<1>)->Name("intersectionSet")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(setOpSorted<1>)->Name("intersectionSorted")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(setOpTrie<2>)->Name("differenceSet")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(setOpSorted<2>)->Name("differenceSorted")->Unit(benchmark::kMillisecond)->Iterations(3);
// The single argument means hit (0) or miss (1) here; the elements are always the random keys.
BENCHMARK(memberSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(memberStdSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(memorySet)->Arg(1)->Iterations(1);
BENCHMARK(memoryStdSet)->Arg(1)->Iterations(1);
BENCHMARK(memorySortedSet)->Arg(1)->Iterations(1);

}  // namespace

// Supplies main, which parses the library's command-line flags and runs the benchmarks. The
// registrations above are static objects, so they are in place before main starts.
BENCHMARK_MAIN();
