// Strict and lazy text in the byte-string form (expected bytes from
// Python's "...".encode("utf-8") after an 8-byte big-endian length).
#include <gtest/gtest.h>

#include <Data/Serialize/Text.hpp>
#include <Data/Text/Encoding.hpp>

#include "../grainpack/Support.hpp"

using namespace tarnik;
using namespace grainpack_test;
namespace S = Data::Serialize;
namespace T = Data::Text;
namespace LT = Data::Text::Lazy;

TEST(GrainstrText, Forms) {
  struct Case {
    const char* utf8;
    const char* bytes;
  };
  for (Case c : {Case{"", "0000000000000000"}, Case{"\u00e9", "0000000000000002c3a9"},
                 Case{"\U0001F600", "0000000000000004f09f9880"}, Case{"ab\u20ac", "00000000000000056162e282ac"}}) {
    EXPECT_EQ(toHex(S::encode(T::pack(c.utf8))), c.bytes) << c.utf8;
    EXPECT_EQ(toHex(S::encode(LT::pack(c.utf8))), c.bytes) << c.utf8;
    EXPECT_EQ(T::unpack(S::decode<T::Text>(hex(c.bytes)).right()), c.utf8);
    EXPECT_EQ(LT::unpack(S::decode<LT::Text>(hex(c.bytes)).right()), c.utf8);
  }
  // Chunking of a lazy text is not recorded; the strict reader reads it.
  LT::Text several = LT::fromChunks(std::vector{T::pack("ab"), T::pack("\u00e9"), T::pack("z")});
  EXPECT_EQ(S::encode(several), S::encode(T::pack("ab\u00e9z")));
  EXPECT_EQ(T::unpack(S::decode<T::Text>(S::encode(several)).right()), "ab\u00e9z");
  // A byte string holding UTF-8 reads as text.
  EXPECT_EQ(T::unpack(S::decode<T::Text>(S::encode(hex("c3a9"))).right()), "\u00e9");
}

TEST(GrainstrText, Failures) {
  EXPECT_EQ(failure(S::decode<T::Text>(hex("ffffffffffffffff"))),
            "Failed reading: getBytes: negative length requested\nEmpty call stack\n");
  EXPECT_EQ(failure(S::decode<LT::Text>(hex("0000000000000002 61"))), "too few bytes\nFrom:\tdemandInput\n\n");
  // Ill-formed bytes: the lazy read succeeds and consumes all 9 bytes; the
  // first use raises the decoder's error.
  auto r = Data::Serialize::Get::runGetState(S::get<LT::Text>(), hex("0000000000000001ff"), 0);
  ASSERT_TRUE(r.isRight());
  EXPECT_EQ(r.right().second.size(), 0);
  EXPECT_THROW(LT::unpack(r.right().first), T::Encoding::UnicodeException);
}

namespace {
// A lazy text read from input that its caller has released by the time the
// text is used, whole or from a resumed run.
[[gnu::noinline]] LT::Text readFromReleasedInput() {
  std::string utf8;
  for (int i = 0; i < 20; ++i) utf8 += "\u00e9";
  ByteString input = S::encode(T::pack(utf8));
  return S::decode<LT::Text>(input).right();
}
[[gnu::noinline]] Data::Serialize::Get::Result<LT::Text> suspendedRead() {
  return Data::Serialize::Get::runGetPartial(S::get<LT::Text>(), hex("0000000000000028 c3a9"));
}
}  // namespace

TEST(GrainstrText, DeferredTextOwnsItsBytes) {
  std::string utf8;
  for (int i = 0; i < 20; ++i) utf8 += "\u00e9";
  LT::Text read = readFromReleasedInput();
  EXPECT_EQ(LT::unpack(read), utf8);
  auto r = suspendedRead();
  ASSERT_TRUE(r.isPartial());
  std::string rest;
  for (int i = 0; i < 19; ++i) rest += "c3a9";
  auto done = r.partial().continuation(hex(rest));
  ASSERT_TRUE(done.isDone());
  EXPECT_EQ(LT::unpack(done.done().value), utf8);
}
