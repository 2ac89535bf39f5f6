/*
 * Pins the exact text that show and its relatives produce, for numbers, characters, strings,
 * containers and constructor forms. Most tests build a table of produced and wanted texts and hand
 * it to one checker. The recurring theme is the precedence passed down to showsPrec, which decides
 * whether a value is wrapped in parentheses. Compile-time assertions at the end fix which types
 * can be shown at all.
 */
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace tarnik;

using namespace Text::Show;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Int::Int;

namespace {

// Shows x as it would appear in a context of precedence d. In the cases below, 11 is the level at
// which a constructor with arguments, such as Just 5, needs parentheses.
template <class T>
std::string at(Int d, const T& x) {
  std::string out;
  showsPrec(d, x, out);
  return out;
}

// Comparing a std::string with want goes by content up to the terminating NUL, so a wanted text
// spells NUL as an escape and never holds the byte itself.
struct Case {
  std::string got;
  const char* want;
};

// EXPECT_EQ lets the remaining cases run after a mismatch. The texts were already produced when
// the table was built.
void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// A negative number gains parentheses from precedence 7 on: -5 stays bare at 6 and becomes (-5) at
// 7, while 5 is bare even at 11. The smallest Int has no positive counterpart in its type, so its
// digits can't come from simply negating it. The 8-bit types must print as numbers, not as
// characters.
TEST(Show, Integers) {
  check({
      {show(Int{5}), "5"},
      {show(Int{-5}), "-5"},
      {at(6, Int{-5}), "-5"},
      {at(7, Int{-5}), "(-5)"},
      {at(11, Int{-5}), "(-5)"},
      {at(11, Int{5}), "5"},
      {show(std::numeric_limits<Int>::min()), "-9223372036854775808"},
      {show(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
      {at(11, std::int8_t{-128}), "(-128)"},
      {show(std::uint8_t{255}), "255"},
      {show(std::int16_t{-300}), "-300"},
      {show(std::uint32_t{4000000000u}), "4000000000"},
  });
}

TEST(Show, SmallTypes) {
  check({
      {show(true), "True"},
      {show(false), "False"},
      {show(Data::Unit::unit), "()"},
      {show(Data::Ord::LT), "LT"},
      {show(Data::Ord::EQ), "EQ"},
      {show(Data::Ord::GT), "GT"},
  });
}

// Control characters use their ASCII names unless they have a short escape such as \n, and codes
// above 0x7F are written in decimal. Each kind of quote is escaped only inside its own kind of
// literal. A vector of char32_t is shown as a string, even when empty.
TEST(Show, Characters) {
  check({
      {show(U'a'), "'a'"},
      {show(U'\''), R"('\'')"},
      {show(U'"'), R"('"')"},
      {show(U'\\'), R"('\\')"},
      {show(U'\n'), R"('\n')"},
      {show(U'\a'), R"('\a')"},
      {show(U'\0'), R"('\NUL')"},
      {show(char32_t{1}), R"('\SOH')"},
      {show(char32_t{0x0E}), R"('\SO')"},
      {show(char32_t{0x1B}), R"('\ESC')"},
      {show(char32_t{0x1F}), R"('\US')"},
      {show(char32_t{0x7F}), R"('\DEL')"},
      {show(char32_t{200}), R"('\200')"},
      {show(char32_t{1234}), R"('\1234')"},
      {show(char32_t{0x10FFFF}), R"('\1114111')"},
      {show(std::vector<char32_t>{U'a', U'b'}), R"("ab")"},
      {show(std::vector<char32_t>{}), R"("")"},
  });
}

// The \& separator appears only where the next character would be read as part of the escape: \SO
// before H would become \SOH, and \200 before 1 would become \2001. Input is decoded as UTF-8, so
// C3 88 is character 200. The byte FF becomes 65533, yet the encoded surrogate ED A0 80 keeps its
// value 55296. Some C++ literals are split in two because a hex escape would otherwise swallow the
// following letter or digit.
TEST(Show, Strings) {
  check({
      {show(std::string("abc")), R"("abc")"},
      {show(std::string()), R"("")"},
      {show(std::string("\x0EH")), R"("\SO\&H")"},
      {show(std::string("\x0E" "A")), R"("\SOA")"},
      {show(std::string("\xC3\x88" "1")), R"("\200\&1")"},
      {show(std::string("\xC3\x88" "x")), R"("\200x")"},
      {show(std::string("\xE1\x88\xB4")), R"("\4660")"},
      {show(std::string("\x01\x7F")), R"("\SOH\DEL")"},
      {show(std::string("\x01" "2")), R"("\SOH2")"},
      {show(std::string("a\"b")), R"("a\"b")"},
      {show(std::string("it's")), R"("it's")"},
      {show(std::string("tab\there\\")), R"("tab\there\\")"},
      {show(std::string("\xC3\xA9")), R"("\233")"},
      {show(std::string("\xED\xA0\x80")), R"("\55296")"},
      {show(std::string("\xFF" "a")), R"("\65533a")"},
      {show(std::vector<std::string>{"a", "b"}), R"(["a","b"])"},
  });
}

// Plain notation covers magnitudes from 0.1 up to but not including 10^7; outside that, except for
// zero, an exponent is used. Hence 9999999.0 but 1.0e7. Digits are the fewest that identify the
// value in its own type, so 0.1f gives 0.1 and not the longer digits of the double it widens to.
// Negative zero keeps its sign and its parentheses, though it does not compare below zero, and NaN
// shows no sign.
TEST(Show, Doubles) {
  check({
      {show(0.1), "0.1"},
      {show(1.0e-2), "1.0e-2"},
      {show(1.0e7), "1.0e7"},
      {show(9999999.0), "9999999.0"},
      {show(-0.0), "-0.0"},
      {show(0.0), "0.0"},
      {show(1.0), "1.0"},
      {show(1234.5), "1234.5"},
      {show(12345678.9), "1.23456789e7"},
      {show(0.1 + 0.2), "0.30000000000000004"},
      {show(1.0e22), "1.0e22"},
      {show(5.0e-324), "5.0e-324"},
      {show(1.7976931348623157e308), "1.7976931348623157e308"},
      {show(0.09999999999999999), "9.999999999999999e-2"},
      {show(std::nan("")), "NaN"},
      {show(-std::nan("")), "NaN"},
      {show(HUGE_VAL), "Infinity"},
      {show(-HUGE_VAL), "-Infinity"},
      {at(11, -1.5), "(-1.5)"},
      {at(6, -1.5), "-1.5"},
      {at(11, -0.0), "(-0.0)"},
      {at(11, -HUGE_VAL), "(-Infinity)"},
      {at(11, std::nan("")), "NaN"},
      {show(0.1f), "0.1"},
      {show(3.0f), "3.0"},
      {show(1.0e-2f), "1.0e-2"},
      {show(16777216.0f), "1.6777216e7"},
      {at(11, -2.5f), "(-2.5)"},
  });
}

// Commas and brackets already delimit elements, so a negative number inside a tuple or list stays
// bare, whatever the outer precedence. Arguments of Just, Left and Right are shown at a level that
// wraps negatives and nested constructors: Just (-5), Just (Just 1). Nothing has no argument and
// is never wrapped.
TEST(Show, Containers) {
  using Pair = std::pair<Int, Int>;
  check({
      {show(Pair{1, -2}), "(1,-2)"},
      {at(11, Pair{1, -2}), "(1,-2)"},
      {show(std::tuple<Int, bool, std::string>{1, true, "x"}), R"((1,True,"x"))"},
      {show(std::tuple<Int, Int, Int, Int, Int, Int, Int>{1, 2, 3, 4, 5, 6, -7}), "(1,2,3,4,5,6,-7)"},
      {show(std::vector<Int>{1, -2, 3}), "[1,-2,3]"},
      {at(11, std::vector<Int>{-1}), "[-1]"},
      {show(std::vector<Int>{}), "[]"},
      {show(std::vector<std::vector<Int>>{{1}, {}, {2, 3}}), "[[1],[],[2,3]]"},
      {show(std::vector<Pair>{{1, 2}}), "[(1,2)]"},
      {show(std::optional<Int>{}), "Nothing"},
      {at(11, std::optional<Int>{}), "Nothing"},
      {show(std::optional<Int>{5}), "Just 5"},
      {show(std::optional<Int>{-5}), "Just (-5)"},
      {at(10, std::optional<Int>{5}), "Just 5"},
      {at(11, std::optional<Int>{5}), "(Just 5)"},
      {show(std::optional<std::optional<Int>>{std::optional<Int>{}}), "Just Nothing"},
      {show(std::optional<std::optional<Int>>{1}), "Just (Just 1)"},
      {show(Either<Int, std::string>(Left{Int{1}})), "Left 1"},
      {at(11, Either<Int, std::string>(Right{std::string("x")})), R"((Right "x"))"},
      {show(Either<double, Int>(Left{-0.5})), "Left (-0.5)"},
  });
}

TEST(Show, ConstructorsAndRecords) {
  // A field's value follows an equals sign and ends at a comma or brace, so -1 stays bare here,
  // unlike a constructor argument. The record as a whole is wrapped at 11.
  auto record = [](Int d) {
    std::string out;
    showRecord(d, "C", out, field("f", Int{1}), field("g", Int{-1}));
    return out;
  };
  auto exact = [](Int d, Int n) {
    std::string out;
    showConstructor(d, "Exact", out, n);
    return out;
  };
  auto nullary = [](Int d) {
    std::string out;
    showConstructor(d, "Unknown", out);
    return out;
  };
  auto two = [](Int d) {
    std::string out;
    showConstructor(d, "P", out, std::optional<Int>{1}, std::string("s"));
    return out;
  };
  // showing lets a callback write the argument itself. It receives the precedence, ignored here,
  // and appends to the output, while the constructor still adds its own parentheses at 11.
  auto written = [](Int d) {
    std::string out;
    showConstructor(d, "fromList", out, showing([](Int, std::string& o) { o += "[1,2]"; }));
    return out;
  };
  check({
      {record(0), "C {f = 1, g = -1}"},
      {record(10), "C {f = 1, g = -1}"},
      {record(11), "(C {f = 1, g = -1})"},
      {exact(0, 5), "Exact 5"},
      {exact(0, -1), "Exact (-1)"},
      {exact(10, 3), "Exact 3"},
      {exact(11, -2), "(Exact (-2))"},
      {nullary(11), "Unknown"},
      {two(0), R"(P (Just 1) "s")"},
      {written(0), "fromList [1,2]"},
      {written(11), "(fromList [1,2])"},
  });
}

TEST(Show, ListsOfRanges) {
  std::string out;
  const Int xs[] = {3, -4};
  showList(xs, out);
  EXPECT_EQ(out, "[3,-4]");
  // Emptied so that the second comparison sees only the second text.
  out.clear();
  showList(std::u32string(U"hi\n"), out);
  EXPECT_EQ(out, R"("hi\n")");
}

// A million one-digit numbers, 999,999 commas and two brackets make 2,000,001 characters.
// Recursing once per element could exhaust the stack at this length.
TEST(Show, LongListIsWrittenIteratively) {
  std::vector<Int> xs(1000000, 7);
  std::string text = show(xs);
  EXPECT_EQ(text.size(), 2 * xs.size() + 1);
  EXPECT_EQ(text.substr(0, 6), "[7,7,7");
}

// A container or tuple can be shown only if its elements can, so one NoShow inside rules out the
// whole type. Plain char is excluded as well; characters are char32_t.
struct NoShow {};
static_assert(IsShow<Int> && IsShow<std::vector<std::optional<Int>>> && IsShow<std::tuple<Int, char32_t>>);
static_assert(!IsShow<NoShow> && !IsShow<std::vector<NoShow>> && !IsShow<std::pair<Int, NoShow>>);
static_assert(!IsShow<char>);

}  // namespace
