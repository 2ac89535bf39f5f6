/*
 * Checks the arbitrary-precision integer: value semantics, arithmetic, conversions to and from
 * machine types, text, hashing and enumeration. Expected values too large for a literal are parsed
 * from decimal text by `big`, so most tests rely on that parsing as well as on the operation they
 * name. `arithKind` turns a raised arithmetic error into a value that can be compared. The later
 * tests go through the generic interfaces that other types share, and a closing compile-time check
 * confirms that the type satisfies them.
 */
#include <Data/Integer.hpp>

#include <Control/DeepSeq.hpp>
#include <Data/Enum.hpp>
#include <Data/Hashable.hpp>
#include <Data/Num.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace integer_tests {

using namespace Data::Integer;
using Control::Exception::ArithException;
using Control::Exception::ErrorCall;

namespace {

// `digits` must be a valid decimal numeral, since the optional result is dereferenced without a
// check.
Integer big(const char* digits) { return *Integer::fromString(digits); }

// Runs f and returns the kind of the arithmetic error it raises. If nothing is raised it records a
// failure and returns Denormal, which no caller here expects; errors of other types pass through.
ArithException::Kind arithKind(auto f) {
  try {
    f();
  } catch (const ArithException& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no arithmetic error";
  return ArithException::Denormal;
}

TEST(Integer, ValueSemantics) {
  Integer a = big("123456789012345678901234567890");
  Integer b = a;
  // Changing the copy must leave `a` as it was, even if the two share storage.
  b += 1;
  EXPECT_EQ(a.toString(), "123456789012345678901234567890");
  EXPECT_EQ(b.toString(), "123456789012345678901234567891");
  Integer c = std::move(b);
  EXPECT_EQ(b, 0);  // NOLINT: a moved-from value is 0
  EXPECT_EQ(c.toString(), "123456789012345678901234567891");
  c = a;
  EXPECT_EQ(c, a);
  // A default-constructed value is zero, which the division tests below also rely on.
  EXPECT_EQ(Integer().sign(), 0);
}

TEST(Integer, FixedWidthValuesConvertExactly) {
  // The magnitude here is 2^63, which int64_t cannot hold, so a conversion that negated first
  // would overflow.
  EXPECT_EQ(Integer(std::numeric_limits<std::int64_t>::min()).toString(), "-9223372036854775808");
  EXPECT_EQ(Integer(std::numeric_limits<std::uint64_t>::max()).toString(), "18446744073709551615");
  EXPECT_EQ(Integer(std::int8_t{-5}).toString(), "-5");
  EXPECT_EQ(Integer(std::uint16_t{65535}).toString(), "65535");
}

TEST(Integer, ComparesWithIntegersAndFixedWidthValues) {
  Integer twoTo64 = big("18446744073709551616");
  EXPECT_LT(Integer(-1), Integer(0));
  // 2^64 is one above the largest 64-bit value, so comparing the low 64 bits alone would see 0 and
  // get the order wrong.
  EXPECT_GT(twoTo64, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(Integer(std::numeric_limits<std::uint64_t>::max()), std::numeric_limits<std::uint64_t>::max());
  // An unsigned operand is compared as unsigned, never wrapped to a negative value.
  EXPECT_NE(Integer(-1), std::numeric_limits<std::uint64_t>::max());
  EXPECT_LT(Integer(-1), std::uint64_t{0});
  // The machine integer may stand on either side of the comparison.
  EXPECT_TRUE(10 > Integer(9));
  EXPECT_TRUE(Integer(-7) <= -7);
}

TEST(Integer, Arithmetic) {
  Integer a = big("-340282366920938463463374607431768211456");  // -2^128
  // (-2^128)^2 = 2^256, so the product is positive and twice as wide as its operands.
  EXPECT_EQ((a * a).toString(), "115792089237316195423570985008687907853269984665640564039457584007913129639936");
  // -2^128 + (2^128 + 1) = 1: the result shrinks back to a small value that compares equal to a
  // plain 1.
  EXPECT_EQ((a + big("340282366920938463463374607431768211457")), 1);
  EXPECT_EQ((Integer(5) - 7), -2);
  EXPECT_EQ(-a, big("340282366920938463463374607431768211456"));
  EXPECT_EQ(abs(a), -a);
  EXPECT_EQ(signum(a), -1);
  EXPECT_EQ(signum(Integer(0)), 0);
  EXPECT_EQ(negate(Integer(3)), -3);
}

struct DivCase {
  // Small operands with both roundings: quot and rem go toward zero, div and mod toward negative
  // infinity, so 7 by -2 is -3 and 1 or -4 and -1.
  Int a, b, quot, rem, div, mod;
};

TEST(Integer, DivisionRoundings) {
  const DivCase cases[] = {
      {7, 2, 3, 1, 3, 1},   {-7, 2, -3, -1, -4, 1}, {7, -2, -3, 1, -4, -1},
      {-7, -2, 3, -1, 3, -1}, {6, -3, -2, 0, -2, 0}, {0, 5, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " by " << c.b);
    Integer a(c.a), b(c.b);
    EXPECT_EQ(quot(a, b), c.quot);
    EXPECT_EQ(rem(a, b), c.rem);
    EXPECT_EQ(Data::Integer::div(a, b), c.div);
    EXPECT_EQ(mod(a, b), c.mod);
    // The operators follow quot and rem, as the built-in ones do, and not div and mod.
    EXPECT_EQ(a / b, c.quot);
    EXPECT_EQ(a % b, c.rem);
    EXPECT_EQ(quotRem(a, b), (QuotRem{c.quot, c.rem}));
    EXPECT_EQ(divMod(a, b), (QuotRem{c.div, c.mod}));
  }
  // The most negative machine value divided by -1 is an ordinary value here.
  EXPECT_EQ(quot(Integer(std::numeric_limits<Int>::min()), Integer(-1)).toString(), "9223372036854775808");
}

TEST(Integer, DivisionByZeroRaises) {
  Integer a(5), zero;
  EXPECT_EQ(arithKind([&] { quot(a, zero); }), ArithException::DivideByZero);
  EXPECT_EQ(arithKind([&] { rem(a, zero); }), ArithException::DivideByZero);
  EXPECT_EQ(arithKind([&] { Data::Integer::div(a, zero); }), ArithException::DivideByZero);
  EXPECT_EQ(arithKind([&] { mod(a, zero); }), ArithException::DivideByZero);
  EXPECT_EQ(arithKind([&] { quotRem(a, zero); }), ArithException::DivideByZero);
  // Zero divided by zero is reported in the same way as any other division by zero.
  EXPECT_EQ(arithKind([&] { divMod(zero, zero); }), ArithException::DivideByZero);
  EXPECT_EQ(arithKind([&] { (void)(a / zero); }), ArithException::DivideByZero);
}

TEST(Integer, Powers) {
  EXPECT_EQ(pow(Integer(-2), Int{3}), -8);
  // By convention 0 to the power 0 is 1, not an error.
  EXPECT_EQ(pow(Integer(0), Int{0}), 1);
  EXPECT_EQ(pow(Integer(10), std::uint64_t{30}).toString(), "1" + std::string(30, '0'));
  // 128-bit exponents: exact within 64 bits, past them only the bases whose
  // powers a machine holds.
  const Int128 past = Int128{1} << 64;
  EXPECT_EQ(pow(Integer(3), Int128{40}), pow(Integer(3), Int{40}));
  EXPECT_EQ(pow(Integer(2), Word128{100}), Integer(1) << 100);
  // past + 1 is odd, so the result is -1; the parity must come from the full exponent.
  EXPECT_EQ(pow(Integer(-1), past + 1), -1);
  EXPECT_EQ(pow(Integer(-1), Word128(past)), 1);
  EXPECT_EQ(pow(Integer(0), past), 0);
  EXPECT_EQ(pow(Integer(1), ~Word128{0}), 1);
  // The result would need 2^64 + 1 bits, so an overflow is raised instead of an attempt to compute
  // it.
  EXPECT_EQ(arithKind([&] { pow(Integer(2), past); }), ArithException::Overflow);
  EXPECT_EQ(arithKind([&] { pow(Integer(-2), Word128(past) + 3); }), ArithException::Overflow);
  // A negative exponent raises a different error type from an oversized one, also when it is 128
  // bits wide.
  EXPECT_THROW(pow(Integer(2), Int128{-1}), ErrorCall);
  try {
    pow(Integer(2), Int{-1});
    FAIL() << "no error";
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Negative exponent");
    EXPECT_TRUE(e.callStack().empty());
  }
}

TEST(Integer, BitOperationsUseTwosComplement) {
  Integer minus6(-6), twelve(12);
  // Negative values act as if sign-extended without end. In the low byte -6 is 11111010 and 12 is
  // 00001100, so AND gives 00001000 = 8, OR gives 11111110 = -2 and XOR gives 11110110 = -10.
  EXPECT_EQ(minus6 & twelve, 8);
  EXPECT_EQ(minus6 | twelve, -2);
  EXPECT_EQ(minus6 ^ twelve, -10);
  EXPECT_EQ(~twelve, -13);
  EXPECT_EQ(Integer(1) << 100, pow(Integer(2), Int{100}));
  EXPECT_EQ(Integer(-7) >> 1, -4);  // toward negative infinity
  // Once all the magnitude bits are shifted out, the sign remains: -1 for a negative value.
  EXPECT_EQ(Integer(-7) >> 1000, -1);
  EXPECT_EQ(shift(Integer(3), -1), 1);
  // The smallest Int has no positive counterpart, yet it must still count as a huge right shift.
  EXPECT_EQ(shift(Integer(-3), std::numeric_limits<Int>::min()), -1);
  // Bits beyond the stored magnitude read as the sign, so each bit of -1 is set however high the
  // index.
  EXPECT_TRUE(testBit(Integer(-1), 5000));
  EXPECT_FALSE(testBit(twelve, 0));
  // Direction belongs to `shift`; the one-directional forms raise Overflow for a negative amount.
  EXPECT_EQ(arithKind([&] { shiftL(twelve, -1); }), ArithException::Overflow);
  EXPECT_EQ(arithKind([&] { (void)(twelve >> -1); }), ArithException::Overflow);
}

TEST(Integer, WrappingAndExactConversions) {
  Integer twoTo64Plus5 = big("18446744073709551621");
  // fromInteger keeps the value modulo the width of the target: 2^64 + 5 leaves 5.
  EXPECT_EQ(fromInteger<std::uint64_t>(twoTo64Plus5), 5u);
  EXPECT_EQ(fromInteger<std::int64_t>(Integer(-1)), -1);
  EXPECT_EQ(fromInteger<std::uint64_t>(Integer(-1)), std::numeric_limits<std::uint64_t>::max());
  // 200 - 256 = -56, the int8_t value with the same low eight bits.
  EXPECT_EQ(fromInteger<std::int8_t>(Integer(200)), -56);
  // 2^64 is a multiple of 256, so -(2^64 + 5) leaves -5, which is 251 as an unsigned byte.
  EXPECT_EQ(fromInteger<std::uint8_t>(-twoTo64Plus5), 251);
  EXPECT_EQ(fromInteger<std::int64_t>(big("9223372036854775808")), std::numeric_limits<Int>::min());

  EXPECT_EQ(toIntegralSized<std::int8_t>(Integer(-128)), std::int8_t{-128});
  // Where fromInteger would wrap 128 to -128, toIntegralSized gives no value because the number
  // does not fit.
  EXPECT_EQ(toIntegralSized<std::int8_t>(Integer(128)), std::nullopt);
  EXPECT_EQ(toIntegralSized<std::uint32_t>(Integer(-1)), std::nullopt);
  EXPECT_EQ(toIntegralSized<std::uint64_t>(big("18446744073709551615")), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(toIntegralSized<std::uint64_t>(twoTo64Plus5), std::nullopt);
  EXPECT_EQ(checkedFromInteger<Int>(Integer(-42)), -42);
  // The checked form treats the same misfit as an error instead of an empty result.
  EXPECT_EQ(arithKind([&] { checkedFromInteger<Int>(twoTo64Plus5); }), ArithException::Overflow);
}

// Both ways between Integer and the 128-bit types, at their limits and past
// them: in range every conversion is exact; past it `fromInteger` keeps the
// value modulo 2^128, as it keeps the 64-bit types' modulo 2^64.
TEST(Integer, ConvertsWithThe128BitTypes) {
  // `ones` is a word with all bits set and `top` one with just its highest bit set; the table
  // below builds its 128-bit patterns from them.
  constexpr std::uint64_t ones = ~std::uint64_t{0}, top = std::uint64_t{1} << 63;
  // Joins two 64-bit halves. The cast has to come before the shift, because shifting a 64-bit
  // value by 64 is undefined.
  auto bits = [](std::uint64_t high, std::uint64_t low) { return static_cast<Word128>(high) << 64 | low; };
  struct Case {
    const char* value;
    Word128 low128;  // the value modulo 2^128
    // Whether the value itself lies in the range of Int128 or Word128. The flags are separate
    // since -1 fits just the first, 2^127 just the second, and 2^128 neither.
    bool fitsSigned, fitsUnsigned;
  };
  // Values sit on and next to each limit, with both signs. For the last one, -(2^200 + 5) modulo
  // 2^128 is 2^128 - 5, so the high half is all ones and the low half is 2^64 - 5, written ones -
  // 4.
  const Case cases[] = {
      {"0", bits(0, 0), true, true},
      {"1", bits(0, 1), true, true},
      {"-1", bits(ones, ones), true, false},
      {"9223372036854775808", bits(0, top), true, true},                      // 2^63
      {"-9223372036854775808", bits(ones, top), true, false},                 // -2^63
      {"18446744073709551615", bits(0, ones), true, true},                    // 2^64 - 1
      {"18446744073709551616", bits(1, 0), true, true},                       // 2^64
      {"-18446744073709551616", bits(ones, 0), true, false},                  // -2^64
      {"170141183460469231731687303715884105727", bits(ones >> 1, ones), true, true},   // 2^127 - 1
      {"-170141183460469231731687303715884105727", bits(top, 1), true, false},          // -(2^127 - 1)
      {"-170141183460469231731687303715884105728", bits(top, 0), true, false},          // -2^127
      {"170141183460469231731687303715884105728", bits(top, 0), false, true},           // 2^127
      {"-170141183460469231731687303715884105729", bits(ones >> 1, ones), false, false},  // -2^127 - 1
      {"340282366920938463463374607431768211455", bits(ones, ones), false, true},       // 2^128 - 1
      {"340282366920938463463374607431768211456", bits(0, 0), false, false},            // 2^128
      {"-340282366920938463463374607431768211456", bits(0, 0), false, false},           // -2^128
      {"1606938044258990275541962092341162602522202993782792835301381", bits(0, 5), false, false},  // 2^200 + 5
      {"-1606938044258990275541962092341162602522202993782792835301381", bits(ones, ones - 4), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const Integer v = big(c.value);
    // Reads the same 128 bits as signed, so a set top bit means a negative number: bits(top, 0)
    // becomes -2^127.
    const auto asSigned = static_cast<Int128>(c.low128);
    EXPECT_EQ(fromInteger<Int128>(v), asSigned);
    EXPECT_EQ(fromInteger<Word128>(v), c.low128);
    EXPECT_EQ(toIntegralSized<Int128>(v), c.fitsSigned ? std::optional<Int128>(asSigned) : std::nullopt);
    EXPECT_EQ(toIntegralSized<Word128>(v), c.fitsUnsigned ? std::optional<Word128>(c.low128) : std::nullopt);
    if (c.fitsSigned) {
      // Being in range, the value must survive the way back from Int128 as well.
      EXPECT_EQ(Integer(asSigned), v);
      EXPECT_TRUE(v == asSigned);
      EXPECT_EQ(checkedFromInteger<Int128>(v), asSigned);
    } else {
      EXPECT_EQ(arithKind([&] { checkedFromInteger<Int128>(v); }), ArithException::Overflow);
      // Out of range the comparison is of the values, not of the wrapped one.
      EXPECT_NE(v, asSigned);
      // An out-of-range positive value exceeds every Int128 and an out-of-range negative one is
      // below them all, so the sign of v alone decides. 2^127, for example, wraps to -2^127 and is
      // greater than it.
      EXPECT_EQ(v > asSigned, v.sign() > 0);
    }
    if (c.fitsUnsigned) {
      EXPECT_EQ(Integer(c.low128), v);
      EXPECT_TRUE(v == c.low128);
    } else {
      EXPECT_EQ(arithKind([&] { checkedFromInteger<Word128>(v); }), ArithException::Overflow);
      // -1 wraps to the largest Word128 but must not compare equal to it.
      EXPECT_NE(v, c.low128);
    }
  }
  // Arithmetic takes them as it takes the narrower types.
  const Word128 maxWord = bits(ones, ones);
  // 1 + (2^128 - 1) = 2^128, so the carry leaves the 128 bits that the operand had.
  EXPECT_EQ(Integer(1) + maxWord, big("340282366920938463463374607431768211456"));
  // The signed and unsigned operands both take part with their exact values, giving -3 * (2^128 -
  // 1).
  EXPECT_EQ(static_cast<Int128>(-3) * Integer(maxWord), big("-1020847100762815390390123822295304634365"));
  EXPECT_TRUE(Integer(-1) < maxWord);
  EXPECT_TRUE(static_cast<Int128>(bits(top, 0)) < Integer(std::numeric_limits<Int>::min()));
}

TEST(Integer, TextInAnyBase) {
  EXPECT_EQ(Integer(0).toString(), "0");
  // A negative number is a minus sign followed by its magnitude in the base, not a two's
  // complement pattern.
  EXPECT_EQ(Integer(-255).toString(16), "-ff");
  EXPECT_EQ(Integer(35).toString(36), "z");
  EXPECT_EQ(Integer(5).toString(2), "101");
  // Upper-case digits are accepted when parsing, although output uses lower case.
  EXPECT_EQ(Integer::fromString("-FF", 16), Integer(-255));
  EXPECT_EQ(Integer::fromString("007"), Integer(7));
  // Parsing takes the whole text or nothing: no blanks, no plus sign, no separators, at least one
  // digit and at most one minus sign.
  for (const char* bad : {"", "-", " 1", "1 ", "+1", "12a", "--1", "1_0"})
    EXPECT_EQ(Integer::fromString(bad), std::nullopt) << '"' << bad << '"';
  // A digit must be smaller than the base, so 2 is refused in base 2.
  EXPECT_EQ(Integer::fromString("2", 2), std::nullopt);
  // Digits 0 to 9 and a to z cover bases up to 36; one more is refused with an error.
  EXPECT_THROW(Integer(1).toString(37), ErrorCall);
}

// The interfaces over one type.

std::string showAt(Data::Int::Int d, const Integer& x) {
  std::string out;
  Text::Show::showsPrec(d, x, out);
  return out;
}

TEST(Integer, TextForms) {
  Integer huge = big("-123456789012345678901234567890");
  EXPECT_EQ(Text::Show::show(Integer(0)), "0");
  EXPECT_EQ(Text::Show::show(huge), "-123456789012345678901234567890");
  // Precedence 6 is that of addition and subtraction. A negative number stays bare up to there and
  // is parenthesised from 7 on; a positive one stays bare even at 11.
  EXPECT_EQ(showAt(6, Integer(-5)), "-5");
  EXPECT_EQ(showAt(7, Integer(-5)), "(-5)");
  EXPECT_EQ(showAt(11, huge), "(-123456789012345678901234567890)");
  EXPECT_EQ(showAt(11, -huge), "123456789012345678901234567890");
  EXPECT_EQ(Text::Show::show(std::vector<Integer>{1, -2}), "[1,-2]");
  EXPECT_EQ(Text::Show::show(std::optional<Integer>(-huge)), "Just 123456789012345678901234567890");
  // The content of an optional is shown as a constructor argument, so a negative one gets
  // parentheses.
  EXPECT_EQ(Text::Show::show(std::optional<Integer>(huge)), "Just (-123456789012345678901234567890)");
}

TEST(Integer, Reading) {
  using Text::Read::read;
  Integer huge = big("-123456789012345678901234567890");
  // Round trip at precedence 0 and 11, so a negative value is read back both bare and in
  // parentheses.
  for (const Integer& x : {Integer(0), Integer(-5), huge, -huge, Integer(std::numeric_limits<Int>::min())})
    for (Data::Int::Int d : {0, 11}) EXPECT_EQ(read<Integer>(showAt(d, x)), x);
  // Blanks and nested parentheses are accepted around the number, whose magnitude 2^64 needs more
  // than one machine word.
  EXPECT_EQ(read<Integer>(" ( (-18446744073709551616) ) "), -(Integer(1) << 64));
  // The digit 1 followed by sixteen f digits is 2^65 - 1, so a hexadecimal literal may exceed 64
  // bits too.
  EXPECT_EQ(read<Integer>("0x1ffffffffffffffff"), (Integer(1) << 65) - 1);
  EXPECT_EQ(read<Integer>("0o17"), 15);
  EXPECT_EQ(read<std::optional<Integer>>("Just (-3)"), std::optional<Integer>(-3));
  EXPECT_EQ(Text::Read::readMaybe<Integer>("1.5"), std::nullopt);
  // The exponent form is refused although 1e3 would denote a whole number.
  EXPECT_EQ(Text::Read::readMaybe<Integer>("1e3"), std::nullopt);
  // A blank between the minus sign and the digits is accepted here.
  EXPECT_EQ(Text::Read::readMaybe<Integer>("- 1"), std::optional<Integer>(-1));
}

TEST(Integer, HashesAsIntWithinItsRange) {
  using namespace Data::Hashable;
  EXPECT_EQ(hash(Integer(5)), 5);
  EXPECT_EQ(hash(Integer(-5)), -5);
  // A value within Int's range hashes exactly as the Int does, for any salt, so the two hash
  // alike.
  EXPECT_EQ(hashWithSalt(defaultSalt, Integer(5)), hashWithSalt(defaultSalt, Int{5}));
  // The smallest Int is the edge of that range and still uses the Int hash.
  Integer minInt(std::numeric_limits<Int>::min());
  EXPECT_EQ(hashWithSalt(3, minInt), hashWithSalt(3, std::numeric_limits<Int>::min()));
}

TEST(Integer, HashesItsWordsBeyondInt) {
  // Beyond Int: g, the byte hash of the magnitude's 64-bit words, seeded
  // with the salt; then (g * 0x100000001b3) XOR the word count, negated for
  // a negative value.
  using namespace Data::Hashable;
  Integer two64 = Integer(1) << 64;
  EXPECT_EQ(hash(two64), 3386572739753561468);
  // The sign enters as a final negation, so opposite values beyond Int have opposite hashes.
  EXPECT_EQ(hash(-two64), -3386572739753561468);
  EXPECT_EQ(hashWithSalt(7, two64 + 5), -4906893982787744253);
  // 2^64 - 1 fits in a single word but lies beyond Int. Its unsalted hash must equal the one
  // seeded with the default salt.
  EXPECT_EQ(hash(Integer(std::numeric_limits<std::uint64_t>::max())),
            hashWithSalt(defaultSalt, Integer(std::numeric_limits<std::uint64_t>::max())));
}

TEST(Integer, NumberInterfaces) {
  namespace N = Data::Num;
  Integer huge = big("123456789012345678901234567890");
  EXPECT_EQ(N::opStar(huge, huge), big("15241578753238836750495351562536198787501905199875019052100"));
  EXPECT_EQ(N::negate(huge), -huge);
  EXPECT_EQ(N::abs(-huge), huge);
  EXPECT_EQ(N::signum(-huge), -1);
  EXPECT_EQ(N::fromInteger<Integer>(huge), huge);
  // The generic conversion wraps as well: 300 - 256 = 44.
  EXPECT_EQ(N::fromInteger<std::int8_t>(Integer(300)), 44);
  // divMod floors, giving -4 and 1, while quotRem on the next line truncates to -3 and -1.
  EXPECT_EQ(N::divMod(Integer(-7), Integer(2)), (std::pair<Integer, Integer>(-4, 1)));
  EXPECT_EQ(N::quotRem(Integer(-7), Integer(2)), (std::pair<Integer, Integer>(-3, -1)));
  EXPECT_EQ(N::toInteger(huge), huge);
  EXPECT_EQ(N::toInteger(std::uint64_t{18446744073709551615u}), big("18446744073709551615"));
  EXPECT_EQ(arithKind([] { N::mod(Integer(1), Integer(0)); }), ArithException::DivideByZero);
  // Full evaluation of a vector of big values has to finish without raising.
  Control::DeepSeq::rnf(std::vector<Integer>{huge});
}

TEST(Integer, Enumeration) {
  namespace E = Data::Enum;
  // Collects at most n elements, which lets it stop a range that has no end. Where n is 9 it
  // exceeds the expected length, so a range that ran past its limit would show extra elements.
  auto take = [](auto&& range, std::size_t n) {
    std::vector<Integer> out;
    for (auto&& x : range) {
      if (out.size() == n) break;
      out.push_back(x);
    }
    return out;
  };
  Integer max = Integer(std::numeric_limits<Int>::max());
  // Enumeration carries on beyond the largest Int instead of ending or wrapping there.
  EXPECT_EQ(take(E::enumFrom(max), 3), (std::vector<Integer>{max, max + 1, max + 2}));
  // The step is the second value minus the first, -2 - 1 = -3, so the range descends without end.
  EXPECT_EQ(take(E::enumFromThen(Integer(1), Integer(-2)), 3), (std::vector<Integer>{1, -2, -5}));
  EXPECT_EQ(take(E::enumFromTo(Integer(-1), Integer(2)), 9), (std::vector<Integer>{-1, 0, 1, 2}));
  EXPECT_EQ(take(E::enumFromTo(Integer(2), Integer(1)), 9), (std::vector<Integer>{}));
  // The limit need not be hit: after 4 the next value would be 1, which is below 2.
  EXPECT_EQ(take(E::enumFromThenTo(Integer(10), Integer(7), Integer(2)), 9), (std::vector<Integer>{10, 7, 4}));
  // With a step of 0 the start repeats forever while it does not exceed the limit; otherwise, as
  // on the next line, the range is empty.
  EXPECT_EQ(take(E::enumFromThenTo(Integer(1), Integer(1), Integer(2)), 3), (std::vector<Integer>{1, 1, 1}));
  EXPECT_EQ(take(E::enumFromThenTo(Integer(1), Integer(1), Integer(0)), 3), (std::vector<Integer>{}));
  EXPECT_EQ(E::succ(max), max + 1);
  // Unlike a bounded type, the predecessor of the smallest Int exists.
  EXPECT_EQ(E::pred(Integer(std::numeric_limits<Int>::min())), Integer(std::numeric_limits<Int>::min()) - 1);
  EXPECT_EQ(E::toEnum<Integer>(-3), -3);
  EXPECT_EQ(E::fromEnum(Integer(-3)), -3);
  try {
    // fromEnum returns an Int, so a value just past the range raises an error naming the value and
    // the bounds instead of wrapping.
    E::fromEnum(max + 1);
    ADD_FAILURE() << "no error";
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(),
                 "Enum.fromEnum{Integer}: value (9223372036854775808) is outside of Int's bounds "
                 "(-9223372036854775808,9223372036854775807)");
  }
}

// Generic code selects types through these concepts, so losing one of them stops the build here.
static_assert(Data::Num::IsIntegral<Integer> && Data::Enum::IsEnum<Integer> && Text::Read::IsRead<Integer> &&
              Text::Show::IsShow<Integer> && Data::Hashable::IsHashable<Integer> &&
              Control::DeepSeq::IsNFData<Integer>);

}  // namespace

}  // namespace integer_tests
