/*
 * Checks encoding and decoding of character lists with a chosen system encoding, and formatting a
 * text through printf. Two helpers turn lists and short byte strings into plain values for
 * comparison. Decoding yields a lazy list, so an error in the bytes surfaces when the list is read
 * that far, whereas encoding raises during the call.
 */
#include <Data/CompactStr.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Errors.hpp"

using namespace tarnik;
using namespace Data::CompactStr;
namespace Enc = System::IO::Encoding;

namespace {

// The list is built from code points, so no encoding is involved before the one under test.
List<Char> listOf(std::u32string_view s) { return Data::List::fromVector(std::vector<Char>(s.begin(), s.end())); }
std::u32string charsOf(const List<Char>& xs) {
  auto v = Data::List::toVector(xs);
  return std::u32string(v.begin(), v.end());
}
std::vector<std::uint8_t> bytesOf(const Data::ByteString::Short::ShortByteString& s) {
  return Data::ByteString::Short::unpack(s);
}

TEST(CompactStrEncoding, EncodesWithTheGivenEncoding) {
  using Bytes = std::vector<std::uint8_t>;
  EXPECT_EQ(bytesOf(Internal::encodeStringShort(Enc::utf8(), listOf(U"a\u00E9"))), (Bytes{0x61, 0xC3, 0xA9}));
  EXPECT_EQ(bytesOf(Internal::encodeStringShort(Enc::latin1(), listOf(U"a\u00E9"))), (Bytes{0x61, 0xE9}));
  EXPECT_EQ(bytesOf(Internal::encodeStringShort(Enc::utf8(), listOf(U""))), Bytes{});
  // Latin-1 ends at U+00FF, so the euro sign has no byte there and the strict encoder raises.
  EXPECT_THROW(Internal::encodeStringShort(Enc::latin1(), listOf(U"\u20AC")), Control::Exception::IOError);
}

TEST(CompactStrEncoding, DecodesWithTheGivenEncoding) {
  // E9 is é in Latin-1 but an unfinished sequence in UTF-8, so the same two bytes tell the
  // encodings apart.
  auto bytes = Data::ByteString::Short::pack(std::string("a\xE9"));
  EXPECT_EQ(charsOf(Internal::decodeStringShortPrime(Enc::latin1(), bytes)), U"a\u00E9");
  auto translit = Enc::mkUTF8(Enc::CodingFailureMode::TransliterateCodingFailure);
  EXPECT_EQ(charsOf(Internal::decodeStringShortPrime(translit, bytes)), U"a\uFFFD");
}

TEST(CompactStrEncoding, AStrictDecoderFailsOnlyWhereTheListReachesTheBadByte) {
  auto bytes = Data::ByteString::Short::pack(std::string("ab\xFF"));
  // No error here, although FF is never valid UTF-8: the list has not been read yet.
  List<Char> xs = Internal::decodeStringShortPrime(Enc::utf8(), bytes);
  EXPECT_EQ(Data::List::head(xs), U'a');
  EXPECT_EQ(Data::List::head(Data::List::tail(xs)), U'b');
  // Asking whether the third position is empty forces the decoder onto the bad byte.
  EXPECT_THROW(Data::List::null(Data::List::tail(Data::List::tail(xs))), Control::Exception::IOError);
}

TEST(CompactStrPrintf, FormatsAsTheCharacterList) {
  CompactStr s = fromString(U"h\u00E9llo");
  EXPECT_EQ(Text::Printf::printf("[%s]", s), "[h\u00E9llo]");
  // Precision 3 keeps h, é and l, then width 7 pads with four spaces on the right. Both count
  // characters, so the two bytes of é do not shorten the padding.
  EXPECT_EQ(Text::Printf::printf("[%-7.3s]", s), "[h\u00E9l    ]");
  // The conversion character comes straight after the flags: no modifiers.
  EXPECT_STREQ(testsupport::errorOf([&] { Text::Printf::printf("%ls", s); }).what(),
               "printf: bad conversion character 'l'");
  // The width is read, but the format stops before the conversion character, which has its own
  // message.
  EXPECT_STREQ(testsupport::errorOf([&] { Text::Printf::printf("%5", s); }).what(),
               "printf: the format ends inside a conversion");
}

}  // namespace
