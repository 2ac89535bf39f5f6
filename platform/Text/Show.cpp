#include <Text/Show.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

#include <Data/Integer.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Text::Show::detail {

namespace {

constexpr const char* controlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",  "t",  "n",  "v",  "f",  "r",  "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US",
};

void appendDecimal(unsigned long long x, std::string& out) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  out.append(buf, r.ptr);
}

// The escape-free or escaped text of c inside a literal, where `quote` is the
// literal's own quote character; returns how the next character must be
// guarded (a decimal escape must not run into a digit, "\SO" into an "H").
enum class Next { Free, NoDigit, NoH };
Next putLiteralChar(char32_t c, char quote, std::string& out) {
  if (c > 0x7F) {
    out += '\\';
    appendDecimal(c, out);
    return Next::NoDigit;
  }
  if (c == 0x7F) {
    out += "\\DEL";
    return Next::Free;
  }
  if (c == '\\' || c == static_cast<char32_t>(quote)) {
    out += '\\';
    out += static_cast<char>(c);
    return Next::Free;
  }
  if (c >= ' ') {
    out += static_cast<char>(c);
    return Next::Free;
  }
  out += '\\';
  out += controlNames[c];
  return c == 0x0E ? Next::NoH : Next::Free;
}

// A shortest-digit rendering of a finite, non-negative floating value at o,
// returning its end: the digits d1d2... and the exponent e with
// x = 0.d1d2... * 10^e, placed by the value's size.
template <class F>
char* writeUnsignedFloat(F x, char* o) {
  // "d[.ddd]e[+-]xx", at most 17 digits; runs of digits are copied in
  // blocks of a fixed size, which the buffers leave room for.
  char sci[48];
  char* end = std::to_chars(sci, sci + 32, x, std::chars_format::scientific).ptr;
  const char* epos = end - 1;
  while (*epos != 'e') --epos;
  const char* p = epos + 1;
  bool negativeExp = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  int exp10 = 0;
  for (; p != end; ++p) exp10 = exp10 * 10 + (*p - '0');
  int e = (negativeExp ? -exp10 : exp10) + 1;
  // The digits, without the point.
  std::size_t n = 1;
  if (sci[1] == '.') {
    n = static_cast<std::size_t>(epos - sci) - 1;
    char frac[16];
    std::memcpy(frac, sci + 2, sizeof frac);
    std::memcpy(sci + 1, frac, sizeof frac);
  }
  const char* digits = sci;

  auto put = [&](const char* from, std::size_t count) {
    std::memcpy(o, from, 24);
    o += count;
  };
  if (e < 0 || e > 7) {
    *o++ = digits[0];
    *o++ = '.';
    if (n == 1)
      *o++ = '0';
    else
      put(digits + 1, n - 1);
    *o++ = 'e';
    return std::to_chars(o, o + 8, e - 1).ptr;
  }
  if (e == 0) {
    *o++ = '0';
    *o++ = '.';
    put(digits, n);
    return o;
  }
  std::size_t whole = static_cast<std::size_t>(e);
  if (n <= whole) {
    put(digits, n);
    std::memset(o, '0', 8);
    o += whole - n;
    *o++ = '.';
    *o++ = '0';
  } else {
    put(digits, whole);
    *o++ = '.';
    put(digits + whole, n - whole);
  }
  return o;
}

// Written into a local buffer and appended once: the text is the only
// allocation.
template <class F>
void showAnyFloat(Int d, F x, std::string& out) {
  if (std::isnan(x)) {
    out += "NaN";
    return;
  }
  char buf[64];
  char* o = buf;
  bool negative = std::signbit(x);
  bool paren = negative && d > 6;
  if (paren) *o++ = '(';
  if (negative) *o++ = '-';
  if (std::isinf(x)) {
    std::memcpy(o, "Infinity", 8);
    o += 8;
  } else {
    o = writeUnsignedFloat(negative ? -x : x, o);
  }
  if (paren) *o++ = ')';
  out.append(buf, o);
}

}  // namespace

}  // namespace Text::Show::detail

namespace Text::Show {

void showInteger(Int d, const Data::Integer::Integer& x, std::string& out) {
  mpz_srcptr z = x.mpz();
  showParen(
      d > 6 && mpz_sgn(z) < 0,
      [&](std::string& o) {
        // Room for the digits, a sign and GMP's terminating zero.
        std::size_t at = o.size();
        o.resize(at + mpz_sizeinbase(z, 10) + 2);
        mpz_get_str(o.data() + at, 10, z);
        o.resize(at + std::char_traits<char>::length(o.data() + at));
      },
      out);
}

}  // namespace Text::Show

namespace Text::Show::detail {

void showDouble(Int d, double x, std::string& out) { showAnyFloat(d, x, out); }
void showFloat(Int d, float x, std::string& out) { showAnyFloat(d, x, out); }

void showCharLiteral(char32_t c, std::string& out) {
  out += '\'';
  putLiteralChar(c, '\'', out);
  out += '\'';
}

void LiteralWriter::put(char32_t c) {
  if ((guard_ == Guard::Digit && c >= '0' && c <= '9') || (guard_ == Guard::LetterH && c == 'H')) out_ += "\\&";
  switch (putLiteralChar(c, '"', out_)) {
    case Next::Free: guard_ = Guard::None; break;
    case Next::NoDigit: guard_ = Guard::Digit; break;
    case Next::NoH: guard_ = Guard::LetterH; break;
  }
}

}  // namespace Text::Show::detail

namespace Text::Show {

void showStringLiteral(std::string_view s, std::string& out) {
  out += '"';
  detail::LiteralWriter w(out);
  for (std::size_t i = 0; i < s.size();) w.put(Data::Utf8::decodeLenient(s, i));
  out += '"';
}

}  // namespace Text::Show

}  // namespace tarnik
