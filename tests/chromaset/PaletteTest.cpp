/*
 * Checks the arithmetic that maps colours to xterm palette indices, the errors raised outside its
 * ranges, and the equality and field access of SGR commands. The palette tests try the corners of
 * each range first, then feed values outside it through errorOf and compare both the message and
 * the recorded call stack. The command tests treat SGR as a tagged union, in which the held
 * alternative counts as well as its fields.
 */
#include <System/Console/ANSI/Types.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>
#include <support/Errors.hpp>

#include <limits>
#include <string>

using namespace tarnik;

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

using namespace System::Console::ANSI::Types;
using Control::Exception::ErrorCall;
using Control::Exception::SrcLoc;

namespace {

// Builds the expected location of an error. The line is passed twice and everything else is fixed,
// so a test only has to give the line.
SrcLoc typesAt(std::int64_t line) {
  return {"error", "chromaset-0.1.0-3f9c2a7e", "System.Console.ANSI.Types", "src/System/Console/ANSI/Types", line, 5,
          line, 10};
}

using testsupport::errorOf;

TEST(Palette, ColourCube) {
  // The index is 16 + 36r + 6g + b with each level from 0 to 5, so (1, 2, 3) gives 16 + 36 + 12 +
  // 3 = 67.
  EXPECT_EQ(xterm6LevelRGB(0, 0, 0), 16);
  EXPECT_EQ(xterm6LevelRGB(5, 5, 5), 231);
  EXPECT_EQ(xterm6LevelRGB(1, 2, 3), 67);
  EXPECT_EQ(xterm6LevelRGB(5, 0, 0), 196);
  struct Case {
    Int r, g, b;
    std::string message;
  };
  // Each coordinate leaves the range once, on either side of it. The smallest Int checks that a
  // value of full width is printed exactly.
  const Case outside[] = {
      {6, 0, 0, "6 0 0 (r g b) is outside of a 6 level (6x6x6) color cube."},
      {0, 0, -1, "0 0 -1 (r g b) is outside of a 6 level (6x6x6) color cube."},
      {0, 9, 0, "0 9 0 (r g b) is outside of a 6 level (6x6x6) color cube."},
      {std::numeric_limits<Int>::min(), 0, 0,
       "-9223372036854775808 0 0 (r g b) is outside of a 6 level (6x6x6) color cube."},
  };
  for (const Case& c : outside) {
    ErrorCall e = errorOf([&] { xterm6LevelRGB(c.r, c.g, c.b); });
    EXPECT_EQ(e.text(), c.message);
    // The stack must hold exactly this one location, so an extra frame or a different line fails
    // the test.
    EXPECT_EQ(e.callStack(), Control::Exception::CallStack{typesAt(165)});
  }
}

TEST(Palette, GrayLevels) {
  // Gray levels follow the colour cube: 232 + y, up to 232 + 23 = 255.
  EXPECT_EQ(xterm24LevelGray(0), 232);
  EXPECT_EQ(xterm24LevelGray(23), 255);
  const std::pair<Int, std::string> outside[] = {
      {24, "24 (gray) is outside of the range 0 to 23."},
      {-1, "-1 (gray) is outside of the range 0 to 23."},
      {std::numeric_limits<Int>::max(), "9223372036854775807 (gray) is outside of the range 0 to 23."},
  };
  for (const auto& [y, message] : outside) {
    // y is a structured binding; the init-capture copies it into an ordinary variable of the
    // lambda.
    ErrorCall e = errorOf([y = y] { xterm24LevelGray(y); });
    EXPECT_EQ(e.text(), message);
    EXPECT_EQ(e.callStack(), Control::Exception::CallStack{typesAt(182)});
  }
}

TEST(Palette, SystemColours) {
  // Dull colours use their own index and Vivid ones add 8, so Vivid Cyan is 6 + 8 = 14.
  EXPECT_EQ(xtermSystem(Dull, Black), 0);
  EXPECT_EQ(xtermSystem(Dull, White), 7);
  EXPECT_EQ(xtermSystem(Vivid, Black), 8);
  EXPECT_EQ(xtermSystem(Vivid, White), 15);
  EXPECT_EQ(xtermSystem(Vivid, Cyan), 14);
}

TEST(Commands, Equality) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(SGR(SetColor{Foreground, Dull, Red}), SGR(SetColor{Foreground, Dull, Red}));
  EXPECT_NE(SGR(SetColor{Foreground, Dull, Red}), SGR(SetColor{Background, Dull, Red}));
  EXPECT_NE(SGR(SetColor{Foreground, Dull, Red}), SGR(SetColor{Foreground, Vivid, Red}));
  // Palette index 7 is also what xtermSystem gives for Dull White, yet the commands differ because
  // they are different alternatives.
  EXPECT_NE(SGR(SetPaletteColor{Foreground, 7}), SGR(SetColor{Foreground, Dull, White}));
  EXPECT_EQ(SGR(Reset{}), SGR(Reset{}));
  EXPECT_NE(SGR(SetItalicized{true}), SGR(SetVisible{true}));
  // Components compare as floats, so 0.0 and -0.0 are equal although their bits differ.
  EXPECT_EQ(SGR(SetRGBColor{Background, Data::Colour::sRGB(0.0f, 1, 1)}),
            SGR(SetRGBColor{Background, Data::Colour::sRGB(-0.0f, 1, 1)}));
  SGR notANumber = SetRGBColor{Foreground, Data::Colour::sRGB(nan, 0, 0)};
  // `==` and `!=` are called separately, since a NaN component must make the first false and the
  // second true even for the same object.
  EXPECT_FALSE(notANumber == notANumber);
  EXPECT_TRUE(notANumber != notANumber);
}

TEST(Commands, KeepTheirFields) {
  SGR palette = SetPaletteColor{Background, 255};
  // An assertion, because the next line dereferences the pointer from get, which is null when
  // another alternative is held.
  ASSERT_TRUE(palette.is<SetPaletteColor>());
  EXPECT_EQ(palette.get<SetPaletteColor>()->index, 255);
  EXPECT_EQ(palette.get<SetColor>(), nullptr);
  SGR colour = SetColor{Background, Vivid, Magenta};
  // The visitor must compile for every alternative, and `if constexpr` keeps the access to
  // `colour` away from those without such a field. Magenta has index 5.
  EXPECT_EQ(colour.match([](const auto& v) -> int {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, SetColor>) {
      return static_cast<int>(v.colour);
    } else {
      return -1;
    }
  }),
            5);
}

}  // namespace
