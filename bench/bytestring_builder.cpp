// Building a 100 MB byte string through the builder, against appending to a
// std::string, for pieces of three sizes: 8-byte words, 1 KiB byte strings,
// and one build step that writes every word itself.
#include <Data/ByteString/Builder.hpp>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace BS = Data::ByteString;
namespace BL = Data::ByteString::Lazy;
using namespace Data::ByteString::Builder;

namespace {

constexpr Int total = 100 * 1024 * 1024;
constexpr Int words = total / 8;
constexpr Int kib = 1024;

BS::ByteString runToStrict(const Builder& b) { return BL::toStrict(toLazyByteString(b)); }

void builderWords(benchmark::State& state) {
  for (auto _ : state) {
    Builder b;
    for (Int i = 0; i < words; ++i) b = append(b, word64BE(static_cast<Word64>(i)));
    BS::ByteString s = runToStrict(b);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(builderWords)->Unit(benchmark::kMillisecond);

void stdStringWords(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (Int i = 0; i < words; ++i) {
      Word64 x = __builtin_bswap64(static_cast<Word64>(i));
      s.append(reinterpret_cast<const char*>(&x), 8);
    }
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(stdStringWords)->Unit(benchmark::kMillisecond);

void builderKibStrings(benchmark::State& state) {
  BS::ByteString piece = BS::create(kib, [](Word8* p) { std::memset(p, 'x', kib); });
  for (auto _ : state) {
    Builder b;
    for (Int i = 0; i < total / kib; ++i) b = append(b, byteString(piece));
    BS::ByteString s = runToStrict(b);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(builderKibStrings)->Unit(benchmark::kMillisecond);

void stdStringKibStrings(benchmark::State& state) {
  std::string piece(kib, 'x');
  for (auto _ : state) {
    std::string s;
    for (Int i = 0; i < total / kib; ++i) s.append(piece);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(stdStringKibStrings)->Unit(benchmark::kMillisecond);

// One step writes all the words: the builder's own loop, no node per word.
struct WordsStep {
  Int next = 0;
  BuildSignal operator()(BufferRange r) {
    Word8* op = r.op;
    while (next < words) {
      if (r.ope - op < 8) return BuildSignal::bufferFull(8, op);
      Word64 x = __builtin_bswap64(static_cast<Word64>(next++));
      std::memcpy(op, &x, 8);
      op += 8;
    }
    return BuildSignal::done(op);
  }
};

void builderStep(benchmark::State& state) {
  Builder b = fromBuildStep(WordsStep{});
  for (auto _ : state) {
    BS::ByteString s = runToStrict(b);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(builderStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
