// Encoding and decoding through grainpack against a hand-written coder of
// the same bytes (the limit a serializer can reach): fixed fields through
// memcpy and a byte swap, std::string for a text, std::map insertion with a
// hint at the end for a map:
//   - 10^7 Int64 and 10^7 doubles in a vector,
//   - 10^6 fixed records {Int32, double, Int64},
//   - 10^5 records {Int32, double, short byte string},
//   - a map of 10^5 short strings (8 to 12 bytes) to Int64, as a Data::Map
//     (built by fromList, and by one insertion at a time) and as a std::map
//     of byte strings,
//   - the heap's peak while reading a tree 10^5 levels deep, whole or cut
//     short, per level (9 bytes of input each),
//   - every reader that suspends with state, 10^4 and 10^5 elements read
//     incrementally as one chunk and in chunks of 64, 7 and 1 bytes, with
//     the heap's peak per input byte (the ratios are to the one-chunk row),
//   - values that hold themselves and chains read by a hand-written reader
//     (alone, and with a backtracking region a level), 10^4 to 10^6 levels
//     deep, the time a level and the heap's peak per input byte.
// Encoding ends with output whose chunks the consumer has touched (the hand
// coder appends to one growing std::string); decoding starts from bytes in
// memory. Freed memory stays in the process, as in the byte serializer's
// benchmark.
#include <Data/Map.hpp>
#include <Data/Serialize.hpp>
#include <Data/Serialize/Text.hpp>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

// While `tracking`, the heap's live bytes and their peak (usable sizes; a
// block freed that was taken before counts against the live bytes).
namespace heap {
bool tracking = false;
long live = 0;
long peak = 0;
}  // namespace heap
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
namespace {
void* taken(void* p) {
  if (heap::tracking && p) {
    heap::live += static_cast<long>(malloc_usable_size(p));
    if (heap::live > heap::peak) heap::peak = heap::live;
  }
  return p;
}
void given(void* p) {
  if (heap::tracking && p) heap::live -= static_cast<long>(malloc_usable_size(p));
}
}  // namespace
void* malloc(std::size_t n) noexcept { return taken(__libc_malloc(n)); }
void* calloc(std::size_t k, std::size_t n) noexcept { return taken(__libc_calloc(k, n)); }
void* realloc(void* p, std::size_t n) noexcept {
  given(p);
  return taken(__libc_realloc(p, n));
}
void free(void* p) noexcept {
  given(p);
  __libc_free(p);
}
}
[[gnu::noinline]] void* operator new(std::size_t n) {
  if (void* p = malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { free(p); }

using namespace tarnik;
namespace S = Data::Serialize;
namespace G = Data::Serialize::Get;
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
};
constexpr auto describe(std::type_identity<Record>) {
  return Data::Derive::record("Record", Data::Derive::field("a", &Record::a), Data::Derive::field("b", &Record::b),
                              Data::Derive::field("c", &Record::c));
}
struct Named {
  Int32 a = 0;
  double b = 0;
  ByteString c;
};
constexpr auto describe(std::type_identity<Named>) {
  return Data::Derive::record("Named", Data::Derive::field("a", &Named::a), Data::Derive::field("b", &Named::b),
                              Data::Derive::field("c", &Named::c));
}
}  // namespace shapes
using shapes::Named;
using shapes::Record;

namespace {

constexpr std::size_t fixedCount = 10000000;
constexpr std::size_t recordCount = 1000000;
constexpr std::size_t namedCount = 100000;
constexpr std::size_t mapCount = 100000;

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
const std::vector<Record>& records() {
  static const std::vector<Record> v = [] {
    std::vector<Record> x(recordCount);
    for (std::size_t i = 0; i < recordCount; ++i)
      x[i] = Record{static_cast<Int32>(i), static_cast<double>(i) / 3, -static_cast<Int64>(i)};
    return x;
  }();
  return v;
}
std::string key(std::size_t i) { return "k" + std::to_string(i * 7919 % 100000000) + "-" + std::to_string(i % 97); }
std::string name(std::size_t i) { return "n" + std::to_string(i * 31 % 100000); }

// --- the hand-written coder -------------------------------------------------

struct HandNamed {
  Int32 a = 0;
  double b = 0;
  std::string c;
};

void put32(std::string& out, std::uint32_t x) {
  x = __builtin_bswap32(x);
  out.append(reinterpret_cast<const char*>(&x), 4);
}
void put64(std::string& out, std::uint64_t x) {
  x = __builtin_bswap64(x);
  out.append(reinterpret_cast<const char*>(&x), 8);
}
void putText(std::string& out, const std::string& s) {
  put64(out, s.size());
  out.append(s);
}

// Reads from [p, end); every read checks what is left first.
struct Cursor {
  const Word8* p;
  const Word8* end;
  bool get32(std::uint32_t& x) {
    if (end - p < 4) return false;
    std::memcpy(&x, p, 4);
    x = __builtin_bswap32(x);
    p += 4;
    return true;
  }
  bool get64(std::uint64_t& x) {
    if (end - p < 8) return false;
    std::memcpy(&x, p, 8);
    x = __builtin_bswap64(x);
    p += 8;
    return true;
  }
  bool getText(std::string& s) {
    std::uint64_t n;
    if (!get64(n) || n > static_cast<std::uint64_t>(end - p)) return false;
    s.assign(reinterpret_cast<const char*>(p), n);
    p += n;
    return true;
  }
};

std::string handEncode(const std::vector<HandNamed>& xs) {
  std::string out;
  put64(out, xs.size());
  for (const HandNamed& x : xs) {
    put32(out, static_cast<std::uint32_t>(x.a));
    put64(out, std::bit_cast<std::uint64_t>(x.b));
    putText(out, x.c);
  }
  return out;
}
std::optional<std::vector<HandNamed>> handDecodeNamed(const ByteString& in) {
  Cursor c{in.data(), in.data() + in.size()};
  std::uint64_t n;
  if (!c.get64(n)) return std::nullopt;
  std::vector<HandNamed> xs;
  xs.reserve(std::min<std::uint64_t>(n, in.size() / 20));
  for (std::uint64_t i = 0; i < n; ++i) {
    HandNamed& x = xs.emplace_back();
    std::uint32_t a;
    std::uint64_t b;
    if (!c.get32(a) || !c.get64(b) || !c.getText(x.c)) return std::nullopt;
    x.a = static_cast<Int32>(a);
    x.b = std::bit_cast<double>(b);
  }
  return xs;
}
std::string handEncode(const std::map<std::string, Int64>& m) {
  std::string out;
  put64(out, m.size());
  for (const auto& [k, v] : m) {
    putText(out, k);
    put64(out, static_cast<std::uint64_t>(v));
  }
  return out;
}
std::optional<std::map<std::string, Int64>> handDecodeMap(const ByteString& in) {
  Cursor c{in.data(), in.data() + in.size()};
  std::uint64_t n;
  if (!c.get64(n)) return std::nullopt;
  std::map<std::string, Int64> m;
  std::string k;
  for (std::uint64_t i = 0; i < n; ++i) {
    std::uint64_t v;
    if (!c.getText(k) || !c.get64(v)) return std::nullopt;
    m.emplace_hint(m.end(), k, static_cast<Int64>(v));
  }
  return m;
}

// --- inputs -------------------------------------------------------------------

const std::vector<HandNamed>& handNamed() {
  static const std::vector<HandNamed> v = [] {
    std::vector<HandNamed> x(namedCount);
    for (std::size_t i = 0; i < namedCount; ++i) x[i] = HandNamed{static_cast<Int32>(i), static_cast<double>(i) / 3, name(i)};
    return x;
  }();
  return v;
}
const std::vector<Named>& ourNamed() {
  static const std::vector<Named> v = [] {
    std::vector<Named> x;
    for (const HandNamed& h : handNamed()) x.push_back(Named{h.a, h.b, Data::ByteString::pack(h.c)});
    return x;
  }();
  return v;
}
const std::map<std::string, Int64>& handMap() {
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
    for (const auto& [k, v] : handMap()) xs.emplace_back(Data::ByteString::pack(k), v);
    return Data::Map::fromList(std::move(xs));
  }();
  return m;
}

// The same map built one insertion at a time, handed over: the raise-safe
// insertion copies the path below the level it rebalances, so its nodes lie
// apart in memory, where `fromList` lays them out in walk order.
const Data::Map::Map<ByteString, Int64>& ourInsertedMap() {
  static const Data::Map::Map<ByteString, Int64> m = [] {
    Data::Map::Map<ByteString, Int64> x;
    for (const auto& [k, v] : handMap()) x = Data::Map::insert(Data::ByteString::pack(k), v, std::move(x));
    return x;
  }();
  return m;
}

const std::map<ByteString, Int64>& ourStdMap() {
  static const std::map<ByteString, Int64> m = [] {
    std::map<ByteString, Int64> x;
    for (const auto& [k, v] : handMap()) x.emplace_hint(x.end(), Data::ByteString::pack(k), v);
    return x;
  }();
  return m;
}

// Both coders must agree on the bytes, or the rows compare nothing.
template <class Ours, class Hand>
ByteString sameBytes(const Ours& ours, const Hand& hand, const char* what) {
  ByteString b = S::encode(ours);
  std::string h = handEncode(hand);
  if (h.size() != static_cast<std::size_t>(b.size()) || std::memcmp(h.data(), b.data(), h.size()) != 0) {
    std::fprintf(stderr, "the hand coder writes other bytes for %s\n", what);
    std::exit(1);
  }
  return b;
}

// Touches every chunk, as a consumer writing them out would.
Int consume(const LBS::LazyByteString& s) {
  Int n = 0;
  for (const LBS::Chunk* c = s.first(); c != nullptr; c = c->tail.first()) n += c->head.size() + c->head[0];
  return n;
}

template <class T>
void ourEncode(benchmark::State& state, const T& x) {
  for (auto _ : state) benchmark::DoNotOptimize(consume(S::encodeLazy(x)));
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
void handEncodeRow(benchmark::State& state, const T& x) {
  for (auto _ : state) {
    std::string out = handEncode(x);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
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
// Records of 20 bytes each.
void recordsHandEncode(benchmark::State& state) {
  const std::vector<Record>& xs = records();
  std::vector<Word8> buf(8 + xs.size() * 20);
  for (auto _ : state) {
    Word8* p = buf.data();
    Word64 n = __builtin_bswap64(xs.size());
    std::memcpy(p, &n, 8);
    p += 8;
    for (const Record& x : xs) {
      std::uint32_t a = __builtin_bswap32(static_cast<std::uint32_t>(x.a));
      Word64 b = __builtin_bswap64(std::bit_cast<Word64>(x.b));
      Word64 c = __builtin_bswap64(static_cast<Word64>(x.c));
      std::memcpy(p, &a, 4);
      std::memcpy(p + 4, &b, 8);
      std::memcpy(p + 12, &c, 8);
      p += 20;
    }
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
}
void recordsHandDecode(benchmark::State& state) {
  ByteString input = S::encode(records());
  for (auto _ : state) {
    const Word8* p = input.data();
    Word64 n;
    std::memcpy(&n, p, 8);
    n = __builtin_bswap64(n);
    p += 8;
    std::vector<Record> back(n);
    for (Word64 i = 0; i < n; ++i, p += 20) {
      std::uint32_t a;
      Word64 b, c;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + 4, 8);
      std::memcpy(&c, p + 12, 8);
      back[i] = Record{static_cast<Int32>(__builtin_bswap32(a)), std::bit_cast<double>(__builtin_bswap64(b)),
                       static_cast<Int64>(__builtin_bswap64(c))};
    }
    benchmark::DoNotOptimize(back.data());
  }
}

#define ROW(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->MinTime(1);

void int64OurEncode(benchmark::State& s) { ourEncode(s, ints()); }
void int64MemcpyEncode(benchmark::State& s) { memcpyEncode(s, ints()); }
void int64OurDecode(benchmark::State& s) { ourDecode(s, ints()); }
void int64MemcpyDecode(benchmark::State& s) { memcpyDecode(s, ints()); }
void doubleOurEncode(benchmark::State& s) { ourEncode(s, doubles()); }
void doubleMemcpyEncode(benchmark::State& s) { memcpyEncode(s, doubles()); }
void doubleOurDecode(benchmark::State& s) { ourDecode(s, doubles()); }
void doubleMemcpyDecode(benchmark::State& s) { memcpyDecode(s, doubles()); }
void recordsOurEncode(benchmark::State& s) { ourEncode(s, records()); }
void recordsOurDecode(benchmark::State& s) { ourDecode(s, records()); }
ROW(int64OurEncode)
ROW(int64MemcpyEncode)
ROW(int64OurDecode)
ROW(int64MemcpyDecode)
ROW(doubleOurEncode)
ROW(doubleMemcpyEncode)
ROW(doubleOurDecode)
ROW(doubleMemcpyDecode)
ROW(recordsOurEncode)
ROW(recordsHandEncode)
ROW(recordsOurDecode)
ROW(recordsHandDecode)

void namedOurEncode(benchmark::State& s) { ourEncode(s, ourNamed()); }
void namedHandEncode(benchmark::State& s) { handEncodeRow(s, handNamed()); }
void namedOurDecode(benchmark::State& s) { ourDecode(s, ourNamed()); }
void namedHandDecode(benchmark::State& s) {
  ByteString input = sameBytes(ourNamed(), handNamed(), "the records");
  for (auto _ : s) benchmark::DoNotOptimize(handDecodeNamed(input)->size());
}
ROW(namedOurEncode)
ROW(namedHandEncode)
ROW(namedOurDecode)
ROW(namedHandDecode)

// The map's reads build the map each side has; the writes walk it.
void mapOurEncode(benchmark::State& s) { ourEncode(s, ourMap()); }
void mapHandEncode(benchmark::State& s) { handEncodeRow(s, handMap()); }
void mapOurDecode(benchmark::State& s) {
  ByteString input = S::encode(ourMap());
  for (auto _ : s) {
    auto back = S::decode<Data::Map::Map<ByteString, Int64>>(input);
    benchmark::DoNotOptimize(back.right().size());
  }
}
void mapHandDecode(benchmark::State& s) {
  ByteString input = sameBytes(ourMap(), handMap(), "the map");
  for (auto _ : s) benchmark::DoNotOptimize(handDecodeMap(input)->size());
}
ROW(mapOurEncode)
ROW(mapHandEncode)
ROW(mapOurDecode)
ROW(mapHandDecode)
void mapInsertedOurEncode(benchmark::State& s) { ourEncode(s, ourInsertedMap()); }
ROW(mapInsertedOurEncode)
// The same entries in a std::map: the same bytes, the same walk as the hand
// coder's map.
void stdMapOurEncode(benchmark::State& s) { ourEncode(s, ourStdMap()); }
void stdMapOurDecode(benchmark::State& s) {
  ByteString input = sameBytes(ourStdMap(), handMap(), "the std::map");
  for (auto _ : s) {
    auto back = S::decode<std::map<ByteString, Int64>>(input);
    benchmark::DoNotOptimize(back.right().size());
  }
}
ROW(stdMapOurEncode)
ROW(stdMapOurDecode)

// What the map rows cost below the coders: one walk over each map, its
// keys' bytes and values touched.
void mapWalkOurs(benchmark::State& s) {
  for (auto _ : s) {
    Int n = 0;
    for (const auto& e : ourMap()) n += e.key.size() + e.key[0] + e.value.force();
    benchmark::DoNotOptimize(n);
  }
}
void mapWalkHand(benchmark::State& s) {
  for (auto _ : s) {
    Int n = 0;
    for (const auto& [k, v] : handMap()) n += static_cast<Int>(k.size()) + k[0] + v;
    benchmark::DoNotOptimize(n);
  }
}
ROW(mapWalkOurs)
ROW(mapWalkHand)

// A chain of nested subtrees: a label, a count of one, ..., a leaf.
ByteString deepTree(Int depth) {
  std::vector<Word8> raw;
  for (Int i = 0; i < depth; ++i) {
    raw.push_back(7);
    raw.insert(raw.end(), 7, 0);
    raw.push_back(i + 1 < depth ? 1 : 0);
  }
  return Data::ByteString::pack(raw);
}
void deepTreePeak(benchmark::State& state, bool cut) {
  constexpr Int depth = 100000;
  ByteString input = deepTree(depth);
  if (cut) input = Data::ByteString::take(input.size() - 1, input);
  long most = 0;
  for (auto _ : state) {
    heap::live = heap::peak = 0;
    heap::tracking = true;
    {
      auto back = S::decode<Data::Tree::Tree<Word8>>(input);
      heap::tracking = false;
      benchmark::DoNotOptimize(back.isRight());
      if (back.isRight() == cut) state.SkipWithError("the read went otherwise than expected");
      heap::tracking = true;
    }
    heap::tracking = false;
    most = std::max(most, heap::peak);
  }
  state.counters["peak_bytes_per_level"] = static_cast<double>(most) / depth;
}
void deepTreeDecode(benchmark::State& s) { deepTreePeak(s, false); }
void deepTreeCutShort(benchmark::State& s) { deepTreePeak(s, true); }
BENCHMARK(deepTreeDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(deepTreeCutShort)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- incremental reads ------------------------------------------------------------

// Reads `input` through the incremental runner in chunks of `step` bytes (0:
// the whole input as one chunk), then empty chunks while it asks; true when
// the read succeeds.
template <class T>
bool readInChunks(const G::Get<T>& g, const ByteString& input, Int step) {
  Int first = step == 0 ? input.size() : step;
  auto r = G::runGetPartial(g, Data::ByteString::take(first, input));
  for (Int at = first; r.isPartial(); at += step) {
    ByteString next = at < input.size() ? Data::ByteString::take(step, Data::ByteString::drop(at, input)) : ByteString();
    auto more = r.partial().continuation(std::move(next));
    r = std::move(more);
  }
  return r.isDone();
}

// The input of a row: n elements (levels, entries) of one reader's kind.
using MakeInput = ByteString (*)(Int n);
template <class T>
void incrementalRead(benchmark::State& state, MakeInput make, G::Get<T> (*reader)()) {
  Int n = state.range(0);
  Int step = state.range(1);
  ByteString input = make(n);
  G::Get<T> g = reader();
  heap::live = heap::peak = 0;
  heap::tracking = true;
  bool ok = readInChunks(g, input, step);
  heap::tracking = false;
  if (!ok) state.SkipWithError("the read failed");
  for (auto _ : state) benchmark::DoNotOptimize(readInChunks(g, input, step));
  state.counters["input_bytes"] = static_cast<double>(input.size());
  state.counters["peak_heap_per_input_byte"] = static_cast<double>(heap::peak) / static_cast<double>(input.size());
}
template <class T>
G::Get<T> serializeGet() {
  return S::get<T>();
}

namespace incremental {
enum class Kind { A, B, C };
constexpr auto describe(std::type_identity<Kind>) { return Data::Derive::enumeration("Kind", {"A", "B", "C"}); }
struct Leaf {
  Kind kind{};
};
constexpr auto describe(std::type_identity<Leaf>) { return Data::Derive::constructor("Leaf", &Leaf::kind); }
struct Pair {
  Data::Word::Word16 a = 0;
  std::optional<Word8> b;
};
constexpr auto describe(std::type_identity<Pair>) { return Data::Derive::constructor("Pair", &Pair::a, &Pair::b); }
// A generic sum of generic products.
class Shape {
 public:
  using Variant = std::variant<Leaf, Pair>;
  template <class V>
  Shape(V v) : v_(std::move(v)) {}  // NOLINT
  const Variant& variant() const noexcept { return v_; }

 private:
  Variant v_;
};
constexpr auto describe(std::type_identity<Shape>) { return Data::Derive::alternatives(&Shape::variant); }

using Tree = Data::Tree::Tree<Word8>;
using Either = Data::Either::Either<Word8, std::optional<Data::Word::Word16>>;

ByteString tree(Int n) { return deepTree(n); }
ByteString optionals(Int n) {
  std::vector<std::optional<Word8>> xs;
  for (Int i = 0; i < n; ++i) xs.push_back(i % 3 == 0 ? std::nullopt : std::optional<Word8>(i));
  return S::encode(xs);
}
ByteString nested(Int n) {
  std::vector<std::vector<Word8>> xs;
  for (Int i = 0; i < n; ++i) xs.push_back(std::vector<Word8>(i % 3, Word8(i)));
  return S::encode(xs);
}
ByteString map(Int n) {
  std::vector<std::pair<Data::Word::Word32, std::optional<Word8>>> xs;
  for (Int i = 0; i < n; ++i) xs.emplace_back(i, Word8(i));
  return S::encode(Data::Map::fromList(std::move(xs)));
}
ByteString set(Int n) {
  std::vector<Data::Word::Word32> xs;
  for (Int i = 0; i < n; ++i) xs.push_back(static_cast<Data::Word::Word32>(i * 7));
  return S::encode(Data::Set::fromList(std::move(xs)));
}
ByteString sequence(Int n) {
  std::vector<std::optional<Word8>> xs(n, Word8{5});
  return S::encode(Data::Sequence::fromList(std::move(xs)));
}
// Arrays of n small trees.
ByteString trees(Int n) {
  std::vector<Tree> xs;
  for (Int i = 0; i < n; ++i) xs.push_back(Data::Tree::Node(Word8(i), Data::List::fromVector(std::vector<Tree>{Data::Tree::Node(Word8{1})})));
  return S::encode(Data::Array::listArray<Int>({0, n - 1}, std::move(xs)));
}
ByteString eithers(Int n) {
  std::vector<Either> xs;
  for (Int i = 0; i < n; ++i)
    xs.push_back(i % 2 ? Either(Data::Either::Left<Word8>{Word8(i)})
                       : Either(Data::Either::Right<std::optional<Data::Word::Word16>>{std::optional<Data::Word::Word16>(i)}));
  return S::encode(xs);
}
ByteString shapes(Int n) {
  std::vector<Shape> xs;
  for (Int i = 0; i < n; ++i) xs.push_back(i % 2 ? Shape(Leaf{Kind::B}) : Shape(Pair{Data::Word::Word16(i), Word8(i)}));
  return S::encode(xs);
}
// n short texts, and one text of n bytes.
ByteString texts(Int n) {
  std::vector<Data::Text::Text> xs(n, Data::Text::pack("w\u00e9rd"));
  return S::encode(xs);
}
ByteString longText(Int n) { return S::encode(Data::Text::pack(std::string(n, 'a'))); }
// An integer of n magnitude bytes.
ByteString integer(Int n) {
  Data::Integer::Integer k(1);
  k = k << static_cast<int>(8 * n - 1);
  return S::encode(k);
}
// n 16-bit words read by `many`, and the same list inside `lookAhead`.
ByteString words(Int n) {
  std::vector<Data::Word::Word16> xs(n, 0x1234);
  return Data::ByteString::drop(8, S::encode(xs));
}
ByteString wordList(Int n) { return S::encode(std::vector<std::optional<Word8>>(n, Word8{1})); }
G::Get<std::vector<Data::Word::Word16>> manyWords() { return G::many(G::getWord16be()); }
G::Get<std::vector<std::optional<Word8>>> lookAheadList() { return G::lookAhead(S::get<std::vector<std::optional<Word8>>>()); }
}  // namespace incremental

#define INCREMENTAL(name, T, make, reader)                                                               \
  void name(benchmark::State& s) { incrementalRead<T>(s, make, reader); }                                 \
  BENCHMARK(name)->ArgsProduct({{10000, 100000}, {0, 64, 7, 1}})->Unit(benchmark::kMillisecond)->MinTime(0.2);
INCREMENTAL(treeIncremental, incremental::Tree, incremental::tree, serializeGet<incremental::Tree>)
INCREMENTAL(listIncremental, std::vector<std::optional<Word8>>, incremental::optionals,
            serializeGet<std::vector<std::optional<Word8>>>)
INCREMENTAL(nestedListIncremental, std::vector<std::vector<Word8>>, incremental::nested,
            serializeGet<std::vector<std::vector<Word8>>>)
using IncrementalMap = Data::Map::Map<Data::Word::Word32, std::optional<Word8>>;
INCREMENTAL(mapIncremental, IncrementalMap, incremental::map, serializeGet<IncrementalMap>)
INCREMENTAL(setIncremental, Data::Set::Set<Data::Word::Word32>, incremental::set,
            serializeGet<Data::Set::Set<Data::Word::Word32>>)
INCREMENTAL(seqIncremental, Data::Sequence::Seq<std::optional<Word8>>, incremental::sequence,
            serializeGet<Data::Sequence::Seq<std::optional<Word8>>>)
using IncrementalTrees = Data::Array::Array<Int, incremental::Tree>;
INCREMENTAL(arrayOfTreesIncremental, IncrementalTrees, incremental::trees, serializeGet<IncrementalTrees>)
INCREMENTAL(eitherIncremental, std::vector<incremental::Either>, incremental::eithers,
            serializeGet<std::vector<incremental::Either>>)
INCREMENTAL(genericIncremental, std::vector<incremental::Shape>, incremental::shapes,
            serializeGet<std::vector<incremental::Shape>>)
INCREMENTAL(textsIncremental, std::vector<Data::Text::Text>, incremental::texts, serializeGet<std::vector<Data::Text::Text>>)
INCREMENTAL(longTextIncremental, Data::Text::Text, incremental::longText, serializeGet<Data::Text::Text>)
INCREMENTAL(integerIncremental, Data::Integer::Integer, incremental::integer, serializeGet<Data::Integer::Integer>)
INCREMENTAL(manyIncremental, std::vector<Data::Word::Word16>, incremental::words, incremental::manyWords)
INCREMENTAL(lookAheadIncremental, std::vector<std::optional<Word8>>, incremental::wordList, incremental::lookAheadList)

// --- values that hold themselves -------------------------------------------------

namespace nesting {
// A record whose subtrees come before its other field: each level is a
// count, then (after the levels below) a 16-bit tag.
struct Late {
  std::vector<Late> kids;
  Data::Word::Word16 tag = 0;
};
constexpr auto describe(std::type_identity<Late>) { return Data::Derive::constructor("Late", &Late::kids, &Late::tag); }
Late chain(Int n) {
  Late l;
  for (Int i = 0; i < n; ++i) {
    Late up{{}, static_cast<Data::Word::Word16>(i)};
    up.kids.push_back(std::move(l));
    l = std::move(up);
  }
  return l;
}
// Taken apart level by level: its own destructor nests a frame per level.
void dismantle(Late l) {
  while (!l.kids.empty()) {
    Late inner = std::move(l.kids.back());
    l.kids.clear();
    l = std::move(inner);
  }
}
// The read of `input` in chunks of `step` bytes (0: as one chunk).
std::optional<Late> readChain(const ByteString& input, Int step) {
  Int first = step == 0 ? input.size() : step;
  auto r = G::runGetPartial(S::get<Late>(), Data::ByteString::take(first, input));
  for (Int at = first; r.isPartial(); at += step) {
    ByteString next = at < input.size() ? Data::ByteString::take(step, Data::ByteString::drop(at, input)) : ByteString();
    auto more = r.partial().continuation(std::move(next));
    r = std::move(more);
  }
  if (!r.isDone()) return std::nullopt;
  return std::move(std::get<2>(r.value).value);
}
}  // namespace nesting

// A chain of n levels (10 bytes each) read as one chunk (0) or in chunks of
// 64 bytes, with the heap's peak per input byte, value included.
void nestedChainRead(benchmark::State& state) {
  Int n = state.range(0);
  Int step = state.range(1);
  nesting::Late l = nesting::chain(n);
  ByteString input = S::encode(l);
  nesting::dismantle(std::move(l));
  heap::live = heap::peak = 0;
  heap::tracking = true;
  std::optional<nesting::Late> back = nesting::readChain(input, step);
  heap::tracking = false;
  if (!back) state.SkipWithError("the read failed");
  else nesting::dismantle(std::move(*back));
  for (auto _ : state) {
    back = nesting::readChain(input, step);
    // Taken apart outside the timing.
    state.PauseTiming();
    nesting::dismantle(std::move(*back));
    state.ResumeTiming();
  }
  state.counters["ns_per_level"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                                benchmark::Counter::kInvert);
  state.counters["peak_heap_per_input_byte"] = static_cast<double>(heap::peak) / static_cast<double>(input.size());
}
BENCHMARK(nestedChainRead)->ArgsProduct({{10000, 100000, 1000000}, {0, 64}})->Unit(benchmark::kMillisecond)->MinTime(0.5);
// The same chain written, its chunks touched.
void nestedChainWrite(benchmark::State& state) {
  Int n = state.range(0);
  nesting::Late l = nesting::chain(n);
  for (auto _ : state) benchmark::DoNotOptimize(consume(S::encodeLazy(l)));
  state.counters["ns_per_level"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                                benchmark::Counter::kInvert);
  nesting::dismantle(std::move(l));
}
BENCHMARK(nestedChainWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// --- readers a user composes, nested deep ---------------------------------------

namespace composed {
// A chain read by a hand-written reader: each level a byte and the list of
// its kids, one but for the innermost.
struct Level {
  Word8 v = 0;
  std::vector<Level> kids;
};
Level level(Word8 v, std::vector<Level> kids) { return Level{v, std::move(kids)}; }
void dismantle(Level l) {
  while (!l.kids.empty()) {
    Level inner = std::move(l.kids.back());
    l.kids.clear();
    l = std::move(inner);
  }
}
ByteString chainBytes(Int n) {
  std::string b;
  auto count = [&](char k) {
    b.append(7, '\0');
    b += k;
  };
  for (Int i = 0; i < n; ++i) {
    b += static_cast<char>(i);
    count(1);
  }
  b += static_cast<char>(n);
  count(0);
  return Data::ByteString::pack(b);
}
// As the design notes show a hand-written instance; and the same with the
// kids after an alternative that fails, a backtracking region a level.
G::Get<Level> handWritten() {
  static const G::Get<Level> g = G::liftA2(level, G::getWord8(), G::getListOf(G::delay([] { return g; })));
  return g;
}
G::Get<Level> alternatives() {
  static const G::Get<Level> g = G::liftA2(
      level, G::getWord8(),
      G::opLessBarGreater(G::failDesc<std::vector<Level>>("no"), G::getListOf(G::delay([] { return g; }))));
  return g;
}
std::optional<Level> readIn(const G::Get<Level>& g, const ByteString& input, Int step) {
  Int first = step == 0 ? input.size() : step;
  auto r = G::runGetPartial(g, Data::ByteString::take(first, input));
  for (Int at = first; r.isPartial(); at += step) {
    ByteString next = at < input.size() ? Data::ByteString::take(step, Data::ByteString::drop(at, input)) : ByteString();
    auto more = r.partial().continuation(std::move(next));
    r = std::move(more);
  }
  if (!r.isDone()) return std::nullopt;
  return std::move(std::get<2>(r.value).value);
}
// A chain of n levels (9 bytes each) read as one chunk (0) or in chunks of
// 64 or 1 bytes, with the heap's peak per input byte, value included.
void read(benchmark::State& state, G::Get<Level> (*reader)()) {
  Int n = state.range(0);
  Int step = state.range(1);
  ByteString input = chainBytes(n);
  G::Get<Level> g = reader();
  heap::live = heap::peak = 0;
  heap::tracking = true;
  std::optional<Level> back = readIn(g, input, step);
  heap::tracking = false;
  if (!back) state.SkipWithError("the read failed");
  else dismantle(std::move(*back));
  for (auto _ : state) {
    back = readIn(g, input, step);
    state.PauseTiming();
    dismantle(std::move(*back));
    state.ResumeTiming();
  }
  state.counters["ns_per_level"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                                benchmark::Counter::kInvert);
  state.counters["peak_heap_per_input_byte"] = static_cast<double>(heap::peak) / static_cast<double>(input.size());
}
}  // namespace composed

void handWrittenChainRead(benchmark::State& s) { composed::read(s, composed::handWritten); }
BENCHMARK(handWrittenChainRead)->ArgsProduct({{10000, 100000, 1000000}, {0, 64, 1}})->Unit(benchmark::kMillisecond)->MinTime(0.5);
void nestedAlternativesRead(benchmark::State& s) { composed::read(s, composed::alternatives); }
BENCHMARK(nestedAlternativesRead)->ArgsProduct({{10000, 100000}, {0, 64, 1}})->Unit(benchmark::kMillisecond)->MinTime(0.5);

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
