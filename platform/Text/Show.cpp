#include <Text/Show.hpp>

#include <charconv>
#include <cmath>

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

// A shortest-digit rendering of a finite, non-negative floating value: the
// digits and the exponent e with x = 0.d1d2... * 10^e.
template <class F>
void showUnsignedFloat(F x, std::string& out) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t epos = text.find('e');
  std::string digits;
  for (char c : text.substr(0, epos))
    if (c != '.') digits += c;
  int exp10 = 0;
  std::string_view etext = text.substr(epos + 1);
  if (etext.front() == '+') etext.remove_prefix(1);
  std::from_chars(etext.data(), etext.data() + etext.size(), exp10);
  int e = exp10 + 1;
  if (e < 0 || e > 7) {
    out += digits[0];
    out += '.';
    if (digits.size() == 1)
      out += '0';
    else
      out.append(digits, 1);
    out += 'e';
    out += std::to_string(e - 1);
    return;
  }
  if (e == 0) {
    out += "0.";
    out += digits;
    return;
  }
  std::size_t whole = static_cast<std::size_t>(e);
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
    out += ".0";
  } else {
    out.append(digits, 0, whole);
    out += '.';
    out.append(digits, whole);
  }
}

template <class F>
void showAnyFloat(Int d, F x, std::string& out) {
  if (std::isnan(x)) {
    out += "NaN";
    return;
  }
  if (std::signbit(x)) {
    showParen(
        d > 6,
        [&](std::string& o) {
          o += '-';
          if (std::isinf(x))
            o += "Infinity";
          else
            showUnsignedFloat(-x, o);
        },
        out);
    return;
  }
  if (std::isinf(x))
    out += "Infinity";
  else
    showUnsignedFloat(x, out);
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

void showStringLiteral(std::string_view s, std::string& out) {
  out += '"';
  LiteralWriter w(out);
  for (std::size_t i = 0; i < s.size();) w.put(Data::Utf8::decodeLenient(s, i));
  out += '"';
}

}  // namespace Text::Show::detail

}  // namespace tarnik
