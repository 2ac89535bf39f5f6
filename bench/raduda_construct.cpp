// Boxed arrays built from their own prefix, against a boxed `generate` of
// the same length and a std::vector<std::shared_ptr<Int>> filled by the same
// recurrence, in the same binary. Counters: "ns/elem" is the time per
// element, "allocs" the heap allocations per run and "bytes/elem" the heap
// memory they took per element.
#include <Data/Raduda.hpp>
#include <Data/Raduda/Generic.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/PerElement.hpp"

namespace {

using namespace tarnik;
namespace R = Data::Raduda;
using Int = std::int64_t;
constexpr Int size = 1'000'000;

// Each element is the one before it, plus one.
Int next(const R::Raduda<Int>& part) { return part.length == 0 ? Int{0} : R::last(part).force() + 1; }

// Every element demanded, front to back, then the array dropped.
void BoxedConstructNSum(benchmark::State& state) {
  measurePerElement(state, size, [] { return Data::Raduda::Generic::sum(R::constructN<Int>(size, next)); });
}
// Only the last element demanded: it demands the whole chain before it.
void BoxedConstructNLast(benchmark::State& state) {
  measurePerElement(state, size, [] { return R::last(R::constructN<Int>(size, next)).force(); });
}
// Nothing demanded: building and freeing.
void BoxedConstructNDropped(benchmark::State& state) {
  measurePerElement(state, size, [] { return R::length(R::constructN<Int>(size, next)); });
}
void BoxedGenerateSum(benchmark::State& state) {
  measurePerElement(state, size, [] { return Data::Raduda::Generic::sum(R::generate(size, [](Int i) { return i; })); });
}
void SharedPtrRecurrenceSum(benchmark::State& state) {
  measurePerElement(state, size, [] {
    std::vector<std::shared_ptr<Int>> v;
    v.reserve(static_cast<std::size_t>(size));
    for (Int i = 0; i < size; ++i) v.push_back(std::make_shared<Int>(i == 0 ? 0 : *v.back() + 1));
    Int s = 0;
    for (const auto& p : v) s += *p;
    return s;
  });
}

}  // namespace

BENCHMARK(BoxedConstructNSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BoxedConstructNLast)->Unit(benchmark::kMillisecond);
BENCHMARK(BoxedConstructNDropped)->Unit(benchmark::kMillisecond);
BENCHMARK(BoxedGenerateSum)->Unit(benchmark::kMillisecond);
BENCHMARK(SharedPtrRecurrenceSum)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
