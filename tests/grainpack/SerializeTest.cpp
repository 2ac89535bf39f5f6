// Byte-exact forms of the Serialize implementations (expected bytes computed
// with Python's struct and int.to_bytes), their read-back, and their failures.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include <Control/Exception.hpp>
#include <Data/Serialize.hpp>

#include "Support.hpp"

using namespace tarnik;
using namespace grainpack_test;
namespace S = Data::Serialize;
namespace G = Data::Serialize::Get;
using Data::ByteString::Short::ShortByteString;
using Data::Integer::Integer;
using Data::Word::Word16;
using Data::Word::Word32;
using Data::Word::Word64;
using Data::Word::Word8;
using Numeric::Natural::Natural;

namespace {

Integer big(const char* s) { return *Integer::fromString(s); }
Natural nat(const char* s) { return Natural(big(s)); }

struct Row {
  std::string what;
  ByteString bytes;
  std::string expected;
  bool readsBack;
};

// The bytes of x, and whether they read back as x with nothing left over.
template <class T>
Row row(const char* what, const T& x, const char* expected) {
  ByteString b = S::encode(x);
  auto r = G::runGetState(S::get<T>(), b, 0);
  bool back = r.isRight() && r.right().first == x && r.right().second.size() == 0;
  return {what, b, expected, back};
}
#define ROW(expr, hex) row(#expr, expr, hex)

std::string failure(const ByteString& b, const auto& g) { return grainpack_test::failure(G::runGet(g, b)); }

}  // namespace

TEST(GrainpackSerialize, ByteExactForms) {
  Row rows[] = {
      ROW((Word8{255}), "ff"),
      ROW((Data::Int::Int8{-1}), "ff"),
      ROW((Word16{0x0102}), "0102"),
      ROW((Data::Int::Int16{-2}), "fffe"),
      ROW((Word32{0x01020304}), "01020304"),
      ROW((Data::Int::Int32{-2}), "fffffffe"),
      ROW((Word64{1}), "0000000000000001"),
      ROW((Data::Int::Int64{-1}), "ffffffffffffffff"),
      ROW((std::numeric_limits<Data::Int::Int64>::min()), "8000000000000000"),
      ROW((1.0f), "3f800000"),
      ROW((0.1f), "3dcccccd"),
      ROW((-0.0f), "80000000"),
      ROW((0.1), "3fb999999999999a"),
      ROW((std::numeric_limits<double>::infinity()), "7ff0000000000000"),
      ROW((true), "01"),
      ROW((false), "00"),
      ROW((Data::Ord::GT), "02"),
      ROW((Data::Unit::Unit{}), ""),
      ROW((char32_t{0x41}), "41"),
      ROW((char32_t{0xe9}), "c3a9"),
      ROW((char32_t{0x20ac}), "e282ac"),
      ROW((char32_t{0x1f600}), "f09f9880"),
      ROW((char32_t{0x10ffff}), "f48fbfbf"),
      ROW((char32_t{0xd800}), "eda080"),
      ROW((std::vector<Word8>{1, 2, 3}), "0000000000000003010203"),
      ROW((std::vector<Word8>{}), "0000000000000000"),
      ROW((std::vector<Data::Int::Int64>{-1, 2}), "0000000000000002ffffffffffffffff0000000000000002"),
      ROW((std::vector<std::optional<Word8>>{std::nullopt, 4}), "0000000000000002000104"),
      ROW((std::optional<Word8>()), "00"),
      ROW((std::optional<Word8>(5)), "0105"),
      ROW((Data::Either::Either<Word8, Word8>(Data::Either::Left<Word8>{1})), "0001"),
      ROW((Data::Either::Either<Word8, Word8>(Data::Either::Right<Word8>{2})), "0102"),
      ROW((std::pair<Word8, Word16>(1, 2)), "010002"),
      ROW((std::tuple<Word8, Word8, Word8, Word8, Word8, Word8, Word8, Word8, Word8, Word8>(0, 1, 2, 3, 4, 5, 6, 7, 8, 9)), "00010203040506070809"),
      ROW((Data::Set::fromList<Word8>({3, 1, 2})), "0000000000000003010203"),
      ROW((Data::Map::fromList<Word8, Word8>({{2, 20}, {1, 10}})), "0000000000000002010a0214"),
      ROW((Data::Tree::Node(Word8{1}, Data::List::fromVector(std::vector{Data::Tree::Node(Word8{2})}))), "010000000000000001020000000000000000"),
      ROW((Data::Sequence::fromList<Word8>({7, 8})), "00000000000000020708"),
      ROW((Data::Sequence::fromList<bool>({true, false})), "00000000000000020100"),
      ROW((hex("616263")), "0000000000000003616263"),
      ROW((Data::ByteString::Short::pack(std::vector<int>{0x61, 0x62, 0x63})), "0000000000000003616263"),
      ROW((chunks({"6162", "63"})), "0000000000000003616263"),
      ROW((big("0")), "0000000000"),
      ROW((big("1")), "0000000001"),
      ROW((big("-1")), "00ffffffff"),
      ROW((big("2147483647")), "007fffffff"),
      ROW((big("-2147483648")), "0080000000"),
      ROW((big("2147483648")), "0101000000000000000400000080"),
      ROW((big("-2147483649")), "01ff000000000000000401000080"),
      ROW((big("18446744073709551616")), "01010000000000000009000000000000000001"),
      ROW((big("-1267650600228229401496703205369")), "01ff000000000000000df9ffffffffffffffffffffff0f"),
      ROW((nat("0")), "000000000000000000"),
      ROW((nat("18446744073709551615")), "00ffffffffffffffff"),
      ROW((nat("18446744073709551616")), "010000000000000009000000000000000001"),
      ROW((nat("717897987691852588770249")), "01000000000000000ac9e39dd02fdbf0530598"),
  };
  for (const Row& r : rows) {
    EXPECT_EQ(toHex(r.bytes), r.expected) << r.what;
    EXPECT_TRUE(r.readsBack) << r.what;
  }
}

TEST(GrainpackSerialize, ScalarFailures) {
  struct Case {
    const char* input;
    std::string message;
    std::string got;
  };
  Case cases[] = {
      {"02", "Failed reading: Invalid Bool encoding 2\nEmpty call stack\n", failure(hex("02"), S::get<bool>())},
      {"ff", "Failed reading: Invalid Ordering encoding 255\nEmpty call stack\n",
       failure(hex("ff"), S::get<Data::Ord::Ordering>())},
      {"f4908080", "Failed reading: bad argument: 1114112\nEmpty call stack\n",
       failure(hex("f4908080"), S::get<char32_t>())},
      {"f8808080", "Failed reading: bad argument: 2097152\nEmpty call stack\n",
       failure(hex("f8808080"), S::get<char32_t>())},
      {"ffffffff", "Failed reading: bad argument: 4194303\nEmpty call stack\n",
       failure(hex("ffffffff"), S::get<char32_t>())},
      {"00000000000000", "too few bytes\nFrom:\tdemandInput\n\n", failure(hex("00000000000000"), S::get<Word64>())},
      {"e282", "too few bytes\nFrom:\tdemandInput\n\n", failure(hex("e282"), S::get<char32_t>())},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.message) << c.input;
}

TEST(GrainpackSerialize, LenientCharacters) {
  struct Case {
    const char* input;
    char32_t cp;
  };
  for (Case c : {Case{"c080", 0}, Case{"8080", 0x1000}, Case{"e202ac", 0x20ac}, Case{"f48fbfbf", 0x10ffff},
                 Case{"eda080", 0xd800}}) {
    auto r = S::decode<char32_t>(hex(c.input));
    ASSERT_TRUE(r.isRight()) << c.input;
    EXPECT_EQ(r.right(), c.cp) << c.input;
  }
  try {
    S::encode(char32_t{0x110000});
    FAIL() << "no error";
  } catch (const Control::Exception::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Not a valid Unicode code point");
  }
}

TEST(GrainpackSerialize, IntegerReadsLenientForms) {
  struct Case {
    const char* input;
    const char* value;
  };
  for (Case c : {Case{"05 01 0000000000000001 2a", "42"}, Case{"01 00 0000000000000001 2a", "-42"},
                 Case{"01 02 0000000000000001 2a", "-42"}, Case{"01 01 0000000000000000", "0"},
                 Case{"01 01 0000000000000002 2a00", "42"}, Case{"00 fffffffe", "-2"}}) {
    auto r = S::decode<Integer>(hex(c.input));
    ASSERT_TRUE(r.isRight()) << c.input;
    EXPECT_EQ(r.right(), big(c.value)) << c.input;
  }
  EXPECT_EQ(failure(hex("000000"), S::get<Integer>()), "too few bytes\nFrom:\tdemandInput\n\n");
  EXPECT_EQ(failure(hex("01 01 0000000000000003 2a2a"), S::get<Integer>()), "too few bytes\nFrom:\tdemandInput\n\n");
  // A non-canonical form written again gives the canonical bytes.
  EXPECT_EQ(toHex(S::encode(S::decode<Integer>(hex("01 01 0000000000000001 2a")).right())), "000000002a");
  for (auto [k, bits] : {std::pair{"0", 1}, {"1", 1}, {"2", 2}, {"3", 2}, {"2147483648", 32}, {"4294967296", 33},
                         {"18446744073709551616", 65}})
    EXPECT_EQ(S::nrBits(big(k)), bits) << k;
}

TEST(GrainpackSerialize, ByteStringsAndHostileLengths) {
  std::string negative = "Failed reading: getBytes: negative length requested\nEmpty call stack\n";
  std::string tooFew = "too few bytes\nFrom:\tdemandInput\n\n";
  EXPECT_EQ(failure(hex("ffffffffffffffff 0102"), S::get<ByteString>()), negative);
  EXPECT_EQ(failure(hex("ffffffffffffffff"), S::get<ShortByteString>()), negative);
  // A prefix of 2^63 - 1 and of 2^40: nothing of that size is reserved.
  EXPECT_EQ(failure(hex("7fffffffffffffff 00010203040506070809"), S::get<ByteString>()), tooFew);
  EXPECT_EQ(failure(hex("0000010000000000 00010203040506070809"), S::get<LazyByteString>()), tooFew);
  // A list count of 2^64 - 1 with three elements, and a count with the top bit set.
  EXPECT_EQ(failure(hex("ffffffffffffffff 010203"), S::get<std::vector<Word8>>()), tooFew);
  EXPECT_EQ(failure(hex("8000000000000000 0102"), S::get<std::vector<std::optional<Word8>>>()), tooFew);
  EXPECT_EQ(failure(hex("ffffffffffffffff 010203"), S::get<Data::Sequence::Seq<Word8>>()), tooFew);

  // The lazy reader gives one chunk; the read copy outlives the input.
  auto lazy = S::decode<LazyByteString>(hex("0000000000000003 616263"));
  EXPECT_EQ(Data::ByteString::Lazy::toChunks(lazy.right()).size(), 1u);
  EXPECT_TRUE(Data::ByteString::Lazy::toChunks(S::decode<LazyByteString>(hex("0000000000000000")).right()).empty());

  // Prefix over two chunks (3 and 5 bytes), payload over three.
  auto split = G::runGetLazy(S::get<ByteString>(), chunks({"000000", "0000000005", "6162", "63", "6465"}));
  EXPECT_EQ(toHex(split.right()), "6162636465");

  // Long strings go to the output as chunks of their own; short ones are copied.
  ByteString longer = Data::ByteString::pack(std::vector<Word8>(8161, 7));
  auto out = Data::ByteString::Lazy::toChunks(S::encodeLazy(longer));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].data(), longer.data());
  ByteString shorter = Data::ByteString::pack(std::vector<Word8>(8160, 7));
  for (const ByteString& c : Data::ByteString::Lazy::toChunks(S::encodeLazy(shorter))) EXPECT_NE(c.data(), shorter.data());
}

TEST(GrainpackSerialize, ContainerReadRules) {
  EXPECT_EQ(S::decode<std::optional<Word8>>(hex("0207")).right(), std::optional<Word8>(7));
  EXPECT_EQ(S::decode<std::optional<Word8>>(hex("ff07")).right(), std::optional<Word8>(7));
  auto e = S::decode<Data::Either::Either<Word8, Word8>>(hex("ff03")).right();
  EXPECT_TRUE(e.isRight());
  EXPECT_EQ(e.right(), 3);
  auto m = S::decode<Data::Map::Map<Word8, Word8>>(hex("0000000000000002 010a 010b")).right();
  EXPECT_EQ(m, (Data::Map::fromList<Word8, Word8>({{1, 11}})));
  auto desc = S::decode<Data::Map::Map<Word8, Word8>>(hex("0000000000000002 0214 010a")).right();
  EXPECT_EQ(desc, (Data::Map::fromList<Word8, Word8>({{1, 10}, {2, 20}})));
  EXPECT_EQ(S::decode<Data::Set::Set<Word8>>(hex("0000000000000002 0101")).right().size(), 1);
  EXPECT_EQ(failure(ByteString(), S::get<std::optional<Word8>>()), "too few bytes\nFrom:\tdemandInput\n\n");
  // A triple cut off after its second component.
  EXPECT_EQ(failure(hex("0102"), S::get<std::tuple<Word8, Word8, Word8>>()), "too few bytes\nFrom:\tdemandInput\n\n");
}

TEST(GrainpackSerialize, DeepTree) {
  // A chain of nested subtrees far deeper than the thread's stack allows
  // (each level nests a few native calls), written and read back.
  constexpr int depth = 200000;
  Data::Tree::Tree<Word8> t = Data::Tree::Node(Word8{0});
  for (int i = 1; i < depth; ++i) t = Data::Tree::Node(Word8{1}, Data::List::fromVector(std::vector{t}));
  ByteString b = S::encode(t);
  EXPECT_EQ(b.size(), Data::Int::Int{depth} * 9);
  auto back = S::decode<Data::Tree::Tree<Word8>>(b);
  ASSERT_TRUE(back.isRight());
  int levels = 1;
  for (const Data::Tree::Tree<Word8>* p = &back.right(); !Data::List::null(p->subForest);
       p = &Data::List::head(p->subForest))
    ++levels;
  EXPECT_EQ(levels, depth);
}

// The growth of the process's peak resident memory while f runs, in bytes,
// or -1 where it cannot be measured (a sanitizer's own memory hides it).
template <class F>
long peakGrowth(F f) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  f();
  return -1;
#else
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  f();
  return -1;
#endif
#endif
  auto kb = [](const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1L;
  };
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the present size
  long before = kb("VmHWM:");
  f();
  long after = kb("VmHWM:");
  return before < 0 || after < 0 ? -1 : (after - before) * 1024;
#endif
}

TEST(GrainpackSerialize, DeepTreeFromBytesAndCutShort) {
  // 10^5 levels of 9 bytes each: a label, then a count of one subtree; a
  // leaf at the bottom. Reading it, or failing on a copy cut short, takes
  // memory of the order of the input, not kilobytes per level.
  constexpr Data::Int::Int depth = 100000;
  std::vector<Word8> raw;
  for (Data::Int::Int i = 0; i < depth; ++i) {
    raw.push_back(7);
    for (int k = 0; k < 7; ++k) raw.push_back(0);
    raw.push_back(i + 1 < depth ? 1 : 0);
  }
  ByteString b = Data::ByteString::pack(raw);
  using T = Data::Tree::Tree<Word8>;
  Data::Either::Either<std::string, T> back = Data::Either::Left<std::string>{""};
  long grew = peakGrowth([&] { back = S::decode<T>(b); });
  ASSERT_TRUE(back.isRight());
  Data::Int::Int levels = 1;
  for (const T* p = &back.right(); !Data::List::null(p->subForest); p = &Data::List::head(p->subForest)) {
    EXPECT_EQ(p->rootLabel.force(), 7);
    ++levels;
  }
  EXPECT_EQ(levels, depth);
  if (grew >= 0) {
    EXPECT_LT(grew, 64 * 1024 * 1024);
  }

  ByteString cut = Data::ByteString::take(b.size() - 1, b);
  std::string message;
  grew = peakGrowth([&] { message = failure(S::decode<T>(cut)); });
  EXPECT_EQ(message, "too few bytes\nFrom:\tdemandInput\n\n");
  if (grew >= 0) {
    EXPECT_LT(grew, 32 * 1024 * 1024);
  }

  // The same input in chunks of 64 KB, suspending at every chunk's end.
  std::vector<ByteString> parts;
  for (Data::Int::Int i = 0; i < b.size(); i += 65536) parts.push_back(Data::ByteString::take(65536, Data::ByteString::drop(i, b)));
  auto chunked = G::runGetLazy(S::get<T>(), Data::ByteString::Lazy::fromChunks(std::move(parts)));
  ASSERT_TRUE(chunked.isRight());
  EXPECT_TRUE(chunked.right() == back.right());
}

TEST(GrainpackSerialize, TreeCutAnywhere) {
  // A small tree split at every byte: the continuation reads the rest,
  // and applied again to other bytes it goes on from the same point.
  using T = Data::Tree::Tree<Word16>;
  T leaf = Data::Tree::Node(Word16{3});
  T t = Data::Tree::Node(Word16{1}, Data::List::fromVector(std::vector<T>{
                                        Data::Tree::Node(Word16{2}, Data::List::fromVector(std::vector<T>{leaf})), leaf}));
  ByteString b = S::encode(t);
  for (Data::Int::Int k = 0; k < b.size(); ++k) {
    auto r = G::runGetPartial(S::get<T>(), Data::ByteString::take(k, b));
    ASSERT_TRUE(r.isPartial()) << k;
    auto k1 = r.partial().continuation;
    auto cutShort = k1(ByteString());
    ASSERT_TRUE(cutShort.isFail()) << k;
    EXPECT_EQ(cutShort.fail().message, "too few bytes\nFrom:\tdemandInput\n\n");
    auto done = k1(Data::ByteString::append(Data::ByteString::drop(k, b), hex("ee")));
    ASSERT_TRUE(done.isDone()) << k;
    EXPECT_TRUE(done.done().value == t) << k;
    EXPECT_EQ(toHex(done.done().remaining), "ee");
  }
}

TEST(GrainpackSerialize, IntegerKeyedArraysAndRatios) {
  EXPECT_EQ(toHex(S::encode(Data::IntSet::fromList({5, -1}))), "0000000000000002ffffffffffffffff0000000000000005");
  EXPECT_EQ(toHex(S::encode(Data::IntMap::fromList<Word8>({{-2, 7}}))), "0000000000000001fffffffffffffffe07");
  EXPECT_EQ(toHex(S::encode(Data::IntSet::IntSet())), "0000000000000000");
  EXPECT_EQ(S::decode<Data::IntSet::IntSet>(S::encode(Data::IntSet::fromList({5, -1, 3}))).right(),
            Data::IntSet::fromList({5, -1, 3}));

  using Arr = Data::Array::Array<Data::Int::Int, Word8>;
  Arr a = Data::Array::listArray<Data::Int::Int>({1, 3}, {Word8{7}, Word8{8}, Word8{9}});
  EXPECT_EQ(toHex(S::encode(a)), "0000000000000001" "0000000000000003" "0000000000000003" "070809");
  auto st = G::runGetState(S::get<Arr>(), hex("0000000000000000 0000000000000001 0000000000000003 050607 aa"), 0);
  ASSERT_TRUE(st.isRight());
  EXPECT_EQ(st.right().first.numElements(), 2);
  EXPECT_EQ(st.right().first.slot(1).force(), 6);
  EXPECT_EQ(toHex(st.right().second), "aa");
  // An empty range: both bounds, a count of 0.
  EXPECT_EQ(toHex(S::encode(Data::Array::listArray<Data::Int::Int>({2, 1}, std::vector<Word8>{}))),
            "0000000000000002" "0000000000000001" "0000000000000000");

  using R = Data::Ratio::Ratio<Data::Int::Int>;
  EXPECT_EQ(toHex(S::encode(Data::Ratio::opPercent<Data::Int::Int>(1, 2))), "0000000000000001" "0000000000000002");
  EXPECT_EQ(S::decode<R>(hex("0000000000000002 0000000000000004")).right(), (Data::Ratio::opPercent<Data::Int::Int>(1, 2)));
  EXPECT_EQ(S::decode<R>(hex("0000000000000002 fffffffffffffffc")).right(), (Data::Ratio::opPercent<Data::Int::Int>(-1, 2)));
}

namespace {
// An index type whose range size is always negative, written as an Int.
struct Backwards {
  Data::Int::Int v = 0;
  auto operator<=>(const Backwards&) const = default;
};
}  // namespace

template <>
struct tarnik::Data::Ix::Ix<Backwards> {
  using B = Data::Ix::Bounds<Backwards>;
  static std::vector<Backwards> range(const B&) { return {}; }
  static Int index(const B& b, const Backwards& i) { return unsafeIndex(b, i); }
  static Int unsafeIndex(const B& b, const Backwards& i) { return b.first.v - i.v; }
  static bool inRange(const B&, const Backwards&) { return false; }
  static Int rangeSize(const B&) { return -1; }
};
template <>
struct tarnik::Data::Serialize::Serialize<Backwards> {
  static P::Put put(const Backwards& b) { return Serialize<Data::Int::Int>::put(b.v); }
  static G::Get<Backwards> get() {
    return G::fmap([](Data::Int::Int v) { return Backwards{v}; }, Serialize<Data::Int::Int>::get());
  }
};

// Bounds from the input decide no memory: positions without an element may not outnumber the bytes of the
// array's input, and ranges too large for that, or negative ones, fail the read instead of raising.
TEST(GrainpackSerialize, ArrayBoundsFromTheInput) {
  using Data::Int::Int;
  using BA = Data::Array::Array<Int, Word8>;
  using UA = Data::Array::Unboxed::UArray<Int, Word8>;
  const std::string tooLarge = "Failed reading: array range size ";
  struct Case {
    const char* bytes;
    std::string expected;  // the failure, or "" for a read array of `size` positions
    Int size;
  } cases[] = {
      {"fffffffffffffffe 7fffffffffffffff 0000000000000000", tooLarge + "9223372036854775807 is too large for the 0 elements read\nEmpty call stack\n", 0},
      {"0000000000000000 4000000000000000 0000000000000001 05", tooLarge + "4611686018427387905 is too large for the 1 elements read\nEmpty call stack\n", 0},
      {"8000000000000000 7fffffffffffffff 0000000000000000", tooLarge + "9223372036854775807 is too large for the 0 elements read\nEmpty call stack\n", 0},
      // 24 bytes of bounds and count: 24 positions without an element are allowed, 25 are not.
      {"0000000000000000 0000000000000017 0000000000000000", "", 24},
      {"0000000000000000 0000000000000018 0000000000000000", tooLarge + "25 is too large for the 0 elements read\nEmpty call stack\n", 0},
      {"0000000000000000 0000000000000019 0000000000000001 07", "", 26},
      // A huge count is trusted for nothing: the input runs out first.
      {"0000000000000000 4000000000000000 4000000000000001 0102", "too few bytes\nFrom:\tdemandInput\n\n", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failure(hex(c.bytes), S::get<BA>()), c.expected) << c.bytes;
    EXPECT_EQ(failure(hex(c.bytes), S::get<UA>()), c.expected) << c.bytes;
    if (c.expected.empty()) {
      EXPECT_EQ(S::decode<BA>(hex(c.bytes)).right().numElements(), c.size) << c.bytes;
      EXPECT_EQ(S::decode<UA>(hex(c.bytes)).right().numElements(), c.size) << c.bytes;
    }
  }
  // The same through the incremental runner, a byte at a time.
  ByteString huge = hex("0000000000000000 4000000000000000 0000000000000000");
  auto r = G::runGetPartial(S::get<BA>(), Data::ByteString::take(1, huge));
  for (Int i = 1; r.isPartial(); ++i) r = r.partial().continuation(Data::ByteString::take(1, Data::ByteString::drop(i, huge)));
  ASSERT_TRUE(r.isFail());
  EXPECT_EQ(r.fail().message, tooLarge + "4611686018427387905 is too large for the 0 elements read\nEmpty call stack\n");

  // Only an index type that reports a negative range size gives "Negative range size".
  using NA = Data::Array::Array<Backwards, Word8>;
  EXPECT_EQ(failure(hex("0000000000000000 0000000000000005 0000000000000001 07"), S::get<NA>()),
            "Failed reading: Negative range size\nEmpty call stack\n");
}

// Unboxed arrays: the boxed array's bytes, element by element.
TEST(GrainpackSerialize, UnboxedArrays) {
  using Data::Int::Int;
  using Data::Array::Unboxed::UArray;
  namespace U = Data::Array::Unboxed;
  using P = std::pair<Int, Int>;
  Row rows[] = {
      ROW((U::listArray<Int>({1, 3}, {Word16{1}, Word16{0x0203}, Word16{0xffff}})),
          "0000000000000001" "0000000000000003" "0000000000000003" "00010203ffff"),
      ROW((U::listArray<Int>({0, 2}, {true, false, true})),
          "0000000000000000" "0000000000000002" "0000000000000003" "010001"),
      ROW((U::listArray<Int>({-1, -1}, {1.5})),
          "ffffffffffffffff" "ffffffffffffffff" "0000000000000001" "3ff8000000000000"),
      ROW((U::listArray<Int>({0, 1}, {-0.0f, std::numeric_limits<float>::infinity()})),
          "0000000000000000" "0000000000000001" "0000000000000002" "800000007f800000"),
      ROW((U::listArray<char32_t>({U'a', U'b'}, {Data::Int::Int32{-1}, Data::Int::Int32{2}})),
          "61" "62" "0000000000000002" "ffffffff00000002"),
      ROW((U::listArray<P>({{0, 0}, {1, 1}}, {Word8{1}, Word8{2}, Word8{3}, Word8{4}})),
          "0000000000000000" "0000000000000000" "0000000000000001" "0000000000000001" "0000000000000004" "01020304"),
      // An empty range: both bounds, a count of 0.
      ROW((U::listArray<Int>({2, 1}, std::vector<Word8>{})),
          "0000000000000002" "0000000000000001" "0000000000000000"),
  };
  for (const Row& r : rows) {
    EXPECT_EQ(toHex(r.bytes), r.expected) << r.what;
    EXPECT_TRUE(r.readsBack) << r.what;
  }

  // The same bytes as the boxed array with the same bounds and elements, each read back as the other.
  using UA = UArray<Int, Word16>;
  using BA = Data::Array::Array<Int, Word16>;
  std::vector<Word16> xs{5, 0, 0xfffe, 7};
  for (auto b : {Data::Ix::Bounds<Int>{-2, 1}, Data::Ix::Bounds<Int>{3, 3}, Data::Ix::Bounds<Int>{4, -4}}) {
    ByteString ub = S::encode(U::listArray<Int>(b, xs));
    ByteString bb = S::encode(Data::Array::listArray<Int>(b, xs));
    EXPECT_EQ(toHex(ub), toHex(bb));
    EXPECT_EQ(S::decode<UA>(bb).right(), U::listArray<Int>(b, xs));
    EXPECT_EQ(S::decode<BA>(ub).right(), Data::Array::listArray<Int>(b, xs));
  }

  // The range size decides: extra elements are read and dropped, missing ones hold zero, bounds whose upper end is
  // below the lower one give an empty array, and the reader stops after the last element.
  struct Case {
    const char* bytes;
    Data::Ix::Bounds<Int> bounds;
    std::vector<Word16> elems;
  } cases[] = {
      {"0000000000000000 0000000000000001 0000000000000003 000a000b000c ee", {0, 1}, {10, 11}},
      {"0000000000000000 0000000000000002 0000000000000001 000a ee", {0, 2}, {10, 0, 0}},
      {"0000000000000005 0000000000000001 0000000000000002 000a000b ee", {5, 1}, {}},
      {"fffffffffffffffe ffffffffffffffff 0000000000000000 ee", {-2, -1}, {0, 0}},
  };
  for (const Case& c : cases) {
    auto st = G::runGetState(S::get<UA>(), hex(c.bytes), 0);
    ASSERT_TRUE(st.isRight()) << c.bytes;
    const UA& a = st.right().first;
    EXPECT_EQ(toHex(st.right().second), "ee") << c.bytes;
    EXPECT_EQ(a.bounds(), c.bounds) << c.bytes;
    EXPECT_EQ(Data::List::toVector(U::elems(a)), c.elems) << c.bytes;
  }

  // Input that ends inside an element fails as any list does.
  EXPECT_EQ(failure(hex("0000000000000000 0000000000000001 0000000000000002 000a00"), S::get<UA>()),
            "too few bytes\nFrom:\tdemandInput\n\n");
}

TEST(GrainpackSerialize, MonoidWrappers) {
  using namespace Data::Monoid;
  using Data::Int::Int;
  // The wrapped value's bytes and nothing else.
  Row rows[] = {
      ROW((Dual<Word16>{5}), "0005"),
      ROW((Sum<Word16>{5}), "0005"),
      ROW((Product<Word16>{5}), "0005"),
      ROW((Sum<Int>{-2}), "fffffffffffffffe"),
      ROW((Product<double>{1.5}), "3ff8000000000000"),
      ROW((Dual<Sum<Word8>>{{5}}), "05"),
      ROW((Dual<std::vector<Word8>>{{1, 2}}), "00000000000000020102"),
      ROW((std::vector<Sum<Word16>>{{1}, {0xffff}}), "00000000000000020001ffff"),
      ROW((All{true}), "01"),
      ROW((All{false}), "00"),
      ROW((Any{true}), "01"),
      ROW((Any{false}), "00"),
      ROW((First<Word8>{5}), "0105"),
      ROW((First<Word8>{}), "00"),
      ROW((Last<Word8>{5}), "0105"),
      ROW((Last<Word8>{}), "00"),
      ROW((First<Data::Int::Int32>{-2}), "01fffffffe"),
      ROW((Last<Sum<Word32>>{Sum<Word32>{7}}), "0100000007"),
  };
  for (const Row& r : rows) {
    EXPECT_EQ(toHex(r.bytes), r.expected) << r.what;
    EXPECT_TRUE(r.readsBack) << r.what;
  }

  // The element's reader, its leniency and failures unchanged.
  EXPECT_EQ(S::decode<First<Word8>>(hex("ff07")).right(), First<Word8>{7});
  EXPECT_EQ(S::decode<Last<Word8>>(hex("0207")).right(), Last<Word8>{7});
  EXPECT_EQ(G::runGetState(S::get<Last<Word8>>(), hex("0007"), 0).right().second.size(), 1);
  std::string badBool = "Failed reading: Invalid Bool encoding 2\nEmpty call stack\n";
  std::string tooFew = "too few bytes\nFrom:\tdemandInput\n\n";
  struct Case {
    const char* what;
    std::string got;
    std::string message;
  };
  Case cases[] = {
      {"All 02", failure(hex("02"), S::get<All>()), badBool},
      {"Any 02", failure(hex("02"), S::get<Any>()), badBool},
      {"Sum Word32 of 3 bytes", failure(hex("000000"), S::get<Sum<Word32>>()), tooFew},
      {"Product Word16 of nothing", failure(ByteString(), S::get<Product<Word16>>()), tooFew},
      {"First without its value", failure(hex("01"), S::get<First<Word8>>()), tooFew},
      {"Last of nothing", failure(ByteString(), S::get<Last<Word8>>()), tooFew},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.message) << c.what;

  // A wrapped value over two chunks suspends and resumes like its element.
  auto split = G::runGetLazy(S::get<Dual<Word32>>(), chunks({"0102", "0304"}));
  EXPECT_EQ(split.right(), Dual<Word32>{0x01020304});
}
