#pragma once
// Exact decimal numbers: an Integer coefficient times a power of ten.
//
// A `Scientific` keeps the representation it was built with (1 × 10^1 and
// 10 × 10^0 are two representations of one number); equality, ordering,
// hashing and the integer tests look at the normalised form, so they depend
// on the number only. A coefficient that fits in an Int is held in the value
// itself; only larger ones live in a shared GMP integer.
//
// Bad input must not exhaust the machine: every operation that would build a
// power of ten, or write a run of zeros, longer than `maxDigits` decimal
// digits raises an error instead (see docs/design/scientific.md, "The digit
// limit").

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Data/ByteSerial.hpp>
#include <Data/Either.hpp>
#include <Data/Eq.hpp>
#include <Data/Hashable.hpp>
#include <Data/Int.hpp>
#include <Data/Integer.hpp>
#include <Data/Num.hpp>
#include <Data/Ord.hpp>
#include <Data/Ratio.hpp>
#include <Language/Quote.hpp>
#include <Text/ParserCombinators/ReadP.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>
#include <Data/Scientific/Utils.hpp>
// Last: it opens Data::Text, which would hide ::tarnik::Text from headers above.
#include <Data/Text/Lazy/Builder/RealFloat.hpp>

namespace tarnik {

namespace Data::Scientific {

using Data::Int::Int;
using Data::Integer::Integer;
using Data::Ratio::Rational;
using Data::Text::Lazy::Builder::RealFloat::FPFormat;

using Data::Integer::Int128;
using Data::Integer::Word128;

// The package identifier of the deliverable in call-stack entries and names.
inline constexpr const char* package = "scientific-0.1.0-3f9c2a7e";

// The most decimal digits a power of ten, or a run of zeros in text, may have.
inline constexpr Int maxDigits = 1000000;

class Scientific;
namespace detail {
// s, as Scientific() made it, given a coefficient that fits in an Int and an
// exponent, with no write to or read of the shared coefficient it has not:
// the reader fills the slots it made so.
void fillSmall(Scientific& s, Int c, Int e) noexcept;
}  // namespace detail

class Scientific {
 public:
  // 0 × 10^0.
  Scientific() noexcept = default;
  Scientific(Integer c, Int e);
  // A coefficient that fits in an Int.
  static Scientific fromInt(Int c, Int e) noexcept {
    Scientific s;
    s.small_ = c;
    s.exp_ = e;
    return s;
  }

  Integer coefficient() const { return big_ ? *big_ : Integer(small_); }
  Int base10Exponent() const noexcept { return exp_; }

  // Whether the coefficient fits in an Int (then `smallCoefficient` is it,
  // otherwise `bigCoefficient`).
  bool isSmall() const noexcept { return !big_; }
  Int smallCoefficient() const noexcept { return small_; }
  const Integer& bigCoefficient() const noexcept { return *big_; }
  // -1, 0 or 1: the sign of the coefficient.
  int sign() const noexcept { return big_ ? big_->sign() : (small_ > 0) - (small_ < 0); }

 private:
  friend void detail::fillSmall(Scientific& s, Int c, Int e) noexcept;
  Int small_ = 0;
  Int exp_ = 0;
  std::shared_ptr<const Integer> big_;
};

inline void detail::fillSmall(Scientific& s, Int c, Int e) noexcept {
  s.small_ = c;
  s.exp_ = e;
}

// ---------------------------------------------------------------------------
// Construction, access, normalisation

inline Scientific scientific(Integer c, Int e) { return Scientific(std::move(c), e); }
inline Scientific fromInteger(Integer i) { return Scientific(std::move(i), 0); }
inline Integer coefficient(const Scientific& s) { return s.coefficient(); }
inline Int base10Exponent(const Scientific& s) noexcept { return s.base10Exponent(); }

// m and e with the trailing decimal zeros of m (positive) moved into e.
std::pair<Integer, Int> normalizePositive(Integer m, Int e);
// Zero as 0 × 10^0; otherwise a coefficient not divisible by 10.
Scientific normalize(const Scientific& s);
bool isInteger(const Scientific& s);
bool isFloating(const Scientific& s);

Data::Ord::Ordering compare(const Scientific& a, const Scientific& b);
bool operator==(const Scientific& a, const Scientific& b);
inline std::strong_ordering operator<=>(const Scientific& a, const Scientific& b) {
  Data::Ord::Ordering o = compare(a, b);
  return o == Data::Ord::LT ? std::strong_ordering::less
         : o == Data::Ord::EQ ? std::strong_ordering::equal
                              : std::strong_ordering::greater;
}

Int hashWithSalt(Int salt, const Scientific& s);
inline Int hash(const Scientific& s) { return hashWithSalt(static_cast<Int>(14695981039346656037ULL), s); }

// ---------------------------------------------------------------------------
// Arithmetic (nothing is normalised)

Scientific opPlus(const Scientific& a, const Scientific& b);
Scientific opMinus(const Scientific& a, const Scientific& b);
Scientific opStar(const Scientific& a, const Scientific& b);
Scientific negate(const Scientific& a);
Scientific abs(const Scientific& a);
Scientific signum(const Scientific& a);
Rational toRational(const Scientific& s);
// The exact quotient; the repeating-decimal error when it has no finite
// expansion, `RatioZeroDenominator` for a zero divisor.
Scientific opSlash(const Scientific& a, const Scientific& b);
Scientific recip(const Scientific& a);

inline Scientific operator+(const Scientific& a, const Scientific& b) { return opPlus(a, b); }
inline Scientific operator-(const Scientific& a, const Scientific& b) { return opMinus(a, b); }
inline Scientific operator*(const Scientific& a, const Scientific& b) { return opStar(a, b); }
inline Scientific operator/(const Scientific& a, const Scientific& b) { return opSlash(a, b); }
inline Scientific operator-(const Scientific& a) { return negate(a); }

// Integers mix with numbers in arithmetic and comparison, each taken exactly
// as the number with that coefficient and exponent 0: the machine integer
// types, the 128-bit ones (in every mode) and Integer. A floating-point value
// is not exact (0.1 is not one tenth) and is refused where it is written;
// `fromFloatDigits` gives the number of its shortest digits.
template <class N>
concept ExactInteger = Data::Int::MachineInteger<N> || Data::Integer::WideFixedInt<N> || std::same_as<N, Integer>;

namespace detail {
Scientific fromInt128(Int128 v);
Scientific fromWord128(Word128 v);
template <ExactInteger N>
Scientific exactly(const N& n) {
  if constexpr (std::same_as<N, Integer>)
    return Scientific(n, 0);
  else if constexpr (std::same_as<N, Int128>)
    return fromInt128(n);
  else if constexpr (std::same_as<N, Word128>)
    return fromWord128(n);
  else if constexpr (std::is_signed_v<N> || sizeof(N) < sizeof(Int))
    return Scientific::fromInt(static_cast<Int>(n), 0);
  else
    return n <= static_cast<N>(std::numeric_limits<Int>::max()) ? Scientific::fromInt(static_cast<Int>(n), 0)
                                                                 : Scientific(Integer(n), 0);
}
}  // namespace detail

template <ExactInteger N>
Scientific operator+(const Scientific& a, const N& b) {
  return Data::Scientific::opPlus(a, detail::exactly(b));
}
template <ExactInteger N>
Scientific operator+(const N& a, const Scientific& b) {
  return Data::Scientific::opPlus(detail::exactly(a), b);
}
template <ExactInteger N>
Scientific operator-(const Scientific& a, const N& b) {
  return Data::Scientific::opMinus(a, detail::exactly(b));
}
template <ExactInteger N>
Scientific operator-(const N& a, const Scientific& b) {
  return Data::Scientific::opMinus(detail::exactly(a), b);
}
template <ExactInteger N>
Scientific operator*(const Scientific& a, const N& b) {
  return Data::Scientific::opStar(a, detail::exactly(b));
}
template <ExactInteger N>
Scientific operator*(const N& a, const Scientific& b) {
  return Data::Scientific::opStar(detail::exactly(a), b);
}
template <ExactInteger N>
Scientific operator/(const Scientific& a, const N& b) {
  return Data::Scientific::opSlash(a, detail::exactly(b));
}
template <ExactInteger N>
Scientific operator/(const N& a, const Scientific& b) {
  return Data::Scientific::opSlash(detail::exactly(a), b);
}
// With the reversed forms C++ derives, n == x, n < x and the others.
template <ExactInteger N>
bool operator==(const Scientific& a, const N& b) {
  return a == detail::exactly(b);
}
template <ExactInteger N>
std::strong_ordering operator<=>(const Scientific& a, const N& b) {
  return a <=> detail::exactly(b);
}

// Never defined: the result of the forms that refuse a floating-point
// operand. The name says what to write instead.
namespace refusal {
template <class F>
struct a_floating_point_operand_is_inexact_make_it_a_Scientific_with_fromFloatDigits;
}  // namespace refusal
namespace detail {
template <std::floating_point F>
using FloatingOperand = refusal::a_floating_point_operand_is_inexact_make_it_a_Scientific_with_fromFloatDigits<F>;
}  // namespace detail
template <std::floating_point F>
detail::FloatingOperand<F> operator+(const Scientific&, F);
template <std::floating_point F>
detail::FloatingOperand<F> operator+(F, const Scientific&);
template <std::floating_point F>
detail::FloatingOperand<F> operator-(const Scientific&, F);
template <std::floating_point F>
detail::FloatingOperand<F> operator-(F, const Scientific&);
template <std::floating_point F>
detail::FloatingOperand<F> operator*(const Scientific&, F);
template <std::floating_point F>
detail::FloatingOperand<F> operator*(F, const Scientific&);
template <std::floating_point F>
detail::FloatingOperand<F> operator/(const Scientific&, F);
template <std::floating_point F>
detail::FloatingOperand<F> operator/(F, const Scientific&);
template <std::floating_point F>
detail::FloatingOperand<F> operator==(const Scientific&, F);
template <std::floating_point F>
detail::FloatingOperand<F> operator==(F, const Scientific&);
template <std::floating_point F>
detail::FloatingOperand<F> operator<=>(const Scientific&, F);
template <std::floating_point F>
detail::FloatingOperand<F> operator<=>(F, const Scientific&);

// |m × 10^e| < 1/10 known from the exponent and the digit count alone.
bool isTinyValue(const Integer& m, Int e);

namespace detail {
[[noreturn]] void digitLimit(Int digits);
// 10^k as an Integer, refused past `maxDigits`.
Integer powerOfTen(Int k);
template <class T>
T toTarget(const Integer& n) {
  if constexpr (std::is_same_v<T, Integer>)
    return n;
  else
    return Data::Integer::fromInteger<T>(n);
}
template <class T>
T scaled(const Scientific& s) {
  // m × 10^e in T, e >= 0.
  if constexpr (std::is_same_v<T, Integer>) {
    if (s.sign() == 0) return Integer(0);
    return s.coefficient() * powerOfTen(s.base10Exponent());
  } else {
    T m = s.isSmall() ? static_cast<T>(s.smallCoefficient()) : detail::toTarget<T>(s.bigCoefficient());
    using U = Utils::detail::UnsignedOf<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(m) * static_cast<U>(Utils::magnitude<T>(s.base10Exponent()))));
  }
}
template <class T>
T plusOne(T x) {
  if constexpr (std::is_same_v<T, Integer>)
    return x + Integer(1);
  else
    return static_cast<T>(static_cast<Utils::detail::UnsignedOf<T>>(x) + 1u);
}
template <class T>
T minusOne(T x) {
  if constexpr (std::is_same_v<T, Integer>)
    return x - Integer(1);
  else
    return static_cast<T>(static_cast<Utils::detail::UnsignedOf<T>>(x) - 1u);
}
template <class T>
bool isEven(const T& x) {
  if constexpr (std::is_same_v<T, Integer>)
    return mpz_even_p(x.mpz()) != 0;
  else
    return (static_cast<Utils::detail::UnsignedOf<T>>(x) & 1u) == 0;
}
// The rounding family below for a negative exponent. A coefficient in an
// Int divides by a power of ten from a table, with no GMP call; a larger one
// divides by the shared power, and round compares twice the remainder with
// the power: no other power is built, and nothing is scaled past the
// remainder's own size.
inline constexpr std::array<std::int64_t, 19> smallPowers = [] {
  std::array<std::int64_t, 19> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = 10 * t[k - 1];
  return t;
}();
// m quotRem 10^-e, e < 0: past 10^18 the quotient of an Int is 0.
struct SmallDivision {
  Int quotient, remainder;
};
inline SmallDivision divideSmall(Int m, Int e) noexcept {
  if (e < -18) return {0, m};
  const Int p = smallPowers[static_cast<std::size_t>(-e)];
  return {m / p, m % p};
}
// The sign of |r| - 10^-e / 2 for the remainder r of an Int.
inline int smallHalfSign(Int r, Int e) noexcept {
  if (e < -19) return -1;
  const std::uint64_t u = r < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
  const std::uint64_t half = 5 * static_cast<std::uint64_t>(smallPowers[static_cast<std::size_t>(-e - 1)]);
  return (u > half) - (u < half);
}
// An Int quotient in T, as `toTarget` gives it from the same Integer: the
// conversion wraps modulo 2^width of T, and widens exactly.
template <class T>
T fromSmall(Int q) {
  if constexpr (std::is_same_v<T, Integer>)
    return Integer(q);
  else
    return static_cast<T>(q);
}
// m divided by 10^-e, e < 0, for a coefficient that `isTinyValue` let
// through: the quotient toward zero or toward minus infinity, or quotient
// and remainder.
Integer quotByPower(const Integer& m, Int e);
Integer divByPower(const Integer& m, Int e);
Data::Integer::QuotRem quotRemByPower(const Integer& m, Int e);
// The quotient toward zero, the sign of the remainder r and the sign of
// |r| - 10^-e / 2.
struct RoundingDivision {
  Integer quotient;
  int remainderSign, halfSign;
};
RoundingDivision roundingDivision(const Integer& m, Int e);
// n, or the integer next to it away from zero on the remainder's side.
template <class T>
T roundedFrom(T n, int remainderSign, int halfSign) {
  if (halfSign < 0 || (halfSign == 0 && isEven(n))) return n;
  return remainderSign < 0 ? minusOne(std::move(n)) : plusOne(std::move(n));
}
}  // namespace detail

// The integral part in T and the fraction.
template <class T>
std::pair<T, Scientific> properFraction(const Scientific& s) {
  Int e = s.base10Exponent();
  if (e >= 0) return {detail::scaled<T>(s), Scientific()};
  if (s.isSmall()) {
    auto [q, r] = detail::divideSmall(s.smallCoefficient(), e);
    return {detail::fromSmall<T>(q), Scientific::fromInt(r, e)};
  }
  const Integer& m = s.bigCoefficient();
  if (isTinyValue(m, e)) return {T(0), s};
  auto qr = detail::quotRemByPower(m, e);
  return {detail::toTarget<T>(qr.quotient), Scientific(std::move(qr.remainder), e)};
}
template <class T>
T truncate(const Scientific& s) {
  Int e = s.base10Exponent();
  if (e >= 0) return detail::scaled<T>(s);
  if (s.isSmall()) return detail::fromSmall<T>(detail::divideSmall(s.smallCoefficient(), e).quotient);
  const Integer& m = s.bigCoefficient();
  if (isTinyValue(m, e)) return T(0);
  return detail::toTarget<T>(detail::quotByPower(m, e));
}
template <class T>
T ceiling(const Scientific& s) {
  Int e = s.base10Exponent();
  if (e >= 0) return detail::scaled<T>(s);
  if (s.isSmall()) {
    auto [q, r] = detail::divideSmall(s.smallCoefficient(), e);
    T n = detail::fromSmall<T>(q);
    return r > 0 ? detail::plusOne(std::move(n)) : n;
  }
  const Integer& m = s.bigCoefficient();
  if (isTinyValue(m, e)) return m.sign() > 0 ? T(1) : T(0);
  auto qr = detail::quotRemByPower(m, e);
  T q = detail::toTarget<T>(qr.quotient);
  return qr.remainder.sign() <= 0 ? q : detail::plusOne(std::move(q));
}
template <class T>
T floor(const Scientific& s) {
  Int e = s.base10Exponent();
  if (e >= 0) return detail::scaled<T>(s);
  if (s.isSmall()) {
    auto [q, r] = detail::divideSmall(s.smallCoefficient(), e);
    T n = detail::fromSmall<T>(q);
    return r < 0 ? detail::minusOne(std::move(n)) : n;
  }
  const Integer& m = s.bigCoefficient();
  if (isTinyValue(m, e)) return m.sign() < 0 ? detail::minusOne(T(0)) : T(0);
  return detail::toTarget<T>(detail::divByPower(m, e));
}
// Halves to the even integer.
template <class T>
T round(const Scientific& s) {
  Int e = s.base10Exponent();
  if (e >= 0) return detail::scaled<T>(s);
  if (s.isSmall()) {
    auto [q, r] = detail::divideSmall(s.smallCoefficient(), e);
    return detail::roundedFrom(detail::fromSmall<T>(q), (r > 0) - (r < 0), detail::smallHalfSign(r, e));
  }
  const Integer& m = s.bigCoefficient();
  if (isTinyValue(m, e)) return T(0);
  auto d = detail::roundingDivision(m, e);
  return detail::roundedFrom(detail::toTarget<T>(d.quotient), d.remainderSign, d.halfSign);
}

// ---------------------------------------------------------------------------
// Ratios and repeating decimals

// The exact value of r; the repeating-decimal error when it has no finite
// decimal expansion.
Scientific fromRational(const Rational& r);
// The exact value of a ratio with a finite expansion.
Scientific unsafeFromRational(const Rational& r);
// The digits up to the end of the first repetend, and the index at which the
// repetend starts when there is one.
std::pair<Scientific, std::optional<Int>> fromRationalRepetendUnlimited(const Rational& r);
// As above, stopping with the digits so far and the exact rest (Left) once
// the exponent reaches -limit.
Data::Either::Either<std::pair<Scientific, Rational>, std::pair<Scientific, std::optional<Int>>>
fromRationalRepetendLimited(Int limit, const Rational& r);
Data::Either::Either<std::pair<Scientific, Rational>, std::pair<Scientific, std::optional<Int>>> fromRationalRepetend(
    std::optional<Int> limit, const Rational& r);
// The ratio that s stands for when its fractional digits from index
// `repetend` on repeat forever.
Rational toRationalRepetend(const Scientific& s, Int repetend);

// The error `fromRational` raises for a repeating decimal (one shared value).
const Control::Exception::ErrorCall& repeatingDecimalError();

// ---------------------------------------------------------------------------
// Bounded integers

namespace detail {
// One less than the decimal digits of the larger bound magnitude of T.
template <class T>
constexpr Int boundDigits() {
  using L = std::numeric_limits<T>;
  Word128 lo = L::min() < 0 ? Word128{0} - static_cast<Word128>(L::min()) : 0;
  Word128 hi = static_cast<Word128>(L::max());
  Word128 x = lo > hi ? lo : hi;
  Int d = 0;
  while (x >= 10) {
    x /= 10;
    ++d;
  }
  return d;
}
}  // namespace detail

// The value in T when s is an integer within T's range; nothing otherwise.
template <class T>
  requires Data::Int::MachineInteger<T> || Data::Integer::WideFixedInt<T>
std::optional<T> toBoundedInteger(const Scientific& s) {
  if (s.sign() == 0) return T(0);
  Int e = s.base10Exponent();
  Scientific n = s;
  if (e < 0) {
    n = normalize(s);
    if (n.base10Exponent() < 0) return std::nullopt;
  }
  if (e > Utils::maxExpt && e > detail::boundDigits<T>()) return std::nullopt;
  if (e >= 0) n = normalize(s);
  Int ne = n.base10Exponent();
  if (n.isSmall() && ne <= 18) {
    // Below 2^63 × 10^18 in magnitude: within Int128.
    Int128 v = static_cast<Int128>(n.smallCoefficient()) * static_cast<Int128>(Utils::magnitude<Int>(ne));
    if constexpr (std::same_as<T, Word128>) {
      if (v < 0) return std::nullopt;
    } else if constexpr (!std::same_as<T, Int128>) {
      if (v < static_cast<Int128>(std::numeric_limits<T>::min()) ||
          v > static_cast<Int128>(std::numeric_limits<T>::max()))
        return std::nullopt;
    }
    return static_cast<T>(v);
  }
  Integer v = n.coefficient() * Utils::magnitudeInteger(ne);
  return Data::Integer::toIntegralSized<T>(v);
}

// ---------------------------------------------------------------------------
// Floating point

namespace detail {
// m × 10^e rounded to the nearest F (ties to even).
template <class F>
F ratioToFloat(const Scientific& s);
template <class F>
struct FloatLimits {
  static double log10Radix() {
    static const double l = std::log(2.0) / std::log(10.0);
    return l;
  }
  static Int upper() { return static_cast<Int>(std::ceil(std::numeric_limits<F>::max_exponent * log10Radix())); }
  static Int lower() {
    static const Int d = static_cast<Int>(std::floor(std::numeric_limits<F>::min_exponent * log10Radix())) -
                         static_cast<Int>(std::ceil(std::numeric_limits<F>::digits * log10Radix()));
    return d;
  }
};
Int integerLog10OfMagnitude(const Scientific& s);
}  // namespace detail

// Left: a saturated infinity or zero decided from the exponent; Right: the
// correctly rounded value.
namespace detail {
// Whether the exponent is beyond the cached powers, the only exponents at
// which `saturated` can decide.
inline bool pastThePowers(Int e) noexcept { return e > Utils::maxExpt || e < -Utils::maxExpt; }
// The saturated infinity or zero when the exponent alone decides it.
template <class F>
std::optional<F> saturated(const Scientific& s) {
  int sg = s.sign();
  Int e = s.base10Exponent();
  if (e > Utils::maxExpt && e > FloatLimits<F>::upper())
    return sg < 0 ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
  if (e < -Utils::maxExpt) {
    Int d = FloatLimits<F>::lower();
    if (e < d && static_cast<Int128>(e) + integerLog10OfMagnitude(s) < d) return sg < 0 ? -F(0) : F(0);
  }
  return std::nullopt;
}
}  // namespace detail

// Left: a saturated infinity or zero decided from the exponent; Right: the
// correctly rounded value.
template <class F>
  requires std::same_as<F, double> || std::same_as<F, float>
Data::Either::Either<F, F> toBoundedRealFloat(const Scientific& s) {
  if (s.sign() == 0) return Data::Either::Right<F>{F(0)};
  if (detail::pastThePowers(s.base10Exponent()))
    if (auto v = detail::saturated<F>(s)) return Data::Either::Left<F>{*v};
  return Data::Either::Right<F>{detail::ratioToFloat<F>(s)};
}
template <class F>
  requires std::same_as<F, double> || std::same_as<F, float>
F toRealFloat(const Scientific& s) {
  if (s.sign() == 0) return F(0);
  // Only there can the exponent alone decide; elsewhere no optional is
  // made, whose flag, read back with the value, stalls the load.
  if (detail::pastThePowers(s.base10Exponent()))
    if (auto v = detail::saturated<F>(s)) return *v;
  return detail::ratioToFloat<F>(s);
}
// An integer in I when s has no fractional part, otherwise a floating F.
template <class F, class I>
Data::Either::Either<F, I> floatingOrInteger(const Scientific& s) {
  using Data::Either::Left;
  using Data::Either::Right;
  if (s.base10Exponent() >= 0) return Right<I>{detail::scaled<I>(s)};
  Scientific n = normalize(s);
  if (n.base10Exponent() >= 0) return Right<I>{detail::scaled<I>(n)};
  return Left<F>{Data::Scientific::toRealFloat<F>(n)};
}
// The number spelled by the shortest digits that read back as x. An infinity
// or NaN is refused with an error.
Scientific fromFloatDigits(double x);
Scientific fromFloatDigits(float x);

// ---------------------------------------------------------------------------
// Decimal text

// 0.d1d2...dn × 10^x: the digits (negated for a negative number) and x;
// `Overflow` when x passes the 64-bit range.
std::pair<std::vector<Int>, Int> toDecimalDigits(const Scientific& s);

// The digit characters of |s| and x, as `toDecimalDigits` gives them but with
// x in 128 bits: e + n can pass the 64-bit range, and the text must not wrap.
struct DigitText {
  std::string_view digits() const noexcept { return big.empty() ? std::string_view(buf, len) : std::string_view(big); }
  Int128 x = 0;
  char buf[24] = {};
  std::size_t len = 0;
  std::string big;
};
DigitText decimalDigitText(const Scientific& s);

// The text of s in `Exponent` notation (1.23e4), `Fixed` notation (12300.0)
// or `Generic`, which is `Exponent` when x of `toDecimalDigits` is below 0 or
// above 7 and `Fixed` otherwise. Without decimals every digit is written;
// with them the number is rounded, halves to even, to that many digits after
// the point, but `Exponent` writes at least one: with 0 or fewer decimals it
// writes one (12300 with 0 gives 1.2e4), while `Fixed` with 0 or fewer
// writes none and no point (1.5 with 0 gives 2).
std::string formatScientific(FPFormat format, std::optional<Int> decimals, const Scientific& s);
// Scientific and positional notation of a digit list without rounding.
std::string fmtAsExponent(const std::vector<Int>& digits, Int x);
std::string fmtAsFixed(const std::vector<Int>& digits, Int x);

// Writes the text of a non-negative number with digit characters d and
// exponent x, `Generic` already resolved, into out.
void renderDigits(std::string& out, FPFormat format, std::optional<Int> decimals, std::string_view d, Int128 x);
// The same into a buffer of `renderBound` bytes: the end of the text.
char* renderDigitsRaw(char* p, FPFormat format, std::optional<Int> decimals, std::string_view d, Int128 x);
// An upper bound of the bytes `renderDigits` writes, saturating.
Int renderBound(FPFormat format, std::optional<Int> decimals, Int digitCount, Int128 x);
// `Generic` replaced by the notation the exponent x calls for.
inline FPFormat resolveFormat(FPFormat f, Int128 x) noexcept {
  if (f != FPFormat::Generic) return f;
  return (x < 0 || x > 7) ? FPFormat::Exponent : FPFormat::Fixed;
}

// ---------------------------------------------------------------------------
// Parsing

// Every way of reading a number from the front of a text.
::tarnik::Text::ParserCombinators::ReadP::ReadP<Scientific> scientificP();

}  // namespace Data::Scientific

template <>
struct Data::Eq::Eq<Data::Scientific::Scientific> : Data::Eq::EqDefaults<Data::Scientific::Scientific> {
  static bool opEqualEqual(const Data::Scientific::Scientific& a, const Data::Scientific::Scientific& b) {
    return a == b;
  }
};
template <>
struct Data::Ord::Ord<Data::Scientific::Scientific> : Data::Ord::OrdDefaults<Data::Scientific::Scientific> {
  static Data::Ord::Ordering compare(const Data::Scientific::Scientific& a, const Data::Scientific::Scientific& b) {
    return Data::Scientific::compare(a, b);
  }
};
template <>
struct Data::Hashable::Hashable<Data::Scientific::Scientific>
    : Data::Hashable::HashableDefaults<Data::Scientific::Scientific> {
  static std::int64_t hashWithSalt(std::int64_t salt, const Data::Scientific::Scientific& s) {
    return Data::Scientific::hashWithSalt(salt, s);
  }
  static std::int64_t hash(const Data::Scientific::Scientific& s) { return Data::Scientific::hash(s); }
};
template <>
struct Control::DeepSeq::NFData<Data::Scientific::Scientific> : Control::DeepSeq::Evaluated {};

template <>
struct Data::Num::Num<Data::Scientific::Scientific> {
  using S = Data::Scientific::Scientific;
  static S opPlus(const S& a, const S& b) { return Data::Scientific::opPlus(a, b); }
  static S opMinus(const S& a, const S& b) { return Data::Scientific::opMinus(a, b); }
  static S opStar(const S& a, const S& b) { return Data::Scientific::opStar(a, b); }
  static S negate(const S& a) { return Data::Scientific::negate(a); }
  static S abs(const S& a) { return Data::Scientific::abs(a); }
  static S signum(const S& a) { return Data::Scientific::signum(a); }
  static S fromInteger(const Data::Integer::Integer& i) { return Data::Scientific::fromInteger(i); }
};
template <>
struct Data::Num::Fractional<Data::Scientific::Scientific> {
  using S = Data::Scientific::Scientific;
  static S opSlash(const S& a, const S& b) { return Data::Scientific::opSlash(a, b); }
  static S recip(const S& a) { return Data::Scientific::recip(a); }
};
template <>
struct Data::Num::RealFrac<Data::Scientific::Scientific> {
  using S = Data::Scientific::Scientific;
  template <class B>
  static std::pair<B, S> properFraction(const S& s) {
    return Data::Scientific::properFraction<B>(s);
  }
  template <class B>
  static B truncate(const S& s) {
    return Data::Scientific::truncate<B>(s);
  }
  template <class B>
  static B round(const S& s) {
    return Data::Scientific::round<B>(s);
  }
  template <class B>
  static B ceiling(const S& s) {
    return Data::Scientific::ceiling<B>(s);
  }
  template <class B>
  static B floor(const S& s) {
    return Data::Scientific::floor<B>(s);
  }
};

// `Generic` notation; a negative number in parentheses above precedence 6.
template <>
struct tarnik::Text::Show::Show<Data::Scientific::Scientific> : tarnik::Text::Show::ShowDefaults<Data::Scientific::Scientific> {
  static void showsPrec(std::int64_t d, const Data::Scientific::Scientific& s, std::string& out);
};

// White space, then `scientificP`, in any parentheses.
template <>
struct tarnik::Text::Read::Read<Data::Scientific::Scientific> : ::tarnik::Text::Read::ReadDefaults<Data::Scientific::Scientific> {
  static ::tarnik::Text::Read::ReadPrec<Data::Scientific::Scientific> readPrec();
};

// The coefficient, then the exponent, each in the Integer encoding. The
// reader refuses an exponent outside the 64-bit range.
template <>
struct Data::ByteSerial::Serial<Data::Scientific::Scientific>
    : Data::ByteSerial::SerialDefaults<Data::Scientific::Scientific> {
  static Data::ByteSerial::Put put(const Data::Scientific::Scientific& s);
  static Data::Scientific::Scientific get(Data::ByteSerial::Input& in);
};

// The constructor applied to the coefficient and the exponent as written.
template <>
struct Language::Quote::Lift<Data::Scientific::Scientific> : Language::Quote::LiftDefaults<Data::Scientific::Scientific> {
  static Language::Quote::Exp lift(const Data::Scientific::Scientific& s);
};

}  // namespace tarnik
