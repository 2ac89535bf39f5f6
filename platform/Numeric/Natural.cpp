/*
 * Implements natural arithmetic by letting Integer compute and then checking the sign. Results are
 * wrapped by the Natural constructors, which raise Underflow for a negative value, so most
 * operators need no test of their own. The compound assignments change value_ directly and bypass
 * that check, so they must keep it non-negative themselves.
 */
#include <Numeric/Natural.hpp>

namespace tarnik {

namespace Numeric::Natural {

namespace I = Data::Integer;
using Control::Exception::ArithException;

// Called from the constructors once value_ is set; a throw there means that no negative Natural
// comes into being.
void Natural::checkNonNegative() const {
  if (value_.sign() < 0) Control::Exception::throwArith(ArithException::Underflow);
}

std::optional<Natural> Natural::fromString(std::string_view text, int base) {
  // A minus sign is refused before parsing, so even "-0" gives nothing, and a negative number
  // cannot reach the constructor, which would throw instead.
  if (!text.empty() && text[0] == '-') return std::nullopt;
  if (auto v = Integer::fromString(text, base)) return Natural(std::move(*v));
  return std::nullopt;
}

Natural operator+(const Natural& a, const Natural& b) { return Natural(a.value_ + b.value_); }
// For 3 - 5 Integer gives -2, and the constructor turns that into Underflow.
Natural operator-(const Natural& a, const Natural& b) { return Natural(a.value_ - b.value_); }
Natural operator*(const Natural& a, const Natural& b) { return Natural(a.value_ * b.value_); }
Natural operator/(const Natural& a, const Natural& b) { return quot(a, b); }
Natural operator%(const Natural& a, const Natural& b) { return rem(a, b); }

Natural& Natural::operator+=(const Natural& b) {
  value_ += b.value_;
  return *this;
}

Natural& Natural::operator-=(const Natural& b) {
  // Compared before subtracting, so that a throw leaves the left operand as it was.
  if (value_ < b.value_) Control::Exception::throwArith(ArithException::Underflow);
  value_ -= b.value_;
  return *this;
}

Natural& Natural::operator*=(const Natural& b) {
  value_ *= b.value_;
  return *this;
}

Natural operator&(const Natural& a, const Natural& b) { return Natural(a.value_ & b.value_); }
Natural operator|(const Natural& a, const Natural& b) { return Natural(a.value_ | b.value_); }
Natural operator^(const Natural& a, const Natural& b) { return Natural(a.value_ ^ b.value_); }
Natural operator<<(const Natural& a, Int n) { return shiftL(a, n); }
Natural operator>>(const Natural& a, Int n) { return shiftR(a, n); }

Natural quot(const Natural& a, const Natural& b) { return Natural(I::quot(a.toInteger(), b.toInteger())); }
Natural rem(const Natural& a, const Natural& b) { return Natural(I::rem(a.toInteger(), b.toInteger())); }
// Rounding down and rounding toward zero differ just for negative quotients, so quot serves for
// both.
Natural div(const Natural& a, const Natural& b) { return quot(a, b); }
Natural mod(const Natural& a, const Natural& b) { return rem(a, b); }

QuotRem quotRem(const Natural& a, const Natural& b) {
  I::QuotRem r = I::quotRem(a.toInteger(), b.toInteger());
  return {Natural(std::move(r.quotient)), Natural(std::move(r.remainder))};
}

QuotRem divMod(const Natural& a, const Natural& b) { return quotRem(a, b); }

Natural negate(const Natural& a) { return Natural(-a.toInteger()); }
// The sign of a natural is not negative, so the constructor's check passes.
Natural signum(const Natural& a) { return Natural(a.toInteger().sign()); }

Natural pow(const Natural& a, Int e) { return Natural(I::pow(a.toInteger(), e)); }
Natural pow(const Natural& a, std::uint64_t e) { return Natural(I::pow(a.toInteger(), e)); }

Natural shiftL(const Natural& a, Int n) { return Natural(I::shiftL(a.toInteger(), n)); }
Natural shiftR(const Natural& a, Int n) { return Natural(I::shiftR(a.toInteger(), n)); }
Natural shift(const Natural& a, Int n) { return Natural(I::shift(a.toInteger(), n)); }
bool testBit(const Natural& a, Int i) { return I::testBit(a.toInteger(), i); }

}  // namespace Numeric::Natural

}  // namespace tarnik
