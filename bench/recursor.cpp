// A cata over a 10^6-node list-shaped fixed point (already built) against a
// hand-written loop over the same structure.
#include <Data/Recursor.hpp>

#include <benchmark/benchmark.h>

#include <optional>
#include <utility>

#include <Data/Functor/Compose.hpp>
#include <Data/Maybe.hpp>

using namespace tarnik;
using Data::Int::Int;

namespace {

// A list of Ints: nothing, or an element and the rest.
using ListF = Data::Functor::Compose::Compose<Data::Maybe::Maybe, Data::Functor::PairOf<Int>>;
using IntList = Data::Recursor::Fix<ListF>;
template <class R>
using Layer = Data::Functor::Apply<ListF, R>;
constexpr Int n = 1'000'000;

IntList build() {
  IntList xs = Data::Recursor::unfoldFix(
      [](Int i) { return Layer<Int>{i == n ? std::nullopt : std::optional<std::pair<Int, Int>>({i, i + 1})}; }, Int(0));
  // Every layer built once, before the timing.
  for (const IntList* at = &xs; Data::Recursor::unFix(*at).getCompose;) at = &Data::Recursor::unFix(*at).getCompose->second;
  return xs;
}

void BM_cataSum(benchmark::State& state) {
  IntList xs = build();
  for (auto _ : state) {
    Int total = Data::Recursor::foldFix<Int>(
        [](const Layer<Data::Lazy::Lazy<Int>>& l) { return l.getCompose ? l.getCompose->first + *l.getCompose->second : 0; },
        xs);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_cataSum)->Unit(benchmark::kMillisecond);

void BM_loopSum(benchmark::State& state) {
  IntList xs = build();
  for (auto _ : state) {
    Int total = 0;
    for (const IntList* at = &xs;;) {
      const auto& cell = Data::Recursor::unFix(*at).getCompose;
      if (!cell) break;
      total += cell->first;
      at = &cell->second;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_loopSum)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
