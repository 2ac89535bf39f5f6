// std::map: the bytes of the Data::Map with the same entries, each read back
// as the other, with the same failures, in records too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <Data/Serialize.hpp>

#include "Support.hpp"

namespace stdmap_tests {

namespace S = tarnik::Data::Serialize;
namespace G = tarnik::Data::Serialize::Get;
namespace P = tarnik::Data::Serialize::Put;
namespace BS = tarnik::Data::ByteString;
namespace DM = tarnik::Data::Map;
using grainpack_test::hex;
using grainpack_test::toHex;
using tarnik::Data::ByteString::ByteString;
using tarnik::Data::Int::Int;
using tarnik::Data::Int::Int64;
using tarnik::Data::Word::Word16;
using tarnik::Data::Word::Word32;
using tarnik::Data::Word::Word8;

template <class K, class V, class C>
DM::Map<K, V> asDataMap(const std::map<K, V, C>& m) {
  return DM::fromList(std::vector<std::pair<K, V>>(m.begin(), m.end()));
}
ByteString bytes(std::size_t n, Word8 b) { return BS::pack(std::vector<Word8>(n, b)); }

// What each map writes, and whether each reads the other's bytes back as
// its own entries with nothing left over.
struct Twin {
  std::string what, stdBytes, dataBytes;
  bool stdReadsData, dataReadsStd;
};
template <class M>
Twin twin(const char* what, const M& m) {
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  DM::Map<K, V> d = asDataMap(m);
  ByteString fromStd = S::encode(m), fromData = S::encode(d);
  auto s = G::runGetState(S::get<M>(), fromData, 0);
  auto t = G::runGetState(S::get<DM::Map<K, V>>(), fromStd, 0);
  return {what, toHex(fromStd), toHex(fromData), s.isRight() && s.right().first == m && s.right().second.size() == 0,
          t.isRight() && t.right().first == d && t.right().second.size() == 0};
}
#define TWIN(expr) twin(#expr, expr)

TEST(GrainpackStdMap, TheBytesOfDataMap) {
  using Lists = std::map<Word8, std::vector<Word8>>;
  Twin twins[] = {
      // Keys and values written in place, and through their own writers.
      TWIN((std::map<Word8, Word8>{})),
      TWIN((std::map<Word8, Word8>{{2, 20}, {1, 10}})),
      TWIN((std::map<ByteString, Int64>{{hex("6263"), -1}, {hex(""), 7}, {hex("61"), 1 << 20}})),
      TWIN((std::map<Word16, ByteString>{{0xffff, bytes(300, 9)}, {0, ByteString()}})),
      TWIN((Lists{})),
      TWIN((Lists{{3, {}}, {1, {7, 8}}})),
      TWIN((std::map<Int, std::optional<Word8>>{{-2, std::nullopt}, {5, 4}})),
      TWIN((std::map<Word8, std::map<Word8, Word8>>{{1, {{2, 3}}}, {0, {}}})),
      TWIN((std::map<ByteString, Word8, std::less<>>{{hex("02"), 1}, {hex("01"), 2}})),
  };
  for (const Twin& t : twins) {
    EXPECT_EQ(t.stdBytes, t.dataBytes) << t.what;
    EXPECT_TRUE(t.stdReadsData) << t.what;
    EXPECT_TRUE(t.dataReadsStd) << t.what;
  }
  EXPECT_EQ(twins[0].stdBytes, "0000000000000000");
  EXPECT_EQ(twins[1].stdBytes, "0000000000000002" "010a" "0214");
  EXPECT_EQ(twins[5].stdBytes, "0000000000000002" "01" "0000000000000002" "0708" "03" "0000000000000000");

  // Another comparator is the map's own order, which the bytes follow.
  std::map<Word8, Word8, std::greater<>> down{{1, 10}, {2, 20}};
  EXPECT_EQ(toHex(S::encode(down)), "0000000000000002" "0214" "010a");
  EXPECT_EQ(S::decode<decltype(down)>(S::encode(down)).right(), down);
}

TEST(GrainpackStdMap, ReadsWhatTheMapReaderReads) {
  using M = std::map<Word8, Word8>;
  using D = DM::Map<Word8, Word8>;
  const std::string tooFew = "too few bytes\nFrom:\tdemandInput\n\n";
  struct Case {
    const char* input;
    M expected;           // when `message` is empty
    std::string message;  // the failure
  } cases[] = {
      {"0000000000000002 010a 0214 ee", {{1, 10}, {2, 20}}, ""},
      {"0000000000000002 0214 010a", {{1, 10}, {2, 20}}, ""},
      {"0000000000000002 010a 010b", {{1, 11}}, ""},
      {"0000000000000003 010a 0214 010c", {{1, 12}, {2, 20}}, ""},
      {"0000000000000000 0102", {}, ""},
      {"00000000000000", {}, tooFew},
      {"0000000000000002 010a 02", {}, tooFew},
      {"0000000000000002 010a", {}, tooFew},
      // A count far beyond the entries present reserves nothing.
      {"ffffffffffffffff 010a 0214 0300", {}, tooFew},
  };
  for (const Case& c : cases) {
    auto s = G::runGetState(S::get<M>(), hex(c.input), 0);
    auto d = G::runGetState(S::get<D>(), hex(c.input), 0);
    if (!c.message.empty()) {
      ASSERT_TRUE(s.isLeft()) << c.input;
      EXPECT_EQ(s.left(), c.message) << c.input;
      EXPECT_EQ(d.left(), s.left()) << c.input;
      continue;
    }
    ASSERT_TRUE(s.isRight()) << c.input << ": " << s.left();
    EXPECT_EQ(s.right().first, c.expected) << c.input;
    EXPECT_EQ(d.right().first, asDataMap(c.expected)) << c.input;
    EXPECT_EQ(toHex(s.right().second), toHex(d.right().second)) << c.input;
  }
}

TEST(GrainpackStdMap, CutAnywhereAndResumed) {
  // Cut at every byte: the whole-input reader fails as the Data::Map reader
  // does, and the incremental one goes on from the cut with the rest.
  using M = std::map<ByteString, std::vector<Word8>>;
  M m{{hex("6b31"), {1, 2}}, {hex(""), {}}, {hex("6b32"), {3}}};
  ByteString b = S::encode(m);
  for (Int k = 0; k < b.size(); ++k) {
    ByteString cut = BS::take(k, b);
    auto whole = S::decode<M>(cut);
    ASSERT_TRUE(whole.isLeft()) << k;
    EXPECT_EQ(whole.left(), "too few bytes\nFrom:\tdemandInput\n\n") << k;
    EXPECT_EQ((S::decode<DM::Map<ByteString, std::vector<Word8>>>(cut).left()), whole.left()) << k;
    auto r = G::runGetPartial(S::get<M>(), cut);
    ASSERT_TRUE(r.isPartial()) << k;
    auto done = r.partial().continuation(BS::drop(k, b));
    ASSERT_TRUE(done.isDone()) << k;
    EXPECT_EQ(done.done().value, m) << k;
  }
  // Larger maps in chunks of 1, 7 and 64 bytes, read as the whole input is,
  // also cut short and with a bad value.
  std::map<Word32, bool> flags;
  std::map<ByteString, Word8> named;
  for (Int i = 0; i < 1000; ++i) {
    flags.emplace(static_cast<Word32>(i * 7), i % 2 == 0);
    named.emplace(BS::pack(std::to_string(i)), static_cast<Word8>(i));
  }
  ByteString fb = S::encode(flags);
  grainpack_test::expectChunkedReads(S::get<decltype(flags)>(), fb, fb.size() - 1, "02",
                                     "Failed reading: Invalid Bool encoding 2\nEmpty call stack\n");
  ByteString nb = S::encode(named);
  grainpack_test::expectChunkedReads(S::get<decltype(named)>(), nb, 8, "ffffffffffffffff",
                                     "Failed reading: getBytes: negative length requested\nEmpty call stack\n");
}

TEST(GrainpackStdMap, WritingOutlivesTheMap) {
  // The bytes come when a runner drives the step, after the map is gone;
  // a value longer than a buffer's copy limit is a chunk of its own, as it
  // is from a Data::Map.
  using M = std::map<ByteString, ByteString>;
  M m{{hex("01"), bytes(9000, 5)}, {hex("02"), bytes(100, 6)}, {hex("03"), bytes(8000, 7)}};
  auto* gone = new M(m);
  P::Put placed = S::put(*gone);
  delete gone;
  auto* goneLists = new std::map<Word8, std::vector<Word8>>{{1, {2, 3}}};
  P::Put general = S::put(*goneLists);
  delete goneLists;
  EXPECT_EQ(toHex(P::runPut(general)), "0000000000000001" "01" "0000000000000002" "0203");

  std::vector<ByteString> ours = BS::Lazy::toChunks(P::runPutLazy(placed));
  std::vector<ByteString> theirs = BS::Lazy::toChunks(S::encodeLazy(asDataMap(m)));
  EXPECT_TRUE(std::ranges::any_of(ours, [](const ByteString& c) { return c.size() == 9000; }));
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(toHex(ours[i]), toHex(theirs[i])) << i;
  EXPECT_EQ(S::decode<M>(P::runPut(placed)).right(), m);
}

// A record with std::map fields, and its twin with Data::Map fields.
struct Inventory {
  Int id = 0;
  std::map<ByteString, Int64> counts;
  std::map<Word8, std::vector<Word8>> bins;
  bool operator==(const Inventory&) const = default;
};
struct DataInventory {
  Int id = 0;
  DM::Map<ByteString, Int64> counts;
  DM::Map<Word8, std::vector<Word8>> bins;
};
constexpr auto describe(std::type_identity<Inventory>) {
  namespace D = tarnik::Data::Derive;
  return D::record("Inventory", D::field("id", &Inventory::id), D::field("counts", &Inventory::counts),
                   D::field("bins", &Inventory::bins));
}
constexpr auto describe(std::type_identity<DataInventory>) {
  namespace D = tarnik::Data::Derive;
  return D::record("DataInventory", D::field("id", &DataInventory::id), D::field("counts", &DataInventory::counts),
                   D::field("bins", &DataInventory::bins));
}

TEST(GrainpackStdMap, RecordsWithMapFields) {
  std::vector<Inventory> xs{{7, {{hex("62"), 2}, {hex("61"), -1}}, {{4, {1}}, {2, {}}}}, {8, {}, {}}};
  std::vector<DataInventory> ds;
  for (const Inventory& x : xs) ds.push_back({x.id, asDataMap(x.counts), asDataMap(x.bins)});
  ByteString b = S::encode(xs);
  EXPECT_EQ(toHex(b), toHex(S::encode(ds)));
  auto back = S::decode<std::vector<Inventory>>(b);
  ASSERT_TRUE(back.isRight()) << back.left();
  EXPECT_EQ(back.right(), xs);
}

}  // namespace stdmap_tests
