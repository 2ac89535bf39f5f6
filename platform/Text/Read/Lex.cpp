/*
 * Takes one lexeme off the front of a text and later turns number lexemes into values. lexFront
 * skips white space, looks at one character and hands the text to the reader for that kind of
 * lexeme; a reader returns the lexeme with the unread rest, or nullopt. lex and expect wrap
 * lexFront as ReadP parsers. A Number keeps its digits as text, so rounding or wrapping happens
 * only in the numberTo functions, once the target type is known. The functions share no mutable
 * state, and the rests are views into the caller's text.
 */
#include <Text/Read/Lex.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <Data/Char.hpp>
#include <Data/Integer.hpp>
#include <Data/Utf8.hpp>

namespace tarnik {

namespace Text::Read::Lex {

namespace {

using ParserCombinators::ReadP::front;
using Result = std::optional<std::pair<Lexeme, std::string_view>>;

// Cap on the size of an exponent. It leaves room for one more step of v * 10 + 9 in lexNumber and
// for adding digit counts in numberToFloating without overflowing Int.
constexpr Int exponentLimit = 1'000'000'000'000'000;

using Data::Char::isDigit;
using Data::Char::isHexDigit;
using Data::Char::isOctDigit;
bool isIdentStart(char32_t c) { return Data::Char::isAlpha(c) || c == '_'; }
bool isIdentChar(char32_t c) { return Data::Char::isAlphaNum(c) || c == '_' || c == '\''; }
// The range test must come before the narrowing cast: U+0128 cut down to one byte would be 0x28,
// which is "(".
bool isPuncChar(char32_t c) { return c < 0x80 && std::string_view(",;()[]{}`").find(static_cast<char>(c)) != std::string_view::npos; }
// Symbols and punctuation other than the marks above, quotes and "_".
bool isSymbolChar(char32_t c) {
  using enum Data::Char::GeneralCategory;
  if (isPuncChar(c)) return false;
  switch (Data::Char::generalCategory(c)) {
    case MathSymbol:
    case CurrencySymbol:
    case ModifierSymbol:
    case OtherSymbol:
    case DashPunctuation: return true;
    case OtherPunctuation: return c != '\'' && c != '"';
    // "_" is left out here because isIdentStart claims it; lexFront tests symbols first, so it
    // would otherwise never start an identifier.
    case ConnectorPunctuation: return c != '_';
    default: return false;
  }
}
bool isReservedOp(std::string_view s) {
  for (std::string_view op : {"..", "::", "=", "\\", "|", "<-", "->", "@", "~", "=>"})
    if (s == op) return true;
  return false;
}

// Expects a character already accepted as a digit of the base; anything outside 0-9 and a-f is
// taken for an upper-case hexadecimal digit.
int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

template <class P>
std::size_t spanOf(std::string_view s, P p) {
  return ParserCombinators::ReadP::span(s, p);
}

// The order matters: up to "US" the index is the character code itself, and asciiNameCode maps the
// last two entries separately.
constexpr std::string_view asciiNames[] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF", "VT", "FF", "CR", "SO", "SI", "DLE",
    "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS", "GS", "RS", "US", "SP", "DEL",
};
char32_t asciiNameCode(std::size_t index) { return index == 32 ? 0x20 : index == 33 ? 0x7F : static_cast<char32_t>(index); }

// The value of a run of digits in a base, or nothing beyond the last code point.
std::optional<char32_t> codePoint(std::string_view digits, int base) {
  char32_t v = 0;
  for (char d : digits) {
    v = v * static_cast<char32_t>(base) + static_cast<char32_t>(digitValue(d));
    // Testing after each digit keeps v from wrapping, however long the run: the largest value
    // carried on is 0x10FFFF, and 16 times that plus 15 still fits 32 bits.
    if (v > 0x10FFFF) return std::nullopt;
  }
  return v;
}

// An escape after its backslash: the character and the rest.
std::optional<std::pair<char32_t, std::string_view>> lexEscape(std::string_view s) {
  if (s.empty()) return std::nullopt;
  char c = s[0];
  switch (c) {
    case 'a': return std::pair{U'\a', s.substr(1)};
    case 'b': return std::pair{U'\b', s.substr(1)};
    case 'f': return std::pair{U'\f', s.substr(1)};
    case 'n': return std::pair{U'\n', s.substr(1)};
    case 'r': return std::pair{U'\r', s.substr(1)};
    case 't': return std::pair{U'\t', s.substr(1)};
    case 'v': return std::pair{U'\v', s.substr(1)};
    case '\\': return std::pair{U'\\', s.substr(1)};
    case '"': return std::pair{U'"', s.substr(1)};
    case '\'': return std::pair{U'\'', s.substr(1)};
    default: break;
  }
  if (c == '^') {
    // "@" to "_" map onto codes 0 to 31, so "\^A" is 1 and "\^@" is 0.
    if (s.size() >= 2 && s[1] >= '@' && s[1] <= '_') return std::pair{static_cast<char32_t>(s[1] - '@'), s.substr(2)};
    return std::nullopt;
  }
  // Takes the longest run of digits, and fails as a whole when the run is empty or its value is
  // too large; it does not retry with fewer digits.
  auto numeric = [&](std::string_view body, int base, auto isDigitOf)
      -> std::optional<std::pair<char32_t, std::string_view>> {
    std::size_t n = spanOf(body, isDigitOf);
    if (n == 0) return std::nullopt;
    auto v = codePoint(body.substr(0, n), base);
    if (!v) return std::nullopt;
    return std::pair{*v, body.substr(n)};
  };
  if (isDigit(static_cast<unsigned char>(c))) return numeric(s, 10, isDigit);
  if (c == 'o') return numeric(s.substr(1), 8, isOctDigit);
  if (c == 'x') return numeric(s.substr(1), 16, isHexDigit);
  // The longest name matches, so "\SOH" is never "\SO" followed by "H".
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < std::size(asciiNames); ++i)
    if (s.starts_with(asciiNames[i]) && (!best || asciiNames[i].size() > asciiNames[*best].size())) best = i;
  if (best) return std::pair{asciiNameCode(*best), s.substr(asciiNames[*best].size())};
  return std::nullopt;
}

// Reads exactly one character or escape and then demands the closing quote, so 'ab' fails. "\&"
// and gaps fail too, because lexEscape does not know them; only string literals handle them.
Result lexCharLiteral(std::string_view s) {
  // s starts after the opening quote.
  if (s.empty() || s[0] == '\'') return std::nullopt;
  char32_t c;
  if (s[0] == '\\') {
    auto e = lexEscape(s.substr(1));
    if (!e) return std::nullopt;
    c = e->first;
    s = e->second;
  } else {
    auto [x, n] = front(s);
    c = x;
    s.remove_prefix(n);
  }
  if (s.empty() || s[0] != '\'') return std::nullopt;
  return std::pair{Lexeme(Char{c}), s.substr(1)};
}

Result lexStringLiteral(std::string_view s) {
  // s starts after the opening quote.
  std::string value;
  while (!s.empty()) {
    if (s[0] == '"') return std::pair{Lexeme(String{std::move(value)}), s.substr(1)};
    if (s[0] != '\\') {
      auto [c, n] = front(s);
      // A byte that starts no character is U+FFFD, as in a character literal.
      if (c == 0xFFFD && n == 1)
        Data::Utf8::append(value, c);
      else
        value.append(s.substr(0, n));
      s.remove_prefix(n);
      continue;
    }
    s.remove_prefix(1);
    // "\&" adds no character but ends a numeric escape: "\1\&2" is U+0001 followed by "2", while
    // "\12" is the single character U+000C.
    if (!s.empty() && s[0] == '&') {
      s.remove_prefix(1);
      continue;
    }
    // A gap has to close with a second backslash, which is dropped here as well; reading then goes
    // on as ordinary string text.
    if (!s.empty() && Data::Char::isSpace(front(s).first)) {
      s = ParserCombinators::ReadP::dropSpaces(s);
      if (s.empty() || s[0] != '\\') return std::nullopt;
      s.remove_prefix(1);
      continue;
    }
    auto e = lexEscape(s);
    if (!e) return std::nullopt;
    Data::Utf8::append(value, e->first);
    s = e->second;
  }
  // The text ended before a closing quote, so there is no lexeme, not even a partial one.
  return std::nullopt;
}

// Expects a decimal digit at the front, which lexFront has checked. No sign is read: in "-5" the
// "-" comes out as a Symbol of its own.
Result lexNumber(std::string_view s) {
  if (s.size() >= 3 && s[0] == '0') {
    char b = s[1];
    auto based = [&](Int base, auto isDigitOf) -> Result {
      std::size_t n = spanOf(s.substr(2), isDigitOf);
      if (n == 0) return std::nullopt;
      return std::pair{Lexeme(Number{base, std::string(s.substr(2, n)), std::nullopt, std::nullopt}), s.substr(2 + n)};
    };
    Result r;
    if (b == 'x' || b == 'X') r = based(16, isHexDigit);
    if (b == 'o' || b == 'O') r = based(8, isOctDigit);
    // Without a digit after the prefix, reading falls through to decimal: "0xg" gives the number 0
    // and leaves "xg".
    if (r) return r;
  }
  std::size_t n = spanOf(s, isDigit);
  Number num{10, std::string(s.substr(0, n)), std::nullopt, std::nullopt};
  s.remove_prefix(n);
  // A point belongs to the number only when a digit follows, so "1..5" gives 1 and leaves "..5".
  if (s.size() >= 2 && s[0] == '.' && isDigit(static_cast<unsigned char>(s[1]))) {
    std::size_t f = spanOf(s.substr(1), isDigit);
    num.fraction = std::string(s.substr(1, f));
    s.remove_prefix(1 + f);
  }
  if (!s.empty() && (s[0] == 'e' || s[0] == 'E')) {
    std::string_view e = s.substr(1);
    bool negative = false;
    if (!e.empty() && (e[0] == '+' || e[0] == '-')) {
      negative = e[0] == '-';
      e.remove_prefix(1);
    }
    std::size_t k = spanOf(e, isDigit);
    // s moves past the "e" only once a digit is found. For "1e+" the number is 1 and the rest is
    // "e+".
    if (k > 0) {
      Int v = 0;
      for (char d : e.substr(0, k)) v = v >= exponentLimit ? exponentLimit : v * 10 + (d - '0');
      // The loop caps v only before a step, so the last digit can still carry it over:
      // 999999999999999 followed by 9 gives 9999999999999999, which is cut back here.
      if (v > exponentLimit) v = exponentLimit;
      num.exponent = negative ? -v : v;
      s = e.substr(k);
    }
  }
  return std::pair{Lexeme(std::move(num)), s};
}

}  // namespace

std::optional<std::pair<Lexeme, std::string_view>> lexFront(std::string_view s) {
  s = ParserCombinators::ReadP::dropSpaces(s);
  if (s.empty()) return std::pair{Lexeme(EOF_{}), s};
  auto [c, n] = front(s);
  if (c == '\'') return lexCharLiteral(s.substr(1));
  if (c == '"') return lexStringLiteral(s.substr(1));
  if (isPuncChar(c)) return std::pair{Lexeme(Punc{std::string(s.substr(0, 1))}), s.substr(1)};
  // The whole run is taken before the reserved operators are compared, so "->" is a Punc but "->>"
  // is one Symbol.
  if (isSymbolChar(c)) {
    std::size_t k = spanOf(s, isSymbolChar);
    std::string op(s.substr(0, k));
    if (isReservedOp(op)) return std::pair{Lexeme(Punc{std::move(op)}), s.substr(k)};
    return std::pair{Lexeme(Symbol{std::move(op)}), s.substr(k)};
  }
  if (isIdentStart(c)) {
    std::size_t k = spanOf(s, isIdentChar);
    return std::pair{Lexeme(Ident{std::string(s.substr(0, k))}), s.substr(k)};
  }
  if (isDigit(c)) return lexNumber(s);
  return std::nullopt;
}

ParserCombinators::ReadP::ReadP<Lexeme> lex() {
  return ParserCombinators::ReadP::ReadP<Lexeme>(
      [](std::string_view s, ParserCombinators::ReadP::Parses<Lexeme>& out) {
        if (auto r = lexFront(s)) out.push_back(std::move(*r));
      });
}

// Compares whole lexemes as written: expecting "=" fails on "==", and a Number 16 does not match
// 0x10. On a mismatch nothing is added to out, which is how the parser fails.
ParserCombinators::ReadP::ReadP<Data::Unit::Unit> expect(Lexeme l) {
  return ParserCombinators::ReadP::ReadP<Data::Unit::Unit>(
      [l = std::move(l)](std::string_view s, ParserCombinators::ReadP::Parses<Data::Unit::Unit>& out) {
        auto r = lexFront(s);
        if (r && r->first == l) out.emplace_back(Data::Unit::unit, r->second);
      });
}

std::optional<std::uint64_t> numberToWord64(const Number& n) {
  // Decided by how the number is written, not by its value: 1e3 and 2.0 give nothing although they
  // are whole.
  if (n.fraction || n.exponent) return std::nullopt;
  std::uint64_t v = 0;
  for (char d : n.digits) v = v * static_cast<std::uint64_t>(n.base) + static_cast<std::uint64_t>(digitValue(d));
  return v;
}

std::optional<Data::Integer::Integer> numberToInteger(const Number& n) {
  if (n.fraction || n.exponent) return std::nullopt;
  return Data::Integer::Integer::fromString(n.digits, static_cast<int>(n.base));
}

namespace {

// The hexadecimal digits of an octal or hexadecimal number.
std::string hexDigits(const Number& n) {
  if (n.base == 16) return n.digits;
  std::string bits;
  for (char d : n.digits) {
    int v = digitValue(d);
    for (int b = 2; b >= 0; --b) bits += static_cast<char>('0' + ((v >> b) & 1));
  }
  // Pads on the left to a multiple of four bits. Octal 17 is 001111, becomes 00001111 and yields
  // "0f"; the outer % 4 adds nothing when the length already fits.
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 + (bits[i + 3] - '0');
    hex += "0123456789abcdef"[v];
  }
  return hex;
}

template <class F>
F numberToFloating(const Number& n) {
  F value{};
  if (n.base != 10) {
    std::string hex = hexDigits(n);
    // from_chars wants hexadecimal digits without a "0x" prefix, which is how Number stores them.
    // A whole number cannot be too small, so out of range can only mean too large.
    auto r = std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
    if (r.ec == std::errc::result_out_of_range) return std::numeric_limits<F>::infinity();
    return value;
  }
  // The significant digits d1 d2 ... dk and the exponent e of
  // 0.d1d2...dk * 10^e.
  std::string digits = n.digits + n.fraction.value_or("");
  // For 12.5e3 the digits are "125" and e is 2 + 3 = 5, so 0.125e5. For 0.05 they are "005" with e
  // = 1; dropping two leading zeros gives 0.5e-1.
  Int e = static_cast<Int>(n.digits.size()) + n.exponent.value_or(0);
  std::size_t lead = digits.find_first_not_of('0');
  // Zero has to leave before the range tests below, or 0e999 would come out as infinity.
  if (lead == std::string::npos) return F{0};
  digits.erase(0, lead);
  e -= static_cast<Int>(lead);
  digits.erase(digits.find_last_not_of('0') + 1);
  // Far outside the range of F the value is an infinity or a zero; this also
  // keeps the exponent handed on small.
  constexpr Int far = std::numeric_limits<F>::max_exponent10 + 2;
  if (e > far) return std::numeric_limits<F>::infinity();
  if (e < std::numeric_limits<F>::min_exponent10 - std::numeric_limits<F>::max_digits10 - 2) return F{0};
  std::string text = "0." + digits + "e" + std::to_string(e);
  auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  // from_chars leaves value untouched when out of range and does not say which way; the sign of e
  // tells overflow from underflow.
  if (r.ec == std::errc::result_out_of_range) return e > 0 ? std::numeric_limits<F>::infinity() : F{0};
  return value;
}

}  // namespace

double numberToDouble(const Number& n) { return numberToFloating<double>(n); }
float numberToFloat(const Number& n) { return numberToFloating<float>(n); }

}  // namespace Text::Read::Lex

}  // namespace tarnik
