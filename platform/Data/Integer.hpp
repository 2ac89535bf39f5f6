#pragma once
// Integers of any size, on GMP.
//
// `Integer` is a value type: copies are independent, a moved-from value is 0.
// Arithmetic never overflows; divisions by zero raise `DivideByZero`.
// Conversions to the fixed-width types, the 128-bit ones included, come in
// three forms: `fromInteger` wraps modulo 2^width (as the fixed-width
// arithmetic does), `toIntegralSized` gives nothing when the value does not
// fit, and `checkedFromInteger` raises `Overflow` then.

#include <gmp.h>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <Control/DeepSeq.hpp>
#include <Control/Exception.hpp>
#include <Data/Enum.hpp>
#include <Data/Hashable.hpp>
#include <Data/Int.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Integer {

using Data::Int::FixedInt;
using Data::Int::Int;

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Word128;

// The 128-bit types. C++'s strict mode (-std=c++20, what the package files
// give) does not count them as integral, so they are named on their own.
template <class T>
concept WideFixedInt = std::same_as<T, Int128> || std::same_as<T, Word128>;
// Every fixed-width integer type, in every mode: what an Integer converts
// from and to.
template <class T>
concept AnyFixedInt = FixedInt<T> || WideFixedInt<T>;

class Integer {
 public:
  Integer() noexcept { mpz_init(z_); }
  template <AnyFixedInt T>
  Integer(T v) noexcept {  // NOLINT: exact, so implicit
    if constexpr (std::same_as<T, Int128>)
      initWide(v < 0 ? Word128{0} - static_cast<Word128>(v) : static_cast<Word128>(v), v < 0);
    else if constexpr (std::same_as<T, Word128>)
      initWide(v, false);
    else if constexpr (std::is_signed_v<T>)
      mpz_init_set_si(z_, static_cast<long>(v));
    else
      mpz_init_set_ui(z_, static_cast<unsigned long>(v));
  }
  // A copy of a GMP value.
  explicit Integer(mpz_srcptr v) { mpz_init_set(z_, v); }
  Integer(const Integer& o) { mpz_init_set(z_, o.z_); }
  Integer(Integer&& o) noexcept {
    *z_ = *o.z_;
    mpz_init(o.z_);
  }
  Integer& operator=(const Integer& o) {
    mpz_set(z_, o.z_);
    return *this;
  }
  Integer& operator=(Integer&& o) noexcept {
    mpz_swap(z_, o.z_);
    return *this;
  }
  ~Integer() { mpz_clear(z_); }

  // The GMP value, for code that computes with GMP directly.
  mpz_srcptr mpz() const noexcept { return z_; }
  mpz_ptr mpz() noexcept { return z_; }

  // -1, 0 or 1.
  int sign() const noexcept { return mpz_sgn(z_); }

  // Digits in a base from 2 to 36 (lower-case letters), '-' before a
  // negative value.
  std::string toString(int base = 10) const;
  // One optional '-' and one or more digits of the base, nothing else.
  static std::optional<Integer> fromString(std::string_view text, int base = 10);
  // Decimal digits, as `toString()` gives them.
  friend std::ostream& operator<<(std::ostream& os, const Integer& a);

  friend bool operator==(const Integer& a, const Integer& b) noexcept { return mpz_cmp(a.z_, b.z_) == 0; }
  friend std::strong_ordering operator<=>(const Integer& a, const Integer& b) noexcept {
    return mpz_cmp(a.z_, b.z_) <=> 0;
  }
  // Comparisons with fixed-width values, without building an Integer up to
  // 64 bits.
  template <AnyFixedInt T>
  friend bool operator==(const Integer& a, T b) noexcept {
    return a.compareFixed(b) == 0;
  }
  template <AnyFixedInt T>
  friend std::strong_ordering operator<=>(const Integer& a, T b) noexcept {
    return a.compareFixed(b) <=> 0;
  }

  friend Integer operator+(const Integer& a, const Integer& b);
  friend Integer operator-(const Integer& a, const Integer& b);
  friend Integer operator*(const Integer& a, const Integer& b);
  friend Integer operator-(const Integer& a);
  // Truncating, as C++ divides: `quot` and `rem`.
  friend Integer operator/(const Integer& a, const Integer& b);
  friend Integer operator%(const Integer& a, const Integer& b);
  Integer& operator+=(const Integer& b);
  Integer& operator-=(const Integer& b);
  Integer& operator*=(const Integer& b);

  // Bitwise operations on the two's-complement form (infinitely many sign
  // bits); shifts right round toward negative infinity.
  friend Integer operator&(const Integer& a, const Integer& b);
  friend Integer operator|(const Integer& a, const Integer& b);
  friend Integer operator^(const Integer& a, const Integer& b);
  friend Integer operator~(const Integer& a);
  friend Integer operator<<(const Integer& a, Int n);
  friend Integer operator>>(const Integer& a, Int n);

 private:
  // The value of the magnitude, negated when asked.
  void initWide(Word128 magnitude, bool negative) noexcept;

  template <AnyFixedInt T>
  int compareFixed(T b) const noexcept {
    if constexpr (WideFixedInt<T>)
      return mpz_cmp(z_, Integer(b).z_);
    else if constexpr (std::is_signed_v<T>)
      return mpz_cmp_si(z_, static_cast<long>(b));
    else
      return mpz_cmp_ui(z_, static_cast<unsigned long>(b));
  }

  mpz_t z_;
};

struct QuotRem {
  Integer quotient;
  Integer remainder;
  bool operator==(const QuotRem&) const = default;
};

// Truncating division (toward zero) and its remainder, with the sign of the
// dividend; flooring division (toward negative infinity) and its modulus,
// with the sign of the divisor. A zero divisor raises `DivideByZero`.
Integer quot(const Integer& a, const Integer& b);
Integer rem(const Integer& a, const Integer& b);
Integer div(const Integer& a, const Integer& b);
Integer mod(const Integer& a, const Integer& b);
QuotRem quotRem(const Integer& a, const Integer& b);
QuotRem divMod(const Integer& a, const Integer& b);

Integer negate(const Integer& a);
Integer abs(const Integer& a);
// -1, 0 or 1.
Integer signum(const Integer& a);

// a^e; a negative exponent raises the error "Negative exponent".
Integer pow(const Integer& a, Int e);
Integer pow(const Integer& a, std::uint64_t e);
// a^e for an exponent past 2^64 - 1: 0, 1 or -1 (by the exponent's
// parity); any other base raises `Overflow`, a power no memory holds.
Integer powPastWord(const Integer& a, bool oddExponent);
// Any other integer exponent, as the form of its signedness: a literal
// (`pow(x, 30)`) would fit both forms above alike.
template <AnyFixedInt N>
  requires(!std::same_as<N, Int> && !std::same_as<N, std::uint64_t>)
Integer pow(const Integer& a, N e) {
  if constexpr (WideFixedInt<N>) {
    if constexpr (std::same_as<N, Int128>)
      if (e < 0) return Data::Integer::pow(a, Int{-1});  // the negative exponent's error
    if (e <= N(UINT64_MAX)) return Data::Integer::pow(a, std::uint64_t(e));
    return Data::Integer::powPastWord(a, (e & 1) != 0);
  } else if constexpr (std::is_signed_v<N>) {
    return Data::Integer::pow(a, Int(e));
  } else {
    return Data::Integer::pow(a, std::uint64_t(e));
  }
}

// Shifts by a non-negative amount; a negative amount raises `Overflow`.
Integer shiftL(const Integer& a, Int n);
Integer shiftR(const Integer& a, Int n);
// A positive amount shifts left, a negative one right.
Integer shift(const Integer& a, Int n);
// Bit i of the two's-complement form; a negative index raises `Overflow`.
bool testBit(const Integer& a, Int i);

// The value modulo 2^width of T, as the fixed-width arithmetic wraps.
template <AnyFixedInt T>
T fromInteger(const Integer& a) noexcept {
  mpz_srcptr z = a.mpz();
  static_assert(GMP_NUMB_BITS == 64);
  if constexpr (WideFixedInt<T>) {
    // A limb past the value's size reads as 0.
    Word128 low = mpz_getlimbn(z, 0) | static_cast<Word128>(mpz_getlimbn(z, 1)) << 64;
    if (mpz_sgn(z) < 0) low = 0 - low;
    return static_cast<T>(low);
  } else {
    std::uint64_t low = mpz_size(z) == 0 ? 0 : mpz_getlimbn(z, 0);
    if (mpz_sgn(z) < 0) low = 0 - low;
    return static_cast<T>(low);
  }
}

namespace detail {
// Whether z lies within the range of Int128 (signed) or of Word128.
bool fitsWide(mpz_srcptr z, bool isSigned) noexcept;
}  // namespace detail

// The value as a T when it fits.
template <AnyFixedInt T>
std::optional<T> toIntegralSized(const Integer& a) noexcept {
  if constexpr (WideFixedInt<T>) {
    if (!detail::fitsWide(a.mpz(), std::same_as<T, Int128>)) return std::nullopt;
  } else {
    if (a < std::numeric_limits<T>::min() || a > std::numeric_limits<T>::max()) return std::nullopt;
  }
  return tarnik::Data::Integer::fromInteger<T>(a);
}

// The value as a T; `Overflow` when it does not fit.
template <AnyFixedInt T>
T checkedFromInteger(const Integer& a) {
  if (auto v = tarnik::Data::Integer::toIntegralSized<T>(a)) return *v;
  Control::Exception::throwArith(Control::Exception::ArithException::Overflow);
}

// Integers of any size (values of N: `Integer` or `Natural`) from first by
// step, up to last (down to it, for a negative step), or endlessly without
// one.
template <class N>
class Enumeration {
 public:
  Enumeration(Integer first, Integer step, std::optional<Integer> last)
      : first_(std::move(first), std::move(step), std::move(last)) {}

  class iterator {
   public:
    using value_type = N;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    N operator*() const { return N(at_); }
    iterator& operator++() {
      at_ += step_;
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) {
      if (!it.last_) return false;
      return it.step_.sign() >= 0 ? it.at_ > *it.last_ : it.at_ < *it.last_;
    }

   private:
    friend class Enumeration;
    iterator(Integer at, Integer step, std::optional<Integer> last)
        : at_(std::move(at)), step_(std::move(step)), last_(std::move(last)) {}
    Integer at_, step_;
    std::optional<Integer> last_;
  };

  iterator begin() const { return first_; }
  std::default_sentinel_t end() const { return {}; }

 private:
  iterator first_;
};

}  // namespace Data::Integer

// The instances of the interfaces live here, so that only code that uses
// integers of any size reads GMP's header.

namespace Text::Show {
// Decimal digits, as the machine integers.
template <>
struct Show<Data::Integer::Integer> : ShowDefaults<Data::Integer::Integer> {
  static void showsPrec(Int d, const Data::Integer::Integer& x, std::string& out) { showInteger(d, x, out); }
};
}  // namespace Text::Show

namespace Text::Read {
template <>
struct Read<Data::Integer::Integer> : ReadDefaults<Data::Integer::Integer> {
  static ReadPrec<Data::Integer::Integer> readPrec() { return readInteger(); }
};
}  // namespace Text::Read

namespace Data::Hashable {
template <>
struct Hashable<Data::Integer::Integer> {
  static Int hash(const Data::Integer::Integer& n) { return hashInteger(n); }
  static Int hashWithSalt(Int salt, const Data::Integer::Integer& n) { return hashIntegerWithSalt(salt, n); }
};
}  // namespace Data::Hashable

namespace Control::DeepSeq {
template <>
struct NFData<Data::Integer::Integer> : Evaluated {};
}  // namespace Control::DeepSeq

namespace Data::Enum {
template <>
struct Enum<Data::Integer::Integer> {
  using Integer = Data::Integer::Integer;
  using Enumeration = Data::Integer::Enumeration<Integer>;
  static Integer succ(const Integer& x) { return x + Integer(1); }
  static Integer pred(const Integer& x) { return x - Integer(1); }
  static Integer toEnum(Int n) { return Integer(n); }
  static Int fromEnum(const Integer& x) {
    if (auto n = Data::Integer::toIntegralSized<Int>(x)) return *n;
    throwValueOutsideInt("Integer", x);
  }
  static Enumeration enumFrom(const Integer& x) { return {x, 1, std::nullopt}; }
  static Enumeration enumFromThen(const Integer& x, const Integer& y) { return {x, y - x, std::nullopt}; }
  static Enumeration enumFromTo(const Integer& x, const Integer& y) { return {x, 1, y}; }
  static Enumeration enumFromThenTo(const Integer& x, const Integer& y, const Integer& z) { return {x, y - x, z}; }
};
}  // namespace Data::Enum

}  // namespace tarnik
