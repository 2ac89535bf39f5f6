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

}  // namespace
