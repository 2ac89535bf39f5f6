/*
 * Shows values, reads the text back and expects the value it started from. The work is done by
 * roundTrip from ReadTesting.hpp, which repeats the check at several precedences and compares with
 * == unless a test hands it another comparison. The tests differ in the values they choose, mostly
 * at the limits of a type or where the shown text could be misread.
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

TEST(Read, ShownIntegersReadBack) {
  for (Int x : {Int{0}, Int{5}, Int{-5}, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()})
    roundTrip(x);
  roundTrip(std::int8_t{-128});
  roundTrip(std::uint8_t{255});
  roundTrip(std::int16_t{-300});
  roundTrip(std::int32_t{-2147483647 - 1});
  roundTrip(std::numeric_limits<std::uint64_t>::max());
  // The value lies far outside 64 bits. It is negative, so its negation is what can be turned into
  // a Natural below.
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
  // "\x0EH" is character 14 before an H, whose text must not read as \SOH, character 1. "\xC3\x88"
  // is character 200 before the digit 1, which must not come back as 2001; the literal is split
  // because C++ would take the 1 into the hex escape.
  for (const char* s : {"", "abc", "\x0EH", "\xC3\x88" "1", "\x01\x7F", "a\"b'c", "tab\there\\", "\xE1\x88\xB4x",
                        "\xED\xA0\x80", "\xF4\x8F\xBF\xBF", "line\nfeed \x1B[0m"})
    roundTrip(std::string(s));
  roundTrip(std::vector<char32_t>{U'h', U'\x0E', U'H'});
  roundTrip(std::vector<std::string>{"a", "", "\x0E"});
}

TEST(Read, ShownFloatingNumbersReadBack) {
  // Plain == would reject NaN, which is unequal to itself, and would accept 0.0 for -0.0, so both
  // are checked apart.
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
  // A filled optional holding an empty one must not come back as an empty outer optional.
  roundTrip(std::optional<std::optional<Int>>{std::optional<Int>{}});
  roundTrip(std::optional<std::optional<Int>>{1});
  roundTrip(Either<Int, std::string>(Left{Int{-1}}));
  roundTrip(Either<Int, std::string>(Right{std::string("r")}));
  roundTrip(std::vector<std::pair<std::string, std::optional<double>>>{{"a", 1.5}, {"b", std::nullopt}});
  roundTrip(C{1, -1});
  roundTrip(Exact{-2});
}

}  // namespace
