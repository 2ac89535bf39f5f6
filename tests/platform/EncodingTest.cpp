#include <System/IO/Encoding.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

namespace tarnik {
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
      // A sequence cut off by the end of the input.
      {CodingFailureMode::TransliterateCodingFailure, "x\xE2\x82", U"x\uFFFD\uFFFD"},
      {CodingFailureMode::IgnoreCodingFailure, "\xF0\x9F\x98\x80!", U"\U0001F600!"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(mkUTF8(c.mode), c.bytes), c.chars) << c.bytes;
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
