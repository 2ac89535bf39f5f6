/*
 * Checks Scientific as a value: which operations keep the coefficient and exponent as given, and
 * which go by the number they stand for. Construction, negation and quoting keep them; normalize
 * moves trailing zeros into the exponent; comparison and hashing must give equal numbers equal
 * results. Expected representations are compared through rep, since == would accept any equal
 * number. The last test repeats this at both ends of the exponent range, where the arithmetic on
 * exponents could overflow.
 */
#include "Support.hpp"

#include <Control/DeepSeq.hpp>
#include <Data/Hashable.hpp>
#include <Data/Ord.hpp>
#include <Language/Quote.hpp>
#include <Text/Read.hpp>

#include <gtest/gtest.h>

using namespace scitest;
using Data::Scientific::compare;
using Data::Scientific::normalize;

TEST(ScientificValue, KeepsItsRepresentation) {
  Scientific s = Data::Scientific::scientific(Integer(1200), -1);
  EXPECT_EQ(s.coefficient(), 1200);
  EXPECT_EQ(s.base10Exponent(), -1);
  EXPECT_EQ(rep(Data::Scientific::fromInteger(big("123456789012345678901234567890"))),
            (Rep{big("123456789012345678901234567890"), 0}));
  EXPECT_EQ(rep(Scientific()), (Rep{Integer(0), 0}));
  // The smallest Int stays exact through negation.
  Scientific m = sci(std::numeric_limits<Int>::min(), 3);
  // The negated coefficient is 2^63, one more than an Int holds, so it has to become a larger
  // Integer.
  EXPECT_EQ(rep(Data::Scientific::negate(m)), (Rep{-m.coefficient(), 3}));
  EXPECT_EQ(rep(Data::Scientific::negate(Data::Scientific::negate(m))), rep(m));
}

TEST(ScientificValue, Normalize) {
  struct Case {
    Scientific in;
    Rep want;
  };
  // Zero has a single normal form with exponent 0, whatever exponent it came with. Otherwise each
  // zero taken off adds one to the exponent: 1200e-1 becomes 12e1.
  const std::vector<Case> cases = {
      {sci(0, 7), {0, 0}},
      {sci(0, -7), {0, 0}},
      {sci(1200, -1), {12, 1}},
      {sci(-1200, 3), {-12, 5}},
      {sci(7, 2), {7, 2}},
      {sci(std::numeric_limits<Int>::min(), 0), {Integer(std::numeric_limits<Int>::min()), 0}},
      {Scientific(ten(400) * Integer(-3), -2), {-3, 398}},
  };
  for (const Case& c : cases) EXPECT_EQ(rep(normalize(c.in)), c.want);
  EXPECT_EQ(Data::Scientific::normalizePositive(Integer(5000), 1), (std::pair<Integer, Int>(Integer(5), 4)));
}

TEST(ScientificValue, IntegerTests) {
  // 1200e-2 is 12: a negative exponent does not make a fraction when enough trailing zeros make up
  // for it.
  EXPECT_TRUE(Data::Scientific::isInteger(sci(1200, -2)));
  EXPECT_FALSE(Data::Scientific::isInteger(sci(15, -1)));
  EXPECT_FALSE(Data::Scientific::isFloating(sci(1200, -2)));
  EXPECT_TRUE(Data::Scientific::isFloating(sci(15, -1)));
  EXPECT_TRUE(Data::Scientific::isInteger(sci(-7, 1000000000000)));
  EXPECT_FALSE(Data::Scientific::isFloating(sci(0, 5)));
  EXPECT_TRUE(Data::Scientific::isInteger(sci(0, -5)));
}

TEST(ScientificValue, EqualityAndOrdering) {
  EXPECT_TRUE(sci(1, 1) == sci(10, 0));
  EXPECT_EQ(compare(sci(1, 1), sci(10, 0)), Data::Ord::EQ);
  EXPECT_TRUE(sci(0, 5) == sci(0, -3));
  EXPECT_FALSE(sci(1, 1) == sci(1, 0));
  struct Case {
    Scientific a, b;
    Data::Ord::Ordering want;
  };
  // Several pairs agree in their leading digits, so magnitude alone does not settle them: 10^1000
  // is below (10^700 + 1) * 10^300 by just 10^300. In the pair with exponents near both limits,
  // the difference of the exponents does not fit in an Int.
  const std::vector<Case> cases = {
      {sci(0, 0), sci(5, -300), Data::Ord::LT},
      {sci(0, 0), sci(-5, 300), Data::Ord::GT},
      {sci(-1, 0), sci(-2, 0), Data::Ord::GT},
      {sci(125, 0), sci(12, 1), Data::Ord::GT},
      {sci(119, 0), sci(12, 1), Data::Ord::LT},
      {sci(12, 1), sci(125, 0), Data::Ord::LT},
      {sci(1, 400), sci(11, 399), Data::Ord::LT},
      {Scientific(ten(1000), 0), Scientific(ten(700) + Integer(1), 300), Data::Ord::LT},
      {Scientific(ten(700) + Integer(1), 300), Scientific(ten(1000), 0), Data::Ord::GT},
      {sci(-5, 0), sci(3, 0), Data::Ord::LT},
      {sci(3, 0), sci(-5, 0), Data::Ord::GT},
      {sci(5, std::numeric_limits<Int>::max() - 1), sci(1, std::numeric_limits<Int>::min()), Data::Ord::GT},
      {sci(999999999999999999, 0), sci(1, 18), Data::Ord::LT},
  };
  for (const Case& c : cases) EXPECT_EQ(compare(c.a, c.b), c.want) << rep(c.a) << " " << rep(c.b);
  EXPECT_TRUE(sci(1, -1) < sci(2, -1));
  EXPECT_TRUE(sci(2, 0) >= sci(20, -1));
  // max keeps the second of two equal numbers, min the first.
  EXPECT_EQ(rep(Data::Ord::max(sci(1, 1), sci(10, 0))), (Rep{10, 0}));
  // The two are equal under ==, so just the representation shows which argument was returned.
  EXPECT_EQ(rep(Data::Ord::min(sci(1, 1), sci(10, 0))), (Rep{1, 1}));
}

TEST(ScientificValue, Hashing) {
  constexpr std::uint64_t p = 1099511628211ULL;
  // Mixes in the normalised coefficient first and the exponent second. The products are taken in
  // unsigned arithmetic, where overflow wraps by definition.
  auto expected = [&](Int salt, Int m, Int e) {
    std::uint64_t h = (static_cast<std::uint64_t>(salt) * p) ^ static_cast<std::uint64_t>(m);
    return static_cast<Int>((h * p) ^ static_cast<std::uint64_t>(e));
  };
  for (Int salt : {Int{0}, Int{42}, Int{-7}}) {
    EXPECT_EQ(Data::Hashable::hashWithSalt(salt, sci(1, 1)), expected(salt, 1, 1));
    // 10e0 must hash like 1e1, and -2500e-5 below like -25e-3, because equal numbers need equal
    // hashes.
    EXPECT_EQ(Data::Hashable::hashWithSalt(salt, sci(10, 0)), expected(salt, 1, 1));
    EXPECT_EQ(Data::Hashable::hashWithSalt(salt, sci(-2500, -5)), expected(salt, -25, -3));
  }
  EXPECT_EQ(Data::Hashable::hash(sci(10, 0)), expected(static_cast<Int>(14695981039346656037ULL), 1, 1));
  Integer huge = ten(30) + Integer(7);
  // A coefficient too large for an Int goes through the Integer hash first; the exponent is mixed
  // in as before. It is 2 here, from the two zeros of the factor 100.
  Int h = static_cast<Int>((static_cast<std::uint64_t>(Data::Hashable::hashIntegerWithSalt(5, huge)) * p) ^ 2u);
  EXPECT_EQ(Data::Hashable::hashWithSalt(5, Scientific(huge * Integer(100), 0)), h);
}

TEST(ScientificValue, QuotingKeepsTheRepresentation) {
  using namespace Language::Quote;
  Exp e = lift(sci(10, 0));
  Exp con = conE(mkNameG_d("scientific-0.1.0-3f9c2a7e", "Data.Scientific", "Scientific"));
  // The quoted expression applies the constructor to 10 and 0, not to the normalised 1 and 1.
  EXPECT_EQ(e, appE(appE(con, litE(IntegerL{Integer(10)})), litE(IntegerL{Integer(0)})));
  EXPECT_EQ(liftTyped(sci(-5, std::numeric_limits<Int>::min())).unTypeCode,
            appE(appE(con, litE(IntegerL{Integer(-5)})), litE(IntegerL{Integer(std::numeric_limits<Int>::min())})));
  Control::DeepSeq::rnf(sci(1, 2));
}

// At both ends of the exponent range normalisation never wraps: where taking
// the trailing zeros off would pass the highest exponent, they stay in the
// coefficient, so that one number still has one normalised form, and
// equality, ordering and hashing go by the value.
TEST(ScientificValue, AtTheEndsOfTheExponentRange) {
  const Int maxI = std::numeric_limits<Int>::max(), minI = std::numeric_limits<Int>::min();
  struct Normalised {
    Scientific in;
    Rep want;
  };
  // At the top, zeros move only while the exponent has room: 100e(max-1) gives up one zero and
  // becomes 10e(max), and -10^30 at max-10 gives up ten. At the bottom, taking zeros off raises
  // the exponent away from the limit, so all of them go.
  const std::vector<Normalised> normalised = {
      {sci(10, maxI), {10, maxI}},
      {sci(100, maxI - 1), {10, maxI}},
      {sci(1000, maxI - 1), {100, maxI}},
      {sci(-10, maxI), {-10, maxI}},
      {sci(12, maxI), {12, maxI}},
      {sci(1, maxI), {1, maxI}},
      {Scientific(ten(30), maxI), {ten(30), maxI}},
      {Scientific(-ten(30), maxI - 10), {-ten(20), maxI}},
      {sci(10, minI), {1, minI + 1}},
      {sci(-120, minI), {-12, minI + 1}},
      {Scientific(ten(25) * Integer(7), minI), {7, minI + 25}},
  };
  for (const Normalised& c : normalised) {
    EXPECT_EQ(rep(normalize(c.in)), c.want) << rep(c.in);
    // A number is an integer exactly when its normalised exponent is not negative.
    EXPECT_TRUE(Data::Scientific::isInteger(c.in) == (c.want.e >= 0)) << rep(c.in);
  }
  EXPECT_EQ(Data::Scientific::normalizePositive(Integer(1000), maxI - 1),
            (std::pair<Integer, Int>(Integer(100), maxI)));

  // The reader gives 1e9223372036854775808 as (10, 2^63 - 1).
  const Scientific past = Text::Read::read<Scientific>("1e9223372036854775808");
  ASSERT_EQ(rep(past), (Rep{10, maxI}));
  struct Case {
    Scientific a, b;
    Data::Ord::Ordering want;
  };
  // If the exponent wrapped, 10e(max) would turn into 1e(min), and a huge number would compare as
  // a tiny one. The pairs set such numbers against small, zero, negative and equal partners;
  // 1000e(max-1), for instance, is 100e(max) and so above 10e(max).
  const std::vector<Case> cases = {
      {past, sci(1, 0), Data::Ord::GT},
      {sci(10, maxI), sci(5, 0), Data::Ord::GT},
      {past, sci(1, minI), Data::Ord::GT},
      {sci(10, maxI), sci(1, maxI), Data::Ord::GT},
      {sci(10, maxI), sci(100, maxI - 1), Data::Ord::EQ},
      {sci(10, maxI), sci(11, maxI), Data::Ord::LT},
      {sci(1000, maxI - 1), sci(10, maxI), Data::Ord::GT},
      {Scientific(ten(30), maxI), Scientific(ten(31), maxI - 1), Data::Ord::EQ},
      {Scientific(ten(30), maxI), sci(1000, maxI), Data::Ord::GT},
      {sci(-10, maxI), sci(-1, maxI), Data::Ord::LT},
      {sci(-10, maxI), sci(0, 0), Data::Ord::LT},
      {sci(-10, maxI), sci(-1, minI), Data::Ord::LT},
      {sci(1, maxI), sci(1, minI), Data::Ord::GT},
      {sci(1, minI), sci(0, 0), Data::Ord::GT},
      {sci(-1, minI), sci(0, maxI), Data::Ord::LT},
      {sci(1, minI), sci(10, minI), Data::Ord::LT},
      {sci(10, minI), sci(1, minI + 1), Data::Ord::EQ},
      {sci(2, minI), sci(1, minI), Data::Ord::GT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(rep(c.a)) + " " + ::testing::PrintToString(rep(c.b)));
    EXPECT_EQ(compare(c.a, c.b), c.want);
    // The operators must agree with compare on each pair, not just on those that are equal.
    EXPECT_EQ(c.a == c.b, c.want == Data::Ord::EQ);
    EXPECT_EQ(c.a < c.b, c.want == Data::Ord::LT);
    if (c.want == Data::Ord::EQ) {
      EXPECT_EQ(Data::Hashable::hashWithSalt(3, c.a), Data::Hashable::hashWithSalt(3, c.b));
      EXPECT_EQ(Data::Hashable::hash(c.a), Data::Hashable::hash(c.b));
    }
  }
  // Two numbers at the two ends that the wrapped exponent would make one.
  EXPECT_NE(Data::Hashable::hash(past), Data::Hashable::hash(sci(1, minI)));
}
