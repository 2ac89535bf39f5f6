// The text form of a million Ints against std::to_chars. "Strings" makes one
// string per number (`show` against to_chars into a buffer and a string made
// from it); "Appended" writes every number into one text (`showsPrec`
// against to_chars and an append), which is how nested text forms are
// written. The text is cleared, not freed, between runs, so that page faults
// of a fresh buffer do not swamp the writing.
#include <Text/Show.hpp>

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace tarnik;

using Data::Int::Int;

namespace {

constexpr std::size_t kCount = 1'000'000;

// Numbers of every length and both signs, the same on every run.
const std::vector<Int>& numbers() {
  static const std::vector<Int> xs = [] {
    std::vector<Int> v(kCount);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (Int& x : v) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      Int digits = static_cast<Int>(state >> 60) + 1;  // 1 to 16 digits
      Int magnitude = static_cast<Int>((state >> 4) % 10'000'000'000'000'000u);
      Int limit = 1;
      for (Int i = 0; i < digits; ++i) limit *= 10;
      x = (state & 1) ? -(magnitude % limit) : magnitude % limit;
    }
    return v;
  }();
  return xs;
}

void showStrings(benchmark::State& state) {
  const auto& xs = numbers();
  for (auto _ : state)
    for (Int x : xs) benchmark::DoNotOptimize(Text::Show::show(x));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(showStrings)->Unit(benchmark::kMillisecond);

void toCharsStrings(benchmark::State& state) {
  const auto& xs = numbers();
  for (auto _ : state)
    for (Int x : xs) {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, x);
      benchmark::DoNotOptimize(std::string(buf, r.ptr));
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(toCharsStrings)->Unit(benchmark::kMillisecond);

void showsPrecAppended(benchmark::State& state) {
  const auto& xs = numbers();
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (Int x : xs) {
      Text::Show::showsPrec(0, x, out);
      out += ' ';
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(showsPrecAppended)->Unit(benchmark::kMillisecond);

void toCharsAppended(benchmark::State& state) {
  const auto& xs = numbers();
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (Int x : xs) {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, x);
      out.append(buf, r.ptr);
      out += ' ';
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(toCharsAppended)->Unit(benchmark::kMillisecond);

// Doubles of every size and both signs, the same on every run.
const std::vector<double>& doubles() {
  static const std::vector<double> xs = [] {
    std::vector<double> v;
    v.reserve(kCount);
    std::uint64_t state = 0x2545F4914F6CDD1Du;
    while (v.size() < kCount) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      double x = std::bit_cast<double>(state ^ (state >> 29));
      if (!std::isfinite(x)) continue;
      // Mostly values of everyday size, some of any size.
      if (v.size() % 4 != 0) {
        int e = 0;
        x = std::ldexp(std::frexp(x, &e), static_cast<int>(state % 60) - 20);
      }
      v.push_back(x);
    }
    return v;
  }();
  return xs;
}

void showDoubleStrings(benchmark::State& state) {
  const auto& xs = doubles();
  for (auto _ : state)
    for (double x : xs) benchmark::DoNotOptimize(Text::Show::show(x));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(showDoubleStrings)->Unit(benchmark::kMillisecond);

void toCharsDoubleStrings(benchmark::State& state) {
  const auto& xs = doubles();
  for (auto _ : state)
    for (double x : xs) {
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, x);
      benchmark::DoNotOptimize(std::string(buf, r.ptr));
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(toCharsDoubleStrings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
