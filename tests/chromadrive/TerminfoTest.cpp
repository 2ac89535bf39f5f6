// The sequences compared with what the terminal database gives for
// xterm-256color, wherever the two describe the same bytes. Where the
// database chooses another form of the same operation (ed is ESC [ J without
// its 0, clear homes the cursor first, sgr0 also resets the character set,
// cnorm also stops blinking, smcup and rmcup also save and restore the title)
// there is nothing to compare.
#include <System/Console/ANSI.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>

using namespace tarnik;

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

using namespace System::Console::ANSI;

namespace {

// The output of `tput -T xterm-256color <args>`.
std::string tput(const std::string& args) {
  std::string command = "tput -T xterm-256color " + args + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::string out;
  char buf[256];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " failed (is ncurses-bin installed?)";
  return out;
}

struct TputCase {
  std::string capability;
  std::string ours;
};

TEST(Terminfo, CursorSequences) {
  const TputCase cases[] = {
      {"cuu 3", cursorUpCode(3)},
      {"cud 1", cursorDownCode(1)},
      {"cuf 12", cursorForwardCode(12)},
      {"cub 7", cursorBackwardCode(7)},
      {"cup 0 0", setCursorPositionCode(0, 0)},
      {"cup 4 9", setCursorPositionCode(4, 9)},
      {"cup 23 79", setCursorPositionCode(23, 79)},
      {"hpa 0", setCursorColumnCode(0)},
      {"hpa 41", setCursorColumnCode(41)},
      {"sc", saveCursorCode()},
      {"rc", restoreCursorCode()},
      {"civis", hideCursorCode()},
      {"u7", reportCursorPositionCode()},
  };
  for (const TputCase& c : cases) EXPECT_EQ(tput(c.capability), c.ours) << c.capability;
}

TEST(Terminfo, EraseAndScrollSequences) {
  const TputCase cases[] = {
      {"el1", clearFromCursorToLineBeginningCode()},
      {"indn 5", scrollPageUpCode(5)},
      {"rin 2", scrollPageDownCode(2)},
  };
  for (const TputCase& c : cases) EXPECT_EQ(tput(c.capability), c.ours) << c.capability;
}

TEST(Terminfo, RenditionSequences) {
  const TputCase cases[] = {
      {"bold", setSGRCode({SetConsoleIntensity{BoldIntensity}})},
      {"dim", setSGRCode({SetConsoleIntensity{FaintIntensity}})},
      {"sitm", setSGRCode({SetItalicized{true}})},
      {"ritm", setSGRCode({SetItalicized{false}})},
      {"smul", setSGRCode({SetUnderlining{SingleUnderline}})},
      {"rmul", setSGRCode({SetUnderlining{NoUnderline}})},
      {"blink", setSGRCode({SetBlinkSpeed{SlowBlink}})},
      {"rev", setSGRCode({SetSwapForegroundBackground{true}})},
      {"smso", setSGRCode({SetSwapForegroundBackground{true}})},
      {"rmso", setSGRCode({SetSwapForegroundBackground{false}})},
      {"invis", setSGRCode({SetVisible{false}})},
      {"op", setSGRCode({SetDefaultColor{Foreground}, SetDefaultColor{Background}})},
      {"setaf 200", setSGRCode({SetPaletteColor{Foreground, 200}})},
      {"setab 16", setSGRCode({SetPaletteColor{Background, 16}})},
      {"setaf 255", setSGRCode({SetPaletteColor{Foreground, xterm24LevelGray(23)}})},
  };
  for (const TputCase& c : cases) EXPECT_EQ(tput(c.capability), c.ours) << c.capability;

  // sgr sets every attribute at once after a reset; it also selects the
  // character set first, which is no rendition.
  const TputCase combined[] = {
      {"sgr 0 0 0 0 0 0 0 0 0", setSGRCode({Reset{}})},
      {"sgr 0 1 0 1 0 1 1 0 0", setSGRCode({Reset{}, SetConsoleIntensity{BoldIntensity},
                                           SetUnderlining{SingleUnderline}, SetBlinkSpeed{SlowBlink},
                                           SetVisible{false}})},
      {"sgr 0 0 1 0 1 0 0 0 0", setSGRCode({Reset{}, SetConsoleIntensity{FaintIntensity},
                                           SetSwapForegroundBackground{true}})},
  };
  for (const TputCase& c : combined) EXPECT_EQ(tput(c.capability), "\033(B" + c.ours) << c.capability;

  // The database writes the 16 system colours in their short forms.
  const Color colours[] = {Black, Red, Green, Yellow, Blue, Magenta, Cyan, White};
  for (Color colour : colours) {
    for (ColorIntensity intensity : {Dull, Vivid}) {
      std::string index = std::to_string(xtermSystem(intensity, colour));
      EXPECT_EQ(tput("setaf " + index), setSGRCode({SetColor{Foreground, intensity, colour}})) << index;
      EXPECT_EQ(tput("setab " + index), setSGRCode({SetColor{Background, intensity, colour}})) << index;
    }
  }
}

}  // namespace
