/*
 * Checks an unbounded number type that has no values below zero: an operation whose result would
 * be negative raises Underflow instead of wrapping. Narrowing comes in three manners, one that
 * wraps to the target's width, one that returns an empty optional and one that raises Overflow.
 * The later tests reach the same type through the generic interfaces for text, hashing, numbers
 * and enumeration, which must agree with its own operators. Error cases go through one helper that
 * turns the thrown exception into its kind.
 */
#include <Numeric/Natural.hpp>

#include <Control/DeepSeq.hpp>
#include <Data/Enum.hpp>
#include <Data/Hashable.hpp>
#include <Data/Num.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace tarnik;

using namespace Numeric::Natural;
using Control::Exception::ArithException;

namespace {

// Runs the callable and returns the kind of arithmetic error it raised. If nothing is thrown, the
// test is marked as failed here, and Denormal is returned only because some value must be. An
// exception of another type passes through.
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
  // Construction is held to the same rule as subtraction, from a machine integer and from an
  // Integer alike.
  EXPECT_EQ(arithKind([&] { Natural n(-1); }), ArithException::Underflow);
  EXPECT_EQ(arithKind([&] { Natural n(Integer(-1)); }), ArithException::Underflow);
  EXPECT_EQ(arithKind([&] { negate(three); }), ArithException::Underflow);
  // Zero is the one value whose negation is still a natural.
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
  // 2^128 ends in the digit 6, so adding 1 gives a last digit of 7.
  EXPECT_EQ((big + 1) % 10, 7);
  EXPECT_EQ(quotRem(Natural(17), Natural(5)), (QuotRem{3, 2}));
  // Rounding toward zero and rounding down differ only for negative quotients, so both divisions
  // give 3 remainder 2.
  EXPECT_EQ(divMod(Natural(17), Natural(5)), (QuotRem{3, 2}));
  // In binary, 1100 and 1010 share only the bit worth 8; they differ in the bits worth 4 and 2,
  // which gives the 6 below.
  EXPECT_EQ(Natural(12) & Natural(10), 8);
  EXPECT_EQ(Natural(12) | Natural(3), 15);
  EXPECT_EQ(Natural(12) ^ Natural(10), 6);
  EXPECT_EQ(signum(Natural(0)), 0);
  EXPECT_EQ(signum(big), 1);
  // Bits are numbered from zero, so the single set bit of 2^128 is number 128.
  EXPECT_TRUE(testBit(big, 128));
  EXPECT_EQ(arithKind([&] { quot(big, Natural(0)); }), ArithException::DivideByZero);
  EXPECT_EQ(arithKind([&] { (void)(big % Natural(0)); }), ArithException::DivideByZero);
}

TEST(Natural, ConversionsAndText) {
  Natural max64(std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(max64.toString(), "18446744073709551615");
  EXPECT_EQ(max64.toString(16), "ffffffffffffffff");
  // The value is 2^64 + 1, which leaves 1 modulo 2^64.
  EXPECT_EQ(fromNatural<std::uint64_t>(max64 + 2), 1u);
  // All 64 bits are set, which reads as -1 in a signed integer of that width.
  EXPECT_EQ(fromNatural<Int>(max64), -1);
  EXPECT_EQ(toIntegralSized<std::uint64_t>(max64), std::numeric_limits<std::uint64_t>::max());
  // The same value that wrapped to -1 above is refused here, since it does not fit the signed
  // range.
  EXPECT_EQ(toIntegralSized<Int>(max64), std::nullopt);
  EXPECT_EQ(arithKind([&] { checkedFromNatural<std::uint32_t>(max64); }), ArithException::Overflow);
  EXPECT_EQ(max64.toInteger(), Integer(std::numeric_limits<std::uint64_t>::max()));
  EXPECT_EQ(Natural::fromString("-1"), std::nullopt);
  // A minus sign is refused here even before zero, whereas the reader tested further below accepts
  // "-0" as 0.
  EXPECT_EQ(Natural::fromString("-0"), std::nullopt);
  EXPECT_EQ(Natural::fromString("z", 36), Natural(35));
  EXPECT_GT(max64 + 1, max64);
  EXPECT_LT(Natural(0), std::uint64_t{1});
}

// As Integer's: exact in range, modulo 2^128 past it, and a negative value,
// whatever its low bits, is no natural.
TEST(Natural, ConvertsWithThe128BitTypes) {
  using Data::Integer::Int128;
  using Data::Integer::Word128;
  const Word128 maxWord = ~Word128{0};
  // Shifting out one bit leaves 2^127 - 1, the largest signed value.
  const Int128 maxSigned = static_cast<Int128>(maxWord >> 1);
  const Natural n(maxWord);
  EXPECT_EQ(n.toString(), "340282366920938463463374607431768211455");
  EXPECT_EQ(n, maxWord);
  EXPECT_GT(n, maxSigned);
  EXPECT_EQ(fromNatural<Word128>(n), maxWord);
  // The sum is 2^128 + 1, so 1 remains after wrapping.
  EXPECT_EQ(fromNatural<Word128>(n + 2), Word128{1});
  EXPECT_EQ(fromNatural<Int128>(n), Int128{-1});
  EXPECT_EQ(toIntegralSized<Word128>(n), maxWord);
  // 2^128 is the first value past the unsigned range.
  EXPECT_EQ(toIntegralSized<Word128>(n + 1), std::nullopt);
  EXPECT_EQ(toIntegralSized<Int128>(n), std::nullopt);
  EXPECT_EQ(toIntegralSized<Int128>(Natural(maxSigned)), maxSigned);
  EXPECT_EQ(arithKind([&] { checkedFromNatural<Int128>(n); }), ArithException::Overflow);
  EXPECT_EQ(arithKind([] { Natural m(Int128{-1}); }), ArithException::Underflow);
  // The low 64 bits of this value are all zero, so a sign test on those alone would take it for 0.
  EXPECT_EQ(arithKind([] { Natural m(-(Int128{1} << 100)); }), ArithException::Underflow);
}

// The interfaces over one type.

TEST(Natural, TextFormsAndReading) {
  using Text::Read::read;
  using Text::Read::readMaybe;
  Natural two128 = Natural(1) << 128;
  EXPECT_EQ(Text::Show::show(two128), "340282366920938463463374607431768211456");
  std::string out;
  // At precedence 11, that of a function argument, a negative number would be shown in
  // parentheses; a natural has no sign and needs none.
  Text::Show::showsPrec(11, Natural(5), out);
  EXPECT_EQ(out, "5");
  EXPECT_EQ(read<Natural>("340282366920938463463374607431768211456"), two128);
  EXPECT_EQ(read<Natural>(" ((7)) "), 7);
  EXPECT_EQ(read<Natural>("-0"), 0);
  // A negative number is no natural: no parse, not an underflow.
  EXPECT_EQ(readMaybe<Natural>("-1"), std::nullopt);
  EXPECT_EQ(readMaybe<Natural>("(-1)"), std::nullopt);
  EXPECT_EQ(read<std::vector<Natural>>("[1,2]"), (std::vector<Natural>{1, 2}));
}

TEST(Natural, HashesAsTheInteger) {
  using namespace Data::Hashable;
  // The first value that no longer fits in 64 bits, so hashing is checked on a large value as well
  // as on the small 5.
  Natural two64 = Natural(1) << 64;
  EXPECT_EQ(hash(Natural(5)), 5);
  EXPECT_EQ(hashWithSalt(7, Natural(5)), hashWithSalt(7, Int{5}));
  EXPECT_EQ(hash(two64), hash(two64.toInteger()));
  EXPECT_EQ(hashWithSalt(7, two64), hashWithSalt(7, two64.toInteger()));
  // There is nothing to compare: the call has to compile for an optional of this type and return
  // without throwing.
  Control::DeepSeq::rnf(std::optional<Natural>(two64));
}

TEST(Natural, NumberInterfacesUnderflowBelowZero) {
  namespace N = Data::Num;
  EXPECT_EQ(N::opMinus(Natural(5), Natural(3)), 2);
  EXPECT_EQ(arithKind([] { N::opMinus(Natural(3), Natural(5)); }), ArithException::Underflow);
  EXPECT_EQ(arithKind([] { N::negate(Natural(3)); }), ArithException::Underflow);
  EXPECT_EQ(N::negate(Natural(0)), 0);
  EXPECT_EQ(arithKind([] { N::fromInteger<Natural>(Integer(-1)); }), ArithException::Underflow);
  EXPECT_EQ(N::fromInteger<Natural>(Integer(9)), 9);
  EXPECT_EQ(N::abs(Natural(9)), 9);
  EXPECT_EQ(N::signum(Natural(9)), 1);
  // Through this interface the result is a std::pair, not the QuotRem that the type's own divMod
  // returns.
  EXPECT_EQ(N::divMod(Natural(17), Natural(5)), (std::pair<Natural, Natural>(3, 2)));
  EXPECT_EQ(N::mod(Natural(17), Natural(5)), 2);
  EXPECT_EQ(N::toInteger(Natural(17)), Integer(17));
  EXPECT_EQ(arithKind([] { N::div(Natural(1), Natural(0)); }), ArithException::DivideByZero);
}

TEST(Natural, Enumeration) {
  namespace E = Data::Enum;
  // Collects at most n elements, which makes it usable on enumerations without an end. The size is
  // tested before an element is stored, so the loop steps to one more element than it keeps.
  auto take = [](auto&& range, std::size_t n) {
    std::vector<Natural> out;
    for (auto&& x : range) {
      if (out.size() == n) break;
      out.push_back(x);
    }
    return out;
  };
  EXPECT_EQ(take(E::enumFrom(Natural(1)), 3), (std::vector<Natural>{1, 2, 3}));
  EXPECT_EQ(take(E::enumFromThen(Natural(0), Natural(5)), 3), (std::vector<Natural>{0, 5, 10}));
  // Descending, an open enumeration stops at 0.
  EXPECT_EQ(take(E::enumFromThen(Natural(7), Natural(4)), 9), (std::vector<Natural>{7, 4, 1}));
  // Here the steps land exactly on 0, which is included; from 7 the last value is 1, as 1 - 3
  // would be negative.
  EXPECT_EQ(take(E::enumFromThen(Natural(6), Natural(3)), 9), (std::vector<Natural>{6, 3, 0}));
  EXPECT_EQ(take(E::enumFromTo(Natural(2), Natural(4)), 9), (std::vector<Natural>{2, 3, 4}));
  // After 3 the next value would be 0, which lies below the limit of 2.
  EXPECT_EQ(take(E::enumFromThenTo(Natural(9), Natural(6), Natural(2)), 9), (std::vector<Natural>{9, 6, 3}));
  EXPECT_EQ(E::succ(Natural(0)), 1);
  EXPECT_EQ(arithKind([] { E::pred(Natural(0)); }), ArithException::Underflow);
  EXPECT_EQ(arithKind([] { E::toEnum<Natural>(-1); }), ArithException::Underflow);
  EXPECT_EQ(E::toEnum<Natural>(4), 4);
  // 2^63 is one more than the largest Int. The error is an ErrorCall, not an ArithException, so
  // arithKind cannot be used for it.
  EXPECT_THROW(E::fromEnum(Natural(1) << 63), Control::Exception::ErrorCall);
  EXPECT_EQ(E::fromEnum((Natural(1) << 63) - 1), std::numeric_limits<Int>::max());
}

}  // namespace
