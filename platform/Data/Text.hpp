#pragma once
// Unicode text: well-formed UTF-8 held as an offset and a byte length into
// a shared, immutable byte array. Slicing shares the array; lengths and
// indices count code points.
//
// Every text holds well-formed UTF-8 and so no surrogate: building a text from
// characters stores a surrogate (U+D800 to U+DFFF), or any value above
// U+10FFFF, as U+FFFD.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <Data/Char.hpp>
#include <Data/Hashable.hpp>
#include <Data/Primitive/ByteArray.hpp>
#include <Data/Utf8.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Text {

using Char = char32_t;
using Int = std::int64_t;

namespace detail {

// Bytes of the UTF-8 form of a code point (a surrogate or a value above
// U+10FFFF counts as U+FFFD).
constexpr int utf8Length(Char c) noexcept { return Data::Utf8::encodedLength(Data::Utf8::toScalar(c)); }
// Writes the UTF-8 form of c (U+FFFD for a surrogate or a value above
// U+10FFFF) and returns the number of bytes written.
inline int encodeUtf8(Char c, char* out) noexcept { return Data::Utf8::encode(Data::Utf8::toScalar(c), out); }
// Length of the sequence a well-formed lead byte starts.
constexpr int sequenceLength(unsigned char lead) noexcept {
  return lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
}
// The code point of the well-formed sequence at p.
inline Char decodeUtf8(const unsigned char* p) noexcept { return Data::Utf8::decodeWellFormed(p); }
// Number of code points in well-formed UTF-8: the bytes that are not
// continuation bytes.
Int countCodePoints(const char* p, Int n) noexcept;
// Byte offset of the start of the code point before byte offset `end`.
inline Int previousStart(const char* p, Int end) noexcept {
  do --end;
  while (end > 0 && (static_cast<unsigned char>(p[end]) & 0xc0) == 0x80);
  return end;
}

}  // namespace detail

class Text {
 public:
  // Walks the code points of a text.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Char;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Char;

    const_iterator() noexcept = default;
    Char operator*() const noexcept { return detail::decodeUtf8(p_); }
    const_iterator& operator++() noexcept {
      p_ += detail::sequenceLength(*p_);
      return *this;
    }
    const_iterator operator++(int) noexcept {
      auto old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator&) const noexcept = default;
    // The byte the current code point starts at.
    const char* position() const noexcept { return reinterpret_cast<const char*>(p_); }

   private:
    friend class Text;
    explicit const_iterator(const char* p) noexcept : p_(reinterpret_cast<const unsigned char*>(p)) {}
    const unsigned char* p_ = nullptr;
  };
  using iterator = const_iterator;
  using value_type = Char;

  // The empty text.
  Text() noexcept = default;
  // The bytes [offset, offset + length) of `array`, which must be well-formed
  // UTF-8; nothing is checked or copied.
  Text(Data::Primitive::ByteArray::ByteArray array, Int offset, Int length) noexcept
      : array_(std::move(array)), offset_(offset), length_(length) {}

  // The UTF-8 bytes, valid while the text (or its storage) lives.
  std::string_view bytes() const noexcept {
    return {reinterpret_cast<const char*>(array_.data()) + offset_, static_cast<std::size_t>(length_)};
  }
  const Data::Primitive::ByteArray::ByteArray& array() const noexcept { return array_; }
  Int offset() const noexcept { return offset_; }
  // Length in bytes.
  Int lengthUtf8() const noexcept { return length_; }

  const_iterator begin() const noexcept { return const_iterator(bytes().data()); }
  const_iterator end() const noexcept { return const_iterator(bytes().data() + length_); }

  // The bytes [from, to) of this text, sharing its storage; both offsets must
  // fall on code-point boundaries.
  Text sliceBytes(Int from, Int to) const noexcept {
    return from == to ? Text() : Text(array_, offset_ + from, to - from);
  }

  // By code point, which for UTF-8 is the order of the bytes.
  friend bool operator==(const Text& a, const Text& b) noexcept { return a.bytes() == b.bytes(); }
  friend std::strong_ordering operator<=>(const Text& a, const Text& b) noexcept {
    int r = a.bytes().compare(b.bytes());
    return r < 0 ? std::strong_ordering::less : r > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }
  // Writes the UTF-8 bytes, as `os << t.bytes()` does (the stream's width,
  // fill and adjustment apply, counting bytes).
  friend std::ostream& operator<<(std::ostream& os, const Text& t);

 private:
  Data::Primitive::ByteArray::ByteArray array_;
  Int offset_ = 0;
  Int length_ = 0;
};

// Building.
Text empty() noexcept;
Text singleton(Char c);
// The characters of a string: a surrogate that the string carries, in its
// three-byte form, becomes one U+FFFD, as characters do; every other
// ill-formed part, each maximal ill-formed subpart in the Unicode sense,
// becomes one U+FFFD (Data::Utf8::decodeReplacing).
Text pack(std::string_view utf8);
// From code points: surrogates and values above U+10FFFF become U+FFFD.
Text pack(std::u32string_view chars);
// The UTF-8 bytes as a string.
std::string unpack(const Text& t);
// As `unpack` and `pack`, under the names of the byte strings' conversions:
// from a string that is not well-formed UTF-8, each ill-formed part becomes
// U+FFFD.
std::string toStdString(const Text& t);
Text fromStdString(std::string_view utf8);
Text cons(Char c, const Text& t);
Text snoc(const Text& t, Char c);
Text append(const Text& a, const Text& b);
Text concat(std::span<const Text> texts);
template <class Range>
Text concat(const Range& texts) {
  std::vector<Text> all(std::begin(texts), std::end(texts));
  return concat(std::span<const Text>(all));
}
inline Text concat(std::initializer_list<Text> texts) { return concat(std::span<const Text>(texts.begin(), texts.size())); }
// n copies of t; empty when n <= 0. A result of more than 2^63 - 1 bytes
// raises `ErrorCall` "overflow".
Text replicate(Int n, const Text& t);

// Length and indexing, in code points.
inline bool null(const Text& t) noexcept { return t.lengthUtf8() == 0; }
inline Int length(const Text& t) noexcept { return detail::countCodePoints(t.bytes().data(), t.lengthUtf8()); }
// The code point at position i; raises `ErrorCall`
// "Data.Text.index: index out of bounds (<i>,<length>)" when i < 0 or
// i >= length t.
Char index(const Text& t, Int i);

// Slices share the storage of their argument. Counts are clamped to the text.
Text take(Int n, const Text& t);
Text drop(Int n, const Text& t);
std::pair<Text, Text> splitAt(Int n, const Text& t);

template <class Pred>
std::pair<Text, Text> span(Pred p, const Text& t) {
  auto it = t.begin(), end = t.end();
  while (it != end && p(*it)) ++it;
  Int cut = it.position() - t.bytes().data();
  return {t.sliceBytes(0, cut), t.sliceBytes(cut, t.lengthUtf8())};
}
template <class Pred>
std::pair<Text, Text> break_(Pred p, const Text& t) {
  return tarnik::Data::Text::span([&p](Char c) { return !p(c); }, t);
}
template <class Pred>
Text takeWhile(Pred p, const Text& t) {
  return tarnik::Data::Text::span(p, t).first;
}
template <class Pred>
Text dropWhile(Pred p, const Text& t) {
  return tarnik::Data::Text::span(p, t).second;
}
template <class Pred>
Text dropWhileEnd(Pred p, const Text& t) {
  const char* bytes = t.bytes().data();
  Int end = t.lengthUtf8();
  while (end > 0) {
    Int start = detail::previousStart(bytes, end);
    if (!p(detail::decodeUtf8(reinterpret_cast<const unsigned char*>(bytes + start)))) break;
    end = start;
  }
  return t.sliceBytes(0, end);
}

// Without the leading, trailing or both white space (`Data::Char::isSpace`).
Text stripStart(const Text& t);
Text stripEnd(const Text& t);
Text strip(const Text& t);

// The pieces between the code points that satisfy p; n matches give n + 1
// pieces, so the empty text gives one empty piece.
template <class Pred>
std::vector<Text> split(Pred p, const Text& t) {
  std::vector<Text> pieces;
  const char* bytes = t.bytes().data();
  Int start = 0;
  for (auto it = t.begin(), end = t.end(); it != end;) {
    Char c = *it;
    Int at = it.position() - bytes;
    ++it;
    if (p(c)) {
      pieces.push_back(t.sliceBytes(start, at));
      start = it.position() - bytes;
    }
  }
  pieces.push_back(t.sliceBytes(start, t.lengthUtf8()));
  return pieces;
}
// The pieces between the occurrences of a non-empty separator, as `split`;
// an empty separator raises `ErrorCall` "Data.Text.splitOn: empty delimiter".
std::vector<Text> splitOn(const Text& separator, const Text& t);
// The lines: pieces ended by U+000A; a final line need not be ended, and the
// empty text has no lines.
std::vector<Text> lines(const Text& t);
// The maximal runs of code points that are not white space.
std::vector<Text> words(const Text& t);

}  // namespace Data::Text

// The text form is the string literal of the code points, as for a string.
template <>
struct tarnik::Text::Show::Show<Data::Text::Text> : tarnik::Text::Show::ShowDefaults<Data::Text::Text> {
  static void showsPrec(Data::Text::Int, const Data::Text::Text& t, std::string& out) {
    tarnik::Text::Show::showStringLiteral(t.bytes(), out);
  }
};

// The byte hash (FNV-1 seeded with the salt) of the UTF-8 bytes.
template <>
struct Data::Hashable::Hashable<Data::Text::Text> : Data::Hashable::HashableDefaults<Data::Text::Text> {
  static Data::Text::Int hashWithSalt(Data::Text::Int salt, const Data::Text::Text& t) noexcept {
    return Data::Hashable::hashBytes(salt, t.bytes());
  }
};

// Reads what the text form writes: a string literal, in any parentheses.
template <>
struct tarnik::Text::Read::Read<Data::Text::Text> : tarnik::Text::Read::ReadDefaults<Data::Text::Text> {
  static tarnik::Text::Read::ReadPrec<Data::Text::Text> readPrec();
};

}  // namespace tarnik
