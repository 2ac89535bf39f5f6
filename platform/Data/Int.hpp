#pragma once
// Signed integer types and the platform's 64-bit integer arithmetic: wrapping
// operations, operations that report overflow, and divisions and shifts that
// raise the arithmetic errors instead of trapping.

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Int {

using Int = std::int64_t;
using Int8 = std::int8_t;
using Int16 = std::int16_t;
using Int32 = std::int32_t;
using Int64 = std::int64_t;

// A result with the flag telling whether the exact result did not fit.
template <class T>
struct Overflowing {
  T value;
  bool overflow;
  bool operator==(const Overflowing&) const = default;
};

template <class T>
concept FixedInt = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// The fixed-width types that the interfaces treat as numbers: the integral
// types other than `bool` and the character types.
template <class T>
concept MachineInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// Wrapping arithmetic: the result modulo 2^width, never undefined.
template <FixedInt T>
constexpr T wrappingAdd(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}
template <FixedInt T>
constexpr T wrappingSub(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
}
template <FixedInt T>
constexpr T wrappingMul(T a, T b) noexcept {
  using U = std::make_unsigned_t<T>;
  // Promote through unsigned long long so that narrow types never overflow int.
  return static_cast<T>(static_cast<U>(static_cast<unsigned long long>(static_cast<U>(a)) *
                                       static_cast<unsigned long long>(static_cast<U>(b))));
}
template <FixedInt T>
constexpr T wrappingNegate(T a) noexcept {
  return tarnik::Data::Int::wrappingSub(T{0}, a);
}

// The wrapped result with an overflow flag.
template <FixedInt T>
constexpr Overflowing<T> addOverflow(T a, T b) noexcept {
  T r{};
  bool o = __builtin_add_overflow(a, b, &r);
  return {r, o};
}
template <FixedInt T>
constexpr Overflowing<T> subOverflow(T a, T b) noexcept {
  T r{};
  bool o = __builtin_sub_overflow(a, b, &r);
  return {r, o};
}
template <FixedInt T>
constexpr Overflowing<T> mulOverflow(T a, T b) noexcept {
  T r{};
  bool o = __builtin_mul_overflow(a, b, &r);
  return {r, o};
}

// Checked arithmetic: the exact result or the overflow error.
template <FixedInt T>
constexpr T checkedAdd(T a, T b) {
  auto [r, o] = tarnik::Data::Int::addOverflow(a, b);
  if (o) Control::Exception::throwArith(Control::Exception::ArithException::Overflow);
  return r;
}
template <FixedInt T>
constexpr T checkedSub(T a, T b) {
  auto [r, o] = tarnik::Data::Int::subOverflow(a, b);
  if (o) Control::Exception::throwArith(Control::Exception::ArithException::Overflow);
  return r;
}
template <FixedInt T>
constexpr T checkedMul(T a, T b) {
  auto [r, o] = tarnik::Data::Int::mulOverflow(a, b);
  if (o) Control::Exception::throwArith(Control::Exception::ArithException::Overflow);
  return r;
}

namespace detail {
template <FixedInt T>
constexpr void checkDivisor(T a, T b) {
  if (b == 0) Control::Exception::throwArith(Control::Exception::ArithException::DivideByZero);
  if constexpr (std::is_signed_v<T>) {
    if (b == -1 && a == std::numeric_limits<T>::min())
      Control::Exception::throwArith(Control::Exception::ArithException::Overflow);
  }
}
template <FixedInt T>
constexpr void checkNonZero(T b) {
  if (b == 0) Control::Exception::throwArith(Control::Exception::ArithException::DivideByZero);
}
}  // namespace detail

// Truncating division: rounds toward zero.
template <FixedInt T>
constexpr T quot(T a, T b) {
  detail::checkDivisor(a, b);
  return static_cast<T>(a / b);
}
// Remainder of truncating division, with the sign of the dividend.
// The remainder of the smallest value by -1 is 0, not an overflow.
template <FixedInt T>
constexpr T rem(T a, T b) {
  detail::checkNonZero(b);
  if constexpr (std::is_signed_v<T>) {
    if (b == -1) return 0;
  }
  return static_cast<T>(a % b);
}
// Floor division: rounds toward negative infinity.
template <FixedInt T>
constexpr T div(T a, T b) {
  detail::checkDivisor(a, b);
  T q = static_cast<T>(a / b);
  if constexpr (std::is_signed_v<T>) {
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  }
  return q;
}
// Modulo of floor division, with the sign of the divisor.
template <FixedInt T>
constexpr T mod(T a, T b) {
  detail::checkNonZero(b);
  if constexpr (std::is_signed_v<T>) {
    if (b == -1) return 0;
    T r = static_cast<T>(a % b);
    if (r != 0 && ((r < 0) != (b < 0))) r = static_cast<T>(r + b);
    return r;
  } else {
    return static_cast<T>(a % b);
  }
}

template <FixedInt T>
struct QuotRem {
  T quotient;
  T remainder;
  bool operator==(const QuotRem&) const = default;
};
template <FixedInt T>
constexpr QuotRem<T> quotRem(T a, T b) {
  return {tarnik::Data::Int::quot(a, b), tarnik::Data::Int::rem(a, b)};
}
template <FixedInt T>
constexpr QuotRem<T> divMod(T a, T b) {
  return {tarnik::Data::Int::div(a, b), tarnik::Data::Int::mod(a, b)};
}

// Shifts by any non-negative amount: bits shifted past the width are gone.
// A negative amount raises the overflow error.
template <FixedInt T>
constexpr T shiftL(T x, Int n) {
  if (n < 0) Control::Exception::throwArith(Control::Exception::ArithException::Overflow);
  using U = std::make_unsigned_t<T>;
  if (n >= std::numeric_limits<U>::digits) return 0;
  return static_cast<T>(static_cast<U>(static_cast<U>(x) << n));
}
// Arithmetic for signed types (the sign fills in), logical for unsigned ones.
template <FixedInt T>
constexpr T shiftR(T x, Int n) {
  if (n < 0) Control::Exception::throwArith(Control::Exception::ArithException::Overflow);
  using U = std::make_unsigned_t<T>;
  if (n >= std::numeric_limits<U>::digits) return (std::is_signed_v<T> && x < 0) ? T(-1) : T(0);
  return static_cast<T>(x >> n);
}
// A positive amount shifts left, a negative one right.
template <FixedInt T>
constexpr T shift(T x, Int n) {
  if (n >= 0) return tarnik::Data::Int::shiftL(x, n);
  return n == std::numeric_limits<Int>::min() ? tarnik::Data::Int::shiftR(x, std::numeric_limits<Int>::max()) : tarnik::Data::Int::shiftR(x, -n);
}

}  // namespace Data::Int

}  // namespace tarnik
