// Alignment against the containers' own combinations on the same inputs:
// align of two hash maps and of two ordered maps of a million keys each,
// half of them shared, against the maps' unionWith; zipWith of two boxed
// arrays of ten million elements against the arrays' own zipWith.
#include <benchmark/benchmark.h>

#include <Data/Twinfold.hpp>

#include <vector>

using namespace tarnik;
using Data::List::Int;

namespace {

constexpr Int kKeys = 1'000'000;
constexpr Int kElems = 10'000'000;
namespace HM = Data::HashMap::Internal;

std::vector<std::pair<Int, Int>> keysFrom(Int first) {
  std::vector<std::pair<Int, Int>> xs;
  xs.reserve(kKeys);
  for (Int k = first; k < first + kKeys; ++k) xs.push_back({k, k});
  return xs;
}

const HM::HashMap<Int, Int>& hashMap(int which) {
  static const HM::HashMap<Int, Int> left = HM::fromList(keysFrom(0));
  static const HM::HashMap<Int, Int> right = HM::fromList(keysFrom(kKeys / 2));
  return which == 0 ? left : right;
}
const Data::Map::Map<Int, Int>& orderedMap(int which) {
  auto build = [](Int first) {
    Data::Map::Map<Int, Int> m;
    for (const auto& [k, v] : keysFrom(first)) m = Data::Map::insert(k, v, std::move(m));
    return m;
  };
  static const Data::Map::Map<Int, Int> left = build(0);
  static const Data::Map::Map<Int, Int> right = build(kKeys / 2);
  return which == 0 ? left : right;
}
const Data::Raduda::Raduda<Int>& array(int which) {
  static const auto left = Data::Raduda::generate(kElems, [](Int i) { return i; });
  static const auto right = Data::Raduda::generate(kElems, [](Int i) { return 2 * i; });
  return which == 0 ? left : right;
}

void hashMapAlign(benchmark::State& state) {
  hashMap(0), hashMap(1);  // inputs built before the timing
  benchmark::DoNotOptimize(Data::Twinfold::align(hashMap(0), hashMap(1)));  // warm-up
  for (auto _ : state)
    benchmark::DoNotOptimize(Data::Twinfold::align(hashMap(0), hashMap(1)));
}
void hashMapUnionWith(benchmark::State& state) {
  hashMap(0), hashMap(1);  // inputs built before the timing
  benchmark::DoNotOptimize(HM::unionWith([](Int a, Int b) { return a + b; }, hashMap(0), hashMap(1)));  // warm-up
  for (auto _ : state)
    benchmark::DoNotOptimize(HM::unionWith([](Int a, Int b) { return a + b; }, hashMap(0), hashMap(1)));
}
void orderedMapAlign(benchmark::State& state) {
  orderedMap(0), orderedMap(1);  // inputs built before the timing
  benchmark::DoNotOptimize(Data::Twinfold::align(orderedMap(0), orderedMap(1)));  // warm-up
  for (auto _ : state)
    benchmark::DoNotOptimize(Data::Twinfold::align(orderedMap(0), orderedMap(1)));
}
void orderedMapUnionWith(benchmark::State& state) {
  orderedMap(0), orderedMap(1);  // inputs built before the timing
  benchmark::DoNotOptimize(Data::Map::unionWith([](Int a, Int b) { return a + b; }, orderedMap(0), orderedMap(1)));  // warm-up
  for (auto _ : state)
    benchmark::DoNotOptimize(Data::Map::unionWith([](Int a, Int b) { return a + b; }, orderedMap(0), orderedMap(1)));
}
void arrayZipWith(benchmark::State& state) {
  array(0), array(1);  // inputs built before the timing
  benchmark::DoNotOptimize(Data::Twinfold::zipWith([](Int a, Int b) { return a + b; }, array(0), array(1)));  // warm-up
  for (auto _ : state)
    benchmark::DoNotOptimize(Data::Twinfold::zipWith([](Int a, Int b) { return a + b; }, array(0), array(1)));
}
void arrayOwnZipWith(benchmark::State& state) {
  array(0), array(1);  // inputs built before the timing
  benchmark::DoNotOptimize(Data::Raduda::zipWith([](Int a, Int b) { return a + b; }, array(0), array(1)));  // warm-up
  for (auto _ : state)
    benchmark::DoNotOptimize(Data::Raduda::zipWith([](Int a, Int b) { return a + b; }, array(0), array(1)));
}

}  // namespace

BENCHMARK(hashMapAlign)->Unit(benchmark::kMillisecond);
BENCHMARK(hashMapUnionWith)->Unit(benchmark::kMillisecond);
BENCHMARK(orderedMapAlign)->Unit(benchmark::kMillisecond);
BENCHMARK(orderedMapUnionWith)->Unit(benchmark::kMillisecond);
BENCHMARK(arrayZipWith)->Unit(benchmark::kMillisecond);
BENCHMARK(arrayOwnZipWith)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
