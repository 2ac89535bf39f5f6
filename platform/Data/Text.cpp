/*
 * Builds, joins, cuts and searches texts held as UTF-8 bytes in a frozen byte array. The functions
 * that write new bytes first work out the exact size, then let `build` allocate once and fill, so
 * the measuring pass and the writing pass must agree to the byte. The functions that cut find byte
 * offsets on code-point boundaries and pass them to `sliceBytes`. Ill-formed input is replaced in
 * `pack`, so the later code can take the bytes to be well formed.
 */
#include <Data/Text.hpp>

#include <cstring>
#include <ostream>

#include <Control/Exception.hpp>
#include <Data/Int.hpp>

namespace tarnik {

namespace Data::Text {

namespace detail {

// Counts the bytes that start a code point: for C3 A9 (one character) the signed values are -61
// and -87, and only the first is above -65, so the count is 1.
Int countCodePoints(const char* p, Int n) noexcept {
  // Continuation bytes are 0x80 to 0xBF, that is -128 to -65 as signed bytes.
  // The counts are gathered in bytes over short runs so that the loop
  // vectorises, and summed once per run.
  Int count = 0;
  Int i = 0;
  while (i < n) {
    Int run = n - i < 255 * 16 ? n - i : 255 * 16;
    std::uint32_t partial = 0;
    for (Int k = 0; k < run; ++k) partial += static_cast<signed char>(p[i + k]) > -65;
    count += partial;
    i += run;
  }
  return count;
}

}  // namespace detail

namespace {

namespace BA = Data::Primitive::ByteArray;

// A new text of `size` bytes, written by fill(out).
template <class F>
Text build(Int size, F fill) {
  // `fill` must write exactly `size` bytes, since the text spans all of them. The array is
  // writable only until the freeze, so `fill` must not keep its pointer.
  BA::MutableByteArray array = BA::newByteArray(size);
  fill(reinterpret_cast<char*>(array.data()));
  return Text(BA::unsafeFreezeByteArray(std::move(array)), 0, size);
}

[[noreturn]] void overflowError() {
  Control::Exception::throwError(
      "overflow", {{"error", "platform-0.1.0-3f9c2a7e", "Data.Text", "./Data/Text", 73, 24, 73, 34}});
}

Int addSizes(Int a, Int b) {
  auto [sum, overflow] = Data::Int::addOverflow(a, b);
  if (overflow) overflowError();
  return sum;
}

// The character at s[i] as a text stores it; advances i past it. A
// surrogate that the string carries, in its three-byte form, is one
// character and becomes U+FFFD as characters do; every other ill-formed part
// is a maximal ill-formed subpart, one U+FFFD.
Char decodeCharacter(std::string_view s, std::size_t& i) noexcept {
  // This test has to come before the general decoder: ED A0 80 taken as maximal ill-formed
  // subparts would give three U+FFFD, where one is wanted.
  if (Data::Utf8::startsSurrogate(s, i)) {
    i += 3;
    return Data::Utf8::replacement;
  }
  return Data::Utf8::decodeReplacing(s, i);
}

}  // namespace

Text empty() noexcept { return Text(); }

Text singleton(Char c) {
  char buffer[4];
  int n = detail::encodeUtf8(c, buffer);
  return build(n, [&](char* out) { std::memcpy(out, buffer, static_cast<std::size_t>(n)); });
}

Text pack(std::string_view utf8) {
  bool cutOff;
  const Int n = Int(utf8.size());
  // When the well-formed prefix is the whole input, the bytes are copied as they are and nothing
  // is decoded.
  if (Data::Utf8::wellFormedPrefix(reinterpret_cast<const unsigned char*>(utf8.data()), n, cutOff) == n) {
    if (n == 0) return Text();
    return build(n, [&](char* out) { std::memcpy(out, utf8.data(), utf8.size()); });
  }
  // Repair can lengthen the text: a lone FF byte becomes the three bytes of U+FFFD. Hence the
  // input is decoded twice by the same function, once to measure and once to write.
  Int size = 0;
  for (std::size_t i = 0; i < utf8.size();) size += detail::utf8Length(decodeCharacter(utf8, i));
  return build(size, [&](char* out) {
    for (std::size_t i = 0; i < utf8.size();) out += detail::encodeUtf8(decodeCharacter(utf8, i), out);
  });
}

Text pack(std::u32string_view chars) {
  Int size = 0;
  for (Char c : chars) size += detail::utf8Length(c);
  if (size == 0) return Text();
  return build(size, [&](char* out) {
    for (Char c : chars) out += detail::encodeUtf8(c, out);
  });
}

std::string unpack(const Text& t) { return std::string(t.bytes()); }
std::string toStdString(const Text& t) { return unpack(t); }
Text fromStdString(std::string_view utf8) { return pack(utf8); }

std::ostream& operator<<(std::ostream& os, const Text& t) { return os << t.bytes(); }

Text cons(Char c, const Text& t) { return append(singleton(c), t); }
Text snoc(const Text& t, Char c) { return append(t, singleton(c)); }

Text append(const Text& a, const Text& b) {
  const Text both[] = {a, b};
  return concat(std::span<const Text>(both));
}

Text concat(std::span<const Text> texts) {
  Int size = 0;
  // Points into the caller's span, and is read only when exactly one text is non-empty; that text
  // is then returned without building a new array.
  const Text* only = nullptr;
  int nonEmpty = 0;
  for (const Text& t : texts) {
    if (null(t)) continue;
    size = addSizes(size, t.lengthUtf8());
    only = &t;
    ++nonEmpty;
  }
  if (nonEmpty == 0) return Text();
  // Through this, `append`, `cons` and `snoc` with an empty text give back the other operand.
  if (nonEmpty == 1) return *only;
  return build(size, [&](char* out) {
    for (const Text& t : texts) {
      std::memcpy(out, t.bytes().data(), static_cast<std::size_t>(t.lengthUtf8()));
      out += t.lengthUtf8();
    }
  });
}

Text replicate(Int n, const Text& t) {
  if (n <= 0 || null(t)) return Text();
  if (n == 1) return t;
  // The product is checked before anything is allocated, as a wrapped size would make the buffer
  // too small for the copies.
  auto product = Data::Int::mulOverflow(n, t.lengthUtf8());
  if (product.overflow) overflowError();
  Int size = product.value;
  return build(size, [&](char* out) {
    std::memcpy(out, t.bytes().data(), static_cast<std::size_t>(t.lengthUtf8()));
    // Double the copied prefix until the whole is filled.
    for (Int done = t.lengthUtf8(); done < size;) {
      // The step never exceeds `done`, so source and target don't overlap, as memcpy requires.
      // With 3 bytes repeated 5 times, `done` goes 3, 6, 12, 15, the last step being cut to 3.
      Int step = done < size - done ? done : size - done;
      std::memcpy(out + done, out, static_cast<std::size_t>(step));
      done += step;
    }
  });
}

// Walks from the start, so the cost grows with `i`. A negative index skips the walk, and one past
// the end runs out of it; both reach the throw.
Char index(const Text& t, Int i) {
  if (i >= 0) {
    Int k = 0;
    for (auto it = t.begin(), end = t.end(); it != end; ++it, ++k)
      if (k == i) return *it;
  }
  Control::Exception::throwError("Data.Text.index: index out of bounds (" + std::to_string(i) + "," +
                                 std::to_string(length(t)) + ")");
}

namespace {
// Byte offset of code point n, or the byte length when the text is shorter.
Int byteOffsetOf(Int n, const Text& t) {
  // Zero and negative counts give offset 0, so `take` returns an empty text and `drop` the whole.
  // For "aéb", n = 2 gives offset 3, because é takes two bytes.
  if (n <= 0) return 0;
  auto it = t.begin(), end = t.end();
  for (; n > 0 && it != end; --n) ++it;
  return it.position() - t.bytes().data();
}
}  // namespace

Text take(Int n, const Text& t) { return t.sliceBytes(0, byteOffsetOf(n, t)); }
Text drop(Int n, const Text& t) { return t.sliceBytes(byteOffsetOf(n, t), t.lengthUtf8()); }
std::pair<Text, Text> splitAt(Int n, const Text& t) {
  // One walk serves both halves, which meet at the same offset.
  Int cut = byteOffsetOf(n, t);
  return {t.sliceBytes(0, cut), t.sliceBytes(cut, t.lengthUtf8())};
}

Text stripStart(const Text& t) { return dropWhile(Data::Char::isSpace, t); }
Text stripEnd(const Text& t) { return dropWhileEnd(Data::Char::isSpace, t); }
Text strip(const Text& t) { return stripEnd(stripStart(t)); }

std::vector<Text> splitOn(const Text& separator, const Text& t) {
  // An empty separator would match at `start` without moving it on, and the loop below would never
  // end.
  if (null(separator)) Control::Exception::throwError("Data.Text.splitOn: empty delimiter");
  std::string_view bytes = t.bytes(), sep = separator.bytes();
  std::vector<Text> pieces;
  std::size_t start = 0;
  // Well-formed UTF-8 matches only at code-point boundaries.
  for (std::size_t at; (at = bytes.find(sep, start)) != std::string_view::npos; start = at + sep.size())
    pieces.push_back(t.sliceBytes(Int(start), Int(at)));
  // The rest is added even when empty, so there is one more piece than there are matches: "a,b,"
  // on "," gives "a", "b" and "", and an empty text gives one empty piece.
  pieces.push_back(t.sliceBytes(Int(start), t.lengthUtf8()));
  return pieces;
}

std::vector<Text> lines(const Text& t) {
  std::string_view bytes = t.bytes();
  std::vector<Text> result;
  std::size_t start = 0;
  // A final newline opens no further line: "a\n\nb\n" gives "a", "" and "b", and an empty text
  // gives no lines.
  while (start < bytes.size()) {
    std::size_t at = bytes.find('\n', start);
    if (at == std::string_view::npos) at = bytes.size();
    result.push_back(t.sliceBytes(Int(start), Int(at)));
    start = at + 1;
  }
  return result;
}

std::vector<Text> words(const Text& t) {
  std::vector<Text> result;
  const char* bytes = t.bytes().data();
  // Byte offset where the current word began, or -1 between words; runs of spaces therefore yield
  // no empty words.
  Int start = -1;
  for (auto it = t.begin(), end = t.end(); it != end; ++it) {
    Int at = it.position() - bytes;
    bool space = Data::Char::isSpace(*it);
    if (space && start >= 0) {
      result.push_back(t.sliceBytes(start, at));
      start = -1;
    } else if (!space && start < 0) {
      start = at;
    }
  }
  // A word that reaches the end of the text has no space after it to close it.
  if (start >= 0) result.push_back(t.sliceBytes(start, t.lengthUtf8()));
  return result;
}

}  // namespace Data::Text

// Parses a string literal as `readString` does, then converts the result with `pack`, so its
// replacement of ill-formed bytes applies here too.
Text::Read::ReadPrec<Data::Text::Text> Text::Read::Read<Data::Text::Text>::readPrec() {
  return Text::ParserCombinators::ReadPrec::fmap([](const std::string& s) { return Data::Text::pack(s); },
                                                 Text::Read::readString());
}

}  // namespace tarnik
