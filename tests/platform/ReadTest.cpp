/*
 * Feeds hand-written texts to the reading functions and checks values, leftovers and refusals.
 * read raises an error when there is not exactly one complete parse, readEither and readMaybe
 * return that outcome as a value, and reads and readsPrec give the list of parses with their
 * unread rests. The record, constructor and ambiguous types come from ReadTesting.hpp. Refused
 * texts are mostly run through readMaybe, so that one loop can cover many of them.
 */
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <Control/Exception.hpp>
#include <Numeric/Natural.hpp>

#include "ReadTesting.hpp"

namespace {

TEST(Read, FailuresRaiseTheirTwoErrors) {
  // Runs thunk and turns its outcome into text. Another exception type than ErrorCall is not
  // caught and fails the test, and "no error" tells a thunk that returned from one that raised.
  auto message = [](auto thunk) {
    try {
      thunk();
    } catch (const Control::Exception::ErrorCall& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([] { read<Int>(""); }), "Prelude.read: no parse");
  EXPECT_EQ(message([] { read<Int>("1 2"); }), "Prelude.read: no parse");
  EXPECT_EQ(message([] { read<Int>("(1"); }), "Prelude.read: no parse");
  // Twice reads "x" in two ways that both use up the text, which is a different failure from
  // having no parse at all.
  EXPECT_EQ(message([] { read<Twice>("x"); }), "Prelude.read: ambiguous parse");
  EXPECT_EQ(readEither<Int>("x"), (Either<std::string, Int>(Left{std::string("Prelude.read: no parse")})));
  EXPECT_EQ(readEither<Twice>(" x ").left(), "Prelude.read: ambiguous parse");
  EXPECT_EQ(readEither<Int>(" 7 "), (Either<std::string, Int>(Right{Int{7}})));
  EXPECT_EQ(readMaybe<Int>("x"), std::nullopt);
  EXPECT_EQ(readMaybe<Int>("\t7\n"), 7);
  EXPECT_EQ(readsPrec<Twice>(0, "x").size(), 2u);
}

TEST(Read, ParenthesesAtAnyDepth) {
  EXPECT_EQ(read<Int>("((((5))))"), 5);
  EXPECT_EQ(read<Int>(" ( ( -5 ) ) "), -5);
  EXPECT_EQ(read<std::optional<Int>>("(Just ((5)))"), 5);
  EXPECT_EQ(read<std::vector<Int>>("([(1),((2))])"), (std::vector<Int>{1, 2}));
  EXPECT_EQ((read<std::pair<Int, Int>>("(((1,2)))")), (std::pair<Int, Int>{1, 2}));
  EXPECT_EQ(read<Data::Unit::Unit>("(())"), Data::Unit::unit);
  EXPECT_EQ(read<bool>("((True))"), true);
  std::string deep = std::string(200, '(') + "Just 1" + std::string(200, ')');
  EXPECT_EQ(read<std::optional<Int>>(deep), 1);
  EXPECT_EQ(readMaybe<Int>("((5)"), std::nullopt);
  // The depth costs no stack.
  std::string deeper = std::string(1000000, '(') + "-7" + std::string(1000000, ')');
  EXPECT_EQ(read<Int>(deeper), -7);
  // The extra ")" is left over after a complete value, and a leftover other than white space makes
  // the whole read fail.
  EXPECT_EQ(readMaybe<Int>(deeper + ")"), std::nullopt);
}

TEST(Read, PrecedenceOfConstructors) {
  // A constructor applied to an argument stands bare up to precedence 10. At 11 it needs
  // parentheses, while Nothing, having no argument, does not.
  EXPECT_TRUE(readsPrec<std::optional<Int>>(11, "Just 5").empty());
  EXPECT_EQ(readsPrec<std::optional<Int>>(10, "Just 5").size(), 1u);
  EXPECT_EQ(readsPrec<std::optional<Int>>(11, "(Just 5)").size(), 1u);
  EXPECT_EQ(readsPrec<std::optional<Int>>(11, "Nothing").size(), 1u);
  EXPECT_TRUE(readsPrec<Exact>(11, "Exact 1").empty());
  // A record stands bare at precedence 11, a constructor argument's.
  EXPECT_EQ(readsPrec<C>(11, "C {f = 1, g = 2}").size(), 1u);
  EXPECT_EQ(read<std::optional<C>>("Just C {f = 1, g = 2}"), (C{1, 2}));
  // A constructor's argument must be parenthesised.
  EXPECT_EQ(readMaybe<std::optional<std::optional<Int>>>("Just Just 1"), std::nullopt);
  // A minus sign is accepted at every precedence.
  EXPECT_EQ(read<std::optional<Int>>("Just -3"), -3);
  EXPECT_EQ(read<Exact>("Exact -1"), Exact{-1});
  EXPECT_EQ(readsPrec<Int>(11, "-4").size(), 1u);
}

TEST(Read, RecordsNeedEveryFieldInOrder) {
  EXPECT_EQ(read<C>("C{f=1,g= -1}"), (C{1, -1}));
  EXPECT_EQ(read<C>(" ( C { f = 1 , g = 2 } ) "), (C{1, 2}));
  // Each text spoils one thing: the field order, a missing field, a trailing comma, the braces,
  // the constructor's name, the comma between fields, the closing brace.
  for (const char* bad : {"C {g = 2, f = 1}", "C {f = 1}", "C {f = 1, g = 2,}", "C f = 1, g = 2", "D {f = 1, g = 2}",
                          "C {f = 1 g = 2}", "C {f = 1, g = 2"})
    EXPECT_EQ(readMaybe<C>(bad), std::nullopt) << bad;
}

// The rest begins directly behind the last lexeme, so white space after the value stays in it;
// white space before the value is skipped.
TEST(Read, RestOfTheInput) {
  auto parses = reads<Int>("12 rest");
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(parses[0].first, 12);
  EXPECT_EQ(parses[0].second, " rest");
  auto lists = reads<std::vector<Int>>(" [1, 2]x");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].second, "x");
  auto inParens = reads<Int>("(3) ");
  ASSERT_EQ(inParens.size(), 1u);
  EXPECT_EQ(inParens[0].second, " ");
  EXPECT_TRUE(reads<Int>("").empty());
}

TEST(Read, Integers) {
  // Numbers out of range wrap modulo 2 to the width of the type: 300 - 256 = 44, -129 + 256 = 127,
  // and 18446744073709551617, which is 2^64 + 1, gives 1.
  EXPECT_EQ(read<std::uint8_t>("300"), 44);
  EXPECT_EQ(read<std::uint64_t>("-1"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(read<std::int8_t>("-129"), 127);
  EXPECT_EQ(read<Int>("18446744073709551617"), 1);
  EXPECT_EQ(read<Int>("0x1F"), 31);
  EXPECT_EQ(read<Int>("0XfF"), 255);
  EXPECT_EQ(read<Int>("0o17"), 15);
  // Leading zeros do not mean octal; that takes the 0o prefix.
  EXPECT_EQ(read<Int>("007"), 7);
  EXPECT_EQ(read<Int>("- 7"), -7);
  for (const char* bad : {"1.5", "1e3", "+1", "--1", "0x", "1_000", "five", "'1'"})
    EXPECT_EQ(readMaybe<Int>(bad), std::nullopt) << bad;
  // The minus sign belongs to the number directly behind it and cannot stand before a
  // parenthesised one.
  EXPECT_EQ(readMaybe<Int>("(-(5))"), std::nullopt);
}

// Checks that decimal text is rounded correctly, once, to the target type. The long float case
// lies just above 1 + 2^-24, halfway between 1 and the next float. Rounded to double first, it
// would land on the halfway point and then go down to 1; rounded directly, it goes up.
TEST(Read, FloatingNumbers) {
  EXPECT_EQ(read<double>("5"), 5.0);
  EXPECT_EQ(read<double>("1e400"), HUGE_VAL);
  EXPECT_EQ(read<double>("-1e400"), -HUGE_VAL);
  EXPECT_EQ(read<double>("1e-400"), 0.0);
  // The exponent does not fit a 64-bit integer, and must still lead to infinity and not to a
  // wrapped exponent.
  EXPECT_EQ(read<double>("1e99999999999999999999"), HUGE_VAL);
  // Digits and exponent count together: 10^-30 times 10^30 is 1, however small the part before the
  // e looks.
  EXPECT_EQ(read<double>("0.000000000000000000000000000001e30"), 1.0);
  EXPECT_EQ(read<double>("4.9406564584124654e-324"), 5.0e-324);
  // Just above half of the smallest subnormal double, so it rounds up to that number and not down
  // to zero.
  EXPECT_EQ(read<double>("2.4703282292062328e-324"), 5.0e-324);
  EXPECT_EQ(read<double>("0x10"), 16.0);
  EXPECT_EQ(read<double>("0o777"), 511.0);
  EXPECT_EQ(read<double>("0x1fffffffffffff1"), 0x1fffffffffffff1p0);
  // This is 2^53 + 1, a tie between two doubles, which goes to the one with the even significand,
  // 2^53.
  EXPECT_EQ(read<double>("9007199254740993"), 9007199254740992.0);
  EXPECT_EQ(read<double>(std::string(400, '9')), HUGE_VAL);
  EXPECT_EQ(read<double>("(-Infinity)"), -HUGE_VAL);
  EXPECT_TRUE(std::isnan(read<double>("NaN")));
  EXPECT_EQ(read<float>("0.1"), 0.1f);
  EXPECT_EQ(read<float>("1e39"), HUGE_VALF);
  EXPECT_EQ(read<float>("3.4028235e38"), FLT_MAX);
  // Rounded once, to float: not through the nearest double.
  EXPECT_EQ(read<float>("1.00000005960464477550"), 1.0000001f);
  for (const char* bad : {".5", "1.", "1.e5", "1e", "1e+", "infinity", "nan", "- NaN x"})
    EXPECT_EQ(readMaybe<double>(bad), std::nullopt) << bad;
}

TEST(Read, Lists) {
  EXPECT_EQ(read<std::vector<Int>>("[]"), std::vector<Int>{});
  EXPECT_EQ(read<std::vector<Int>>(" [ 1 , 2 ] "), (std::vector<Int>{1, 2}));
  // Marks behind any white space the lexer skips; a mark is one character.
  EXPECT_EQ(read<std::vector<Int>>("\u00a0[\t1\n,\u3000(2)\r]"), (std::vector<Int>{1, 2}));
  EXPECT_EQ(read<std::vector<std::vector<Int>>>("[[1],[]]"), (std::vector<std::vector<Int>>{{1}, {}}));
  for (const char* bad : {"[1,]", "[,1]", "[1 2]", "[1", "1]", "[,]", "[1;2]", "[1,,2]", "[(1]", "[1]]"})
    EXPECT_EQ(readMaybe<std::vector<Int>>(bad), std::nullopt) << bad;
  // Every reading of every element is followed.
  auto twice = readsPrec<std::vector<Twice>>(0, "[x,x]");
  // Two readings for each of two elements make 2 * 2 = 4 parses.
  EXPECT_EQ(twice.size(), 4u);
}

TEST(Read, LongListIsReadIteratively) {
  std::vector<Int> xs(1000000);
  // The values run from -500000 to 499999, so signed and unsigned elements both occur in the long
  // text.
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<Int>(i) - 500000;
  EXPECT_EQ(read<std::vector<Int>>(show(xs)), xs);
}

TEST(Read, CharactersAndStrings) {
  // \SO is a prefix of \SOH, so the longer name has to be tried before the shorter one is
  // accepted.
  EXPECT_EQ(read<char32_t>("'\\SOH'"), 1u);
  EXPECT_EQ(read<char32_t>("'\\SO'"), 14u);
  EXPECT_EQ(read<char32_t>("'\\DEL'"), 127u);
  EXPECT_EQ(read<char32_t>("'\\x41'"), U'A');
  EXPECT_EQ(read<char32_t>("'\\o101'"), U'A');
  EXPECT_EQ(read<char32_t>("'\\^A'"), 1u);
  EXPECT_EQ(read<char32_t>("'\\SP'"), U' ');
  EXPECT_EQ(read<char32_t>("'\xC3\xA9'"), 233u);
  // 1114112 is 0x110000, one past the last code point. \& stands for no character, so it may
  // appear in a string but cannot fill a character literal.
  for (const char* bad : {"'''", "''", "'ab'", "'\\&'", "'a", "'\\1114112'", "'\\q'"})
    EXPECT_EQ(readMaybe<char32_t>(bad), std::nullopt) << bad;
  EXPECT_EQ(read<std::string>("\"a\\SOH\\&b\""), "a\x01" "b");
  EXPECT_EQ(read<std::string>("\"ab\\   \n \\cd\""), "abcd");
  EXPECT_EQ(read<std::string>("['a', 'b']"), "ab");
  // The numbers are decimal code points, stored as UTF-8: 1234 is U+04D2 in two bytes and 4660 is
  // U+1234 in three.
  EXPECT_EQ(read<std::string>("\"\\1234\\4660\""), "\xD3\x92\xE1\x88\xB4");
  EXPECT_EQ(read<std::string>("\"\\x41\\o101\\^A\\SOH\""), "AA\x01\x01");
  EXPECT_EQ(read<std::vector<char32_t>>("\"hi\""), (std::vector<char32_t>{U'h', U'i'}));
  for (const char* bad : {"\"\\q\"", "\"abc", "\"\\1114112\"", "\"a\\ b\""})
    EXPECT_EQ(readMaybe<std::string>(bad), std::nullopt) << bad;
}

TEST(Read, WhiteSpaceBeforeEveryLexeme) {
  EXPECT_EQ((read<std::pair<Int, std::optional<Int>>>("\t(\n1\r,\f Just\v 2 )")),
            (std::pair<Int, std::optional<Int>>{1, 2}));
  // The white space here is U+00A0 and U+3000. The literal is split because the digit 5 would
  // otherwise join the hex escape before it.
  EXPECT_EQ(read<Int>("\xC2\xA0" "5\xE3\x80\x80"), 5);
}

}  // namespace
