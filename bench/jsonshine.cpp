// Indented JSON of one document of 10^6 values (50,000 records of 20 values:
// integers, decimals, short and long strings, booleans, null, small arrays
// and a nested object), about 50 MB of text with four spaces per level:
// jsonshine's `encodePretty` (every chunk read) against nlohmann::json's
// `dump(4)` on the same document in the same binary, when the peer's
// header is installed. Both texts are checked to be the same bytes. The
// counter "bytes/value" is the heap the built document holds per value.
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
                      ", \"quoted\" note " + std::to_string(next() % 100000) +
                      ": a longer free text as people write it, with commas, a slash / and a tab\t, "
                      "repeated in many records of the page so that the document reaches its size; "
                      "the rest of the line holds nothing but words from the list of eight words given above, " +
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

std::string ourText(const Value& doc) {
  std::string s;
  Data::ByteString::Lazy::LazyByteString t = Data::Jsonic::Encode::Pretty::encodePretty(doc);
  for (const Data::ByteString::Lazy::Chunk* c = t.first(); c; c = c->tail.first())
    s.append(reinterpret_cast<const char*>(c->head.data()), static_cast<std::size_t>(c->head.size()));
  return s;
}

std::size_t liveHeap() { return mallinfo2().uordblks; }

benchmark::Counter perValue(const benchmark::State& state) {
  return benchmark::Counter(kValues * static_cast<double>(state.iterations()),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PrettyJsonshine(benchmark::State& state) {
  static const Value doc = ourDocument();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    Data::ByteString::Lazy::LazyByteString t = Data::Jsonic::Encode::Pretty::encodePretty(doc);
    std::int64_t n = 0;
    for (const Data::ByteString::Lazy::Chunk* c = t.first(); c; c = c->tail.first()) n += c->head.size();
    bytes = n;
    benchmark::DoNotOptimize(n);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["ns/value"] = perValue(state);
}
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

void BM_PrettyNlohmann(benchmark::State& state) {
  static const nlohmann::json doc = peerDocument();
  static const bool same = [] {
    bool ok = doc.dump(4) == ourText(ourDocument());
    if (!ok) std::fprintf(stderr, "the two texts differ\n");
    return ok;
  }();
  if (!same) state.SkipWithError("the two texts differ");
  for (auto _ : state) {
    std::string s = doc.dump(4);
    benchmark::DoNotOptimize(s);
  }
  state.counters["ns/value"] = perValue(state);
}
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

}  // namespace

BENCHMARK_MAIN();
