/*
 * Checks how These values are turned into other forms and back: shown text, parsed text, a byte
 * encoding, hashes and full evaluation. Round trips are combined with exact literals, so a
 * matching change in both directions would still be caught. The expectations fix the variant
 * numbering in bytes and hashes as This 0, That 1 and These 2, and the left field goes before the
 * right one throughout.
 */
#include <Data/These.hpp>

#include <string>
#include <vector>

#include <Control/Exception.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

#include "../support/RecordingMonad.hpp"

namespace tarnik {
namespace {

using Data::Int::Int;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using namespace Data::These::Combinators;
using T = These<Int, Int>;
using V = std::vector<Int>;
using TV = These<V, V>;

TEST(These, TextForms) {
  using Text::Show::show;
  EXPECT_EQ(show(T(This<Int>{1})), "This 1");
  EXPECT_EQ(show(T(1, 2)), "These 1 2");
  // A negative field is wrapped in parentheses, since it is shown as a constructor argument.
  EXPECT_EQ(show(T(-1, 2)), "These (-1) 2");
  std::string out;
  Text::Show::showsPrec(11, T(That<Int>{2}), out);
  EXPECT_EQ(out, "(That 2)");
  // The inner value is itself an argument of This, so it is shown in parentheses.
  EXPECT_EQ(show(These<These<Int, char32_t>, Int>(This<These<Int, char32_t>>{That<char32_t>{U'x'}})),
            "This (That 'x')");
  EXPECT_EQ(show(std::vector<T>{T(This<Int>{1}), T(That<Int>{2})}), "[This 1,That 2]");
  EXPECT_EQ(show(std::vector<T>{}), "[]");
}

TEST(These, Reading) {
  struct Case {
    Int prec;
    const char* text;
    std::vector<std::pair<std::string, std::string>> parses;  // value shown, rest
  };
  // At precedence 0 parentheses are optional, at 11 they are required. A missing second field, a
  // lower-case name and "That2", which is one identifier, give no parse, while trailing text is
  // returned as the rest and is no failure.
  for (const Case& c : std::vector<Case>{{0, "These 1 2", {{"These 1 2", ""}}},
                                         {0, " ((This 1)) ", {{"This 1", " "}}},
                                         {11, "This 1", {}},
                                         {11, "(This 1)", {{"This 1", ""}}},
                                         {0, "These 1", {}},
                                         {0, "That 2 rest", {{"That 2", " rest"}}},
                                         {0, "this 1", {}},
                                         {0, "That2", {}}}) {
    std::vector<std::pair<std::string, std::string>> got;
    for (auto& [v, rest] : Text::Read::Read<T>::readsPrec(c.prec, c.text))
      got.emplace_back(Text::Show::show(v), std::string(rest));
    EXPECT_EQ(got, c.parses) << c.text << " at " << c.prec;
  }
  // The lifted reader takes a value reader and a list reader for each field type; both fields are
  // Int here, so the same pair is passed twice.
  auto rp = [](Int d, std::string_view s) { return Text::Read::Read<Int>::readsPrec(d, s); };
  auto rl = [](std::string_view s) { return Text::Read::Read<Int>::readList(s); };
  auto lifted = Data::Functor::Classes::Read2<These<>>::liftReadsPrec2(rp, rl, rp, rl, 11, "(These 3 4)");
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(lifted[0].first, T(3, 4));
  EXPECT_TRUE(Data::Functor::Classes::Read2<These<>>::liftReadsPrec2(rp, rl, rp, rl, 11, "These 3 4").empty());
}

TEST(These, ByteFormat) {
  namespace BS = Data::ByteSerial;
  auto bytes = [](const T& t) { return Data::ByteString::Lazy::unpack(BS::encode(t)); };
  using W = std::vector<Data::Word::Word8>;
  // The encoding is an eight-byte big-endian variant index followed by the fields that are
  // present, each Int again taking eight big-endian bytes.
  EXPECT_EQ(bytes(T(This<Int>{5})), (W{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}));
  EXPECT_EQ(bytes(T(That<Int>{5})), (W{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5}));
  EXPECT_EQ(bytes(T(1, 2)), (W{0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2}));
  for (const T& t : {T(This<Int>{5}), T(That<Int>{-6}), T(1, 2)}) EXPECT_EQ(BS::decode<T>(BS::encode(t)), t);
  auto list = Data::ByteString::Lazy::unpack(BS::runPut(BS::putList(std::vector<T>{T(This<Int>{1}), T(2, 3)})));
  // Eight bytes of count, then index and one field (16) for This 1, then index and two fields (24)
  // for These 2 3. Byte 7 is the lowest byte of the big-endian count, hence 2.
  EXPECT_EQ(list.size(), 8u + 16u + 24u);
  EXPECT_EQ(list[7], 2);
  // Both an index just past the last variant and one with all bits set are rejected. The reported
  // offset of 8 shows that the index was consumed and the trailing 9 was not.
  for (const W& bad : {W{0, 0, 0, 0, 0, 0, 0, 3, 9}, W{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}}) {
    auto r = BS::runGetOrFail(BS::getter<T>(), Data::ByteString::Lazy::pack(bad));
    ASSERT_TRUE(r.isLeft());
    EXPECT_EQ(std::get<2>(r.left()), "Invalid These index");
    EXPECT_EQ(std::get<1>(r.left()), 8);
  }
  // The index 2 is valid, but only one of the eight bytes of the first field follows.
  auto truncated = BS::runGetOrFail(BS::getter<T>(), Data::ByteString::Lazy::pack(W{0, 0, 0, 0, 0, 0, 0, 2, 1}));
  ASSERT_TRUE(truncated.isLeft());
  EXPECT_EQ(std::get<2>(truncated.left()), "not enough bytes");
}

TEST(These, Hashing) {
  using Data::Hashable::hashWithSalt;
  const Int s = 12345;
  // The product is taken in an unsigned type, where it wraps modulo 2^64; signed overflow would be
  // undefined.
  const Int p = Int(Data::Word::Word64(s) * 0x100000001b3ULL);
  // The variant index is xored into the multiplied salt, which leaves it unchanged for This (0).
  // The result salts the left field, and that hash in turn salts the right one.
  EXPECT_EQ(hashWithSalt(s, T(This<Int>{7})), hashWithSalt(p, Int(7)));
  EXPECT_EQ(hashWithSalt(s, T(That<Int>{7})), hashWithSalt(p ^ 1, Int(7)));
  EXPECT_EQ(hashWithSalt(s, T(7, 8)), hashWithSalt(hashWithSalt(p ^ 2, Int(7)), Int(8)));
  EXPECT_NE(hashWithSalt(s, T(This<Int>{7})), hashWithSalt(s, T(That<Int>{7})));
  EXPECT_EQ(Data::Hashable::hash(T(1, 2)), hashWithSalt(Int(-3750763034362895579), T(1, 2)));
}

TEST(These, DeepEvaluationGoesLeftThenRight) {
  using L = Data::Lazy::Lazy<Int>;
  std::vector<std::string> order;
  L a = Data::Lazy::delay([&] { order.push_back("a"); return Int(1); });
  // The return type is spelled out because a body that only throws would be deduced as void.
  L b = Data::Lazy::delay([&]() -> Int { order.push_back("b"); throw Control::Exception::ErrorCall("b fails"); });
  // b is logged before it throws, so the log shows that a had been evaluated by then.
  EXPECT_THROW(Control::DeepSeq::rnf(These<L, L>(a, b)), Control::Exception::ErrorCall);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  L c = Data::Lazy::delay([&] { order.push_back("c"); return Int(3); });
  Control::DeepSeq::rnf(These<L, L>(This<L>{c}));
  EXPECT_EQ(order.back(), "c");
}

}  // namespace
}  // namespace tarnik
