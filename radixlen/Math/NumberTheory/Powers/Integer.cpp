/*
 * Rejects negative exponents, then computes the power by repeated squaring, answering exponent
 * zero without entering the loop.
 */
#include <Math/NumberTheory/Powers/Integer.hpp>

namespace tarnik {

namespace Math::NumberTheory::Powers::Integer {

void powerBySquaring(mpz_ptr r, mpz_srcptr x, std::uint64_t y) {
  Integer sq(x);
  mpz_ptr s = sq.mpz();
  // For y = 6 this leaves s = x^2, y = 3; then z = x^2, s = x^4, y = 1, giving r = x^6.
  for (; y % 2 == 0; y /= 2) mpz_mul(s, s, s);
  if (y == 1) {
    mpz_swap(r, s);
    return;
  }
  Integer acc(s);
  mpz_ptr z = acc.mpz();
  mpz_mul(s, s, s);
  y /= 2;
  for (;;) {
    for (; y % 2 == 0; y /= 2) mpz_mul(s, s, s);
    if (y == 1) {
      mpz_mul(r, s, z);
      return;
    }
    mpz_mul(z, s, z);
    mpz_mul(s, s, s);
    y /= 2;
  }
}


Integer integerPower(const Integer& b, Int e) {
  if (e < 0) Control::Exception::throwError("Negative exponent");
  return integerWordPower(b, static_cast<std::uint64_t>(e));
}

Integer integerWordPower(const Integer& b, std::uint64_t e) {
  Integer r(1);
  // A zero y would never leave the first squaring loop.
  if (e != 0) powerBySquaring(r.mpz(), b.mpz(), e);
  return r;
}

}  // namespace Math::NumberTheory::Powers::Integer

}  // namespace tarnik
