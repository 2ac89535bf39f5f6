#include <System/IO/Encoding.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <string_view>

#include "support/IllFormedUtf8.hpp"

namespace tarnik {
namespace encoding_tests {

using namespace System::IO::Encoding;

// The characters a decoder gives for bytes handed over in two pieces, cut at
// `cut`, as a reader of a stream hands them: what the first piece ends
// inside is kept and handed over again with the second; only after the
// second does an unfinished sequence recover.
std::u32string decodeInTwoPieces(const TextEncoding& encoding, std::string_view bytes, std::size_t cut) {
  auto decoder = encoding.mkTextDecoder();
  std::u32string chars;
  std::string pending;
  const std::string_view pieces[] = {bytes.substr(0, cut), bytes.substr(cut)};
  for (int k = 0; k < 2; ++k) {
    pending += pieces[k];
    Buffer<const std::uint8_t> in{reinterpret_cast<const std::uint8_t*>(pending.data()), 0, pending.size()};
    for (;;) {
      char32_t c = 0;
      Buffer<char32_t> out{&c, 0, 1};
      CodingProgress progress = decoder->encode(in, out);
      bool stuck = out.pos == 0 && in.pos < in.end && (progress == CodingProgress::InvalidSequence || k == 1);
      if (stuck) decoder->recover(in, out);
      chars.append(&c, out.pos);
      if (!stuck && out.pos == 0) break;
    }
    pending.erase(0, in.pos);
  }
  return chars;
}

}  // namespace encoding_tests

namespace {

using namespace System::IO::Encoding;
using Control::Exception::IOError;
using Control::Exception::IOErrorType;

// Byte strings spelt as escapes; char32_t strings for the characters.
struct DecodeCase {
  CodingFailureMode mode;
  std::string bytes;
  std::u32string chars;
};

TEST(Encoding, Utf8DecodesEachFailureModeItsOwnWay) {
  const DecodeCase cases[] = {
      {CodingFailureMode::IgnoreCodingFailure, "a\xC3(b", U"a(b"},
      {CodingFailureMode::TransliterateCodingFailure, "a\xC3(b", U"a\uFFFD(b"},
      {CodingFailureMode::RoundtripFailure, "a\xC3(b", {U'a', 0xDCC3, U'(', U'b'}},
      // An encoded surrogate and an overlong NUL are not well formed.
      {CodingFailureMode::TransliterateCodingFailure, "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {CodingFailureMode::TransliterateCodingFailure, "\xC0\x80", U"\uFFFD\uFFFD"},
      // A sequence cut off by the end of the input is one part.
      {CodingFailureMode::TransliterateCodingFailure, "x\xE2\x82", U"x\uFFFD"},
      {CodingFailureMode::IgnoreCodingFailure, "x\xE2\x82" "b", U"xb"},
      {CodingFailureMode::RoundtripFailure, "x\xE2\x82", {U'x', 0xDCE2, 0xDC82}},
      {CodingFailureMode::IgnoreCodingFailure, "\xF0\x9F\x98\x80!", U"\U0001F600!"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(mkUTF8(c.mode), c.bytes), c.chars) << c.bytes;
}

// The transliterating decoder agrees with the suite's other replacing
// decoders, wherever the input is cut and wherever the output window ends.
TEST(Encoding, TransliteratingReplacesEachMaximalIllFormedPart) {
  const TextEncoding translit = mkUTF8(CodingFailureMode::TransliterateCodingFailure);
  for (const auto& c : testsupport::illFormedUtf8()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeAll(translit, c.bytes), c.asBytes);
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut)
      EXPECT_EQ(encoding_tests::decodeInTwoPieces(translit, c.bytes, cut), c.asBytes) << "cut at " << cut;
  }
  for (std::size_t before : {62, 63, 64, 65}) {
    const std::string bytes = std::string(before, 'a') + "\xF0\x9F\x98" "b\xED\xA0\x80";
    const std::u32string chars = std::u32string(before, U'a') + U"\uFFFDb\uFFFD\uFFFD\uFFFD";
    EXPECT_EQ(decodeAll(translit, bytes), chars) << before;
  }
}

TEST(Encoding, Utf8EncodesEachFailureModeItsOwnWay) {
  EXPECT_EQ(encodeAll(utf8(), U"h\u00E9\u20AC\U0001F600"), "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(encodeAll(mkUTF8(CodingFailureMode::IgnoreCodingFailure), std::u32string{U'a', 0xD800, U'b'}), "ab");
  EXPECT_EQ(encodeAll(mkUTF8(CodingFailureMode::TransliterateCodingFailure), std::u32string{U'a', 0xD800, U'b'}), "a?b");
  EXPECT_EQ(encodeAll(mkUTF8(CodingFailureMode::RoundtripFailure), std::u32string{U'a', 0xDCC3, U'b'}), "a\xC3" "b");
}

TEST(Encoding, RoundtripCarriesUndecodableBytesBackUnchanged) {
  auto roundtrip = mkUTF8(CodingFailureMode::RoundtripFailure);
  std::string bytes = "ok \xFF\xFE \xE2\x82\xAC \xC3";
  EXPECT_EQ(encodeAll(roundtrip, decodeAll(roundtrip, bytes)), bytes);
}

TEST(Encoding, StrictCodecsRaiseInvalidArgument) {
  auto kindOf = [](auto f) -> std::optional<IOErrorType> {
    try {
      f();
    } catch (const IOError& e) {
      return e.kind();
    }
    return std::nullopt;
  };
  EXPECT_EQ(kindOf([] { decodeAll(utf8(), "a\x80"); }), IOErrorType::InvalidArgument);
  EXPECT_EQ(kindOf([] { decodeAll(utf8(), "a\xE2\x82"); }), IOErrorType::InvalidArgument);
  EXPECT_EQ(kindOf([] { encodeAll(utf8(), std::u32string{0xDFFF}); }), IOErrorType::InvalidArgument);
  EXPECT_EQ(kindOf([] { encodeAll(latin1(), U"\u0100"); }), IOErrorType::InvalidArgument);
  // Roundtrip carries only the surrogates it makes itself.
  EXPECT_EQ(kindOf([] { encodeAll(mkUTF8(CodingFailureMode::RoundtripFailure), std::u32string{0xD800}); }),
            IOErrorType::InvalidArgument);
}

TEST(Encoding, Latin1MapsBytesToTheFirst256Characters) {
  std::string bytes;
  std::u32string chars;
  for (int b = 0; b < 256; ++b) {
    bytes.push_back(static_cast<char>(b));
    chars.push_back(static_cast<char32_t>(b));
  }
  EXPECT_EQ(decodeAll(latin1(), bytes), chars);
  EXPECT_EQ(encodeAll(latin1(), chars), bytes);
  EXPECT_EQ(encodeAll(mkLatin1(CodingFailureMode::TransliterateCodingFailure), U"\u20AC5"), "?5");
}

TEST(Encoding, LongInputCrossesManyOutputWindows) {
  std::u32string chars;
  for (int i = 0; i < 10000; ++i) chars.push_back(U"a\u00E9\u20AC\U0001F600"[i % 4]);
  EXPECT_EQ(decodeAll(utf8(), encodeAll(utf8(), chars)), chars);
}

TEST(Encoding, NamesSayTheFailureMode) {
  EXPECT_EQ(utf8().textEncodingName, "UTF-8");
  EXPECT_EQ(mkUTF8(CodingFailureMode::TransliterateCodingFailure).textEncodingName, "UTF-8//TRANSLIT");
  EXPECT_EQ(mkLatin1(CodingFailureMode::IgnoreCodingFailure).textEncodingName, "ISO-8859-1//IGNORE");
}

}  // namespace
}  // namespace tarnik
