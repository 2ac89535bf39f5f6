// One step of a rule-30 automaton over 10^6 cells on a ring: through the
// store comonad (extend of the rule, then every cell read back with seek and
// extract) against a hand loop over std::vector computing the same rule.
#include <Control/Comonad/Store.hpp>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace tarnik;
using namespace tarnik::Control::Comonad::Store;
using Data::Int::Int;

namespace {

constexpr Int cellCount = 1'000'000;

std::shared_ptr<const std::vector<Int>> cells() {
  static const auto v = [] {
    auto c = std::make_shared<std::vector<Int>>(cellCount, 0);
    for (Int i = 0; i < cellCount; i += 7) (*c)[static_cast<std::size_t>(i)] = 1;
    return std::shared_ptr<const std::vector<Int>>(std::move(c));
  }();
  return v;
}

void storeStep(benchmark::State& st) {
  auto c = cells();
  const Int n = cellCount;
  auto rule = [](const auto& s) {
    Int l = peeks([](Int i) { return i - 1; }, s);
    Int m = extract(s);
    Int r = peeks([](Int i) { return i + 1; }, s);
    return l ^ (m | r);
  };
  for (auto _ : st) {
    auto w = store([c](const Int& i) { return (*c)[static_cast<std::size_t>(((i % cellCount) + cellCount) % cellCount)]; }, Int{0});
    auto next = extend(rule, w);
    std::vector<Int> out;
    out.reserve(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) out.push_back(extract(seek(i, next)));
    benchmark::DoNotOptimize(out.data());
  }
}

void handStep(benchmark::State& st) {
  auto c = cells();
  const std::vector<Int>& v = *c;
  const Int n = cellCount;
  for (auto _ : st) {
    std::vector<Int> out;
    out.reserve(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) {
      Int l = v[static_cast<std::size_t>((((i - 1) % n) + n) % n)];
      Int m = v[static_cast<std::size_t>(((i % n) + n) % n)];
      Int r = v[static_cast<std::size_t>((((i + 1) % n) + n) % n)];
      out.push_back(l ^ (m | r));
    }
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(storeStep)->Unit(benchmark::kMillisecond);
BENCHMARK(handStep)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
