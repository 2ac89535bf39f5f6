// Writing and reading 10^7 64-bit words through the byte serializer (a list
// of Word64: the count, then the words, big-endian), against a loop that
// byte-swaps each word and copies it with memcpy into one buffer, and back.
//
// Freed memory stays in the process (as in the builder benchmark), so the
// figures are the cost of the work on memory already touched, alike for
// both sides: the loop writes into a buffer that is reused, the serializer
// into chunks that the allocator hands out again.
#include <Data/ByteSerial.hpp>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <limits>
#include <vector>

using namespace tarnik;
using namespace Data::ByteSerial;
namespace LBS = Data::ByteString::Lazy;

namespace {

constexpr std::size_t count = 10000000;

const std::vector<Word64>& words() {
  static const std::vector<Word64> w = [] {
    std::vector<Word64> v(count);
    for (std::size_t i = 0; i < count; ++i) v[i] = i * 0x9E3779B97F4A7C15ull;
    return v;
  }();
  return w;
}

// Touches every chunk, as a consumer writing them out would.
Int consume(const LazyByteString& s) {
  Int n = 0;
  for (const LBS::Chunk* c = s.first(); c != nullptr; c = c->tail.first()) n += c->head.size() + c->head[0];
  return n;
}

void serialWrite(benchmark::State& state) {
  const auto& w = words();
  for (auto _ : state) benchmark::DoNotOptimize(consume(encode(w)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * count * 8));
}
BENCHMARK(serialWrite)->Unit(benchmark::kMillisecond)->MinTime(3);

void memcpyWrite(benchmark::State& state) {
  const auto& w = words();
  std::vector<Word8> buf(8 + count * 8);
  for (auto _ : state) {
    Word8* p = buf.data();
    Word64 n = __builtin_bswap64(count);
    std::memcpy(p, &n, 8);
    p += 8;
    for (Word64 x : w) {
      Word64 y = __builtin_bswap64(x);
      std::memcpy(p, &y, 8);
      p += 8;
    }
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * count * 8));
}
BENCHMARK(memcpyWrite)->Unit(benchmark::kMillisecond)->MinTime(3);

void serialRead(benchmark::State& state) {
  LazyByteString input = encode(words());
  consume(input);
  for (auto _ : state) {
    std::vector<Word64> back = decode<std::vector<Word64>>(input);
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * count * 8));
}
BENCHMARK(serialRead)->Unit(benchmark::kMillisecond)->MinTime(3);

void memcpyRead(benchmark::State& state) {
  LazyByteString lazy = encode(words());
  Data::ByteString::ByteString input = LBS::toStrict(lazy);
  for (auto _ : state) {
    const Word8* p = input.data();
    Word64 n;
    std::memcpy(&n, p, 8);
    n = __builtin_bswap64(n);
    p += 8;
    std::vector<Word64> back;
    for (Word64 i = 0; i < n; ++i) {
      Word64 y;
      std::memcpy(&y, p, 8);
      back.push_back(__builtin_bswap64(y));
      p += 8;
    }
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * count * 8));
}
BENCHMARK(memcpyRead)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
