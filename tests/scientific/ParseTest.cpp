#include "Support.hpp"

#include <Data/ByteString/Builder/Scientific.hpp>
#include <Data/Text/Lazy/Builder/Scientific.hpp>
#include <Text/Read.hpp>

#include <gtest/gtest.h>

#include <algorithm>

using namespace scitest;
namespace D = Data::Scientific;

namespace {
struct Reading {
  Rep s;
  std::string rest;
  bool operator==(const Reading&) const = default;
  bool operator<(const Reading& o) const { return rest < o.rest; }
};
std::vector<Reading> readings(std::string_view text) {
  Text::ParserCombinators::ReadP::Parses<Scientific> parses;
  D::scientificP().run(text, parses);
  std::vector<Reading> out;
  for (auto& [v, rest] : parses) out.push_back({rep(v), std::string(rest)});
  std::sort(out.begin(), out.end());
  return out;
}
std::vector<Reading> readsAt(Int d, std::string_view text) {
  std::vector<Reading> out;
  for (auto& [v, rest] : Text::Read::readsPrec<Scientific>(d, text)) out.push_back({rep(v), std::string(rest)});
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

TEST(ScientificParse, EveryReading) {
  struct Case {
    const char* text;
    std::vector<Reading> want;  // sorted by rest
  };
  const std::vector<Case> cases = {
      {"1.5", {{{15, -1}, ""}}},
      {"-1.5e3", {{{-15, 2}, ""}, {{-15, -1}, "e3"}}},
      {"+12E-03", {{{12, -3}, ""}, {{12, 0}, "E-03"}}},
      {"1.50", {{{150, -2}, ""}}},
      {"007", {{{7, 0}, ""}}},
      {"-0", {{{0, 0}, ""}}},
      {"1.", {{{1, 0}, "."}}},
      {"1.e5", {{{1, 0}, ".e5"}}},
      {"1e", {{{1, 0}, "e"}}},
      {"1e+", {{{1, 0}, "e+"}}},
      {"2x", {{{2, 0}, "x"}}},
      {"1e5", {{{1, 5}, ""}, {{1, 0}, "e5"}}},
      {"2E3", {{{2, 3}, ""}, {{2, 0}, "E3"}}},
      {"+1e+2", {{{1, 2}, ""}, {{1, 0}, "e+2"}}},
      {"0.070", {{{70, -3}, ""}}},
      {"12\xd9\xa3", {{{12, 0}, "\xd9\xa3"}}},
      {"1.5e-2 rest", {{{15, -3}, " rest"}, {{15, -1}, "e-2 rest"}}},
      {".5", {}},
      {"-.5", {}},
      {"+ 1", {}},
      {"e5", {}},
      {" 1", {}},
      {"", {}},
      {"-", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(readings(c.text), c.want) << c.text;
}

TEST(ScientificParse, LongCoefficientsAndExponents) {
  std::string digits = "123456789012345678901234567890";
  EXPECT_EQ(readings(digits + ".5").at(0).s, (Rep{big((digits + "5").c_str()), -1}));
  EXPECT_EQ(readings("-" + digits).at(0).s, (Rep{-big(digits.c_str()), 0}));
  EXPECT_EQ(readings("999999999999999999").at(0).s, (Rep{Integer(999999999999999999), 0}));
  EXPECT_EQ(readings("9223372036854775808").at(0).s, (Rep{big("9223372036854775808"), 0}));
  EXPECT_EQ(readings("-9223372036854775808").at(0).s, (Rep{Integer(std::numeric_limits<Int>::min()), 0}));
  EXPECT_EQ(readings("0.000000000000000000001").at(0).s, (Rep{1, -21}));
  // The exponent range: the 64-bit limits read; beyond them a value reads
  // when zeros moved between coefficient and exponent bring the exponent
  // within the range, and otherwise there is no reading with the exponent.
  const Int maxI = std::numeric_limits<Int>::max(), minI = std::numeric_limits<Int>::min();
  EXPECT_EQ(readings("1e9223372036854775807").at(0).s, (Rep{1, maxI}));
  EXPECT_EQ(readings("1e-9223372036854775808").at(0).s, (Rep{1, minI}));
  EXPECT_EQ(readings("1e9223372036854775808"),
            (std::vector<Reading>{{{10, maxI}, ""}, {{1, 0}, "e9223372036854775808"}}));
  EXPECT_EQ(readings("1.0e9223372036854775809").at(0).s, (Rep{100, maxI}));
  EXPECT_EQ(readings("-25e9223372036854775810").at(0).s, (Rep{-25000, maxI}));
  EXPECT_EQ(readings(digits + "e9223372036854775808").at(0).s, (Rep{big((digits + "0").c_str()), maxI}));
  EXPECT_EQ(readings("1.0e-9223372036854775808").at(0).s, (Rep{1, minI}));
  EXPECT_EQ(readings("2.500e-9223372036854775807").at(0).s, (Rep{25, minI}));
  EXPECT_EQ(readings("1" + std::string(30, '0') + "e-9223372036854775830").at(0).s, (Rep{100000000, minI}));
  EXPECT_EQ(readings("1.5e-9223372036854775808"), (std::vector<Reading>{{{15, -1}, "e-9223372036854775808"}}));
  // A zero reads with any exponent, at the nearest one in the range.
  EXPECT_EQ(readings("0e-9223372036854775809"),
            (std::vector<Reading>{{{0, minI}, ""}, {{0, 0}, "e-9223372036854775809"}}));
  // Past the digit limit the coefficient is not built.
  EXPECT_EQ(readings("1e9223372036855775808"), (std::vector<Reading>{{{1, 0}, "e9223372036855775808"}}));
  EXPECT_EQ(readings("1e00000000000000000000000000005").at(0).s, (Rep{1, 5}));
  EXPECT_EQ(readings("1e99999999999999999999999999999").size(), 1u);
  EXPECT_EQ(readings("1e1000000000").at(0).s, (Rep{1, 1000000000}));
}

// The coefficient read across runs of eight digits and single digits, with
// leading zeros that do not count, at the edge of the machine-integer path.
TEST(ScientificParse, CoefficientAcrossDigitRuns) {
  struct Case {
    const char* text;
    Rep want;
  };
  const std::vector<Case> cases = {
      {"0000000000000000000012.5", {125, -1}},
      {"-00000000.000000000000000000123456789012345678", {-123456789012345678, -36}},
      {"12345678.9012345678", {123456789012345678, -10}},
      {"1234567.89012345678", {123456789012345678, -11}},
      {"123456789.012345678", {123456789012345678, -9}},
      {"87654321876543218", {87654321876543218, 0}},
      {"1.00000000000000000", {100000000000000000, -17}},
      {"1234567890.123456789", {big("1234567890123456789"), -9}},
      {"0.1234567890123456789", {big("1234567890123456789"), -19}},
      {"18446744073709551616.5", {big("184467440737095516165"), -1}},
      {"-99999999.9999999999", {big("-999999999999999999"), -10}},
  };
  for (const Case& c : cases) EXPECT_EQ(readings(c.text).at(0).s, c.want) << c.text;
}

// The digits are read eight characters at a time, and the last word of the
// text ends at its end: runs of every length up to 20, integer part,
// fraction and exponent, end at every distance from the end of the text and
// before characters just outside the digits ('/' and ':'), a NUL and a byte
// above 127.
TEST(ScientificParse, DigitRunsOfEveryLengthAndEnd) {
  const std::string pattern = "90817263544536271809";
  const std::vector<std::string> ends = {"", "/", ":", std::string(1, '\0'), "\xff", " 12345678"};
  for (std::size_t intLength = 1; intLength <= 20; ++intLength)
    for (std::size_t fracLength = 0; fracLength <= 20; ++fracLength)
      for (const std::string& end : ends) {
        const std::string whole = pattern.substr(20 - intLength), fraction = pattern.substr(0, fracLength);
        const std::string text = whole + (fracLength ? "." + fraction : "") + end;
        const std::vector<Reading> got = readings(text);
        ASSERT_EQ(got.size(), 1u) << text;
        EXPECT_EQ(got[0], (Reading{{big(whole + fraction), -static_cast<Int>(fracLength)}, end})) << text;
      }
  for (std::size_t expLength = 1; expLength <= 21; ++expLength)
    for (const std::string& end : ends) {
      const std::string digits = pattern.substr(0, expLength), text = "-7.5e-" + digits + end;
      std::vector<Reading> want = {{{-75, -1}, "e-" + digits + end}};
      // 19 digits stay within the exponents of the reader; 20 pass them.
      if (expLength <= 19) want.push_back({{-75, -1 - std::stoll(digits)}, end});
      std::sort(want.begin(), want.end());
      EXPECT_EQ(readings(text), want) << text;
    }
}

TEST(ScientificParse, ReadsPrec) {
  EXPECT_EQ(readsAt(11, "-1.5"), (std::vector<Reading>{{{-15, -1}, ""}}));
  EXPECT_EQ(readsAt(0, "(1.5)"), (std::vector<Reading>{{{15, -1}, ""}}));
  EXPECT_EQ(readsAt(0, "((1.5))"), (std::vector<Reading>{{{15, -1}, ""}}));
  EXPECT_EQ(readsAt(0, "( -1.5 )"), (std::vector<Reading>{{{-15, -1}, ""}}));
  EXPECT_EQ(readsAt(0, "   2"), (std::vector<Reading>{{{2, 0}, ""}}));
  EXPECT_EQ(readsAt(0, "2  "), (std::vector<Reading>{{{2, 0}, "  "}}));
  EXPECT_EQ(Text::Read::read<Scientific>(" 1e5 ").coefficient(), 1);
  EXPECT_EQ(Text::Read::read<Scientific>("1e5").base10Exponent(), 5);
  EXPECT_FALSE(Text::Read::readMaybe<Scientific>("1.").has_value());
  EXPECT_FALSE(Text::Read::readMaybe<Scientific>("1e99999999999999999999").has_value());
  auto list = Text::Read::read<std::vector<Scientific>>("[1.5, -2 ,3e2]");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(rep(list[1]), (Rep{-2, 0}));
  EXPECT_EQ(rep(list[2]), (Rep{3, 2}));
}

// What the text form writes reads back to the same number.
TEST(ScientificParse, RoundTripsTheTextForm) {
  for (const Scientific& s : {sci(-125, -1), sci(0, 3), sci(1, 22), sci(-1, -3), sci("123456789012345678901234567890", -7)}) {
    Scientific back = Text::Read::read<Scientific>(Text::Show::show(s));
    EXPECT_TRUE(back == s) << Text::Show::show(s);
  }
}

namespace parse_test {

const Int maxI = std::numeric_limits<Int>::max(), minI = std::numeric_limits<Int>::min();
// The highest place of a leading digit the reader takes: 2^63 - 1 + 999999.
const std::string highestPlace = "9223372036855775806";

// The text `show` and both builders give, and the exponent text with three
// decimals, read back: the first as the number, the second as a number that
// formats to the same text.
void expectReadsBack(const Scientific& s) {
  namespace TB = Data::Text::Lazy::Builder::Scientific;
  namespace BB = Data::ByteString::Builder::Scientific;
  const std::string text = Text::Show::show(s);
  SCOPED_TRACE(text.size() > 80 ? text.substr(0, 40) + "..." + text.substr(text.size() - 40) : text);
  EXPECT_EQ(textText(TB::scientificBuilder(s)), text);
  EXPECT_EQ(bytesText(BB::scientificBuilder(s)), text);
  auto back = Text::Read::readMaybe<Scientific>(text);
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == s);
  const std::string exponent3 = D::formatScientific(FPFormat::Exponent, 3, s);
  auto rounded = Text::Read::readMaybe<Scientific>(exponent3);
  ASSERT_TRUE(rounded) << exponent3;
  EXPECT_EQ(D::formatScientific(FPFormat::Exponent, 3, *rounded), exponent3);
}

}  // namespace parse_test

// Near both ends of the exponent range the reader's limit and the text
// agree: every number whose leading digit stands at most at the highest
// place shows as text that reads back, and a reading past that place, or
// below the lowest exponent after its zeros are taken off, is none.
TEST(ScientificParse, ShownNumbersReadBackNearBothEnds) {
  using namespace parse_test;
  const Integer limitCoefficient = ten(999999);  // 10^6 digits
  const std::vector<Scientific> numbers = {
      sci(1, maxI), sci(10, maxI), sci(100, maxI), sci(-123, maxI), sci(1230, maxI - 1), sci(999, maxI),
      sci(1000000000000000000, maxI), sci("12345678901234567890", maxI), sci("-100000000000000000000000", maxI - 17),
      sci(1, minI), sci(-1, minI), sci(12, minI), sci(120, minI), sci(10, minI + 1), sci(99, minI),
      sci("100000000000000000000000000000", minI), sci(5, minI + 17),
      D::fromFloatDigits(5e-324), D::fromFloatDigits(-1.7976931348623157e308), D::fromFloatDigits(1e23f),
  };
  for (const Scientific& s : numbers) expectReadsBack(s);
  // At the highest place itself (10^999999 at the highest exponent; its
  // text is a case below).
  EXPECT_EQ(Text::Show::show(Scientific(-limitCoefficient, maxI)), "-1.0e" + highestPlace);

  struct Case {
    std::string text;
    std::optional<Rep> want;  // the whole text read as one number
  };
  const std::vector<Case> cases = {
      // A three-digit coefficient past the highest place: the text the
      // number it would give shows as does not read either.
      {"100e9223372036855775807", std::nullopt},
      {"1.0e9223372036855775809", std::nullopt},
      {"1e" + highestPlace, Rep{limitCoefficient, maxI}},
      {"-1.0e" + highestPlace, Rep{-limitCoefficient, maxI}},
      {"-0.01e9223372036855775808", Rep{-limitCoefficient, maxI}},
      {"10e" + highestPlace, std::nullopt},
      {"1e9223372036855775807", std::nullopt},
      {"7e-9223372036854775808", Rep{7, minI}},
      {"70e-9223372036854775809", Rep{7, minI}},
      {"-1200e-9223372036854775810", Rep{-12, minI}},
      {"1.0e-9223372036854775808", Rep{1, minI}},
      {"1e-9223372036854775809", std::nullopt},
      {"1001e-9223372036854775809", std::nullopt},
      {"100e-9223372036854775811", std::nullopt},
      // A long coefficient counts its digits: within the range too, a
      // leading digit past the highest place is no reading.
      {"1" + std::string(999999, '0') + "e9223372036854775807", Rep{limitCoefficient, maxI}},
      {"1" + std::string(1000000, '0') + "e9223372036854775807", std::nullopt},
      {"1" + std::string(1000000, '0') + "e9223372036854775806", Rep{ten(1000000), maxI - 1}},
      {"1" + std::string(40, '0') + "e-9223372036854775840", Rep{100000000, minI}},
      // A zero is 0 whatever its exponent's digits.
      {"0e9223372036854775808", Rep{0, maxI}},
      {"-0.000e-9223372036854775809", Rep{0, minI}},
      {"0e" + highestPlace + "0", Rep{0, maxI}},
      {"00.00e99999999999999999999999999999", Rep{0, maxI}},
      {"-0e-99999999999999999999999999999", Rep{0, minI}},
      {"0.0e18446744073709551616", Rep{0, maxI}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size() > 80 ? c.text.substr(c.text.size() - 40) : c.text);
    auto x = Text::Read::readMaybe<Scientific>(c.text);
    EXPECT_EQ(x ? std::optional<Rep>(rep(*x)) : std::nullopt, c.want);
    if (x && x->sign() == 0) {
      EXPECT_EQ(Text::Show::show(*x), "0.0");
    }
  }
}
