/*
 * Checks the text form of SGR commands, which reads like a constructor applied to its arguments.
 * Each case is shown alone and at precedences 10 and 11, and further tests cover appending to
 * existing text and the list form.
 */
#include <System/Console/ANSI/Types.hpp>

#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarnik;

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

using namespace System::Console::ANSI::Types;
using Data::Colour::sRGB;
using Text::Show::show;

namespace {

// Collects in a fresh string what the library's three-argument showsPrec appends to its output.
std::string showsPrec(Int d, const SGR& x) {
  std::string out;
  Text::Show::showsPrec(d, x, out);
  return out;
}

TEST(CommandText, EachVariant) {
  struct Case {
    SGR sgr;
    std::string text;
  };
  // Floats keep a digit after the point (1 gives 1.0), and 0.001 takes the exponent form 1.0e-3. A
  // negative channel gets its own parentheses, as does the whole sRGB argument.
  const Case cases[] = {
      {Reset{}, "Reset"},
      {SetConsoleIntensity{FaintIntensity}, "SetConsoleIntensity FaintIntensity"},
      {SetItalicized{true}, "SetItalicized True"},
      {SetUnderlining{DoubleUnderline}, "SetUnderlining DoubleUnderline"},
      {SetBlinkSpeed{RapidBlink}, "SetBlinkSpeed RapidBlink"},
      {SetVisible{false}, "SetVisible False"},
      {SetSwapForegroundBackground{false}, "SetSwapForegroundBackground False"},
      {SetColor{Foreground, Vivid, Red}, "SetColor Foreground Vivid Red"},
      {SetRGBColor{Background, sRGB(1, 0.5f, 0)}, "SetRGBColor Background (sRGB 1.0 0.5 0.0)"},
      {SetRGBColor{Foreground, sRGB(-0.25f, 0.1f, 1e-3f)}, "SetRGBColor Foreground (sRGB (-0.25) 0.1 1.0e-3)"},
      {SetPaletteColor{Background, 255}, "SetPaletteColor Background 255"},
      {SetPaletteColor{Background, 0}, "SetPaletteColor Background 0"},
      {SetDefaultColor{Foreground}, "SetDefaultColor Foreground"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show(c.sgr), c.text);
    EXPECT_EQ(showsPrec(10, c.sgr), c.text);
    // From precedence 11, that of a function's argument, a command with arguments needs
    // parentheses. Reset has none and stays bare.
    std::string atEleven = c.sgr.is<Reset>() ? c.text : "(" + c.text + ")";
    EXPECT_EQ(showsPrec(11, c.sgr), atEleven);
  }
}

TEST(CommandText, ContinuesAfterWhatIsAlreadyWritten) {
  std::string out = "x = ";
  // The function must append, leaving the text already in `out` untouched.
  Text::Show::showsPrec(11, SGR(SetItalicized{true}), out);
  out += "!";
  EXPECT_EQ(out, "x = (SetItalicized True)!");
}

TEST(CommandText, ListForm) {
  std::string out;
  Text::Show::showList(std::vector<SGR>{Reset{}, SetVisible{false}}, out);
  // Elements are shown without parentheses, even those with arguments, and the comma has no space
  // after it.
  EXPECT_EQ(out, "[Reset,SetVisible False]");
  // Needed because showList appends too.
  out.clear();
  Text::Show::showList(std::vector<SGR>{}, out);
  EXPECT_EQ(out, "[]");
}

}  // namespace
