/*
 * Carries out the out-of-line work of Integer by handing its GMP values to the matching mpz
 * function. Most operations start from a fresh Integer, which is 0, and let GMP write the result
 * into it, so the operands stay as they were; the compound assignments write into their own value
 * instead. Divisors and shift amounts are checked before GMP sees them, and the operators for
 * division and shifts forward to the named functions to get those checks.
 */
#include <Data/Integer.hpp>

#include <ostream>

#include <memory>

namespace tarnik {

namespace Data::Integer {

using Control::Exception::ArithException;
using Control::Exception::throwArith;

namespace {

// GMP answers a zero divisor by trapping, which ends the process, so this has to run before the
// mpz call to give a catchable exception.
void checkDivisor(const Integer& b) {
  if (b.sign() == 0) throwArith(ArithException::DivideByZero);
}

// The amounts are cast to an unsigned bit count afterwards, where -1 would turn into an enormous
// shift.
void checkShift(Int n) {
  if (n < 0) throwArith(ArithException::Overflow);
}

bool isDigitOf(char c, int base) {
  // 99 lies above every base up to 36, so any other character is refused. 'f' and 'F' both give
  // 15: a digit in base 16, not in base 10.
  int v = c >= '0' && c <= '9' ? c - '0'
          : c >= 'a' && c <= 'z' ? c - 'a' + 10
          : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                 : 99;
  return v < base;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const Integer& a) { return os << a.toString(); }

// Initialises z_ itself, so it may run only on a value not yet initialised. GMP keeps the sign in
// the limb count: -5 arrives as magnitude 5 with negative set, and ends as one limb holding 5 with
// size -1.
void Integer::initWide(Word128 magnitude, bool negative) noexcept {
  mpz_init2(z_, 128);
  mp_limb_t* limbs = mpz_limbs_write(z_, 2);
  limbs[0] = static_cast<mp_limb_t>(magnitude);
  limbs[1] = static_cast<mp_limb_t>(magnitude >> 64);
  // Finishing drops the high limbs that are 0.
  mpz_limbs_finish(z_, negative ? -2 : 2);
}

bool detail::fitsWide(mpz_srcptr z, bool isSigned) noexcept {
  const int sign = mpz_sgn(z);
  if (sign == 0) return true;
  // Counts the bits of the magnitude, ignoring the sign: 2^127 and -2^127 both give 128.
  const std::size_t bits = mpz_sizeinbase(z, 2);
  if (!isSigned) return sign > 0 && bits <= 128;
  // -2^127 is the one value of 128 bits: its lowest set bit is its highest.
  return bits <= 127 || (sign < 0 && bits == 128 && mpz_scan1(z, 0) == 127);
}

std::string Integer::toString(int base) const {
  if (base < 2 || base > 36) Control::Exception::throwError("Data.Integer.toString: base must be from 2 to 36");
  // The size leaves out the sign and the final NUL, hence the 2, and may be one too large in some
  // bases, hence the cut below. For -255 in base 16 it is 2 + 2, and "-ff" keeps 3.
  std::string out(mpz_sizeinbase(z_, base) + 2, '\0');
  mpz_get_str(out.data(), base, z_);
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

std::optional<Integer> Integer::fromString(std::string_view text, int base) {
  std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
  if (base < 2 || base > 36 || digits.empty()) return std::nullopt;
  // GMP's parser skips white space, so "1 2" has to be refused here.
  for (char c : digits)
    if (!isDigitOf(c, base)) return std::nullopt;
  Integer r;
  // GMP needs a NUL at the end, which a string_view does not promise.
  mpz_set_str(r.z_, std::string(text).c_str(), base);
  return r;
}

Integer operator+(const Integer& a, const Integer& b) {
  Integer r;
  mpz_add(r.z_, a.z_, b.z_);
  return r;
}

Integer operator-(const Integer& a, const Integer& b) {
  Integer r;
  mpz_sub(r.z_, a.z_, b.z_);
  return r;
}

Integer operator*(const Integer& a, const Integer& b) {
  Integer r;
  mpz_mul(r.z_, a.z_, b.z_);
  return r;
}

Integer operator-(const Integer& a) {
  Integer r;
  mpz_neg(r.z_, a.z_);
  return r;
}

Integer operator/(const Integer& a, const Integer& b) { return quot(a, b); }
Integer operator%(const Integer& a, const Integer& b) { return rem(a, b); }

// GMP lets the output be an input too, so `a += a` works.
Integer& Integer::operator+=(const Integer& b) {
  mpz_add(z_, z_, b.z_);
  return *this;
}

Integer& Integer::operator-=(const Integer& b) {
  mpz_sub(z_, z_, b.z_);
  return *this;
}

Integer& Integer::operator*=(const Integer& b) {
  mpz_mul(z_, z_, b.z_);
  return *this;
}

Integer operator&(const Integer& a, const Integer& b) {
  Integer r;
  mpz_and(r.z_, a.z_, b.z_);
  return r;
}

Integer operator|(const Integer& a, const Integer& b) {
  Integer r;
  mpz_ior(r.z_, a.z_, b.z_);
  return r;
}

Integer operator^(const Integer& a, const Integer& b) {
  Integer r;
  mpz_xor(r.z_, a.z_, b.z_);
  return r;
}

Integer operator~(const Integer& a) {
  Integer r;
  mpz_com(r.z_, a.z_);
  return r;
}

Integer operator<<(const Integer& a, Int n) { return shiftL(a, n); }
Integer operator>>(const Integer& a, Int n) { return shiftR(a, n); }

Integer quot(const Integer& a, const Integer& b) {
  checkDivisor(b);
  Integer r;
  mpz_tdiv_q(r.mpz(), a.mpz(), b.mpz());
  return r;
}

Integer rem(const Integer& a, const Integer& b) {
  checkDivisor(b);
  Integer r;
  mpz_tdiv_r(r.mpz(), a.mpz(), b.mpz());
  return r;
}

// Rounds down where quot cuts toward zero: -7 by 2 gives -4 with mod 1, but quot -3 with rem -1.
Integer div(const Integer& a, const Integer& b) {
  checkDivisor(b);
  Integer r;
  mpz_fdiv_q(r.mpz(), a.mpz(), b.mpz());
  return r;
}

Integer mod(const Integer& a, const Integer& b) {
  checkDivisor(b);
  Integer r;
  mpz_fdiv_r(r.mpz(), a.mpz(), b.mpz());
  return r;
}

QuotRem quotRem(const Integer& a, const Integer& b) {
  checkDivisor(b);
  QuotRem r;
  mpz_tdiv_qr(r.quotient.mpz(), r.remainder.mpz(), a.mpz(), b.mpz());
  return r;
}

QuotRem divMod(const Integer& a, const Integer& b) {
  checkDivisor(b);
  QuotRem r;
  mpz_fdiv_qr(r.quotient.mpz(), r.remainder.mpz(), a.mpz(), b.mpz());
  return r;
}

Integer negate(const Integer& a) { return -a; }

Integer abs(const Integer& a) {
  Integer r;
  mpz_abs(r.mpz(), a.mpz());
  return r;
}

Integer signum(const Integer& a) { return Integer(a.sign()); }

Integer pow(const Integer& a, Int e) {
  if (e < 0) Control::Exception::throwError("Negative exponent");
  // The cast picks the unsigned overload; without it this function would call itself.
  return pow(a, static_cast<std::uint64_t>(e));
}

Integer pow(const Integer& a, std::uint64_t e) {
  Integer r;
  mpz_pow_ui(r.mpz(), a.mpz(), e);
  return r;
}

Integer powPastWord(const Integer& a, bool oddExponent) {
  // Relies on the exponent being positive: 0 to the power 0 would be 1.
  if (a == 0 || a == 1) return a;
  if (a == -1) return oddExponent ? a : Integer(1);
  throwArith(ArithException::Overflow);
}

Integer shiftL(const Integer& a, Int n) {
  checkShift(n);
  Integer r;
  mpz_mul_2exp(r.mpz(), a.mpz(), static_cast<mp_bitcnt_t>(n));
  return r;
}

// Floor division matches an arithmetic shift: -5 by 1 gives -3, and -1 stays -1.
Integer shiftR(const Integer& a, Int n) {
  checkShift(n);
  Integer r;
  mpz_fdiv_q_2exp(r.mpz(), a.mpz(), static_cast<mp_bitcnt_t>(n));
  return r;
}

// The smallest Int has no positive counterpart, so negating it would overflow; the largest Int
// stands in for it.
Integer shift(const Integer& a, Int n) {
  if (n >= 0) return shiftL(a, n);
  // Shifting right by more than any value's width gives 0 or -1 alike.
  return shiftR(a, n == std::numeric_limits<Int>::min() ? std::numeric_limits<Int>::max() : -n);
}

bool testBit(const Integer& a, Int i) {
  checkShift(i);
  return mpz_tstbit(a.mpz(), static_cast<mp_bitcnt_t>(i)) != 0;
}

}  // namespace Data::Integer

}  // namespace tarnik
