#include "Support.hpp"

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
  EXPECT_EQ(readings("0e-9223372036854775809"), (std::vector<Reading>{{{0, 0}, "e-9223372036854775809"}}));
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
