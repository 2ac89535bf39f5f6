#include <Data/Utf8.hpp>

#include <cstring>

namespace tarnik {

namespace Data::Utf8 {

namespace {
// The length of the well-formed sequence at p, or 0 when it is ill-formed or
// cut off by the end (which sets `cutOff`).
int sequenceAt(const unsigned char* p, const unsigned char* end, bool& cutOff) noexcept {
  unsigned char b = p[0];
  if (b < 0x80) return 1;
  int n;
  unsigned char lo = 0x80, hi = 0xbf;
  if (b >= 0xc2 && b <= 0xdf) {
    n = 2;
  } else if (b >= 0xe0 && b <= 0xef) {
    n = 3;
    if (b == 0xe0) lo = 0xa0;
    if (b == 0xed) hi = 0x9f;
  } else if (b >= 0xf0 && b <= 0xf4) {
    n = 4;
    if (b == 0xf0) lo = 0x90;
    if (b == 0xf4) hi = 0x8f;
  } else {
    return 0;
  }
  for (int k = 1; k < n; ++k) {
    if (p + k == end) {
      cutOff = true;
      return 0;
    }
    unsigned char c = p[k];
    if (k == 1 ? (c < lo || c > hi) : (c & 0xc0) != 0x80) return 0;
  }
  return n;
}
}  // namespace

std::u32string codePoints(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(decodeLenient(s, i));
  return out;
}

std::int64_t codePointCount(std::string_view s) noexcept {
  std::int64_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) decodeLenient(s, i);
  return n;
}

bool isPrefixOf(std::string_view prefix, std::string_view s) noexcept {
  if (!s.starts_with(prefix)) return false;
  // Where the characters fall is known only by reading them from the start.
  std::size_t i = 0;
  while (i < prefix.size()) decodeLenient(s, i);
  return i == prefix.size();
}

std::int64_t wellFormedPrefix(const unsigned char* p, std::int64_t n, bool& cutOff) noexcept {
  cutOff = false;
  const unsigned char* begin = p;
  const unsigned char* end = p + n;
  while (p < end) {
    // Eight ASCII bytes at a time.
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p == end) break;
    int length = sequenceAt(p, end, cutOff);
    if (length == 0) break;
    p += length;
  }
  return p - begin;
}

}  // namespace Data::Utf8

}  // namespace tarnik
