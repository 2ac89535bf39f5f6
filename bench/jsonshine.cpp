// JSON text of one document of 10^6 values (50,000 records of 20 values:
// integers, decimals, short, long, escaped and non-ASCII strings, booleans,
// null, small arrays and a nested object): the compact text (jsonic's
// `encode`) and the text with four spaces per level, about 35 MB
// (jsonshine's `encodePretty`), every chunk read, against RapidJSON's
// `Writer` and `PrettyWriter` and nlohmann::json's `dump()` and `dump(4)` on
// the same document in the same binary, each peer when its header is
// installed. Every peer's text is checked once to be the same bytes as
// ours. The counter "bytes/value" is the heap the built document holds per
// value.
//
// Then the shapes one value type makes up (`BM_<Shape>_...`): small integers,
// whole numbers held with a positive exponent, random doubles, records of
// short strings, short strings, empty arrays, deep nesting and long strings
// with escapes, each compact and indented against RapidJSON's writers (and,
// for long strings, RapidJSON built with its SSE4.2 scanner, a translation
// unit of its own: support/JsonshineRapidjsonSse42.cpp), the same bytes
// from both sides.
#include <Data/Jsonic/Encode.hpp>
#include <Data/Jsonic/Encode/Pretty.hpp>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
// The header's presence switches on the nlohmann rows. Without it the file still builds and the
// jsonic rows stand alone, so code that names `nlohmann` must stay under this macro.
#define HAVE_PEER 1
#endif
#if __has_include(<rapidjson/writer.h>)
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
// Guards more than RapidJSON's own rows: `Shape` gains a field, `PEER` changes its expansion and
// `randomDoubles` gains a filter. Keep these in step when changing one of them.
#define HAVE_RAPIDJSON 1
#endif
#ifdef TARNIK_HAVE_RAPIDJSON_SSE42
#include "support/JsonshineRapidjsonSse42.hpp"
#endif

using namespace tarnik;
using Data::Jsonic::Member;
using Data::Jsonic::Value;

namespace {

constexpr int kRecords = 50000;
// 20 is the record itself, 16 scalars (3 tags and 4 counts among them), two arrays and the `meta`
// object. The few values that wrap the records are not counted. Adding a field to the documents
// means changing this factor, or the per-value counters drift.
constexpr double kValues = kRecords * 20.0;

// Plain source data from which each library's document is built. Decimals are kept as scaled
// integers, so our side can pass them exactly and the peers divide them into doubles.
struct Record {
  std::int64_t id;
  std::string name;
  std::string description;
  std::int64_t cents;  // a decimal: cents / 100
  bool active;
  std::vector<std::string> tags;
  std::int64_t ratio;  // a decimal: ratio / 10^4
  std::vector<std::int64_t> counts;
  std::int64_t created;
  std::string zone;
};

// Made once, on first call, from a fixed seed. The builders all read this one vector, which is
// what lets their texts be compared byte for byte.
const std::vector<Record>& records() {
  static const std::vector<Record> rs = [] {
    std::uint64_t s = 7;
    // Each draw advances the shared state `s`, so adding or removing a draw changes the values
    // that follow it. The arithmetic is unsigned, where wrap-around is well defined.
    auto next = [&] {
      std::uint64_t z = (s += 0x9E3779B97F4A7C15);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
      return z ^ (z >> 31);
    };
    const char* words[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};
    std::vector<Record> v;
    for (int i = 0; i < kRecords; ++i) {
      Record r;
      r.id = static_cast<std::int64_t>(next() % 100000000);
      r.name = std::string(words[next() % 8]) + " " + std::to_string(next() % 1000);
      // Quotes and a tab need escapes, the slash does not have to have one, and the accented
      // letters are multi-byte UTF-8. One string thus takes a writer through both its plain
      // copying and its escaping.
      r.description = "record of " + std::string(words[next() % 8]) + " and " + words[next() % 8] +
                      ", \"quoted\" note " + std::to_string(next() % 100000) + ": na\u00efve caf\u00e9s, a tab\t / " +
                      words[next() % 8] + ".";
      r.cents = static_cast<std::int64_t>(next() % 10000000) - 5000000;
      // Decimals from 0.1 to 10^7, not whole: written alike by both.
      if (r.cents > -10 && r.cents < 10) r.cents = 11;
      // Keeps the last digit from being zero, so the price uses both of its decimals: 1230 becomes
      // 1231, which is 12.31 and not 12.3.
      if (r.cents % 10 == 0) ++r.cents;
      r.active = next() % 2 == 0;
      for (int t = 0; t < 3; ++t) r.tags.emplace_back(words[next() % 8]);
      r.ratio = static_cast<std::int64_t>(next() % 9000) + 1000;
      // The draw lies in 1000 to 9999 and the step up keeps it there, since the largest multiple
      // of ten, 9990, becomes 9991. The ratio therefore runs from 0.1001 to 0.9999, with four
      // decimals each time.
      if (r.ratio % 10 == 0) ++r.ratio;
      for (int c = 0; c < 4; ++c) r.counts.push_back(static_cast<std::int64_t>(next() % 100000));
      r.created = 1700000000 + static_cast<std::int64_t>(next() % 100000000);
      r.zone = words[next() % 8];
      v.push_back(std::move(r));
    }
    return v;
  }();
  return rs;
}

// 20 values a record: the record, 16 scalars, two arrays and an object;
// the records two levels down: {"page": {"records": [...]}}.
Value ourDocument() {
  std::vector<Value> xs;
  xs.reserve(kRecords);
  for (const Record& r : records()) {
    std::vector<Value> tags;
    for (const std::string& t : r.tags) tags.push_back(Value::string(t));
    std::vector<Value> counts;
    for (std::int64_t c : r.counts) counts.push_back(Value::number(c));
    // Decimals go in as an integer and a power of ten: 1231 with -2 is 12.31, and 1001 with -4 is
    // 0.1001. No double is involved on this side. The members are not listed in key order here,
    // while the text comes out in key order, as the peers' does.
    xs.push_back(Value::object({
        Member("id", Value::number(r.id)),
        Member("name", Value::string(r.name)),
        Member("description", Value::string(r.description)),
        Member("price", Value::number(r.cents, -2)),
        Member("active", Value::boolean(r.active)),
        Member("tags", Value::array(std::move(tags))),
        Member("parent", Value()),
        Member("ratio", Value::number(r.ratio, -4)),
        Member("counts", Value::array(std::move(counts))),
        Member("meta",
               Value::object({Member("created", Value::number(r.created)), Member("zone", Value::string(r.zone))})),
    }));
  }
  return Value::object({Member("page", Value::object({Member("records", Value::array(std::move(xs)))}))});
}

// The result is a lazy string, so calling this alone is not a measure of encoding. A timed row has
// to walk the chunks as well, which `readAll` does.
Data::ByteString::Lazy::LazyByteString ourBytes(const Value& doc, bool pretty) {
  return pretty ? Data::Jsonic::Encode::Pretty::encodePretty(doc) : Data::Jsonic::Encode::encode(doc);
}

// Builds a fresh document at each call, apart from the one `ourRow` keeps. Its caller is
// `sameText`, which is itself used just when a peer is compiled in, hence the attribute on both.
[[maybe_unused]] std::string ourText(bool pretty) {
  std::string s;
  Data::ByteString::Lazy::LazyByteString t = ourBytes(ourDocument(), pretty);
  for (const Data::ByteString::Lazy::Chunk* c = t.first(); c; c = c->tail.first())
    s.append(reinterpret_cast<const char*>(c->head.data()), static_cast<std::size_t>(c->head.size()));
  return s;
}

// Skips the row when the peer's text is not ours.
[[maybe_unused]] bool sameText(benchmark::State& state, const std::string& peer, bool pretty) {
  // Runs before the timed loop, so its cost stays out of the figures. It is repeated whenever the
  // benchmark library calls the row's function again, for instance while it looks for an iteration
  // count.
  if (peer == ourText(pretty)) return true;
  std::fprintf(stderr, "the two texts differ\n");
  // Marks the row as failed but does not leave the function. The caller has to return on false,
  // before it enters its loop.
  state.SkipWithError("the two texts differ");
  return false;
}

// Bytes in allocated blocks, as glibc's `mallinfo2` reports them. The callers subtract two
// readings, so whatever was allocated before the first one cancels out.
std::size_t liveHeap() { return mallinfo2().uordblks; }

// The library divides the count by the elapsed time and then inverts it, giving seconds per value,
// printed with a unit prefix. Ten iterations in 0.5 s are 10^7 values, 2 * 10^7 a second, and
// inverted 50n, that is 50 ns each.
benchmark::Counter perValue(const benchmark::State& state) {
  return benchmark::Counter(kValues * static_cast<double>(state.iterations()),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Reads every chunk of a text: its bytes.
std::int64_t readAll(const Data::ByteString::Lazy::LazyByteString& t) {
  std::int64_t n = 0;
  // Goes through the tails up to the null chunk, so the whole text has been produced when the loop
  // ends. It adds up sizes and does not look at the bytes. An empty text has no first chunk and
  // gives 0.
  for (const Data::ByteString::Lazy::Chunk* c = t.first(); c; c = c->tail.first()) n += c->head.size();
  benchmark::DoNotOptimize(n);
  return n;
}

void ourRow(benchmark::State& state, bool pretty) {
  // Shared by the compact and the indented row and built before the loop, so the time covers
  // encoding and walking the text but not building the document.
  static const Value doc = ourDocument();
  std::int64_t bytes = 0;
  for (auto _ : state) bytes = readAll(ourBytes(doc, pretty));
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["ns/value"] = perValue(state);
}

void BM_CompactJsonic(benchmark::State& state) { ourRow(state, false); }
BENCHMARK(BM_CompactJsonic)->Unit(benchmark::kMillisecond);

void BM_PrettyJsonshine(benchmark::State& state) { ourRow(state, true); }
BENCHMARK(BM_PrettyJsonshine)->Unit(benchmark::kMillisecond);

void BM_BuildJsonshine(benchmark::State& state) {
  // Forces the source records into being before the first heap reading. Otherwise the first
  // iteration would count their memory and time as part of the document.
  records();
  std::size_t held = 0;
  for (auto _ : state) {
    std::size_t before = liveHeap();
    Value doc = ourDocument();
    // Read while `doc` is still alive; a reading after the closing brace would find it freed. That
    // destruction falls inside the iteration, so the row's time is for building and releasing. The
    // counter keeps the last iteration's figure.
    held = liveHeap() - before;
    benchmark::DoNotOptimize(doc);
  }
  state.counters["bytes/value"] = static_cast<double>(held) / kValues;
}
BENCHMARK(BM_BuildJsonshine)->Unit(benchmark::kMillisecond);

#ifdef HAVE_PEER
// nlohmann's default object is a sorted map, so the order of these assignments does not affect the
// text: the keys come out in ascending order.
nlohmann::json peerDocument() {
  nlohmann::json xs = nlohmann::json::array();
  for (const Record& r : records()) {
    nlohmann::json o;
    o["id"] = r.id;
    o["name"] = r.name;
    o["description"] = r.description;
    // The quotient is the double nearest to the decimal, so a shortest round-trip writer gives the
    // decimal back: 1231 / 100 prints as 12.31. `ratio` below relies on the same.
    o["price"] = static_cast<double>(r.cents) / 100;
    o["active"] = r.active;
    o["tags"] = r.tags;
    o["parent"] = nullptr;
    o["ratio"] = static_cast<double>(r.ratio) / 10000;
    o["counts"] = r.counts;
    o["meta"] = {{"created", r.created}, {"zone", r.zone}};
    xs.push_back(std::move(o));
  }
  // A braced list whose elements are all pairs starting with a string becomes an object in this
  // library, so this is an object in an object and not nested arrays.
  return {{"page", {{"records", std::move(xs)}}}};
}

// indent: -1 for the compact text.
void nlohmannRow(benchmark::State& state, int indent) {
  static const nlohmann::json doc = peerDocument();
  if (!sameText(state, doc.dump(indent), indent >= 0)) return;
  for (auto _ : state) {
    // `dump` returns a new string each time, so allocating and freeing the text is part of this
    // row's time, unlike the RapidJSON rows, which reuse a buffer.
    std::string s = doc.dump(indent);
    benchmark::DoNotOptimize(s);
  }
  state.counters["ns/value"] = perValue(state);
}

void BM_CompactNlohmann(benchmark::State& state) { nlohmannRow(state, -1); }
BENCHMARK(BM_CompactNlohmann)->Unit(benchmark::kMillisecond);

void BM_PrettyNlohmann(benchmark::State& state) { nlohmannRow(state, 4); }
BENCHMARK(BM_PrettyNlohmann)->Unit(benchmark::kMillisecond);

void BM_BuildNlohmann(benchmark::State& state) {
  // Same precaution and same heap measure as in `BM_BuildJsonshine`, so the two "bytes/value"
  // counters can be compared.
  records();
  std::size_t held = 0;
  for (auto _ : state) {
    std::size_t before = liveHeap();
    nlohmann::json doc = peerDocument();
    held = liveHeap() - before;
    benchmark::DoNotOptimize(doc);
  }
  state.counters["bytes/value"] = static_cast<double>(held) / kValues;
}
BENCHMARK(BM_BuildNlohmann)->Unit(benchmark::kMillisecond);
#endif

#ifdef HAVE_RAPIDJSON
// Members added in key order, as the other two documents hold them.
rapidjson::Document rapidDocument() {
  // The document owns the allocator from which its whole tree is taken. Every value below must be
  // made with `a`, and the tree lives no longer than the document.
  rapidjson::Document d(rapidjson::kObjectType);
  auto& a = d.GetAllocator();
  auto text = [&](const std::string& s) {
    // Passing the allocator makes RapidJSON copy the characters into the document. Without it the
    // value would merely point at the string it was given.
    return rapidjson::Value(s.data(), static_cast<rapidjson::SizeType>(s.size()), a);
  };
  rapidjson::Value xs(rapidjson::kArrayType);
  xs.Reserve(kRecords, a);
  for (const Record& r : records()) {
    rapidjson::Value tags(rapidjson::kArrayType);
    for (const std::string& t : r.tags) tags.PushBack(text(t), a);
    rapidjson::Value counts(rapidjson::kArrayType);
    for (std::int64_t c : r.counts) counts.PushBack(c, a);
    rapidjson::Value meta(rapidjson::kObjectType);
    meta.AddMember("created", r.created, a);
    meta.AddMember("zone", text(r.zone), a);
    rapidjson::Value o(rapidjson::kObjectType);
    o.AddMember("active", r.active, a);
    // `AddMember` and `PushBack` move their argument and leave it null, so `counts`, `meta` and
    // `tags` must be complete before they are added. RapidJSON keeps members in the order they
    // were added and does not sort them.
    o.AddMember("counts", counts, a);
    o.AddMember("description", text(r.description), a);
    o.AddMember("id", r.id, a);
    o.AddMember("meta", meta, a);
    o.AddMember("name", text(r.name), a);
    o.AddMember("parent", rapidjson::Value(), a);
    o.AddMember("price", static_cast<double>(r.cents) / 100, a);
    o.AddMember("ratio", static_cast<double>(r.ratio) / 10000, a);
    o.AddMember("tags", tags, a);
    xs.PushBack(o, a);
  }
  rapidjson::Value page(rapidjson::kObjectType);
  page.AddMember("records", xs, a);
  d.AddMember("page", page, a);
  return d;
}

template <class W>
std::string rapidText(const rapidjson::Document& doc) {
  rapidjson::StringBuffer buffer;
  W w(buffer);
  doc.Accept(w);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// One buffer kept across the documents, its room reused: the peer's
// fastest use (a fresh buffer each time was up to 1.8x slower here, growing
// and touching new pages).
template <class W>
void rapidRow(benchmark::State& state, bool pretty) {
  // A static in a template is one per instantiation, so the compact and the indented row each
  // build and keep a document of their own.
  static const rapidjson::Document doc = rapidDocument();
  if (!sameText(state, rapidText<W>(doc), pretty)) return;
  rapidjson::StringBuffer buffer;
  for (auto _ : state) {
    buffer.Clear();
    // A RapidJSON writer accepts one root value, so each document needs a new writer. The buffer's
    // room survives `Clear`, which is where the reuse comes from.
    W w(buffer);
    doc.Accept(w);
    benchmark::DoNotOptimize(buffer.GetString());
  }
  state.counters["ns/value"] = perValue(state);
}

void BM_CompactRapidjson(benchmark::State& state) {
  rapidRow<rapidjson::Writer<rapidjson::StringBuffer>>(state, false);
}
BENCHMARK(BM_CompactRapidjson)->Unit(benchmark::kMillisecond);

void BM_PrettyRapidjson(benchmark::State& state) {
  // `PrettyWriter` indents by four spaces unless told otherwise, which matches our indented text
  // without any settings.
  rapidRow<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(state, true);
}
BENCHMARK(BM_PrettyRapidjson)->Unit(benchmark::kMillisecond);
#endif

// ---------------------------------------------------------------------------
// Shapes of one kind of value

constexpr int kMany = 1000000;

// Same steps as the generator in `records()`, but the caller holds the state. Each shape starts
// from its own seed, so its data does not depend on which other shapes were made first.
std::uint64_t nextRandom(std::uint64_t& s) {
  std::uint64_t z = (s += 0x9E3779B97F4A7C15);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

std::vector<std::int64_t> smallIntegers() {
  std::uint64_t s = 11;
  std::vector<std::int64_t> v;
  // The remainder is 0 to 2000, so the values run from -1000 to 1000, both included.
  for (int i = 0; i < kMany; ++i) v.push_back(static_cast<std::int64_t>(nextRandom(s) % 2001) - 1000);
  return v;
}

// Whole numbers held with a positive exponent: whole doubles (100.0 × k),
// millisecond timestamps of whole seconds and thousands, as `Value`s; and
// their integers, for the peer.
struct Wholes {
  std::vector<Value> ours;
  std::vector<std::int64_t> integers;
};
const Wholes& wholes() {
  static const Wholes w = [] {
    std::uint64_t s = 13;
    Wholes r;
    for (int i = 0; i < kMany; ++i) {
      // k runs from 1 to 1,000,000, never zero. With k = 1234 the three cases give 100 * 235 =
      // 23500, 1700001234000 and 1234 with exponent 3, which is 1234000; the integer pushed beside
      // each is equal to it.
      auto k = static_cast<std::int64_t>(nextRandom(s) % 1000000) + 1;
      if (i % 3 == 0) {
        r.ours.push_back(Data::Jsonic::toJSON(100.0 * static_cast<double>(k % 1000 + 1)));
        r.integers.push_back(100 * (k % 1000 + 1));
      } else if (i % 3 == 1) {
        // These sums stay far below 2^53, so the double holds the timestamp exactly and equals the
        // integer on the next line.
        r.ours.push_back(Data::Jsonic::toJSON(1.7e12 + 1000.0 * static_cast<double>(k)));
        r.integers.push_back(1700000000000 + 1000 * k);
      } else {
        r.ours.push_back(Value::number(k, 3));
        r.integers.push_back(k * 1000);
      }
    }
    return r;
  }();
  return w;
}

[[maybe_unused]] std::string compactOf(const Value& v) {
  return Data::ByteString::Lazy::toStdString(Data::Jsonic::Encode::encode(v));
}

std::vector<std::string> shortWords() {
  std::uint64_t s = 17;
  const char* words[] = {"id", "alpha", "ok", "north-east", "x", "delta", "paid", "2024-05-01", "none", "gb"};
  std::vector<std::string> v;
  for (int i = 0; i < kMany; ++i) v.emplace_back(words[nextRandom(s) % 10]);
  return v;
}
// Times the 10 keys below this uses `shortWords()` exactly: the last index is 99999 * 10 + 9 =
// 999999. Raising it without raising `kMany` would read past the end.
constexpr int kRecordsOfStrings = 100000;
// In ascending order, which RapidJSON needs here because it writes members as they were added. The
// literals live for the whole program, so the peer can refer to them without copying.
const char* const kStringKeys[] = {"city", "code", "kind", "lang", "name", "note", "owner", "state", "tier", "zone"};

// 1000 strings of 10 KB, an escape (a quote or a line feed) every 100 bytes.
std::vector<std::string> longStrings() {
  std::uint64_t s = 19;
  std::vector<std::string> v;
  for (int i = 0; i < 1000; ++i) {
    std::string t;
    // Position 99 gets a quote, 199 a line feed, 299 a quote again and so on, 102 escapes in a
    // string. The positions between get random lower-case letters.
    for (int j = 0; j < 10240; ++j)
      t += j % 100 == 99 ? (j % 200 == 99 ? '"' : '\n') : static_cast<char>('a' + nextRandom(s) % 26);
    v.push_back(std::move(t));
  }
  return v;
}

constexpr int kDeepArrays = 25;
// The indented text grows with the square of the depth, as each level's brackets sit on lines of
// their own. At 1000 levels one nest has about 4 MB of indentation, and the 25 together about 100
// MB.
constexpr int kDepth = 1000;

std::vector<Value> ourValues(const std::vector<std::int64_t>& xs) {
  std::vector<Value> v;
  v.reserve(xs.size());
  for (std::int64_t x : xs) v.push_back(Value::number(x));
  return v;
}
std::vector<Value> ourStrings(const std::vector<std::string>& xs) {
  std::vector<Value> v;
  v.reserve(xs.size());
  for (const std::string& x : xs) v.push_back(Value::string(x));
  return v;
}

namespace shape {
Value integers() { return Value::array(ourValues(smallIntegers())); }
Value positiveExponents() { return Value::array(wholes().ours); }
// Declared ahead because `doubles()` here and in `peer` both use it, while its definition further
// down needs the encoders of both sides.
std::vector<double> randomDoubles();
Value doubles() {
  std::vector<Value> v;
  for (double x : randomDoubles()) v.push_back(Data::Jsonic::toJSON(x));
  return Value::array(std::move(v));
}
Value stringRecords() {
  std::vector<std::string> w = shortWords();
  std::vector<Value> xs;
  for (int i = 0; i < kRecordsOfStrings; ++i) {
    std::vector<Member> ms;
    for (int k = 0; k < 10; ++k) ms.emplace_back(kStringKeys[k], Value::string(w[static_cast<std::size_t>(i * 10 + k)]));
    xs.push_back(Value::object(std::move(ms)));
  }
  return Value::array(std::move(xs));
}
Value shortStrings() { return Value::array(std::vector<Value>(kMany, Value::string("ab"))); }
Value emptyArrays() { return Value::array(std::vector<Value>(kMany, Value::array({}))); }
Value deepArrays() {
  std::vector<Value> xs;
  for (int i = 0; i < kDeepArrays; ++i) {
    Value v = Value::number(i);
    // Builds from the inside out: the number i is wrapped in an array, that array in another,
    // until 1000 arrays surround it.
    for (int d = 0; d < kDepth; ++d) v = Value::array({std::move(v)});
    xs.push_back(std::move(v));
  }
  return Value::array(std::move(xs));
}
Value strings() { return Value::array(ourStrings(longStrings())); }
}  // namespace shape

#ifdef HAVE_RAPIDJSON
namespace peer {
using rapidjson::Document;
Document arrayOf(const std::vector<std::int64_t>& xs) {
  Document d(rapidjson::kArrayType);
  d.Reserve(static_cast<rapidjson::SizeType>(xs.size()), d.GetAllocator());
  for (std::int64_t x : xs) d.PushBack(x, d.GetAllocator());
  return d;
}
Document arrayOf(const std::vector<std::string>& xs) {
  Document d(rapidjson::kArrayType);
  auto& a = d.GetAllocator();
  d.Reserve(static_cast<rapidjson::SizeType>(xs.size()), a);
  // The characters are copied into the document because callers pass temporary vectors, which are
  // gone once the document is returned.
  for (const std::string& x : xs) d.PushBack(rapidjson::Value(x.data(), static_cast<rapidjson::SizeType>(x.size()), a), a);
  return d;
}
Document integers() { return arrayOf(smallIntegers()); }
Document positiveExponents() { return arrayOf(wholes().integers); }
Document doubles() {
  Document d(rapidjson::kArrayType);
  for (double x : shape::randomDoubles()) d.PushBack(x, d.GetAllocator());
  return d;
}
Document stringRecords() {
  std::vector<std::string> w = shortWords();
  Document d(rapidjson::kArrayType);
  auto& a = d.GetAllocator();
  for (int i = 0; i < kRecordsOfStrings; ++i) {
    rapidjson::Value o(rapidjson::kObjectType);
    for (int k = 0; k < 10; ++k) {
      const std::string& x = w[static_cast<std::size_t>(i * 10 + k)];
      // The key is referred to and the value copied: `kStringKeys` outlives the document, while
      // `w` ends with this function.
      o.AddMember(rapidjson::StringRef(kStringKeys[k]),
                  rapidjson::Value(x.data(), static_cast<rapidjson::SizeType>(x.size()), a), a);
    }
    d.PushBack(o, a);
  }
  return d;
}
Document shortStrings() { return arrayOf(std::vector<std::string>(kMany, "ab")); }
Document emptyArrays() {
  Document d(rapidjson::kArrayType);
  for (int i = 0; i < kMany; ++i) d.PushBack(rapidjson::Value(rapidjson::kArrayType), d.GetAllocator());
  return d;
}
Document deepArrays() {
  Document d(rapidjson::kArrayType);
  auto& a = d.GetAllocator();
  for (int i = 0; i < kDeepArrays; ++i) {
    rapidjson::Value v(i);
    for (int k = 0; k < kDepth; ++k) {
      rapidjson::Value outer(rapidjson::kArrayType);
      // `PushBack` empties `v` into `outer`, and the assignment after it moves `outer` back into
      // `v`. No level is copied, so the work is linear in the depth.
      outer.PushBack(v, a);
      v = outer;
    }
    d.PushBack(v, a);
  }
  return d;
}
Document strings() { return arrayOf(longStrings()); }
}  // namespace peer
#endif

// Random finite doubles over the whole range whose shortest text, ours and
// the peer's, is the same (the two differ in the notation of some ranges).
std::vector<double> shape::randomDoubles() {
  // Kept in one static list, so both sides see the same numbers in the same order and the filter
  // runs once.
  static const std::vector<double> xs = [] {
    std::uint64_t s = 23;
    std::vector<double> v;
#ifdef HAVE_RAPIDJSON
    rapidjson::StringBuffer b;
#endif
    // Rejected draws are replaced by further ones, so the list always ends with `kMany` entries.
    // With RapidJSON compiled in, more draws are rejected, so the list can differ from that of a
    // build without it.
    while (v.size() < static_cast<std::size_t>(kMany)) {
      std::uint64_t bits = nextRandom(s);
      double x;
      std::memcpy(&x, &bits, sizeof x);
      // Random bits give infinities and NaNs when the exponent bits are all ones, about one draw
      // in 2048. JSON has no number for them.
      if (!std::isfinite(x)) continue;
#ifdef HAVE_RAPIDJSON
      b.Clear();
      rapidjson::Writer<rapidjson::StringBuffer> w(b);
      w.Double(x);
      // Compares the two libraries' texts for this one number and drops it if they differ. A
      // single such number would make the check on the whole array fail and skip the peer's rows.
      if (compactOf(Data::Jsonic::toJSON(x)) != std::string_view(b.GetString(), b.GetSize())) continue;
#endif
      v.push_back(x);
    }
    return v;
  }();
  return xs;
}

enum class Mode { Compact, Pretty, Spaces0 };

// One line of the table: the name used in the rows and the functions that build the document.
// Holding functions and not documents means a shape costs nothing until one of its rows runs.
struct Shape {
  const char* name;
  Value (*ours)();
#ifdef HAVE_RAPIDJSON
  rapidjson::Document (*theirs)();
#endif
  bool numbers;     // with a row of `Spaces{0}`
  bool longText;    // with rows of the peer's SSE4.2 build
};

#ifdef HAVE_RAPIDJSON
// The comma belongs to the macro, so that without the peer it vanishes together with the field
// `theirs` and each initializer still has as many entries as `Shape` has fields.
#define PEER(f) , &peer::f
#else
#define PEER(f)
#endif
// The elements' addresses serve as map keys and the registered rows keep references to them, so
// the table must stay in place for the whole run.
const Shape kShapes[] = {
    {"Integers", &shape::integers PEER(integers), true, false},
    {"PositiveExponents", &shape::positiveExponents PEER(positiveExponents), true, false},
    {"RandomDoubles", &shape::doubles PEER(doubles), true, false},
    {"StringRecords", &shape::stringRecords PEER(stringRecords), false, false},
    {"ShortStrings", &shape::shortStrings PEER(shortStrings), false, false},
    {"EmptyArrays", &shape::emptyArrays PEER(emptyArrays), false, false},
    {"DeepArrays", &shape::deepArrays PEER(deepArrays), false, false},
    {"LongStrings", &shape::strings PEER(strings), false, true},
};
#undef PEER

// The documents of a shape, made on first use and kept.
const Value& ourShape(const Shape& sh) {
  // Compact, indented and `Spaces{0}` rows of a shape share one document. References into a
  // `std::map` stay valid when others are inserted, so the returned one can be held while further
  // shapes are added. Nothing is removed, so memory grows with each shape run.
  static std::map<const Shape*, Value> held;
  auto it = held.find(&sh);
  if (it == held.end()) it = held.emplace(&sh, sh.ours()).first;
  return it->second;
}

Data::ByteString::Lazy::LazyByteString ourShapeBytes(const Value& v, Mode mode) {
  namespace P = Data::Jsonic::Encode::Pretty;
  if (mode == Mode::Compact) return Data::Jsonic::Encode::encode(v);
  if (mode == Mode::Pretty) return P::encodePretty(v);
  // Made once and reused by later calls. The comparison is taken from `defConfig`, and the indent
  // is zero spaces per level.
  static const P::Config spaces0{P::Spaces{0}, P::defConfig().confCompare, P::Generic{}, false};
  return P::encodePrettyPrime(spaces0, v);
}

[[maybe_unused]] std::string ourShapeText(const Shape& sh, Mode mode) {
  return Data::ByteString::Lazy::toStdString(ourShapeBytes(ourShape(sh), mode));
}

void ourShapeRow(benchmark::State& state, const Shape& sh, Mode mode) {
  // Fetched before the loop, so building the document is not timed even when this row is the first
  // to ask for it.
  const Value& doc = ourShape(sh);
  std::int64_t bytes = 0;
  for (auto _ : state) bytes = readAll(ourShapeBytes(doc, mode));
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

#ifdef HAVE_RAPIDJSON
const rapidjson::Document& peerShape(const Shape& sh) {
  static std::map<const Shape*, rapidjson::Document> held;
  auto it = held.find(&sh);
  if (it == held.end()) it = held.emplace(&sh, sh.theirs()).first;
  return it->second;
}

// Skips the row when the texts differ.
bool sameShapeText(benchmark::State& state, const Shape& sh, std::string_view peer, Mode mode) {
  if (peer == ourShapeText(sh, mode)) return true;
  std::fprintf(stderr, "%s: the two texts differ\n", sh.name);
  state.SkipWithError("the two texts differ");
  return false;
}

// Into one buffer kept across the documents, as above.
template <class W>
void peerShapeRow(benchmark::State& state, const Shape& sh, Mode mode) {
  const rapidjson::Document& doc = peerShape(sh);
  // The string from `rapidText` is a temporary that lasts until the end of this condition, long
  // enough for the view the check takes of it.
  if (!sameShapeText(state, sh, rapidText<W>(doc), mode)) return;
  rapidjson::StringBuffer buffer;
  for (auto _ : state) {
    buffer.Clear();
    W w(buffer);
    doc.Accept(w);
    benchmark::DoNotOptimize(buffer.GetString());
  }
}
#endif

#ifdef TARNIK_HAVE_RAPIDJSON_SSE42
void sse42Row(benchmark::State& state, const Shape& sh, Mode mode) {
  // `longStrings()` starts from its own seed, so this holds the same strings as
  // `shape::strings()`. The content does not depend on `sh`, which merely selects our text for the
  // check, so this row fits the long-string shape and no other.
  static sse42peer::Strings doc(longStrings());
  if (!sameShapeText(state, sh, doc.write(mode == Mode::Pretty), mode)) return;
  for (auto _ : state) benchmark::DoNotOptimize(doc.write(mode == Mode::Pretty).data());
}
#endif

// Each shape's rows side by side: compact, indented, `Spaces{0}`.
[[maybe_unused]] const bool kShapeRows = [] {
  using benchmark::RegisterBenchmark;
  // Runs while the program's statics are set up, before `main`. `kShapes` stands earlier in this
  // file and is therefore ready. The lambdas capture the table's elements by reference, not the
  // loop's own variable.
  for (const Shape& sh : kShapes) {
    std::string n = std::string("BM_") + sh.name + "_";
    auto add = [&](const std::string& row, auto f) { RegisterBenchmark((n + row).c_str(), f)->Unit(benchmark::kMillisecond); };
    add("CompactJsonic", [&sh](benchmark::State& st) { ourShapeRow(st, sh, Mode::Compact); });
#ifdef HAVE_RAPIDJSON
    add("CompactRapidjson", [&sh](benchmark::State& st) {
      peerShapeRow<rapidjson::Writer<rapidjson::StringBuffer>>(st, sh, Mode::Compact);
    });
#endif
#ifdef TARNIK_HAVE_RAPIDJSON_SSE42
    if (sh.longText) add("CompactRapidjsonSse42", [&sh](benchmark::State& st) { sse42Row(st, sh, Mode::Compact); });
#endif
    add("PrettyJsonshine", [&sh](benchmark::State& st) { ourShapeRow(st, sh, Mode::Pretty); });
#ifdef HAVE_RAPIDJSON
    add("PrettyRapidjson", [&sh](benchmark::State& st) {
      peerShapeRow<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(st, sh, Mode::Pretty);
    });
#endif
#ifdef TARNIK_HAVE_RAPIDJSON_SSE42
    if (sh.longText) add("PrettyRapidjsonSse42", [&sh](benchmark::State& st) { sse42Row(st, sh, Mode::Pretty); });
#endif
    if (sh.numbers) add("Spaces0Jsonshine", [&sh](benchmark::State& st) { ourShapeRow(st, sh, Mode::Spaces0); });
  }
  // The value has no use of its own; initializing the constant is what makes the registrations
  // run.
  return true;
}();

}  // namespace

// Runs the rows registered above. Documents are made by the rows that need them, so a filter such
// as `--benchmark_filter=BM_LongStrings` also avoids building the other shapes.
BENCHMARK_MAIN();
