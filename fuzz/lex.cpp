// The lexer alone: one lexeme from the front of the input. Numbers are
// checked against the C library (strtod, strtof: the nearest value, rounded
// once) and GMP (integers, and words modulo 2^64).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gmpxx.h>

#include <Check.hpp>
#include <Data/Integer.hpp>
#include <Text/ParserCombinators/ReadP.hpp>
#include <Text/Read/Lex.hpp>
#include <Text/Show.hpp>

using namespace tarnik;
namespace Lex = Text::Read::Lex;

namespace {

template <class F>
bool sameBits(F a, F b) {
  return (a != a && b != b) || std::memcmp(&a, &b, sizeof a) == 0;
}

void checkNumber(const Lex::Number& n, const std::string& raw) {
  const bool whole = !n.fraction && !n.exponent;
  auto integer = Lex::numberToInteger(n);
  auto word = Lex::numberToWord64(n);
  FUZZ_CHECK(integer.has_value() == whole);
  FUZZ_CHECK(word.has_value() == whole);
  if (whole) {
    FUZZ_CHECK(n.base == 8 || n.base == 10 || n.base == 16);
    mpz_class expected(n.digits, static_cast<int>(n.base));
    FUZZ_CHECK(Text::Show::show(*integer) == expected.get_str());
    mpz_class low = expected & ((mpz_class(1) << 64) - 1);
    FUZZ_CHECK(*word == static_cast<std::uint64_t>(mpz_get_ui(low.get_mpz_t())));
  }
  // strtod reads decimal and hexadecimal literals as the lexer writes them.
  if (n.base == 10 || n.base == 16) {
    FUZZ_CHECK(sameBits(Lex::numberToDouble(n), std::strtod(raw.c_str(), nullptr)));
    FUZZ_CHECK(sameBits(Lex::numberToFloat(n), std::strtof(raw.c_str(), nullptr)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::text(data, size);
  auto found = Lex::lexFront(s);
  if (!found) return 0;
  auto& [lexeme, rest] = *found;
  FUZZ_CHECK(rest.data() >= s.data() && rest.data() + rest.size() == s.data() + s.size());
  std::string_view front = Text::ParserCombinators::ReadP::dropSpaces(s);
  if (std::holds_alternative<Lex::EOF_>(lexeme.value)) {
    FUZZ_CHECK(front.empty() && rest.empty());
    return 0;
  }
  FUZZ_CHECK(rest.size() < front.size());
  // The lexer finds the same lexeme in the text it read, and nothing after it.
  std::string_view raw = front.substr(0, front.size() - rest.size());
  auto again = Lex::lexFront(raw);
  FUZZ_CHECK(again && again->first == lexeme && again->second.empty());
  if (auto n = std::get_if<Lex::Number>(&lexeme.value)) checkNumber(*n, std::string(raw));
  return 0;
}
