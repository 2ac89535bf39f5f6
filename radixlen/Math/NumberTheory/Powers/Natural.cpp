/*
 * Computes powers of naturals in an Integer accumulator through the shared squaring routine, then
 * moves the result into a Natural.
 */
#include <Math/NumberTheory/Powers/Natural.hpp>

#include <Math/NumberTheory/Powers/Integer.hpp>

namespace tarnik {

namespace Math::NumberTheory::Powers::Natural {

Natural naturalPower(const Natural& b, Int e) {
  if (e < 0) Control::Exception::throwError("Negative exponent");
  return naturalWordPower(b, static_cast<std::uint64_t>(e));
}

Natural naturalWordPower(const Natural& b, std::uint64_t e) {
  Data::Integer::Integer r(1);
  // Zero has no set bit to end that loop, so r keeps its 1.
  if (e != 0) Integer::powerBySquaring(r.mpz(), b.mpz(), e);
  return Natural(std::move(r));
}

}  // namespace Math::NumberTheory::Powers::Natural

}  // namespace tarnik
