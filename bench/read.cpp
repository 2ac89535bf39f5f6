// `read` of a million Doubles and of a million Ints against std::from_chars
// over the same texts (the numbers' own text forms, both signs, every
// length), and `read` of one list of 200,000 Ints.
#include <Text/Read.hpp>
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

// Parses the same texts with read and with std::from_chars and reports the items handled per
// second. The texts come from generators with fixed seeds, so each run of the program parses the
// same input. They are built on the first call and cached, and each benchmark fetches them before
// its loop, which keeps the building out of the timing.
constexpr std::size_t kCount = 1'000'000;

// Advances the caller's state by a linear congruential step, wrapping modulo 2^64. The low bits of
// such a state repeat with short periods, so the result mixes in higher ones.
std::uint64_t nextRandom(std::uint64_t& state) {
  state = state * 6364136223846793005u + 1442695040888963407u;
  return state ^ (state >> 29);
}

const std::vector<std::string>& doubleTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> v;
    v.reserve(kCount);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    while (v.size() < kCount) {
      double x = std::bit_cast<double>(nextRandom(state));
      // One exponent pattern in 2048 means infinity or NaN. Those draws are dropped, and the while
      // loop goes on until kCount texts exist.
      if (!std::isfinite(x)) continue;
      // Mostly values of everyday size, some of any size.
      if (v.size() % 4 != 0) {
        int e = 0;
        // frexp leaves a fraction from 0.5 up to 1 with its sign, and the new exponent lies
        // between -20 and 39, so nonzero magnitudes run from 2^-21 to just under 2^39. The old
        // exponent in e is not needed.
        x = std::ldexp(std::frexp(x, &e), static_cast<int>(nextRandom(state) % 60) - 20);
      }
      v.push_back(Text::Show::show(x));
    }
    return v;
  }();
  return texts;
}

const std::vector<std::string>& intTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> v;
    v.reserve(kCount);
    std::uint64_t state = 0x2545F4914F6CDD1Du;
    for (std::size_t i = 0; i < kCount; ++i) {
      std::uint64_t r = nextRandom(state);
      // A shift of 0 to 63 bits spreads the numbers over all lengths. A shift of 0 needs an even
      // r, which is not negated below, so a negated value has always been shifted by at least one
      // bit.
      Int x = static_cast<Int>(r >> (r % 64));
      v.push_back(std::to_string(r & 1 ? -x : x));
    }
    return v;
  }();
  return texts;
}

void readDouble(benchmark::State& state) {
  const auto& texts = doubleTexts();
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(Text::Read::read<double>(t));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(readDouble)->Unit(benchmark::kMillisecond);

void fromCharsDouble(benchmark::State& state) {
  const auto& texts = doubleTexts();
  for (auto _ : state)
    for (const std::string& t : texts) {
      double x = 0;
      std::from_chars(t.data(), t.data() + t.size(), x);
      benchmark::DoNotOptimize(x);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(fromCharsDouble)->Unit(benchmark::kMillisecond);

void readInt(benchmark::State& state) {
  const auto& texts = intTexts();
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(Text::Read::read<Int>(t));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(readInt)->Unit(benchmark::kMillisecond);

void fromCharsInt(benchmark::State& state) {
  const auto& texts = intTexts();
  for (auto _ : state)
    for (const std::string& t : texts) {
      Int x = 0;
      std::from_chars(t.data(), t.data() + t.size(), x);
      benchmark::DoNotOptimize(x);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(fromCharsInt)->Unit(benchmark::kMillisecond);

// "[x1,x2,...]" of the first 200,000 Int texts.
const std::string& intListText() {
  static const std::string text = [] {
    std::string t = "[";
    for (std::size_t i = 0; i < 200'000; ++i) {
      // The comma goes before every element but the first, so none trails before the closing
      // bracket.
      if (i != 0) t += ',';
      t += intTexts()[i];
    }
    return t + "]";
  }();
  return text;
}

void readIntList(benchmark::State& state) {
  const std::string& text = intListText();
  for (auto _ : state) benchmark::DoNotOptimize(Text::Read::read<std::vector<Int>>(text));
  // Counts list elements and not lists, so the rate can be set beside that of readInt.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 200'000));
}
BENCHMARK(readIntList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
