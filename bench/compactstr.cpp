// UTF-8 validation of 100 MB (ASCII, mixed, invalid at the end) vs a plain
// scalar validator and the platform's text decoder; code-point length and
// index of a 10^6-character string.
#include <Data/CompactStr.hpp>
#include <Data/Text/Encoding.hpp>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace tarnik;

namespace {

// Appends whole units until at least 100,000,000 bytes are there, so no multi-byte sequence is cut
// at the end. The 32-byte ASCII unit lands exactly on that size, while the 24-byte mixed unit,
// used for kinds 1 and 2, ends at 100,000,008.
std::vector<std::uint8_t> text(int kind) {
  std::string unit = kind == 0 ? "plain ascii text, nothing else. " : "mixed \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 ok ";
  std::vector<std::uint8_t> out;
  while (out.size() < 100'000'000) out.insert(out.end(), unit.begin(), unit.end());
  // 0xFF can't occur in UTF-8. Placed last, it makes a front-to-back validator go through the
  // whole buffer before it fails.
  if (kind == 2) out.back() = 0xFF;
  return out;
}

// A byte-at-a-time validator without the word skip.
bool scalarValid(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    std::uint8_t b = p[i];
    // The lead byte's high bits give the sequence length: 0xE2 >> 4 is 14, so 3 bytes. A stray
    // continuation byte such as 0xA9 matches no case and gets 0, which is rejected below.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // Must come before the inner loop, which reads up to p[i + len - 1].
    if (len == 0 || i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

void BM_validate(benchmark::State& state) {
  auto t = text(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(compactstr_is_valid_utf8(t.data(), t.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.size()));
}
BENCHMARK(BM_validate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_scalarValidate(benchmark::State& state) {
  auto t = text(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(scalarValid(t.data(), t.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.size()));
}
BENCHMARK(BM_scalarValidate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_textDecode(benchmark::State& state) {
  auto t = text(static_cast<int>(state.range(0)));
  auto bs = Data::ByteString::pack(t);
  for (auto _ : state) {
    // Caught inside the loop, so a decode that throws on kind 2 ends one iteration and not the
    // benchmark.
    try {
      benchmark::DoNotOptimize(Data::Text::Encoding::decodeUtf8(bs));
    } catch (const Data::Text::Encoding::UnicodeException&) {
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.size()));
}
BENCHMARK(BM_textDecode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_lengthAndIndex(benchmark::State& state) {
  std::u32string s;
  for (int i = 0; i < 1'000'000; ++i) s += i % 3 == 0 ? U'\u00e9' : U'a';
  auto t = Data::CompactStr::fromString(s);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Data::CompactStr::length(t));
    // Index 999,999 is the last character, and an é, since 999,999 is divisible by 3.
    benchmark::DoNotOptimize(Data::CompactStr::indexMaybe(t, 999'999));
  }
}
BENCHMARK(BM_lengthAndIndex)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
