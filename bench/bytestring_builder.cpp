// Building a 100 MB byte string through the builder, against appending to a
// std::string, for pieces of four sizes: 8-byte words and single bytes
// appended one at a time by the builder's only owner, 1 KiB byte strings, and
// one build step that writes every word itself; and one build step writing
// decimal Ints, against std::to_chars into a buffer of the same size and
// against std::to_chars and std::string::append, which the same decimals
// appended one at a time by the builder's only owner are also set against.
// Allocations and bytes allocated per piece are reported as counters.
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

#include "support/CountedAllocations.hpp"
#include <malloc.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace tarnik;

namespace BS = Data::ByteString;
namespace BL = Data::ByteString::Lazy;
using namespace Data::ByteString::Builder;


namespace {

// Reports allocations and bytes allocated per piece over the timed runs.
struct AllocationCounter {
  explicit AllocationCounter(benchmark::State& s) : state(s), n0(allocations.load()), b0(allocatedBytes.load()) {}
  ~AllocationCounter() {
    double runs = static_cast<double>(state.iterations()) * pieces;
    state.counters["allocs/piece"] = static_cast<double>(allocations.load() - n0) / runs;
    state.counters["bytes/piece"] = static_cast<double>(allocatedBytes.load() - b0) / runs;
  }
  benchmark::State& state;
  long n0, b0;
  double pieces = 1;
};

constexpr Int total = 100 * 1024 * 1024;
constexpr Int words = total / 8;
constexpr Int kib = 1024;

BS::ByteString runToStrict(Builder b) { return BL::toStrict(toLazyByteString(std::move(b))); }

void builderWords(benchmark::State& state) {
  AllocationCounter count(state);
  count.pieces = words;
  for (auto _ : state) {
    Builder b;
    for (Int i = 0; i < words; ++i) b = append(std::move(b), word64BE(static_cast<Word64>(i)));
    BS::ByteString s = runToStrict(std::move(b));
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(builderWords)->Unit(benchmark::kMillisecond)->MinTime(2);

void stdStringWords(benchmark::State& state) {
  AllocationCounter count(state);
  count.pieces = words;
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

void builderBytes(benchmark::State& state) {
  AllocationCounter count(state);
  count.pieces = total;
  for (auto _ : state) {
    Builder b;
    for (Int i = 0; i < total; ++i) b = append(std::move(b), word8(static_cast<Word8>(i)));
    BS::ByteString s = runToStrict(std::move(b));
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(builderBytes)->Unit(benchmark::kMillisecond)->MinTime(2);

void stdStringBytes(benchmark::State& state) {
  AllocationCounter count(state);
  count.pieces = total;
  for (auto _ : state) {
    std::string s;
    for (Int i = 0; i < total; ++i) s.push_back(static_cast<char>(i));
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(stdStringBytes)->Unit(benchmark::kMillisecond)->MinTime(2);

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

constexpr Int decimals = 10'000'000;

// Ints of every length, alike for both sides.
Int64 decimalInput(Int i) {
  Word64 x = static_cast<Word64>(i) * 0x9E3779B97F4A7C15u;
  return static_cast<Int64>(x) >> (x % 61);
}

// One step writes all the numbers.
struct DecimalStep {
  Int next = 0;
  BuildSignal operator()(BufferRange r) {
    Word8* op = r.op;
    while (next < decimals) {
      if (r.ope - op < 20) return BuildSignal::bufferFull(20, op);
      op = writeInt64Dec(decimalInput(next++), op);
    }
    return BuildSignal::done(op);
  }
};

void builderDecimalStep(benchmark::State& state) {
  Builder b = fromBuildStep(DecimalStep{});
  for (auto _ : state) {
    Int n = 0;
    for (const auto& c : BL::toChunks(toLazyByteString(b))) n += c.size();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * decimals);
}
BENCHMARK(builderDecimalStep)->Unit(benchmark::kMillisecond)->MinTime(2);

void toCharsDecimal(benchmark::State& state) {
  // Buffers of the builder's sizes, each kept as the builder keeps its chunks.
  for (auto _ : state) {
    std::vector<std::unique_ptr<char[]>> buffers;
    Int size = 4032;
    char* op = nullptr;
    char* ope = nullptr;
    for (Int i = 0; i < decimals; ++i) {
      if (ope - op < 20) {
        buffers.emplace_back(new char[static_cast<std::size_t>(size)]);
        op = buffers.back().get();
        ope = op + size;
        size = 32704;
      }
      op = std::to_chars(op, ope, decimalInput(i)).ptr;
    }
    benchmark::DoNotOptimize(op);
    benchmark::DoNotOptimize(buffers.data());
  }
  state.SetItemsProcessed(state.iterations() * decimals);
}
BENCHMARK(toCharsDecimal)->Unit(benchmark::kMillisecond)->MinTime(2);

void stdStringDecimal(benchmark::State& state) {
  AllocationCounter count(state);
  count.pieces = decimals;
  for (auto _ : state) {
    std::string s;
    for (Int i = 0; i < decimals; ++i) {
      char digits[20];
      char* end = std::to_chars(digits, digits + sizeof digits, decimalInput(i)).ptr;
      s.append(digits, static_cast<std::size_t>(end - digits));
    }
    benchmark::DoNotOptimize(s.data());
  }
  state.SetItemsProcessed(state.iterations() * decimals);
}
BENCHMARK(stdStringDecimal)->Unit(benchmark::kMillisecond)->MinTime(2);

void builderDecimalAppend(benchmark::State& state) {
  AllocationCounter count(state);
  count.pieces = decimals;
  for (auto _ : state) {
    Builder b;
    for (Int i = 0; i < decimals; ++i) b = append(std::move(b), int64Dec(decimalInput(i)));
    Int n = 0;
    for (const auto& c : BL::toChunks(toLazyByteString(std::move(b)))) n += c.size();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * decimals);
}
BENCHMARK(builderDecimalAppend)->Unit(benchmark::kMillisecond)->MinTime(2);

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
