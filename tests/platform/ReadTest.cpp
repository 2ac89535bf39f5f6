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

using namespace tarnik;

using namespace Text::Read;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Int::Int;
using Text::Show::show;
namespace RP = Text::ParserCombinators::ReadP;
namespace RPrec = Text::ParserCombinators::ReadPrec;

namespace {

struct C {
  Int f;
  Int g;
  bool operator==(const C&) const = default;
};
struct Exact {
  Int n;
  bool operator==(const Exact&) const = default;
};
// Two alternatives that both read "x".
struct Twice {};

}  // namespace

template <>
struct Text::Show::Show<C> : ShowDefaults<C> {
  static void showsPrec(Int d, const C& c, std::string& out) {
    showRecord(d, "C", out, field("f", c.f), field("g", c.g));
  }
};
template <>
struct Text::Read::Read<C> : ReadDefaults<C> {
  static ReadPrec<C> readPrec() {
    return parens(readRecord<C, Int, Int>("C", {"f", "g"}, [](Int f, Int g) { return C{f, g}; }));
  }
};
template <>
struct Text::Show::Show<Exact> : ShowDefaults<Exact> {
  static void showsPrec(Int d, const Exact& e, std::string& out) { showConstructor(d, "Exact", out, e.n); }
};
template <>
struct Text::Read::Read<Exact> : ReadDefaults<Exact> {
  static ReadPrec<Exact> readPrec() {
    return parens(readConstructor<Exact, Int>("Exact", [](Int n) { return Exact{n}; }));
  }
};
template <>
struct Text::Read::Read<Twice> : ReadDefaults<Twice> {
  static ReadPrec<Twice> readPrec() {
    auto x = readConstructor<Twice>("x", [] { return Twice{}; });
    return RPrec::opPlusPlusPlus(x, x);
  }
};

namespace {

// The text x shows as at precedence d reads back, at d, as x with nothing left.
template <class T, class Same>
void roundTrip(const T& x, Same same) {
  for (Int d : {0, 6, 7, 11}) {
    std::string text;
    Text::Show::showsPrec(d, x, text);
    auto parses = readsPrec<T>(d, text);
    ASSERT_EQ(parses.size(), 1u) << text << " at " << d;
    EXPECT_TRUE(same(parses[0].first, x)) << text;
    EXPECT_EQ(parses[0].second, "") << text;
  }
  EXPECT_TRUE(same(read<T>(show(x)), x)) << show(x);
}
template <class T>
void roundTrip(const T& x) {
  roundTrip(x, [](const T& a, const T& b) { return a == b; });
}

TEST(Read, ShownIntegersReadBack) {
  for (Int x : {Int{0}, Int{5}, Int{-5}, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()})
    roundTrip(x);
  roundTrip(std::int8_t{-128});
  roundTrip(std::uint8_t{255});
  roundTrip(std::int16_t{-300});
  roundTrip(std::int32_t{-2147483647 - 1});
  roundTrip(std::numeric_limits<std::uint64_t>::max());
  Data::Integer::Integer huge = *Data::Integer::Integer::fromString("-123456789012345678901234567890");
  roundTrip(huge);
  roundTrip(-huge);
  roundTrip(Data::Integer::Integer(0));
  roundTrip(Numeric::Natural::Natural(-huge));
  roundTrip(std::vector<Data::Integer::Integer>{huge, 1});
}

TEST(Read, ShownSmallTypesReadBack) {
  roundTrip(true);
  roundTrip(false);
  roundTrip(Data::Unit::unit);
  roundTrip(Data::Ord::LT);
  roundTrip(Data::Ord::EQ);
  roundTrip(Data::Ord::GT);
}

TEST(Read, ShownCharactersAndStringsReadBack) {
  for (char32_t c : {U'a', U'\'', U'"', U'\\', U'\n', U'\0', char32_t{1}, char32_t{0x0E}, char32_t{0x7F},
                     char32_t{200}, char32_t{1234}, char32_t{0xD800}, char32_t{0x10FFFF}, U' '})
    roundTrip(c);
  for (const char* s : {"", "abc", "\x0EH", "\xC3\x88" "1", "\x01\x7F", "a\"b'c", "tab\there\\", "\xE1\x88\xB4x",
                        "\xED\xA0\x80", "\xF4\x8F\xBF\xBF", "line\nfeed \x1B[0m"})
    roundTrip(std::string(s));
  roundTrip(std::vector<char32_t>{U'h', U'\x0E', U'H'});
  roundTrip(std::vector<std::string>{"a", "", "\x0E"});
}

TEST(Read, ShownFloatingNumbersReadBack) {
  auto sameDouble = [](double a, double b) { return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b); };
  for (double x : {0.1, 1.0e-2, 1.0e7, 9999999.0, -0.0, 0.0, 1.0, -1.5, 12345678.9, 0.1 + 0.2, 5.0e-324,
                   2.2250738585072014e-308, 1.7976931348623157e308, std::nan(""), HUGE_VAL, -HUGE_VAL})
    roundTrip(x, sameDouble);
  auto sameFloat = [](float a, float b) { return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b); };
  for (float x : {0.1f, 3.0f, -2.5f, 1.0e-2f, FLT_MAX, FLT_TRUE_MIN, -0.0f, 16777216.0f})
    roundTrip(x, sameFloat);
}

TEST(Read, ShownContainersReadBack) {
  roundTrip(std::pair<Int, Int>{1, -2});
  roundTrip(std::tuple<Int, bool, std::string>{1, true, "x"});
  roundTrip(std::tuple<Int, Int, Int, Int, Int, Int, Int>{1, 2, 3, 4, 5, 6, -7});
  roundTrip(std::vector<Int>{1, -2, 3});
  roundTrip(std::vector<Int>{});
  roundTrip(std::vector<std::vector<Int>>{{1}, {}, {2, 3}});
  roundTrip(std::optional<Int>{});
  roundTrip(std::optional<Int>{-5});
  roundTrip(std::optional<std::optional<Int>>{std::optional<Int>{}});
  roundTrip(std::optional<std::optional<Int>>{1});
  roundTrip(Either<Int, std::string>(Left{Int{-1}}));
  roundTrip(Either<Int, std::string>(Right{std::string("r")}));
  roundTrip(std::vector<std::pair<std::string, std::optional<double>>>{{"a", 1.5}, {"b", std::nullopt}});
  roundTrip(C{1, -1});
  roundTrip(Exact{-2});
}

TEST(Read, FailuresRaiseTheirTwoErrors) {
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
  EXPECT_EQ(readMaybe<Int>(deeper + ")"), std::nullopt);
}

TEST(Read, PrecedenceOfConstructors) {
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
  for (const char* bad : {"C {g = 2, f = 1}", "C {f = 1}", "C {f = 1, g = 2,}", "C f = 1, g = 2", "D {f = 1, g = 2}",
                          "C {f = 1 g = 2}", "C {f = 1, g = 2"})
    EXPECT_EQ(readMaybe<C>(bad), std::nullopt) << bad;
}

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
  EXPECT_EQ(read<std::uint8_t>("300"), 44);
  EXPECT_EQ(read<std::uint64_t>("-1"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(read<std::int8_t>("-129"), 127);
  EXPECT_EQ(read<Int>("18446744073709551617"), 1);
  EXPECT_EQ(read<Int>("0x1F"), 31);
  EXPECT_EQ(read<Int>("0XfF"), 255);
  EXPECT_EQ(read<Int>("0o17"), 15);
  EXPECT_EQ(read<Int>("007"), 7);
  EXPECT_EQ(read<Int>("- 7"), -7);
  for (const char* bad : {"1.5", "1e3", "+1", "--1", "0x", "1_000", "five", "'1'"})
    EXPECT_EQ(readMaybe<Int>(bad), std::nullopt) << bad;
  EXPECT_EQ(readMaybe<Int>("(-(5))"), std::nullopt);
}

TEST(Read, FloatingNumbers) {
  EXPECT_EQ(read<double>("5"), 5.0);
  EXPECT_EQ(read<double>("1e400"), HUGE_VAL);
  EXPECT_EQ(read<double>("-1e400"), -HUGE_VAL);
  EXPECT_EQ(read<double>("1e-400"), 0.0);
  EXPECT_EQ(read<double>("1e99999999999999999999"), HUGE_VAL);
  EXPECT_EQ(read<double>("0.000000000000000000000000000001e30"), 1.0);
  EXPECT_EQ(read<double>("4.9406564584124654e-324"), 5.0e-324);
  EXPECT_EQ(read<double>("2.4703282292062328e-324"), 5.0e-324);
  EXPECT_EQ(read<double>("0x10"), 16.0);
  EXPECT_EQ(read<double>("0o777"), 511.0);
  EXPECT_EQ(read<double>("0x1fffffffffffff1"), 0x1fffffffffffff1p0);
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
  for (const char* bad : {"[1,]", "[,1]", "[1 2]", "[1", "1]", "[,]"})
    EXPECT_EQ(readMaybe<std::vector<Int>>(bad), std::nullopt) << bad;
  // Every reading of every element is followed.
  auto twice = readsPrec<std::vector<Twice>>(0, "[x,x]");
  EXPECT_EQ(twice.size(), 4u);
}

TEST(Read, LongListIsReadIteratively) {
  std::vector<Int> xs(1000000);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<Int>(i) - 500000;
  EXPECT_EQ(read<std::vector<Int>>(show(xs)), xs);
}

TEST(Read, CharactersAndStrings) {
  EXPECT_EQ(read<char32_t>("'\\SOH'"), 1u);
  EXPECT_EQ(read<char32_t>("'\\SO'"), 14u);
  EXPECT_EQ(read<char32_t>("'\\DEL'"), 127u);
  EXPECT_EQ(read<char32_t>("'\\x41'"), U'A');
  EXPECT_EQ(read<char32_t>("'\\o101'"), U'A');
  EXPECT_EQ(read<char32_t>("'\\^A'"), 1u);
  EXPECT_EQ(read<char32_t>("'\\SP'"), U' ');
  EXPECT_EQ(read<char32_t>("'\xC3\xA9'"), 233u);
  for (const char* bad : {"'''", "''", "'ab'", "'\\&'", "'a", "'\\1114112'", "'\\q'"})
    EXPECT_EQ(readMaybe<char32_t>(bad), std::nullopt) << bad;
  EXPECT_EQ(read<std::string>("\"a\\SOH\\&b\""), "a\x01" "b");
  EXPECT_EQ(read<std::string>("\"ab\\   \n \\cd\""), "abcd");
  EXPECT_EQ(read<std::string>("['a', 'b']"), "ab");
  EXPECT_EQ(read<std::string>("\"\\1234\\4660\""), "\xD3\x92\xE1\x88\xB4");
  EXPECT_EQ(read<std::string>("\"\\x41\\o101\\^A\\SOH\""), "AA\x01\x01");
  EXPECT_EQ(read<std::vector<char32_t>>("\"hi\""), (std::vector<char32_t>{U'h', U'i'}));
  for (const char* bad : {"\"\\q\"", "\"abc", "\"\\1114112\"", "\"a\\ b\""})
    EXPECT_EQ(readMaybe<std::string>(bad), std::nullopt) << bad;
}

TEST(Read, WhiteSpaceBeforeEveryLexeme) {
  EXPECT_EQ((read<std::pair<Int, std::optional<Int>>>("\t(\n1\r,\f Just\v 2 )")),
            (std::pair<Int, std::optional<Int>>{1, 2}));
  EXPECT_EQ(read<Int>("\xC2\xA0" "5\xE3\x80\x80"), 5);
}

TEST(Lex, Lexemes) {
  using namespace Text::Read::Lex;
  struct Case {
    const char* text;
    Lexeme lexeme;
    const char* rest;
  };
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
  EXPECT_EQ(lexFront("1e99999999999999999999")->first, Lexeme(Number{10, "1", std::nullopt, 1'000'000'000'000'000}));
}

TEST(ReadP, ChoicesAndResults) {
  using namespace RP;
  auto digits = munch([](char32_t c) { return c >= '0' && c <= '9'; });
  auto r = readP_to_S(digits, "123x");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].first, "123");
  EXPECT_EQ(r[0].second, "x");
  EXPECT_TRUE(readP_to_S(munch1([](char32_t c) { return c == 'a'; }), "b").empty());
  // Both alternatives, those that consumed less first.
  auto both = readP_to_S(opPlusPlusPlus(string("ab"), string("a")), "abc");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].first, "a");
  EXPECT_EQ(both[1].first, "ab");
  auto left = readP_to_S(opLessPlusPlus(string("ab"), string("a")), "abc");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].first, "ab");
  auto right = readP_to_S(opLessPlusPlus(string("x"), string("a")), "abc");
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].first, "a");
  auto seq = bind(get(), [](char32_t c) { return bind(char_(c), [c](char32_t) { return pure(c); }); });
  EXPECT_EQ(readP_to_S(seq, "\xC3\xA9\xC3\xA9!").at(0).second, "!");
  EXPECT_TRUE(readP_to_S(seq, "ab").empty());
  EXPECT_EQ(readP_to_S(bind(skipSpaces(), [](Data::Unit::Unit) { return eof(); }), "  ").size(), 1u);
  EXPECT_EQ(readP_to_S(fmap([](std::string_view s) { return s.size(); }, look()), "abc").at(0).first, 3u);
  EXPECT_EQ(readP_to_S(option(U'z', char_('a')), "a").size(), 2u);
  EXPECT_EQ(readP_to_S(choice(std::vector<ReadP<char32_t>>{char_('a'), char_('b'), get()}), "b").size(), 2u);
  auto viaS = readS_to_P([](std::string_view s) { return Parses<int>{{1, s}, {2, s.substr(1)}}; });
  EXPECT_EQ(readP_to_S(viaS, "xy").size(), 2u);
}

TEST(ReadPrec, Precedence) {
  using namespace RPrec;
  using RPrec::ReadPrec;
  auto atPrec = ReadPrec<Int>([](Prec d, std::string_view s, Parses<Int>& out) { out.emplace_back(d, s); });
  auto value = [](const ReadPrec<Int>& p, Prec d) { return readPrec_to_S(p, d, "").at(0).first; };
  EXPECT_EQ(value(step(atPrec), 4), 5);
  EXPECT_EQ(value(reset(atPrec), 9), 0);
  EXPECT_EQ(value(prec(6, atPrec), 3), 6);
  EXPECT_TRUE(readPrec_to_S(prec(6, atPrec), 7, "").empty());
  EXPECT_EQ(value(lift(RP::pure(Int{8})), 11), 8);
  EXPECT_EQ(value(bind(atPrec, [](Int d) { return pure(d * 2); }), 3), 6);
  EXPECT_EQ(value(fmap([](Int d) { return d + 1; }, atPrec), 3), 4);
  EXPECT_EQ(readPrec_to_S(opPlusPlusPlus(atPrec, pfail<Int>()), 1, "").size(), 1u);
  EXPECT_EQ(readPrec_to_S(opLessPlusPlus(atPrec, atPrec), 1, "").size(), 1u);
  EXPECT_EQ(readPrec_to_S(choice(std::vector<ReadPrec<Int>>{atPrec, atPrec}), 1, "").size(), 2u);
  EXPECT_EQ(value(readP_to_Prec([](Prec d) { return RP::pure(d + 10); }), 1), 11);
  EXPECT_EQ(value(readS_to_Prec([](Prec d, std::string_view s) { return Parses<Int>{{d, s}}; }), 2), 2);
  EXPECT_EQ(RP::readP_to_S(readPrec_to_P(atPrec, 7), "").at(0).first, 7);
  EXPECT_EQ(readPrec_to_S(get(), 0, "a").at(0).first, U'a');
}

static_assert(IsRead<Int> && IsRead<std::vector<std::optional<Int>>> && IsRead<std::tuple<Int, char32_t>>);
static_assert(IsRead<C> && !IsRead<Data::Ord::Ordering*>);

}  // namespace
