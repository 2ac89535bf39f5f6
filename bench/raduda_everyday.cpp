// Everyday operations on primitive and boxed arrays of 64-bit integers against
// hand loops over std::vector in the same binary, 10^7 elements. Every row
// builds its result array; the function is given as a lambda and by name (a
// function pointer), and filters run a predictable and an unpredictable
// predicate. The counter "allocs" is the number of heap allocations per run.
#include <Data/List.hpp>
#include <Data/Raduda.hpp>
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Primitive.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "support/BenchSize.hpp"
#include "support/CountedMallocs.hpp"
#include "support/Measure.hpp"

namespace {

using namespace tarnik;
namespace P = Data::Raduda::Primitive;
namespace R = Data::Raduda;
namespace B = Data::Raduda::Fusion::Bundle;
namespace G = Data::Raduda::Generic;
using Int = std::int64_t;
// The common length of the vectors built below. It is a run-time value from a call, and having
// namespace scope it can be read in the captureless lambdas of the rows.
const Int size = benchElements(10'000'000);

// Passes x through a point the optimiser can't see past, so a loop bound taken from the result is
// not treated as a known constant.
Int opaque(Int x) {
  benchmark::DoNotOptimize(x);
  return x;
}
// The named twin of the lambdas that compute x * 3 + 1, so 5 becomes 16. Change it together with
// them, or the lambda, named and loop rows no longer do the same work.
Int mix(Int x) { return x * 3 + 1; }
// Serves both as the element-wise function of the zips and as the step of folds and scans, where
// the accumulator comes first.
Int add(Int a, Int b) { return a + b; }
// Rejects multiples of 8. On the elements 0, 3, 6, ... of vx() that is every eighth one (0, 24,
// 48, ...), because 3 is odd and i * 3 has its low three bits clear just when i has. The branch
// therefore repeats with period eight.
bool keepMost(Int x) { return (x & 7) != 0; }
// The low bit of a multiplicative hash: no pattern for the branch predictor.
bool keepHalf(Int x) { return ((static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15u) >> 63) != 0; }

// Builds the vector on the first call and hands out the same object afterwards. The arrays from
// px() and bx() and the list from lx() are made from it, so all of them hold equal elements in
// equal order.
const std::vector<Int>& vx() {
  static std::vector<Int> v = [] {
    // Full size from the start, which makes the indexed writes below valid without any growth.
    std::vector<Int> w(static_cast<std::size_t>(opaque(size)));
    for (Int i = 0; i < size; ++i) w[static_cast<std::size_t>(i)] = i * 3;
    return w;
  }();
  return v;
}
// The second operand of the zips, built once like vx() and with the same length, so neither
// operand cuts a zip short.
const std::vector<Int>& vy() {
  static std::vector<Int> v = [] {
    std::vector<Int> w(static_cast<std::size_t>(opaque(size)));
    // Flips bits 0, 2, 4 and 6 of the index: 0 gives 85, 1 gives 84 and 85 gives 0. The values
    // stay distinct but do not rise steadily as those of vx() do.
    for (Int i = 0; i < size; ++i) w[static_cast<std::size_t>(i)] = i ^ 0x55;
    return w;
  }();
  return v;
}
// The same elements as a lazy list, every cell already evaluated.
const Data::List::List<Int>& lx() {
  // The whole initialiser runs once, on the first call, so the walk that evaluates the cells is
  // not repeated by the rows that read the list.
  static Data::List::List<Int> l = [] {
    // A copy, because the next line gives its vector away with std::move and the shared one behind
    // vx() has to stay intact for the other rows.
    auto w = vx();
    auto r = Data::List::fromVector(std::move(w));
    // The walk visits each cell before the list is handed out. Its sum goes to DoNotOptimize so
    // that the loop has a visible result and is kept; without the walk, the first row to read the
    // list could pay for evaluating it.
    Int s = 0;
    for (Int x : r) s += x;
    benchmark::DoNotOptimize(s);
    return r;
  }();
  return l;
}

// The count given to fromListN is the same size that vx() was built with, so count and source
// agree.
const P::Raduda<Int>& px() {
  static P::Raduda<Int> v = P::fromListN(size, vx());
  return v;
}
const P::Raduda<Int>& py() {
  static P::Raduda<Int> v = P::fromListN(size, vy());
  return v;
}
// The boxed counterpart of px(), from the same vector. The element type is written out here, and
// for the same reason the macro below takes the boxed fromListN as an argument of its own.
const R::Raduda<Int>& bx() {
  static R::Raduda<Int> v = R::fromListN<Int>(size, vx());
  return v;
}
const R::Raduda<Int>& by() {
  static R::Raduda<Int> v = R::fromListN<Int>(size, vy());
  return v;
}

// The rows of one array type, given the module's operations and its inputs.
#define EVERYDAY_ROWS(NS, TAG, X, Y, FROMLISTN)                                                                       \
  void TAG##FilterLambdaPredictable(benchmark::State& s) {                                                 \
    measure(s, [] { return NS::filter([](Int x) { return (x & 7) != 0; }, X()).length; });                \
  }                                                                                                        \
  BENCHMARK(TAG##FilterLambdaPredictable)->Unit(benchmark::kMillisecond);                                  \
  void TAG##FilterNamedPredictable(benchmark::State& s) {                                                  \
    measure(s, [] { return NS::filter(keepMost, X()).length; });                                           \
  }                                                                                                        \
  BENCHMARK(TAG##FilterNamedPredictable)->Unit(benchmark::kMillisecond);                                   \
  void TAG##FilterLambdaUnpredictable(benchmark::State& s) {                                               \
    measure(s, [] { return NS::filter([](Int x) { return keepHalf(x); }, X()).length; });                  \
  }                                                                                                        \
  BENCHMARK(TAG##FilterLambdaUnpredictable)->Unit(benchmark::kMillisecond);                                \
  void TAG##FilterNamedUnpredictable(benchmark::State& s) {                                                \
    measure(s, [] { return NS::filter(keepHalf, X()).length; });                                           \
  }                                                                                                        \
  BENCHMARK(TAG##FilterNamedUnpredictable)->Unit(benchmark::kMillisecond);                                 \
  void TAG##MapLambda(benchmark::State& s) {                                                               \
    measure(s, [] { return NS::map([](Int x) { return x * 3 + 1; }, X()).length; });                       \
  }                                                                                                        \
  BENCHMARK(TAG##MapLambda)->Unit(benchmark::kMillisecond);                                                \
  void TAG##MapNamed(benchmark::State& s) {                                                                \
    measure(s, [] { return NS::map(mix, X()).length; });                                                   \
  }                                                                                                        \
  BENCHMARK(TAG##MapNamed)->Unit(benchmark::kMillisecond);                                                 \
  void TAG##ScanlLambda(benchmark::State& s) {                                                             \
    measure(s, [] { return NS::scanlPrime([](Int a, Int x) { return a + x; }, Int{0}, X()).length; });     \
  }                                                                                                        \
  BENCHMARK(TAG##ScanlLambda)->Unit(benchmark::kMillisecond);                                              \
  void TAG##ScanlNamed(benchmark::State& s) {                                                              \
    measure(s, [] { return NS::scanlPrime(add, Int{0}, X()).length; });                                    \
  }                                                                                                        \
  BENCHMARK(TAG##ScanlNamed)->Unit(benchmark::kMillisecond);                                               \
  void TAG##Reverse(benchmark::State& s) {                                                                 \
    measure(s, [] { return NS::reverse(X()).length; });                                                    \
  }                                                                                                        \
  BENCHMARK(TAG##Reverse)->Unit(benchmark::kMillisecond);                                                  \
  void TAG##ZipWithLambda(benchmark::State& s) {                                                           \
    measure(s, [] { return NS::zipWith([](Int a, Int b) { return a + b; }, X(), Y()).length; });           \
  }                                                                                                        \
  BENCHMARK(TAG##ZipWithLambda)->Unit(benchmark::kMillisecond);                                            \
  void TAG##ZipWithNamed(benchmark::State& s) {                                                            \
    measure(s, [] { return NS::zipWith(add, X(), Y()).length; });                                          \
  }                                                                                                        \
  BENCHMARK(TAG##ZipWithNamed)->Unit(benchmark::kMillisecond);                                             \
  void TAG##FromList(benchmark::State& s) {                                                                \
    measure(s, [] { return NS::fromList(lx()).length; });                                                  \
  }                                                                                                        \
  BENCHMARK(TAG##FromList)->Unit(benchmark::kMillisecond);                                                 \
  void TAG##FromListN(benchmark::State& s) {                                                               \
    measure(s, [] { return FROMLISTN(size, lx()).length; });                                                  \
  }                                                                                                        \
  BENCHMARK(TAG##FromListN)->Unit(benchmark::kMillisecond);

// NS picks the module, TAG is pasted in front of each function name, and X and Y are accessor
// names that the macro calls inside the timed lambda. The two uses give rows such as
// PrimitiveMapNamed and BoxedMapNamed. Each row hands just the length of its result to measure and
// reads no element of it, which matters when comparing boxed rows with loops that compute every
// value.
EVERYDAY_ROWS(P, Primitive, px, py, P::fromListN)
EVERYDAY_ROWS(R, Boxed, bx, by, R::fromListN<Int>)

// sum (map f (filter p v)), fused through the array's bundle: no array.
void PrimitiveSumMapFilterLambda(benchmark::State& s) {
  measure(s, [] {
    // Read it from the inside out: stream, filter, map, fold. Of the first eight elements 0, 3,
    // ..., 21 the filter drops 0, the other seven add up to 84, and mapping gives 3 * 84 + 7 = 259
    // as their share of the sum.
    return B::foldlPrime([](Int a, Int x) { return a + x; }, Int{0},
                         B::map([](Int x) { return x * 3 + 1; }, B::filter([](Int x) { return (x & 7) != 0; }, G::stream(px()))));
  });
}
BENCHMARK(PrimitiveSumMapFilterLambda)->Unit(benchmark::kMillisecond);
void PrimitiveSumMapFilterNamed(benchmark::State& s) {
  // The same pipeline with function pointers. A lambda has a type of its own that fixes its body,
  // while a pointer type does not, so this row shows what passing functions by name costs.
  measure(s, [] { return B::foldlPrime(add, Int{0}, B::map(mix, B::filter(keepMost, G::stream(px())))); });
}
BENCHMARK(PrimitiveSumMapFilterNamed)->Unit(benchmark::kMillisecond);

// The hand loops, the function by name as a hand loop would call it.
template <class Pred>
Int filterLoop(Pred p) {
  const auto& a = vx();
  // Sized for the case where every element passes, so the writes below need neither a bounds check
  // nor growth. The constructor also zeroes the buffer, which is part of the measured time.
  std::vector<Int> r(a.size());
  // Both the next free slot and the number kept so far. It never passes the number of elements
  // read, so r[j++] stays inside the buffer.
  std::size_t j = 0;
  for (Int x : a)
    if (p(x)) r[j++] = x;
  // Cuts off the unused tail; without it the size would be that of the input. Shrinking a vector
  // does not reallocate.
  r.resize(j);
  // Lets the buffer's address escape, so the compiler can't discard the stores as unread.
  benchmark::DoNotOptimize(r.data());
  return static_cast<Int>(r.size());
}
void LoopFilterPredictable(benchmark::State& s) {
  // The predicate arrives as a function pointer here and in the next row, so both use one
  // instantiation of filterLoop and differ in the pointer passed.
  measure(s, [] { return filterLoop(keepMost); });
}
BENCHMARK(LoopFilterPredictable)->Unit(benchmark::kMillisecond);
void LoopFilterUnpredictable(benchmark::State& s) {
  measure(s, [] { return filterLoop(keepHalf); });
}
BENCHMARK(LoopFilterUnpredictable)->Unit(benchmark::kMillisecond);
void LoopMap(benchmark::State& s) {
  measure(s, [] {
    const auto& a = vx();
    std::vector<Int> r(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) r[i] = mix(a[i]);
    benchmark::DoNotOptimize(r.data());
    return r.size();
  });
}
BENCHMARK(LoopMap)->Unit(benchmark::kMillisecond);
void LoopScanl(benchmark::State& s) {
  measure(s, [] {
    const auto& a = vx();
    // One slot more than the input, because the seed itself is the first result.
    std::vector<Int> r(a.size() + 1);
    Int acc = 0;
    r[0] = acc;
    // The assignment runs right to left: acc takes the new total, then the slot takes acc. Inputs
    // 0, 3, 6 give 0, 0, 3, 9.
    for (std::size_t i = 0; i < a.size(); ++i) r[i + 1] = acc = add(acc, a[i]);
    benchmark::DoNotOptimize(r.data());
    return r.size();
  });
}
BENCHMARK(LoopScanl)->Unit(benchmark::kMillisecond);
void LoopReverse(benchmark::State& s) {
  measure(s, [] {
    const auto& a = vx();
    std::vector<Int> r(a.size());
    // With four elements, index 0 goes to slot 3 and index 3 to slot 0. As i stays below the size,
    // the unsigned subtraction can't wrap, and for an empty input the body is not reached.
    for (std::size_t i = 0; i < a.size(); ++i) r[a.size() - 1 - i] = a[i];
    benchmark::DoNotOptimize(r.data());
    return r.size();
  });
}
BENCHMARK(LoopReverse)->Unit(benchmark::kMillisecond);
void LoopZipWith(benchmark::State& s) {
  measure(s, [] {
    const auto& a = vx();
    const auto& b = vy();
    std::vector<Int> r(a.size());
    // The length of a bounds both reads, which holds because vx() and vy() are built with the same
    // size.
    for (std::size_t i = 0; i < a.size(); ++i) r[i] = add(a[i], b[i]);
    benchmark::DoNotOptimize(r.data());
    return r.size();
  });
}
BENCHMARK(LoopZipWith)->Unit(benchmark::kMillisecond);
void LoopSumMapFilter(benchmark::State& s) {
  measure(s, [] {
    Int sum = 0;
    // Filter, map and sum in one pass with no buffer, the hand-written equal of the two fused rows
    // above; all three produce the same number.
    for (Int x : vx())
      if (keepMost(x)) sum = add(sum, mix(x));
    return sum;
  });
}
BENCHMARK(LoopSumMapFilter)->Unit(benchmark::kMillisecond);
void LoopPushList(benchmark::State& s) {
  measure(s, [] {
    // Nothing is reserved, so the vector regrows as elements arrive, and those reallocations and
    // copies belong to what this row measures.
    std::vector<Int> r;
    for (Int x : lx()) r.push_back(x);
    benchmark::DoNotOptimize(r.data());
    return r.size();
  });
}
BENCHMARK(LoopPushList)->Unit(benchmark::kMillisecond);

}  // namespace

// The inputs are made before any row is timed.
int main(int argc, char** argv) {
  // Reading the lengths forces the four arrays into being, and with them vx() and vy(). Otherwise
  // the first row to touch an input would build it inside its timed loop.
  benchmark::DoNotOptimize(px().length + py().length + bx().length + by().length);
  benchmark::DoNotOptimize(lx());
  // Initialize removes the flags it knows from argv, so the check after it sees just the
  // leftovers; any leftover ends the program with status 1 before a row has run.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
