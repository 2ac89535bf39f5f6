/*
 * Tests reading in three layers: the lexer that takes one lexeme from the front of a text, the
 * ReadP combinators that return a list of parses with their remaining input, and ReadPrec, which
 * adds a precedence to them. No parse is an empty list and ambiguity is a longer one, so many
 * checks look at the size of the result. The remaining text is compared as well, since it shows
 * how much was consumed.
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

TEST(Lex, Lexemes) {
  using namespace Text::Read::Lex;
  struct Case {
    const char* text;
    Lexeme lexeme;
    const char* rest;
  };
  // The longest valid lexeme is taken and the rest is left alone. "=" is reserved but "==" is an
  // ordinary symbol. An exponent or fraction without digits is not part of the number, so "12e"
  // leaves "e" and "1.e5" leaves ".e5". In the string case `\&` stands for nothing, and the
  // backslash, newline, space and backslash form a gap, so the last letter is a plain t and the
  // value is "st".
  const Case cases[] = {
      {"  ->x", Punc{"->"}, "x"},
      {"=", Punc{"="}, ""},
      {"==", Symbol{"=="}, ""},
      {"+ 1", Symbol{"+"}, " 1"},
      {"(", Punc{"("}, ""},
      {"`a", Punc{"`"}, "a"},
      {"x'_1 y", Ident{"x'_1"}, " y"},
      {"_a", Ident{"_a"}, ""},
      {"1.5e-3", Number{10, "1", "5", -3}, ""},
      {"12e", Number{10, "12", std::nullopt, std::nullopt}, "e"},
      {"1.e5", Number{10, "1", std::nullopt, std::nullopt}, ".e5"},
      {"1E+2x", Number{10, "1", std::nullopt, 2}, "x"},
      {"0x1Fg", Number{16, "1F", std::nullopt, std::nullopt}, "g"},
      {"0o78", Number{8, "7", std::nullopt, std::nullopt}, "8"},
      {"0b1", Number{10, "0", std::nullopt, std::nullopt}, "b1"},
      {"'a'b", Char{U'a'}, "b"},
      {"\"s\\&\\\n \\t\"", String{"st"}, ""},
      {"   ", EOF_{}, ""},
  };
  for (const Case& c : cases) {
    auto r = lexFront(c.text);
    ASSERT_TRUE(r) << c.text;
    EXPECT_TRUE(r->first == c.lexeme) << c.text;
    EXPECT_EQ(r->second, c.rest) << c.text;
  }
  EXPECT_TRUE(lexFront("\xC3\xA9t\xC3\xA9 x")->first == Lexeme(Ident{"\xC3\xA9t\xC3\xA9"}));
  EXPECT_TRUE(lexFront("\xE2\x86\x92+")->first == Lexeme(Symbol{"\xE2\x86\x92+"}));
  EXPECT_FALSE(lexFront("\xC2\xAB"));
  // An exponent too large for 64 bits is capped at 10^15 instead of wrapping round.
  EXPECT_EQ(lexFront("1e99999999999999999999")->first, Lexeme(Number{10, "1", std::nullopt, 1'000'000'000'000'000}));
}

TEST(ReadP, ChoicesAndResults) {
  using namespace RP;
  auto digits = munch([](char32_t c) { return c >= '0' && c <= '9'; });
  auto r = readP_to_S(digits, "123x");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].first, "123");
  EXPECT_EQ(r[0].second, "x");
  // Unlike munch, munch1 needs at least one matching character.
  EXPECT_TRUE(readP_to_S(munch1([](char32_t c) { return c == 'a'; }), "b").empty());
  // Both alternatives, those that consumed less first.
  auto both = readP_to_S(opPlusPlusPlus(string("ab"), string("a")), "abc");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].first, "a");
  EXPECT_EQ(both[1].first, "ab");
  // The right alternative is tried only if the left one has no parse, so "a" is missing here
  // although it would match.
  auto left = readP_to_S(opLessPlusPlus(string("ab"), string("a")), "abc");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].first, "ab");
  auto right = readP_to_S(opLessPlusPlus(string("x"), string("a")), "abc");
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].first, "a");
  // Takes one character and demands the same one again. On the two accented letters the rest is
  // "!", which shows that whole characters are taken, not single bytes.
  auto seq = bind(get(), [](char32_t c) { return bind(char_(c), [c](char32_t) { return pure(c); }); });
  EXPECT_EQ(readP_to_S(seq, "\xC3\xA9\xC3\xA9!").at(0).second, "!");
  EXPECT_TRUE(readP_to_S(seq, "ab").empty());
  EXPECT_EQ(readP_to_S(bind(skipSpaces(), [](Data::Unit::Unit) { return eof(); }), "  ").size(), 1u);
  // look hands over the remaining input without consuming it, so all three characters are seen.
  EXPECT_EQ(readP_to_S(fmap([](std::string_view s) { return s.size(); }, look()), "abc").at(0).first, 3u);
  // option keeps both results: the default with nothing consumed, and the parsed character.
  EXPECT_EQ(readP_to_S(option(U'z', char_('a')), "a").size(), 2u);
  EXPECT_EQ(readP_to_S(choice(std::vector<ReadP<char32_t>>{char_('a'), char_('b'), get()}), "b").size(), 2u);
  auto viaS = readS_to_P([](std::string_view s) { return Parses<int>{{1, s}, {2, s.substr(1)}}; });
  EXPECT_EQ(readP_to_S(viaS, "xy").size(), 2u);
}

TEST(ReadP, CombinatorsOverRunFunctionsKeepTheOrderOfTheirParses) {
  using namespace RP;
  // A run function with two parses, and one with one.
  auto two = readS_to_P([](std::string_view s) { return Parses<int>{{1, s}, {2, s.substr(1)}}; });
  auto seven = pure(7);
  // Puts the first parse in the tens and the second in the units, so a result names the path that
  // made it. Binding two to it on "abc" gives 11 and 12 from the first parse, then 21 and 22 from
  // the second, which starts at "bc".
  auto tens = [two](int n) { return fmap([n](int m) { return 10 * n + m; }, two); };
  struct Case {
    const char* name;
    ReadP<int> parser;
    std::vector<std::pair<int, std::string_view>> parses;  // in the order the run gives them
  };
  const Case cases[] = {
      {"fmap", fmap([](int n) { return -n; }, two), {{-1, "abc"}, {-2, "bc"}}},
      {"bind, several first parses", bind(two, tens), {{11, "abc"}, {12, "bc"}, {21, "bc"}, {22, "c"}}},
      {"bind, one first parse", bind(get(), [two](char32_t) { return two; }), {{1, "bc"}, {2, "c"}}},
      {"bind, none", bind(pfail<int>(), tens), {}},
      {"+++", opPlusPlusPlus(two, seven), {{1, "abc"}, {2, "bc"}, {7, "abc"}}},
      {"+++ of a bind", opPlusPlusPlus(bind(two, tens), seven), {{11, "abc"}, {12, "bc"}, {21, "bc"}, {22, "c"}, {7, "abc"}}},
      {"<++, the left one", opLessPlusPlus(two, seven), {{1, "abc"}, {2, "bc"}}},
      {"<++, the right one", opLessPlusPlus(pfail<int>(), two), {{1, "abc"}, {2, "bc"}}},
      {"choice", choice(std::vector<ReadP<int>>{seven, pfail<int>(), two}), {{7, "abc"}, {1, "abc"}, {2, "bc"}}},
      {"choice of none", choice(std::vector<ReadP<int>>{}), {}},
  };
  for (const Case& c : cases) {
    Parses<int> out;
    // Calls the run function directly to see the raw order. For `+++` the left parses come first,
    // so 7 stands last although it consumed nothing.
    c.parser.run("abc", out);
    EXPECT_EQ(out, (Parses<int>(c.parses.begin(), c.parses.end()))) << c.name;
  }
}

// atPrec returns the precedence it is run at as its value, which makes visible what a combinator
// passes down: step turns 4 into 5, reset turns 9 into 0, and prec(6) runs its parser at 6 from a
// context of 3 but fails from 7.
TEST(ReadPrec, Precedence) {
  using namespace RPrec;
  using RPrec::ReadPrec;
  auto atPrec = ReadPrec<Int>([](Prec d, std::string_view s, Parses<Int>& out) { out.emplace_back(d, s); });
  // Takes the first parse; with no parse, `at` throws and the test fails.
  auto value = [](const ReadPrec<Int>& p, Prec d) { return readPrec_to_S(p, d, "").at(0).first; };
  EXPECT_EQ(value(step(atPrec), 4), 5);
  EXPECT_EQ(value(reset(atPrec), 9), 0);
  EXPECT_EQ(value(prec(6, atPrec), 3), 6);
  EXPECT_TRUE(readPrec_to_S(prec(6, atPrec), 7, "").empty());
  EXPECT_EQ(value(lift(RP::pure(Int{8})), 11), 8);
  EXPECT_EQ(value(bind(atPrec, [](Int d) { return pure(d * 2); }), 3), 6);
  EXPECT_EQ(value(fmap([](Int d) { return d + 1; }, atPrec), 3), 4);
  EXPECT_EQ(readPrec_to_S(opPlusPlusPlus(atPrec, pfail<Int>()), 1, "").size(), 1u);
  // The left parser succeeds, so its equal on the right adds nothing; choice in the next check
  // keeps both parses.
  EXPECT_EQ(readPrec_to_S(opLessPlusPlus(atPrec, atPrec), 1, "").size(), 1u);
  EXPECT_EQ(readPrec_to_S(choice(std::vector<ReadPrec<Int>>{atPrec, atPrec}), 1, "").size(), 2u);
  EXPECT_EQ(value(readP_to_Prec([](Prec d) { return RP::pure(d + 10); }), 1), 11);
  EXPECT_EQ(value(readS_to_Prec([](Prec d, std::string_view s) { return Parses<Int>{{d, s}}; }), 2), 2);
  // Fixes the precedence at 7 and leaves a ReadP, which has no precedence of its own.
  EXPECT_EQ(RP::readP_to_S(readPrec_to_P(atPrec, 7), "").at(0).first, 7);
  EXPECT_EQ(readPrec_to_S(get(), 0, "a").at(0).first, U'a');
}

static_assert(IsRead<Int> && IsRead<std::vector<std::optional<Int>>> && IsRead<std::tuple<Int, char32_t>>);
// For a type that cannot be read the concept must answer false, not break the build.
static_assert(IsRead<C> && !IsRead<Data::Ord::Ordering*>);

}  // namespace
