/*
 * Compares the strings and parameter lists returned by the code builders with literal escape
 * sequences, without any handle. Tables of built and expected strings go through expectAll, while
 * the SGR table checks the numbers first and then the sequence that csi makes from them. That
 * second check leans on csi, whose own output GeneralBuilders pins to literals.
 */
#include <System/Console/ANSI.hpp>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <list>
#include <string>
#include <vector>

using namespace tarnik;

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

using namespace System::Console::ANSI;

namespace {

struct Case {
  std::string built;
  std::string expected;
};

// EXPECT_EQ lets the loop go on after a mismatch, and the index in the message tells which row
// failed, counted from 0.
void expectAll(const std::vector<Case>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].built, cases[i].expected) << "case " << i;
  }
}

TEST(Codes, GeneralBuilders) {
  std::vector<Int> three = {1, 2, 3};
  // A std::list has no contiguous storage, so csi must walk the range instead of reading it
  // through a pointer.
  std::list<Int> notContiguous = {7, -8};
  expectAll({
      {csi({}, "6n"), "\033[6n"},
      {csi({5}, "A"), "\033[5A"},
      {csi(three, "m"), "\033[1;2;3m"},
      {csi(notContiguous, "X"), "\033[7;-8X"},
      {csi({std::numeric_limits<Int>::min()}, "A"), "\033[-9223372036854775808A"},
      {osc("2", "x"), "\033]2;x\033\\"},
      {osc("", ""), "\033];\033\\"},
  });
}

// A move by 0 gives an empty string, since terminals commonly read the parameter 0 as 1 and would
// move anyway. The line moves still have to reach the first column, so 0 gives ESC [1G there.
// Negative counts pass through unchanged. Positions go from 0-based to 1-based: (4, 9) becomes
// 5;10.
TEST(Codes, CursorMovement) {
  const Int maxInt = std::numeric_limits<Int>::max();
  expectAll({
      {cursorUpCode(0), ""},
      {cursorDownCode(0), ""},
      {cursorForwardCode(0), ""},
      {cursorBackwardCode(0), ""},
      {cursorUpCode(3), "\033[3A"},
      {cursorDownCode(1), "\033[1B"},
      {cursorForwardCode(12), "\033[12C"},
      {cursorBackwardCode(-2), "\033[-2D"},
      {cursorDownLineCode(0), "\033[1G"},
      {cursorUpLineCode(0), "\033[1G"},
      {cursorUpLineCode(2), "\033[2F"},
      {cursorDownLineCode(-1), "\033[-1E"},
      {setCursorColumnCode(0), "\033[1G"},
      {setCursorColumnCode(-1), "\033[0G"},
      {setCursorColumnCode(maxInt), "\033[-9223372036854775808G"},  // wraps, as Int does
      {setCursorPositionCode(0, 0), "\033[1;1H"},
      {setCursorPositionCode(4, 9), "\033[5;10H"},
      {saveCursorCode(), "\0337"},
      {restoreCursorCode(), "\0338"},
      {reportCursorPositionCode(), "\033[6n"},
  });
}

TEST(Codes, ErasingScrollingAndModes) {
  expectAll({
      {clearFromCursorToScreenEndCode(), "\033[0J"},
      {clearFromCursorToScreenBeginningCode(), "\033[1J"},
      {clearScreenCode(), "\033[2J"},
      {clearFromCursorToLineEndCode(), "\033[0K"},
      {clearFromCursorToLineBeginningCode(), "\033[1K"},
      {clearLineCode(), "\033[2K"},
      {scrollPageUpCode(0), ""},
      {scrollPageDownCode(0), ""},
      {scrollPageUpCode(4), "\033[4S"},
      {scrollPageDownCode(-4), "\033[-4T"},
      {useAlternateScreenBufferCode(), "\033[?1049h"},
      {useNormalScreenBufferCode(), "\033[?1049l"},
      {hideCursorCode(), "\033[?25l"},
      {showCursorCode(), "\033[?25h"},
      {reportLayerColorCode(Foreground), "\033]10;?\033\\"},
      {reportLayerColorCode(Background), "\033]11;?\033\\"},
  });
}

// Equal addresses mean that repeated calls with the same argument return a reference to one stored
// string instead of building a new one.
TEST(Codes, ConstantsAreShared) {
  EXPECT_EQ(&clearScreenCode(), &clearScreenCode());
  EXPECT_EQ(&reportLayerColorCode(Background), &reportLayerColorCode(Background));
}

TEST(Codes, SgrParameterTable) {
  struct Row {
    SGR sgr;
    std::vector<Int> params;
  };
  // A colour's number is a base plus its index: 30 for dull foreground, 40 for dull background, 90
  // and 100 for vivid, so a vivid white background is 100 + 7 = 107. RGB channels are scaled by
  // 255, rounded and clamped: 0.2 gives 51, 0.5 gives 127.5 and so 128, -1 gives 0 and 2 gives
  // 255.
  const Row rows[] = {
      {Reset{}, {0}},
      {SetConsoleIntensity{BoldIntensity}, {1}},
      {SetConsoleIntensity{FaintIntensity}, {2}},
      {SetConsoleIntensity{NormalIntensity}, {22}},
      {SetItalicized{true}, {3}},
      {SetItalicized{false}, {23}},
      {SetUnderlining{SingleUnderline}, {4}},
      {SetUnderlining{DoubleUnderline}, {21}},
      {SetUnderlining{NoUnderline}, {24}},
      {SetBlinkSpeed{SlowBlink}, {5}},
      {SetBlinkSpeed{RapidBlink}, {6}},
      {SetBlinkSpeed{NoBlink}, {25}},
      {SetVisible{false}, {8}},
      {SetVisible{true}, {28}},
      {SetSwapForegroundBackground{true}, {7}},
      {SetSwapForegroundBackground{false}, {27}},
      {SetColor{Foreground, Dull, Black}, {30}},
      {SetColor{Foreground, Dull, White}, {37}},
      {SetColor{Foreground, Vivid, Red}, {91}},
      {SetColor{Background, Dull, Green}, {42}},
      {SetColor{Background, Vivid, White}, {107}},
      {SetRGBColor{Foreground, Data::Colour::sRGB(1, 0, 0)}, {38, 2, 255, 0, 0}},
      {SetRGBColor{Background, Data::Colour::sRGB(0.2f, 0.4f, 0.6f)}, {48, 2, 51, 102, 153}},
      {SetRGBColor{Background, Data::Colour::sRGB(-1, 2, 0.5f)}, {48, 2, 0, 255, 128}},
      {SetPaletteColor{Foreground, 200}, {38, 5, 200}},
      {SetPaletteColor{Background, 0}, {48, 5, 0}},
      {SetPaletteColor{Background, 255}, {48, 5, 255}},
      {SetDefaultColor{Foreground}, {39}},
      {SetDefaultColor{Background}, {49}},
  };
  for (const Row& row : rows) {
    // substr(1) drops the ESC from the failure message, so a terminal shows the parameters as text
    // instead of obeying them.
    EXPECT_EQ(sgrToCode(row.sgr), row.params) << csi(row.params, "m").substr(1);
    EXPECT_EQ(setSGRCode({row.sgr}), csi(row.params, "m"));
  }
  const Color colours[] = {Black, Red, Green, Yellow, Blue, Magenta, Cyan, White};
  for (Int k = 0; k < 8; ++k) EXPECT_EQ(colorToCode(colours[k]), k);
}

// The commands share one ESC [ and one m, with their parameters joined in the given order: palette
// colour 1 and a blue background give 38;5;1 followed by 48;2;0;0;255. Order matters, because a
// Reset undoes what stands before it. An empty list leaves no parameter at all, which terminals
// treat as a reset.
TEST(Codes, SeveralCommandsMakeOneSequence) {
  std::vector<SGR> none;
  std::array<SGR, 2> two = {SetDefaultColor{Background}, SetItalicized{false}};
  expectAll({
      {setSGRCode(none), "\033[m"},
      {setSGRCode({}), "\033[m"},
      {setSGRCode(two), "\033[49;23m"},
      {setSGRCode({Reset{}, SetConsoleIntensity{BoldIntensity}, SetColor{Foreground, Dull, Red}}), "\033[0;1;31m"},
      {setSGRCode({SetPaletteColor{Foreground, 1}, SetRGBColor{Background, Data::Colour::sRGB(0, 0, 1)}}),
       "\033[38;5;1;48;2;0;0;255m"},
  });
}

TEST(Codes, TitlesKeepOnlyPrintableCharacters) {
  expectAll({
      {setTitleCode(""), "\033]0;\033\\"},
      {setTitleCode("plain title"), "\033]0;plain title\033\\"},
      {setTitleCode("a\nb\tc\033d\ae\r"), "\033]0;abcde\033\\"},
      {setTitleCode("caf\u00e9 \u2603"), "\033]0;caf\u00e9 \u2603\033\\"},
      // DEL, a C1 control (the 8-bit CSI), the line separator, malformed bytes
      {setTitleCode("x\x7fy\u009bz\u2028w\xff\xc0v"), "\033]0;xyzwv\033\\"},
      // format characters, private use and unassigned code points are not printable
      {setTitleCode("a\u200bb\u202ec\ue000d\U000e0001e\U0010fffff"), "\033]0;abcdef\033\\"},
  });
}

// Parameters become key=value pairs joined by colons, so a, 1 and b, 2 give a=1:b=2. The second
// OSC 8, with empty parameters and address, ends the link; without it later text would stay
// linked.
TEST(Codes, Hyperlinks) {
  std::vector<std::pair<std::string, std::string>> params = {{"a", "1"}, {"b", "2"}};
  expectAll({
      {hyperlinkCode("u", "t"), "\033]8;;u\033\\t\033]8;;\033\\"},
      {hyperlinkWithIdCode("j", "u", "t"), "\033]8;id=j;u\033\\t\033]8;;\033\\"},
      {hyperlinkWithParamsCode(params, "u", "t"), "\033]8;a=1:b=2;u\033\\t\033]8;;\033\\"},
      {hyperlinkWithParamsCode({{"id", "j"}}, "u", "t"), hyperlinkWithIdCode("j", "u", "t")},
      {hyperlinkCode("https://example.com/a?b=c;d", "see \u00e9"),
       "\033]8;;https://example.com/a?b=c;d\033\\see \u00e9\033]8;;\033\\"},
      // text beyond ASCII is no control character and stays
      {hyperlinkWithIdCode("\u00e9t\u00e9", "https://\u4f8b\u3048.jp/\u00e9", "x"),
       "\033]8;id=\u00e9t\u00e9;https://\u4f8b\u3048.jp/\u00e9\033\\x\033]8;;\033\\"},
      {osc("\u00e9", "\U0001f600"), "\033]\u00e9;\U0001f600\033\\"},
  });
}

TEST(Codes, ControlCharactersCannotEndAnOperatingSystemCommand) {
  // Inside the command a control character would end it early and let the
  // rest act as further sequences; it is left out. The link text is output
  // of its own and stays as given.
  expectAll({
      {hyperlinkCode("http://x\033\\\033[2J", "t\033[1m"), "\033]8;;http://x\\[2J\033\\t\033[1m\033]8;;\033\\"},
      {hyperlinkWithIdCode("i\ad", "u\n", "t"), "\033]8;id=id;u\033\\t\033]8;;\033\\"},
      {hyperlinkWithParamsCode({{"k\033", "v\u009c"}}, "u", "t"), "\033]8;k=v;u\033\\t\033]8;;\033\\"},
      {osc("2\a", "x\033\\y"), "\033]2;x\\y\033\\"},
  });
}

}  // namespace
