/*
 * Formats text arguments with printf-style conversions and compares the result, or the message of
 * the raised error, with the expected text. The string types tried are narrow, UTF-32 and a list
 * of characters.
 */
#include <Text/Printf.hpp>

#include <Data/List.hpp>

#include <gtest/gtest.h>

#include "../support/Errors.hpp"

namespace tarnik {
namespace {

namespace Printf = Text::Printf;

TEST(Printf, StringConversions) {
  const std::string name = "h\u00E9llo";
  struct Case {
    const char* format;
    const char* expected;
  };
  // Width and precision count characters, not bytes. The name has five characters, so width 8 adds
  // three spaces; `%6.3s` first cuts to three characters and then pads by three. A width below the
  // length cuts nothing.
  const Case cases[] = {
      {"%s!", "h\u00E9llo!"},     {"[%8s]", "[   h\u00E9llo]"}, {"[%-8s]", "[h\u00E9llo   ]"},
      {"[%.2s]", "[h\u00E9]"},    {"[%6.3s]", "[   h\u00E9l]"},  {"%v", "h\u00E9llo"},
      {"100%% %ls", "100% h\u00E9llo"}, {"[%3s]", "[h\u00E9llo]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printf::printf(c.format, name), c.expected) << c.format;
}

TEST(Printf, EveryStringTypeFormatsItsCharacters) {
  EXPECT_EQ(Printf::printf("%s/%s/%s", std::string("a"), std::u32string(U"\u00E9"),
                   Data::List::fromVector(std::vector<char32_t>{U'x', U'y'})),
            "a/\u00E9/xy");
}

TEST(Printf, Failures) {
  const std::string s = "x";
  // Runs the call and keeps only the message of the error it raises.
  auto error = [](auto f) { return std::string(testsupport::errorOf(f).what()); };
  EXPECT_EQ(error([&] { Printf::printf("%", s); }), "printf: the format ends inside a conversion");
  EXPECT_EQ(error([&] { Printf::printf("%5", s); }), "printf: the format ends inside a conversion");
  EXPECT_EQ(error([&] { Printf::printf("%d", s); }), "printf: bad conversion character 'd'");
  // The number of arguments must match the conversions exactly; a surplus argument is an error
  // too, not ignored.
  EXPECT_EQ(error([&] { Printf::printf("%s %s", s); }), "printf: too few arguments for the format");
  EXPECT_EQ(error([&] { Printf::printf("%s", s, s); }), "printf: too many arguments for the format");
}

}  // namespace
}  // namespace tarnik
