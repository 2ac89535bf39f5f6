/*
 * Each interface here pairs an undefined primary template with a concept that checks an instance
 * for the full set of operations, and gives callers free functions that only forward to the
 * instance. A call such as `div(a, b)` passes the concept and reaches `Integral<T>::div`; in an
 * instance built on a defaults base it goes on through `Integral<T>` again to the operation that
 * instance wrote itself. Because the defaults come back through the interface rather than their
 * own base, an instance's own version is the one used, and defaults defined by each other need one
 * of them replaced. `double` and `float` share one implementation template per interface, and
 * nothing holds mutable state.
 */
#pragma once
// Numbers: the arithmetic interfaces.
//
//   Num<T>        opPlus, opMinus, opStar, negate, abs, signum, fromInteger
//                 (from an `Integer`; defaults: opMinus from opPlus and
//                 negate, negate from opMinus and fromInteger(0));
//   Integral<T>   quot, rem (truncating), div, mod (flooring), quotRem,
//                 divMod, toInteger (defaults: the divisions from quotRem);
//   Fractional<T> opSlash, recip (each defaults to the other);
//   Floating<T>   pi, exp, log, sqrt, opStarStar, logBase, the trigonometric
//                 and hyperbolic functions and their inverses, log1p, expm1,
//                 log1pexp, log1mexp (defaults in terms of exp and log);
//   RealFrac<T>   properFraction, truncate, round (halves to even), ceiling,
//                 floor, each giving an integer of the caller's type B (a
//                 machine integer or `Integer`; defaults: all from
//                 properFraction);
//   RealFloat<T>  the properties of a binary floating type.
//
// `Integer` never overflows; `Natural` raises `ArithException` `Underflow`
// for every result below zero (a difference, a negation, `fromInteger` of a
// negative value). The machine integers wrap modulo 2^width; their divisions raise
// `ArithException` `DivideByZero` for a zero divisor and `Overflow` for the
// smallest value divided by -1 (the remainders of that case are 0), and
// `fromInteger` keeps an `Integer` modulo 2^width. The floating types follow
// IEEE-754; `fromInteger` rounds to the nearest value (an infinity beyond the
// largest). A floating value converted to a machine integer is its integral
// part modulo 2^width; NaN and the infinities give 0.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>

#include <Data/Int.hpp>
#include <Data/Integer.hpp>
#include <Data/Ord.hpp>
#include <Numeric/Natural.hpp>

namespace tarnik {

namespace Data::Num {

using Data::Int::Int;
using Data::Integer::Integer;

// ---------------------------------------------------------------- Num

template <class T>
struct Num;

// A type without an instance makes the concept false instead of failing to compile, since `Num<T>`
// is then incomplete. The result types must match exactly, so an instance returning a reference or
// a promoted `int` is refused. Define an instance before the concept is first tested for its type.
template <class T>
concept IsNum = requires(const T& a, const T& b, const Integer& n) {
  { Num<T>::opPlus(a, b) } -> std::same_as<T>;
  { Num<T>::opMinus(a, b) } -> std::same_as<T>;
  { Num<T>::opStar(a, b) } -> std::same_as<T>;
  { Num<T>::negate(a) } -> std::same_as<T>;
  { Num<T>::abs(a) } -> std::same_as<T>;
  { Num<T>::signum(a) } -> std::same_as<T>;
  { Num<T>::fromInteger(n) } -> std::same_as<T>;
};

// The two defaults call each other, so an instance that inherits this base must write `opMinus` or
// `negate` itself; with neither, the first call recurses without end.
template <class T>
struct NumDefaults {
  static T opMinus(const T& a, const T& b) { return Num<T>::opPlus(a, Num<T>::negate(b)); }
  static T negate(const T& x) { return Num<T>::opMinus(Num<T>::fromInteger(0), x); }
};

// T is deduced from both arguments, so they must have one and the same type; mixed operands do not
// compile rather than convert.
template <IsNum T>
T opPlus(const T& a, const T& b) {
  return Num<T>::opPlus(a, b);
}
template <IsNum T>
T opMinus(const T& a, const T& b) {
  return Num<T>::opMinus(a, b);
}
template <IsNum T>
T opStar(const T& a, const T& b) {
  return Num<T>::opStar(a, b);
}
template <IsNum T>
T negate(const T& x) {
  return Num<T>::negate(x);
}
template <IsNum T>
T abs(const T& x) {
  return Num<T>::abs(x);
}
template <IsNum T>
T signum(const T& x) {
  return Num<T>::signum(x);
}
// T appears only in the result, so the caller has to name it, as in `fromInteger<double>(n)`.
template <IsNum T>
T fromInteger(const Integer& n) {
  return Num<T>::fromInteger(n);
}

// One instance serves each type the concept admits. The wrapping helpers stand in for the plain
// operators, where signed overflow is undefined and types narrower than `int` are promoted first.
template <Data::Int::MachineInteger T>
struct Num<T> {
  static T opPlus(T a, T b) { return Data::Int::wrappingAdd(a, b); }
  static T opMinus(T a, T b) { return Data::Int::wrappingSub(a, b); }
  static T opStar(T a, T b) { return Data::Int::wrappingMul(a, b); }
  static T negate(T x) { return Data::Int::wrappingNegate(x); }
  // The smallest signed value has no positive counterpart and comes back unchanged: in 8 bits,
  // -128 negates to 128, which wraps to -128. Callers can't assume a result of at least 0.
  static T abs(T x) {
    if constexpr (std::is_signed_v<T>) return x < 0 ? Data::Int::wrappingNegate(x) : x;
    return x;
  }
  // For an unsigned T the last branch is never reached, as a value is either above zero or zero.
  static T signum(T x) { return x > 0 ? T(1) : x == 0 ? T(0) : T(-1); }
  static T fromInteger(const Integer& n) { return Data::Integer::fromInteger<T>(n); }
};

template <>
struct Num<Integer> {
  static Integer opPlus(const Integer& a, const Integer& b) { return a + b; }
  static Integer opMinus(const Integer& a, const Integer& b) { return a - b; }
  static Integer opStar(const Integer& a, const Integer& b) { return a * b; }
  static Integer negate(const Integer& x) { return -x; }
  // The qualified name matters: a plain `abs(x)` here would find this member and call itself. The
  // same holds for `signum`.
  static Integer abs(const Integer& x) { return Data::Integer::abs(x); }
  static Integer signum(const Integer& x) { return Data::Integer::signum(x); }
  static Integer fromInteger(const Integer& n) { return n; }
};

template <>
struct Num<Numeric::Natural::Natural> {
  using Natural = Numeric::Natural::Natural;
  static Natural opPlus(const Natural& a, const Natural& b) { return a + b; }
  // Subtracts directly because the route through `negate` can't work for this type: 5 - 3 would
  // first need -3, which underflows although the result is 2.
  static Natural opMinus(const Natural& a, const Natural& b) { return a - b; }
  static Natural opStar(const Natural& a, const Natural& b) { return a * b; }
  // Zero is the one value whose negation isn't below zero; any other argument raises `Underflow`.
  static Natural negate(const Natural& x) { return Numeric::Natural::negate(x); }
  static Natural abs(const Natural& x) { return x; }
  static Natural signum(const Natural& x) { return Numeric::Natural::signum(x); }
  static Natural fromInteger(const Integer& n) { return Natural(n); }
};

namespace detail {
// The nearest value to n.
double integerToDouble(const Integer& n);
// Separate from the `double` conversion so that the value is rounded once. For 2^60 + 2^36 + 1 the
// nearest `float` is 2^60 + 2^37; going through `double` would drop the 1, leave an exact tie and
// round it to 2^60.
float integerToFloat(const Integer& n);

template <class F>
struct FloatNum {
  static F opPlus(F a, F b) { return a + b; }
  static F opMinus(F a, F b) { return a - b; }
  static F opStar(F a, F b) { return a * b; }
  // Unary minus rather than 0 - x, which would turn 0.0 into 0.0 instead of -0.0.
  static F negate(F x) { return -x; }
  static F abs(F x) { return std::fabs(x); }
  // Zeros (of either sign) and NaN are their own sign.
  static F signum(F x) { return x > 0 ? F(1) : x < 0 ? F(-1) : x; }
  // Any F but `double` takes the `float` route, so instantiating this template with a third type
  // would round through `float`.
  static F fromInteger(const Integer& n) {
    if constexpr (std::is_same_v<F, double>)
      return integerToDouble(n);
    else
      return integerToFloat(n);
  }
};
}  // namespace detail

template <>
struct Num<double> : detail::FloatNum<double> {};
template <>
struct Num<float> : detail::FloatNum<float> {};

// ---------------------------------------------------------------- Integral

template <class T>
struct Integral;

// The ordering is part of the requirement because the default `divMod` compares signs through
// `Ord<T>`.
template <class T>
concept IsIntegral = Ord::IsOrd<T> && IsNum<T> && requires(const T& a, const T& b) {
  { Integral<T>::quot(a, b) } -> std::same_as<T>;
  { Integral<T>::rem(a, b) } -> std::same_as<T>;
  { Integral<T>::div(a, b) } -> std::same_as<T>;
  { Integral<T>::mod(a, b) } -> std::same_as<T>;
  { Integral<T>::quotRem(a, b) } -> std::same_as<std::pair<T, T>>;
  { Integral<T>::divMod(a, b) } -> std::same_as<std::pair<T, T>>;
  { Integral<T>::toInteger(a) } -> std::same_as<Integer>;
};

// An instance on this base must write `quotRem` and `toInteger`, which have no default; writing
// `quot` and `rem` alone isn't enough. `div` and `mod` reach `quotRem` through `divMod`, and each
// of the four computes a whole pair and drops half of it.
template <class T>
struct IntegralDefaults {
  static T quot(const T& a, const T& b) { return Integral<T>::quotRem(a, b).first; }
  static T rem(const T& a, const T& b) { return Integral<T>::quotRem(a, b).second; }
  static T div(const T& a, const T& b) { return Integral<T>::divMod(a, b).first; }
  static T mod(const T& a, const T& b) { return Integral<T>::divMod(a, b).second; }
  // The truncating result, moved one step down when the remainder's sign is
  // the divisor's opposite.
  static std::pair<T, T> divMod(const T& a, const T& b) {
    // For -7 and 2, `quotRem` gives -3 and -1. The remainder's sign -1 equals the negated sign of
    // 2, so the result becomes -4 and 1, and -4 * 2 + 1 is again -7. A zero remainder has sign 0,
    // which matches no nonzero divisor, so exact divisions stay as they are.
    auto [q, r] = Integral<T>::quotRem(a, b);
    if (Ord::Ord<T>::compare(Num<T>::signum(r), Num<T>::negate(Num<T>::signum(b))) == Ord::EQ)
      return {Num<T>::opMinus(q, Num<T>::fromInteger(1)), Num<T>::opPlus(r, b)};
    return {q, r};
  }
};

template <IsIntegral T>
T quot(const T& a, const T& b) {
  return Integral<T>::quot(a, b);
}
template <IsIntegral T>
T rem(const T& a, const T& b) {
  return Integral<T>::rem(a, b);
}
template <IsIntegral T>
T div(const T& a, const T& b) {
  return Integral<T>::div(a, b);
}
template <IsIntegral T>
T mod(const T& a, const T& b) {
  return Integral<T>::mod(a, b);
}
template <IsIntegral T>
std::pair<T, T> quotRem(const T& a, const T& b) {
  return Integral<T>::quotRem(a, b);
}
template <IsIntegral T>
std::pair<T, T> divMod(const T& a, const T& b) {
  return Integral<T>::divMod(a, b);
}
template <IsIntegral T>
Integer toInteger(const T& x) {
  return Integral<T>::toInteger(x);
}

// The two families differ only when the signs differ and the division isn't exact: for 7 and -2,
// `quot` and `rem` give -3 and 1, while `div` and `mod` give -4 and -1.
template <Data::Int::MachineInteger T>
struct Integral<T> {
  static T quot(T a, T b) { return Data::Int::quot(a, b); }
  static T rem(T a, T b) { return Data::Int::rem(a, b); }
  static T div(T a, T b) { return Data::Int::div(a, b); }
  static T mod(T a, T b) { return Data::Int::mod(a, b); }
  // The quotient is computed first, so the smallest value divided by -1 raises `Overflow` here,
  // although `rem` alone would give 0.
  static std::pair<T, T> quotRem(T a, T b) { return {Data::Int::quot(a, b), Data::Int::rem(a, b)}; }
  static std::pair<T, T> divMod(T a, T b) { return {Data::Int::div(a, b), Data::Int::mod(a, b)}; }
  static Integer toInteger(T x) { return Integer(x); }
};

template <>
struct Integral<Integer> {
  static Integer quot(const Integer& a, const Integer& b) { return Data::Integer::quot(a, b); }
  static Integer rem(const Integer& a, const Integer& b) { return Data::Integer::rem(a, b); }
  static Integer div(const Integer& a, const Integer& b) { return Data::Integer::div(a, b); }
  static Integer mod(const Integer& a, const Integer& b) { return Data::Integer::mod(a, b); }
  static std::pair<Integer, Integer> quotRem(const Integer& a, const Integer& b) {
    auto r = Data::Integer::quotRem(a, b);
    // The parts are fields of a local, which a return doesn't move by itself; without `std::move`
    // both numbers would be copied.
    return {std::move(r.quotient), std::move(r.remainder)};
  }
  static std::pair<Integer, Integer> divMod(const Integer& a, const Integer& b) {
    auto r = Data::Integer::divMod(a, b);
    return {std::move(r.quotient), std::move(r.remainder)};
  }
  static Integer toInteger(const Integer& x) { return x; }
};

template <>
struct Integral<Numeric::Natural::Natural> {
  using Natural = Numeric::Natural::Natural;
  static Natural quot(const Natural& a, const Natural& b) { return Numeric::Natural::quot(a, b); }
  static Natural rem(const Natural& a, const Natural& b) { return Numeric::Natural::rem(a, b); }
  static Natural div(const Natural& a, const Natural& b) { return Numeric::Natural::div(a, b); }
  static Natural mod(const Natural& a, const Natural& b) { return Numeric::Natural::mod(a, b); }
  static std::pair<Natural, Natural> quotRem(const Natural& a, const Natural& b) {
    auto r = Numeric::Natural::quotRem(a, b);
    return {std::move(r.quotient), std::move(r.remainder)};
  }
  // With no negative values truncating and flooring agree. The default `divMod` wouldn't do: it
  // negates the divisor's sign, and negating 1 underflows.
  static std::pair<Natural, Natural> divMod(const Natural& a, const Natural& b) { return quotRem(a, b); }
  static Integer toInteger(const Natural& x) { return x.toInteger(); }
};

// ---------------------------------------------------------------- Fractional

template <class T>
struct Fractional;

template <class T>
concept IsFractional = IsNum<T> && requires(const T& a, const T& b) {
  { Fractional<T>::opSlash(a, b) } -> std::same_as<T>;
  { Fractional<T>::recip(a) } -> std::same_as<T>;
};

// Another circular pair: an instance must write `opSlash` or `recip`. Where results are rounded,
// the `opSlash` derived from `recip` rounds twice, once for the reciprocal and once for the
// product.
template <class T>
struct FractionalDefaults {
  static T opSlash(const T& a, const T& b) { return Num<T>::opStar(a, Fractional<T>::recip(b)); }
  static T recip(const T& x) { return Fractional<T>::opSlash(Num<T>::fromInteger(1), x); }
};

template <IsFractional T>
T opSlash(const T& a, const T& b) {
  return Fractional<T>::opSlash(a, b);
}
template <IsFractional T>
T recip(const T& x) {
  return Fractional<T>::recip(x);
}

namespace detail {
template <class F>
struct FloatFractional {
  // Under IEEE-754 a zero divisor raises no exception: 1 / 0 is an infinity and 0 / 0 is NaN,
  // unlike the integer divisions.
  static F opSlash(F a, F b) { return a / b; }
  static F recip(F x) { return F(1) / x; }
};
}  // namespace detail

template <>
struct Fractional<double> : detail::FloatFractional<double> {};
template <>
struct Fractional<float> : detail::FloatFractional<float> {};

// ---------------------------------------------------------------- Floating

template <class T>
struct Floating;

template <class T>
concept IsFloating = IsFractional<T> && requires(const T& a, const T& b) {
  { Floating<T>::pi() } -> std::same_as<T>;
  { Floating<T>::exp(a) } -> std::same_as<T>;
  { Floating<T>::log(a) } -> std::same_as<T>;
  { Floating<T>::sqrt(a) } -> std::same_as<T>;
  { Floating<T>::opStarStar(a, b) } -> std::same_as<T>;
  { Floating<T>::logBase(a, b) } -> std::same_as<T>;
  { Floating<T>::sin(a) } -> std::same_as<T>;
  { Floating<T>::cos(a) } -> std::same_as<T>;
  { Floating<T>::tan(a) } -> std::same_as<T>;
  { Floating<T>::asin(a) } -> std::same_as<T>;
  { Floating<T>::acos(a) } -> std::same_as<T>;
  { Floating<T>::atan(a) } -> std::same_as<T>;
  { Floating<T>::sinh(a) } -> std::same_as<T>;
  { Floating<T>::cosh(a) } -> std::same_as<T>;
  { Floating<T>::tanh(a) } -> std::same_as<T>;
  { Floating<T>::asinh(a) } -> std::same_as<T>;
  { Floating<T>::acosh(a) } -> std::same_as<T>;
  { Floating<T>::atanh(a) } -> std::same_as<T>;
  { Floating<T>::log1p(a) } -> std::same_as<T>;
  { Floating<T>::expm1(a) } -> std::same_as<T>;
  { Floating<T>::log1pexp(a) } -> std::same_as<T>;
  { Floating<T>::log1mexp(a) } -> std::same_as<T>;
};

// The defaults form no cycle: they end in `exp`, `log`, `sin`, `cos`, `sinh` and `cosh`. Those
// six, `pi` and the inverse trigonometric and hyperbolic functions have no default, so an instance
// must write them.
template <class T>
struct FloatingDefaults {
  using F = Floating<T>;
  static T one() { return Num<T>::fromInteger(1); }
  static T opStarStar(const T& x, const T& y) { return F::exp(Num<T>::opStar(F::log(x), y)); }
  // The base comes first: `logBase(2, 8)` is log 8 / log 2, about 3. Both logarithms and the
  // quotient are rounded, so an exact power may miss its whole number slightly; don't truncate the
  // result. A base of 1 divides by zero.
  static T logBase(const T& b, const T& x) { return Fractional<T>::opSlash(F::log(x), F::log(b)); }
  static T sqrt(const T& x) { return F::opStarStar(x, Fractional<T>::recip(Num<T>::fromInteger(2))); }
  static T tan(const T& x) { return Fractional<T>::opSlash(F::sin(x), F::cos(x)); }
  static T tanh(const T& x) { return Fractional<T>::opSlash(F::sinh(x), F::cosh(x)); }
  // Correct in form but weak for small x in a rounding type: 1 + 1e-20 is 1 in `double`, so the
  // result would be 0. `expm1` below loses digits the same way, and an instance with better
  // versions should replace both.
  static T log1p(const T& x) { return F::log(Num<T>::opPlus(one(), x)); }
  static T expm1(const T& x) { return Num<T>::opMinus(F::exp(x), one()); }
  static T log1pexp(const T& x) { return F::log1p(F::exp(x)); }
  // Needs x below 0, as e^x must stay under 1 for the logarithm to have a real value.
  static T log1mexp(const T& x) { return F::log1p(Num<T>::negate(F::exp(x))); }
};

// With no argument to deduce from, T must be named, as in `pi<double>()`.
template <IsFloating T>
T pi() {
  return Floating<T>::pi();
}
// The same name serves as the free function and as the instance's member, so each use must match a
// one-argument member of `Floating<T>`. The macro is undefined after the list to keep it out of
// including files.
#define TARNIK_FLOATING_UNARY(name)     \
  template <IsFloating T>               \
  T name(const T& x) {                  \
    return Floating<T>::name(x);        \
  }
TARNIK_FLOATING_UNARY(exp)
TARNIK_FLOATING_UNARY(log)
TARNIK_FLOATING_UNARY(sqrt)
TARNIK_FLOATING_UNARY(sin)
TARNIK_FLOATING_UNARY(cos)
TARNIK_FLOATING_UNARY(tan)
TARNIK_FLOATING_UNARY(asin)
TARNIK_FLOATING_UNARY(acos)
TARNIK_FLOATING_UNARY(atan)
TARNIK_FLOATING_UNARY(sinh)
TARNIK_FLOATING_UNARY(cosh)
TARNIK_FLOATING_UNARY(tanh)
TARNIK_FLOATING_UNARY(asinh)
TARNIK_FLOATING_UNARY(acosh)
TARNIK_FLOATING_UNARY(atanh)
TARNIK_FLOATING_UNARY(log1p)
TARNIK_FLOATING_UNARY(expm1)
TARNIK_FLOATING_UNARY(log1pexp)
TARNIK_FLOATING_UNARY(log1mexp)
#undef TARNIK_FLOATING_UNARY
template <IsFloating T>
T opStarStar(const T& x, const T& y) {
  return Floating<T>::opStarStar(x, y);
}
template <IsFloating T>
T logBase(const T& b, const T& x) {
  return Floating<T>::logBase(b, x);
}

namespace detail {
// Replaces each inherited operation except `logBase`. The `std::` calls pick the overload for F,
// so `float` is computed as `float`, and the qualification keeps a member such as `exp` from
// calling itself.
template <class F>
struct FloatFloating : FloatingDefaults<F> {
  static F pi() { return std::numbers::pi_v<F>; }
  static F exp(F x) { return std::exp(x); }
  static F log(F x) { return std::log(x); }
  static F sqrt(F x) { return std::sqrt(x); }
  // `std::pow` covers cases the default can't: 0 to the 0 is 1 and -2 to the 3 is -8, where exp(y
  // * log(x)) gives NaN for both.
  static F opStarStar(F x, F y) { return std::pow(x, y); }
  static F sin(F x) { return std::sin(x); }
  static F cos(F x) { return std::cos(x); }
  static F tan(F x) { return std::tan(x); }
  static F asin(F x) { return std::asin(x); }
  static F acos(F x) { return std::acos(x); }
  static F atan(F x) { return std::atan(x); }
  static F sinh(F x) { return std::sinh(x); }
  static F cosh(F x) { return std::cosh(x); }
  static F tanh(F x) { return std::tanh(x); }
  static F asinh(F x) { return std::asinh(x); }
  static F acosh(F x) { return std::acosh(x); }
  static F atanh(F x) { return std::atanh(x); }
  static F log1p(F x) { return std::log1p(x); }
  static F expm1(F x) { return std::expm1(x); }
  // log(1 + e^x) and log(1 - e^x), kept accurate where the plain formulas
  // overflow or cancel.
  static F log1pexp(F x) {
    // Above 18 the value is x + log(1 + e^-x), and e^-x alone is close enough for the logarithm.
    // Above 100 even that term, under 1e-43, vanishes beside x. Neither later branch computes e^x,
    // which would overflow a `float` near 89 and a `double` near 710. NaN fails both tests and is
    // returned as x.
    if (x <= 18) return std::log1p(std::exp(x));
    if (x <= 100) return x + std::exp(-x);
    return x;
  }
  static F log1mexp(F x) {
    // The split is where e^x is one half. Nearer zero, 1 - e^x would cancel: for x = -1e-20 it is
    // 0 in `double`, while `expm1` keeps 1e-20 and gives about -46. Further down e^x is tiny and
    // `log1p` keeps it. Zero gives negative infinity, a positive x NaN.
    if (x > -std::numbers::ln2_v<F>) return std::log(-std::expm1(x));
    return std::log1p(-std::exp(x));
  }
};
}  // namespace detail

template <>
struct Floating<double> : detail::FloatFloating<double> {};
template <>
struct Floating<float> : detail::FloatFloating<float> {};

// ---------------------------------------------------------------- RealFrac

template <class T>
struct RealFrac;

// The member templates are tried with `Int` alone; whether an instance supports another result
// type shows only when that one is used.
template <class T>
concept IsRealFrac = Ord::IsOrd<T> && IsFractional<T> && requires(const T& x) {
  { RealFrac<T>::template properFraction<Int>(x) } -> std::same_as<std::pair<Int, T>>;
  { RealFrac<T>::template truncate<Int>(x) } -> std::same_as<Int>;
  { RealFrac<T>::template round<Int>(x) } -> std::same_as<Int>;
  { RealFrac<T>::template ceiling<Int>(x) } -> std::same_as<Int>;
  { RealFrac<T>::template floor<Int>(x) } -> std::same_as<Int>;
};

// An instance must write `properFraction`, with the integral part cut toward zero and a fraction
// of x's sign. The others read the direction of the correction from that sign.
template <class T>
struct RealFracDefaults {
  template <class B>
  static B truncate(const T& x) {
    return RealFrac<T>::template properFraction<B>(x).first;
  }
  template <class B>
  static B round(const T& x) {
    // `away` is the neighbour of n further from zero. For -2.5 the parts are -2 and -0.5, so
    // `away` is -3; for 3.5 they are 3 and 0.5, so it is 4.
    auto [n, r] = RealFrac<T>::template properFraction<B>(x);
    B away = Ord::Ord<T>::opLess(r, Num<T>::fromInteger(0)) ? Num<B>::opMinus(n, Num<B>::fromInteger(1))
                                                            : Num<B>::opPlus(n, Num<B>::fromInteger(1));
    T half = Fractional<T>::recip(Num<T>::fromInteger(2));
    switch (Ord::Ord<T>::compare(Num<T>::abs(r), half)) {
      case Ord::Ordering::LT: return n;
      case Ord::Ordering::GT: return away;
      case Ord::Ordering::EQ: break;
    }
    // Reached only for an exact half, where the even candidate wins: -2.5 gives -2 and 3.5 gives
    // 4. Comparing with 0 rather than 1 matters, as the truncating remainder of -3 by 2 is -1.
    return Integral<B>::rem(n, Num<B>::fromInteger(2)) == Num<B>::fromInteger(0) ? n : away;
  }
  template <class B>
  static B ceiling(const T& x) {
    // Truncation has already moved a negative x up, so only a positive fraction needs a step: 2.3
    // gives 3, -2.3 gives -2.
    auto [n, r] = RealFrac<T>::template properFraction<B>(x);
    return Ord::Ord<T>::opGreater(r, Num<T>::fromInteger(0)) ? Num<B>::opPlus(n, Num<B>::fromInteger(1)) : n;
  }
  template <class B>
  static B floor(const T& x) {
    // The mirror case: only a negative fraction steps down, so -2.3 gives -3 and 2.3 stays 2.
    auto [n, r] = RealFrac<T>::template properFraction<B>(x);
    return Ord::Ord<T>::opLess(r, Num<T>::fromInteger(0)) ? Num<B>::opMinus(n, Num<B>::fromInteger(1)) : n;
  }
};

// The integral part (as B) and the fractional part, of x's sign.
template <class B, IsRealFrac T>
std::pair<B, T> properFraction(const T& x) {
  return RealFrac<T>::template properFraction<B>(x);
}
// B comes first among the template parameters so that a caller names it alone and T is deduced, as
// in `truncate<Int>(x)`.
template <class B, IsRealFrac T>
B truncate(const T& x) {
  return RealFrac<T>::template truncate<B>(x);
}
template <class B, IsRealFrac T>
B round(const T& x) {
  return RealFrac<T>::template round<B>(x);
}
template <class B, IsRealFrac T>
B ceiling(const T& x) {
  return RealFrac<T>::template ceiling<B>(x);
}
template <class B, IsRealFrac T>
B floor(const T& x) {
  return RealFrac<T>::template floor<B>(x);
}

namespace detail {
// An integral-valued double as a 64-bit pattern: the value modulo 2^64; NaN
// and the infinities give 0.
std::uint64_t wrapIntegral(double x) noexcept;
// An integral-valued double as an `Integer`; NaN and the infinities give 0.
Integer integralToInteger(double x);

// The two kinds of result the private `toInteger` below can build: a cut of a 64-bit pattern, or
// an exact `Integer`.
template <class B>
concept IntegerResult = Data::Int::MachineInteger<B> || std::same_as<B, Integer>;

// Rounds within F first and converts once at the end, so it doesn't use `RealFracDefaults` and
// needs no arithmetic on B.
template <class F>
struct FloatRealFrac {
  template <IntegerResult B>
  static std::pair<B, F> properFraction(F x) {
    // The subtraction is exact: -2.75 gives -2 and -0.75. For an infinity the pair is 0 and NaN,
    // since infinity minus itself is NaN.
    F whole = std::trunc(x);
    return {toInteger<B>(whole), x - whole};
  }
  template <IntegerResult B>
  static B truncate(F x) {
    return toInteger<B>(std::trunc(x));
  }
  // Halves go to the even neighbour.
  template <IntegerResult B>
  static B round(F x) {
    // Splitting x avoids the error of adding one half: the `double` just below 0.5 plus 0.5 rounds
    // to 1, yet it must round to 0. It also keeps the result independent of the current rounding
    // mode.
    F whole = std::trunc(x);
    F frac = x - whole;
    F step = x < 0 ? F(-1) : F(1);
    F half = std::fabs(frac);
    // For 2.5 `fmod(2, 2)` is 0, so 2 stays; for -3.5 `fmod(-3, 2)` is -1, so the step gives -4.
    // The step is exact, because a value with a fraction is small enough for its whole neighbours
    // to be representable. NaN and the infinities fail both tests and convert to 0.
    if (half > F(0.5) || (half == F(0.5) && std::fmod(whole, F(2)) != 0)) whole += step;
    return toInteger<B>(whole);
  }
  template <IntegerResult B>
  static B ceiling(F x) {
    return toInteger<B>(std::ceil(x));
  }
  template <IntegerResult B>
  static B floor(F x) {
    return toInteger<B>(std::floor(x));
  }

 private:
  template <class B>
  static B toInteger(F whole) {
    // Widening `float` to `double` is exact, so one helper serves both. The pattern is cut to B's
    // width as unsigned and then reinterpreted: 300 becomes 44 in 8 unsigned bits, and -1 becomes
    // all ones and so -1 again in a signed B. The argument must already be integral.
    if constexpr (std::is_same_v<B, Integer>)
      return integralToInteger(static_cast<double>(whole));
    else
      return static_cast<B>(static_cast<std::make_unsigned_t<B>>(wrapIntegral(static_cast<double>(whole))));
  }
};
}  // namespace detail

template <>
struct RealFrac<double> : detail::FloatRealFrac<double> {};
template <>
struct RealFrac<float> : detail::FloatRealFrac<float> {};

// ---------------------------------------------------------------- RealFloat

template <class T>
struct RealFloat;

// The properties of a binary floating type: its radix, digit count and
// exponent range (those of frexp: x = f * 2^e with 0.5 <= |f| < 1), the
// classification tests, `exponent` and `significand` (e and f), `scaleFloat`
// (x * 2^n) and the two-argument arctangent.
template <class T>
concept IsRealFloat = IsRealFrac<T> && IsFloating<T> && requires(const T& x, Int n) {
  { RealFloat<T>::floatRadix() } -> std::same_as<Int>;
  { RealFloat<T>::floatDigits() } -> std::same_as<Int>;
  { RealFloat<T>::floatRange() } -> std::same_as<std::pair<Int, Int>>;
  { RealFloat<T>::isNaN(x) } -> std::same_as<bool>;
  { RealFloat<T>::isInfinite(x) } -> std::same_as<bool>;
  { RealFloat<T>::isDenormalized(x) } -> std::same_as<bool>;
  { RealFloat<T>::isNegativeZero(x) } -> std::same_as<bool>;
  { RealFloat<T>::isIEEE(x) } -> std::same_as<bool>;
  { RealFloat<T>::exponent(x) } -> std::same_as<Int>;
  { RealFloat<T>::significand(x) } -> std::same_as<T>;
  { RealFloat<T>::scaleFloat(n, x) } -> std::same_as<T>;
  { RealFloat<T>::atan2(x, x) } -> std::same_as<T>;
};

namespace detail {
template <class F>
struct FloatRealFloat {
  static Int floatRadix() { return 2; }
  // Counts the implicit leading bit: 53 for `double`, 24 for `float`.
  static Int floatDigits() { return std::numeric_limits<F>::digits; }
  // The standard limits already use the convention 0.5 <= |f| < 1, so no adjustment by one is
  // needed: -1021 to 1024 for `double`.
  static std::pair<Int, Int> floatRange() {
    return {std::numeric_limits<F>::min_exponent, std::numeric_limits<F>::max_exponent};
  }
  static bool isNaN(F x) { return std::isnan(x); }
  static bool isInfinite(F x) { return std::isinf(x); }
  static bool isDenormalized(F x) { return std::fpclassify(x) == FP_SUBNORMAL; }
  // Both tests are needed: -0.0 == 0 is true for either zero, and the sign bit is also set for
  // other negative values.
  static bool isNegativeZero(F x) { return x == 0 && std::signbit(x); }
  static bool isIEEE(F) { return true; }
  static Int exponent(F x) {
    // `frexp` leaves the exponent unspecified for NaN and the infinities, so they answer 0, as
    // zero does.
    if (x == 0 || !std::isfinite(x)) return 0;
    int e = 0;
    // 8 is 0.5 * 2^4 and gives 4. A subnormal is normalized first, so its exponent can lie below
    // the range `floatRange` reports: the smallest `double`, 2^-1074, gives -1073.
    std::frexp(x, &e);
    return e;
  }
  // For finite x, `scaleFloat(exponent(x), significand(x))` gives x back: -6 splits into -0.75 and
  // 3. NaN and the infinities are returned unchanged.
  static F significand(F x) {
    int e = 0;
    return std::isfinite(x) ? std::frexp(x, &e) : x;
  }
  static F scaleFloat(Int n, F x) {
    // Beyond this any scaling saturates, so the amount handed on stays small.
    constexpr Int limit = 2 * (std::numeric_limits<F>::max_exponent - std::numeric_limits<F>::min_exponent +
                                std::numeric_limits<F>::digits);
    // Clamping must come before the cast to `int`, which would turn 2^32 into 0 and leave x
    // unscaled. The limit is 4196 for `double`; taking the smallest subnormal to overflow needs
    // only 2098, so no result changes.
    Int k = n < -limit ? -limit : n > limit ? limit : n;
    return std::ldexp(x, static_cast<int>(k));
  }
  // y comes first. The signs of both arguments select the quadrant: `atan2(1, -1)` is three
  // quarters of pi, where the arctangent of the quotient would give minus one quarter.
  static F atan2(F y, F x) { return std::atan2(y, x); }
};
}  // namespace detail

template <>
struct RealFloat<double> : detail::FloatRealFloat<double> {};
template <>
struct RealFloat<float> : detail::FloatRealFloat<float> {};

}  // namespace Data::Num

}  // namespace tarnik
