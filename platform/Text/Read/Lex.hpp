#pragma once
// The lexer of the platform's readers.
//
// `lex` skips white space and reads one lexeme: a character literal ('a',
// '\n', '\SOH', '\1234', '\x41', '\o101', '\^A'), a string literal (the
// same escapes, "\&" and gaps of white space between two backslashes), a
// punctuation mark (one of ,;()[]{}` or a reserved operator), an identifier
// (a letter or "_", then letters, numbers, "_" and "'"), a symbol (a run of
// symbol and punctuation characters other than those marks, quotes and "_",
// such as !@#$%&*+./<=>?\^|:-~), a number (ASCII decimal digits with an
// optional fraction and exponent, or 0x/0o followed by hexadecimal or octal
// digits) or, at the end of the text, `EOF_`. Letters, numbers, symbols and
// white space are those of `Data.Char`. Every text has at most one lexeme at
// its front.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <Data/Int.hpp>
#include <Text/ParserCombinators/ReadP.hpp>

namespace tarnik {

namespace Data::Integer {
class Integer;
}

namespace Text::Read::Lex {

using Data::Int::Int;

struct Char {
  char32_t value;
  bool operator==(const Char&) const = default;
};
// The characters of a string literal, as UTF-8.
struct String {
  std::string value;
  bool operator==(const String&) const = default;
};
struct Punc {
  std::string value;
  bool operator==(const Punc&) const = default;
};
struct Ident {
  std::string value;
  bool operator==(const Ident&) const = default;
};
struct Symbol {
  std::string value;
  bool operator==(const Symbol&) const = default;
};
// A number as written: its base (8, 10 or 16) and digits, and for base 10
// the digits of the fraction and the exponent when present. An exponent
// beyond +-10^15 is kept as +-10^15: no value reads differently for it.
struct Number {
  Int base = 10;
  std::string digits;
  std::optional<std::string> fraction;
  std::optional<Int> exponent;
  bool operator==(const Number&) const = default;
};
struct EOF_ {
  bool operator==(const EOF_&) const = default;
};

struct Lexeme {
  std::variant<Char, String, Punc, Ident, Symbol, Number, EOF_> value;

  template <class V>
    requires std::is_constructible_v<decltype(value), V&&>
  Lexeme(V v) : value(std::move(v)) {}

  bool operator==(const Lexeme&) const = default;
};

// The lexeme at the front of s, after white space, with the rest of s.
std::optional<std::pair<Lexeme, std::string_view>> lexFront(std::string_view s);

// White space, then one lexeme.
ParserCombinators::ReadP::ReadP<Lexeme> lex();

// White space, then the lexeme l.
ParserCombinators::ReadP::ReadP<Data::Unit::Unit> expect(Lexeme l);

// The value of a number without fraction or exponent, modulo 2^64.
std::optional<std::uint64_t> numberToWord64(const Number& n);
// The value of a number without fraction or exponent.
std::optional<Data::Integer::Integer> numberToInteger(const Number& n);
// The value of a number without fraction or exponent, modulo 2^width of T.
template <class T>
  requires Data::Int::FixedInt<T>
std::optional<T> numberToFixed(const Number& n) {
  auto w = numberToWord64(n);
  if (!w) return std::nullopt;
  return static_cast<T>(static_cast<std::make_unsigned_t<T>>(*w));
}
// The nearest double to a number (infinity beyond the largest finite value).
double numberToDouble(const Number& n);
// The nearest float to a number, rounded once.
float numberToFloat(const Number& n);

}  // namespace Text::Read::Lex

}  // namespace tarnik
