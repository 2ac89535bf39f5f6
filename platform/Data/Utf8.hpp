#pragma once
// UTF-8, the encoding of every string, text and handle in the libraries: the
// one encoder and the decoders they share.
//
// Four ways to decode, for four kinds of input:
//   - `decodeWellFormed` trusts its input (a text, which holds only
//     well-formed UTF-8);
//   - `decodeLenient` reads the characters of any string: every well-formed
//     sequence of one to four bytes up to U+10FFFF decodes (surrogate code
//     points included, since strings may carry them), and a byte that starts
//     no such sequence decodes as U+FFFD on its own;
//   - `decodeFront` reads input as it arrives: well-formed sequences only
//     (no surrogate), and it tells a sequence that more bytes may complete
//     from an ill-formed one;
//   - `decodeReplacing` turns bytes into text: what `decodeFront` reads, with
//     one U+FFFD for each maximal ill-formed subpart. Every decoder that
//     replaces ill-formed bytes on the way into a text or a compact string,
//     and the transliterating encoding, goes through it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnik {

namespace Data::Utf8 {

inline constexpr char32_t replacement = 0xFFFD;

// Not a surrogate (U+D800 to U+DFFF) and at most U+10FFFF.
constexpr bool isScalar(char32_t c) noexcept { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }
// c, or U+FFFD when c is not a scalar value.
constexpr char32_t toScalar(char32_t c) noexcept { return isScalar(c) ? c : replacement; }

// The number of bytes `encode` writes for c.
constexpr int encodedLength(char32_t c) noexcept { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Writes the bytes of c (at most U+10FFFF; a surrogate is written as its own
// three bytes) and returns their number.
inline int encode(char32_t c, char* out) noexcept {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

// Appends the bytes of c, as `encode` writes them.
inline void append(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(encode(c, bytes)));
}

// The length of the sequence a lead byte starts: 0 for a byte that starts
// none (a continuation byte, C0, C1, F5 to FF).
constexpr int sequenceLength(unsigned char lead) noexcept {
  return lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

// The code point of the well-formed sequence at p.
inline char32_t decodeWellFormed(const unsigned char* p) noexcept {
  unsigned char b = p[0];
  if (b < 0x80) return b;
  if (b < 0xE0) return (char32_t(b & 0x1F) << 6) | (p[1] & 0x3F);
  if (b < 0xF0) return (char32_t(b & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  return (char32_t(b & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
}

// The code point starting at s[i]; advances i past it. Requires i < s.size().
inline char32_t decodeLenient(std::string_view s, std::size_t& i) noexcept {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  std::size_t len = static_cast<std::size_t>(sequenceLength(b0));
  if (len == 0 || i + len > s.size()) {
    ++i;
    return replacement;
  }
  char32_t c = b0 & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return replacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms and values past the last code point are not well formed.
  if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF))) {
    ++i;
    return replacement;
  }
  i += len;
  return c;
}

// The code points of s, as `decodeLenient` reads them.
std::u32string codePoints(std::string_view s);

// The number of code points `decodeLenient` reads from s: the length of s in
// characters.
std::int64_t codePointCount(std::string_view s) noexcept;

// Whether the characters of prefix are the first characters of s: its bytes
// begin s and end where a character of s ends (a prefix that cuts a
// character of s in two is none).
bool isPrefixOf(std::string_view prefix, std::string_view s) noexcept;

// What the front of some bytes holds.
struct Decoded {
  enum class Status { Complete, Incomplete, Invalid };
  Status status;
  char32_t c = 0;
  // Complete: the bytes of the sequence; Incomplete: the bytes it needs in
  // all; Invalid: the bytes to skip.
  std::size_t length = 0;
};

// The well-formed sequence at the front of bytes, the start of one that more
// bytes may complete (also when bytes is empty), or an ill-formed one.
inline Decoded decodeFront(std::string_view bytes) noexcept {
  using Status = Decoded::Status;
  if (bytes.empty()) return {Status::Incomplete, 0, 1};
  auto lead = static_cast<unsigned char>(bytes[0]);
  auto n = static_cast<std::size_t>(sequenceLength(lead));
  if (n == 0) return {Status::Invalid, 0, 1};
  if (n == 1) return {Status::Complete, lead, 1};
  char32_t c = lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if (i >= bytes.size()) return {Status::Incomplete, 0, n};
    auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) != 0x80) return {Status::Invalid, 0, i};
    c = (c << 6) | (b & 0x3F);
    // Overlong forms, surrogates and values past U+10FFFF show at the
    // second byte already.
    if (i == 1) {
      bool bad = (lead == 0xE0 && b < 0xA0) || (lead == 0xED && b >= 0xA0) || (lead == 0xF0 && b < 0x90) ||
                 (lead == 0xF4 && b >= 0x90);
      if (bad) return {Status::Invalid, 0, 1};
    }
  }
  return {Status::Complete, c, n};
}

// The code point at s[i], or U+FFFD for the ill-formed bytes there; advances
// i past them. Requires i < s.size(). Each maximal ill-formed subpart is one
// U+FFFD, the practice Unicode recommends and the web's decoders follow: the
// longest start of a well-formed sequence that a wrong byte or the end cuts
// short, or else one byte. So E2 82 41 is U+FFFD and 'A', and a surrogate's
// three bytes ED A0 80 are three U+FFFD (no sequence starts ED A0).
inline char32_t decodeReplacing(std::string_view s, std::size_t& i) noexcept {
  Decoded d = decodeFront(s.substr(i));
  switch (d.status) {
    case Decoded::Status::Complete: i += d.length; return d.c;
    case Decoded::Status::Invalid: i += d.length; return replacement;
    case Decoded::Status::Incomplete: break;
  }
  // What is left starts a sequence that the end cut off.
  i = s.size();
  return replacement;
}

// Whether s[i] starts the three bytes that `encode` writes for a surrogate.
constexpr bool startsSurrogate(std::string_view s, std::size_t i) noexcept {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  return s.size() - i >= 3 && byte(i) == 0xED && byte(i + 1) >= 0xA0 && byte(i + 1) <= 0xBF &&
         (byte(i + 2) & 0xC0) == 0x80;
}

// The length of the longest prefix of p[0, n) made of whole well-formed
// sequences. `cutOff` tells whether the rest is the start of a sequence that
// the end cut off (and not an ill-formed one).
std::int64_t wellFormedPrefix(const unsigned char* p, std::int64_t n, bool& cutOff) noexcept;

}  // namespace Data::Utf8

}  // namespace tarnik
