// UTF-8 decoding, lenient (`pack`) and strict (`decodeUtf8`, strict and
// lazy), checked against a plain reading of the Unicode definition of
// well-formed UTF-8, and the encode/decode round trip.
#include <cstdint>
#include <string>
#include <vector>

#include <Check.hpp>
#include <Data/ByteString.hpp>
#include <Data/ByteString/Lazy.hpp>
#include <Data/Text.hpp>
#include <Data/Text/Encoding.hpp>
#include <Data/Text/Lazy.hpp>
#include <Data/Text/Lazy/Encoding.hpp>

using namespace tarnik;

namespace {

// The length of the well-formed sequence at s[i], or 0.
std::size_t wellFormedAt(std::string_view s, std::size_t i) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return len;
}

// The offset of the first byte that starts no well-formed sequence, or npos.
std::size_t firstIllFormed(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = wellFormedAt(s, i);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

Data::ByteString::ByteString bytesOf(std::string_view s) { return Data::ByteString::pack(s); }

std::string stringOf(const Data::ByteString::ByteString& b) {
  return std::string(reinterpret_cast<const char*>(b.data()), static_cast<std::size_t>(b.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte cuts the rest into chunks for the lazy decoder.
  const std::size_t cut = 1 + data[0] % 7;
  std::string_view s = fuzz::text(data + 1, size - 1);
  const std::size_t bad = firstIllFormed(s);

  // Lenient: always well-formed, the input itself when it was.
  std::string lenient = Data::Text::unpack(Data::Text::pack(s));
  FUZZ_CHECK(firstIllFormed(lenient) == std::string_view::npos);
  if (bad == std::string_view::npos) FUZZ_CHECK(lenient == s);
  else FUZZ_CHECK(lenient.find("\xEF\xBF\xBD") != std::string::npos);
  FUZZ_CHECK(Data::Text::unpack(Data::Text::pack(lenient)) == lenient);

  // Strict: raises exactly for ill-formed input, at its first bad byte.
  std::optional<std::string> strict;
  std::int64_t strictOffset = -1;
  try {
    Data::Text::Text t = Data::Text::Encoding::decodeUtf8(bytesOf(s));
    strict = Data::Text::unpack(t);
    FUZZ_CHECK(stringOf(Data::Text::Encoding::encodeUtf8(t)) == s);
  } catch (const Data::Text::Encoding::UnicodeException& e) {
    strictOffset = e.offset();
  }
  if (bad == std::string_view::npos) {
    FUZZ_CHECK(strict && *strict == s);
  } else {
    FUZZ_CHECK(!strict && strictOffset == static_cast<std::int64_t>(bad));
  }

  // Lazy: the same, whatever the chunks.
  std::vector<Data::ByteString::ByteString> chunks;
  for (std::size_t i = 0; i < s.size(); i += cut) chunks.push_back(bytesOf(s.substr(i, cut)));
  try {
    auto t = Data::Text::Lazy::Encoding::decodeUtf8(Data::ByteString::Lazy::fromChunks(chunks));
    std::string lazy = Data::Text::Lazy::unpack(t);
    FUZZ_CHECK(strict && lazy == *strict);
    auto back = Data::ByteString::Lazy::toStrict(Data::Text::Lazy::Encoding::encodeUtf8(t));
    FUZZ_CHECK(stringOf(back) == s);
  } catch (const Data::Text::Encoding::UnicodeException& e) {
    FUZZ_CHECK(!strict && e.offset() == strictOffset);
  }
  return 0;
}
