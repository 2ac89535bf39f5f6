// A digit read as a character scaled into a price: a char is a character
// code ('3' is 51), not a number, so it is refused. Integers of every width
// mix in exactly, the 128-bit ones too, and are targets of the rounding and
// bounded conversions, also in strict C++20 (-std=c++20, the package files'
// flags, which these checks compile with), where the standard library does
// not count them as integral.
// Expect: Scientific' and 'char')
#include <Data/Integer.hpp>
#include <Data/Scientific.hpp>
#include <Numeric/Natural.hpp>

#include <optional>

namespace SC = tarnik::Data::Scientific;
namespace I = tarnik::Data::Integer;
using I::Int128;
using I::Word128;

int main() {
  SC::Scientific price = SC::scientific(1999, -2);
  const Word128 most = ~Word128{0};
  const Int128 least = -(Int128{1} << 100);
  SC::Scientific sum = price * most + least - price / Int128{4} + (most - price);
  bool ordered = sum > least && most >= sum && least != sum;
  Int128 whole = SC::round<Int128>(sum) + SC::floor<Int128>(price) + SC::ceiling<Int128>(price) +
                 SC::truncate<Int128>(price) + SC::properFraction<Int128>(price).first;
  std::optional<Word128> cents = SC::toBoundedInteger<Word128>(price * 100);
  std::optional<Int128> negative = SC::toBoundedInteger<Int128>(-price * 100);
  I::Integer exact = I::Integer(whole) + most;
  Word128 wrapped = I::fromInteger<Word128>(exact) + SC::floor<Word128>(price);
  std::optional<Int128> fits = I::toIntegralSized<Int128>(exact);
  tarnik::Numeric::Natural::Natural natural(most);
  char digit = '3';
#ifndef TARNIK_FIXTURE_FIXED
  SC::Scientific taxed = price * digit;  // refused here
#else
  SC::Scientific taxed = price * (digit - '0');
#endif
  return ordered && cents && negative && wrapped != 0 && !fits && natural > least && taxed > 59 ? 0 : 1;
}
