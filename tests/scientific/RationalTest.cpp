/*
 * Checks the conversions between Rational and Scientific, with and without a repeating part,
 * against tables of exact results and against a slow model. Results are compared as coefficient
 * and exponent, so a wrong split between the two fails even when the value is right. The index of
 * a result counts fractional digits from 0 and points at the first digit of the repetend.
 * expectAgreement runs the long division of divideDigitByDigit and the conversions on one ratio,
 * with and without limits, and compares them as Expansion values. Other tests cover error texts,
 * zero denominators and the limit of 1000000 digits.
 */
#include "Support.hpp"

#include <gtest/gtest.h>

#include "../support/Errors.hpp"

#include <map>

using namespace scitest;
namespace D = Data::Scientific;
using Control::Exception::ArithException;

namespace {
using Unlimited = std::pair<Scientific, std::optional<Int>>;
// The index is empty when the expansion terminates. 1/6 = 0.1666... gives coefficient 16, exponent
// -2 and index 1, because the digit at fractional position 1 is the one that repeats.
struct Result {
  Rep s;
  std::optional<Int> index;
  bool operator==(const Result&) const = default;
};
Result result(const Unlimited& u) { return {rep(u.first), u.second}; }
// Keeps numerator and denominator as given, so that 2/6 or a zero denominator reaches the
// conversion unchanged.
Rational unreduced(Int n, Int d) { return Rational::unsafeMake(Integer(n), Integer(d)); }
}  // namespace

TEST(ScientificRational, Unlimited) {
  struct Case {
    Rational r;
    Result want;
  };
  // Zeros at the start of a repetend show in the exponent alone: 1/11 = 0.0909... repeats 09,
  // which is coefficient 9, exponent -2, index 0. An integral part does not move the index: 22/7 =
  // 3.142857... still has index 0, the first digit after the point.
  const std::vector<Case> cases = {
      {ratio(0, 5), {{0, 0}, {}}},      {ratio(100, 1), {{100, 0}, {}}}, {ratio(7, 2), {{35, -1}, {}}},
      {ratio(1, 8), {{125, -3}, {}}},   {ratio(1, 3), {{3, -1}, 0}},     {ratio(10, 3), {{33, -1}, 0}},
      {ratio(1, 6), {{16, -2}, 1}},     {ratio(1, 11), {{9, -2}, 0}},    {ratio(-1, 3), {{-3, -1}, 0}},
      {ratio(22, 7), {{3142857, -6}, 0}}, {unreduced(2, 6), {{3, -1}, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(result(D::fromRationalRepetendUnlimited(c.r)), c.want);
  // A denominator beyond the machine range remembers its remainders by value.
  Integer d = ten(30) + Integer(1);
  auto big = D::fromRationalRepetendUnlimited(Data::Ratio::opPercent(Integer(1), d * Integer(4)));
  ASSERT_TRUE(big.second.has_value());
  // The factor 4 in the denominator puts two digits in front of the repetend, hence index 2.
  EXPECT_EQ(*big.second, 2);
  EXPECT_EQ(D::toRationalRepetend(big.first, *big.second), Data::Ratio::opPercent(Integer(1), d * Integer(4)));
}

TEST(ScientificRational, FromRational) {
  EXPECT_EQ(rep(D::fromRational(ratio(-7, 2))), (Rep{-35, -1}));
  EXPECT_EQ(rep(D::fromRational(ratio(3, 1))), (Rep{3, 0}));
  // 1/1024 is 5^10 / 10^10, so the coefficient is 9765625 and the exponent -10.
  EXPECT_EQ(rep(D::fromRational(ratio(1, 1024))), (Rep{Integer(9765625) * Integer(1), -10}));
  EXPECT_EQ(rep(D::unsafeFromRational(ratio(1, 8))), (Rep{125, -3}));
  EXPECT_EQ(rep(D::unsafeFromRational(ratio(-3, 4))), (Rep{-75, -2}));
  EXPECT_EQ(rep(D::fromRational(unreduced(30, 12))), (Rep{25, -1}));
  auto e = testsupport::errorOf([] { D::fromRational(ratio(1, 3)); });
  EXPECT_EQ(e.callStack().at(0).startLine, 348);
  // Compares addresses: two calls must refer to one and the same error object.
  EXPECT_EQ(&D::repeatingDecimalError(), &D::repeatingDecimalError());
  // False when nothing is thrown or the arithmetic error is of another kind; an exception of
  // another type leaves the lambda and fails the test.
  auto divideByZero = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const ArithException& x) {
      return x.kind() == ArithException::DivideByZero;
    }
    return false;
  };
  EXPECT_TRUE(divideByZero([] { D::fromRational(unreduced(1, 0)); }));
  EXPECT_TRUE(divideByZero([] { D::unsafeFromRational(unreduced(1, 0)); }));
  EXPECT_TRUE(divideByZero([] { D::fromRationalRepetendUnlimited(unreduced(1, 0)); }));
  EXPECT_TRUE(divideByZero([] { D::fromRationalRepetendLimited(3, unreduced(1, 0)); }));
  EXPECT_TRUE(divideByZero([] { D::fromRationalRepetend(std::nullopt, unreduced(1, 0)); }));
}

TEST(ScientificRational, Limited) {
  struct Case {
    Int limit;
    Rational r;
    // Each case sets exactly one side: left holds the digits found before the limit and the ratio
    // still to convert, right the finished expansion.
    std::optional<std::pair<Rep, Rational>> left;
    std::optional<Result> right;
  };
  // Division stops as soon as the exponent reaches -limit, before the digit at that place is
  // worked out. So 1/8 = 0.125 with limit 3 stops at 0.120 with the rest 40/8000 = 1/200, and
  // needs limit 4 to finish. A limit of 0 or below stops before the integral part, which leaves
  // the whole ratio as the rest.
  const std::vector<Case> cases = {
      {2, ratio(1, 3), {}, Result{{3, -1}, 0}},
      {1, ratio(1, 3), std::pair<Rep, Rational>{{0, -1}, ratio(1, 3)}, {}},
      {2, ratio(1, 7), std::pair<Rep, Rational>{{10, -2}, ratio(3, 70)}, {}},
      {3, ratio(1, 8), std::pair<Rep, Rational>{{120, -3}, ratio(1, 200)}, {}},
      {4, ratio(1, 8), {}, Result{{125, -3}, {}}},
      {1, ratio(5, 1), {}, Result{{5, 0}, {}}},
      {0, ratio(5, 1), std::pair<Rep, Rational>{{0, 0}, ratio(5, 1)}, {}},
      {-3, ratio(5, 1), std::pair<Rep, Rational>{{0, 0}, ratio(5, 1)}, {}},
      {2, ratio(-1, 7), std::pair<Rep, Rational>{{-10, -2}, ratio(-3, 70)}, {}},
  };
  for (const Case& c : cases) {
    for (auto got : {D::fromRationalRepetendLimited(c.limit, c.r), D::fromRationalRepetend(c.limit, c.r)}) {
      if (c.left) {
        ASSERT_TRUE(got.isLeft());
        EXPECT_EQ(rep(got.left().first), c.left->first);
        EXPECT_EQ(got.left().second, c.left->second);
        // Nothing is lost at the cut: the digits and the rest add up to the input exactly, as in
        // 10/100 + 3/70 = 1/7.
        EXPECT_EQ(D::toRational(got.left().first) + got.left().second, c.r);
      } else {
        ASSERT_TRUE(got.isRight());
        EXPECT_EQ(result(got.right()), *c.right);
      }
    }
  }
  auto unlimited = D::fromRationalRepetend(std::nullopt, ratio(1, 6));
  ASSERT_TRUE(unlimited.isRight());
  EXPECT_EQ(result(unlimited.right()), (Result{{16, -2}, 1}));
}

// The digits before the index count once and those from it on repeat: 16e-2 with index 1 is 1/10 +
// 6/90 = 1/6.
TEST(ScientificRational, ToRationalRepetend) {
  EXPECT_EQ(D::toRationalRepetend(sci(16, -2), 1), ratio(1, 6));
  EXPECT_EQ(D::toRationalRepetend(sci(3, -1), 0), ratio(1, 3));
  EXPECT_EQ(D::toRationalRepetend(sci(9, -2), 0), ratio(1, 11));
  EXPECT_EQ(D::toRationalRepetend(sci(-3, -1), 0), ratio(-1, 3));
  EXPECT_EQ(D::toRationalRepetend(sci(3142857, -6), 0), ratio(22, 7));
  const std::string tooFar = "toRationalRepetend: Repetend index >= than number of digits in the fractional part!";
  // The index must be below the number of fractional digits, which is the negated exponent. 16e-2
  // has positions 0 and 1, so 2 is too far; 5e0 has none, so even 0 is.
  for (const auto& c : {std::pair{sci(16, -2), Int{2}}, std::pair{sci(5, 0), Int{0}}}) {
    auto e = testsupport::errorOf([&] { D::toRationalRepetend(c.first, c.second); });
    EXPECT_EQ(e.what(), tooFar);
    EXPECT_EQ(e.callStack().at(0), (Control::Exception::SrcLoc{"error", "scientific-0.1.0-3f9c2a7e", "Data.Scientific",
                                                                "src/Data/Scientific", 541, 16, 541, 21}));
  }
  auto neg = testsupport::errorOf([] { D::toRationalRepetend(sci(5, 0), -1); });
  EXPECT_STREQ(neg.what(), "toRationalRepetend: Negative repetend index!");
  EXPECT_EQ(neg.callStack().at(0).startLine, 540);
  // Every repeating expansion reads back to its ratio.
  for (Int d = 1; d < 60; ++d)
    for (Int n = -d; n <= 2 * d; n += 7) {
      auto [s, i] = D::fromRationalRepetendUnlimited(ratio(n, d));
      // Without an index the digits are the exact value, and plain toRational is the inverse.
      EXPECT_EQ(i ? D::toRationalRepetend(s, *i) : D::toRational(s), ratio(n, d)) << n << "/" << d;
    }
}

// Expansions past the digit limit are refused instead of computed.
TEST(ScientificRational, DigitLimit) {
  // The count in the text is the first digit past the limit, not the full need: the period of
  // 1000170 digits below is refused with the same number.
  const std::string refused = "Data.Scientific: the result would need 1000001 digits, more than the limit of 1000000";
  // Zeros before a repetend of one digit: the last one that fits, and one more.
  const Rational third = Data::Ratio::opPercent(Integer(1), Integer(3) * ten(999999));
  // The second limit lies above the digit limit. That alone is no error, because the expansion
  // ends within 1000000 digits.
  for (auto got : {D::fromRationalRepetend(std::nullopt, third), D::fromRationalRepetendLimited(1000009, third)}) {
    ASSERT_TRUE(got.isRight());
    EXPECT_EQ(result(got.right()), (Result{{3, -1000000}, 999999}));
  }
  const Rational tooLong = Data::Ratio::opPercent(Integer(1), Integer(3) * ten(1000000));
  EXPECT_EQ(testsupport::errorOf([&] { D::fromRationalRepetendUnlimited(tooLong); }).what(), refused);
  // A period of 1000170 digits: refused, unless a limit within the digit
  // limit stops the division first.
  const Rational longPeriod = ratio(1, 1000171);
  EXPECT_EQ(testsupport::errorOf([&] { D::fromRationalRepetendUnlimited(longPeriod); }).what(), refused);
  EXPECT_EQ(testsupport::errorOf([&] { D::fromRationalRepetendLimited(1000170, longPeriod); }).what(), refused);
  // Here the caller's limit is reached no later than the digit limit, so the answer is a Left with
  // a rest, not an error.
  auto cut = D::fromRationalRepetendLimited(1000000, longPeriod);
  ASSERT_TRUE(cut.isLeft());
  EXPECT_EQ(cut.left().first.base10Exponent(), -1000000);
  EXPECT_EQ(D::toRational(cut.left().first) + cut.left().second, longPeriod);

  // 1/2^k terminates after k digits, so this exponent is one past the digit limit although nothing
  // repeats.
  EXPECT_THROW(D::fromRational(Data::Ratio::opPercent(Integer(1), Data::Integer::pow(Integer(2), Int{1000001}))),
               Control::Exception::ErrorCall);
  EXPECT_THROW(D::toRationalRepetend(sci(1, -2000000), 0), Control::Exception::ErrorCall);
}

namespace rationaltest {

using Limited = Data::Either::Either<std::pair<Scientific, Rational>, std::pair<Scientific, std::optional<Int>>>;

// A result as written: the side, the digits, and the index or the rest.
struct Expansion {
  // rest is filled on the left side alone, index on the right side alone and there just for a
  // repeating expansion.
  bool left;
  Rep s;
  std::optional<Int> index;
  std::optional<Rational> rest;
  bool operator==(const Expansion&) const = default;
};
// Found by GoogleTest through the namespace of Expansion, so that a failed comparison prints both
// expansions readably.
std::ostream& operator<<(std::ostream& o, const Expansion& x) {
  o << (x.left ? "Left " : "Right ") << x.s;
  if (x.index) o << " index " << *x.index;
  if (x.rest) o << " rest " << x.rest->numerator().toString() << "/" << x.rest->denominator().toString();
  return o;
}
Expansion expansion(const std::pair<Scientific, std::optional<Int>>& x) { return {false, rep(x.first), x.second, {}}; }
Expansion expansion(const Limited& x) {
  if (x.isLeft()) return {true, rep(x.left().first), {}, x.left().second};
  return expansion(x.right());
}

// Long division one digit at a time, every remainder remembered in an
// ordered map: the definition the conversions must agree with.
Expansion divideDigitByDigit(const Rational& r, std::optional<Int> limit) {
  const bool negative = r.numerator().sign() < 0;
  const Integer& d = r.denominator();
  // The division works on the magnitude; signedRep and the rest put the sign back.
  Integer n = Data::Integer::abs(r.numerator());
  Integer m(0);
  Int e = 0;
  // Maps each remainder to the exponent at which it turned up; meeting it again closes the
  // repetend.
  std::map<Integer, Int> seen;
  // Captures by reference, so each call sees the current m and e.
  auto signedRep = [&] { return Rep{negative ? -m : m, e}; };
  for (;;) {
    if (n.sign() == 0) return {false, signedRep(), {}, {}};
    // Must come before the limit test: 10/11 with limit 2 gets back to remainder 10 just as e
    // becomes -2, and is the finished expansion 90e-2 with index 0, not a Left.
    if (auto at = seen.find(n); at != seen.end()) return {false, signedRep(), -at->second, {}};
    // n has been multiplied by 10 once for each step of e, so the denominator is scaled alike: 1/7
    // with limit 2 stops at n = 30, and the rest is 30/700 = 3/70.
    if (limit && e <= -*limit) {
      Rational rest = Data::Ratio::opPercent(negative ? -n : n, d * ten(-e));
      return {true, signedRep(), {}, rest};
    }
    if (n < d) {
      // Stored before the scaling, so that -e is the number of fractional digits already written,
      // which is the index where a repetend starting here begins.
      seen.emplace(n, e);
      m = m * Integer(10);
      --e;
      n = n * Integer(10);
    } else {
      // The first quotient may be a whole integral part of several digits; after a scaling it is a
      // single digit, added into the place that the multiplication of m by 10 left open.
      auto qr = Data::Integer::quotRem(n, d);
      m = m + qr.quotient;
      n = std::move(qr.remainder);
    }
  }
}

// Unlimited, and limited at none, nothing, and just below, at and above the
// fractional digits the expansion needs.
void expectAgreement(const Rational& r) {
  const std::string what = r.numerator().toString() + "/" + r.denominator().toString();
  Expansion want = divideDigitByDigit(r, std::nullopt);
  EXPECT_EQ(expansion(Data::Scientific::fromRationalRepetendUnlimited(r)), want) << what;
  EXPECT_EQ(expansion(Data::Scientific::fromRationalRepetend(std::nullopt, r)), want) << what;
  // Reaching exactly this many digits is often not enough: 1/3 needs one digit but finishes only
  // with limit 2, while 10/11 finishes with its own count of 2. The limits around it pin this
  // edge.
  const Int needed = -want.s.e;
  for (Int limit : {Int{-1}, Int{0}, Int{1}, needed - 1, needed, needed + 1, 2 * needed + 3}) {
    Expansion limited = divideDigitByDigit(r, limit);
    EXPECT_EQ(expansion(Data::Scientific::fromRationalRepetendLimited(limit, r)), limited)
        << what << " limit " << limit;
    EXPECT_EQ(expansion(Data::Scientific::fromRationalRepetend(limit, r)), limited) << what << " limit " << limit;
  }
}

}  // namespace rationaltest

// A period just within the digit limit.
TEST(ScientificRational, LongPeriod) {
  // The period of 999982 digits starts right after the point, so the exponent is its negated
  // length and the index 0.
  auto [s, index] = D::fromRationalRepetendUnlimited(ratio(-1, 999983));
  EXPECT_EQ(s.base10Exponent(), -999982);
  ASSERT_EQ(index, Int{0});
  EXPECT_EQ(D::toRationalRepetend(s, 0), ratio(-1, 999983));
}

TEST(ScientificRational, AgreesWithDigitByDigitDivision) {
  const Integer twoTo70 = Data::Integer::pow(Integer(2), Int{70});
  const Integer ninesOf40 = ten(40) - Integer(1);  // period 40, beyond the machine range
  const std::vector<Rational> table = {
      // terminating, with many 2s or 5s, integral, with a large numerator
      ratio(7, 2), ratio(1, 8), ratio(3, 1024), ratio(1, 3125), ratio(77, 2000), ratio(100, 1),
      Data::Ratio::opPercent(Integer(3), twoTo70), Data::Ratio::opPercent(ten(45) + Integer(1), ten(20)),
      Data::Ratio::opPercent(ten(60) + Integer(7), Integer(64)),
      // purely periodic, including a repetend ending in 0 and periods of
      // hundreds of digits
      ratio(1, 3), ratio(10, 3), ratio(1, 7), ratio(22, 7), ratio(10, 11), ratio(1, 81), ratio(1, 97), ratio(5, 983),
      Data::Ratio::opPercent(ten(50) + Integer(17), Integer(7)), Data::Ratio::opPercent(Integer(1), ninesOf40),
      Data::Ratio::opPercent(Integer(1), ten(30) + Integer(1)),
      // mixed: 2s and 5s before the repetend
      ratio(1, 6), ratio(7, 12), ratio(1, 28), ratio(1, 3000), ratio(123456789, 5120 * 7),
      ratio(1, 2 * 3 * 3 * 5 * 5 * 5 * 11), Data::Ratio::opPercent(Integer(1), Integer(3) * ten(40)),
      Data::Ratio::opPercent(Integer(19), twoTo70 * Integer(21)),
      Data::Ratio::opPercent(ten(30) + Integer(3), ninesOf40 * Integer(7 * 8)),
      // negative
      ratio(-1, 3), ratio(-7, 2), ratio(-1, 6), ratio(-22, 7), ratio(-10, 11), ratio(-5, 1),
      Data::Ratio::opPercent(-(ten(40) + Integer(1)), Integer(3) * ten(25)),
      // not in lowest terms
      unreduced(2, 6), unreduced(30, 12), unreduced(20, 22), unreduced(-14, 49),
  };
  for (const Rational& r : table) rationaltest::expectAgreement(r);
  // The numerators give a proper fraction, a negative value with an integral part, -1 - 1/d, and a
  // positive one, 7 + 3/d, for each denominator.
  for (Int d = 1; d <= 120; ++d)
    for (Int n : {Int{1}, Int{-d - 1}, Int{7 * d + 3}}) rationaltest::expectAgreement(ratio(n, d));
}
