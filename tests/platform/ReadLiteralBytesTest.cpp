// Literals holding bytes that start no UTF-8 character: each such byte is
// the character U+FFFD, in strings as in characters, so that what reads
// shows as a text that reads back the same.
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace tarnik;

using Text::Read::read;
using Text::Show::show;

namespace {

TEST(ReadLiteralBytes, IllFormedBytesAreReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(read<std::string>("\"a\xFF" "b\""), "a" + replacement + "b");
  EXPECT_EQ(read<std::string>("\"\xC3\""), replacement);
  EXPECT_EQ(read<std::string>("\"\xE2\x82\""), replacement + replacement);
  EXPECT_EQ(read<char32_t>("'\xFF'"), U'\xFFFD');
  // Well-formed characters, a surrogate's three bytes among them, stay as they are.
  EXPECT_EQ(read<std::string>("\"\xC3\xA9\xF0\x9F\x98\x80\xED\xA0\x80\""), "\xC3\xA9\xF0\x9F\x98\x80\xED\xA0\x80");
  // Found by fuzzing: the string came back with U+FFFD where it had read 0xFF.
  std::string text = std::string("(2,\"\0\0\xFF\xFF,'x\0a\")", 15);
  using T = std::tuple<Data::Int::Int, std::string>;
  T x = read<T>(text);
  EXPECT_EQ(read<T>(show(x)), x);
}

}  // namespace
