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
#include <Data/Jsonic/Encode.hpp>
#include <Data/Jsonic/Encode/Pretty.hpp>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#define HAVE_PEER 1
#endif
#if __has_include(<rapidjson/writer.h>)
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#define HAVE_RAPIDJSON 1
#endif

using namespace tarnik;
using Data::Jsonic::Member;
using Data::Jsonic::Value;

namespace {

constexpr int kRecords = 50000;
constexpr double kValues = kRecords * 20.0;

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

const std::vector<Record>& records() {
  static const std::vector<Record> rs = [] {
    std::uint64_t s = 7;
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
      r.description = "record of " + std::string(words[next() % 8]) + " and " + words[next() % 8] +
                      ", \"quoted\" note " + std::to_string(next() % 100000) + ": na\u00efve caf\u00e9s, a tab\t / " +
                      words[next() % 8] + ".";
      r.cents = static_cast<std::int64_t>(next() % 10000000) - 5000000;
      // Decimals from 0.1 to 10^7, not whole: written alike by both.
      if (r.cents > -10 && r.cents < 10) r.cents = 11;
      if (r.cents % 10 == 0) ++r.cents;
      r.active = next() % 2 == 0;
      for (int t = 0; t < 3; ++t) r.tags.emplace_back(words[next() % 8]);
      r.ratio = static_cast<std::int64_t>(next() % 9000) + 1000;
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

Data::ByteString::Lazy::LazyByteString ourBytes(const Value& doc, bool pretty) {
  return pretty ? Data::Jsonic::Encode::Pretty::encodePretty(doc) : Data::Jsonic::Encode::encode(doc);
}

[[maybe_unused]] std::string ourText(bool pretty) {
  std::string s;
  Data::ByteString::Lazy::LazyByteString t = ourBytes(ourDocument(), pretty);
  for (const Data::ByteString::Lazy::Chunk* c = t.first(); c; c = c->tail.first())
    s.append(reinterpret_cast<const char*>(c->head.data()), static_cast<std::size_t>(c->head.size()));
  return s;
}

// Skips the row when the peer's text is not ours.
[[maybe_unused]] bool sameText(benchmark::State& state, const std::string& peer, bool pretty) {
  if (peer == ourText(pretty)) return true;
  std::fprintf(stderr, "the two texts differ\n");
  state.SkipWithError("the two texts differ");
  return false;
}

std::size_t liveHeap() { return mallinfo2().uordblks; }

benchmark::Counter perValue(const benchmark::State& state) {
  return benchmark::Counter(kValues * static_cast<double>(state.iterations()),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ourRow(benchmark::State& state, bool pretty) {
  static const Value doc = ourDocument();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    Data::ByteString::Lazy::LazyByteString t = ourBytes(doc, pretty);
    std::int64_t n = 0;
    for (const Data::ByteString::Lazy::Chunk* c = t.first(); c; c = c->tail.first()) n += c->head.size();
    bytes = n;
    benchmark::DoNotOptimize(n);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["ns/value"] = perValue(state);
}

void BM_CompactJsonic(benchmark::State& state) { ourRow(state, false); }
BENCHMARK(BM_CompactJsonic)->Unit(benchmark::kMillisecond);

void BM_PrettyJsonshine(benchmark::State& state) { ourRow(state, true); }
BENCHMARK(BM_PrettyJsonshine)->Unit(benchmark::kMillisecond);

void BM_BuildJsonshine(benchmark::State& state) {
  records();
  std::size_t held = 0;
  for (auto _ : state) {
    std::size_t before = liveHeap();
    Value doc = ourDocument();
    held = liveHeap() - before;
    benchmark::DoNotOptimize(doc);
  }
  state.counters["bytes/value"] = static_cast<double>(held) / kValues;
}
BENCHMARK(BM_BuildJsonshine)->Unit(benchmark::kMillisecond);

#ifdef HAVE_PEER
nlohmann::json peerDocument() {
  nlohmann::json xs = nlohmann::json::array();
  for (const Record& r : records()) {
    nlohmann::json o;
    o["id"] = r.id;
    o["name"] = r.name;
    o["description"] = r.description;
    o["price"] = static_cast<double>(r.cents) / 100;
    o["active"] = r.active;
    o["tags"] = r.tags;
    o["parent"] = nullptr;
    o["ratio"] = static_cast<double>(r.ratio) / 10000;
    o["counts"] = r.counts;
    o["meta"] = {{"created", r.created}, {"zone", r.zone}};
    xs.push_back(std::move(o));
  }
  return {{"page", {{"records", std::move(xs)}}}};
}

// indent: -1 for the compact text.
void nlohmannRow(benchmark::State& state, int indent) {
  static const nlohmann::json doc = peerDocument();
  if (!sameText(state, doc.dump(indent), indent >= 0)) return;
  for (auto _ : state) {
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
  rapidjson::Document d(rapidjson::kObjectType);
  auto& a = d.GetAllocator();
  auto text = [&](const std::string& s) {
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
  static const rapidjson::Document doc = rapidDocument();
  if (!sameText(state, rapidText<W>(doc), pretty)) return;
  rapidjson::StringBuffer buffer;
  for (auto _ : state) {
    buffer.Clear();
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
  rapidRow<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(state, true);
}
BENCHMARK(BM_PrettyRapidjson)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
