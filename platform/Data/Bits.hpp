#pragma once
// Bitwise operations on the fixed-width integer types: the interfaces `Bits`
// and `FiniteBits`, with free functions that dispatch to them.
//
// Bit operations see a signed value as its two's-complement pattern. Shifts
// follow Data.Int: shifting by the width or more gives 0 (or -1 for a
// negative value shifted right) and a negative amount raises the overflow
// error; `shift` and `rotate` take a signed amount (negative goes right).
// Bit indices outside the width name no bit: `bit` gives 0 and `testBit`
// false for them.

#include <bit>
#include <limits>
#include <optional>
#include <type_traits>

#include <Data/Int.hpp>

namespace tarnik {

namespace Data::Bits {

using Data::Int::Int;

template <class T>
struct Bits;
template <class T>
struct FiniteBits;

template <Data::Int::FixedInt T>
struct Bits<T> {
  using U = std::make_unsigned_t<T>;
  static constexpr Int width = std::numeric_limits<U>::digits;

  static constexpr T opDotAmpDot(T a, T b) noexcept { return static_cast<T>(a & b); }
  static constexpr T opDotBarDot(T a, T b) noexcept { return static_cast<T>(a | b); }
  static constexpr T xor_(T a, T b) noexcept { return static_cast<T>(a ^ b); }
  static constexpr T complement(T a) noexcept { return static_cast<T>(~a); }
  static constexpr T zeroBits() noexcept { return T{0}; }
  static constexpr T bit(Int i) noexcept { return (i < 0 || i >= width) ? T{0} : static_cast<T>(U{1} << i); }
  static constexpr T setBit(T x, Int i) noexcept { return static_cast<T>(x | bit(i)); }
  static constexpr T clearBit(T x, Int i) noexcept { return static_cast<T>(x & ~bit(i)); }
  static constexpr T complementBit(T x, Int i) noexcept { return static_cast<T>(x ^ bit(i)); }
  static constexpr bool testBit(T x, Int i) noexcept { return (x & bit(i)) != 0; }
  static constexpr std::optional<Int> bitSizeMaybe() noexcept { return width; }
  static constexpr Int bitSize() noexcept { return width; }
  static constexpr bool isSigned() noexcept { return std::is_signed_v<T>; }

  static constexpr T shift(T x, Int n) { return Data::Int::shift(x, n); }
  static constexpr T shiftL(T x, Int n) { return Data::Int::shiftL(x, n); }
  static constexpr T shiftR(T x, Int n) { return Data::Int::shiftR(x, n); }
  // The caller keeps 0 <= n < width.
  static constexpr T unsafeShiftL(T x, Int n) noexcept { return static_cast<T>(static_cast<U>(static_cast<U>(x) << n)); }
  static constexpr T unsafeShiftR(T x, Int n) noexcept { return static_cast<T>(x >> n); }

  // Rotation by n modulo the width; a negative n rotates right.
  static constexpr T rotate(T x, Int n) noexcept {
    return static_cast<T>(std::rotl(static_cast<U>(x), static_cast<int>(n % width)));
  }
  static constexpr T rotateL(T x, Int n) noexcept { return rotate(x, n); }
  static constexpr T rotateR(T x, Int n) noexcept { return rotate(x, -(n % width)); }

  static constexpr Int popCount(T x) noexcept { return std::popcount(static_cast<U>(x)); }
};

template <Data::Int::FixedInt T>
struct FiniteBits<T> {
  using U = std::make_unsigned_t<T>;
  static constexpr Int finiteBitSize() noexcept { return std::numeric_limits<U>::digits; }
  static constexpr Int countLeadingZeros(T x) noexcept { return std::countl_zero(static_cast<U>(x)); }
  static constexpr Int countTrailingZeros(T x) noexcept { return std::countr_zero(static_cast<U>(x)); }
};

template <class T>
concept IsBits = requires(T x, Int i) {
  { Bits<T>::popCount(x) } -> std::same_as<Int>;
  { Bits<T>::testBit(x, i) } -> std::same_as<bool>;
};

template <IsBits T>
constexpr T complement(T x) {
  return Bits<T>::complement(x);
}
template <IsBits T>
constexpr T xor_(T a, T b) {
  return Bits<T>::xor_(a, b);
}
template <IsBits T>
constexpr T bit(Int i) {
  return Bits<T>::bit(i);
}
template <IsBits T>
constexpr T setBit(T x, Int i) {
  return Bits<T>::setBit(x, i);
}
template <IsBits T>
constexpr T clearBit(T x, Int i) {
  return Bits<T>::clearBit(x, i);
}
template <IsBits T>
constexpr bool testBit(T x, Int i) {
  return Bits<T>::testBit(x, i);
}
template <IsBits T>
constexpr T shift(T x, Int n) {
  return Bits<T>::shift(x, n);
}
template <IsBits T>
constexpr T shiftL(T x, Int n) {
  return Bits<T>::shiftL(x, n);
}
template <IsBits T>
constexpr T shiftR(T x, Int n) {
  return Bits<T>::shiftR(x, n);
}
template <IsBits T>
constexpr T unsafeShiftL(T x, Int n) {
  return Bits<T>::unsafeShiftL(x, n);
}
template <IsBits T>
constexpr T unsafeShiftR(T x, Int n) {
  return Bits<T>::unsafeShiftR(x, n);
}
template <IsBits T>
constexpr T rotate(T x, Int n) {
  return Bits<T>::rotate(x, n);
}
template <IsBits T>
constexpr T rotateL(T x, Int n) {
  return Bits<T>::rotateL(x, n);
}
template <IsBits T>
constexpr T rotateR(T x, Int n) {
  return Bits<T>::rotateR(x, n);
}
template <IsBits T>
constexpr Int popCount(T x) {
  return Bits<T>::popCount(x);
}
template <class T>
constexpr Int finiteBitSize() {
  return FiniteBits<T>::finiteBitSize();
}
template <class T>
constexpr Int countLeadingZeros(T x) {
  return FiniteBits<T>::countLeadingZeros(x);
}
template <class T>
constexpr Int countTrailingZeros(T x) {
  return FiniteBits<T>::countTrailingZeros(x);
}

}  // namespace Data::Bits

}  // namespace tarnik
