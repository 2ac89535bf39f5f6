/*
 * Splits UTF-8 text into words by scanning byte offsets one code point at a time.
 */
#include <Layoutic/Util.hpp>

#include <Data/Char.hpp>

namespace tarnik {

namespace Layoutic::Util {

bool isWordSeparator(char32_t c) noexcept {
  // This block also holds punctuation, so U+2019 does not split a word.
  if (c >= 0x2000 && c <= 0x203f) return Data::Char::isSpace(c);
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0xa0 || c == 0x1680 || c == 0x205f || c == 0x3000;
}

// `from` must be the first byte of a code point, as 0 and any returned end are. With two spaces in
// "ab  cd", 0 gives {0, 2}, 2 gives {4, 6} and 6 gives nothing.
std::optional<std::pair<Int, Int>> nextWord(const Data::Text::Text& t, Int from) noexcept {
  auto bytes = t.bytes();
  const char* base = bytes.data();
  Int n = t.lengthUtf8();
  Int i = from;
  auto at = [&](Int k) { return Data::Text::detail::decodeUtf8(reinterpret_cast<const unsigned char*>(base + k)); };
  auto len = [&](Int k) { return Data::Text::detail::sequenceLength(static_cast<unsigned char>(base[k])); };
  while (i < n && isWordSeparator(at(i))) i += len(i);
  // Reached for empty text or when only separators remain, so a returned span is never empty.
  if (i >= n) return std::nullopt;
  Int start = i;
  while (i < n && !isWordSeparator(at(i))) i += len(i);
  return std::pair<Int, Int>{start, i};
}

}  // namespace Layoutic::Util

}  // namespace tarnik
