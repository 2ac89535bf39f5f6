// Generic encoding of described types: tags sized by the number of
// constructors, fields in declaration order.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Map.hpp>
#include <Data/Serialize.hpp>

#include "Support.hpp"

using namespace tarnik;
using namespace grainpack_test;
namespace S = Data::Serialize;
namespace G = Data::Serialize::Get;
using Data::ByteString::ByteString;
using Data::Word::Word16;
using Data::Word::Word8;

namespace shapes {

// The enumerators take the values 0, 1 and 2, which must match the positions of the names below:
// the value is what is written as the tag, so Blue gives 02.
enum class Colour { Red, Green, Blue };
// The std::type_identity argument lets argument-dependent lookup find this overload in the
// namespace of Colour, so it belongs beside the type. The same holds for the other describe
// functions here.
constexpr auto describe(std::type_identity<Colour>) { return Data::Derive::enumeration("Colour", {"Red", "Green", "Blue"}); }

struct Pair16 {
  Word16 n = 0;
  bool flag = false;
  bool operator==(const Pair16&) const = default;
};
// The order of the member pointers is the order of the bytes: n takes two, then flag one, so {1,
// true} is written as 000101. Swapping them changes the encoding.
constexpr auto describe(std::type_identity<Pair16>) { return Data::Derive::constructor("Pair16", &Pair16::n, &Pair16::flag); }

struct Nil {
  bool operator==(const Nil&) const = default;
};
constexpr auto describe(std::type_identity<Nil>) { return Data::Derive::constructor<Nil>("Nil"); }
struct One {
  Word8 x = 0;
  bool operator==(const One&) const = default;
};
constexpr auto describe(std::type_identity<One>) { return Data::Derive::record("One", Data::Derive::field("x", &One::x)); }
// A sum type kept behind a class: its description reaches the alternatives through variant(), and
// their order in Variant gives the tags, 0 for Nil and 1 for One. The converting constructor is
// implicit, so a bare Nil or One can stand for an Opt.
class Opt {
 public:
  using Variant = std::variant<Nil, One>;
  template <class V>
  Opt(V v) : v_(std::move(v)) {}  // NOLINT
  const Variant& variant() const noexcept { return v_; }
  bool operator==(const Opt&) const = default;

 private:
  Variant v_;
};
constexpr auto describe(std::type_identity<Opt>) { return Data::Derive::alternatives(&Opt::variant); }

// Two fields of fixed width and then a text, whose eight-byte length goes before its bytes. With a
// name of two bytes a value takes 4 + 8 + 8 + 2 = 22 bytes.
struct Labelled {
  Data::Int::Int32 n = 0;
  double x = 0;
  ByteString name;
  bool operator==(const Labelled&) const = default;
};
constexpr auto describe(std::type_identity<Labelled>) {
  return Data::Derive::record("Labelled", Data::Derive::field("n", &Labelled::n), Data::Derive::field("x", &Labelled::x),
                              Data::Derive::field("name", &Labelled::name));
}

// Enumerations of 256 and 257 names.
template <std::size_t N>
struct Names {
  std::array<std::array<char, 8>, N> text{};
  // These views point into `text` of the same object, so a copy's views would still refer to the
  // original's characters. Use the objects where they are defined.
  std::string_view names[N];
  constexpr Names() {
    for (std::size_t i = 0; i < N; ++i) {
      // Three decimal digits follow the C: for i = 256 they are 256 / 100 = 2, 25 % 10 = 5 and 256
      // % 10 = 6, giving "C256". The other four characters stay zero, and the explicit length of 4
      // below keeps them out of the name.
      text[i] = {'C', char('0' + i / 100), char('0' + i / 10 % 10), char('0' + i % 10)};
      names[i] = std::string_view(text[i].data(), 4);
    }
  }
};
// Static storage gives the characters a fixed address, which the views need to be part of a
// constant expression. The two sizes lie on either side of what a one-byte tag can number.
inline constexpr Names<256> names256{};
inline constexpr Names<257> names257{};
// With a fixed underlying type every int is a valid value even though no enumerator is declared,
// so the tests can cast any number to it.
enum class Wide256 : int {};
enum class Wide257 : int {};
constexpr auto describe(std::type_identity<Wide256>) { return Data::Derive::enumeration("Wide256", names256.names); }
constexpr auto describe(std::type_identity<Wide257>) { return Data::Derive::enumeration("Wide257", names257.names); }

}  // namespace shapes

using namespace shapes;

TEST(GrainpackGeneric, Forms) {
  EXPECT_EQ(toHex(S::encode(Colour::Red)), "00");
  EXPECT_EQ(toHex(S::encode(Colour::Green)), "01");
  EXPECT_EQ(toHex(S::encode(Colour::Blue)), "02");
  EXPECT_EQ(failure(S::decode<Colour>(hex("03"))), "Failed reading: Unknown encoding for constructor\nEmpty call stack\n");
  EXPECT_EQ(S::decode<Colour>(hex("02")).right(), Colour::Blue);

  // A type with a single constructor has no tag: the first two bytes are already n.
  EXPECT_EQ(toHex(S::encode(Pair16{1, true})), "000101");
  EXPECT_EQ(S::decode<Pair16>(hex("000101")).right(), (Pair16{1, true}));

  EXPECT_EQ(toHex(S::encode(Opt(Nil{}))), "00");
  EXPECT_EQ(toHex(S::encode(Opt(One{7}))), "0107");
  EXPECT_EQ(S::decode<Opt>(hex("0107")).right(), Opt(One{7}));
  EXPECT_EQ(failure(S::decode<Opt>(hex("02"))), "Failed reading: Unknown encoding for constructor\nEmpty call stack\n");

  // In a tuple, a generic component writes its tag and fields in its place.
  EXPECT_EQ(toHex(S::encode(std::pair<Opt, Word8>(One{7}, 9))), "010709");
}

TEST(GrainpackGeneric, TagWidths) {
  EXPECT_EQ(toHex(S::encode(static_cast<Wide256>(255))), "ff");
  EXPECT_EQ(toHex(S::encode(static_cast<Wide257>(256))), "0100");
  EXPECT_EQ(S::decode<Wide257>(hex("0100")).right(), static_cast<Wide257>(256));
  // 0101 is 257, the first tag past the last name. In the next check a single 00 is only half of a
  // two-byte tag, so the read runs out of input before any tag can be refused.
  EXPECT_EQ(failure(S::decode<Wide257>(hex("0101"))), "Failed reading: Unknown encoding for constructor\nEmpty call stack\n");
  EXPECT_EQ(failure(S::decode<Wide257>(hex("00"))), "too few bytes\nFrom:\tdemandInput\n\n");
  struct Case {
    Data::Word::Word64 n;
    Data::Int::Int width;
  };
  // The width follows from the largest tag, n - 1, not from n: 256 constructors need tags up to
  // 255 and fit one byte, while 257 need two. The cases sit on both sides of each step from 1 to
  // 2, 4 and 8 bytes; one constructor needs none.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{256, 1}, Case{257, 2}, Case{65536, 2}, Case{65537, 4},
                 Case{4294967296u, 4}, Case{4294967297u, 8}, Case{~Data::Word::Word64{0}, 8}})
    EXPECT_EQ(S::tagWidth(c.n), c.width) << c.n;
}

TEST(GrainpackGeneric, AnEnumerationValueWithoutANameIsRefusedAtTheWrite) {
  // Its tag cannot hold it: 256 would wrap onto the first name, 3 would be
  // written for a reader that refuses it.
  auto message = [](auto write) -> std::string {
    // Only ErrorCall is turned into text. Another exception leaves the lambda and fails the test,
    // and a write that goes through gives "no error", which matches none of the expected messages.
    try {
      write();
    } catch (const Control::Exception::ErrorCall& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([] { S::encode(static_cast<Colour>(3)); }), "put{Colour}: tag (3) is outside of enumeration's range (0,2)");
  EXPECT_EQ(message([] { S::encode(static_cast<Colour>(-1)); }), "put{Colour}: tag (-1) is outside of enumeration's range (0,2)");
  EXPECT_EQ(message([] { S::encode(static_cast<Wide256>(256)); }),
            "put{Wide256}: tag (256) is outside of enumeration's range (0,255)");
  // The first element is valid, so the refusal comes from inside the list, and its message names
  // the element type rather than the list.
  EXPECT_EQ(message([] { S::encode(std::vector<Colour>{Colour::Red, static_cast<Colour>(7)}); }),
            "put{Colour}: tag (7) is outside of enumeration's range (0,2)");
}

TEST(GrainpackGeneric, RecordsInLists) {
  std::vector<Pair16> xs{{1, true}, {2, false}, {65535, true}};
  ByteString b = S::encode(xs);
  // An eight-byte count comes first, then the records back to back with no tag or padding, three
  // bytes each.
  EXPECT_EQ(toHex(b), "0000000000000003" "000101" "000200" "ffff01");
  EXPECT_EQ(S::decode<std::vector<Pair16>>(b).right(), xs);
}

TEST(GrainpackGeneric, RecordsWithTextInChunks) {
  // Lists of records and maps with a text in them, cut at every byte: the
  // part at hand and the rest read as the whole does.
  std::vector<Labelled> xs{{1, 0.5, hex("6162")}, {-2, -1.0, ByteString()}, {3, 2.25, hex("63")}};
  // The empty key is given last but sorts first, so the map's entries are not in the order of this
  // list.
  auto m = Data::Map::fromList<ByteString, Data::Int::Int64>({{hex("6b31"), 1}, {hex("6b32"), -7}, {ByteString(), 3}});
  ByteString b = S::encode(xs);
  EXPECT_EQ(toHex(b), "0000000000000003"
                      "00000001" "3fe0000000000000" "0000000000000002" "6162"
                      "fffffffe" "bff0000000000000" "0000000000000000"
                      "00000003" "4002000000000000" "0000000000000001" "63");
  ByteString bm = S::encode(m);
  // The bound includes b.size(), so the cuts before the first byte and after the last one are
  // tried too.
  for (Data::Int::Int k = 0; k <= b.size(); ++k) {
    auto r = G::runGetLazy(S::get<std::vector<Labelled>>(), chunksOf(b, k));
    ASSERT_TRUE(r.isRight()) << k;
    EXPECT_EQ(r.right(), xs) << k;
  }
  for (Data::Int::Int k = 0; k <= bm.size(); ++k) {
    auto r = G::runGetLazy(S::get<decltype(m)>(), chunksOf(bm, k));
    ASSERT_TRUE(r.isRight()) << k;
    EXPECT_EQ(r.right(), m) << k;
  }
  // Cut short, or with a negative length inside: the failure of the same
  // read made one field at a time.
  const std::string tooFew = "too few bytes\nFrom:\tdemandInput\n\n";
  // Here k stops short of b.size(), since the whole input would decode. Cuts inside the count, a
  // number, a length or a text must all give the same message.
  for (Data::Int::Int k = 0; k < b.size(); ++k)
    EXPECT_EQ(failure(S::decode<std::vector<Labelled>>(Data::ByteString::take(k, b))), tooFew) << k;
  // The first record is complete, with an empty name. The second gives its name the length
  // ffffffffffffffff, which is -1 when read as signed, so the read fails on the length and not for
  // want of bytes.
  ByteString negative = hex("0000000000000002" "00000001" "3fe0000000000000" "0000000000000000"
                            "00000002" "3fe0000000000000" "ffffffffffffffff" "6162");
  EXPECT_EQ(failure(S::decode<std::vector<Labelled>>(negative)),
            "Failed reading: getBytes: negative length requested\nEmpty call stack\n");
}

TEST(GrainpackGeneric, ListsAndMapsWithTextChunkAsEachValueWrittenAlone) {
  // Texts of every kind of length (one small write with their length, a
  // copy, a chunk of their own) at every offset in the output's buffers:
  // the same bytes in the same chunks as each value's own writer gives.
  namespace P = Data::Serialize::Put;
  namespace B = Data::ByteString::Builder;
  auto text = [](Data::Int::Int n) { return Data::ByteString::pack(std::vector<Word8>(static_cast<std::size_t>(n), 0x61)); };
  std::vector<Labelled> xs;
  std::vector<std::pair<ByteString, Data::Int::Int64>> entries;
  Data::Int::Int i = 0;
  // Each of the 13 lengths is used 30 times, 390 values in all, and k % 3 adds 0, 1 or 2 to a
  // record's text so that the offsets keep shifting.
  for (Data::Int::Int n : {0, 1, 14, 16, 100, 3000, 8160, 8161, 20000, 7, 0, 2, 9}) {
    for (int k = 0; k < 30; ++k, ++i) {
      xs.push_back({static_cast<Data::Int::Int32>(i), 0.5 * static_cast<double>(i), text(n + k % 3)});
      // The six-digit number in front keeps the keys distinct, even where the text is empty or
      // repeated, so no entry replaces another in the map.
      entries.emplace_back(Data::ByteString::append(ByteString(Data::ByteString::pack(std::to_string(100000 + i))), text(n)), i);
    }
  }
  // The reference output: the lambdas hand the list and map writers one value at a time, each
  // through its own put.
  auto alone = P::putListOf([](const Labelled& x) { return S::put(x); }, xs);
  auto m = Data::Map::fromList(entries);
  auto mapAlone = P::putMapOf([](const ByteString& k) { return S::put(k); },
                              [](const Data::Int::Int64& v) { return S::put(v); }, m);
  // Small buffers of odd sizes put their ends everywhere in the values.
  for (B::AllocationStrategy st : {B::defaultStrategy, B::AllocationStrategy{37, 53}, B::AllocationStrategy{5, 29}}) {
    // The lists of chunks are compared, not the joined bytes, so a chunk boundary in another place
    // fails even when the content agrees.
    auto chunks = [&](const P::Put& p) { return Data::ByteString::Lazy::toChunks(B::toLazyByteStringWith(st, P::execPut(p))); };
    EXPECT_EQ(chunks(S::put(xs)), chunks(alone)) << st.bufferSize;
    EXPECT_EQ(chunks(S::put(m)), chunks(mapAlone)) << st.bufferSize;
  }
  EXPECT_EQ(S::decode<decltype(m)>(S::encode(m)).right(), m);
  EXPECT_EQ(toHex(S::encode(std::vector<Labelled>())), "0000000000000000");
  EXPECT_EQ(toHex(S::encode(Data::Map::Map<ByteString, Data::Int::Int64>())), "0000000000000000");
}
