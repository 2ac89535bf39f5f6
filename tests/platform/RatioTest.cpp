/*
 * Checks exact fractions over the fixed-width Int and the unbounded Integer: how `opPercent`
 * normalizes them, their arithmetic, the error for a zero denominator and their text form.
 */
#include <Data/Ratio.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <Control/Exception.hpp>
#include <Text/Show.hpp>

using namespace tarnik;
using namespace Data::Ratio;
using Control::Exception::ArithException;
using Text::Show::show;

namespace {

// Passes only if f raises the arithmetic error of the right kind and message. Returning normally
// is reported as a failure, and an exception of another type is not caught here.
template <class F>
void expectZeroDenominator(F f) {
  try {
    f();
    ADD_FAILURE() << "nothing raised";
  } catch (const ArithException& e) {
    EXPECT_EQ(e.kind(), ArithException::RatioZeroDenominator);
    EXPECT_STREQ(e.what(), "Ratio has zero denominator");
  }
}

}  // namespace

TEST(Ratio, AlwaysReducedWithPositiveDenominator) {
  struct Case {
    Int n, d, wantN, wantD;
  };
  // The sign ends up in the numerator, so 2 over -4 becomes -1 over 2, and zero has the single
  // form 0 over 1. INT64_MIN is there because its magnitude does not fit in Int, yet halving it
  // does.
  for (Case c : {Case{2, 4, 1, 2}, Case{2, -4, -1, 2}, Case{-6, -9, 2, 3}, Case{0, -5, 0, 1}, Case{7, 1, 7, 1},
                 Case{INT64_MIN, 2, INT64_MIN / 2, 1}}) {
    Ratio<Int> r = opPercent(c.n, c.d);
    EXPECT_EQ(numerator(r), c.wantN) << c.n << "/" << c.d;
    EXPECT_EQ(denominator(r), c.wantD) << c.n << "/" << c.d;
    Rational q = opPercent(Integer(c.n), Integer(c.d));
    EXPECT_EQ(numerator(q), Integer(c.wantN));
    EXPECT_EQ(denominator(q), Integer(c.wantD));
  }
  Rational third = opPercent(Integer(1), Integer(3));
  Rational sixth = opPercent(Integer(1), Integer(6));
  EXPECT_EQ(third + sixth, opPercent(Integer(1), Integer(2)));
  EXPECT_EQ(third - sixth, sixth);
  EXPECT_EQ(third * sixth, opPercent(Integer(1), Integer(18)));
  EXPECT_EQ(third / sixth, Rational(Integer(2)));
  EXPECT_EQ(recip(opPercent(Integer(-2), Integer(3))), opPercent(Integer(-3), Integer(2)));
  EXPECT_LT(sixth, third);
  EXPECT_LT(opPercent(Integer(-1), Integer(2)), Rational());
  EXPECT_EQ(abs(opPercent(Int(-3), Int(4))), opPercent(Int(3), Int(4)));
  EXPECT_EQ(signum(opPercent(Int(-3), Int(4))), Ratio<Int>(-1));
}

TEST(Ratio, ZeroDenominatorRaises) {
  expectZeroDenominator([] { opPercent(Int(1), Int(0)); });
  expectZeroDenominator([] { opPercent(Integer(0), Integer(0)); });
  // A default-made ratio is zero, so dividing by it or inverting it would put zero in the
  // denominator.
  expectZeroDenominator([] { Rational(Integer(1)) / Rational(); });
  expectZeroDenominator([] { recip(Ratio<Int>()); });
}

TEST(Ratio, TextForm) {
  EXPECT_EQ(show(opPercent(Int(1), Int(2))), "1 % 2");
  EXPECT_EQ(show(opPercent(Int(-1), Int(2))), "(-1) % 2");
  EXPECT_EQ(show(opPercent(Integer(-10), Integer(4))), "(-5) % 2");
  std::string out;
  // The text binds at precedence 7: a context of 8 adds parentheses, 7 does not. An argument of
  // Just gets them as well.
  Text::Show::showsPrec(8, opPercent(Int(3), Int(4)), out);
  EXPECT_EQ(out, "(3 % 4)");
  out.clear();
  Text::Show::showsPrec(7, opPercent(Int(3), Int(4)), out);
  EXPECT_EQ(out, "3 % 4");
  EXPECT_EQ(show(std::optional<Rational>(opPercent(Integer(1), Integer(3)))), "Just (1 % 3)");
}
