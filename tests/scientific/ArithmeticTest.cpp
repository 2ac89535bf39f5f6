/*
 * Checks numbers held as a coefficient and a power-of-ten exponent: arithmetic, integer operands,
 * ratios, rounding into several integer types, the digit limit and zero operands. Table results go
 * through rep, which exposes coefficient and exponent, so an answer with the right value but the
 * wrong exponent fails. Error cases run as callables handed to arithKind or testsupport::errorOf,
 * which turn a thrown error into something to compare. Rounding is held against worked values and
 * then against a second route to the same number. The tests share helpers and constants but no
 * changing state, so they can run in any order.
 */
#include "Support.hpp"

#include <Data/Num.hpp>
#include <Data/Ord.hpp>

#include <gtest/gtest.h>

#include <random>

#include "../support/Errors.hpp"

using namespace scitest;
namespace D = Data::Scientific;
using Control::Exception::ArithException;

namespace {
// Runs f and returns the kind of the ArithException it throws. When nothing is thrown the Overflow
// returned is a filler: a caller expecting Overflow would find its comparison equal, so it is
// ADD_FAILURE that makes the test fail. An exception of another type passes through uncaught here.
ArithException::Kind arithKind(const std::function<void()>& f) {
  try {
    f();
  } catch (const ArithException& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no arithmetic error";
  return ArithException::Overflow;
}
// Compared as a whole string by the tests for price / 3 and 1 / 3, so a change of wording or
// spacing in the library's message breaks both.
const std::string repeating =
    "fromRational has been applied to a repeating decimal which can't be represented as a Scientific! It's better to "
    "avoid performing fractional operations on Scientifics and convert them to other fractional types like Double as "
    "early as possible.";
}  // namespace

TEST(ScientificArithmetic, SumsDifferencesProducts) {
  struct Case {
    Scientific got;
    Rep want;
  };
  // A sum takes the smaller exponent and scales the other coefficient to it: 15e-1 + 25e-2 becomes
  // 150 + 25 = 175 at -2. Zeros follow the same rule, so 7 + 0e-3 is 7000e-3 and 1e3 - 1e3 stays
  // 0e3. A product adds exponents and strips no trailing zeros: 12e-1 * 5e2 is 60e1, not 6e2. The
  // sign of a number comes back with exponent 0 whatever the operand's exponent was.
  const std::vector<Case> cases = {
      {sci(15, -1) + sci(25, -2), {175, -2}},
      {sci(25, -2) + sci(15, -1), {175, -2}},
      {sci(3, 2) + sci(4, 2), {7, 2}},
      {sci(7, 0) + sci(0, -3), {7000, -3}},
      {sci(0, -3) + sci(7, 0), {7000, -3}},
      {sci(1, 3) - sci(1, 3), {0, 3}},
      {sci(1, 0) - sci(1, -2), {99, -2}},
      {sci(12, -1) * sci(5, 2), {60, 1}},
      {D::signum(sci(-25, 7)), {-1, 0}},
      {D::signum(sci(0, 7)), {0, 0}},
      {D::negate(sci(4, -2)), {-4, -2}},
      {D::abs(sci(-4, -2)), {4, -2}},
      // Past the machine range the coefficient moves to GMP.
      {sci(std::numeric_limits<Int>::max(), 0) + sci(1, 0), {Integer(std::numeric_limits<Int>::max()) + Integer(1), 0}},
      {sci(4000000000, 0) * sci(4000000000, 0), {Integer(16) * ten(18), 0}},
      {sci(1, 30) + sci(1, 0), {ten(30) + Integer(1), 0}},
      {sci("100000000000000000000", -20) - sci(1, 0), {0, -20}},
  };
  for (const Case& c : cases) EXPECT_EQ(rep(c.got), c.want);
  // Goes through the Num instance rather than an operator, so generic code gets the same form: the
  // integer as coefficient, exponent 0.
  EXPECT_EQ(rep(Data::Num::Num<Scientific>::fromInteger(Integer(5))), (Rep{5, 0}));
}

// An integer operand, of any machine type or an Integer, is the number with
// that coefficient and exponent 0, on either side; the comparisons are the
// numbers' (-1 < 0u), not C++'s conversions between integer types.
TEST(ScientificArithmetic, MixesWithIntegers) {
  const Scientific price = sci(1999, -2), eight = sci(8, 0), hundred = sci(1, 2);
  const std::uint64_t maxWord = std::numeric_limits<std::uint64_t>::max();
  const Int minI = std::numeric_limits<Int>::min();
  const Integer huge = big("123456789012345678901234567890");
  // Complementing zero sets all 128 bits, which is 2^128 - 1.
  __extension__ const unsigned __int128 maxWide = ~static_cast<unsigned __int128>(0);
  // Halving the unsigned maximum gives 2^127 - 1; negating that and then subtracting 1 reaches
  // -2^127 without a step that overflows. Writing it as the negation of 2^127 would not work,
  // since that value does not fit the signed type.
  __extension__ const __int128 minWide = -static_cast<__int128>(maxWide >> 1) - 1;
  struct Case {
    const char* name;
    Scientific got;
    Rep want;
  };
  // The integer acts as a number with exponent 0, so a sum takes the price's exponent: 19.99 + 1
  // is 1999 + 100 = 2099 at -2. A quotient gets as many digits as it needs: 19.99 / 4 is 49975e-4.
  // The widest operands have to arrive unconverted; -2^127 cut to 64 bits would be 0, and the
  // product with it.
  const std::vector<Case> cases = {
      {"price * 100", price * 100, {199900, -2}},
      {"100 * price", 100 * price, {199900, -2}},
      {"price + 1", price + 1, {2099, -2}},
      {"1 - price", 1 - price, {-1899, -2}},
      {"price - 0u", price - 0u, {1999, -2}},
      {"price / 4", price / 4, {49975, -4}},
      {"1 / eight", 1 / eight, {125, -3}},
      {"price * int8_t(-3)", price * std::int8_t{-3}, {-5997, -2}},
      {"price * uint16_t(65535)", price * std::uint16_t{65535}, {1999 * 65535, -2}},
      {"price * 2^64-1", price * maxWord, {Integer(maxWord) * Integer(1999), -2}},
      {"2^64-1 - hundred", maxWord - hundred, {Integer(maxWord) - Integer(100), 0}},
      {"price * -2^63", price * minI, {Integer(minI) * Integer(1999), -2}},
      {"price + Integer", price + huge, {huge * Integer(100) + Integer(1999), -2}},
      {"Integer * price", huge * price, {huge * Integer(1999), -2}},
      {"price * 2^128-1", price * maxWide, {((ten(0) << 128) - Integer(1)) * Integer(1999), -2}},
      {"price * -2^127", price * minWide, {-(ten(0) << 127) * Integer(1999), -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rep(c.got), c.want);
  }
  struct Comparison {
    const char* name;
    bool got, want;
  };
  // Equality is by value and not by representation: 1900e-2 equals 19 although the exponents
  // differ. The integer stands on the left in some rows and on the right in others, because each
  // side needs its own overload or a reversed one.
  const std::vector<Comparison> comparisons = {
      {"price < 20", price < 20, true},
      {"20 > price", 20 > price, true},
      {"price == 19", price == 19, false},
      {"price != 19", price != 19, true},
      {"19.00 == 19", sci(1900, -2) == 19, true},
      {"19L == 19.00", 19L == sci(1900, -2), true},
      {"price >= 19u", price >= 19u, true},
      {"price <= Integer(19)", price <= Integer(19), false},
      {"-1 < 0u", sci(-1, 0) < 0u, true},
      {"0u > -1", 0u > sci(-1, 0), true},
      {"2^64-1 == 18446744073709551615", maxWord == sci("18446744073709551615", 0), true},
      {"2^64-1 > 2^64-2", sci("18446744073709551614", 0) < maxWord, true},
      {"hundred == 100", hundred == 100, true},
      {"huge < 2^128-1", sci(huge.toString(), 0) < maxWide, true},
      {"-2^127 == -2^127", minWide == sci("-170141183460469231731687303715884105728", 0), true},
  };
  for (const Comparison& c : comparisons) EXPECT_EQ(c.got, c.want) << c.name;
  // 19.99 / 3 is 1999/300, whose factor 3 in the denominator leaves no finite decimal form.
  EXPECT_EQ(testsupport::errorOf([&] { price / 3; }).what(), repeating);
  EXPECT_EQ(arithKind([&] { price / 0; }), ArithException::RatioZeroDenominator);
}

TEST(ScientificArithmetic, ToRational) {
  // The ratio comes back in lowest terms: 25/100 is 1/4 and -6/10 is -3/5.
  EXPECT_EQ(D::toRational(sci(25, -2)), ratio(1, 4));
  EXPECT_EQ(D::toRational(sci(12, 2)), ratio(1200, 1));
  EXPECT_EQ(D::toRational(sci(-6, -1)), ratio(-3, 5));
  EXPECT_EQ(D::toRational(sci(0, -5)), ratio(0, 1));
  // A zero coefficient has to be answered before the power is built: 10^5000000000 is far past the
  // digit limit, and a nonzero coefficient at such an exponent is refused.
  EXPECT_EQ(D::toRational(sci(0, -5000000000)), ratio(0, 1));
}

TEST(ScientificArithmetic, QuotientAndReciprocal) {
  // A quotient does not inherit the operands' exponents; it ends at the digits the result needs.
  // 1/8 is 125e-3, 3e5 / 2e-1 is 1500000e0 rather than 15e5, and 0e4 / 7 is plain 0e0.
  EXPECT_EQ(rep(sci(1, 0) / sci(8, 0)), (Rep{125, -3}));
  EXPECT_EQ(rep(sci(1, 0) / sci(4, 1)), (Rep{25, -3}));
  EXPECT_EQ(rep(sci(6, 0) / sci(3, 0)), (Rep{2, 0}));
  EXPECT_EQ(rep(sci(0, 4) / sci(7, 0)), (Rep{0, 0}));
  EXPECT_EQ(rep(sci(3, 5) / sci(2, -1)), (Rep{1500000, 0}));
  EXPECT_EQ(rep(D::recip(sci(4, 0))), (Rep{25, -2}));
  EXPECT_EQ(rep(D::recip(sci(-8, 0))), (Rep{-125, -3}));
  auto e = testsupport::errorOf([] { sci(1, 0) / sci(3, 0); });
  EXPECT_EQ(e.what(), repeating);
  // The size is asserted before the first entry is read, since indexing an empty stack would be
  // undefined behaviour.
  ASSERT_EQ(e.callStack().size(), 1u);
  EXPECT_EQ(e.callStack()[0], (Control::Exception::SrcLoc{"error", "scientific-0.1.0-3f9c2a7e", "Data.Scientific",
                                                           "src/Data/Scientific", 348, 23, 348, 28}));
  // The zero divisor is reported as a ratio error even for a divisor such as 0e9, so the check
  // looks at the coefficient and not at the exponent.
  EXPECT_EQ(arithKind([] { sci(1, 0) / sci(0, 0); }), ArithException::RatioZeroDenominator);
  EXPECT_EQ(arithKind([] { D::recip(sci(0, 9)); }), ArithException::RatioZeroDenominator);
}

TEST(ScientificArithmetic, Rounding) {
  // The columns are round, truncate, ceiling, floor; the 128-bit table further down uses another
  // order, so rows cannot be copied between them.
  struct Case {
    Scientific s;
    Int round, truncate, ceiling, floor;
  };
  // Ties go to the even neighbour: 2.5 rounds to 2, 3.5 to 4, -2.5 to -2 and -3.5 to -4. A tiny
  // nonzero value still counts for the directed roundings: 5e-400 has ceiling 1 and -5e-400 has
  // floor -1, while 0e-325 gives 0 in each column.
  const std::vector<Case> cases = {
      {sci(25, -1), 2, 2, 3, 2},     {sci(35, -1), 4, 3, 4, 3},      {sci(-25, -1), -2, -2, -2, -3},
      {sci(-35, -1), -4, -3, -3, -4}, {sci(27, -1), 3, 2, 3, 2},      {sci(-27, -1), -3, -2, -2, -3},
      {sci(24, -1), 2, 2, 3, 2},     {sci(21, -1), 2, 2, 3, 2},      {sci(-21, -1), -2, -2, -2, -3},
      {sci(29, -1), 3, 2, 3, 2},     {sci(12, 3), 12000, 12000, 12000, 12000},
      {sci(5, -400), 0, 0, 1, 0},    {sci(-5, -400), 0, 0, 0, -1},   {sci(0, -325), 0, 0, 0, 0},
      {sci(1, -324), 0, 0, 1, 0},    {sci(-5, -1), 0, 0, 0, -1},     {sci(15, -1), 2, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(rep(c.s)));
    EXPECT_EQ(D::round<Int>(c.s), c.round);
    EXPECT_EQ(D::truncate<Int>(c.s), c.truncate);
    EXPECT_EQ(D::ceiling<Int>(c.s), c.ceiling);
    EXPECT_EQ(D::floor<Int>(c.s), c.floor);
    // The same expectations serve the unbounded target, whose conversion need not follow the
    // machine-integer route.
    EXPECT_EQ(D::round<Integer>(c.s), c.round);
    EXPECT_EQ(D::floor<Integer>(c.s), c.floor);
    EXPECT_EQ(D::ceiling<Integer>(c.s), c.ceiling);
    EXPECT_EQ(D::truncate<Integer>(c.s), c.truncate);
  }
  // The whole part is cut toward zero and the fraction keeps the sign and exponent of the input,
  // so -2.75 splits into -2 and -75e-2, which add up to the input again.
  auto [n, f] = D::properFraction<Int>(sci(-275, -2));
  EXPECT_EQ(n, -2);
  EXPECT_EQ(rep(f), (Rep{-75, -2}));
  auto [n2, f2] = D::properFraction<Integer>(sci(12, 3));
  EXPECT_EQ(n2, 12000);
  // With a nonnegative exponent there is no fraction, and the zero returned has exponent 0, not
  // the input's 3.
  EXPECT_EQ(rep(f2), (Rep{0, 0}));
  auto [n3, f3] = D::properFraction<Int>(sci(5, -400));
  EXPECT_EQ(n3, 0);
  EXPECT_EQ(rep(f3), (Rep{5, -400}));
  // A 400-digit coefficient with exponent -400 is divided exactly.
  Scientific wide(ten(399) * Integer(7) + Integer(1), -400);
  EXPECT_EQ(D::floor<Int>(wide), 0);
  EXPECT_EQ(D::round<Int>(wide), 1);
  // The guard answers without a power of a billion digits.
  EXPECT_EQ(D::floor<Int>(sci(1, -1000000000)), 0);
  EXPECT_EQ(D::ceiling<Integer>(sci(1, -1000000000)), 1);
  // Fixed-width targets wrap as their own arithmetic does.
  EXPECT_EQ(D::truncate<std::uint8_t>(sci(3, 2)), 300 % 256);
  // 10^n contains the factor 2^n, so from n = 64 on its low 64 bits are zero. The wrapped answer
  // is therefore 0, and it has to be found without building a number of 10^12 digits.
  EXPECT_EQ(D::truncate<Int>(sci(1, 1000000000000)), 0);
  // The generic entry point keeps the tie rule: 0.5 goes to the even 0.
  EXPECT_EQ(Data::Num::round<Int>(sci(5, -1)), 0);
}

// Into the 128-bit types every result is exact within their range (past 64
// bits too), and wraps past it as their arithmetic does; the same results as
// rounding into an Integer and converting that.
TEST(ScientificArithmetic, RoundingInto128Bits) {
  using D::Int128;
  using D::Word128;
  const Integer two64 = Integer(1) << 64, two63 = Integer(1) << 63, two127 = Integer(1) << 127;
  struct Case {
    // The columns here are truncate, round, floor, ceiling.
    Scientific s;
    Integer truncate, round, floor, ceiling;
  };
  // The rows sit where a 64-bit intermediate would fail. 2^64 + 0.5 rounds to the even 2^64 and
  // has ceiling 2^64 + 1; -2^63 - 1.5 truncates to -2^63 - 1 but rounds to the even -2^63 - 2.
  // 17e37 is just below 2^127, and -2^127 + 0.5 rounds onto the lowest value of the signed type.
  const std::vector<Case> cases = {
      {sci(-25, -1), -2, -2, -3, -2},
      {sci(25, -1), 2, 2, 2, 3},
      {sci(-35, -1), -3, -4, -4, -3},
      {Scientific(two64, 0), two64, two64, two64, two64},
      {Scientific(two64 * Integer(10) + Integer(5), -1), two64, two64, two64, two64 + Integer(1)},
      {Scientific(-two63 * Integer(10) - Integer(5), -1), -two63, -two63, -two63 - Integer(1), -two63},
      {Scientific(-two63 * Integer(100) - Integer(150), -2), -two63 - Integer(1), -two63 - Integer(2),
       -two63 - Integer(2), -two63 - Integer(1)},
      {sci(1, 19), ten(19), ten(19), ten(19), ten(19)},
      {sci(17, 37), ten(37) * Integer(17), ten(37) * Integer(17), ten(37) * Integer(17), ten(37) * Integer(17)},
      {Scientific(two127 - Integer(1), 0), two127 - Integer(1), two127 - Integer(1), two127 - Integer(1),
       two127 - Integer(1)},
      {Scientific(-two127 * Integer(10) + Integer(5), -1), -two127 + Integer(1), -two127, -two127,
       -two127 + Integer(1)},
      {sci(-5, -400), 0, 0, -1, 0},
      {sci(5, -400), 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(rep(c.s)));
    EXPECT_EQ(Integer(D::truncate<Int128>(c.s)), c.truncate);
    EXPECT_EQ(Integer(D::round<Int128>(c.s)), c.round);
    EXPECT_EQ(Integer(D::floor<Int128>(c.s)), c.floor);
    EXPECT_EQ(Integer(D::ceiling<Int128>(c.s)), c.ceiling);
    EXPECT_EQ(Integer(D::properFraction<Int128>(c.s).first), c.truncate);
    // The unsigned target gets the same integer modulo 2^128, so an expected -2 is compared as
    // 2^128 - 2.
    EXPECT_EQ(D::truncate<Word128>(c.s), Data::Integer::fromInteger<Word128>(c.truncate));
    EXPECT_EQ(D::round<Word128>(c.s), Data::Integer::fromInteger<Word128>(c.round));
    EXPECT_EQ(D::floor<Word128>(c.s), Data::Integer::fromInteger<Word128>(c.floor));
    EXPECT_EQ(D::ceiling<Word128>(c.s), Data::Integer::fromInteger<Word128>(c.ceiling));
  }
  // Past the range: 2^128 - 1 wraps to -1 in Int128, and 2^129 + 2.5 rounds to 2
  // in Word128.
  EXPECT_EQ(D::truncate<Int128>(Scientific((two127 << 1) - Integer(1), 0)), Int128{-1});
  EXPECT_EQ(D::round<Word128>(Scientific((two127 << 2) * Integer(10) + Integer(25), -1)), Word128{2});

  // Random numbers, coefficients within an Int and beyond, against rounding
  // into an Integer.
  std::mt19937_64 gen(128);
  for (int i = 0; i < 3000; ++i) {
    // The shift of 0 to 63 bits spreads the magnitudes; without it nearly all coefficients would
    // be close to 64 bits long.
    Integer c(static_cast<Int>(gen()) >> (gen() % 64));
    // Odd rounds multiply in two more factors, which can take the coefficient well past 128 bits,
    // so wrapping is exercised as well as plain rounding.
    if (i % 2) c = c * Integer(static_cast<Int>(gen())) * Integer(static_cast<Int>(gen() >> (gen() % 64)));
    // The exponent runs from -45 to 14. The cast comes before the subtraction because gen() % 60
    // is unsigned and would wrap below 45.
    const Scientific s(c, static_cast<Int>(gen() % 60) - 45);
    SCOPED_TRACE(::testing::PrintToString(rep(s)));
    EXPECT_EQ(D::truncate<Int128>(s), Data::Integer::fromInteger<Int128>(D::truncate<Integer>(s)));
    EXPECT_EQ(D::round<Int128>(s), Data::Integer::fromInteger<Int128>(D::round<Integer>(s)));
    EXPECT_EQ(D::floor<Word128>(s), Data::Integer::fromInteger<Word128>(D::floor<Integer>(s)));
    EXPECT_EQ(D::ceiling<Word128>(s), Data::Integer::fromInteger<Word128>(D::ceiling<Integer>(s)));
  }
}

// A coefficient within an Int rounds with machine division; the same number
// with its coefficient scaled past an Int takes GMP's: both give the same
// results, at the ends of the powers an Int divides by (10^18, 10^19) and
// past them, at halves and next to them.
TEST(ScientificArithmetic, RoundingInAnIntAgreesWithGmp) {
  const Int maxI = std::numeric_limits<Int>::max(), minI = std::numeric_limits<Int>::min();
  const std::vector<Int> coefficients = {0, 1, 4, 5, 6, 15, 25, 35, 99, 149, 150, 151, 250,
                                         499999999999999999, 500000000000000000, 500000000000000001,
                                         1500000000000000000, 2500000000000000000, 4999999999999999999,
                                         5000000000000000000, 5000000000000000001, maxI - 1, maxI};
  const Integer scale = ten(20);
  // The lowest Int has no positive counterpart, so it cannot be listed as a magnitude; the third
  // entry of the inner list puts it in when the magnitude is maxI. For the other magnitudes that
  // entry merely repeats the negative one.
  for (Int magnitude : coefficients)
    for (Int m : {magnitude, -magnitude, magnitude == maxI ? minI : -magnitude})
      for (Int e = -1; e >= -22; --e) {
        // Multiplying the coefficient by 10^20 and lowering the exponent by 20 leaves the value
        // unchanged: 15e-1 becomes 15 * 10^20 at -21.
        const Scientific small = sci(m, e), wide(Integer(m) * scale, e - 20);
        SCOPED_TRACE(::testing::PrintToString(rep(small)));
        // These two assertions keep the comparison meaningful: if both numbers were small, the
        // checks below would compare one route with itself. Zero is exempt because 0 * 10^20 is
        // still 0; a coefficient of 1 or more becomes at least 10^20, past the Int maximum of
        // about 9.2 * 10^18.
        ASSERT_TRUE(small.isSmall());
        ASSERT_FALSE(wide.isSmall() && m != 0);
        EXPECT_EQ(D::round<Int>(small), D::round<Int>(wide));
        EXPECT_EQ(D::floor<Int>(small), D::floor<Int>(wide));
        EXPECT_EQ(D::ceiling<Int>(small), D::ceiling<Int>(wide));
        EXPECT_EQ(D::truncate<Int>(small), D::truncate<Int>(wide));
        EXPECT_EQ(D::round<Integer>(small), D::round<Integer>(wide));
        EXPECT_EQ(D::floor<Integer>(small), D::floor<Integer>(wide));
        auto [n, f] = D::properFraction<Int>(small);
        auto [nw, fw] = D::properFraction<Int>(wide);
        EXPECT_EQ(n, nw);
        // Compared by value, since the two inputs have exponents 20 apart.
        EXPECT_EQ(f, fw);
        // With a negative exponent the fraction keeps that exponent even when it is zero.
        EXPECT_EQ(f.base10Exponent(), e);
      }
  // Halves at the ends: 0.5, -0.5, 2.5 and -3.5 with 19 and 18 fraction digits.
  struct Half {
    Scientific s;
    Int round, floor, ceiling;
  };
  // The lowest Int at -19 is about -0.92, so it rounds to -1 with ceiling 0; at -18 it is about
  // -9.22, giving -9 with floor -10. The last two rows have coefficients past an Int: 2.5 rounds
  // to the even 2, and about -1234.57 rounds to -1235.
  const std::vector<Half> halves = {
      {sci(5000000000000000000, -19), 0, 0, 1},    {sci(-5000000000000000000, -19), 0, -1, 0},
      {sci(2500000000000000000, -18), 2, 2, 3},    {sci(-3500000000000000000, -18), -4, -4, -3},
      {sci(minI, -19), -1, -1, 0},                 {sci(minI, -18), -9, -10, -9},
      {sci(maxI, -20), 0, 0, 1},                   {sci(minI, -400), 0, -1, 0},
      {sci("250000000000000000000", -20), 2, 2, 3}, {sci("-123456789012345678950000", -20), -1235, -1235, -1234},
  };
  for (const Half& h : halves) {
    SCOPED_TRACE(::testing::PrintToString(rep(h.s)));
    EXPECT_EQ(D::round<Int>(h.s), h.round);
    EXPECT_EQ(D::floor<Int>(h.s), h.floor);
    EXPECT_EQ(D::ceiling<Int>(h.s), h.ceiling);
  }
}

// Exponents so far apart that the power of ten would exceed the limit.
TEST(ScientificArithmetic, DigitLimit) {
  // The digit count in the text is the power of ten needed, here the distance 1000000000 - 0
  // between the exponents. The same text is expected from sums, ratios, quotients and rounding.
  const std::string message = "Data.Scientific: the result would need 1000000000 digits, more than the limit of 1000000";
  EXPECT_EQ(testsupport::errorOf([] { sci(1, 1000000000) + sci(1, 0); }).what(), message);
  EXPECT_EQ(testsupport::errorOf([] { sci(1, 0) - sci(1, 1000000000); }).what(), message);
  EXPECT_EQ(testsupport::errorOf([] { D::toRational(sci(1, -1000000000)); }).what(), message);
  EXPECT_EQ(testsupport::errorOf([] { D::toRational(sci(1, 1000000000)); }).what(), message);
  EXPECT_EQ(testsupport::errorOf([] { sci(1, 1000000000) / sci(3, 0); }).what(), message);
  EXPECT_EQ(testsupport::errorOf([] { D::round<Integer>(sci(1, 1000000000)); }).what(), message);
  // The distance between these exponents is 2^64 - 1, which does not fit an Int; a wrapped
  // distance would look like -1 and slip under the limit. The check covers the error's type and
  // leaves its digit count open.
  EXPECT_THROW(sci(1, std::numeric_limits<Int>::max()) + sci(1, std::numeric_limits<Int>::min()),
               Control::Exception::ErrorCall);
  // A zero operand needs no power.
  EXPECT_EQ(rep(sci(0, 1000000000) + sci(1, 0)), (Rep{1, 0}));
  EXPECT_EQ(rep(sci(1, 0) + sci(0, 1000000000)), (Rep{1, 0}));
  // A rounding whose fraction is long is not refused either.
  EXPECT_EQ(D::round<Int>(Scientific(ten(2000000) * Integer(3), -2000000)), 3);
  EXPECT_EQ(D::round<Int>(Scientific(ten(2000000) * Integer(3) + Integer(5), -2000000)), 3);
  EXPECT_EQ(D::round<Int>(Scientific(ten(2000000) * Integer(25), -2000001)), 2);
  // Up to the limit it computes.
  EXPECT_EQ(rep(sci(1, 1000000) + sci(1, 0)), (Rep{ten(1000000) + Integer(1), 0}));
  // An exponent sum past the 64-bit range is an overflow, not a wrapped value.
  EXPECT_EQ(arithKind([] { sci(1, std::numeric_limits<Int>::max()) * sci(1, 1); }), ArithException::Overflow);
}

// A zero operand is never refused, whatever the distance between the
// exponents: the value is exact, and where the other operand would have to be
// scaled past the digit limit the result is the other one as it is.
TEST(ScientificArithmetic, ZeroOperands) {
  const Int maxI = std::numeric_limits<Int>::max(), minI = std::numeric_limits<Int>::min();
  const Scientific far = sci(1, 2000000), zero = sci(0, 0), lowZero = sci(0, minI), highZero = sci(0, maxI);
  struct Case {
    const char* name;
    // Held as a callable so that the operation runs inside the loop, under its trace; an error
    // thrown while the table was being built would end the test before the first row was checked.
    std::function<Scientific()> got;
    Rep want;
  };
  // 0e-2^63 + 1 would need 1 scaled by 2^63 digits, so the 1 is returned with its own exponent;
  // 0e-1000000 + 1 is within the limit and does get scaled. In a product with a zero the exponent
  // sum stops at the end of the Int range instead of raising Overflow: 0e(2^63-1) * 1e1 keeps 2^63
  // - 1. A zero quotient is 0e0, and max and min hand back the chosen operand with its exponent
  // intact.
  const std::vector<Case> cases = {
      {"0 + 1e2000000", [&] { return zero + far; }, {1, 2000000}},
      {"1e2000000 + 0", [&] { return far + zero; }, {1, 2000000}},
      {"0 - 1e2000000", [&] { return zero - far; }, {-1, 2000000}},
      {"1e2000000 - 0", [&] { return far - zero; }, {1, 2000000}},
      {"0e-2^63 + 1", [&] { return lowZero + sci(1, 0); }, {1, 0}},
      {"1 - 0e-2^63", [&] { return sci(1, 0) - lowZero; }, {1, 0}},
      {"0e-2^63 - big", [&] { return lowZero - sci("123456789012345678901234567890", 7); },
       {-big("123456789012345678901234567890"), 7}},
      {"0e2^63-1 + 1e-2^63", [&] { return highZero + sci(1, minI); }, {1, minI}},
      // Both zero, or within the limit: the smaller exponent, as always.
      {"0e-2^63 + 0", [&] { return lowZero + zero; }, {0, minI}},
      {"0e-1000000 + 1", [&] { return sci(0, -1000000) + sci(1, 0); }, {ten(1000000), -1000000}},
      {"0e2^63-1 * 1e1", [&] { return highZero * sci(1, 1); }, {0, maxI}},
      {"-1e-2 * 0e-2^63", [&] { return sci(-1, -2) * lowZero; }, {0, minI}},
      {"0e2^63-1 * 0e2^63-1", [&] { return highZero * highZero; }, {0, maxI}},
      {"0e2^63-1 / 1e-2^63", [&] { return highZero / sci(1, minI); }, {0, 0}},
      {"0 / 1e-2000000", [&] { return zero / sci(1, -2000000); }, {0, 0}},
      {"max 0e-2^63 1e2000000", [&] { return Data::Ord::Ord<Scientific>::max(lowZero, far); }, {1, 2000000}},
      {"min 0e-2^63 1e2000000", [&] { return Data::Ord::Ord<Scientific>::min(lowZero, far); }, {0, minI}},
      {"min 0e2^63-1 -1e-2^63", [&] { return Data::Ord::Ord<Scientific>::min(highZero, sci(-1, minI)); }, {-1, minI}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rep(c.got()), c.want);
  }
  EXPECT_EQ(Text::Show::show(zero + far), "1.0e2000000");
  EXPECT_EQ(Text::Show::show(zero - far), "-1.0e2000000");
  EXPECT_EQ(Text::Show::show(lowZero + sci(1, 0)), "1.0");
  // Comparisons: every zero is the same number.
  EXPECT_TRUE(lowZero == highZero);
  EXPECT_EQ(D::compare(lowZero, far), Data::Ord::LT);
  EXPECT_EQ(D::compare(highZero, sci(-1, minI)), Data::Ord::GT);
  EXPECT_EQ(D::compare(lowZero, highZero), Data::Ord::EQ);
  // The two zeros compare equal, so a hash table needs their hashes to be equal too, whatever
  // their exponents.
  EXPECT_EQ(D::hash(lowZero), D::hash(highZero));
  EXPECT_EQ(D::toRationalRepetend(sci(0, -2000000), 0), ratio(0, 1));
  // A zero divisor is still the ratio's error.
  EXPECT_EQ(arithKind([&] { far / lowZero; }), ArithException::RatioZeroDenominator);
  EXPECT_EQ(arithKind([&] { D::recip(highZero); }), ArithException::RatioZeroDenominator);
}
