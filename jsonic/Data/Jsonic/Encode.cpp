#include <Data/Jsonic/Encode.hpp>

#include <algorithm>
#include <array>

#include <Foreign/ForeignPtr.hpp>

namespace tarnik {

namespace Data::Jsonic::Encode {

namespace BA = Data::Primitive::ByteArray;
using detail::putSigned;
using detail::putUnsigned;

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

// The escape of one byte c that needs one, at p.
char* escapeByte(char* p, unsigned char c) {
  static constexpr char hex[] = "0123456789abcdef";
  char e = escapes[c];
  if (e != 'u') {
    p[0] = '\\';
    p[1] = e;
    return p + 2;
  }
  std::memcpy(p, "\\u00", 4);
  p[4] = hex[c >> 4];
  p[5] = hex[c & 15];
  return p + 6;
}

// The bytes of a 16-byte block that need an escape: below 0x20, `"` or `\`.
unsigned escapeMask(__m128i b) {
  const __m128i low = _mm_set1_epi8(0x1F);
  const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('"')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\\'))),
                                   _mm_cmpeq_epi8(_mm_max_epu8(b, low), low));
  return static_cast<unsigned>(_mm_movemask_epi8(bad));
}

__m128i load(const unsigned char* s) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)); }
void store(char* p, __m128i b) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), b); }

// Room a step below needs: a 64-byte block, or the bytes before an escape
// and the escape.
constexpr Int stepRoom = 64 + 6;
static_assert(stringRoom(0) >= stepRoom + 2);

}  // namespace

void writeString(Out& out, std::string_view s) {
  auto* b = reinterpret_cast<const unsigned char*>(s.data());
  auto* end = b + s.size();
  // Room for the text with a few escapes; more is asked for when the
  // escapes need it, the string staying in one piece.
  auto want = [&] { return static_cast<Int>(stringRoom(static_cast<std::size_t>(end - b))); };
  Int room = want();
  char* p = out.room(room);
  char* limit = p + room;
  *p++ = '"';
  // Blocks are copied whole; the output moves on to the first byte that
  // needs an escape, and the next block starts after it.
  for (;;) {
    if (limit - p < stepRoom) {
      out.advance(p);
      room = 2 * want();
      p = out.room(room);
      limit = p + room;
    }
    std::ptrdiff_t left = end - b;
    std::uint64_t mask;
    if (left >= 64) {
      __m128i b0 = load(b), b1 = load(b + 16), b2 = load(b + 32), b3 = load(b + 48);
      store(p, b0);
      store(p + 16, b1);
      store(p + 32, b2);
      store(p + 48, b3);
      mask = escapeMask(b0) | static_cast<std::uint64_t>(escapeMask(b1)) << 16 |
             static_cast<std::uint64_t>(escapeMask(b2)) << 32 | static_cast<std::uint64_t>(escapeMask(b3)) << 48;
      if (mask == 0) {
        p += 64;
        b += 64;
        continue;
      }
    } else if (left >= 16) {
      __m128i b0 = load(b);
      store(p, b0);
      mask = escapeMask(b0);
      if (mask == 0) {
        p += 16;
        b += 16;
        continue;
      }
    } else {
      // The last bytes, through a block of their own (the bytes past the
      // string are not read).
      unsigned char tail[16] = {};
      std::memcpy(tail, b, static_cast<std::size_t>(left));
      __m128i b0 = load(tail);
      store(p, b0);
      mask = escapeMask(b0) & ((1u << left) - 1);
      if (mask == 0) {
        p += left;
        break;
      }
    }
    auto k = static_cast<unsigned>(__builtin_ctzll(mask));
    p = escapeByte(p + k, b[k]);
    b += k + 1;
  }
  *p++ = '"';
  out.advance(p);
}

namespace {

constexpr std::array<std::uint64_t, 20> powersOfTen = [] {
  std::array<std::uint64_t, 20> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < 20; ++i) t[i] = t[i - 1] * 10;
  return t;
}();

// The number of decimal digits of u (1 for 0).
inline int digitCount(std::uint64_t u) {
  // floor(log10(2^bits)) from the bit length, then one more when u reaches
  // the next power.
  int t = (64 - __builtin_clzll(u | 1)) * 1233 >> 12;
  return t + ((u | 1) >= powersOfTen[static_cast<std::size_t>(t)] ? 1 : 0);
}

// A nonzero number m × 10^e held in the value, its trailing zeros moved
// into the exponent; then (`placed`) its digit count n and x = n + e, the
// place of the point (the value is 0.d1...dn × 10^x).
struct Digits {
  bool negative;
  std::uint64_t m;
  Int e;
  int n = 0;
  Int x = 0;
};
inline Digits digitsOf(Int c, Int e) {
  Digits d{c < 0, c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c), e};
  while (d.m % 10 == 0) {
    d.m /= 10;
    ++d.e;
  }
  return d;
}
inline Digits placed(Digits d) {
  d.n = digitCount(d.m);
  d.x = d.n + d.e;
  return d;
}

// d1.d2...dn (d1.0 for one digit), "e" and x - 1.
char* putExponentForm(char* p, const Digits& d) {
  *p = '-';
  p += d.negative;
  // The digits one place on, then the first moved before the point.
  putUnsigned(p + 1, d.m);
  p[0] = p[1];
  p[1] = '.';
  if (d.n == 1) {
    p[2] = '0';
    p += 3;
  } else {
    p += d.n + 1;
  }
  *p++ = 'e';
  return putSigned(p, d.x - 1);
}

// Digits with the point after x of them, 0 < x < n.
char* putPointed(char* p, const Digits& d) {
  *p = '-';
  p += d.negative;
  putUnsigned(p + 1, d.m);
  auto x = static_cast<std::size_t>(d.x);
  std::memmove(p, p + 1, x);
  p[x] = '.';
  return p + d.n + 1;
}

// The longest fixed text written here: its zeros are stored as a block of
// this many, which stays in the room.
constexpr Int fixedRoom = 48;

// "0.", -x zeros and the digits, x <= 0.
char* putFraction(char* p, const Digits& d) {
  *p = '-';
  p += d.negative;
  std::memcpy(p, "0.", 2);
  std::memset(p + 2, '0', fixedRoom);
  return putUnsigned(p + 2 - d.x, d.m);
}

// The digits and e >= 0 zeros.
char* putWhole(char* p, const Digits& d) {
  *p = '-';
  p += d.negative;
  p = putUnsigned(p, d.m);
  std::memset(p, '0', fixedRoom);
  return p + d.e;
}

}  // namespace

char* detail::writeSmallRest(char* p, Int c, Int e) {
  Digits d = placed(digitsOf(c, e));
  if (d.e >= 0) return d.e <= 20 ? putWhole(p, d) : putExponentForm(p, d);
  if (d.x < 0 || d.x > 7) return putExponentForm(p, d);
  return d.x == 0 ? putFraction(p, d) : putPointed(p, d);
}

char* writeSmallNumberIn(char* p, FPFormat format, Int c, Int e) {
  if (format == FPFormat::Exponent) {
    if (c == 0) {
      std::memcpy(p, "0.0e0", 5);
      return p + 5;
    }
    return putExponentForm(p, placed(digitsOf(c, e)));
  }
  if (c == 0) {
    std::memcpy(p, "0.0", 3);
    return p + 3;
  }
  Digits d = placed(digitsOf(c, e));
  if (d.x <= 0) return 3 + d.n - d.x <= fixedRoom ? putFraction(p, d) : nullptr;
  if (d.x < d.n) return putPointed(p, d);
  if (d.x + 3 > fixedRoom) return nullptr;
  p = putWhole(p, d);
  std::memcpy(p, ".0", 2);
  return p + 2;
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

}  // namespace

void writeNumber(Out& out, const Value& number) {
  Int c, e;
  if (number.smallNumber(c, e)) return out.advance(writeSmallNumber(out.room(quickRoom), c, e));
  Scientific x = number.asNumber();
  bool negative = x.sign() < 0;
  Data::Scientific::DigitText t = Data::Scientific::decimalDigitText(x);
  std::string_view d = t.digits();
  Data::Scientific::Int128 zeros = t.x - static_cast<Data::Scientific::Int128>(d.size());
  if (x.sign() == 0) return out.put('0');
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
  Int c, e;
  if (number.smallNumber(c, e))
    if (char* q = writeSmallNumberIn(out.room(quickRoom), format, c, e)) return out.advance(q);
  Scientific x = number.asNumber();
  Data::Scientific::DigitText t = Data::Scientific::decimalDigitText(x);
  writeDigits(out, Data::Scientific::resolveFormat(format, t.x), x.sign() < 0, t.digits(), t.x);
}

namespace {

struct Compact {
  char* small(char* p, Int c, Int e) { return writeSmallNumber(p, c, e); }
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
