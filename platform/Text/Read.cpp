/*
 * Builds the basic readers for numbers, characters, strings, booleans, orderings and unit, mostly
 * by taking one lexeme from the front of the text and converting it. A reader appends a value and
 * the remaining text to its output for a parse, and appends nothing when the text does not fit.
 * Beside these general readers, scanDouble and scanWord64 take plain decimal numbers straight from
 * the characters. They return nothing for a form they do not handle, and the header's read
 * functions then fall back to the general reader, so both routes must agree on the texts they
 * share.
 */
#include <Text/Read.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <Control/Exception.hpp>
#include <Data/Integer.hpp>
#include <Data/Utf8.hpp>
#include <Numeric/Natural.hpp>

namespace tarnik {

namespace Text::Read {

using ParserCombinators::ReadPrec::lift;

ReadPrec<Lex::Lexeme> lexP() { return lift(Lex::lex()); }

ReadPrec<Data::Unit::Unit> expectP(Lex::Lexeme l) { return lift(Lex::expect(std::move(l))); }

namespace detail {

// The extern declarations in the header give these two constants external linkage, which the
// header's templates need; const alone would keep them local to this source file.
const char* const noParse = "Prelude.read: no parse";
const char* const ambiguousParse = "Prelude.read: ambiguous parse";

// Zero parses means no parse and any other count means ambiguous, so this must not be called after
// exactly one parse.
void throwReadError(std::size_t parses) {
  Control::Exception::throwError(parses == 0 ? noParse : ambiguousParse);
}

std::optional<std::string_view> expect(std::string_view s, const Lex::Lexeme& l) {
  auto r = Lex::lexFront(s);
  if (r && r->first == l) return r->second;
  return std::nullopt;
}

std::optional<std::string_view> expectPunc(std::string_view s, std::string_view p) {
  // A mark of one character is a lexeme of its own: no need to read the
  // lexeme in front (a number's digits, say) to see whether it is there.
  if (p.size() == 1 && std::string_view(",;()[]{}`").find(p[0]) != std::string_view::npos) {
    s = ParserCombinators::ReadP::dropSpaces(s);
    if (s.empty() || s[0] != p[0]) return std::nullopt;
    return s.substr(1);
  }
  // Any other mark, such as "=", is compared with the whole lexeme in front, so a longer lexeme
  // that merely begins with p does not match.
  auto r = Lex::lexFront(s);
  if (!r) return std::nullopt;
  auto punc = std::get_if<Lex::Punc>(&r->first.value);
  if (punc && punc->value == p) return r->second;
  return std::nullopt;
}

std::optional<std::string_view> expectIdent(std::string_view s, std::string_view name) {
  auto r = Lex::lexFront(s);
  if (!r) return std::nullopt;
  auto ident = std::get_if<Lex::Ident>(&r->first.value);
  if (ident && ident->value == name) return r->second;
  return std::nullopt;
}

namespace {

template <class F>
std::optional<F> lexemeToFloating(const Lex::Lexeme& l) {
  if (auto n = std::get_if<Lex::Number>(&l.value)) {
    if constexpr (std::is_same_v<F, double>)
      return Lex::numberToDouble(*n);
    else
      return Lex::numberToFloat(*n);
  }
  if (auto i = std::get_if<Lex::Ident>(&l.value)) {
    if (i->value == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (i->value == "Infinity") return std::numeric_limits<F>::infinity();
  }
  return std::nullopt;
}

// A parser of one lexeme turned into a value by convert(lexeme) -> optional,
// in any number of parentheses.
template <class T, class Convert>
ReadPrec<T> oneLexeme(Convert convert) {
  // The precedence is ignored, since a single lexeme needs no parentheses at any level. At most
  // one parse is added for each starting point, and none when convert refuses the lexeme.
  return parens(ReadPrec<T>([convert](Prec, std::string_view s, Parses<T>& out) {
    auto r = Lex::lexFront(s);
    if (!r) return;
    if (auto v = convert(r->first)) out.emplace_back(std::move(*v), r->second);
  }));
}

// A parser of the identifiers names[i], each giving values[i].
template <class T, std::size_t N>
ReadPrec<T> oneOf(const std::array<std::string_view, N>& names, const std::array<T, N>& values) {
  // Both arrays are captured by copy because the callers pass temporaries that are gone by the
  // time the parser runs.
  return oneLexeme<T>([names, values](const Lex::Lexeme& l) -> std::optional<T> {
    auto ident = std::get_if<Lex::Ident>(&l.value);
    if (!ident) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
      if (ident->value == names[i]) return values[i];
    return std::nullopt;
  });
}

std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> cs;
  // The loop has no step of its own: it relies on decodeLenient moving i past the bytes it has
  // read.
  for (std::size_t i = 0; i < s.size();) cs.push_back(Data::Utf8::decodeLenient(s, i));
  return cs;
}

}  // namespace

namespace {

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a number in a plain form at the front of s, as the lexer
// takes them apart: ASCII white space, an optional "-" right before the
// digits, decimal digits (not "0x..." or "0o..."), then a fraction when a
// digit follows the ".", and an exponent when a digit follows the "e" and its
// sign. Any other text at the front (or more exponent digits than a plain
// number has) is left to the general parser.
struct PlainNumber {
  // Kept apart from the digits because begin points after the sign; the callers negate the
  // finished value themselves.
  bool negative = false;
  const char* begin = nullptr;  // the digits
  const char* end = nullptr;    // the end of the number
  bool integral = true;         // no fraction, no exponent
};

std::optional<PlainNumber> scanPlain(std::string_view s) {
  const char* p = s.data();
  const char* const last = p + s.size();
  while (p != last && isAsciiSpace(*p)) ++p;
  PlainNumber n;
  if (p != last && *p == '-') {
    n.negative = true;
    ++p;
  }
  // A "-" followed by a space stops here, so "- 5" goes to the general reader, which skips white
  // space between the two lexemes.
  if (p == last || !isAsciiDigit(*p)) return std::nullopt;
  // At least three characters are needed for a prefixed number, so a bare "0x" is still scanned as
  // 0 with "x" left over, while "0x1F" is refused.
  if (*p == '0' && last - p >= 3 && (p[1] == 'x' || p[1] == 'X' || p[1] == 'o' || p[1] == 'O')) return std::nullopt;
  n.begin = p;
  while (p != last && isAsciiDigit(*p)) ++p;
  if (last - p >= 2 && *p == '.' && isAsciiDigit(p[1])) {
    n.integral = false;
    p += 2;
    while (p != last && isAsciiDigit(*p)) ++p;
  }
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    const char* digits = e;
    while (e != last && isAsciiDigit(*e)) ++e;
    if (e - digits > 6) return std::nullopt;
    // Without exponent digits p stays on the "e", so "5e+" gives the integer 5 and leaves "e+" as
    // the rest.
    if (e != digits) {
      n.integral = false;
      p = e;
    }
  }
  n.end = p;
  return n;
}

}  // namespace

std::optional<std::pair<double, std::string_view>> scanDouble(std::string_view s) {
  auto n = scanPlain(s);
  if (!n) return std::nullopt;
  double x = 0;
  auto r = std::from_chars(n->begin, n->end, x);
  // from_chars reports values outside the range of double as an error, so "1e999" is handed on to
  // the general reader instead of being settled here.
  if (r.ec != std::errc() || r.ptr != n->end) return std::nullopt;
  // Far out of range, and near the smallest values, the general reader decides.
  if (!std::isnormal(x) && (x != 0 || std::any_of(n->begin, n->end, [](char c) { return c >= '1' && c <= '9'; })))
    return std::nullopt;
  std::string_view rest(n->end, static_cast<std::size_t>(s.data() + s.size() - n->end));
  // Negating after the conversion keeps the sign of zero: "-0" gives -0.0.
  return std::pair{n->negative ? -x : x, rest};
}

std::optional<std::pair<std::uint64_t, std::string_view>> scanWord64(std::string_view s) {
  auto n = scanPlain(s);
  if (!n || !n->integral) return std::nullopt;
  std::uint64_t v = 0;
  // Unsigned arithmetic wraps, so the result is the number modulo 2^64: 18446744073709551617 gives
  // 1. The header then narrows it to the wanted type, where 300 becomes 44 in eight unsigned bits.
  for (const char* p = n->begin; p != n->end; ++p) v = v * 10 + static_cast<std::uint64_t>(*p - '0');
  std::string_view rest(n->end, static_cast<std::size_t>(s.data() + s.size() - n->end));
  return std::pair{n->negative ? std::uint64_t{0} - v : v, rest};
}

ReadPrec<std::uint64_t> readWord64() {
  return readNumber<std::uint64_t>(
      [](const Lex::Lexeme& l) -> std::optional<std::uint64_t> {
        if (auto n = std::get_if<Lex::Number>(&l.value)) return Lex::numberToWord64(*n);
        return std::nullopt;
      },
      [](std::uint64_t x) { return std::uint64_t{0} - x; });
}

}  // namespace detail

ReadPrec<Data::Integer::Integer> readInteger() {
  return readNumber<Data::Integer::Integer>(
      [](const Lex::Lexeme& l) -> std::optional<Data::Integer::Integer> {
        if (auto n = std::get_if<Lex::Number>(&l.value)) return Lex::numberToInteger(*n);
        return std::nullopt;
      },
      [](const Data::Integer::Integer& x) { return -x; });
}

ReadPrec<Numeric::Natural::Natural> readNatural() {
  auto integers = readInteger();
  return ReadPrec<Numeric::Natural::Natural>(
      [integers](Prec d, std::string_view s, Parses<Numeric::Natural::Natural>& out) {
        Parses<Data::Integer::Integer> found;
        integers.run(d, s, found);
        // Negative values are dropped without an error, so "-3" ends as a text with no parse. The
        // test is on the value and not on a "-" in the text, which lets "-0" through.
        for (auto& [n, rest] : found)
          if (n.sign() >= 0) out.emplace_back(Numeric::Natural::Natural(std::move(n)), rest);
      });
}

namespace detail {

ReadPrec<double> readDouble() {
  // The sign is handled by readNumber, so "-Infinity" is read as a "-" followed by the identifier
  // and then negated.
  return readNumber<double>(lexemeToFloating<double>, [](double x) { return -x; });
}
ReadPrec<float> readFloat() { return readNumber<float>(lexemeToFloating<float>, [](float x) { return -x; }); }

ReadPrec<char32_t> readChar() {
  return oneLexeme<char32_t>([](const Lex::Lexeme& l) -> std::optional<char32_t> {
    if (auto c = std::get_if<Lex::Char>(&l.value)) return c->value;
    return std::nullopt;
  });
}

ReadPrec<std::vector<char32_t>> readCharList() {
  auto literal = oneLexeme<std::vector<char32_t>>([](const Lex::Lexeme& l) -> std::optional<std::vector<char32_t>> {
    if (auto s = std::get_if<Lex::String>(&l.value)) return decode(s->value);
    return std::nullopt;
  });
  // The two forms start with different lexemes, a string literal or "[", so no text gets a parse
  // from both and becomes ambiguous.
  return ParserCombinators::ReadPrec::opPlusPlusPlus(literal, list(readChar()));
}

ReadPrec<bool> readBool() {
  // Names and values are paired by position, so both lists must keep the same order.
  return oneOf<bool, 2>({"False", "True"}, {false, true});
}

ReadPrec<Data::Ord::Ordering> readOrdering() {
  return oneOf<Data::Ord::Ordering, 3>({"LT", "EQ", "GT"}, {Data::Ord::LT, Data::Ord::EQ, Data::Ord::GT});
}

ReadPrec<Data::Unit::Unit> readUnit() {
  return parens(ReadPrec<Data::Unit::Unit>([](Prec, std::string_view s, Parses<Data::Unit::Unit>& out) {
    // The two marks are read separately, which allows white space as in "( )". The surrounding
    // parens accepts further pairs, so "(())" is unit too.
    auto open = expectPunc(s, "(");
    if (!open) return;
    if (auto close = expectPunc(*open, ")")) out.emplace_back(Data::Unit::unit, *close);
  }));
}

}  // namespace detail

ReadPrec<std::string> readString() {
  auto literal = detail::oneLexeme<std::string>([](const Lex::Lexeme& l) -> std::optional<std::string> {
    if (auto s = std::get_if<Lex::String>(&l.value)) return s->value;
    return std::nullopt;
  });
  // The list form yields code points, which are encoded here so that ['a','b'] gives the same
  // UTF-8 string as the literal "ab".
  auto chars = ParserCombinators::ReadPrec::fmap(
      [](const std::vector<char32_t>& cs) {
        std::string s;
        for (char32_t c : cs) Data::Utf8::append(s, c);
        return s;
      },
      list(detail::readChar()));
  return ParserCombinators::ReadPrec::opPlusPlusPlus(literal, chars);
}

}  // namespace Text::Read

}  // namespace tarnik
