#pragma once
// Natural numbers of any size: integers that are never negative.
//
// Every operation that would give a value below zero (subtracting a larger
// number, negating a positive one, making a natural from a negative value)
// raises `Underflow` instead. Otherwise as `Data::Integer::Integer`, whose
// value a natural holds.

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <Data/Integer.hpp>

namespace tarnik {

namespace Numeric::Natural {

using Data::Integer::AnyFixedInt;
using Data::Int::Int;
using Data::Integer::Integer;

class Natural {
 public:
  Natural() noexcept = default;
  // `Underflow` for a negative value.
  template <AnyFixedInt T>
  Natural(T v) : value_(v) {  // NOLINT: a literal is a natural, as in `n < 10`
    // numeric_limits, which knows the 128-bit types in every mode.
    if constexpr (std::numeric_limits<T>::is_signed) checkNonNegative();
  }
  explicit Natural(const Integer& v) : value_(v) { checkNonNegative(); }
  explicit Natural(Integer&& v) : value_(std::move(v)) { checkNonNegative(); }

  const Integer& toInteger() const noexcept { return value_; }
  mpz_srcptr mpz() const noexcept { return value_.mpz(); }

  // Digits in a base from 2 to 36 (lower-case letters).
  std::string toString(int base = 10) const { return value_.toString(base); }
  // One or more digits of the base, nothing else.
  static std::optional<Natural> fromString(std::string_view text, int base = 10);
  // Decimal digits, as `toString()` gives them.
  friend std::ostream& operator<<(std::ostream& os, const Natural& a) { return os << a.value_; }

  friend bool operator==(const Natural& a, const Natural& b) noexcept { return a.value_ == b.value_; }
  friend std::strong_ordering operator<=>(const Natural& a, const Natural& b) noexcept {
    return a.value_ <=> b.value_;
  }
  template <AnyFixedInt T>
  friend bool operator==(const Natural& a, T b) noexcept {
    return a.value_ == b;
  }
  template <AnyFixedInt T>
  friend std::strong_ordering operator<=>(const Natural& a, T b) noexcept {
    return a.value_ <=> b;
  }

  friend Natural operator+(const Natural& a, const Natural& b);
  // `Underflow` when b > a.
  friend Natural operator-(const Natural& a, const Natural& b);
  friend Natural operator*(const Natural& a, const Natural& b);
  // `quot` and `rem` (the same as `div` and `mod` for naturals).
  friend Natural operator/(const Natural& a, const Natural& b);
  friend Natural operator%(const Natural& a, const Natural& b);
  Natural& operator+=(const Natural& b);
  Natural& operator-=(const Natural& b);
  Natural& operator*=(const Natural& b);

  friend Natural operator&(const Natural& a, const Natural& b);
  friend Natural operator|(const Natural& a, const Natural& b);
  friend Natural operator^(const Natural& a, const Natural& b);
  friend Natural operator<<(const Natural& a, Int n);
  friend Natural operator>>(const Natural& a, Int n);

 private:
  void checkNonNegative() const;

  Integer value_;
};

struct QuotRem {
  Natural quotient;
  Natural remainder;
  bool operator==(const QuotRem&) const = default;
};

// Division of naturals: truncating and flooring agree. A zero divisor raises
// `DivideByZero`.
Natural quot(const Natural& a, const Natural& b);
Natural rem(const Natural& a, const Natural& b);
Natural div(const Natural& a, const Natural& b);
Natural mod(const Natural& a, const Natural& b);
QuotRem quotRem(const Natural& a, const Natural& b);
QuotRem divMod(const Natural& a, const Natural& b);

// 0 for 0; `Underflow` for any other value.
Natural negate(const Natural& a);
Natural signum(const Natural& a);

// a^e; a negative exponent raises the error "Negative exponent".
Natural pow(const Natural& a, Int e);
Natural pow(const Natural& a, std::uint64_t e);
// Any other integer exponent, as the form of its signedness (see Integer's).
template <std::integral N>
  requires(!std::same_as<N, Int> && !std::same_as<N, std::uint64_t>)
Natural pow(const Natural& a, N e) {
  if constexpr (std::is_signed_v<N>) return Numeric::Natural::pow(a, Int(e));
  else return Numeric::Natural::pow(a, std::uint64_t(e));
}

// Shifts by a non-negative amount; a negative amount raises `Overflow`.
Natural shiftL(const Natural& a, Int n);
Natural shiftR(const Natural& a, Int n);
Natural shift(const Natural& a, Int n);
bool testBit(const Natural& a, Int i);

// The value modulo 2^width of T.
template <AnyFixedInt T>
T fromNatural(const Natural& a) noexcept {
  return Data::Integer::fromInteger<T>(a.toInteger());
}

// The value as a T when it fits.
template <AnyFixedInt T>
std::optional<T> toIntegralSized(const Natural& a) noexcept {
  return Data::Integer::toIntegralSized<T>(a.toInteger());
}

// The value as a T; `Overflow` when it does not fit.
template <AnyFixedInt T>
T checkedFromNatural(const Natural& a) {
  return Data::Integer::checkedFromInteger<T>(a.toInteger());
}

}  // namespace Numeric::Natural

// The instances of the interfaces, as those of `Integer`.

namespace Text::Show {
template <>
struct Show<Numeric::Natural::Natural> : ShowDefaults<Numeric::Natural::Natural> {
  static void showsPrec(Int d, const Numeric::Natural::Natural& x, std::string& out) {
    showInteger(d, x.toInteger(), out);
  }
};
}  // namespace Text::Show

namespace Text::Read {
template <>
struct Read<Numeric::Natural::Natural> : ReadDefaults<Numeric::Natural::Natural> {
  static ReadPrec<Numeric::Natural::Natural> readPrec() { return readNatural(); }
};
}  // namespace Text::Read

namespace Data::Hashable {
template <>
struct Hashable<Numeric::Natural::Natural> {
  static Int hash(const Numeric::Natural::Natural& n) { return hashInteger(n.toInteger()); }
  static Int hashWithSalt(Int salt, const Numeric::Natural::Natural& n) { return hashIntegerWithSalt(salt, n.toInteger()); }
};
}  // namespace Data::Hashable

namespace Control::DeepSeq {
template <>
struct NFData<Numeric::Natural::Natural> : Evaluated {};
}  // namespace Control::DeepSeq

namespace Data::Enum {
template <>
struct Enum<Numeric::Natural::Natural> {
  using Natural = Numeric::Natural::Natural;
  using Integer = Data::Integer::Integer;
  using Enumeration = Data::Integer::Enumeration<Natural>;
  static Natural succ(const Natural& x) { return x + Natural(1); }
  static Natural pred(const Natural& x) { return x - Natural(1); }
  static Natural toEnum(Int n) { return Natural(n); }
  static Int fromEnum(const Natural& x) {
    if (auto n = Numeric::Natural::toIntegralSized<Int>(x)) return *n;
    throwValueOutsideInt("Natural", x.toInteger());
  }
  static Enumeration enumFrom(const Natural& x) { return {x.toInteger(), 1, std::nullopt}; }
  static Enumeration enumFromThen(const Natural& x, const Natural& y) {
    if (y >= x) return {x.toInteger(), y.toInteger() - x.toInteger(), std::nullopt};
    return {x.toInteger(), y.toInteger() - x.toInteger(), Integer(0)};
  }
  static Enumeration enumFromTo(const Natural& x, const Natural& y) { return {x.toInteger(), 1, y.toInteger()}; }
  static Enumeration enumFromThenTo(const Natural& x, const Natural& y, const Natural& z) {
    return {x.toInteger(), y.toInteger() - x.toInteger(), z.toInteger()};
  }
};
}  // namespace Data::Enum

}  // namespace tarnik
