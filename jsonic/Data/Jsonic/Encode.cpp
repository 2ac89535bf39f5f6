#include <Data/Jsonic/Encode.hpp>

#include <algorithm>
#include <array>
#include <charconv>

#include <Foreign/ForeignPtr.hpp>

namespace tarnik {

namespace Data::Jsonic::Encode {

namespace BA = Data::Primitive::ByteArray;

void Out::grow(Int n) {
  Int want = std::max<Int>(chunkSize, used_ + n);
  if (used_ > 0) want = std::max(want, capacity_ * 2);
  buffer_ = capacity_ == 0 ? BA::newByteArray(want) : BA::resizeMutableByteArray(std::move(buffer_), want);
  capacity_ = want;
}

Data::Text::Text Out::takeText() {
  Int n = std::exchange(used_, 0);
  capacity_ = 0;
  if (n == 0) return {};
  return Data::Text::Text(BA::unsafeFreezeByteArray(std::move(buffer_)), 0, n);
}

Data::ByteString::ByteString Out::takeBytes() {
  Int n = std::exchange(used_, 0);
  capacity_ = 0;
  if (n == 0) return {};
  BA::ByteArray bytes = BA::unsafeFreezeByteArray(std::move(buffer_));
  auto* address = const_cast<Data::Word::Word8*>(bytes.data());
  // The chunk owns the buffer it was written in.
  return Data::ByteString::ByteString(
      Foreign::ForeignPtr::newForeignPtr([held = std::move(bytes)](Data::Word::Word8*) {}, address), n);
}

namespace {

// 0: written as it is; otherwise the escape's second character ('u': \u00XX).
constexpr std::array<char, 256> escapes = [] {
  std::array<char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = 'u';
  t['\b'] = 'b';
  t['\t'] = 't';
  t['\n'] = 'n';
  t['\f'] = 'f';
  t['\r'] = 'r';
  t['"'] = '"';
  t['\\'] = '\\';
  return t;
}();

// Whether any of the eight bytes in w needs an escape: below 0x20, `"`
// or `\`.
bool needsEscape(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  auto zeroByte = [](std::uint64_t v) { return (v - ones) & ~v; };
  return ((((w - ones * 0x20) & ~w) | zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\'))) & highs) != 0;
}

// Escapes the piece into p, which has room for 6 bytes per byte.
char* escapePiece(char* p, const unsigned char* s, const unsigned char* end) {
  static constexpr char hex[] = "0123456789abcdef";
  while (s < end) {
    if (end - s >= 8) {
      std::uint64_t w;
      std::memcpy(&w, s, 8);
      if (!needsEscape(w)) {
        std::memcpy(p, s, 8);
        p += 8;
        s += 8;
        continue;
      }
    }
    unsigned char c = *s++;
    char e = escapes[c];
    if (e == 0) {
      *p++ = static_cast<char>(c);
    } else if (e != 'u') {
      p[0] = '\\';
      p[1] = e;
      p += 2;
    } else {
      std::memcpy(p, "\\u00", 4);
      p[4] = hex[c >> 4];
      p[5] = hex[c & 15];
      p += 6;
    }
  }
  return p;
}

}  // namespace

void writeString(Out& out, std::string_view s) {
  // In pieces, so the room asked for stays small for long strings; a piece
  // may end inside a character, since escaping works byte by byte.
  constexpr std::size_t piece = 4096;
  auto* b = reinterpret_cast<const unsigned char*>(s.data());
  auto* end = b + s.size();
  char* p = out.room(static_cast<Int>(std::min(s.size(), piece)) * 6 + 2);
  *p++ = '"';
  while (end - b > static_cast<std::ptrdiff_t>(piece)) {
    p = escapePiece(p, b, b + piece);
    b += piece;
    out.advance(p);
    p = out.room(static_cast<Int>(std::min<std::size_t>(static_cast<std::size_t>(end - b), piece)) * 6 + 1);
  }
  p = escapePiece(p, b, end);
  *p++ = '"';
  out.advance(p);
}

namespace {

void writeDigits(Out& out, FPFormat format, bool negative, std::string_view digits, Data::Scientific::Int128 x) {
  Int bound = Data::Scientific::renderBound(format, std::nullopt, static_cast<Int>(digits.size()), x);
  if (bound > 4096) {
    // Rendered apart: a text beyond the digit limit is refused there before
    // anything is written.
    std::string text = negative ? "-" : "";
    Data::Scientific::renderDigits(text, format, std::nullopt, digits, x);
    return out.put(text);
  }
  char* p = out.room(bound + 1);
  if (negative) *p++ = '-';
  out.advance(Data::Scientific::renderDigitsRaw(p, format, std::nullopt, digits, x));
}

bool negativeNumber(const Value& v, const Scientific*& big, Scientific& held) {
  Int c, e;
  if (v.smallNumber(c, e)) {
    held = Scientific::fromInt(c, e);
    big = &held;
    return c < 0;
  }
  held = v.asNumber();
  big = &held;
  return held.sign() < 0;
}

// A number held in the value with a negative exponent, when its text is
// plain digits or fixed notation (most decimals); false for the others.
bool writeSmallFraction(Out& out, Int c, Int e) {
  std::uint64_t m = c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
  if (m == 0) return false;
  while (m % 10 == 0) {
    m /= 10;
    ++e;
  }
  char digits[20];
  auto n = static_cast<Int>(std::to_chars(digits, digits + 20, m).ptr - digits);
  // The point after this many digits; generic notation is fixed from 0 to 7.
  Int point = n + e;
  if (e < 0 && (point < 0 || point > 7)) return false;
  char* p = out.room(n + 24);
  if (c < 0) *p++ = '-';
  if (e >= 0) {
    // An integer: at most 19 zeros.
    std::memcpy(p, digits, static_cast<std::size_t>(n));
    std::memset(p + n, '0', static_cast<std::size_t>(e));
    out.advance(p + n + e);
    return true;
  }
  if (point == 0) {
    std::memcpy(p, "0.", 2);
    std::memcpy(p + 2, digits, static_cast<std::size_t>(n));
    out.advance(p + 2 + n);
    return true;
  }
  std::memcpy(p, digits, static_cast<std::size_t>(point));
  p[point] = '.';
  std::memcpy(p + point + 1, digits + point, static_cast<std::size_t>(n - point));
  out.advance(p + n + 1);
  return true;
}

}  // namespace

void writeNumber(Out& out, const Value& number) {
  Int c, e;
  if (number.smallNumber(c, e)) {
    if (e == 0) {
      char* p = out.room(24);
      out.advance(std::to_chars(p, p + 24, c).ptr);
      return;
    }
    if (e < 0 && writeSmallFraction(out, c, e)) return;
  }
  Scientific held;
  const Scientific* x;
  bool negative = negativeNumber(number, x, held);
  Data::Scientific::DigitText t = Data::Scientific::decimalDigitText(*x);
  std::string_view d = t.digits();
  Data::Scientific::Int128 zeros = t.x - static_cast<Data::Scientific::Int128>(d.size());
  if (x->sign() == 0) return out.put('0');
  if (zeros >= 0 && zeros <= 20) {
    char* p = out.room(static_cast<Int>(d.size()) + 22);
    if (negative) *p++ = '-';
    std::memcpy(p, d.data(), d.size());
    p += d.size();
    std::memset(p, '0', static_cast<std::size_t>(zeros));
    out.advance(p + zeros);
    return;
  }
  writeDigits(out, Data::Scientific::resolveFormat(FPFormat::Generic, t.x), negative, d, t.x);
}

void writeNumberIn(Out& out, FPFormat format, const Value& number) {
  Scientific held;
  const Scientific* x;
  bool negative = negativeNumber(number, x, held);
  Data::Scientific::DigitText t = Data::Scientific::decimalDigitText(*x);
  writeDigits(out, Data::Scientific::resolveFormat(format, t.x), negative, t.digits(), t.x);
}

namespace {

struct Compact {
  void number(Out& out, const Value& v) { writeNumber(out, v); }
  bool sorts() const { return false; }
  std::vector<Member> order(std::span<const Member>) { return {}; }
};

std::shared_ptr<Writer<Compact>> compactWriter(const Value& v) {
  return std::make_shared<Writer<Compact>>(Layout{}, Compact{}, v);
}

}  // namespace

Data::Text::Lazy::Builder::Builder encodeToTextBuilder(const Value& v) {
  return Data::Text::Lazy::Builder::fromLazyText(lazyText(compactWriter(v), std::make_shared<Out>()));
}

Data::ByteString::Lazy::LazyByteString encode(const Value& v) {
  return lazyBytes(compactWriter(v), std::make_shared<Out>());
}

}  // namespace Data::Jsonic::Encode

}  // namespace tarnik
