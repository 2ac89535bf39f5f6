/*
 * Checks the numeric interfaces over machine integers, Integer and floating types: wrapping
 * arithmetic, the two roundings of division, conversions between the kinds and the limits of each.
 * A small wrapper type supplies a minimal instance ahead of the tests, so that the inherited
 * default divisions face the same table as the built-in ones. Expected values sit mostly at the
 * edges, such as the smallest Int, halfway cases, infinities and NaN, where a plain C++ operation
 * would overflow, lose precision or be undefined.
 */
#include <Data/Num.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include <Control/Exception.hpp>

using namespace tarnik;

using Control::Exception::ArithException;
using Data::Int::Int;
using Data::Integer::Integer;

namespace {

// An integer wrapper whose instance gives only `quotRem`, so that the other
// divisions come from the defaults.
struct N {
  Int v;
  auto operator<=>(const N&) const = default;
};

}  // namespace

// The specialization has to come before the first use of the interface with this type. Subtraction
// is not defined here and is left to the defaults.
template <>
struct Data::Num::Num<N> : NumDefaults<N> {
  static N opPlus(N a, N b) { return {a.v + b.v}; }
  static N opStar(N a, N b) { return {a.v * b.v}; }
  static N negate(N x) { return {-x.v}; }
  static N abs(N x) { return {x.v < 0 ? -x.v : x.v}; }
  static N signum(N x) { return {x.v > 0 ? 1 : x.v < 0 ? -1 : 0}; }
  static N fromInteger(const Integer& n) { return {Data::Integer::fromInteger<Int>(n)}; }
};
template <>
struct Data::Num::Integral<N> : IntegralDefaults<N> {
  // C++ division rounds toward zero, which is the rounding quotRem needs; the quotient and
  // remainder satisfy a = b * q + r.
  static std::pair<N, N> quotRem(N a, N b) { return {{a.v / b.v}, {a.v % b.v}}; }
  static Integer toInteger(N x) { return Integer(x.v); }
};

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace num_tests {

using namespace Data::Num;

namespace {

constexpr Int kMin = std::numeric_limits<Int>::min();
constexpr Int kMax = std::numeric_limits<Int>::max();

TEST(Num, MachineIntegersWrap) {
  EXPECT_EQ(opPlus(kMax, Int{1}), kMin);
  EXPECT_EQ(opMinus(kMin, Int{1}), kMax);
  // Twice 2^63 - 1 is 2^64 - 2, which wraps to -2.
  EXPECT_EQ(opStar(kMax, Int{2}), -2);
  // The smallest Int has no positive counterpart, so negation, and abs below, give it back
  // unchanged.
  EXPECT_EQ(negate(kMin), kMin);
  EXPECT_EQ(Data::Num::abs(kMin), kMin);
  EXPECT_EQ(Data::Num::abs(Int{-3}), 3);
  EXPECT_EQ(signum(Int{-7}), -1);
  EXPECT_EQ(signum(Int{0}), 0);
  EXPECT_EQ(signum(std::uint8_t{9}), 1);
  EXPECT_EQ(negate(std::uint64_t{1}), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(opPlus(std::int8_t{127}, std::int8_t{1}), -128);
  // 300 - 256 = 44.
  EXPECT_EQ(fromInteger<std::uint8_t>(300), 44);
  EXPECT_EQ(fromInteger<std::int16_t>(-1), -1);
  EXPECT_EQ(fromInteger<double>(3), 3.0);
  // The part worth 2^64 vanishes when narrowed to 64 bits, so 5 remains, and -5 for the negated
  // value.
  Integer big = (Integer(1) << 64) + Integer(5);
  EXPECT_EQ(Data::Num::fromInteger<Int>(big), 5);
  EXPECT_EQ(Data::Num::fromInteger<Int>(-big), -5);
  EXPECT_EQ(toInteger(std::numeric_limits<Int>::min()), -(Integer(1) << 63));
  EXPECT_EQ(toInteger(std::numeric_limits<std::uint64_t>::max()), (Integer(1) << 64) - Integer(1));
}

TEST(Num, IntegersToFloatingRoundToNearest) {
  // 2^53 + 1 lies halfway between two doubles: to the even one.
  EXPECT_EQ(fromInteger<double>((Integer(1) << 53) + Integer(1)), 0x1p53);
  // Doubles are 2 apart here, so this lies halfway between 2^53 + 2 and 2^53 + 4; the latter has
  // the even significand.
  EXPECT_EQ(fromInteger<double>((Integer(1) << 53) + Integer(3)), 0x1p53 + 4);
  // Far beyond 64 bits, a digit past the halfway point rounds up.
  Integer above = (Integer(1) << 100) + (Integer(1) << 47) + Integer(1);
  // Near 2^100 doubles are 2^48 apart, so 2^47 is exactly half a step. The final 1 tips it upward,
  // and ignoring that low digit would give 2^100 instead.
  EXPECT_EQ(fromInteger<double>(above), 0x1p100 + 0x1p48);
  EXPECT_EQ(fromInteger<double>(-above), -(0x1p100 + 0x1p48));
  EXPECT_EQ(fromInteger<float>((Integer(1) << 24) + Integer(1)), 0x1p24f);
  EXPECT_EQ(fromInteger<double>(Integer(1) << 1024), HUGE_VAL);
  EXPECT_EQ(fromInteger<float>(-(Integer(1) << 200)), -HUGE_VALF);
}

TEST(Num, FloatingArithmetic) {
  EXPECT_EQ(Data::Num::abs(-0.0), 0.0);
  // -0.0 compares equal to 0.0, so the line above cannot tell them apart and the sign bit is
  // checked as well.
  EXPECT_FALSE(std::signbit(Data::Num::abs(-0.0)));
  EXPECT_TRUE(std::signbit(signum(-0.0)));
  EXPECT_TRUE(std::isnan(signum(std::nan(""))));
  EXPECT_EQ(signum(-3.5), -1.0);
  EXPECT_EQ(opSlash(1.0, 0.0), HUGE_VAL);
  EXPECT_EQ(recip(4.0f), 0.25f);
}

TEST(Integral, RoundingsOfTheDivisions) {
  struct Case {
    Int a, b, quot, rem, div, mod;
  };
  // The columns are a, b, quot, rem, div and mod. For -7 and 2, rounding toward zero gives -3 with
  // remainder -1, while rounding down gives -4 with remainder 1; the remainder of div takes the
  // sign of the divisor.
  const Case cases[] = {
      {7, 2, 3, 1, 3, 1},
      {-7, 2, -3, -1, -4, 1},
      {7, -2, -3, 1, -4, -1},
      {-7, -2, 3, -1, 3, -1},
      {6, 3, 2, 0, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quot(c.a, c.b), c.quot);
    EXPECT_EQ(rem(c.a, c.b), c.rem);
    EXPECT_EQ(Data::Num::div(c.a, c.b), c.div);
    EXPECT_EQ(mod(c.a, c.b), c.mod);
    EXPECT_EQ(quotRem(c.a, c.b), std::make_pair(c.quot, c.rem));
    EXPECT_EQ(divMod(c.a, c.b), std::make_pair(c.div, c.mod));
    // The same from the defaults, given only the truncating division.
    EXPECT_EQ(Data::Num::div(N{c.a}, N{c.b}).v, c.div);
    EXPECT_EQ(mod(N{c.a}, N{c.b}).v, c.mod);
    EXPECT_EQ(quot(N{c.a}, N{c.b}).v, c.quot);
  }
}

TEST(Integral, DivisionErrors) {
  // Returns Denormal when nothing is thrown, a kind that no case below expects, so a missing error
  // fails the comparison.
  auto kind = [](auto thunk) {
    try {
      thunk();
    } catch (const ArithException& e) {
      return e.kind();
    }
    return ArithException::Denormal;
  };
  EXPECT_EQ(kind([] { quot(Int{1}, Int{0}); }), ArithException::DivideByZero);
  EXPECT_EQ(kind([] { mod(std::uint8_t{1}, std::uint8_t{0}); }), ArithException::DivideByZero);
  // The quotient would be 2^63, one more than the largest Int.
  EXPECT_EQ(kind([] { Data::Num::div(kMin, Int{-1}); }), ArithException::Overflow);
  EXPECT_EQ(kind([] { quotRem(kMin, Int{-1}); }), ArithException::Overflow);
  // The remainder alone is 0 and fits, so it is returned although the matching quotient overflows.
  // The C++ % operator is undefined for these operands.
  EXPECT_EQ(rem(kMin, Int{-1}), 0);
  EXPECT_EQ(mod(kMin, Int{-1}), 0);
}

TEST(Floating, Functions) {
  EXPECT_EQ(pi<double>(), std::numbers::pi);
  EXPECT_EQ(Data::Num::exp(0.0), 1.0);
  EXPECT_EQ(logBase(2.0, 8.0), 3.0);
  EXPECT_EQ(opStarStar(2.0, 10.0), 1024.0);
  // In double precision 1 + 1e-20 is exactly 1, so taking the logarithm of the sum would give 0.
  // The expm1 case loses its digits the same way if 1 is subtracted afterwards.
  EXPECT_EQ(Data::Num::log1p(1e-20), 1e-20);
  EXPECT_EQ(Data::Num::expm1(1e-20), 1e-20);
  // e^1000 overflows to infinity, so the direct formula log(1 + e^x) would fail; for large x the
  // result is x itself.
  EXPECT_EQ(log1pexp(1000.0), 1000.0);
  EXPECT_DOUBLE_EQ(log1pexp(0.0), std::log(2.0));
  EXPECT_DOUBLE_EQ(log1pexp(50.0), 50.0);
  // 1 - e^x is about 1e-20 here, and computing it directly would give 0 and a logarithm of minus
  // infinity.
  EXPECT_DOUBLE_EQ(log1mexp(-1e-20), -46.051701859880914);
  EXPECT_DOUBLE_EQ(log1mexp(-2.0), std::log(1 - std::exp(-2.0)));
  EXPECT_EQ(log1mexp(-1000.0), 0.0);
  EXPECT_FLOAT_EQ(Data::Num::tanh(0.5f), std::tanh(0.5f));
}

TEST(RealFrac, RoundingToIntegers) {
  struct Case {
    double x;
    Int truncate, round, ceiling, floor;
  };
  // The columns are x, truncate, round, ceiling and floor. Halves round to the even neighbour: 2.5
  // gives 2, 3.5 gives 4 and -2.5 gives -2.
  const Case cases[] = {
      {2.5, 2, 2, 3, 2},    {3.5, 3, 4, 4, 3},    {-2.5, -2, -2, -2, -3}, {-3.5, -3, -4, -3, -4},
      {2.4, 2, 2, 3, 2},    {-2.6, -2, -3, -2, -3}, {0.5, 0, 0, 1, 0},    {-0.5, 0, 0, 0, -1},
      {7.0, 7, 7, 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Data::Num::truncate<Int>(c.x), c.truncate) << c.x;
    EXPECT_EQ(Data::Num::round<Int>(c.x), c.round) << c.x;
    EXPECT_EQ(ceiling<Int>(c.x), c.ceiling) << c.x;
    EXPECT_EQ(Data::Num::floor<Int>(c.x), c.floor) << c.x;
    EXPECT_EQ(Data::Num::round<Int>(static_cast<float>(c.x)), c.round) << c.x;
  }
  // The whole part is cut toward zero and the fraction keeps the sign, so the two add up to -3.75.
  EXPECT_EQ(properFraction<Int>(-3.75), std::make_pair(Int{-3}, -0.75));
}

TEST(RealFrac, OutOfRangeValuesWrap) {
  // Out of range, the truncated value is reduced modulo 2^64: 1e19 - 18446744073709551616 =
  // -8446744073709551616. A plain cast would be undefined.
  EXPECT_EQ(Data::Num::truncate<Int>(1e19), -8446744073709551616);
  EXPECT_EQ(Data::Num::truncate<Int>(-1e19), 8446744073709551616);
  EXPECT_EQ(Data::Num::truncate<Int>(9.3e18), -9146744073709551616);
  // 2^70 is a multiple of 2^64, so nothing is left; in the next case the extra 2^12 = 4096
  // survives.
  EXPECT_EQ(Data::Num::truncate<Int>(0x1p70), 0);
  EXPECT_EQ(Data::Num::truncate<Int>(0x1p64 + 0x1p12), 4096);
  EXPECT_EQ(Data::Num::truncate<std::uint64_t>(1e19), 10000000000000000000u);
  EXPECT_EQ(Data::Num::truncate<std::uint8_t>(300.7), 44);
  // The fractionless -129 lies one below the range, and -129 + 256 = 127.
  EXPECT_EQ(Data::Num::truncate<std::int8_t>(-129.0), 127);
  // NaN and the infinities have no integer part to reduce, and give 0.
  EXPECT_EQ(Data::Num::truncate<Int>(std::nan("")), 0);
  EXPECT_EQ(Data::Num::round<Int>(HUGE_VAL), 0);
  EXPECT_EQ(Data::Num::floor<Int>(-HUGE_VAL), 0);
}

TEST(RealFrac, ToIntegers) {
  EXPECT_EQ(Data::Num::truncate<Integer>(1e19), Integer(10000000000000000000u));
  EXPECT_EQ(Data::Num::truncate<Integer>(-0x1p70), -(Integer(1) << 70));
  EXPECT_EQ(Data::Num::round<Integer>(2.5), Integer(2));
  EXPECT_EQ(Data::Num::round<Integer>(-3.5f), Integer(-4));
  EXPECT_EQ(ceiling<Integer>(0.1), Integer(1));
  EXPECT_EQ(properFraction<Integer>(-3.75), std::make_pair(Integer(-3), -0.75));
  EXPECT_EQ(Data::Num::truncate<Integer>(std::nan("")), Integer(0));
}

TEST(RealFloat, Properties) {
  using D = RealFloat<double>;
  using F = RealFloat<float>;
  EXPECT_EQ(D::floatRadix(), 2);
  EXPECT_EQ(D::floatDigits(), 53);
  EXPECT_EQ(F::floatDigits(), 24);
  // Exponents here belong to significands from 0.5 up to 1, so they are one higher than with
  // significands from 1 up to 2.
  EXPECT_EQ(D::floatRange(), std::make_pair(Int{-1021}, Int{1024}));
  EXPECT_EQ(F::floatRange(), std::make_pair(Int{-125}, Int{128}));
  EXPECT_TRUE(D::isDenormalized(5e-324));
  EXPECT_FALSE(D::isDenormalized(1.0));
  EXPECT_TRUE(D::isNegativeZero(-0.0));
  EXPECT_FALSE(D::isNegativeZero(0.0));
  EXPECT_TRUE(D::isNaN(std::nan("")));
  EXPECT_TRUE(F::isInfinite(-HUGE_VALF));
  // 8 = 0.5 * 2^4, and likewise -3 = -0.75 * 2^2 below; zero has exponent 0.
  EXPECT_EQ(D::exponent(8.0), 4);
  EXPECT_EQ(D::exponent(0.0), 0);
  EXPECT_EQ(D::significand(8.0), 0.5);
  EXPECT_EQ(D::significand(-3.0), -0.75);
  EXPECT_EQ(D::scaleFloat(3, 1.0), 8.0);
  // Scaling by the extreme Int values must saturate to infinity or 0, and not wrap when the
  // exponent is narrowed.
  EXPECT_EQ(D::scaleFloat(kMax, 1.0), HUGE_VAL);
  EXPECT_EQ(D::scaleFloat(kMin, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(D::atan2(1.0, -1.0), 3 * std::numbers::pi / 4);
}

// C++ counts char32_t and bool as integral types, but neither is a number to these interfaces.
static_assert(IsIntegral<N> && IsIntegral<std::uint16_t> && !IsIntegral<double> && !IsNum<char32_t> && !IsNum<bool>);
static_assert(IsRealFloat<float> && IsRealFrac<double> && IsFloating<double>);

}  // namespace

}  // namespace num_tests
