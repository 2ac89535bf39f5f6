// The hash trie map against a well-known persistent hash trie for C++ (a
// 32-way trie with entries stored in its nodes), in one binary, on 10^6
// random 64-bit Int keys with the same hash. The peer runs with its
// single-threaded memory policy (plain counts and a free list), the fair
// match for a one-thread process, whose counts are plain here too.
//
// The peer's headers live outside the project (../shared/third_party); when
// they are absent only the trie's rows are built.
#include <Data/HashMap/Lazy.hpp>
#include <System/Random/Forkrand.hpp>

#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#if __has_include(<immer/map.hpp>)
#include <immer/map.hpp>
#include <immer/map_transient.hpp>
#include <immer/memory_policy.hpp>
#define TARNIK_BENCH_PEER 1
#endif

#include <benchmark/benchmark.h>

using namespace tarnik;
namespace H = Data::HashMap::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;

namespace {

// 10^6 keys, or BENCH_KEYS of them (smaller runs under an instruction counter).
const Int n = [] {
  const char* e = std::getenv("BENCH_KEYS");
  return e != nullptr ? Int(std::atoll(e)) : Int(1000000);
}();

// Keys present (0) and absent (1): random (kind 1) or sequential (kind 0).
const std::vector<Int>& keys(int kind, int absent) {
  static std::vector<Int> k[2][2] = {};
  if (k[0][0].empty()) {
    System::Random::Forkrand::ForkrandGen g = System::Random::Forkrand::mkForkrandGen(42);
    for (int j = 0; j < 2; ++j)
      for (Int i = 0; i < n; ++i) {
        auto [x, next] = System::Random::Forkrand::nextInt(g);
        k[1][j].push_back(x);
        k[0][j].push_back(j * n + i);
        g = next;
      }
  }
  return k[kind][absent];
}

using Trie = H::HashMap<Int, Int>;

Trie buildTrie(const std::vector<Int>& ks) {
  Trie m;
  for (Int k : ks) m = H::insert(k, k, std::move(m));
  return m;
}

void lookupTrie(benchmark::State& st) {
  Trie m = buildTrie(keys(1, 0));
  const auto& probe = keys(1, int(st.range(0)));
  for (auto _ : st) {
    Int found = 0;
    for (Int k : probe) found += H::lookupHash(k, m) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
// Each version alive while the next is made, then dropped.
void insertTrie(benchmark::State& st) {
  for (auto _ : st) {
    Trie m;
    for (Int k : keys(1, 0)) m = H::insert(k, k, m);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
// Each version handed over to make the next.
void insertTrieMoved(benchmark::State& st) {
  for (auto _ : st) {
    Trie m;
    for (Int k : keys(1, 0)) m = H::insert(k, k, std::move(m));
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void deleteTrie(benchmark::State& st) {
  Trie full = buildTrie(keys(1, 0));
  for (auto _ : st) {
    Trie m = full;
    for (Int k : keys(1, 0)) m = H::delete_(k, m);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void iterateTrie(benchmark::State& st) {
  Trie m = buildTrie(keys(int(st.range(0)), 0));
  for (auto _ : st)
    benchmark::DoNotOptimize(H::foldlPrime([](Int a, const Lazy<Int>& v) { return a + v.force(); }, Int{0}, m));
  st.SetItemsProcessed(st.iterations() * n);
}

std::size_t heapInUse() {
  malloc_trim(0);
  return mallinfo2().uordblks;
}
template <class Build>
void memory(benchmark::State& st, Build build) {
  for (auto _ : st) {
    std::size_t before = heapInUse();
    auto m = build(keys(1, 0));
    std::size_t after = heapInUse();
    st.counters["bytes_per_entry"] = double(after - before) / double(n);
    benchmark::DoNotOptimize(m);
  }
}
void memoryTrie(benchmark::State& st) {
  memory(st, [](const std::vector<Int>& ks) { return buildTrie(ks); });
}

#ifdef TARNIK_BENCH_PEER
struct SameHash {
  std::size_t operator()(Int k) const noexcept { return static_cast<std::size_t>(H::hash(k)); }
};
using OneThread = immer::memory_policy<immer::free_list_heap_policy<immer::cpp_heap>, immer::unsafe_refcount_policy,
                                       immer::no_lock_policy>;
using Peer = immer::map<Int, Int, SameHash, std::equal_to<Int>, OneThread>;

Peer buildPeer(const std::vector<Int>& ks) {
  auto t = Peer().transient();
  for (Int k : ks) t.set(k, k);
  return t.persistent();
}

void lookupPeer(benchmark::State& st) {
  Peer m = buildPeer(keys(1, 0));
  const auto& probe = keys(1, int(st.range(0)));
  for (auto _ : st) {
    Int found = 0;
    for (Int k : probe) found += m.find(k) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void insertPeer(benchmark::State& st) {
  for (auto _ : st) {
    Peer m;
    for (Int k : keys(1, 0)) m = m.set(k, k);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void insertPeerMoved(benchmark::State& st) {
  for (auto _ : st) {
    Peer m;
    for (Int k : keys(1, 0)) m = std::move(m).set(k, k);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void deletePeer(benchmark::State& st) {
  Peer full = buildPeer(keys(1, 0));
  for (auto _ : st) {
    Peer m = full;
    for (Int k : keys(1, 0)) m = m.erase(k);
    benchmark::DoNotOptimize(m);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void iteratePeer(benchmark::State& st) {
  Peer m = buildPeer(keys(int(st.range(0)), 0));
  for (auto _ : st) {
    Int s = 0;
    for (const auto& kv : m) s += kv.second;
    benchmark::DoNotOptimize(s);
  }
  st.SetItemsProcessed(st.iterations() * n);
}
void memoryPeer(benchmark::State& st) {
  memory(st, [](const std::vector<Int>& ks) { return buildPeer(ks); });
}
#endif

using Row = void (*)(benchmark::State&);

// A row runs `fixed` iterations (0: as many as the timer needs), or
// BENCH_ITERS of them when set.
benchmark::internal::Benchmark* row(const std::string& name, Row f, int fixed) {
  benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name.c_str(), f);
  const char* e = std::getenv("BENCH_ITERS");
  if (e != nullptr) fixed = std::atoi(e);
  if (fixed > 0) b->Iterations(fixed);
  return b->Unit(benchmark::kMillisecond);
}

// Lookups: 0 hits, 1 misses. Iteration: 1 random keys, 0 sequential.
void rows(const std::string& side, Row lookup, Row insert, Row insertMoved, Row del, Row iterate, Row mem) {
  row("lookup" + side, lookup, 0)->Arg(0)->Arg(1);
  row("insert" + side, insert, 3);
  row("insert" + side + "Moved", insertMoved, 3);
  row("delete" + side, del, 3);
  row("iterate" + side, iterate, 0)->Arg(1)->Arg(0);
  benchmark::RegisterBenchmark(("memory" + side).c_str(), mem)->Iterations(1);
}

const bool registered = [] {
  rows("Trie", lookupTrie, insertTrie, insertTrieMoved, deleteTrie, iterateTrie, memoryTrie);
#ifdef TARNIK_BENCH_PEER
  rows("Peer", lookupPeer, insertPeer, insertPeerMoved, deletePeer, iteratePeer, memoryPeer);
#endif
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
