#pragma once
// Terminal actions on handles, support queries and terminal reports.
//
// Each action writes one code of `Codes` to a handle (the `h` form) or to
// standard output, adding nothing and flushing nothing.
//
// The support queries read "TERM" and "INSIDE_EMACS" afresh on every call.
// The report queries write their request to a handle and read the answer
// from standard input with its buffering and echo switched off, restoring
// both on every exit. Characters waiting on standard input before the
// request are discarded. An answer must arrive within 500000 microseconds
// and within 1024 characters, or the query answers none.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <Data/Word.hpp>
#include <System/Console/ANSI/Codes.hpp>
#include <System/Console/ANSI/Types.hpp>
#include <System/IO.hpp>

namespace tarnik {

namespace System::Console::ANSI::Unix {

using System::IO::Handle;
using Types::ConsoleLayer;
using Types::Int;
using Types::SGR;

void hCursorUp(const Handle& h, Int n);
void hCursorDown(const Handle& h, Int n);
void hCursorForward(const Handle& h, Int n);
void hCursorBackward(const Handle& h, Int n);
void hCursorDownLine(const Handle& h, Int n);
void hCursorUpLine(const Handle& h, Int n);
void hSetCursorColumn(const Handle& h, Int n);
void hSetCursorPosition(const Handle& h, Int row, Int column);
void hSaveCursor(const Handle& h);
void hRestoreCursor(const Handle& h);
void hReportCursorPosition(const Handle& h);
void hClearFromCursorToScreenEnd(const Handle& h);
void hClearFromCursorToScreenBeginning(const Handle& h);
void hClearScreen(const Handle& h);
void hClearFromCursorToLineEnd(const Handle& h);
void hClearFromCursorToLineBeginning(const Handle& h);
void hClearLine(const Handle& h);
void hScrollPageUp(const Handle& h, Int n);
void hScrollPageDown(const Handle& h, Int n);
void hUseAlternateScreenBuffer(const Handle& h);
void hUseNormalScreenBuffer(const Handle& h);
void hReportLayerColor(const Handle& h, ConsoleLayer layer);
template <std::ranges::input_range R>
void hSetSGR(const Handle& h, R&& sgrs) {
  System::IO::hPutStr(h, Codes::setSGRCode(std::forward<R>(sgrs)));
}
void hSetSGR(const Handle& h, std::initializer_list<SGR> sgrs);
void hHideCursor(const Handle& h);
void hShowCursor(const Handle& h);
template <std::ranges::input_range R>
void hHyperlinkWithParams(const Handle& h, R&& params, std::string_view uri, std::string_view text) {
  System::IO::hPutStr(h, Codes::hyperlinkWithParamsCode(std::forward<R>(params), uri, text));
}
void hHyperlinkWithParams(const Handle& h, std::initializer_list<std::pair<std::string_view, std::string_view>> params,
                          std::string_view uri, std::string_view text);
void hHyperlinkWithId(const Handle& h, std::string_view linkId, std::string_view uri, std::string_view text);
void hHyperlink(const Handle& h, std::string_view uri, std::string_view text);
void hSetTitle(const Handle& h, std::string_view title);

void cursorUp(Int n);
void cursorDown(Int n);
void cursorForward(Int n);
void cursorBackward(Int n);
void cursorDownLine(Int n);
void cursorUpLine(Int n);
void setCursorColumn(Int n);
void setCursorPosition(Int row, Int column);
void saveCursor();
void restoreCursor();
void reportCursorPosition();
void clearFromCursorToScreenEnd();
void clearFromCursorToScreenBeginning();
void clearScreen();
void clearFromCursorToLineEnd();
void clearFromCursorToLineBeginning();
void clearLine();
void scrollPageUp(Int n);
void scrollPageDown(Int n);
void useAlternateScreenBuffer();
void useNormalScreenBuffer();
void reportLayerColor(ConsoleLayer layer);
template <std::ranges::input_range R>
void setSGR(R&& sgrs) {
  Unix::hSetSGR(System::IO::stdout_(), std::forward<R>(sgrs));
}
void setSGR(std::initializer_list<SGR> sgrs);
void hideCursor();
void showCursor();
template <std::ranges::input_range R>
void hyperlinkWithParams(R&& params, std::string_view uri, std::string_view text) {
  Unix::hHyperlinkWithParams(System::IO::stdout_(), std::forward<R>(params), uri, text);
}
void hyperlinkWithParams(std::initializer_list<std::pair<std::string_view, std::string_view>> params,
                         std::string_view uri, std::string_view text);
void hyperlinkWithId(std::string_view linkId, std::string_view uri, std::string_view text);
void hyperlink(std::string_view uri, std::string_view text);
void setTitle(std::string_view title);

// A terminal device, and "TERM" missing or other than "dumb".
bool hSupportsANSI(const Handle& h);
// Always present: writable and `hSupportsANSI`.
std::optional<bool> hSupportsANSIWithoutEmulation(const Handle& h);
// `hSupportsANSI`, or "INSIDE_EMACS" set (to anything) with "TERM" "dumb".
bool hSupportsANSIColor(const Handle& h);

// Reads a report from standard input: the start, then characters up to the
// first of the terminating sequences. Answers at once with what was read
// when a character differs from the start; answers the empty text when the
// time limit or the length bound passes first. Raises for an empty list of
// terminating sequences.
std::string getReport(std::string_view start, std::span<const std::string> terminators);
std::string getReport(std::string_view start, std::initializer_list<std::string> terminators);
// ESC [ ... R.
std::string getReportedCursorPosition();
// ESC ] 10;rgb: or ESC ] 11;rgb: ... ended by BEL or ST.
std::string getReportedLayerColor(ConsoleLayer layer);

// A match of a report grammar: the value and the text after it.
template <class T>
struct Match {
  T value;
  std::string_view rest;
  bool operator==(const Match&) const = default;
};

// ESC [ row ; column R at the start of the text, as reported (1-based). A
// row or column without digits, or past the range of `Int`, does not match.
std::optional<Match<std::pair<Int, Int>>> cursorPosition(std::string_view input);

// Red, green and blue on the scale 0 to 65535.
using LayerColor = std::tuple<Data::Word::Word16, Data::Word::Word16, Data::Word::Word16>;
// ESC ] 10;rgb: (foreground) or ESC ] 11;rgb: (background), three runs of
// 1 to 4 hexadecimal digits of one length separated by "/", then BEL or ST.
std::optional<Match<LayerColor>> layerColor(ConsoleLayer layer, std::string_view input);

// The cursor's 0-based (row, column).
std::optional<std::pair<Int, Int>> hGetCursorPosition(const Handle& h);
std::optional<std::pair<Int, Int>> getCursorPosition();
std::optional<LayerColor> hGetLayerColor(const Handle& h, ConsoleLayer layer);
std::optional<LayerColor> getLayerColor(ConsoleLayer layer);
// (rows, columns), found by moving the cursor far to the bottom right and
// asking where it went; the cursor is put back afterwards.
std::optional<std::pair<Int, Int>> hGetTerminalSize(const Handle& h);
std::optional<std::pair<Int, Int>> getTerminalSize();

}  // namespace System::Console::ANSI::Unix

}  // namespace tarnik
