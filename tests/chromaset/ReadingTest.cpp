/*
 * Checks that the style enumerations and SGR commands can be parsed from their text form. A parse
 * result is a list of pairs of a value and the text left over, so an empty list means failure and
 * a successful case here expects exactly one pair. Round trips feed the output of show or
 * showsPrec back into readsPrec, while tables of hand-written text cover parentheses, white space,
 * precedence, leftovers and malformed input. List parsing is tested on top of the element parsers.
 */
#include <System/Console/ANSI/Types.hpp>

#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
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
using Text::Read::Parses;

namespace {

// Forwards to the library so that the tests name only the type to read. d is the precedence of the
// surrounding context.
template <class T>
Parses<T> readsPrec(Int d, std::string_view s) {
  return Text::Read::readsPrec<T>(d, s);
}

TEST(ReadingEnumerations, NamesInAnyParentheses) {
  struct Case {
    Int precedence;
    std::string text;
    Parses<Color> parses;
  };
  const std::string text = "  ( Cyan) rest";
  // A name must be a whole token: a digit, letter, underscore or quote directly after "Cyan" makes
  // a different identifier and the parse fails. A comma or an unmatched ")" ends the token and
  // stays in the leftover text, whereas an opening parenthesis that is never closed fails. Bare
  // names need no parentheses even at precedence 11.
  const Case cases[] = {
      {0, "Cyan", {{Cyan, ""}}},
      {11, "Cyan", {{Cyan, ""}}},
      {11, "((Cyan))", {{Cyan, ""}}},
      {0, "  ( Cyan) rest", {{Cyan, " rest"}}},
      {0, "Black,", {{Black, ","}}},
      {0, "cyan", {}},
      {0, "CYAN", {}},
      {0, "Cyan2", {}},
      {0, "Cyanx", {}},
      {0, "Cyan_", {}},
      {0, "Cyan'", {}},
      {0, "(Cyan", {}},
      {0, "Red)", {{Red, ")"}}},
      {0, "", {}},
      {0, "Vivid", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(readsPrec<Color>(c.precedence, c.text), c.parses) << c.text;
}

TEST(ReadingEnumerations, EveryNameOfEveryType) {
  // Takes a value of any of the enumerations and expects its printed name to read back as that
  // value, with nothing left over, at a low and a high precedence.
  auto roundTrip = [](auto x) {
    using T = decltype(x);
    std::string shown = Text::Show::show(x);
    for (Int d : {Int{0}, Int{11}}) {
      EXPECT_EQ(readsPrec<T>(d, shown), (Parses<T>{{x, ""}})) << shown;
    }
  };
  // The upper limits are inclusive and written by hand, so a variant added to a type is covered
  // only once its limit is raised.
  for (Int i = 0; i <= 7; ++i) roundTrip(static_cast<Color>(i));
  for (Int i = 0; i <= 1; ++i) roundTrip(static_cast<ColorIntensity>(i));
  for (Int i = 0; i <= 1; ++i) roundTrip(static_cast<ConsoleLayer>(i));
  for (Int i = 0; i <= 2; ++i) roundTrip(static_cast<BlinkSpeed>(i));
  for (Int i = 0; i <= 2; ++i) roundTrip(static_cast<Underlining>(i));
  for (Int i = 0; i <= 2; ++i) roundTrip(static_cast<ConsoleIntensity>(i));
  EXPECT_EQ(readsPrec<ColorIntensity>(0, "((Vivid))"), (Parses<ColorIntensity>{{Vivid, ""}}));
  // A valid name of another enumeration is still no parse.
  EXPECT_TRUE(readsPrec<Underlining>(0, "Red").empty());
}

TEST(ReadingEnumerations, Lists) {
  using P = Parses<std::vector<Color>>;
  // White space before and between tokens is skipped, but the blank after the closing bracket is
  // handed back as leftover text.
  EXPECT_EQ(Text::Read::readList<Color>(" [ Red , ( Blue ) ] "), (P{{{Red, Blue}, " "}}));
  EXPECT_EQ(Text::Read::readList<Color>("[]"), (P{{{}, ""}}));
  EXPECT_EQ(Text::Read::readList<Color>("([Black])"), (P{{{Black}, ""}}));
  // A trailing comma, a missing first element, a missing bracket and a missing comma each reject
  // the whole list; no partial result is returned.
  for (std::string bad : {"[Red,]", "[,Red]", "[Red", "[Red Blue]"}) {
    EXPECT_TRUE(Text::Read::readList<Color>(bad).empty()) << bad;
  }
}

TEST(ReadingCommands, EachVariantReadsBackItsTextForm) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The colour components include a negative number and one small enough for exponent notation,
  // since both print differently from a plain decimal.
  const SGR commands[] = {
      Reset{},
      SetConsoleIntensity{FaintIntensity},
      SetItalicized{true},
      SetUnderlining{DoubleUnderline},
      SetBlinkSpeed{RapidBlink},
      SetVisible{false},
      SetSwapForegroundBackground{true},
      SetColor{Background, Vivid, White},
      SetRGBColor{Foreground, sRGB(1, 0.5f, 0)},
      SetRGBColor{Background, sRGB(-0.25f, 0.1f, 3e-9f)},
      SetPaletteColor{Background, 196},
      SetPaletteColor{Foreground, 0},
      SetDefaultColor{Background},
  };
  for (const SGR& x : commands) {
    // From 10 to 11 the text of a command with arguments gains parentheses. Writing and reading
    // use the same d, so the reader has to accept just what the printer produced.
    for (Int d : {Int{0}, Int{10}, Int{11}}) {
      std::string text;
      Text::Show::showsPrec(d, x, text);
      EXPECT_EQ(readsPrec<SGR>(d, text), (Parses<SGR>{{x, ""}})) << text;
    }
  }
  // NaN is unequal to itself, so compare the text read back.
  SGR odd = SetRGBColor{Foreground, sRGB(nan, std::numeric_limits<float>::infinity(), 0)};
  auto parses = readsPrec<SGR>(0, Text::Show::show(odd));
  // Stops the test before parses[0] is read from an empty result.
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(Text::Show::show(parses[0].first), "SetRGBColor Foreground (sRGB NaN Infinity 0.0)");
}

TEST(ReadingCommands, Precedence) {
  using P = Parses<SGR>;
  const SGR red = SetColor{Foreground, Vivid, Red};
  EXPECT_EQ(readsPrec<SGR>(0, "SetColor Foreground Vivid Red"), (P{{red, ""}}));
  // Precedence 11 is that of an argument position, where a constructor with arguments must be
  // parenthesised. Reset takes none and is accepted bare.
  EXPECT_TRUE(readsPrec<SGR>(11, "SetColor Foreground Vivid Red").empty());
  EXPECT_EQ(readsPrec<SGR>(11, "(SetColor Foreground Vivid Red)"), (P{{red, ""}}));
  EXPECT_EQ(readsPrec<SGR>(11, "Reset"), (P{{Reset{}, ""}}));
  EXPECT_EQ(readsPrec<SGR>(11, "((Reset))"), (P{{Reset{}, ""}}));
  EXPECT_TRUE(readsPrec<SGR>(11, "SetVisible True").empty());
  // Extra parentheses are allowed at any of these precedences, because the inside is read afresh.
  for (Int d : {Int{0}, Int{11}, Int{100}}) {
    EXPECT_EQ(readsPrec<SGR>(d, "(SetVisible True)"), (P{{SetVisible{true}, ""}}));
  }
}

TEST(ReadingCommands, FieldsAndWhiteSpace) {
  using P = Parses<SGR>;
  // Each field is itself read as an argument, so it may carry its own parentheses.
  EXPECT_EQ(readsPrec<SGR>(0, "SetColor (Background) Dull ((White))"), (P{{SetColor{Background, Dull, White}, ""}}));
  EXPECT_EQ(readsPrec<SGR>(0, "  SetColor\tForeground\n Dull  Green"), (P{{SetColor{Foreground, Dull, Green}, ""}}));
  EXPECT_EQ(readsPrec<SGR>(0, "SetItalicized True and more"), (P{{SetItalicized{true}, " and more"}}));
  // Whole numbers are accepted as colour components: "1" and "0" read as 1.0 and 0.0.
  EXPECT_EQ(readsPrec<SGR>(0, "SetRGBColor Background (sRGB 1 0 0.5)"),
            (P{{SetRGBColor{Background, sRGB(1, 0, 0.5f)}, ""}}));
  // These fail for a missing field, the wrong letter case, an unknown name, or an sRGB value
  // without the parentheses it needs as an argument.
  for (std::string bad : {"SetColor Foreground Vivid", "reset", "Resets", "setColor Foreground Vivid Red", "sgr",
                          "SetItalicized true", "SetRGBColor Background sRGB 1 0 0", "SetPaletteColor 5",
                          "SetPaletteColor Background"}) {
    EXPECT_TRUE(readsPrec<SGR>(0, bad).empty()) << bad;
  }
}

TEST(ReadingCommands, PaletteIndicesKeepTheirLowEightBits) {
  struct Case {
    std::string text;
    int index;
  };
  // The number is taken modulo 256: 300 - 256 = 44, and -1 wraps to 255. The last one is 2^64 + 1,
  // which must wrap to 1 and not stop at the largest 64-bit value.
  const Case cases[] = {
      {"SetPaletteColor Background 196", 196},
      {"SetPaletteColor Background 255", 255},
      {"SetPaletteColor Foreground 300", 44},
      {"SetPaletteColor Foreground 256", 0},
      {"SetPaletteColor Foreground (-1)", 255},
      {"SetPaletteColor Foreground 18446744073709551617", 1},
  };
  for (const Case& c : cases) {
    auto parses = readsPrec<SGR>(0, c.text);
    ASSERT_EQ(parses.size(), 1u) << c.text;
    // Guards the dereference below, as get returns null for any other alternative.
    ASSERT_TRUE(parses[0].first.is<SetPaletteColor>());
    EXPECT_EQ(parses[0].first.get<SetPaletteColor>()->index, c.index) << c.text;
  }
}

TEST(ReadingCommands, Lists) {
  using P = Parses<std::vector<SGR>>;
  EXPECT_EQ(Text::Read::readList<SGR>("[Reset,SetVisible False]"), (P{{{Reset{}, SetVisible{false}}, ""}}));
  // Elements are read at a low precedence, so a command with arguments may stand bare between
  // commas, as above, or in parentheses, as here.
  EXPECT_EQ(Text::Read::readList<SGR>("[ (Reset) , (SetBlinkSpeed NoBlink) ]"),
            (P{{{Reset{}, SetBlinkSpeed{NoBlink}}, ""}}));
  EXPECT_EQ(Text::Read::readList<SGR>("[]"), (P{{{}, ""}}));
  EXPECT_TRUE(Text::Read::readList<SGR>("[Reset,]").empty());
}

}  // namespace
