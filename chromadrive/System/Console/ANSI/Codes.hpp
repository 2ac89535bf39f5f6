#pragma once
// The text of terminal control sequences: cursor movement and positioning,
// erasing, scrolling, screen buffers, cursor visibility, the window title,
// hyperlinks, the two terminal requests and select-graphic-rendition.
// Pure functions; the sequences without arguments are built once and shared.
//
// Numbers are written in decimal with a "-" when negative; nothing is
// checked or clamped. Operating-system commands carry text inside the
// sequence, where a control character would end it early or start another
// sequence: the title keeps only its printable characters, and the
// hyperlink's URI and parameters and both arguments of `osc` are written
// without their control characters (C0, DEL, C1, U+2028, U+2029); all of
// them drop bytes that are not UTF-8. The link text is ordinary output and
// is written unchanged.

#include <initializer_list>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <System/Console/ANSI/Types.hpp>

namespace tarnik {

namespace System::Console::ANSI::Codes {

using Types::Color;
using Types::ConsoleLayer;
using Types::Int;
using Types::SGR;

namespace detail {
void appendInt(std::string& out, Int n);
void appendSGRParameters(std::string& out, const SGR& sgr, bool& first);
// Appends the text without its control characters and malformed bytes.
void appendPrintable(std::string& out, std::string_view text);
std::string finishHyperlink(std::string head, std::string_view uri, std::string_view text);
void appendHyperlinkParam(std::string& head, std::string_view key, std::string_view value, bool& first);
}  // namespace detail

// ESC [, the parameters joined by ";", then the final characters.
template <std::ranges::input_range R>
  requires std::convertible_to<std::ranges::range_reference_t<R>, Int>
std::string csi(R&& params, std::string_view finalChars) {
  std::string out = "\033[";
  bool first = true;
  for (Int p : params) {
    if (!first) out += ';';
    first = false;
    detail::appendInt(out, p);
  }
  out += finalChars;
  return out;
}
std::string csi(std::initializer_list<Int> params, std::string_view finalChars);

// ESC ] pT ; pS ESC backslash.
std::string osc(std::string_view pT, std::string_view pS);

// Black 0, Red 1, ..., White 7.
Int colorToCode(Color colour) noexcept;
// The parameters of one command.
std::vector<Int> sgrToCode(const SGR& sgr);

// One sequence with the parameters of all the commands in order and the
// final "m"; ESC [ m for no command.
template <std::ranges::input_range R>
  requires std::convertible_to<std::ranges::range_reference_t<R>, const SGR&>
std::string setSGRCode(R&& sgrs) {
  std::string out = "\033[";
  bool first = true;
  for (const SGR& sgr : sgrs) detail::appendSGRParameters(out, sgr, first);
  out += 'm';
  return out;
}
std::string setSGRCode(std::initializer_list<SGR> sgrs);

// Relative moves; the empty text for a count of 0.
std::string cursorUpCode(Int n);
std::string cursorDownCode(Int n);
std::string cursorForwardCode(Int n);
std::string cursorBackwardCode(Int n);
// To the start of a later or earlier line; column 1 of this line for 0.
std::string cursorDownLineCode(Int n);
std::string cursorUpLineCode(Int n);
// 0-based column and row, written 1-based.
std::string setCursorColumnCode(Int n);
std::string setCursorPositionCode(Int row, Int column);

const std::string& saveCursorCode();
const std::string& restoreCursorCode();
const std::string& reportCursorPositionCode();

const std::string& clearFromCursorToScreenEndCode();
const std::string& clearFromCursorToScreenBeginningCode();
const std::string& clearScreenCode();
const std::string& clearFromCursorToLineEndCode();
const std::string& clearFromCursorToLineBeginningCode();
const std::string& clearLineCode();

// The empty text for a count of 0.
std::string scrollPageUpCode(Int n);
std::string scrollPageDownCode(Int n);

const std::string& useAlternateScreenBufferCode();
const std::string& useNormalScreenBufferCode();
const std::string& hideCursorCode();
const std::string& showCursorCode();

// The request for the colour of a layer: ESC ] 10;? ST or ESC ] 11;? ST.
const std::string& reportLayerColorCode(ConsoleLayer layer);

std::string setTitleCode(std::string_view title);

// ESC ] 8; key=value:key=value ; URI ST text ESC ] 8;; ST.
template <std::ranges::input_range R>
std::string hyperlinkWithParamsCode(R&& params, std::string_view uri, std::string_view text) {
  std::string head = "\033]8;";
  bool first = true;
  for (const auto& [key, value] : params) detail::appendHyperlinkParam(head, key, value, first);
  return detail::finishHyperlink(std::move(head), uri, text);
}
std::string hyperlinkWithParamsCode(std::initializer_list<std::pair<std::string_view, std::string_view>> params,
                                    std::string_view uri, std::string_view text);
std::string hyperlinkCode(std::string_view uri, std::string_view text);
std::string hyperlinkWithIdCode(std::string_view linkId, std::string_view uri, std::string_view text);

}  // namespace System::Console::ANSI::Codes

}  // namespace tarnik
