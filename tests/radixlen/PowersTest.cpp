/*
 * Checks the power functions for Integer and Natural bases, with signed and with word-sized
 * exponents, against known values, decimal strings and products. The word forms take an unsigned
 * exponent, so the failure test for negative exponents concerns the signed forms alone.
 */
#include <Math/NumberTheory/Powers/Integer.hpp>
#include <Math/NumberTheory/Powers/Natural.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace tarnik;

using Data::Integer::Integer;
using Math::NumberTheory::Powers::Integer::integerPower;
using Math::NumberTheory::Powers::Integer::integerWordPower;
using Math::NumberTheory::Powers::Natural::naturalPower;
using Math::NumberTheory::Powers::Natural::naturalWordPower;
using Numeric::Natural::Natural;

namespace {

TEST(Powers, ExponentZeroGivesOneForEveryBase) {
  // Zero is among the bases, so 0^0 is fixed at 1.
  for (int b : {0, 1, -1, 7}) {
    EXPECT_EQ(integerPower(Integer(b), 0), 1);
    EXPECT_EQ(integerWordPower(Integer(b), 0u), 1);
  }
  for (int b : {0, 1, 7}) {
    EXPECT_EQ(naturalPower(Natural(b), 0), 1);
    EXPECT_EQ(naturalWordPower(Natural(b), 0u), 1);
  }
}

TEST(Powers, SmallCases) {
  struct Case {
    int base;
    std::int64_t exponent;
    std::int64_t power;
  };
  // Bases 1 and -1 allow an exponent of a million while the result stays small; 1000001 is odd, so
  // -1 keeps its sign. 3^13 is 3^8 * 3^4 * 3 = 6561 * 81 * 3.
  const Case cases[] = {
      {-2, 3, -8}, {-2, 4, 16}, {0, 5, 0}, {1, 1000001, 1}, {-1, 1000001, -1}, {7, 1, 7},
      {3, 13, 1594323},  // exponent bits 1101: squarings and multiplications mixed
      {2, 62, std::int64_t{1} << 62}, {5, 8, 390625},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << "^" << c.exponent);
    EXPECT_EQ(integerPower(Integer(c.base), c.exponent), c.power);
    EXPECT_EQ(integerWordPower(Integer(c.base), static_cast<std::uint64_t>(c.exponent)), c.power);
    if (c.base >= 0) {
      EXPECT_EQ(naturalPower(Natural(c.base), c.exponent), c.power);
      EXPECT_EQ(naturalWordPower(Natural(c.base), static_cast<std::uint64_t>(c.exponent)), c.power);
    }
  }
}

TEST(Powers, LargePowers) {
  // 2^64 does not fit in 64 bits, so the expected value is built as the square of 2^32.
  Integer twoTo32(std::uint64_t{1} << 32);
  EXPECT_EQ(integerWordPower(Integer(2), 64u), twoTo32 * twoTo32);
  EXPECT_EQ(naturalPower(Natural(2), 64).toInteger(), twoTo32 * twoTo32);
  for (std::int64_t k : {1, 2, 17, 64, 999, 4096, 5000}) {
    // 10^k is a one followed by k zeros, so the expected text needs no power function.
    std::string digits = "1" + std::string(static_cast<std::size_t>(k), '0');
    EXPECT_EQ(integerPower(Integer(10), k).toString(), digits);
    EXPECT_EQ(naturalPower(Natural(10), k).toString(), digits);
  }
  EXPECT_EQ(integerPower(Integer(-3), 101), -Data::Integer::pow(Integer(3), std::int64_t{101}));
}

TEST(Powers, NegativeExponentFailsForEveryBase) {
  for (int b : {0, 1, 2, 10}) {
    // The unary plus turns both lambdas into plain function pointers of one type, which the braced
    // list needs.
    for (auto f : {+[](int x) { integerPower(Integer(x), -1); }, +[](int x) { naturalPower(Natural(x), -1); }}) {
      try {
        f(b);
        ADD_FAILURE() << "no error for base " << b;
      } catch (const Control::Exception::ErrorCall& e) {
        EXPECT_STREQ(e.what(), "Negative exponent");
        EXPECT_TRUE(e.callStack().empty());
      }
    }
  }
}

}  // namespace
