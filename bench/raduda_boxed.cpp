// Boxed arrays of 64-bit integers against std::vector<std::shared_ptr<Int>>
// (one heap cell per element, as a boxed element may be) and std::vector<Int>
// doing the same work in the same binary. Counters: "ns/elem" is the time per
// input element, "allocs" the heap allocations per run and "bytes/elem" the
// heap memory they took per input element.
#include <Data/Raduda.hpp>
#include <Data/Raduda/Generic.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "support/PerElement.hpp"

namespace {

using namespace tarnik;
namespace R = Data::Raduda;
using Int = std::int64_t;
constexpr Int size = 10'000'000;
constexpr Int rows = 1'000'000;

Int mix(Int x) { return x * 3 + 1; }

const std::vector<Int>& input(Int n) {
  static std::vector<Int> big = [] {
    std::vector<Int> v(static_cast<std::size_t>(size));
    std::iota(v.begin(), v.end(), Int{0});
    return v;
  }();
  static std::vector<Int> small(big.begin(), big.begin() + rows);
  return n == size ? big : small;
}

// fromList, map, sum.
void BoxedFromListMapSum(benchmark::State& state) {
  measurePerElement(state, size, [] {
    auto v = R::fromList(input(size));
    auto w = R::map(mix, v);
    return Data::Raduda::Generic::sum(w);
  });
}
void SharedPtrFromListMapSum(benchmark::State& state) {
  measurePerElement(state, size, [] {
    std::vector<std::shared_ptr<Int>> v;
    for (Int x : input(size)) v.push_back(std::make_shared<Int>(x));
    std::vector<std::shared_ptr<Int>> w;
    w.reserve(v.size());
    for (const auto& p : v) w.push_back(std::make_shared<Int>(mix(*p)));
    Int s = 0;
    for (const auto& p : w) s += *p;
    return s;
  });
}
void VectorFromListMapSum(benchmark::State& state) {
  measurePerElement(state, size, [] {
    std::vector<Int> v;
    for (Int x : input(size)) v.push_back(x);
    std::vector<Int> w(v.size());
    std::transform(v.begin(), v.end(), w.begin(), mix);
    return std::accumulate(w.begin(), w.end(), Int{0});
  });
}

// concatMap with rows of 0 to 2 elements.
void BoxedConcatMap(benchmark::State& state) {
  auto v = R::fromRange(input(rows));
  measurePerElement(state, rows, [&] {
    auto w = R::concatMap([](Int x) { return R::replicate(x % 3, x); }, v);
    return w.length;
  });
}
void SharedPtrConcatMap(benchmark::State& state) {
  std::vector<std::shared_ptr<Int>> v;
  for (Int x : input(rows)) v.push_back(std::make_shared<Int>(x));
  measurePerElement(state, rows, [&] {
    std::vector<std::shared_ptr<Int>> w;
    for (const auto& p : v) {
      std::vector<std::shared_ptr<Int>> row(static_cast<std::size_t>(*p % 3), p);
      w.insert(w.end(), row.begin(), row.end());
    }
    return w.size();
  });
}
void VectorConcatMap(benchmark::State& state) {
  const auto& v = input(rows);
  measurePerElement(state, rows, [&] {
    std::vector<Int> w;
    for (Int x : v) {
      std::vector<Int> row(static_cast<std::size_t>(x % 3), x);
      w.insert(w.end(), row.begin(), row.end());
    }
    return w.size();
  });
}

BENCHMARK(BoxedFromListMapSum)->Unit(benchmark::kMillisecond);
BENCHMARK(SharedPtrFromListMapSum)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorFromListMapSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BoxedConcatMap)->Unit(benchmark::kMillisecond);
BENCHMARK(SharedPtrConcatMap)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorConcatMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
