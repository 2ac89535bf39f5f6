/*
 * Checks the text written for decimal numbers in exponent, fixed and generic notation. The same
 * expectation is put to formatScientific, the text builder and the byte builder, so the three
 * cannot drift apart. Further tests look beneath them at the digit lists and the rounding helper,
 * and at the edges: empty digit lists, tiny output buffers, the digit limit and exponents beyond
 * 64 bits. Ties round to the even digit throughout, and a minus sign survives even when the digits
 * round to zero.
 */
#include "Support.hpp"

#include <Data/ByteString/Builder/Scientific.hpp>
#include <Data/Text/Lazy/Builder/Scientific.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>
#include <Data/Scientific/Utils.hpp>

#include <gtest/gtest.h>

#include "../support/Errors.hpp"

using namespace scitest;
using Data::Scientific::formatScientific;
namespace TB = Data::Text::Lazy::Builder::Scientific;
namespace BB = Data::ByteString::Builder::Scientific;

namespace {

// One number and its text in several notations. A 0 or 2 at the end of a field name is the number
// of decimals asked for; the other fields ask for none.
struct Row {
  Scientific s;
  const char* show;
  const char* exponent;
  const char* fixed;
  const char* exponent2;
  const char* fixed0;
  const char* fixed2;
};

std::vector<Row> rows() {
  std::string e7 = "10000000", e22 = "1" + std::string(22, '0');
  // Rows hold bare pointers, so the longer strings must outlive the call. Another call refills
  // this vector and leaves the pointers of an earlier table invalid, so one table must be finished
  // with before the next is made.
  static std::vector<std::string> keep;
  keep = {e7 + ".0", e7, e7 + ".00", e22 + ".0", e22, e22 + ".00"};
  // The show column turns to exponents below 0.1 and from 10^7 up: 0.1 and 1000000.0 are written
  // out, 1.0e-2 and 1.0e7 are not. The fixed0 column shows ties going to even, with 2.5 giving 2
  // and 3.5 giving 4, while -0.001 keeps its sign as -0.
  return {
      {sci(15, -3), "1.5e-2", "1.5e-2", "0.015", "1.50e-2", "0", "0.02"},
      {sci(12300, 0), "12300.0", "1.23e4", "12300.0", "1.23e4", "12300", "12300.00"},
      {sci(-1, -3), "-1.0e-3", "-1.0e-3", "-0.001", "-1.00e-3", "-0", "-0.00"},
      {sci(0, 0), "0.0", "0.0e0", "0.0", "0.00e0", "0", "0.00"},
      {sci(1, 0), "1.0", "1.0e0", "1.0", "1.00e0", "1", "1.00"},
      {sci(1, -1), "0.1", "1.0e-1", "0.1", "1.00e-1", "0", "0.10"},
      {sci(1, -2), "1.0e-2", "1.0e-2", "0.01", "1.00e-2", "0", "0.01"},
      {sci(1, 6), "1000000.0", "1.0e6", "1000000.0", "1.00e6", "1000000", "1000000.00"},
      {sci(1, 7), "1.0e7", "1.0e7", keep[0].c_str(), "1.00e7", keep[1].c_str(), keep[2].c_str()},
      {sci(123456, -3), "123.456", "1.23456e2", "123.456", "1.23e2", "123", "123.46"},
      {sci(999, -2), "9.99", "9.99e0", "9.99", "9.99e0", "10", "9.99"},
      {sci(15, -1), "1.5", "1.5e0", "1.5", "1.50e0", "2", "1.50"},
      {sci(25, -1), "2.5", "2.5e0", "2.5", "2.50e0", "2", "2.50"},
      {sci(35, -1), "3.5", "3.5e0", "3.5", "3.50e0", "4", "3.50"},
      {sci(96, -2), "0.96", "9.6e-1", "0.96", "9.60e-1", "1", "0.96"},
      {sci(-125, -1), "-12.5", "-1.25e1", "-12.5", "-1.25e1", "-12", "-12.50"},
      {sci(1, 22), "1.0e22", "1.0e22", keep[3].c_str(), "1.00e22", keep[4].c_str(), keep[5].c_str()},
  };
}

std::string shown(const Scientific& s) { return Text::Show::show(s); }

// One formatting of a number and the text it must give, through
// formatScientific and both builders.
struct Case {
  FPFormat f;
  std::optional<Int> dec;
  Scientific s;
  const char* want;
};
void expectEverywhere(const Case& c) {
  // The wanted text labels a failure, since the helper's own lines are the same for every case.
  SCOPED_TRACE(c.want);
  EXPECT_EQ(formatScientific(c.f, c.dec, c.s), c.want);
  EXPECT_EQ(textText(TB::formatScientificBuilder(c.f, c.dec, c.s)), c.want);
  EXPECT_EQ(bytesText(BB::formatScientificBuilder(c.f, c.dec, c.s)), c.want);
}

}  // namespace

// Every cell of the table, through formatScientific and both builders.
TEST(ScientificFormat, TableOfNotations) {
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.show);
    EXPECT_EQ(shown(r.s), r.show);
    // Generic notation without a decimal count must match show, so the last cell reuses that
    // column.
    const std::vector<std::tuple<FPFormat, std::optional<Int>, const char*>> cells = {
        {FPFormat::Exponent, std::nullopt, r.exponent}, {FPFormat::Fixed, std::nullopt, r.fixed},
        {FPFormat::Exponent, 2, r.exponent2},           {FPFormat::Fixed, 0, r.fixed0},
        {FPFormat::Fixed, 2, r.fixed2},                 {FPFormat::Generic, std::nullopt, r.show}};
    for (const auto& [f, dec, want] : cells) {
      EXPECT_EQ(formatScientific(f, dec, r.s), want);
      EXPECT_EQ(textText(TB::formatScientificBuilder(f, dec, r.s)), want);
      EXPECT_EQ(bytesText(BB::formatScientificBuilder(f, dec, r.s)), want);
    }
    EXPECT_EQ(textText(TB::scientificBuilder(r.s)), r.show);
    EXPECT_EQ(bytesText(BB::scientificBuilder(r.s)), r.show);
  }
}

TEST(ScientificFormat, MoreCases) {
  // Exponent notation keeps at least one decimal, even for a count of 0 or below: 12300 gives
  // 1.2e4. Fixed notation treats a negative count as 0. Rounding can lengthen the number, as when
  // 9.99 becomes 10.0 or 1.0e1. Generic picks its notation from the size of the number before
  // applying the count, so 12345678.9 with 2 decimals is 1.23e7.
  const std::vector<Case> cases = {
      {FPFormat::Exponent, 0, sci(12300, 0), "1.2e4"},
      {FPFormat::Exponent, 0, sci(999, -2), "1.0e1"},
      {FPFormat::Exponent, 0, sci(125, -2), "1.2e0"},
      {FPFormat::Exponent, 0, sci(135, -2), "1.4e0"},
      {FPFormat::Exponent, -5, sci(123456, -3), "1.2e2"},
      {FPFormat::Exponent, 1, sci(999, -2), "1.0e1"},
      {FPFormat::Exponent, 0, sci(0, 0), "0.0e0"},
      {FPFormat::Exponent, -5, sci(0, 0), "0.0e0"},
      {FPFormat::Exponent, std::nullopt, sci(0, 5), "0.0e0"},
      {FPFormat::Exponent, std::nullopt, sci(7, 0), "7.0e0"},
      {FPFormat::Exponent, std::nullopt, sci(42, 0), "4.2e1"},
      {FPFormat::Exponent, std::nullopt, sci(1, 20), "1.0e20"},
      {FPFormat::Exponent, std::nullopt, sci(-1, 20), "-1.0e20"},
      {FPFormat::Fixed, -3, sci(123456, -3), "123"},
      {FPFormat::Fixed, 1, sci(15, -3), "0.0"},
      {FPFormat::Fixed, 0, sci(5, -1), "0"},
      {FPFormat::Fixed, 0, sci(95, -2), "1"},
      {FPFormat::Fixed, 1, sci(95, -3), "0.1"},
      {FPFormat::Fixed, 2, sci(25, -3), "0.02"},
      {FPFormat::Fixed, 1, sci(999, -2), "10.0"},
      {FPFormat::Fixed, 3, sci(5, -7), "0.000"},
      {FPFormat::Fixed, std::nullopt, sci(1, 2), "100.0"},
      {FPFormat::Fixed, std::nullopt, sci(0, -4), "0.0"},
      {FPFormat::Generic, 2, sci(12300, 0), "12300.00"},
      {FPFormat::Generic, 2, sci(1, 7), "1.00e7"},
      {FPFormat::Generic, 2, sci(1, -2), "1.00e-2"},
      {FPFormat::Generic, 2, sci(12345, -1), "1234.50"},
      {FPFormat::Generic, 2, sci(123456789, -1), "1.23e7"},
      {FPFormat::Generic, 1, sci(15, -3), "1.5e-2"},
      {FPFormat::Generic, std::nullopt, sci(1200, -2), "12.0"},
      {FPFormat::Generic, std::nullopt, sci(1234567, 0), "1234567.0"},
      {FPFormat::Generic, std::nullopt, sci(12345678, 0), "1.2345678e7"},
      {FPFormat::Generic, std::nullopt, sci("-123456789012345678901234567890", -10), "-1.2345678901234567890123456789e19"},
      {FPFormat::Fixed, 3, sci("123456789012345678901234567890", -25), "12345.679"},
  };
  for (const Case& c : cases) expectEverywhere(c);
}

TEST(ScientificFormat, RepresentationDoesNotShow) {
  // 123e2 and 12300 are one value stored in two ways, and the text must depend on the value alone.
  for (auto f : {FPFormat::Exponent, FPFormat::Fixed, FPFormat::Generic})
    for (std::optional<Int> dec : {std::optional<Int>(), std::optional<Int>(0), std::optional<Int>(3)})
      EXPECT_EQ(formatScientific(f, dec, sci(123, 2)), formatScientific(f, dec, sci(12300, 0)));
  EXPECT_EQ(formatScientific(FPFormat::Fixed, 2, sci(0, -9)), "0.00");
  EXPECT_EQ(shown(sci(0, -9)), "0.0");
}

TEST(ScientificFormat, ShowsPrecAndLists) {
  std::string out;
  // A negative number gets parentheses from precedence 7 upwards, not at 6; a positive one has
  // none even at 11. showsPrec appends to out, hence the clearing between calls.
  Text::Show::showsPrec(7, sci(-125, -1), out);
  EXPECT_EQ(out, "(-12.5)");
  out.clear();
  Text::Show::showsPrec(6, sci(-125, -1), out);
  EXPECT_EQ(out, "-12.5");
  out.clear();
  Text::Show::showsPrec(11, sci(125, -1), out);
  EXPECT_EQ(out, "12.5");
  EXPECT_EQ(Text::Show::show(std::vector<Scientific>{sci(1, 0), sci(-25, -1)}), "[1.0,-2.5]");
}

TEST(ScientificFormat, DecimalDigits) {
  using Data::Scientific::toDecimalDigits;
  using V = std::pair<std::vector<Int>, Int>;
  // The pair reads as 0.d1d2d3 times 10^x: 12300 is 0.123 * 10^5, and 0.015 below is 0.15 * 10^-1.
  // Trailing zeros are dropped, so both spellings of 12300 agree.
  EXPECT_EQ(toDecimalDigits(sci(123, 2)), (V{{1, 2, 3}, 5}));
  EXPECT_EQ(toDecimalDigits(sci(12300, 0)), (V{{1, 2, 3}, 5}));
  EXPECT_EQ(toDecimalDigits(sci(15, -3)), (V{{1, 5}, -1}));
  EXPECT_EQ(toDecimalDigits(sci(1, 0)), (V{{1}, 1}));
  EXPECT_EQ(toDecimalDigits(sci(1, -1)), (V{{1}, 0}));
  // Zero still has one digit, and its exponent is ignored.
  EXPECT_EQ(toDecimalDigits(sci(0, 9)), (V{{0}, 0}));
  // A negative number puts the sign on every digit.
  EXPECT_EQ(toDecimalDigits(sci(-15, 0)), (V{{-1, -5}, 2}));
  EXPECT_EQ(toDecimalDigits(sci(std::numeric_limits<Int>::min(), 0)).second, 19);
  // Its x is a 64-bit integer: one past the range is refused, never wrapped.
  const Int maxI = std::numeric_limits<Int>::max(), minI = std::numeric_limits<Int>::min();
  EXPECT_EQ(toDecimalDigits(sci(1, maxI - 1)), (V{{1}, maxI}));
  // -10 is reduced to -1 with the exponent raised by one, and the single digit adds one more,
  // which gives minI + 2.
  EXPECT_EQ(toDecimalDigits(sci(-10, minI)), (V{{-1}, minI + 2}));
  // x is the exponent plus the number of digits. All three come to maxI + 1, for example 3 digits
  // with exponent maxI - 2.
  for (const Scientific& s : {sci(1, maxI), sci(100, maxI - 2), sci(-25, maxI - 1)}) {
    try {
      toDecimalDigits(s);
      ADD_FAILURE() << "no error for " << rep(s);
    } catch (const Control::Exception::ArithException& e) {
      EXPECT_EQ(e.kind(), Control::Exception::ArithException::Overflow);
    }
  }
}

TEST(ScientificFormat, PowersAndRounding) {
  const auto& t = Utils::expts10();
  EXPECT_EQ(t[0], 1);
  EXPECT_EQ(t[1], 10);
  EXPECT_EQ(t[2], 100);
  EXPECT_EQ(t[3], 1000);
  // The entry at index n is 10^n, so the last one read here has 324 digits.
  EXPECT_EQ(t[323], ten(323));
  EXPECT_EQ(t[323].toString().size(), 324u);
  EXPECT_EQ(Utils::magnitude<Integer>(0), 1);
  EXPECT_EQ(Utils::magnitude<Integer>(324), ten(324));
  EXPECT_EQ(Utils::magnitude<Integer>(400), ten(400));
  EXPECT_EQ(Utils::magnitude<Int>(18), 1000000000000000000);
  // The power wraps in a narrow unsigned type: 1000 modulo 256 is 232.
  EXPECT_EQ(Utils::magnitude<std::uint8_t>(3), 1000 % 256);

  using R = std::pair<Int, std::vector<Int>>;
  // roundTo gets d, the digits to keep, and returns a carry with the rounded digits. With a carry
  // the list is one digit longer: {9,9,5} to 2 gives 1 and {1,0,0}. A half goes to the even
  // neighbour unless a nonzero digit follows, so {1,2,5} gives {1,2} but {1,2,5,0,1} gives {1,3}.
  // Short lists are padded with zeros, and a negative d leaves {1,2} as it is.
  struct Case {
    Int d;
    std::vector<Int> in;
    R want;
  };
  const std::vector<Case> cases = {
      {2, {1, 2, 5}, {0, {1, 2}}},       {2, {1, 3, 5}, {0, {1, 4}}},    {2, {1, 2, 5, 0, 1}, {0, {1, 3}}},
      {2, {1, 2, 4, 9}, {0, {1, 2}}},    {2, {9, 9, 5}, {1, {1, 0, 0}}}, {1, {9, 5}, {1, {1, 0}}},
      {3, {7}, {0, {7, 0, 0}}},          {0, {5}, {0, {}}},              {0, {5, 0, 0}, {0, {}}},
      {0, {6}, {1, {1}}},                {0, {}, {0, {}}},               {-1, {1, 2}, {0, {1, 2}}},
      {1, {2, 5, 0, 0}, {0, {2}}},       {1, {3, 5}, {0, {4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::roundTo(c.d, c.in), c.want) << c.d;
  EXPECT_EQ(Utils::i2d(0), '0');
  EXPECT_EQ(Utils::i2d(9), '9');
}

// The failures stand where a first digit is taken; no number reaches them.
TEST(ScientificFormat, EmptyDigitFailures) {
  auto e = testsupport::errorOf([] { Data::Scientific::fmtAsExponent({}, 1); });
  EXPECT_STREQ(e.what(), "formatScientific/doFmt/FFExponent: []");
  ASSERT_EQ(e.callStack().size(), 1u);
  EXPECT_EQ(e.callStack()[0], (Control::Exception::SrcLoc{"error", "scientific-0.1.0-3f9c2a7e", "Data.Scientific",
                                                           "src/Data/Scientific", 1003, 18, 1003, 23}));
  auto t = testsupport::errorOf([] { TB::doFmt(FPFormat::Exponent, std::nullopt, {}, 1); });
  EXPECT_STREQ(t.what(), "Data.Text.Lazy.Builder.Scientific.formatScientificBuilder/doFmt/Exponent: []");
  ASSERT_EQ(t.callStack().size(), 1u);
  EXPECT_EQ(t.callStack()[0].startLine, 58);
  auto b = testsupport::errorOf([] { BB::doFmt(FPFormat::Exponent, std::nullopt, {}, 1); });
  EXPECT_STREQ(b.what(), "Data.ByteString.Builder.Scientific.formatScientificBuilder/doFmt/Exponent: []");
  EXPECT_EQ(b.callStack()[0].module, "Data.ByteString.Builder.Scientific");
  // The digits stand for 0.12 * 10^4, so two zeros are filled in before the point.
  EXPECT_EQ(Data::Scientific::fmtAsFixed({1, 2}, 4), "1200.0");
  // Zero is a special case: the usual x - 1 would give an exponent of -1.
  EXPECT_EQ(Data::Scientific::fmtAsExponent({0}, 0), "0.0e0");
  EXPECT_EQ(bytesText(BB::doFmt(FPFormat::Fixed, 1, {1, 5}, 1)), "1.5");
}

// Buffers too small for the text: the same bytes, split over buffers.
TEST(ScientificFormat, ByteBuilderAcrossBuffers) {
  namespace BL = Data::ByteString::Builder;
  const std::vector<Scientific> values = {sci(-123456789, -3), sci(0, 0), sci(1, -300), sci("98765432109876543210", 40)};
  // Sizes of 1 to 3 force a break inside nearly any piece of the text, while 64 leaves room for
  // the shorter ones to stay whole.
  for (Int size : {1, 2, 3, 7, 64}) {
    for (const Scientific& s : values) {
      for (auto f : {FPFormat::Exponent, FPFormat::Fixed}) {
        BL::Builder b = BL::append(BL::append(BL::byteString(Data::ByteString::pack(std::string_view("ab"))),
                                              BB::formatScientificBuilder(f, std::nullopt, s)),
                                   BB::formatScientificBuilder(f, 5, s));
        // formatScientific gives the expected text, so this test is about splitting, not about
        // which digits are right.
        std::string want = "ab" + formatScientific(f, std::nullopt, s) + formatScientific(f, 5, s);
        EXPECT_EQ(bytesText(b, {size, size}), want) << size;
        // The same builder runs twice in one output, so running it must not use up anything it
        // holds.
        EXPECT_EQ(bytesText(BL::append(b, b), {size, size}), want + want);
      }
    }
  }
}

TEST(ScientificFormat, TextBuilderBetweenOtherText) {
  namespace TL = Data::Text::Lazy::Builder;
  TL::Builder n = TB::formatScientificBuilder(FPFormat::Fixed, 2, sci(-1, -3));
  TL::Builder b = TL::append(TL::append(TL::fromString("x="), n), TL::fromString(";"));
  // Rounding to -0.00 must keep its sign between neighbouring pieces, and b must give the same
  // text both times it is used.
  EXPECT_EQ(textText(TL::append(b, b), 1), "x=-0.00;x=-0.00;");
}

// Text far beyond the digit limit is refused before it is built.
TEST(ScientificFormat, DigitLimit) {
  // The count is that of the zeros: 10^9 of them follow the 1 in the first number and stand
  // between the point and the 1 in the second, whose exponent is one further out for that reason.
  const std::string message = "Data.Scientific: the result would need 1000000000 digits, more than the limit of 1000000";
  auto fixedHuge = testsupport::errorOf([] { formatScientific(FPFormat::Fixed, std::nullopt, sci(1, 1000000000)); });
  EXPECT_EQ(fixedHuge.what(), message);
  EXPECT_EQ(testsupport::errorOf([] { formatScientific(FPFormat::Fixed, std::nullopt, sci(1, -1000000000 - 1)); }).what(),
            message);
  // Rounded to a few decimals, the zeros are never written.
  EXPECT_EQ(formatScientific(FPFormat::Fixed, 2, sci(1, -1000000000)), "0.00");
  // Exponent notation writes the size as a number, so a huge exponent costs a few characters and
  // the limit does not apply.
  EXPECT_EQ(formatScientific(FPFormat::Exponent, std::nullopt, sci(1, 1000000000)), "1.0e1000000000");
  EXPECT_EQ(shown(sci(-1, -1000000000)), "-1.0e-1000000000");
  // The limit also covers zeros that come from the requested decimals, here 2^40 of them.
  EXPECT_THROW(formatScientific(FPFormat::Exponent, Int{1} << 40, sci(1, 0)), Control::Exception::ErrorCall);
  EXPECT_THROW(bytesText(BB::formatScientificBuilder(FPFormat::Fixed, std::nullopt, sci(1, -2000000))),
               Control::Exception::ErrorCall);
  // Up to the limit it is written.
  EXPECT_EQ(formatScientific(FPFormat::Fixed, std::nullopt, sci(1, -1000000)).size(), 1000002u);
}

// Exponents at the ends of the 64-bit range: the written exponent is the
// number's, however far past the range it lies.
TEST(ScientificFormat, ExponentsPastTheRange) {
  const Int maxI = std::numeric_limits<Int>::max(), minI = std::numeric_limits<Int>::min();
  // The written exponent is the stored one plus the digits after the first, which can pass 64
  // bits: 10 with exponent maxI is 1.0 with maxI + 1. Rounding may add one more: 999 at maxI is
  // 9.99 with an exponent ending in 809, and one decimal turns it into 1.0 with 810.
  const std::vector<Case> cases = {
      {FPFormat::Generic, std::nullopt, sci(10, maxI), "1.0e9223372036854775808"},
      {FPFormat::Generic, std::nullopt, sci(100, maxI - 1), "1.0e9223372036854775808"},
      {FPFormat::Generic, std::nullopt, sci(1, maxI), "1.0e9223372036854775807"},
      {FPFormat::Generic, std::nullopt, sci(123, maxI), "1.23e9223372036854775809"},
      {FPFormat::Generic, std::nullopt, sci(-10, maxI), "-1.0e9223372036854775808"},
      {FPFormat::Exponent, std::nullopt, sci("1000000000000000000000", maxI - 1), "1.0e9223372036854775827"},
      {FPFormat::Exponent, 2, sci(999, maxI), "9.99e9223372036854775809"},
      {FPFormat::Exponent, 1, sci(999, maxI), "1.0e9223372036854775810"},
      {FPFormat::Exponent, 1, sci(-999, maxI), "-1.0e9223372036854775810"},
      {FPFormat::Generic, std::nullopt, sci(1, minI), "1.0e-9223372036854775808"},
      {FPFormat::Generic, std::nullopt, sci(12, minI), "1.2e-9223372036854775807"},
      {FPFormat::Exponent, 3, sci(1, minI), "1.000e-9223372036854775808"},
  };
  for (const Case& c : cases) {
    expectEverywhere(c);
    // show takes no format or count, so it can be compared just with the generic cases, none of
    // which asks for decimals.
    if (c.f == FPFormat::Generic) {
      SCOPED_TRACE(c.want);
      EXPECT_EQ(shown(c.s), c.want);
      // What is shown reads back as the same number.
      EXPECT_EQ(Text::Read::readMaybe<Scientific>(c.want), std::optional<Scientific>(c.s));
    }
  }
  // Positional notation of such numbers is refused, never wrapped.
  EXPECT_THROW(formatScientific(FPFormat::Fixed, std::nullopt, sci(10, maxI)), Control::Exception::ErrorCall);
  // Asking for 2 decimals does not help a huge number, whose zeros stand before the point. The
  // tiny number on the next line rounds away to nothing and is written.
  EXPECT_THROW(formatScientific(FPFormat::Fixed, 2, sci(10, maxI)), Control::Exception::ErrorCall);
  EXPECT_EQ(formatScientific(FPFormat::Fixed, 2, sci(1, minI)), "0.00");
  // The digit-list renderers write x - 1 for the smallest x too.
  EXPECT_EQ(Data::Scientific::fmtAsExponent({1, 5}, minI), "1.5e-9223372036854775809");
  EXPECT_EQ(textText(TB::doFmt(FPFormat::Exponent, std::nullopt, {1}, minI)), "1.0e-9223372036854775809");
  EXPECT_EQ(bytesText(BB::doFmt(FPFormat::Generic, std::nullopt, {1}, minI)), "1.0e-9223372036854775809");
  // The exponent starts at maxI - 1, and rounding 9.99 to 10.0 raises it to maxI.
  EXPECT_EQ(bytesText(BB::doFmt(FPFormat::Exponent, 1, {9, 9, 9}, maxI)), "1.0e9223372036854775807");
}

// A coefficient of 10^6 digits is formatted and rounded without deep stacks.
TEST(ScientificFormat, MillionDigits) {
  Integer m = ten(1000000) - Integer(1);  // a million nines
  // The value is 0.999..., just under 1, so rounding carries through every kept digit: three
  // decimals give 1.000, and in exponent notation the exponent rises from -1 to 0.
  Scientific s(m, -1000000);
  EXPECT_EQ(formatScientific(FPFormat::Fixed, 3, s), "1.000");
  EXPECT_EQ(formatScientific(FPFormat::Exponent, 2, s), "1.00e0");
  std::string all = formatScientific(FPFormat::Fixed, std::nullopt, s);
  // Unrounded, all million nines appear after the leading 0 and the point, which is still within
  // the digit limit.
  EXPECT_EQ(all.size(), 1000002u);
  EXPECT_EQ(all.substr(0, 4), "0.99");
}
