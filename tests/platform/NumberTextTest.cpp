// Long cases: a million numbers read and shown against the general paths.
// The direct paths for numbers against the general ones: `read` of a Double
// or a machine integer in a plain form skips the general parser, and the
// floating text forms are written without intermediate strings. Each must
// give what the general path gives, for a million numbers and a million
// random texts.
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace tarnik;

using Data::Int::Int;
namespace R = Text::Read;
namespace RPrec = Text::ParserCombinators::ReadPrec;

namespace {

constexpr int kCount = 1'000'000;

struct Random {
  std::uint64_t state;
  std::uint64_t next() {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state ^ (state >> 29);
  }
  std::uint64_t below(std::uint64_t n) { return next() % n; }
};

bool sameDouble(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The general parser's parses of the whole of s, as `read` sees them.
template <class T>
std::vector<T> generalComplete(std::string_view s) {
  return R::detail::completeParses<T>(s);
}

// For a text in a plain form, the direct scanner's parse must be the one
// parse the general parser finds, with the same rest; and the read family
// must agree with the general parser on every text.
template <class T, class Same>
void expectSameReading(std::string_view s, Same same) {
  auto general = RPrec::readPrec_to_S(R::Read<T>::readPrec(), 0, s);
  if constexpr (std::is_same_v<T, double>) {
    if (auto fast = R::detail::scanDouble(s)) {
      ASSERT_EQ(general.size(), 1u) << s;
      EXPECT_TRUE(same(fast->first, general[0].first)) << s;
      EXPECT_EQ(fast->second.data(), general[0].second.data()) << s;
      EXPECT_EQ(fast->second.size(), general[0].second.size()) << s;
    }
  } else {
    if (auto fast = R::detail::scanWord64(s)) {
      ASSERT_EQ(general.size(), 1u) << s;
      EXPECT_TRUE(same(static_cast<T>(fast->first), general[0].first)) << s;
      EXPECT_EQ(fast->second.data(), general[0].second.data()) << s;
      EXPECT_EQ(fast->second.size(), general[0].second.size()) << s;
    }
  }
  std::vector<T> complete = generalComplete<T>(s);
  std::optional<T> maybe = R::readMaybe<T>(s);
  auto either = R::readEither<T>(s);
  if (complete.size() == 1) {
    ASSERT_TRUE(maybe.has_value()) << s;
    EXPECT_TRUE(same(*maybe, complete[0])) << s;
    ASSERT_TRUE(either.isRight()) << s;
    EXPECT_TRUE(same(either.right(), complete[0])) << s;
    EXPECT_TRUE(same(R::read<T>(s), complete[0])) << s;
  } else {
    EXPECT_FALSE(maybe.has_value()) << s;
    ASSERT_TRUE(either.isLeft()) << s;
    EXPECT_EQ(either.left(), complete.empty() ? "Prelude.read: no parse" : "Prelude.read: ambiguous parse") << s;
  }
}

auto exact = [](auto a, auto b) {
  if constexpr (std::is_same_v<decltype(a), double>)
    return sameDouble(a, b);
  else
    return a == b;
};

// A random double: any bit pattern, or one of everyday size.
double randomDouble(Random& r) {
  double x = std::bit_cast<double>(r.next());
  if (r.below(2) == 0 && std::isfinite(x)) {
    int e = 0;
    x = std::ldexp(std::frexp(x, &e), static_cast<int>(r.below(80)) - 30);
  }
  return x;
}

TEST(NumberText, ReadsDoublesAsTheGeneralParserDoes) {
  Random r{1};
  for (int i = 0; i < kCount; ++i) {
    double x = randomDouble(r);
    if (std::isnan(x)) continue;
    std::string s = Text::Show::show(x);
    // Their own text forms, and the shortest forms of std::to_chars.
    if (i % 2 == 1) {
      char buf[32];
      s.assign(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
    }
    if (i % 7 == 0) s = "  " + s + " ";
    ASSERT_NO_FATAL_FAILURE(expectSameReading<double>(s, exact));
    if (std::isfinite(x)) {
      EXPECT_TRUE(sameDouble(R::read<double>(s), x)) << s;
    }
  }
}

TEST(NumberText, ReadsIntegersAsTheGeneralParserDoes) {
  Random r{2};
  for (int i = 0; i < kCount; ++i) {
    std::uint64_t w = r.next();
    w >>= r.below(64);
    std::string s = (r.below(2) ? "-" : "") + std::to_string(w);
    // Beyond the width: the general parser keeps the value modulo 2^64.
    if (i % 11 == 0) s += std::to_string(r.next());
    if (i % 13 == 0) s = "\t" + s + "\n";
    ASSERT_NO_FATAL_FAILURE(expectSameReading<Int>(s, exact));
    if (i % 5 == 0) {
      ASSERT_NO_FATAL_FAILURE(expectSameReading<std::int8_t>(s, exact));
      ASSERT_NO_FATAL_FAILURE(expectSameReading<std::uint16_t>(s, exact));
      ASSERT_NO_FATAL_FAILURE(expectSameReading<std::uint64_t>(s, exact));
    }
  }
}

// Texts made of the pieces that decide how a number is taken apart.
std::string randomText(Random& r) {
  static constexpr std::string_view pieces[] = {
      "0", "1", "7", "9", "12", "-", "+", ".", "e", "E", "x", "X", "o", " ", "\t", "\n", "(", ")",
      "a", "_", "'", "\xC2\xA0", "0x", "0o", "e-", "e+", "NaN", "Infinity", ",", "--", "1e999999", "\xFF"};
  std::string s;
  std::uint64_t n = r.below(9);
  for (std::uint64_t i = 0; i < n; ++i) s += pieces[r.below(std::size(pieces))];
  return s;
}

TEST(NumberText, ReadsRandomTextsAsTheGeneralParserDoes) {
  Random r{3};
  for (int i = 0; i < kCount; ++i) {
    std::string s = randomText(r);
    ASSERT_NO_FATAL_FAILURE(expectSameReading<double>(s, exact));
    ASSERT_NO_FATAL_FAILURE(expectSameReading<Int>(s, exact));
  }
}

TEST(NumberText, ReadsTheEdgesOfThePlainFormsAsTheGeneralParserDoes) {
  for (std::string_view s :
       {"", " ", "5", "  12  ", "-0", "-0.0", "- 5", "--5", "-(5)", "(5)", "((-5))", "0x1F", "0X1f", "0o17", "0x",
        "0xg", "0o8", "00012", "1e", "1e+", "1e-", "1.e5", "1.5e", "12abc", "12e3x", "1e1000", "-1e1000", "1e-400",
        "4.9e-324", "2.4703282292062328e-324", "2.2250738585072011e-308", "1.7976931348623157e308",
        "1.7976931348623159e308", "1e999999", "1e0000001", "0.000", "0e999999999", "9007199254740993",
        "18446744073709551616", "-9223372036854775808", "99999999999999999999999", "1.", ".5", "1\xC2\xA0",
        "\xC2\xA0" "1", "1 2", "1,2", "NaN", "-Infinity"}) {
    ASSERT_NO_FATAL_FAILURE(expectSameReading<double>(s, exact));
    ASSERT_NO_FATAL_FAILURE(expectSameReading<Int>(s, exact));
    ASSERT_NO_FATAL_FAILURE(expectSameReading<std::uint8_t>(s, exact));
  }
}

// The floating text form as it is defined: the shortest digits that read
// back, written in positional form for exponents 0 to 7 and in scientific
// form otherwise, through intermediate strings.
template <class F>
std::string referenceShow(int d, F x) {
  if (std::isnan(x)) return "NaN";
  bool negative = std::signbit(x);
  std::string body;
  if (std::isinf(x)) {
    body = "Infinity";
  } else {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    std::string text(buf, r.ptr);
    std::size_t epos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, epos))
      if (c != '.') digits += c;
    int e = std::stoi(text.substr(epos + 1)) + 1;
    if (e < 0 || e > 7) {
      body = digits.substr(0, 1) + "." + (digits.size() == 1 ? "0" : digits.substr(1)) + "e" + std::to_string(e - 1);
    } else if (e == 0) {
      body = "0." + digits;
    } else if (digits.size() <= static_cast<std::size_t>(e)) {
      body = digits + std::string(static_cast<std::size_t>(e) - digits.size(), '0') + ".0";
    } else {
      body = digits.substr(0, static_cast<std::size_t>(e)) + "." + digits.substr(static_cast<std::size_t>(e));
    }
  }
  if (!negative) return body;
  return d > 6 ? "(-" + body + ")" : "-" + body;
}

TEST(NumberText, ShowsFloatingNumbersAsTheReferenceDoes) {
  Random r{4};
  for (int i = 0; i < kCount; ++i) {
    double x = randomDouble(r);
    ASSERT_EQ(Text::Show::show(x), referenceShow(0, x));
    std::string out = "<";
    Text::Show::showsPrec(7, x, out);
    ASSERT_EQ(out, "<" + referenceShow(7, x));
    if (i % 4 == 0) {
      float f = std::bit_cast<float>(static_cast<std::uint32_t>(r.next()));
      ASSERT_EQ(Text::Show::show(f), referenceShow(0, f));
    }
  }
  for (double x : {0.0, -0.0, 1.0, 0.1, 1e7, 9999999.0, 12345678.0, 5e-324, 1.7976931348623157e308,
                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), 123456.789, 0.000123}) {
    EXPECT_EQ(Text::Show::show(x), referenceShow(0, x));
    std::string out;
    Text::Show::showsPrec(11, x, out);
    EXPECT_EQ(out, referenceShow(11, x));
  }
}

}  // namespace
