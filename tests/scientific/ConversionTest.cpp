/*
 * Checks how a decimal number, a coefficient times a power of ten, turns into machine integers and
 * floats and how a float turns back into decimal digits. The hand-picked tests pin values on both
 * sides of a limit. The random and hard-rounding tests take their expected answers from
 * std::to_chars and std::from_chars, so the library is measured against an independent converter.
 * Floats are mostly compared by bit pattern where the sign of zero or the last bit matters. Huge
 * exponents appear throughout, since an answer must come without first building the power of ten.
 */
#include "Support.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <random>

#include <Text/Read.hpp>

using namespace scitest;
namespace D = Data::Scientific;

namespace {
// Comparing bits tells -0.0 from 0.0, which == treats as equal. The argument type picks the
// overload, so a float result is compared in 32 bits and never widened first.
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
std::uint32_t bitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }
}  // namespace

TEST(ScientificConversion, BoundedIntegers) {
  // Zero fits every integer type whatever its exponent. Scaling by ten to the 10^18 before looking
  // at the coefficient would never finish.
  EXPECT_EQ(D::toBoundedInteger<Int>(sci(0, 1000000000000000000)), std::optional<Int>(0));
  EXPECT_EQ(D::toBoundedInteger<std::uint8_t>(sci(0, -1000000000000000000)), std::optional<std::uint8_t>(0));
  EXPECT_EQ(D::toBoundedInteger<Int>(sci(1, 324)), std::nullopt);
  EXPECT_EQ(D::toBoundedInteger<Int>(sci(1, 325)), std::nullopt);
  EXPECT_EQ(D::toBoundedInteger<Int>(sci(1, 1000000000000)), std::nullopt);
  // A negative exponent does not rule out a whole number: 12300e-2 is 123, while 1230e-3 below is
  // 1.23 and gives nothing.
  EXPECT_EQ(D::toBoundedInteger<std::int8_t>(sci(12300, -2)), std::optional<std::int8_t>(123));
  EXPECT_EQ(D::toBoundedInteger<std::uint16_t>(sci(12300, -2)), std::optional<std::uint16_t>(123));
  EXPECT_EQ(D::toBoundedInteger<Int>(sci(1230, -3)), std::nullopt);
  // The exponent is negative, yet the value is 10^300, so the size of the coefficient has to count
  // in the range check as well.
  EXPECT_EQ(D::toBoundedInteger<Int>(Scientific(ten(400), -100)), std::nullopt);
  // The signed range is lopsided: -128 fits in 8 bits and 128 does not. The next line reaches the
  // same limit as -1280e-1.
  EXPECT_EQ(D::toBoundedInteger<std::int8_t>(sci(-128, 0)), std::optional<std::int8_t>(-128));
  EXPECT_EQ(D::toBoundedInteger<std::int8_t>(sci(-1280, -1)), std::optional<std::int8_t>(-128));
  EXPECT_EQ(D::toBoundedInteger<std::int8_t>(sci(128, 0)), std::nullopt);
  EXPECT_EQ(D::toBoundedInteger<std::uint8_t>(sci(-1, 0)), std::nullopt);
  EXPECT_EQ(D::toBoundedInteger<std::uint64_t>(sci(-1, 0)), std::nullopt);
  const Int maxI = std::numeric_limits<Int>::max(), minI = std::numeric_limits<Int>::min();
  EXPECT_EQ(D::toBoundedInteger<Int>(sci(maxI, 0)), std::optional<Int>(maxI));
  EXPECT_EQ(D::toBoundedInteger<std::int64_t>(sci(minI, 0)), std::optional<Int>(minI));
  // The sum is made in Integer because adding 1 to the largest Int would overflow. The result,
  // 2^63, is the first value that Int refuses and uint64_t still takes.
  Integer two63 = Integer(maxI) + Integer(1);
  EXPECT_EQ(D::toBoundedInteger<Int>(Scientific(two63, 0)), std::nullopt);
  EXPECT_EQ(D::toBoundedInteger<std::uint64_t>(Scientific(two63, 0)), std::optional<std::uint64_t>(1ULL << 63));
  Integer two64 = two63 * Integer(2);
  EXPECT_EQ(D::toBoundedInteger<std::uint64_t>(Scientific(two64 - Integer(1), 0)),
            std::optional<std::uint64_t>(~0ULL));
  EXPECT_EQ(D::toBoundedInteger<std::uint64_t>(Scientific(two64, 0)), std::nullopt);
  EXPECT_EQ(D::toBoundedInteger<std::uint16_t>(sci(65535, 0)), std::optional<std::uint16_t>(65535));
  EXPECT_EQ(D::toBoundedInteger<std::uint16_t>(sci(65536, 0)), std::nullopt);
  EXPECT_EQ(D::toBoundedInteger<std::int32_t>(sci(2147483648, 0)), std::nullopt);
  EXPECT_EQ(D::toBoundedInteger<std::uint32_t>(sci(2147483648, 0)), std::optional<std::uint32_t>(2147483648u));
  // 5e18 lies below the Int limit of about 9.22e18 and 1e19 lies above it. The line between them
  // spells 5e18 as 50e17, so the answer must follow the value, not the exponent.
  EXPECT_EQ(D::toBoundedInteger<Int>(sci(5, 18)), std::optional<Int>(5000000000000000000));
  EXPECT_EQ(D::toBoundedInteger<Int>(sci(50, 17)), std::optional<Int>(5000000000000000000));
  EXPECT_EQ(D::toBoundedInteger<Int>(sci(1, 19)), std::nullopt);
}

// The 128-bit types at their limits, as the other types: a whole number
// within the range, nothing otherwise.
TEST(ScientificConversion, BoundedIntegersOf128Bits) {
  using D::Int128;
  using D::Word128;
  // The first value past the signed range is 2^127, and the first past the unsigned range is
  // 2^128. The cases take both of these and their neighbours.
  const Integer two127 = Integer(1) << 127, two128 = Integer(1) << 128, two64 = Integer(1) << 64;
  // A flag may be true only for a whole number, because the loop then reads the value computed
  // from s. Both flags false covers fractions as well as numbers that are too large.
  struct Case {
    Scientific s;
    bool fitsSigned, fitsUnsigned;
  };
  // The limits are about 1.701e38 and 3.403e38. So 17e37 fits both types, 18e37 and 34e37 fit just
  // the unsigned one, and 35e37 fits neither. Scaled coefficients such as 2^64 * 100 with exponent
  // -2 are larger than the value they stand for.
  const std::vector<Case> cases = {
      {sci(0, 400), true, true},
      {sci(5, 0), true, true},
      {sci(-1, 0), true, false},
      {sci(1, 19), true, true},
      {sci(-12300, -2), true, false},
      {Scientific(two64 * Integer(100), -2), true, true},
      {Scientific(two127 - Integer(1), 0), true, true},
      {Scientific(two127, 0), false, true},
      {Scientific(-two127, 0), true, false},
      {Scientific(-two127 * Integer(10), -1), true, false},
      {Scientific(-two127 - Integer(1), 0), false, false},
      {Scientific(two128 - Integer(1), 0), false, true},
      {Scientific(two128, 0), false, false},
      {sci(17, 37), true, true},
      {sci(18, 37), false, true},
      {sci(34, 37), false, true},
      {sci(35, 37), false, false},
      {sci(1, 38), true, true},
      {sci(1, 39), false, false},
      {sci(1, 325), false, false},
      {sci(15, -1), false, false},
      {Scientific(two64 * Integer(10) + Integer(1), -1), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(rep(c.s)));
    // A fraction leaves this empty, so truncation cannot pass off 1.5 as 1. The conditional
    // expressions below dereference it just when the flag says the value fits.
    const std::optional<Integer> whole =
        D::isInteger(c.s) ? std::optional<Integer>(D::truncate<Integer>(c.s)) : std::nullopt;
    EXPECT_EQ(D::toBoundedInteger<Int128>(c.s),
              c.fitsSigned ? std::optional<Int128>(Data::Integer::fromInteger<Int128>(*whole)) : std::nullopt);
    EXPECT_EQ(D::toBoundedInteger<Word128>(c.s),
              c.fitsUnsigned ? std::optional<Word128>(Data::Integer::fromInteger<Word128>(*whole)) : std::nullopt);
    if (c.fitsSigned) {
      // Widening the result back to Integer checks the value itself. The comparison above builds
      // its expected value by a narrowing conversion, which would hide a fault common to both
      // sides.
      EXPECT_EQ(Integer(*D::toBoundedInteger<Int128>(c.s)), *whole);
    }
    if (c.fitsUnsigned) {
      EXPECT_EQ(Integer(*D::toBoundedInteger<Word128>(c.s)), *whole);
    }
  }
}

TEST(ScientificConversion, ToDoubleAndFloat) {
  const double inf = std::numeric_limits<double>::infinity();
  // Left marks a number whose decimal magnitude is out of bounds and carries the substitute, an
  // infinity or a signed zero. Right carries an ordinary conversion, which may still round to
  // infinity or zero.
  auto leftD = [](const Scientific& s) { return D::toBoundedRealFloat<double>(s).isLeft(); };
  EXPECT_EQ(D::toBoundedRealFloat<double>(sci(0, 400)).right(), 0.0);
  EXPECT_FALSE(std::signbit(D::toBoundedRealFloat<double>(sci(0, -400)).right()));
  EXPECT_EQ(D::toBoundedRealFloat<float>(sci(0, -400)).right(), 0.0f);
  EXPECT_TRUE(leftD(sci(1, 325)));
  EXPECT_EQ(D::toBoundedRealFloat<double>(sci(1, 325)).left(), inf);
  EXPECT_EQ(D::toBoundedRealFloat<double>(sci(-1, 325)).left(), -inf);
  // The bound is wider than the range of double: 1e324 is already infinite yet comes back on the
  // right, and 1e325 is the first power of ten on the left.
  EXPECT_FALSE(leftD(sci(1, 324)));
  EXPECT_EQ(D::toBoundedRealFloat<double>(sci(1, 324)).right(), inf);
  EXPECT_EQ(D::toBoundedRealFloat<double>(sci(17, 307)).right(), 1.7e308);
  EXPECT_TRUE(leftD(sci(1, -325)));
  EXPECT_EQ(bitsOf(D::toBoundedRealFloat<double>(sci(1, -325)).left()), 0u);
  // The expected pattern is the sign bit alone, which is -0.0: a negative number too small to
  // represent keeps its sign.
  EXPECT_EQ(bitsOf(D::toBoundedRealFloat<double>(sci(-1, -325)).left()), 0x8000000000000000u);
  // The digits of the coefficient shift the lower bound. 1e-325 is left, but 12e-325 is 1.2e-324
  // and goes right, where it rounds to zero because it is under half the smallest subnormal, about
  // 4.94e-324.
  EXPECT_FALSE(leftD(sci(12, -325)));
  EXPECT_EQ(bitsOf(D::toBoundedRealFloat<double>(sci(12, -325)).right()), 0u);
  EXPECT_FALSE(leftD(sci(123, -325)));
  // 1.23e-323 is about 2.49 times the smallest subnormal, so it rounds to twice that.
  EXPECT_EQ(D::toBoundedRealFloat<double>(sci(123, -325)).right(), 2 * std::numeric_limits<double>::denorm_min());
  // 10^400 and 10^-500 are both outside double's range, but their product is not. Converting the
  // parts separately would lose the value.
  EXPECT_EQ(D::toBoundedRealFloat<double>(Scientific(ten(400), -500)).right(), 1e-100);
  EXPECT_TRUE(D::toBoundedRealFloat<float>(sci(1, 325)).isLeft());
  EXPECT_TRUE(D::toBoundedRealFloat<float>(sci(1, -400)).isLeft());
  EXPECT_EQ(D::toBoundedRealFloat<float>(sci(1, -324)).right(), 0.0f);
  // Float meets the same bounds as double here: 1e39 exceeds its largest value, about 3.4e38, and
  // still arrives on the right as infinity.
  EXPECT_EQ(D::toBoundedRealFloat<float>(sci(1, 39)).right(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(D::toBoundedRealFloat<float>(sci(1, 40)).right(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(D::toBoundedRealFloat<float>(sci(1, -50)).right(), 0.0f);
  EXPECT_EQ(D::toRealFloat<double>(sci(1, 325)), inf);
  EXPECT_EQ(bitsOf(D::toRealFloat<double>(sci(-1, -325))), 0x8000000000000000u);
  // Huge exponents cost nothing.
  EXPECT_EQ(D::toRealFloat<double>(sci(7, 1000000000000000000)), inf);
  EXPECT_EQ(D::toRealFloat<double>(sci(-7, -1000000000000000000)), -0.0);
  // Exact halves round to even, in both precisions.
  EXPECT_EQ(D::toRealFloat<double>(sci("9007199254740993", 0)), 9007199254740992.0);
  // 16777217 is 2^24 + 1, midway between the floats 2^24 and 2^24 + 2, and the tie goes to the
  // even significand. The line above does the same for double with 2^53 + 1.
  EXPECT_EQ(D::toRealFloat<float>(sci(16777217, 0)), 16777216.0f);
  EXPECT_EQ(D::toRealFloat<float>(sci(1, -1)), 0.1f);
  EXPECT_EQ(D::toRealFloat<double>(sci("-123456789012345678901234567890", -40)),
            std::strtod("-1.23456789012345678901234567890e-11", nullptr));
}

TEST(ScientificConversion, FloatingOrInteger) {
  // Left holds a floating value for a number with a fraction, right an integer for a whole one.
  // Wholeness is judged by value: 150e-1 is the integer 15.
  auto foi = [](const Scientific& s) { return D::floatingOrInteger<double, Int>(s); };
  EXPECT_EQ(foi(sci(15, -1)).left(), 1.5);
  EXPECT_EQ(foi(sci(150, -1)).right(), 15);
  EXPECT_EQ(foi(sci(0, -3)).right(), 0);
  EXPECT_EQ(foi(sci(5, 2)).right(), 500);
  EXPECT_EQ(foi(sci(25, -1)).left(), 2.5);
  EXPECT_EQ((D::floatingOrInteger<float, Integer>(sci(5, 30)).right()), ten(30) * Integer(5));
  // The Integer would need about a billion digits, so an error is expected in place of the
  // attempt.
  EXPECT_THROW((D::floatingOrInteger<double, Integer>(sci(5, 1000000000))), Control::Exception::ErrorCall);
}

TEST(ScientificConversion, FromFloatDigits) {
  EXPECT_EQ(rep(D::fromFloatDigits(0.0)), (Rep{0, 0}));
  // An integer coefficient has no negative zero, so the sign is lost here and the way back gives
  // plain 0.0.
  EXPECT_EQ(rep(D::fromFloatDigits(-0.0)), (Rep{0, 0}));
  EXPECT_EQ(D::toRealFloat<double>(D::fromFloatDigits(-0.0)), 0.0);
  EXPECT_EQ(rep(D::fromFloatDigits(std::numeric_limits<double>::denorm_min())), (Rep{5, -324}));
  // The digits are the shortest that identify the float, not its exact binary value, and trailing
  // zeros move into the exponent: 100.0 becomes 1e2.
  EXPECT_EQ(rep(D::fromFloatDigits(0.1)), (Rep{1, -1}));
  EXPECT_EQ(rep(D::fromFloatDigits(100.0)), (Rep{1, 2}));
  EXPECT_EQ(rep(D::fromFloatDigits(-2.5)), (Rep{-25, -1}));
  EXPECT_EQ(rep(D::fromFloatDigits(12.5)), (Rep{125, -1}));
  // The argument must stay a float. Widened to double, 0.1f would need the digits
  // 0.10000000149011612.
  EXPECT_EQ(rep(D::fromFloatDigits(0.1f)), (Rep{1, -1}));
  EXPECT_EQ(rep(D::fromFloatDigits(std::numeric_limits<double>::max())), (Rep{Integer(17976931348623157), 292}));
  EXPECT_THROW(D::fromFloatDigits(std::numeric_limits<double>::quiet_NaN()), Control::Exception::ErrorCall);
  EXPECT_THROW(D::fromFloatDigits(-std::numeric_limits<float>::infinity()), Control::Exception::ErrorCall);
}

// Random bit patterns against the standard library's shortest and correctly
// rounded conversions.
TEST(ScientificConversion, RandomDoublesAgainstTheStandardLibrary) {
  // The fixed seed gives the same sequence on every run, so a failing value can be reproduced.
  std::mt19937_64 gen(20261217);
  for (int i = 0; i < 200000; ++i) {
    double x = std::bit_cast<double>(gen());
    // Random bits also form NaNs and infinities, which fromFloatDigits answers with an error.
    if (!std::isfinite(x)) continue;
    Scientific s = D::fromFloatDigits(x);
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back to x. It adds no
    // terminating zero, so r.ptr marks the end.
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string text(buf, r.ptr);
    Text::ParserCombinators::ReadP::Parses<Scientific> parses;
    D::scientificP().run(text, parses);
    // The parser may also return parses that stop early, and the one that leaves no rest is
    // wanted. The pointer refers into parses, so it must not be used after the clear() further
    // down.
    const Scientific* whole = nullptr;
    for (auto& [v, rest] : parses)
      if (rest.empty()) whole = &v;
    ASSERT_NE(whole, nullptr) << text;
    EXPECT_TRUE(*whole == s) << text;
    EXPECT_EQ(bitsOf(D::toRealFloat<double>(s)), bitsOf(x)) << text;
    // Longer spellings of nearby values round as from_chars does: 19 digits
    // (a machine coefficient or just past it) and 26.
    auto r17 = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, i % 2 ? 25 : 18);
    std::string longText(buf, r17.ptr);
    parses.clear();
    D::scientificP().run(longText, parses);
    double want = 0;
    // from_chars reports an error for values outside the type's range and leaves want untouched,
    // so such texts are not compared.
    bool inRange = std::from_chars(buf, r17.ptr, want).ec == std::errc();
    for (auto& [v, rest] : parses)
      if (rest.empty() && inRange) {
        EXPECT_EQ(bitsOf(D::toRealFloat<double>(v)), bitsOf(want)) << longText;
      }
    float f = static_cast<float>(x);
    if (std::isfinite(f)) {
      float wantF = 0;
      // The text is read directly as a float. Going through the double would round twice and could
      // differ in the last bit.
      bool inRangeF = std::from_chars(buf, r17.ptr, wantF).ec == std::errc();
      for (auto& [v, rest] : parses)
        if (rest.empty() && inRangeF) {
          EXPECT_EQ(bitsOf(D::toRealFloat<float>(v)), bitsOf(wantF)) << longText;
        }
      // Zero is left out because fromFloatDigits drops its sign, and -0.0f would come back with
      // different bits.
      if (f != 0) {
        EXPECT_EQ(bitsOf(D::toRealFloat<float>(D::fromFloatDigits(f))), bitsOf(f));
      }
    }
  }
}

// Spellings at the edges of rounding: halfway points, the subnormal border,
// the largest values.
TEST(ScientificConversion, HardRoundingCases) {
  // 1.00000005960464477550 lies just above 1 + 2^-24, the midpoint between 1 and the next float,
  // so it must round up. Rounded to double first it would land exactly on that midpoint and then
  // fall to 1. The pairs that differ in their last digit, such as those near 2.47e-324, straddle a
  // midpoint.
  const char* texts[] = {"9007199254740993",        "9007199254740995",        "2.2250738585072011e-308",
                         "2.2250738585072012e-308", "2.2250738585072014e-308", "4.9406564584124654e-324",
                         "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623157e308",
                         "1.7976931348623158e308",  "1.7976931348623159e308",  "8.98846567431158e307",
                         "4503599627370496.5",      "4503599627370497.5",      "1e23",
                         "8.589973e9",              "1.00000005960464477550",  "3.4028235677973366e38",
                         "1.4012984643248170e-45",  "7.0064923216240854e-46",  "7.0064923216240862e-46",
                         "9223372036854775807e-20", "18446744073709551615e-30", "123456789012345678e-300"};
  for (const char* t : texts) {
    Scientific s = Text::Read::read<Scientific>(t);
    double d = 0;
    float f = 0;
    std::string_view v(t);
    // Each type has its own success flag, since a text such as 1e-300-sized values can suit double
    // and be out of range for float.
    bool okD = std::from_chars(v.data(), v.data() + v.size(), d).ec == std::errc();
    bool okF = std::from_chars(v.data(), v.data() + v.size(), f).ec == std::errc();
    if (okD) {
      EXPECT_EQ(bitsOf(D::toRealFloat<double>(s)), bitsOf(d)) << t;
    }
    if (okF) {
      EXPECT_EQ(bitsOf(D::toRealFloat<float>(s)), bitsOf(f)) << t;
    }
  }
  // These values round past the ends of double's range or sit at half its smallest subnormal,
  // where from_chars may report an error and the loop would skip them. The results are therefore
  // stated outright.
  EXPECT_EQ(D::toRealFloat<double>(Text::Read::read<Scientific>("1.7976931348623159e308")),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(D::toRealFloat<double>(Text::Read::read<Scientific>("2.4703282292062327e-324")), 0.0);
  EXPECT_EQ(D::toRealFloat<double>(Text::Read::read<Scientific>("2.4703282292062328e-324")),
            std::numeric_limits<double>::denorm_min());
}
