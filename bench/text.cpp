// The code-point length of 100 MB of text against a plain loop over the same
// bytes: the ratio shows what counting code points costs beyond reading.
#include <Data/Text.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

using namespace tarnik;

namespace {

constexpr std::size_t kBytes = 100 * 1000 * 1000;

// Mixed text: ASCII with two-, three- and four-byte characters among it.
const Data::Text::Text& sample() {
  static const Data::Text::Text text = [] {
    const std::string piece = "Gr\xc3\xbc\xc3\x9f" "e, \xe2\x82\xac" "42 \xf0\x9f\x98\x80 plain ascii words. ";
    std::string bytes;
    bytes.reserve(kBytes + piece.size());
    while (bytes.size() < kBytes) bytes += piece;
    return Data::Text::pack(bytes);
  }();
  return text;
}

void textLength(benchmark::State& state) {
  const auto& t = sample();
  for (auto _ : state) benchmark::DoNotOptimize(Data::Text::length(t));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * t.lengthUtf8());
}
BENCHMARK(textLength)->Unit(benchmark::kMillisecond);

// Reads every byte once and sums them.
void plainByteLoop(benchmark::State& state) {
  const auto bytes = sample().bytes();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (unsigned char b : bytes) sum += b;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(plainByteLoop)->Unit(benchmark::kMillisecond);

// Decodes every code point, as a walk over the characters does.
void decodingWalk(benchmark::State& state) {
  const auto& t = sample();
  for (auto _ : state) {
    std::int64_t n = 0;
    for (char32_t c : t) n += c != 0;
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * t.lengthUtf8());
}
BENCHMARK(decodingWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
