#pragma once
// Powers of integers with machine-sized exponents, by repeated squaring.

#include <cstdint>

#include <Data/Integer.hpp>

namespace tarnik {

namespace Math::NumberTheory::Powers::Integer {

using Data::Int::Int;
using Data::Integer::Integer;

// b^e; 1 when e is 0, whatever b. A negative e raises "Negative exponent".
Integer integerPower(const Integer& b, Int e);
// b^e for a word exponent; 1 when e is 0.
Integer integerWordPower(const Integer& b, std::uint64_t e);

// r = x^y for y >= 1 on GMP values (the step both power modules share):
// square until the lowest set bit of y, then carry the product of the
// squares that belong to set bits.
void powerBySquaring(mpz_ptr r, mpz_srcptr x, std::uint64_t y);

}  // namespace Math::NumberTheory::Powers::Integer

}  // namespace tarnik
