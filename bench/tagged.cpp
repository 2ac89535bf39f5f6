// Arithmetic on Tagged<S, double> against the same loop on plain double: the
// wrapper should cost nothing (ratio 1.0).
#include <Data/Tagged.hpp>

#include <benchmark/benchmark.h>

#include <vector>

using namespace tarnik;

namespace {

// An empty type used just as the tag that tells M from other tagged doubles.
struct Metres {};
using M = Data::Tagged::Tagged<Metres, double>;
constexpr int n = 1'000'000;

void BM_taggedDouble(benchmark::State& state) {
  std::vector<M> xs(n);
  for (int i = 0; i < n; ++i) xs[i] = M{i * 0.5};
  const M scale{1.0000001};
  const M shift{0.25};
  for (auto _ : state) {
    M acc{0.0};
    // Each step needs the previous acc, so the additions and multiplications form one dependent
    // chain, as in the plain loop.
    for (const M& x : xs) acc = acc * scale + x - shift;
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_taggedDouble)->Unit(benchmark::kMicrosecond);

void BM_plainDouble(benchmark::State& state) {
  std::vector<double> xs(n);
  // The same values, 0, 0.5, 1 and so on, so that the two loops differ in element type alone.
  for (int i = 0; i < n; ++i) xs[i] = i * 0.5;
  const double scale = 1.0000001;
  const double shift = 0.25;
  for (auto _ : state) {
    double acc = 0.0;
    for (double x : xs) acc = acc * scale + x - shift;
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_plainDouble)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
