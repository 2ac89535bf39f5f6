#pragma once
// Powers of naturals with machine-sized exponents, by repeated squaring.

#include <cstdint>

#include <Numeric/Natural.hpp>

namespace tarnik {

namespace Math::NumberTheory::Powers::Natural {

using Data::Int::Int;
using Numeric::Natural::Natural;

// b^e; 1 when e is 0, whatever b. A negative e raises "Negative exponent".
Natural naturalPower(const Natural& b, Int e);
// b^e for a word exponent; 1 when e is 0.
Natural naturalWordPower(const Natural& b, std::uint64_t e);

}  // namespace Math::NumberTheory::Powers::Natural

}  // namespace tarnik
