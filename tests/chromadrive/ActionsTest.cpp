/*
 * Sends terminal actions into pipes and compares the bytes that come out with the expected escape
 * sequences. One table pairs the handle form of an action with its standard output form and a
 * single expected string, so both forms are held to the same bytes. The tests that read back keep
 * one order: open a pipe, make its read end nonblocking, run the action, hFlush, then drain.
 * Without the hFlush the bytes may still sit in the handle's buffer.
 */
#include <System/Console/ANSI.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace tarnik;

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

using namespace System::Console::ANSI;
using namespace System::IO;

namespace {

// Everything that reached the read end of a pipe so far.
std::string drain(int fd) {
  // Needs a nonblocking descriptor: while the write end is open, an empty pipe makes read return
  // -1 and ends the loop, where a blocking one would hang.
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
  return s;
}

struct Action {
  std::function<void(const Handle&)> onHandle;
  std::function<void()> onStdout;
  // The exact bytes, empty where the action must write nothing, as for a cursor move by 0.
  std::string expected;
};

// Octal escapes stop after three digits, so "\0337" is ESC followed by the character 7. Positions
// count from 0 in the calls and from 1 in the bytes: column 7 gives 8, and (0, 0) gives 1;1.
std::vector<Action> actions() {
  return {
      {[](auto& h) { hCursorUp(h, 0); }, [] { cursorUp(0); }, ""},
      {[](auto& h) { hCursorUp(h, 2); }, [] { cursorUp(2); }, "\033[2A"},
      {[](auto& h) { hCursorDown(h, 3); }, [] { cursorDown(3); }, "\033[3B"},
      {[](auto& h) { hCursorForward(h, -1); }, [] { cursorForward(-1); }, "\033[-1C"},
      {[](auto& h) { hCursorBackward(h, 4); }, [] { cursorBackward(4); }, "\033[4D"},
      {[](auto& h) { hCursorDownLine(h, 0); }, [] { cursorDownLine(0); }, "\033[1G"},
      {[](auto& h) { hCursorUpLine(h, 5); }, [] { cursorUpLine(5); }, "\033[5F"},
      {[](auto& h) { hSetCursorColumn(h, 7); }, [] { setCursorColumn(7); }, "\033[8G"},
      {[](auto& h) { hSetCursorPosition(h, 0, 0); }, [] { setCursorPosition(0, 0); }, "\033[1;1H"},
      {[](auto& h) { hSaveCursor(h); }, [] { saveCursor(); }, "\0337"},
      {[](auto& h) { hRestoreCursor(h); }, [] { restoreCursor(); }, "\0338"},
      {[](auto& h) { hReportCursorPosition(h); }, [] { reportCursorPosition(); }, "\033[6n"},
      {[](auto& h) { hClearFromCursorToScreenEnd(h); }, [] { clearFromCursorToScreenEnd(); }, "\033[0J"},
      {[](auto& h) { hClearFromCursorToScreenBeginning(h); }, [] { clearFromCursorToScreenBeginning(); }, "\033[1J"},
      {[](auto& h) { hClearScreen(h); }, [] { clearScreen(); }, "\033[2J"},
      {[](auto& h) { hClearFromCursorToLineEnd(h); }, [] { clearFromCursorToLineEnd(); }, "\033[0K"},
      {[](auto& h) { hClearFromCursorToLineBeginning(h); }, [] { clearFromCursorToLineBeginning(); }, "\033[1K"},
      {[](auto& h) { hClearLine(h); }, [] { clearLine(); }, "\033[2K"},
      {[](auto& h) { hScrollPageUp(h, 0); }, [] { scrollPageUp(0); }, ""},
      {[](auto& h) { hScrollPageDown(h, 2); }, [] { scrollPageDown(2); }, "\033[2T"},
      {[](auto& h) { hUseAlternateScreenBuffer(h); }, [] { useAlternateScreenBuffer(); }, "\033[?1049h"},
      {[](auto& h) { hUseNormalScreenBuffer(h); }, [] { useNormalScreenBuffer(); }, "\033[?1049l"},
      {[](auto& h) { hReportLayerColor(h, Background); }, [] { reportLayerColor(Background); }, "\033]11;?\033\\"},
      {[](auto& h) { hSetSGR(h, {}); }, [] { setSGR({}); }, "\033[m"},
      {[](auto& h) { hSetSGR(h, std::vector<SGR>{Reset{}, SetColor{Foreground, Vivid, Red}}); },
       [] { setSGR(std::vector<SGR>{Reset{}, SetColor{Foreground, Vivid, Red}}); }, "\033[0;91m"},
      {[](auto& h) { hHideCursor(h); }, [] { hideCursor(); }, "\033[?25l"},
      {[](auto& h) { hShowCursor(h); }, [] { showCursor(); }, "\033[?25h"},
      {[](auto& h) { hHyperlinkWithParams(h, {{"a", "1"}}, "u", "t"); },
       [] { hyperlinkWithParams({{"a", "1"}}, "u", "t"); }, "\033]8;a=1;u\033\\t\033]8;;\033\\"},
      {[](auto& h) { hHyperlinkWithId(h, "j", "u", "t"); }, [] { hyperlinkWithId("j", "u", "t"); },
       "\033]8;id=j;u\033\\t\033]8;;\033\\"},
      {[](auto& h) { hHyperlink(h, "u", "t"); }, [] { hyperlink("u", "t"); }, "\033]8;;u\033\\t\033]8;;\033\\"},
      {[](auto& h) { hSetTitle(h, "ti\033tle"); }, [] { setTitle("ti\033tle"); }, "\033]0;title\033\\"},
  };
}

TEST(Actions, WriteTheirCodeToTheHandle) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  Handle h = fdToHandle(fds[1]);
  for (const Action& a : actions()) {
    a.onHandle(h);
    hFlush(h);
    // Draining after every row leaves the pipe empty for the next, so a mismatch belongs to this
    // action alone.
    EXPECT_EQ(drain(fds[0]), a.expected);
  }
  ::close(fds[0]);
}

TEST(Actions, StandardOutputFormsWriteToStandardOutput) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  // Pushes out text buffered earlier while descriptor 1 still leads to the real output; later it
  // would land among the first row's bytes.
  hFlush(stdout_());
  int saved = ::dup(1);
  ::dup2(fds[1], 1);
  // Results are collected first and compared once descriptor 1 is restored, because gtest prints
  // failures to standard output and would write them into the pipe.
  std::vector<std::string> written;
  for (const Action& a : actions()) {
    a.onStdout();
    hFlush(stdout_());
    written.push_back(drain(fds[0]));
  }
  ::dup2(saved, 1);
  ::close(saved);
  ::close(fds[0]);
  ::close(fds[1]);
  auto all = actions();
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(written[i], all[i].expected) << "action " << i;
}

TEST(Actions, HyperlinkWithIdIsTheLinkWithAnIdParameter) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  Handle h = fdToHandle(fds[1]);
  hHyperlinkWithId(h, "x1", "https://a.b", "link");
  hFlush(h);
  // Draining here empties the pipe, so the second drain holds the second link alone.
  std::string withId = drain(fds[0]);
  hHyperlinkWithParams(h, {{"id", "x1"}}, "https://a.b", "link");
  hFlush(h);
  EXPECT_EQ(drain(fds[0]), withId);
  ::close(fds[0]);
}

TEST(Actions, NothingIsFlushed) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  Handle h = fdToHandle(fds[1]);
  // With block buffering and so few bytes, nothing reaches the pipe unless an action flushes by
  // itself.
  hSetBuffering(h, BlockBuffering{});
  hSaveCursor(h);
  hSetSGR(h, {SetItalicized{true}});
  EXPECT_EQ(drain(fds[0]), "");
  hFlush(h);
  EXPECT_EQ(drain(fds[0]), "\0337\033[3m");
  ::close(fds[0]);
}

TEST(Actions, WriteFailuresReachTheCaller) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[1]);
  // The read end of a pipe takes no writes, which makes output on this handle fail.
  Handle readOnly = fdToHandle(fds[0]);
  // No hFlush follows, so the IOError has to come out of the action call itself.
  EXPECT_THROW(hClearScreen(readOnly), Control::Exception::IOError);
  EXPECT_THROW(hSetSGR(readOnly, {Reset{}}), Control::Exception::IOError);
}

}  // namespace
