/*
 * Pins down fixed-width integer arithmetic where plain C++ operators would overflow, trap or be
 * undefined: wrapping and flagged overflow, the two division roundings, division failures and
 * shifts by any amount. Expected results are spelled out as constants, chosen mostly at the limits
 * of each type.
 */
#include <Data/Int.hpp>
#include <Data/Word.hpp>

#include <gtest/gtest.h>

#include <limits>

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace int_tests {

using namespace Data::Int;
using Control::Exception::ArithException;

namespace {

constexpr Int kMin = std::numeric_limits<Int>::min();
constexpr Int kMax = std::numeric_limits<Int>::max();

TEST(IntArithmetic, WrappingOperations) {
  EXPECT_EQ(wrappingAdd(kMax, Int{1}), kMin);
  EXPECT_EQ(wrappingSub(kMin, Int{1}), kMax);
  EXPECT_EQ(wrappingMul(kMax, Int{2}), Int{-2});
  EXPECT_EQ(wrappingNegate(kMin), kMin);
  EXPECT_EQ(wrappingAdd(Int8{127}, Int8{1}), Int8{-128});
  // Plain uint16_t operands would be promoted to int, where 65535 * 65535 overflows. Modulo 65536
  // the product is (-1) * (-1) = 1.
  EXPECT_EQ(wrappingMul(std::uint16_t{0xffff}, std::uint16_t{0xffff}), std::uint16_t{1});
}

TEST(IntArithmetic, OverflowFlags) {
  EXPECT_EQ(addOverflow(kMax, Int{1}), (Overflowing<Int>{kMin, true}));
  EXPECT_EQ(addOverflow(Int{2}, Int{3}), (Overflowing<Int>{5, false}));
  EXPECT_EQ(subOverflow(kMin, Int{1}), (Overflowing<Int>{kMax, true}));
  // 2^32 * 2^31 = 2^63, one more than kMax, so it wraps to kMin and sets the flag.
  EXPECT_EQ(mulOverflow(Int{1} << 32, Int{1} << 31), (Overflowing<Int>{kMin, true}));
  EXPECT_EQ(mulOverflow(Int{-3}, Int{4}), (Overflowing<Int>{-12, false}));
  EXPECT_THROW(checkedAdd(kMax, Int{1}), ArithException);
  EXPECT_EQ(checkedMul(Int{-4}, Int{5}), -20);
}

struct DivCase {
  // quot and rem round toward zero, div and mod toward negative infinity. For -7 by 2 that is -3
  // and -1 against -4 and 1; both pairs satisfy quotient * b + remainder = a.
  Int a, b, quot, rem, div, mod;
};

TEST(IntArithmetic, DivisionRoundings) {
  const DivCase cases[] = {
      {7, 2, 3, 1, 3, 1},          {-7, 2, -3, -1, -4, 1},     {7, -2, -3, 1, -4, -1},
      {-7, -2, 3, -1, 3, -1},      {6, 3, 2, 0, 2, 0},         {-6, 3, -2, 0, -2, 0},
      {0, -5, 0, 0, 0, 0},         {kMin, 1, kMin, 0, kMin, 0}, {kMin, 2, kMin / 2, 0, kMin / 2, 0},
      {kMax, -1, -kMax, 0, -kMax, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " by " << c.b);
    EXPECT_EQ(quot(c.a, c.b), c.quot);
    EXPECT_EQ(rem(c.a, c.b), c.rem);
    EXPECT_EQ(Data::Int::div(c.a, c.b), c.div);
    EXPECT_EQ(mod(c.a, c.b), c.mod);
    EXPECT_EQ(quotRem(c.a, c.b), (QuotRem<Int>{c.quot, c.rem}));
    EXPECT_EQ(divMod(c.a, c.b), (QuotRem<Int>{c.div, c.mod}));
  }
}

TEST(IntArithmetic, DivisionFailuresRaiseInsteadOfTrapping) {
  // Returns the kind of the error raised. Denormal stands for no error, which works because none
  // of the checks below expects it.
  auto kindOf = [](auto f) {
    try {
      f();
    } catch (const ArithException& e) {
      return e.kind();
    }
    return ArithException::Denormal;  // not raised
  };
  EXPECT_EQ(kindOf([] { return quot(Int{1}, Int{0}); }), ArithException::DivideByZero);
  EXPECT_EQ(kindOf([] { return rem(Int{1}, Int{0}); }), ArithException::DivideByZero);
  EXPECT_EQ(kindOf([] { return Data::Int::div(Int{1}, Int{0}); }), ArithException::DivideByZero);
  EXPECT_EQ(kindOf([] { return mod(Int{1}, Int{0}); }), ArithException::DivideByZero);
  // The true quotient is 2^63, which does not fit, so this is an overflow and not a division by
  // zero.
  EXPECT_EQ(kindOf([] { return quot(kMin, Int{-1}); }), ArithException::Overflow);
  EXPECT_EQ(kindOf([] { return Data::Int::div(kMin, Int{-1}); }), ArithException::Overflow);
  EXPECT_EQ(kindOf([] { return quot(Int8{-128}, Int8{-1}); }), ArithException::Overflow);
  EXPECT_EQ(kindOf([] { return std::uint64_t{5} / 1 + Data::Int::div(std::uint64_t{5}, std::uint64_t{0}); }),
            ArithException::DivideByZero);
  // The remainders of the smallest value by -1 are defined.
  EXPECT_EQ(rem(kMin, Int{-1}), 0);
  EXPECT_EQ(mod(kMin, Int{-1}), 0);
  EXPECT_STREQ(ArithException(ArithException::DivideByZero).what(), "divide by zero");
  EXPECT_STREQ(ArithException(ArithException::Overflow).what(), "arithmetic overflow");
}

TEST(IntArithmetic, ShiftsByAnyAmount) {
  EXPECT_EQ(shiftL(Int{1}, 63), kMin);
  EXPECT_EQ(shiftL(Int{1}, 64), 0);
  EXPECT_EQ(shiftL(Int{1}, 1000), 0);
  EXPECT_EQ(shiftR(Int{-8}, 1), -4);
  // A right shift by the full width leaves copies of the sign bit: -1 for a negative value, 0
  // otherwise.
  EXPECT_EQ(shiftR(Int{-8}, 64), -1);
  EXPECT_EQ(shiftR(Int{8}, 64), 0);
  EXPECT_EQ(shiftR(~std::uint64_t{0}, 63), 1u);
  EXPECT_EQ(shiftR(~std::uint64_t{0}, 64), 0u);
  // 0x81 shifted by one is 0x102; the bit above the eighth is dropped.
  EXPECT_EQ(shiftL(std::uint8_t{0x81}, 1), std::uint8_t{0x02});
  EXPECT_EQ(shift(Int{4}, -1), 2);
  // A negative amount shifts right. kMin has no positive counterpart in Int, so the amount cannot
  // simply be negated.
  EXPECT_EQ(shift(Int{-4}, kMin), -1);
  EXPECT_EQ(shift(Int{4}, 2), 16);
  // Unlike `shift`, the one-directional functions refuse a negative amount.
  EXPECT_THROW(shiftL(Int{1}, -1), ArithException);
  EXPECT_THROW(shiftR(Int{1}, -1), ArithException);
}

}  // namespace

}  // namespace int_tests
