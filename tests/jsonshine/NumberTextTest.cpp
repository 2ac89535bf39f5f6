// The text of numbers: every form, compact and indented in each notation,
// as the top value and where arrays and objects hold it.
#include <Data/Jsonic/Encode.hpp>
#include <Data/Jsonic/Encode/Pretty.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace tarnik;

namespace number_text {

using Data::Jsonic::Member;
using Data::Jsonic::toJSON;
using Data::Jsonic::Value;
namespace P = Data::Jsonic::Encode::Pretty;

// Stands for c × 10^e, with a coefficient of any size, where the table's plain `Value::number`
// calls pass one of 64 bits. For example `big(ten25(), -50)` is 10^25 × 10^-50 = 10^-25, and its
// texts are expected in that reduced form, "1.0e-25".
Data::Scientific::Scientific big(Data::Integer::Integer c, Data::Int::Int e) { return {std::move(c), e}; }
// A coefficient that is all trailing zeros, 26 digits long, so the expected "1.0e25" appears only
// if the zeros are moved into the exponent.
Data::Integer::Integer ten25() { return Data::Integer::pow(Data::Integer::Integer(10), 25); }
// The minus is applied after the power: (-7)^40 would be positive, as the exponent is even. The
// result has 34 digits and none of them a trailing zero, so every digit has to turn up in the
// text.
Data::Integer::Integer minus7to40() { return -Data::Integer::pow(Data::Integer::Integer(7), 40); }

// A number and its text: the model's own (compact), and indented with
// `Generic`, `Scientific` and `Decimal`; none where the text would pass
// the decimal numbers' digit limit, which is raised.
struct Case {
  // The table fills this struct by position, so the order of the fields here is the order of the
  // columns there.
  Value v;
  // An empty entry does not skip the check: `expectText` then demands that reading the text raises
  // the error.
  std::optional<std::string> model, generic, exponent, fixed;
};

// Reading to the end is what forces a lazy string to be written, so an error in a number surfaces
// in this call and not where the string was made.
std::string text(const Data::ByteString::Lazy::LazyByteString& s) { return Data::ByteString::Lazy::toStdString(s); }

// Starts from the defaults and replaces only the layout and the notation, so key order and the
// trailing line feed stay as `defConfig` gives them.
P::Config config(P::Indent indent, P::NumberFormat format) {
  P::Config c = P::defConfig();
  c.confIndent = indent;
  c.confNumFormat = std::move(format);
  return c;
}

// The number as the first and a later element and as a member's value.
Value places(const Value& x) { return Value::array({x, x, Value::object({Member("k", x)})}); }
// With t = "5" this gives [5,5,{"k":5}]. It serves both the model's own text and the pretty
// printer at zero spaces, which puts no space after the colon either.
std::string compactPlaces(const std::string& t) { return "[" + t + "," + t + ",{\"k\":" + t + "}]"; }
// The layout is spelled out for four spaces per level, so it holds only beside `P::Spaces{4}`; the
// member is two levels deep and gets eight.
std::string indentedPlaces(const std::string& t) {
  return "[\n    " + t + ",\n    " + t + ",\n    {\n        \"k\": " + t + "\n    }\n]";
}

// The text, or that reading it raises the digit limit.
void expectText(const Data::ByteString::Lazy::LazyByteString& s, const std::optional<std::string>& expected,
                const std::string& what) {
  // With a text expected, an exception from reading is not caught here: it leaves the function and
  // fails the test.
  if (expected) {
    EXPECT_EQ(text(s), *expected) << what;
    // Without this return, a number that has a text would go on to the part that demands an error.
    return;
  }
  // The string came in already made but unread, so only the reading is under the try. An encoder
  // that raised the error while building the string would throw in the caller's argument, outside
  // this block.
  try {
    text(s);
    // Reached only when the whole text could be read, which for these numbers is the failure.
    ADD_FAILURE() << what << ": no error";
  } catch (const Control::Exception::ErrorCall& e) {
    // Checks the part of the message that names the limit, so an `ErrorCall` raised for some other
    // reason does not pass for the expected one.
    EXPECT_NE(std::string(e.what()).find("digits, more than the limit of 1000000"), std::string::npos) << e.what();
  }
}

// Wraps an expected text the way `places` wraps the number. No text stays no text, because an
// array cannot be read through if one of its numbers raises the error. The explicit optional is
// needed since a string and `nullopt` have no common type for the conditional.
std::optional<std::string> inPlaces(const std::optional<std::string>& t, std::string (*f)(const std::string&)) {
  return t ? std::optional<std::string>(f(*t)) : std::nullopt;
}

}  // namespace number_text

// Each row is read eleven times: compact alone and in places, then for each of the three notations
// alone, in places indented, and in places on one line.
TEST(NumberText, EveryFormInEveryNotationAndPlace) {
  using namespace number_text;
  using std::nullopt;
  // `Value::number(c, e)` is c × 10^e. The compact text counts zeros after trailing ones are moved
  // to the exponent: (100, 18) is 1 × 10^20 and stays plain, while (10, 20) is 1 × 10^21 and
  // becomes "1.0e21". `Generic` goes by size instead, so 2 × 10^19 is already "2.0e19" there. The
  // last two columns keep at least one digit after the point, as in "1.0e2" and "100.0".
  const Case cases[] = {
      // Integers, small and large, and zero with any exponent.
      {Value::number(0), "0", "0", "0.0e0", "0.0"},
      {Value::number(0, 5), "0", "0", "0.0e0", "0.0"},
      {Value::number(0, -5), "0", "0", "0.0e0", "0.0"},
      {Value::number(1), "1", "1", "1.0e0", "1.0"},
      {Value::number(-1), "-1", "-1", "-1.0e0", "-1.0"},
      {Value::number(7), "7", "7", "7.0e0", "7.0"},
      {Value::number(10), "10", "10", "1.0e1", "10.0"},
      {Value::number(-100), "-100", "-100", "-1.0e2", "-100.0"},
      {Value::number(999), "999", "999", "9.99e2", "999.0"},
      {Value::number(-1000), "-1000", "-1000", "-1.0e3", "-1000.0"},
      {Value::number(12345), "12345", "12345", "1.2345e4", "12345.0"},
      {Value::number(INT64_MAX), "9223372036854775807", "9223372036854775807", "9.223372036854775807e18", "9223372036854775807.0"},
      {Value::number(INT64_MIN), "-9223372036854775808", "-9223372036854775808", "-9.223372036854775808e18", "-9223372036854775808.0"},
      {Value::number(1000000000000000000), "1000000000000000000", "1000000000000000000", "1.0e18", "1000000000000000000.0"},
      {Value::number(-1000000000000000000), "-1000000000000000000", "-1000000000000000000", "-1.0e18", "-1000000000000000000.0"},
      {Value::number(1700000000123), "1700000000123", "1700000000123", "1.700000000123e12", "1700000000123.0"},
      // Whole numbers held with a positive exponent: plain digits up to 20 zeros, the
      // threshold of `Generic` at ±10^19, fixed text of up to 48 characters written
      // from the digits and longer ones through the decimal numbers.
      {Value::number(1700000000, 3), "1700000000000", "1700000000000", "1.7e12", "1700000000000.0"},
      {Value::number(17, 11), "1700000000000", "1700000000000", "1.7e12", "1700000000000.0"},
      {Value::number(1, 2), "100", "100", "1.0e2", "100.0"},
      {Value::number(5, 2), "500", "500", "5.0e2", "500.0"},
      {Value::number(-123, 5), "-12300000", "-12300000", "-1.23e7", "-12300000.0"},
      {Value::number(1, 19), "10000000000000000000", "10000000000000000000", "1.0e19", "10000000000000000000.0"},
      {Value::number(-1, 19), "-10000000000000000000", "-10000000000000000000", "-1.0e19", "-10000000000000000000.0"},
      {Value::number(10, 18), "10000000000000000000", "10000000000000000000", "1.0e19", "10000000000000000000.0"},
      {Value::number(2, 19), "20000000000000000000", "2.0e19", "2.0e19", "20000000000000000000.0"},
      {Value::number(-2, 19), "-20000000000000000000", "-2.0e19", "-2.0e19", "-20000000000000000000.0"},
      {Value::number(99, 18), "99000000000000000000", "9.9e19", "9.9e19", "99000000000000000000.0"},
      {Value::number(1, 20), "100000000000000000000", "1.0e20", "1.0e20", "100000000000000000000.0"},
      {Value::number(-15, 19), "-150000000000000000000", "-1.5e20", "-1.5e20", "-150000000000000000000.0"},
      {Value::number(100, 18), "100000000000000000000", "1.0e20", "1.0e20", "100000000000000000000.0"},
      {Value::number(10, 20), "1.0e21", "1.0e21", "1.0e21", "1000000000000000000000.0"},
      {Value::number(-1000, 18), "-1.0e21", "-1.0e21", "-1.0e21", "-1000000000000000000000.0"},
      {Value::number(1, 21), "1.0e21", "1.0e21", "1.0e21", "1000000000000000000000.0"},
      {Value::number(12345, 16), "123450000000000000000", "1.2345e20", "1.2345e20", "123450000000000000000.0"},
      {Value::number(123, 20), "12300000000000000000000", "1.23e22", "1.23e22", "12300000000000000000000.0"},
      {Value::number(-123, 21), "-1.23e23", "-1.23e23", "-1.23e23", "-123000000000000000000000.0"},
      {Value::number(INT64_MAX, 1), "92233720368547758070", "9.223372036854775807e19", "9.223372036854775807e19", "92233720368547758070.0"},
      {Value::number(INT64_MIN, 30), "-9.223372036854775808e48", "-9.223372036854775808e48", "-9.223372036854775808e48", "-9223372036854775808000000000000000000000000000000.0"},
      {Value::number(1, 30), "1.0e30", "1.0e30", "1.0e30", "1000000000000000000000000000000.0"},
      {Value::number(1, 44), "1.0e44", "1.0e44", "1.0e44", "100000000000000000000000000000000000000000000.0"},
      {Value::number(1, 45), "1.0e45", "1.0e45", "1.0e45", "1000000000000000000000000000000000000000000000.0"},
      {Value::number(1, 46), "1.0e46", "1.0e46", "1.0e46", "10000000000000000000000000000000000000000000000.0"},
      {Value::number(1, 47), "1.0e47", "1.0e47", "1.0e47", "100000000000000000000000000000000000000000000000.0"},
      // Exponents at the ends of 32 bits.
      {Value::number(7, 2147483647), "7.0e2147483647", "7.0e2147483647", "7.0e2147483647", nullopt},
      {Value::number(-7, -2147483648), "-7.0e-2147483648", "-7.0e-2147483648", "-7.0e-2147483648", nullopt},
      // Held with a negative exponent: fixed from 0.1 to 10^7, else an exponent.
      {Value::number(15, -1), "1.5", "1.5", "1.5e0", "1.5"},
      {Value::number(-15, -1), "-1.5", "-1.5", "-1.5e0", "-1.5"},
      {Value::number(5, -1), "0.5", "0.5", "5.0e-1", "0.5"},
      {Value::number(10, -1), "1", "1", "1.0e0", "1.0"},
      {Value::number(-10, -1), "-1", "-1", "-1.0e0", "-1.0"},
      {Value::number(1500, -1), "150", "150", "1.5e2", "150.0"},
      {Value::number(15000, -4), "1.5", "1.5", "1.5e0", "1.5"},
      {Value::number(1, -3), "1.0e-3", "1.0e-3", "1.0e-3", "0.001"},
      {Value::number(-1, -3), "-1.0e-3", "-1.0e-3", "-1.0e-3", "-0.001"},
      {Value::number(12345, -5), "0.12345", "0.12345", "1.2345e-1", "0.12345"},
      {Value::number(12345678, -1), "1234567.8", "1234567.8", "1.2345678e6", "1234567.8"},
      {Value::number(123456789, -1), "1.23456789e7", "1.23456789e7", "1.23456789e7", "12345678.9"},
      {Value::number(-123456789, -2), "-1234567.89", "-1234567.89", "-1.23456789e6", "-1234567.89"},
      {Value::number(1, -7), "1.0e-7", "1.0e-7", "1.0e-7", "0.0000001"},
      {Value::number(25, -30), "2.5e-29", "2.5e-29", "2.5e-29", "0.000000000000000000000000000025"},
      {Value::number(1, -44), "1.0e-44", "1.0e-44", "1.0e-44", "0.00000000000000000000000000000000000000000001"},
      {Value::number(1, -45), "1.0e-45", "1.0e-45", "1.0e-45", "0.000000000000000000000000000000000000000000001"},
      {Value::number(1, -46), "1.0e-46", "1.0e-46", "1.0e-46", "0.0000000000000000000000000000000000000000000001"},
      {Value::number(1, -47), "1.0e-47", "1.0e-47", "1.0e-47", "0.00000000000000000000000000000000000000000000001"},
      {Value::number(INT64_MAX, -5), "9.223372036854775807e13", "9.223372036854775807e13", "9.223372036854775807e13", "92233720368547.75807"},
      {Value::number(INT64_MIN, -3), "-9.223372036854775808e15", "-9.223372036854775808e15", "-9.223372036854775808e15", "-9223372036854775.808"},
      {Value::number(INT64_MIN, -19), "-0.9223372036854775808", "-0.9223372036854775808", "-9.223372036854775808e-1", "-0.9223372036854775808"},
      {Value::number(INT64_MIN, -25), "-9.223372036854775808e-7", "-9.223372036854775808e-7", "-9.223372036854775808e-7", "-0.0000009223372036854775808"},
      // Exponents beyond 32 bits.
      {Value::number(1, 3000000000), "1.0e3000000000", "1.0e3000000000", "1.0e3000000000", nullopt},
      {Value::number(-3, -3000000000), "-3.0e-3000000000", "-3.0e-3000000000", "-3.0e-3000000000", nullopt},
      // Doubles by their shortest digits; NaN and the infinities are null.
      {toJSON(100.0), "100", "100", "1.0e2", "100.0"},
      {toJSON(-2500.0), "-2500", "-2500", "-2.5e3", "-2500.0"},
      {toJSON(1.7e12 + 5000), "1700000005000", "1700000005000", "1.700000005e12", "1700000005000.0"},
      {toJSON(1e22), "1.0e22", "1.0e22", "1.0e22", "10000000000000000000000.0"},
      {toJSON(1.2345678901234567e30), "1234567890123456700000000000000", "1.2345678901234567e30", "1.2345678901234567e30", "1234567890123456700000000000000.0"},
      {toJSON(-9.8765e300), "-9.8765e300", "-9.8765e300", "-9.8765e300", "-98765" + std::string(296, '0') + ".0"},
      {toJSON(1.5e-300), "1.5e-300", "1.5e-300", "1.5e-300", "0." + std::string(299, '0') + "15"},
      {toJSON(0.1), "0.1", "0.1", "1.0e-1", "0.1"},
      {toJSON(-0.0), "0", "0", "0.0e0", "0.0"},
      {toJSON(std::nan("")), "null", "null", "null", "null"},
      {toJSON(-std::numeric_limits<double>::infinity()), "null", "null", "null", "null"},
      // Coefficients beyond 64 bits.
      {toJSON(18446744073709551615u), "18446744073709551615", "1.8446744073709551615e19", "1.8446744073709551615e19", "18446744073709551615.0"},
      {toJSON(big(ten25(), 0)), "1.0e25", "1.0e25", "1.0e25", "10000000000000000000000000.0"},
      {toJSON(big(ten25(), -50)), "1.0e-25", "1.0e-25", "1.0e-25", "0.0000000000000000000000001"},
      {toJSON(big(minus7to40(), -20)), "-6.366805760909027985741435139224001e13", "-6.366805760909027985741435139224001e13", "-6.366805760909027985741435139224001e13", "-63668057609090.27985741435139224001"},
      {toJSON(big(minus7to40(), 3)), "-6366805760909027985741435139224001000", "-6.366805760909027985741435139224001e36", "-6.366805760909027985741435139224001e36", "-6366805760909027985741435139224001000.0"},
  };
  // All checks are non-fatal, so one wrong row does not hide the ones after it.
  for (const Case& c : cases) {
    // The compact text labels the failures of its row. It is read outside any try, which works
    // because every row has a compact text, even 7 × 10^2147483647; only the fixed column has
    // empty entries.
    std::string what = text(Data::Jsonic::Encode::encode(c.v));
    expectText(Data::Jsonic::Encode::encode(c.v), c.model, what);
    // A fresh array is encoded, with the number after a bracket, after a comma and after a key, so
    // a separator lost or doubled around a number shows up.
    expectText(Data::Jsonic::Encode::encode(places(c.v)), inPlaces(c.model, compactPlaces), what);
    // Pairs a notation with the column it has to match. `expected` refers into the row `c`, which
    // outlives this array within one turn of the loop, so no text is copied.
    struct Notation {
      P::NumberFormat format;
      const std::optional<std::string>& expected;
    } notations[] = {{P::Generic{}, c.generic}, {P::Scientific{}, c.exponent}, {P::Decimal{}, c.fixed}};
    for (const Notation& n : notations) {
      // A number alone has no line to indent, so four spaces must leave its bare text, with no
      // line feed before or after it.
      expectText(P::encodePrettyPrime(config(P::Spaces{4}, n.format), c.v), n.expected, what);
      // The same notation has to hold at both depths: under `Scientific`, 100 is written "1.0e2"
      // as an element and as a member's value alike.
      expectText(P::encodePrettyPrime(config(P::Spaces{4}, n.format), places(c.v)),
                 inPlaces(n.expected, indentedPlaces), what);
      // Zero spaces change the layout but not the notation: 100 under `Decimal` gives
      // [100.0,100.0,{"k":100.0}], unlike the compact encoder, which writes 100.
      expectText(P::encodePrettyPrime(config(P::Spaces{0}, n.format), places(c.v)),
                 inPlaces(n.expected, compactPlaces), what);
    }
  }
}
