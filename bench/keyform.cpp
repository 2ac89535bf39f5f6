// UUID text printing and parsing of 10^6 values vs a hand-written
// snprintf/sscanf pair, and reading a list of UUIDs vs a list of Word64s.
#include <Data/Keyform.hpp>

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

using namespace tarnik;
using Data::Keyform::UUID;

namespace {

// Steps a 64-bit linear congruential sequence from a fixed start, so each call returns the same
// million values and the printing and parsing rows work on equal data. The unsigned products wrap
// modulo 2^64 by definition. The second word is derived from the first, and no version or variant
// bits are set.
std::vector<UUID> sample() {
  std::vector<UUID> us;
  std::uint64_t x = 0x9E3779B97F4A7C15ULL;
  for (int i = 0; i < 1'000'000; ++i) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    us.push_back(UUID{x, x * 31 + 7});
  }
  return us;
}

void BM_toString(benchmark::State& state) {
  auto us = sample();
  for (auto _ : state)
    for (const UUID& u : us) benchmark::DoNotOptimize(Data::Keyform::toString(u));
}
BENCHMARK(BM_toString)->Unit(benchmark::kMillisecond);

void BM_snprintf(benchmark::State& state) {
  auto us = sample();
  char buf[40];
  for (auto _ : state)
    for (const UUID& u : us) {
      // The groups take 8, 4, 4, 4 and 12 digits: a word1 of 0x0123456789ABCDEF prints as
      // 01234567-89ab-cdef. With four dashes and the terminator that is 37 bytes, which fits the
      // buffer of 40.
      std::snprintf(buf, sizeof buf, "%08" PRIx64 "-%04" PRIx64 "-%04" PRIx64 "-%04" PRIx64 "-%012" PRIx64,
                    u.word1 >> 32, (u.word1 >> 16) & 0xFFFF, u.word1 & 0xFFFF, u.word2 >> 48,
                    std::uint64_t{u.word2 & 0xFFFFFFFFFFFFULL});
      benchmark::DoNotOptimize(std::string(buf));
    }
}
BENCHMARK(BM_snprintf)->Unit(benchmark::kMillisecond);

void BM_fromString(benchmark::State& state) {
  std::vector<std::string> texts;
  // The texts are made before the timed loop, so only parsing is measured.
  for (const UUID& u : sample()) texts.push_back(Data::Keyform::toString(u));
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(Data::Keyform::fromString(t));
}
BENCHMARK(BM_fromString)->Unit(benchmark::kMillisecond);

void BM_sscanf(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const UUID& u : sample()) texts.push_back(Data::Keyform::toString(u));
  for (auto _ : state)
    for (const std::string& t : texts) {
      std::uint64_t a, b, c, d, e;
      std::sscanf(t.c_str(), "%8" SCNx64 "-%4" SCNx64 "-%4" SCNx64 "-%4" SCNx64 "-%12" SCNx64, &a, &b, &c, &d, &e);
      // Twelve hex digits fill at most 48 bits, so e cannot overlap d once d is shifted up by 48.
      benchmark::DoNotOptimize(UUID{(a << 32) | (b << 16) | c, (d << 48) | e});
    }
}
BENCHMARK(BM_sscanf)->Unit(benchmark::kMillisecond);

// Reading a list of 16,000 UUIDs against a list of as many Word64s: each
// element costs about the same, so the ratio stays flat as the list grows.
constexpr std::size_t listLength = 16'000;

void BM_readUUIDList(benchmark::State& state) {
  auto us = sample();
  // Keeps the first 16,000 values; showing them also happens outside the timing.
  us.resize(listLength);
  const std::string text = Text::Show::show(us);
  for (auto _ : state) benchmark::DoNotOptimize(Text::Read::readMaybe<std::vector<UUID>>(text));
}
BENCHMARK(BM_readUUIDList)->Unit(benchmark::kMillisecond);

void BM_readWord64List(benchmark::State& state) {
  std::vector<std::uint64_t> ws;
  for (const UUID& u : sample()) {
    // Stops at the same count, so this list holds the first words of the very UUIDs read above.
    if (ws.size() == listLength) break;
    ws.push_back(u.word1);
  }
  const std::string text = Text::Show::show(ws);
  for (auto _ : state) benchmark::DoNotOptimize(Text::Read::readMaybe<std::vector<std::uint64_t>>(text));
}
BENCHMARK(BM_readWord64List)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
