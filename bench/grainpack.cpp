// Encoding and decoding through grainpack against the portable binary
// archive of cereal (set to big-endian, so that both write the same kind of
// bytes: counts, then big-endian numbers) and, for the fixed-width rows, a
// loop that byte-swaps each number and copies it with memcpy:
//   - 10^7 Int64 and 10^7 doubles in a vector,
//   - a map of 10^6 short strings (8 to 12 bytes) to Int64,
//   - a vector of 10^6 small records (Int32, double, Int64).
// Encoding ends with output whose chunks the consumer has touched; decoding
// starts from bytes in memory (cereal reads them through a stream over the
// same memory, without a copy). Freed memory stays in the process, as in
// the byte serializer's benchmark.
#include <Data/Map.hpp>
#include <Data/Serialize.hpp>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <cereal/archives/portable_binary.hpp>
#include <cereal/types/map.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace tarnik;
namespace S = Data::Serialize;
namespace LBS = Data::ByteString::Lazy;
using Data::ByteString::ByteString;
using Data::Int::Int;
using Data::Int::Int32;
using Data::Int::Int64;
using Data::Word::Word64;
using Data::Word::Word8;

namespace shapes {
struct Record {
  Int32 a = 0;
  double b = 0;
  Int64 c = 0;
  template <class Archive>
  void serialize(Archive& ar) {
    ar(a, b, c);
  }
};
constexpr auto describe(std::type_identity<Record>) {
  return Data::Derive::record("Record", Data::Derive::field("a", &Record::a), Data::Derive::field("b", &Record::b),
                              Data::Derive::field("c", &Record::c));
}
}  // namespace shapes
using shapes::Record;

namespace {

constexpr std::size_t fixedCount = 10000000;
constexpr std::size_t mapCount = 1000000;
constexpr std::size_t recordCount = 1000000;

const std::vector<Int64>& ints() {
  static const std::vector<Int64> v = [] {
    std::vector<Int64> x(fixedCount);
    for (std::size_t i = 0; i < fixedCount; ++i) x[i] = static_cast<Int64>(i * 0x9E3779B97F4A7C15ull);
    return x;
  }();
  return v;
}
const std::vector<double>& doubles() {
  static const std::vector<double> v = [] {
    std::vector<double> x(fixedCount);
    for (std::size_t i = 0; i < fixedCount; ++i) x[i] = static_cast<double>(i) * 1.25 - 7.5;
    return x;
  }();
  return v;
}
std::string key(std::size_t i) { return "k" + std::to_string(i * 7919 % 100000000) + "-" + std::to_string(i % 97); }
const std::map<std::string, Int64>& stdMap() {
  static const std::map<std::string, Int64> m = [] {
    std::map<std::string, Int64> x;
    for (std::size_t i = 0; i < mapCount; ++i) x.emplace(key(i), static_cast<Int64>(i));
    return x;
  }();
  return m;
}
const Data::Map::Map<ByteString, Int64>& ourMap() {
  static const Data::Map::Map<ByteString, Int64> m = [] {
    std::vector<std::pair<ByteString, Int64>> xs;
    for (const auto& [k, v] : stdMap()) xs.emplace_back(Data::ByteString::pack(k), v);
    return Data::Map::fromList(std::move(xs));
  }();
  return m;
}
const std::vector<Record>& records() {
  static const std::vector<Record> v = [] {
    std::vector<Record> x(recordCount);
    for (std::size_t i = 0; i < recordCount; ++i)
      x[i] = Record{static_cast<Int32>(i), static_cast<double>(i) / 3, -static_cast<Int64>(i)};
    return x;
  }();
  return v;
}

// Touches every chunk, as a consumer writing them out would.
Int consume(const LBS::LazyByteString& s) {
  Int n = 0;
  for (const LBS::Chunk* c = s.first(); c != nullptr; c = c->tail.first()) n += c->head.size() + c->head[0];
  return n;
}

const cereal::PortableBinaryOutputArchive::Options bigOut = cereal::PortableBinaryOutputArchive::Options::BigEndian();
// The reader takes the byte order from the bytes themselves.
const cereal::PortableBinaryInputArchive::Options bigIn = cereal::PortableBinaryInputArchive::Options::Default();

template <class T>
std::string cerealBytes(const T& x) {
  std::ostringstream os;
  {
    cereal::PortableBinaryOutputArchive ar(os, bigOut);
    ar(x);
  }
  return os.str();
}

// A read-only stream over bytes in memory.
struct MemoryBuf : std::streambuf {
  MemoryBuf(const std::string& s) {
    char* p = const_cast<char*>(s.data());
    setg(p, p, p + s.size());
  }
};

template <class T>
void ourEncode(benchmark::State& state, const T& x) {
  for (auto _ : state) benchmark::DoNotOptimize(consume(S::encodeLazy(x)));
}
template <class T>
void cerealEncode(benchmark::State& state, const T& x) {
  for (auto _ : state) {
    std::ostringstream os;
    {
      cereal::PortableBinaryOutputArchive ar(os, bigOut);
      ar(x);
    }
    benchmark::DoNotOptimize(os.tellp());
  }
}
template <class T>
void ourDecode(benchmark::State& state, const T& x) {
  ByteString input = S::encode(x);
  for (auto _ : state) {
    auto back = S::decode<T>(input);
    benchmark::DoNotOptimize(back.isRight());
  }
}
template <class T>
void cerealDecode(benchmark::State& state, const T& x) {
  std::string input = cerealBytes(x);
  for (auto _ : state) {
    MemoryBuf buf(input);
    std::istream is(&buf);
    T back;
    {
      cereal::PortableBinaryInputArchive ar(is, bigIn);
      ar(back);
    }
    benchmark::DoNotOptimize(back.size());
  }
}

template <class T>
void memcpyEncode(benchmark::State& state, const std::vector<T>& xs) {
  std::vector<Word8> buf(8 + xs.size() * 8);
  for (auto _ : state) {
    Word8* p = buf.data();
    Word64 n = __builtin_bswap64(xs.size());
    std::memcpy(p, &n, 8);
    p += 8;
    for (T x : xs) {
      Word64 y = __builtin_bswap64(std::bit_cast<Word64>(x));
      std::memcpy(p, &y, 8);
      p += 8;
    }
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
}
template <class T>
void memcpyDecode(benchmark::State& state, const std::vector<T>& xs) {
  ByteString input = S::encode(xs);
  for (auto _ : state) {
    const Word8* p = input.data();
    Word64 n;
    std::memcpy(&n, p, 8);
    n = __builtin_bswap64(n);
    p += 8;
    std::vector<T> back(n);
    for (Word64 i = 0; i < n; ++i) {
      Word64 y;
      std::memcpy(&y, p + 8 * i, 8);
      back[i] = std::bit_cast<T>(__builtin_bswap64(y));
    }
    benchmark::DoNotOptimize(back.data());
  }
}

#define ROWS(name, value)                                                                              \
  void name##OurEncode(benchmark::State& s) { ourEncode(s, value); }                                 \
  void name##CerealEncode(benchmark::State& s) { cerealEncode(s, value); }                           \
  void name##OurDecode(benchmark::State& s) { ourDecode(s, value); }                                 \
  void name##CerealDecode(benchmark::State& s) { cerealDecode(s, value); }                           \
  BENCHMARK(name##OurEncode)->Unit(benchmark::kMillisecond)->MinTime(2);                             \
  BENCHMARK(name##CerealEncode)->Unit(benchmark::kMillisecond)->MinTime(2);                          \
  BENCHMARK(name##OurDecode)->Unit(benchmark::kMillisecond)->MinTime(2);                             \
  BENCHMARK(name##CerealDecode)->Unit(benchmark::kMillisecond)->MinTime(2);

// The map's reads build the two maps each has; the writes walk them.
void mapOurEncode(benchmark::State& s) { ourEncode(s, ourMap()); }
void mapCerealEncode(benchmark::State& s) { cerealEncode(s, stdMap()); }
void mapOurDecode(benchmark::State& s) {
  ByteString input = S::encode(ourMap());
  for (auto _ : s) {
    auto back = S::decode<Data::Map::Map<ByteString, Int64>>(input);
    benchmark::DoNotOptimize(back.right().size());
  }
}
void mapCerealDecode(benchmark::State& s) { cerealDecode(s, stdMap()); }
BENCHMARK(mapOurEncode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(mapCerealEncode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(mapOurDecode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(mapCerealDecode)->Unit(benchmark::kMillisecond)->MinTime(2);

ROWS(int64, ints())
ROWS(double, doubles())
ROWS(records, records())

void int64MemcpyEncode(benchmark::State& s) { memcpyEncode(s, ints()); }
void int64MemcpyDecode(benchmark::State& s) { memcpyDecode(s, ints()); }
void doubleMemcpyEncode(benchmark::State& s) { memcpyEncode(s, doubles()); }
void doubleMemcpyDecode(benchmark::State& s) { memcpyDecode(s, doubles()); }
BENCHMARK(int64MemcpyEncode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(int64MemcpyDecode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(doubleMemcpyEncode)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(doubleMemcpyDecode)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays in the process, so that every side works on memory
  // already touched rather than on fresh pages.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
