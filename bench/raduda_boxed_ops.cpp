// Boxed arrays of 64-bit integers against std::vector<std::shared_ptr<Int>>
// doing the same work in the same binary, 10^6 elements: zipWith, filter and
// mapM in the identity monad. Each boxed run also demands every element of
// its result, as the vector loops compute every element; the counter
// "allocs" is the number of heap allocations per run.
#include <Control/Monad.hpp>
#include <Data/Raduda.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/CountedAllocations.hpp"
#include "support/Measure.hpp"

namespace {

using namespace tarnik;
namespace R = Data::Raduda;
using Int = std::int64_t;
using Array = R::Raduda<Int>;
using Boxes = std::vector<std::shared_ptr<Int>>;
constexpr Int size = 1'000'000;

Int opaque(Int x) {
  benchmark::DoNotOptimize(x);
  return x;
}

const Array& xs() {
  static Array v = R::force(R::map([](Int x) { return x; }, R::generate(opaque(size), [](Int i) { return i * 3; })));
  return v;
}
const Array& ys() {
  static Array v = R::force(R::map([](Int x) { return x; }, R::generate(opaque(size), [](Int i) { return i ^ 0x55; })));
  return v;
}
Boxes boxesOf(const Array& a) {
  Boxes out;
  out.reserve(static_cast<std::size_t>(a.length));
  for (Int i = 0; i < a.length; ++i) out.push_back(std::make_shared<Int>(a.array[a.offset + i].force()));
  return out;
}
const Boxes& bx() {
  static Boxes v = boxesOf(xs());
  return v;
}
const Boxes& by() {
  static Boxes v = boxesOf(ys());
  return v;
}

// The sum of every element, each demanded.
Int demandAll(const Array& a) {
  Int s = 0;
  for (Int i = 0; i < a.length; ++i) s += a.array[a.offset + i].force();
  return s;
}
Int sumBoxes(const Boxes& b) {
  Int s = 0;
  for (const auto& p : b) s += *p;
  return s;
}

void zipWithBoxed(benchmark::State& state) {
  (void)xs(), (void)ys();
  measure(state, [] { return demandAll(R::zipWith([](Int a, Int b) { return a + b; }, xs(), ys())); });
}
void zipWithVector(benchmark::State& state) {
  (void)bx(), (void)by();
  measure(state, [] {
    Boxes out;
    out.reserve(bx().size());
    for (std::size_t i = 0; i < bx().size(); ++i) out.push_back(std::make_shared<Int>(*bx()[i] + *by()[i]));
    return sumBoxes(out);
  });
}

void filterBoxed(benchmark::State& state) {
  (void)xs();
  measure(state, [] { return demandAll(R::filter([](Int x) { return (x & 3) != 0; }, xs())); });
}
void filterVector(benchmark::State& state) {
  (void)bx();
  measure(state, [] {
    Boxes out;
    out.reserve(bx().size());
    for (const auto& p : bx())
      if ((*p & 3) != 0) out.push_back(p);
    return sumBoxes(out);
  });
}

void mapMBoxed(benchmark::State& state) {
  (void)xs();
  measure(state, [] {
    auto r = R::mapM<Control::Monad::Identity>([](Int x) { return x + 1; }, xs());
    return demandAll(r.force());
  });
}
void mapMVector(benchmark::State& state) {
  (void)bx();
  measure(state, [] {
    // The same two passes: the results first, then the array of them.
    std::vector<Int> results;
    results.reserve(bx().size());
    for (const auto& p : bx()) results.push_back(*p + 1);
    Boxes out;
    out.reserve(results.size());
    for (Int r : results) out.push_back(std::make_shared<Int>(r));
    return sumBoxes(out);
  });
}

BENCHMARK(zipWithBoxed)->Unit(benchmark::kMillisecond);
BENCHMARK(zipWithVector)->Unit(benchmark::kMillisecond);
BENCHMARK(filterBoxed)->Unit(benchmark::kMillisecond);
BENCHMARK(filterVector)->Unit(benchmark::kMillisecond);
BENCHMARK(mapMBoxed)->Unit(benchmark::kMillisecond);
BENCHMARK(mapMVector)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
