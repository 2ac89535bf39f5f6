// Building a 100 MB byte string through the builder, against appending to a
// std::string, for pieces of three sizes: 8-byte words, 1 KiB byte strings,
// and one build step that writes every word itself.
//
// Fresh memory costs a page fault per 4 KiB (about 13 µs on the development
// machine, and varying with its load), enough to swamp the work measured
// here. So freed memory stays in the process, and every benchmark runs long
// enough for its first, cold run not to count (the words through the
// builder take seconds a run, hence their longer minimum time): the figures
// are the cost of the work on memory the process has already touched, alike
// for the builder and for std::string.
#include <Data/ByteString/Builder.hpp>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <limits>
#include <string>

using namespace tarnik;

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
BENCHMARK(builderWords)->Unit(benchmark::kMillisecond)->MinTime(10);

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

int main(int argc, char** argv) {
  // Large blocks from the heap rather than from mappings of their own, and a
  // heap that does not shrink: memory once touched is used again.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
