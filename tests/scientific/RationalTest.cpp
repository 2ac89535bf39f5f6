#include "Support.hpp"

#include <gtest/gtest.h>

#include "../support/Errors.hpp"

using namespace scitest;
namespace D = Data::Scientific;
using Control::Exception::ArithException;

namespace {
using Unlimited = std::pair<Scientific, std::optional<Int>>;
struct Result {
  Rep s;
  std::optional<Int> index;
  bool operator==(const Result&) const = default;
};
Result result(const Unlimited& u) { return {rep(u.first), u.second}; }
Rational unreduced(Int n, Int d) { return Rational::unsafeMake(Integer(n), Integer(d)); }
}  // namespace

TEST(ScientificRational, Unlimited) {
  struct Case {
    Rational r;
    Result want;
  };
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
  EXPECT_EQ(*big.second, 2);
  EXPECT_EQ(D::toRationalRepetend(big.first, *big.second), Data::Ratio::opPercent(Integer(1), d * Integer(4)));
}

TEST(ScientificRational, FromRational) {
  EXPECT_EQ(rep(D::fromRational(ratio(-7, 2))), (Rep{-35, -1}));
  EXPECT_EQ(rep(D::fromRational(ratio(3, 1))), (Rep{3, 0}));
  EXPECT_EQ(rep(D::fromRational(ratio(1, 1024))), (Rep{Integer(9765625) * Integer(1), -10}));
  EXPECT_EQ(rep(D::unsafeFromRational(ratio(1, 8))), (Rep{125, -3}));
  EXPECT_EQ(rep(D::unsafeFromRational(ratio(-3, 4))), (Rep{-75, -2}));
  EXPECT_EQ(rep(D::fromRational(unreduced(30, 12))), (Rep{25, -1}));
  auto e = testsupport::errorOf([] { D::fromRational(ratio(1, 3)); });
  EXPECT_EQ(e.callStack().at(0).startLine, 348);
  EXPECT_EQ(&D::repeatingDecimalError(), &D::repeatingDecimalError());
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
    std::optional<std::pair<Rep, Rational>> left;
    std::optional<Result> right;
  };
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

TEST(ScientificRational, ToRationalRepetend) {
  EXPECT_EQ(D::toRationalRepetend(sci(16, -2), 1), ratio(1, 6));
  EXPECT_EQ(D::toRationalRepetend(sci(3, -1), 0), ratio(1, 3));
  EXPECT_EQ(D::toRationalRepetend(sci(9, -2), 0), ratio(1, 11));
  EXPECT_EQ(D::toRationalRepetend(sci(-3, -1), 0), ratio(-1, 3));
  EXPECT_EQ(D::toRationalRepetend(sci(3142857, -6), 0), ratio(22, 7));
  const std::string tooFar = "toRationalRepetend: Repetend index >= than number of digits in the fractional part!";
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
      EXPECT_EQ(i ? D::toRationalRepetend(s, *i) : D::toRational(s), ratio(n, d)) << n << "/" << d;
    }
}

// Expansions past the digit limit are refused instead of computed.
TEST(ScientificRational, DigitLimit) {
  EXPECT_THROW(D::fromRational(Data::Ratio::opPercent(Integer(1), Data::Integer::pow(Integer(2), Int{1000001}))),
               Control::Exception::ErrorCall);
  EXPECT_THROW(D::toRationalRepetend(sci(1, -2000000), 0), Control::Exception::ErrorCall);
}
