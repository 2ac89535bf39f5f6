#include <Text/Read.hpp>

#include <limits>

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

const char* const noParse = "Prelude.read: no parse";
const char* const ambiguousParse = "Prelude.read: ambiguous parse";

void throwReadError(std::size_t parses) {
  Control::Exception::throwError(parses == 0 ? noParse : ambiguousParse);
}

std::optional<std::string_view> expect(std::string_view s, const Lex::Lexeme& l) {
  auto r = Lex::lexFront(s);
  if (r && r->first == l) return r->second;
  return std::nullopt;
}

std::optional<std::string_view> expectPunc(std::string_view s, std::string_view p) {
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
  return parens(ReadPrec<T>([convert](Prec, std::string_view s, Parses<T>& out) {
    auto r = Lex::lexFront(s);
    if (!r) return;
    if (auto v = convert(r->first)) out.emplace_back(std::move(*v), r->second);
  }));
}

// A parser of the identifiers names[i], each giving values[i].
template <class T, std::size_t N>
ReadPrec<T> oneOf(const std::array<std::string_view, N>& names, const std::array<T, N>& values) {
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
  for (std::size_t i = 0; i < s.size();) cs.push_back(Data::Utf8::decodeLenient(s, i));
  return cs;
}

}  // namespace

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
        for (auto& [n, rest] : found)
          if (n.sign() >= 0) out.emplace_back(Numeric::Natural::Natural(std::move(n)), rest);
      });
}

namespace detail {

ReadPrec<double> readDouble() {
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
  return ParserCombinators::ReadPrec::opPlusPlusPlus(literal, list(readChar()));
}

ReadPrec<std::string> readString() {
  auto literal = oneLexeme<std::string>([](const Lex::Lexeme& l) -> std::optional<std::string> {
    if (auto s = std::get_if<Lex::String>(&l.value)) return s->value;
    return std::nullopt;
  });
  auto chars = ParserCombinators::ReadPrec::fmap(
      [](const std::vector<char32_t>& cs) {
        std::string s;
        for (char32_t c : cs) Data::Utf8::append(s, c);
        return s;
      },
      list(readChar()));
  return ParserCombinators::ReadPrec::opPlusPlusPlus(literal, chars);
}

ReadPrec<bool> readBool() {
  return oneOf<bool, 2>({"False", "True"}, {false, true});
}

ReadPrec<Data::Ord::Ordering> readOrdering() {
  return oneOf<Data::Ord::Ordering, 3>({"LT", "EQ", "GT"}, {Data::Ord::LT, Data::Ord::EQ, Data::Ord::GT});
}

ReadPrec<Data::Unit::Unit> readUnit() {
  return parens(ReadPrec<Data::Unit::Unit>([](Prec, std::string_view s, Parses<Data::Unit::Unit>& out) {
    auto open = expectPunc(s, "(");
    if (!open) return;
    if (auto close = expectPunc(*open, ")")) out.emplace_back(Data::Unit::unit, *close);
  }));
}

}  // namespace detail

}  // namespace Text::Read

}  // namespace tarnik
