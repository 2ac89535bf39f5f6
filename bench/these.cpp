// Combining 10^6 inclusive-or pairs with their semigroup against a
// hand-written loop over the same values as pairs of optional numbers.
#include <Data/These.hpp>

#include <benchmark/benchmark.h>

#include <optional>
#include <utility>
#include <vector>

using namespace tarnik;
using Data::Int::Int;

namespace {

struct Sum {
  Int value;
};

}  // namespace

namespace tarnik::Data::Semigroup {
template <>
struct Semigroup<Sum> : SemigroupDefaults<Sum> {
  // Plain addition, so combining two pairs costs little beyond telling which sides are present.
  static Sum opLessGreater(const Sum& a, const Sum& b) { return {a.value + b.value}; }
};
}  // namespace tarnik::Data::Semigroup

namespace {

using T = Data::These::These<Sum, Sum>;
constexpr int n = 1'000'000;

std::vector<T> sample() {
  std::vector<T> xs;
  xs.reserve(n);
  // The three shapes take turns, so the combination keeps meeting each of them: i = 0 gives a left
  // 0, i = 1 a right 1, and i = 2 both 2 and -2.
  for (int i = 0; i < n; ++i) {
    switch (i % 3) {
      case 0: xs.push_back(Data::These::This<Sum>{{i}}); break;
      case 1: xs.push_back(Data::These::That<Sum>{{i}}); break;
      default: xs.push_back(T(Sum{i}, Sum{-i})); break;
    }
  }
  return xs;
}

void BM_theseSemigroup(benchmark::State& state) {
  std::vector<T> xs = sample();
  using SG = Data::Semigroup::Semigroup<T>;
  for (auto _ : state) {
    T acc = xs[0];
    for (int i = 1; i < n; ++i) acc = SG::opLessGreater(acc, xs[i]);
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_theseSemigroup)->Unit(benchmark::kMillisecond);

void BM_optionalPairLoop(benchmark::State& state) {
  std::vector<std::pair<std::optional<Int>, std::optional<Int>>> xs;
  // The same sample is converted before the timed loop, an absent side becoming nullopt.
  for (const T& t : sample())
    xs.emplace_back(t.hasHere() ? std::optional<Int>(t.here().value) : std::nullopt,
                    t.hasThere() ? std::optional<Int>(t.there().value) : std::nullopt);
  for (auto _ : state) {
    auto acc = xs[0];
    for (int i = 1; i < n; ++i) {
      const auto& [l, r] = xs[i];
      // An absent side leaves the sum alone, and the first present one starts it. The first three
      // elements run from (0, none) to (0, 1) and then, adding (2, -2), to (2, -1).
      if (l) acc.first = acc.first ? *acc.first + *l : *l;
      if (r) acc.second = acc.second ? *acc.second + *r : *r;
    }
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_optionalPairLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
