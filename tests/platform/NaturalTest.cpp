#include <Numeric/Natural.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace Numeric::Natural;
using Control::Exception::ArithException;

namespace {

ArithException::Kind arithKind(auto f) {
  try {
    f();
  } catch (const ArithException& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no arithmetic error";
  return ArithException::Denormal;
}

TEST(Natural, ValuesBelowZeroUnderflow) {
  Natural three(3), five(5);
  EXPECT_EQ(five - three, 2);
  EXPECT_EQ(five - five, 0);
  EXPECT_EQ(arithKind([&] { (void)(three - five); }), ArithException::Underflow);
  EXPECT_EQ(arithKind([&] { Natural n = three; n -= five; }), ArithException::Underflow);
  EXPECT_EQ(arithKind([&] { Natural n(-1); }), ArithException::Underflow);
  EXPECT_EQ(arithKind([&] { Natural n(Integer(-1)); }), ArithException::Underflow);
  EXPECT_EQ(arithKind([&] { negate(three); }), ArithException::Underflow);
  EXPECT_EQ(negate(Natural(0)), 0);
  // A failed subtraction leaves its operand unchanged.
  Natural n = three;
  EXPECT_THROW(n -= five, ArithException);
  EXPECT_EQ(n, 3);
}

TEST(Natural, Arithmetic) {
  Natural big = *Natural::fromString("340282366920938463463374607431768211456");  // 2^128
  EXPECT_EQ(big, pow(Natural(2), Int{128}));
  EXPECT_EQ(big, Natural(1) << 128);
  EXPECT_EQ(big >> 127, 2);
  EXPECT_EQ((big + 1) % 10, 7);
  EXPECT_EQ(quotRem(Natural(17), Natural(5)), (QuotRem{3, 2}));
  EXPECT_EQ(divMod(Natural(17), Natural(5)), (QuotRem{3, 2}));
  EXPECT_EQ(Natural(12) & Natural(10), 8);
  EXPECT_EQ(Natural(12) | Natural(3), 15);
  EXPECT_EQ(Natural(12) ^ Natural(10), 6);
  EXPECT_EQ(signum(Natural(0)), 0);
  EXPECT_EQ(signum(big), 1);
  EXPECT_TRUE(testBit(big, 128));
  EXPECT_EQ(arithKind([&] { quot(big, Natural(0)); }), ArithException::DivideByZero);
  EXPECT_EQ(arithKind([&] { (void)(big % Natural(0)); }), ArithException::DivideByZero);
}

TEST(Natural, ConversionsAndText) {
  Natural max64(std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(max64.toString(), "18446744073709551615");
  EXPECT_EQ(max64.toString(16), "ffffffffffffffff");
  EXPECT_EQ(fromNatural<std::uint64_t>(max64 + 2), 1u);
  EXPECT_EQ(fromNatural<Int>(max64), -1);
  EXPECT_EQ(toIntegralSized<std::uint64_t>(max64), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(toIntegralSized<Int>(max64), std::nullopt);
  EXPECT_EQ(arithKind([&] { checkedFromNatural<std::uint32_t>(max64); }), ArithException::Overflow);
  EXPECT_EQ(max64.toInteger(), Integer(std::numeric_limits<std::uint64_t>::max()));
  EXPECT_EQ(Natural::fromString("-1"), std::nullopt);
  EXPECT_EQ(Natural::fromString("-0"), std::nullopt);
  EXPECT_EQ(Natural::fromString("z", 36), Natural(35));
  EXPECT_GT(max64 + 1, max64);
  EXPECT_LT(Natural(0), std::uint64_t{1});
}

}  // namespace
