/*
 * Runs the UTF-8 helpers over small tables of code points and byte strings, many of them
 * ill-formed on purpose. The decoding functions that take an index move it past what they read, so
 * the loops here have no increment of their own and end when the index reaches the size. Lenient
 * decoding replaces a bad sequence byte by byte but lets an encoded surrogate through, while
 * replacing decoding is held to one character per maximal ill-formed part. The prefix and counting
 * tests work in characters, not bytes.
 */
#include <Data/Utf8.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/IllFormedUtf8.hpp"

using namespace tarnik;
using Data::Utf8::Decoded;

TEST(Utf8, EncodingRoundTripsAtTheLengthBoundaries) {
  // The neighbours 0x7F/0x80, 0x7FF/0x800 and 0xFFFF/0x10000 sit on both sides of a change in
  // encoded length, from one byte up to four. 0xD800 is a surrogate, which append still encodes.
  for (char32_t c : {0x0, 0x7F, 0x80, 0x7FF, 0x800, 0xD800, 0xFFFF, 0x10000, 0x10FFFF}) {
    std::string bytes;
    Data::Utf8::append(bytes, char32_t(c));
    EXPECT_EQ(int(bytes.size()), Data::Utf8::encodedLength(c)) << std::hex << std::uint32_t(c);
    std::size_t i = 0;
    EXPECT_EQ(Data::Utf8::decodeLenient(bytes, i), c);
    EXPECT_EQ(i, bytes.size());
    // A surrogate is no scalar value, so 0xD800 skips the decoder that presumes well-formed input.
    if (Data::Utf8::isScalar(c)) {
      EXPECT_EQ(Data::Utf8::decodeWellFormed(reinterpret_cast<const unsigned char*>(bytes.data())), c);
    }
  }
  EXPECT_EQ(Data::Utf8::toScalar(0xDFFF), Data::Utf8::replacement);
  EXPECT_EQ(Data::Utf8::toScalar(0x110000), Data::Utf8::replacement);
}

TEST(Utf8, LenientDecodingReplacesOneByteAtATime) {
  struct Case {
    std::string_view bytes;
    std::u32string decoded;
  } cases[] = {
      {"\xC0\x80", U"\uFFFD\uFFFD"},          // overlong
      {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},  // overlong
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE2\x82", U"\uFFFD\uFFFD"},          // cut off
      {"a\xE2\x82" "b", U"a\uFFFD\uFFFDb"},
  };
  for (const auto& c : cases) {
    std::u32string out;
    for (std::size_t i = 0; i < c.bytes.size();) out += Data::Utf8::decodeLenient(c.bytes, i);
    EXPECT_EQ(out, c.decoded);
  }
  // The payload bits 1101, 100000 and 000000 join to 0xD800, which comes back as it is instead of
  // as U+FFFD.
  std::string_view surrogate = "\xED\xA0\x80";
  std::size_t i = 0;
  EXPECT_EQ(Data::Utf8::decodeLenient(surrogate, i), char32_t(0xD800));
}

TEST(Utf8, DecodingInputAsItArrives) {
  using S = Decoded::Status;
  // For Incomplete, length is the size the whole character would have: E2 82 gives 3. For Invalid
  // it is the size of the bad part: 2 for E2 82 before "a", but 1 for F0 8F, because 8F cannot
  // follow F0.
  struct Case {
    std::string_view bytes;
    S status;
    std::size_t length;
  } cases[] = {
      {"", S::Incomplete, 1},         {"\xE2\x82", S::Incomplete, 3}, {"\xE2\x82\xAC", S::Complete, 3},
      {"\x80", S::Invalid, 1},        {"\xED\xA0\x80", S::Invalid, 1}, {"\xE2\x82" "a", S::Invalid, 2},
      {"\xF0\x8F\xBF\xBF", S::Invalid, 1},
  };
  for (const auto& c : cases) {
    Decoded d = Data::Utf8::decodeFront(c.bytes);
    EXPECT_EQ(d.status, c.status) << c.bytes.size();
    EXPECT_EQ(d.length, c.length) << c.bytes.size();
  }
  EXPECT_EQ(Data::Utf8::decodeFront("\xE2\x82\xAC").c, U'\u20AC');
  bool cutOff = false;
  auto text = reinterpret_cast<const unsigned char*>("ok\xE2\x82");
  // E2 82 could still become a three-byte character, so the prefix stops after "ok" and cutOff
  // reports the unfinished tail.
  EXPECT_EQ(Data::Utf8::wellFormedPrefix(text, 4, cutOff), 2);
  EXPECT_TRUE(cutOff);
}

TEST(Utf8, ReplacingDecodingGivesOneCharacterPerMaximalIllFormedPart) {
  for (const auto& c : testsupport::illFormedUtf8()) {
    SCOPED_TRACE(c.name);
    std::u32string out;
    for (std::size_t i = 0; i < c.bytes.size();) out += Data::Utf8::decodeReplacing(c.bytes, i);
    EXPECT_EQ(out, c.asBytes);
  }
}

TEST(Utf8, CharactersOfAnyString) {
  struct Case {
    std::string_view bytes;
    std::u32string chars;
  } cases[] = {
      {"", U""},
      {"naïve", U"na\u00EFve"},
      {"nai\u0308ve", U"nai\u0308ve"},  // the combining mark is a character of its own
      {"a😀b", U"a\U0001F600b"},
      {"\x80\xBF", U"\uFFFD\uFFFD"},
      {"a\xE2\x82" "b", U"a\uFFFD\uFFFDb"},
      {"\xF0\x9F\x98", U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Data::Utf8::codePoints(c.bytes), c.chars);
    EXPECT_EQ(Data::Utf8::codePointCount(c.bytes), std::int64_t(c.chars.size()));
  }
}

TEST(Utf8, PrefixesEndBetweenCharacters) {
  // A byte prefix is not enough: "na\xC3" starts the bytes of "naïve" yet ends inside ï. In
  // "\xC3(" the parenthesis cannot continue C3, so C3 counts as a character by itself and the
  // prefix holds.
  struct Case {
    std::string_view prefix, s;
    bool isPrefix;
  } cases[] = {
      {"", "", true},           {"", "é", true},          {"na", "naïve", true},     {"naï", "naïve", true},
      {"na\xC3", "naïve", false},  // half of ï
      {"naïve", "naïve", true}, {"naïvee", "naïve", false}, {"nai", "naïve", false},
      {"nai", "nai\u0308ve", true},  // before the combining mark, which is a character
      {"\xF0\x9F\x98", "😀", false},  {"😀", "😀x", true},
      {"\xC3", "\xC3(", true},         // a lone lead byte is a character in s too
      {"\xE2\x82", "\xE2\x82\xAC", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Data::Utf8::isPrefixOf(c.prefix, c.s), c.isPrefix) << c.prefix << " | " << c.s;
}
