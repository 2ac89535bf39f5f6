// Data.Sequence beside std::deque and, when its headers are present, a
// persistent 32-way vector (with its default, thread-safe memory policy and
// with its single-threaded one), all on 10^6 Ints: adding at either end (a
// sole holder grows in place; "Shared" keeps every version alive), walking
// with an iterator and with a fold, reading and replacing at pseudo-random
// positions (also with the only handle handed over, beside the vector's
// transient), splitting at them and joining two halves; adding short
// strings at either end, handed over and kept.
#include <Data/Sequence.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <string>

#ifdef TARNIK_HAVE_IMMER
#include <immer/flex_vector.hpp>
#include <immer/flex_vector_transient.hpp>
#include <immer/heap/cpp_heap.hpp>
#include <immer/heap/free_list_heap.hpp>
#endif

using namespace tarnik;
using Data::Int::Int;
using Data::Sequence::Seq;

namespace {

// Serves both as the length of the containers and as the modulus of the drawn positions, so a
// position is a valid index into a full container of any kind here.
constexpr Int n = 1000000;

// The pseudo-random positions 0 .. n - 1 every random-access row visits.
struct Positions {
  // A fixed start makes a fresh generator replay the same positions, so rows that declare one
  // inside the timed loop do identical work in each iteration, and different containers are asked
  // for the same indices.
  std::uint64_t k = 1;
  Int next() {
    // A linear congruential step; the unsigned product wraps modulo 2^64 by definition, where a
    // signed one would be undefined.
    k = k * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of such a generator repeat with short periods, so the upper 31 are taken before
    // the remainder. From k = 1 the step gives 7806831264735756412, the shift 908834774, and the
    // remainder 834774 is the first position.
    return static_cast<Int>((k >> 33) % n);
  }
};

// Holds 0 .. n - 1 in order, so the element at index i is i. Moving s into each call leaves no
// second handle on the old version, which is what allows growth in place.
Seq<Int> built() {
  Seq<Int> s;
  for (Int i = 0; i < n; ++i) s = Data::Sequence::opBarGreater(std::move(s), i);
  return s;
}

void seqSnoc(benchmark::State& state) {
  // The temporary dies at the end of the statement, so freeing the sequence is timed along with
  // building it.
  for (auto _ : state) benchmark::DoNotOptimize(built().size());
}
BENCHMARK(seqSnoc)->Unit(benchmark::kMillisecond);

void seqCons(benchmark::State& state) {
  for (auto _ : state) {
    Seq<Int> s;
    // Each item goes in front, so the result runs from n - 1 down to 0, the reverse of what
    // built() makes.
    for (Int i = 0; i < n; ++i) s = Data::Sequence::opLessBar(i, std::move(s));
    benchmark::DoNotOptimize(s.size());
  }
}
BENCHMARK(seqCons)->Unit(benchmark::kMillisecond);

void seqSnocShared(benchmark::State& state) {
  for (auto _ : state) {
    Seq<Int> s;
    // Passing s itself, not moved, keeps the old version held during the call, so it cannot be
    // overwritten; the assignment then lets it go.
    for (Int i = 0; i < n; ++i) s = Data::Sequence::opBarGreater(s, i);
    benchmark::DoNotOptimize(s.size());
  }
}
BENCHMARK(seqSnocShared)->Unit(benchmark::kMillisecond);

void seqConsShared(benchmark::State& state) {
  for (auto _ : state) {
    Seq<Int> s;
    // Differs from seqCons in the missing std::move alone, so the gap between the two rows is the
    // price of leaving the old version intact.
    for (Int i = 0; i < n; ++i) s = Data::Sequence::opLessBar(i, s);
    benchmark::DoNotOptimize(s.size());
  }
}
BENCHMARK(seqConsShared)->Unit(benchmark::kMillisecond);

// The same of short strings, whose moves are not their bytes: the top level
// is rebuilt wherever a write would move its items about.
template <bool handedOver, bool atTheBack>
void seqOfStrings(benchmark::State& state) {
  for (auto _ : state) {
    Seq<std::string> s;
    for (Int i = 0; i < n; ++i) {
      // One letter, cycling through the alphabet: i = 27 gives "b". Common string implementations
      // keep so short a text inside the object, without a heap allocation.
      std::string x(1, static_cast<char>('a' + i % 26));
      if constexpr (atTheBack)
        s = handedOver ? Data::Sequence::opBarGreater(std::move(s), std::move(x)) : Data::Sequence::opBarGreater(s, std::move(x));
      else
        s = handedOver ? Data::Sequence::opLessBar(std::move(x), std::move(s)) : Data::Sequence::opLessBar(std::move(x), s);
    }
    benchmark::DoNotOptimize(s.size());
  }
}
// The template arguments are handedOver, then atTheBack; Name replaces the template spelling in
// the report.
BENCHMARK(seqOfStrings<true, true>)->Name("seqSnocStrings")->Unit(benchmark::kMillisecond);
BENCHMARK(seqOfStrings<true, false>)->Name("seqConsStrings")->Unit(benchmark::kMillisecond);
BENCHMARK(seqOfStrings<false, true>)->Name("seqSnocStringsShared")->Unit(benchmark::kMillisecond);
BENCHMARK(seqOfStrings<false, false>)->Name("seqConsStringsShared")->Unit(benchmark::kMillisecond);

void seqIterate(benchmark::State& state) {
  // Built before the loop, so the walk alone is timed.
  Seq<Int> s = built();
  for (auto _ : state) {
    // The total is 499999500000, too large for 32 bits; consuming it keeps the compiler from
    // dropping the walk.
    Int sum = 0;
    for (Int x : s) sum += x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(seqIterate)->Unit(benchmark::kMillisecond);

void seqFold(benchmark::State& state) {
  Seq<Int> s = built();
  for (auto _ : state)
    benchmark::DoNotOptimize(Data::Sequence::foldlPrime([](Int a, Int x) { return a + x; }, Int{0}, s));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(seqFold)->Unit(benchmark::kMillisecond);

void seqIndex(benchmark::State& state) {
  Seq<Int> s = built();
  for (auto _ : state) {
    Int sum = 0;
    Positions p;
    for (Int i = 0; i < n; ++i) sum += Data::Sequence::index(s, p.next());
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(seqIndex)->Unit(benchmark::kMillisecond);

// Each version replaced by the next; the old one is dropped.
void seqUpdate(benchmark::State& state) {
  Seq<Int> s = built();
  for (auto _ : state) {
    Positions p;
    // The old version is still held by s while the new one is made. Values carry over from one
    // iteration to the next, but the length stays n, so the positions remain valid.
    for (Int i = 0; i < n; ++i) s = Data::Sequence::update(p.next(), i, s);
    benchmark::DoNotOptimize(s.size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(seqUpdate)->Unit(benchmark::kMillisecond);

// The only handle handed over, so every level and node is changed in place.
void seqUpdateHandedOver(benchmark::State& state) {
  Seq<Int> s = built();
  for (auto _ : state) {
    Positions p;
    // The moved-from s is assigned the result at once, so it is whole again before the next step.
    for (Int i = 0; i < n; ++i) s = Data::Sequence::update(p.next(), i, std::move(s));
    benchmark::DoNotOptimize(s.size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(seqUpdateHandedOver)->Unit(benchmark::kMillisecond);

// A tenth of n, so an iteration of the splitting rows does fewer operations than one of the
// indexing rows; compare items per second rather than milliseconds.
constexpr Int splits = 100000;

void seqSplitAt(benchmark::State& state) {
  Seq<Int> s = built();
  for (auto _ : state) {
    Positions p;
    Int sum = 0;
    // Position 0 gives an empty first half. The pair is a temporary, so releasing both halves is
    // part of the measured cost, while s stays whole for the next split.
    for (Int i = 0; i < splits; ++i) sum += Data::Sequence::splitAt(p.next(), s).first.size();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * splits);
}
BENCHMARK(seqSplitAt)->Unit(benchmark::kMillisecond);

void seqConcat(benchmark::State& state) {
  Seq<Int> s = built();
  Positions p;
  std::vector<std::pair<Seq<Int>, Seq<Int>>> halves;
  // The halves are cut before timing starts, so the loop below measures joining alone.
  for (Int i = 0; i < 1000; ++i) halves.push_back(Data::Sequence::splitAt(p.next(), s));
  for (auto _ : state) {
    Int sum = 0;
    // The halves are const here and so survive for the next iteration; each join has n items
    // again.
    for (const auto& [a, b] : halves) sum += Data::Sequence::opGreaterLess(a, b).size();
    benchmark::DoNotOptimize(sum);
  }
  // The literal must match the number of pairs made above, or the reported rate is off.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(seqConcat)->Unit(benchmark::kMicrosecond);

// Split at a position and join the halves again, handed over.
void seqSplitConcat(benchmark::State& state) {
  Seq<Int> s = built();
  for (auto _ : state) {
    Positions p;
    Int sum = 0;
    for (Int i = 0; i < splits; ++i) {
      auto [a, b] = Data::Sequence::splitAt(p.next(), s);
      // a and b name the parts of a local pair, so they can be moved from; s still holds the
      // unsplit sequence throughout.
      sum += Data::Sequence::opGreaterLess(std::move(a), std::move(b)).size();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * splits);
}
BENCHMARK(seqSplitConcat)->Unit(benchmark::kMillisecond);

std::deque<Int> dequeBuilt() {
  std::deque<Int> d;
  for (Int i = 0; i < n; ++i) d.push_back(i);
  return d;
}

void dequePushBack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(dequeBuilt().size());
}
BENCHMARK(dequePushBack)->Unit(benchmark::kMillisecond);

void dequePushFront(benchmark::State& state) {
  for (auto _ : state) {
    std::deque<Int> d;
    for (Int i = 0; i < n; ++i) d.push_front(i);
    benchmark::DoNotOptimize(d.size());
  }
}
BENCHMARK(dequePushFront)->Unit(benchmark::kMillisecond);

void dequeIterate(benchmark::State& state) {
  std::deque<Int> d = dequeBuilt();
  for (auto _ : state) {
    Int sum = 0;
    for (Int x : d) sum += x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(dequeIterate)->Unit(benchmark::kMillisecond);

void dequeIndex(benchmark::State& state) {
  std::deque<Int> d = dequeBuilt();
  for (auto _ : state) {
    Int sum = 0;
    Positions p;
    // operator[] does no bounds check; the index is in range because d holds n items and next()
    // stays below n.
    for (Int i = 0; i < n; ++i) sum += d[static_cast<std::size_t>(p.next())];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(dequeIndex)->Unit(benchmark::kMillisecond);

#ifdef TARNIK_HAVE_IMMER
using SingleThreaded = immer::memory_policy<immer::free_list_heap_policy<immer::cpp_heap>, immer::unsafe_refcount_policy,
                                            immer::no_lock_policy>;

template <class V>
V vectorBuilt() {
  V v;
  // Called on an rvalue, push_back may reuse nodes that nobody else holds, the counterpart of the
  // handed-over sequence in built().
  for (Int i = 0; i < n; ++i) v = std::move(v).push_back(i);
  return v;
}

template <class V>
void vectorPushBack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vectorBuilt<V>().size());
}
template <class V>
void vectorPushFront(benchmark::State& state) {
  for (auto _ : state) {
    V v;
    for (Int i = 0; i < n; ++i) v = std::move(v).push_front(i);
    benchmark::DoNotOptimize(v.size());
  }
}
template <class V>
void vectorIterate(benchmark::State& state) {
  V v = vectorBuilt<V>();
  for (auto _ : state) {
    Int sum = 0;
    for (Int x : v) sum += x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
template <class V>
void vectorIndex(benchmark::State& state) {
  V v = vectorBuilt<V>();
  for (auto _ : state) {
    Int sum = 0;
    Positions p;
    for (Int i = 0; i < n; ++i) sum += v[static_cast<std::size_t>(p.next())];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
template <class V>
void vectorUpdate(benchmark::State& state) {
  V v = vectorBuilt<V>();
  for (auto _ : state) {
    Positions p;
    // set on an lvalue returns a new vector and leaves the old one intact until the assignment, as
    // in seqUpdate.
    for (Int i = 0; i < n; ++i) v = v.set(static_cast<std::size_t>(p.next()), i);
    benchmark::DoNotOptimize(v.size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
// Through a transient: the vector's own way to change its sole copy in place.
template <class V>
void vectorUpdateTransient(benchmark::State& state) {
  V v = vectorBuilt<V>();
  for (auto _ : state) {
    Positions p;
    // v is moved from here until persistent() gives it back below, so nothing may read it in
    // between.
    auto t = std::move(v).transient();
    // Changes t itself, so unlike the persistent set there is no result to assign.
    for (Int i = 0; i < n; ++i) t.set(static_cast<std::size_t>(p.next()), i);
    v = std::move(t).persistent();
    benchmark::DoNotOptimize(v.size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
template <class V>
void vectorSplitConcat(benchmark::State& state) {
  V v = vectorBuilt<V>();
  for (auto _ : state) {
    Positions p;
    std::size_t sum = 0;
    for (Int i = 0; i < splits; ++i) {
      // Drawn once and kept, since a second next() would return another position and the two
      // halves would no longer meet.
      auto k = static_cast<std::size_t>(p.next());
      sum += (v.take(k) + v.drop(k)).size();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * splits);
}
template <class V>
void vectorSplitAt(benchmark::State& state) {
  V v = vectorBuilt<V>();
  for (auto _ : state) {
    Positions p;
    std::size_t sum = 0;
    for (Int i = 0; i < splits; ++i) {
      auto k = static_cast<std::size_t>(p.next());
      // Named halves live to the end of the loop body, so both exist at once, as in the pair
      // splitAt returns.
      V a = v.take(k);
      V b = v.drop(k);
      sum += a.size() + b.size();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * splits);
}
template <class V>
void vectorConcat(benchmark::State& state) {
  V v = vectorBuilt<V>();
  Positions p;
  std::vector<std::pair<V, V>> halves;
  for (Int i = 0; i < 1000; ++i) {
    auto k = static_cast<std::size_t>(p.next());
    halves.emplace_back(v.take(k), v.drop(k));
  }
  for (auto _ : state) {
    std::size_t sum = 0;
    // Joining const operands leaves the halves usable in later iterations, as in seqConcat.
    for (const auto& [a, b] : halves) sum += (a + b).size();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

using Vector = immer::flex_vector<Int>;
using VectorST = immer::flex_vector<Int, SingleThreaded>;
BENCHMARK(vectorPushBack<Vector>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorPushFront<Vector>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorIterate<Vector>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorIndex<Vector>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorUpdate<Vector>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorSplitAt<Vector>)->Unit(benchmark::kMillisecond);
// Reported in microseconds like seqConcat, so the two rows can be read side by side.
BENCHMARK(vectorConcat<Vector>)->Unit(benchmark::kMicrosecond);
BENCHMARK(vectorPushBack<VectorST>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorPushFront<VectorST>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorIterate<VectorST>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorIndex<VectorST>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorUpdate<VectorST>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorSplitAt<VectorST>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorConcat<VectorST>)->Unit(benchmark::kMicrosecond);
// The transient update and the split-and-join are registered for the single-threaded policy alone.
BENCHMARK(vectorUpdateTransient<VectorST>)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorSplitConcat<VectorST>)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

// Supplies main, which must stand outside the unnamed namespace; the rows above have registered
// themselves during static initialisation by the time it runs.
BENCHMARK_MAIN();
