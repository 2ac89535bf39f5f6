/*
 * Turns cursor, erase, scroll, colour, title and hyperlink requests into escape-sequence strings,
 * without writing to a terminal. Graphic-rendition commands are split into numbers by one visitor,
 * which feeds both the text form and the vector form. Text placed inside an operating-system
 * command goes through a filter that decodes UTF-8 and copies the accepted characters. The append
 * helpers pass a `first` flag by reference to decide where separators go, so one flag must serve a
 * whole sequence.
 */
#include <System/Console/ANSI/Codes.hpp>

#include <Data/Char.hpp>
#include <Data/Colour.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/Utf8.hpp>

#include <charconv>

namespace tarnik {

namespace System::Console::ANSI::Codes {

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

using namespace Types;
using Data::Int::wrappingAdd;
using Data::Lazy::once;

namespace detail {

void appendInt(std::string& out, Int n) {
  char digits[24];
  // A signed 64-bit number takes at most 20 characters with its sign, so the buffer has room to
  // spare and the error code of to_chars is not looked at.
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

namespace {

// The caller owns `first`, so separators stay right across several commands: a Reset followed by
// italics on gives "0;3".
void param(std::string& out, Int p, bool& first) {
  if (!first) out += ';';
  first = false;
  appendInt(out, p);
}

Int layerBase(ConsoleLayer layer) { return layer == Foreground ? 38 : 48; }

// Calls `emit` with each parameter of the command in order.
template <class Emit>
void sgrParameters(const SGR& sgr, Emit&& emit) {
  struct Visitor {
    Emit& emit;
    void operator()(const Reset&) const { emit(0); }
    void operator()(const SetConsoleIntensity& s) const {
      switch (s.intensity) {
        case BoldIntensity: emit(1); return;
        case FaintIntensity: emit(2); return;
        // One code ends both bold and faint, so there is no separate way to switch off just one of
        // them.
        case NormalIntensity: emit(22); return;
      }
    }
    void operator()(const SetItalicized& s) const { emit(s.on ? 3 : 23); }
    void operator()(const SetUnderlining& s) const {
      switch (s.underlining) {
        case SingleUnderline: emit(4); return;
        case DoubleUnderline: emit(21); return;
        case NoUnderline: emit(24); return;
      }
    }
    void operator()(const SetBlinkSpeed& s) const {
      switch (s.speed) {
        case SlowBlink: emit(5); return;
        case RapidBlink: emit(6); return;
        case NoBlink: emit(25); return;
      }
    }
    void operator()(const SetVisible& s) const { emit(s.visible ? 28 : 8); }
    void operator()(const SetSwapForegroundBackground& s) const { emit(s.swapped ? 7 : 27); }
    void operator()(const SetColor& s) const {
      // The base picks layer and brightness and the colour number is added to it: Red is 1, so a
      // Dull foreground gives 31 and a Dull background 41; the other intensity gives 91 and 101.
      Int base = s.layer == Foreground ? (s.intensity == Dull ? 30 : 90) : (s.intensity == Dull ? 40 : 100);
      emit(base + colorToCode(s.colour));
    }
    void operator()(const SetRGBColor& s) const {
      // The colour is reduced to 24-bit sRGB first, because the sequence carries three separate
      // channel numbers. Pure red on the foreground emits 38, 2, 255, 0, 0, and the order matters
      // to the terminal.
      Data::Colour::RGB rgb = Data::Colour::toSRGB24(s.colour);
      emit(layerBase(s.layer));
      emit(2);
      emit(rgb.channelRed);
      emit(rgb.channelGreen);
      emit(rgb.channelBlue);
    }
    void operator()(const SetPaletteColor& s) const {
      emit(layerBase(s.layer));
      // The 5 announces a palette index where the RGB form has 2; index 200 on the background
      // gives 48, 5, 200.
      emit(5);
      emit(s.index);
    }
    void operator()(const SetDefaultColor& s) const { emit(s.layer == Foreground ? 39 : 49); }
  };
  sgr.match(Visitor{emit});
}

// Keeps what a terminal shows rather than acts on.
bool notControl(char32_t c) { return !Data::Char::isControl(c) && c != 0x2028 && c != 0x2029; }

// The characters of a UTF-8 text that `keep` accepts; malformed bytes are
// dropped one at a time.
void appendKept(std::string& out, std::string_view text, bool (*keep)(char32_t)) {
  std::size_t i = 0;
  while (i < text.size()) {
    Data::Utf8::Decoded d = Data::Utf8::decodeFront(text.substr(i));
    if (d.status != Data::Utf8::Decoded::Status::Complete) {
      // Moving on by a single byte lets decoding pick up again at the next valid character: the
      // bytes FF 41 lose FF and keep "A". A character cut off at the end of the text is dropped
      // the same way.
      ++i;
      continue;
    }
    // Copies the source bytes rather than encoding the character again, so accepted text comes out
    // byte for byte.
    if (keep(d.c)) out.append(text.substr(i, d.length));
    i += d.length;
  }
}

}  // namespace

void appendSGRParameters(std::string& out, const SGR& sgr, bool& first) {
  sgrParameters(sgr, [&](Int p) { param(out, p, first); });
}

void appendPrintable(std::string& out, std::string_view text) { appendKept(out, text, notControl); }

void appendHyperlinkParam(std::string& head, std::string_view key, std::string_view value, bool& first) {
  if (!first) head += ':';
  first = false;
  appendPrintable(head, key);
  head += '=';
  appendPrintable(head, value);
}

// The first ";" ends the parameter list and is needed even when that list is empty, as in
// "\033]8;;URI". The last sequence has an empty URI, which closes the link so that later output is
// not part of it.
std::string finishHyperlink(std::string head, std::string_view uri, std::string_view text) {
  head += ';';
  appendPrintable(head, uri);
  head += "\033\\";
  head += text;
  head += "\033]8;;\033\\";
  return head;
}

}  // namespace detail

std::string csi(std::initializer_list<Int> params, std::string_view finalChars) {
  // The explicit template argument selects the range template; a plain call would pick this
  // overload again and recurse without end. The other initializer_list overloads here do the same.
  return csi<std::initializer_list<Int>&>(params, finalChars);
}

std::string osc(std::string_view pT, std::string_view pS) {
  std::string out = "\033]";
  detail::appendPrintable(out, pT);
  out += ';';
  detail::appendPrintable(out, pS);
  out += "\033\\";
  return out;
}

// Relies on the enumerators' values being the terminal's colour numbers, so reordering Color would
// change the output.
Int colorToCode(Color colour) noexcept { return static_cast<Int>(colour); }

std::vector<Int> sgrToCode(const SGR& sgr) {
  std::vector<Int> params;
  detail::sgrParameters(sgr, [&](Int p) { params.push_back(p); });
  return params;
}

std::string setSGRCode(std::initializer_list<SGR> sgrs) { return setSGRCode<std::initializer_list<SGR>&>(sgrs); }

namespace {

// CSI n <final>, or the empty text for a count of 0.
std::string countCode(Int n, std::string_view finalChars) {
  // Terminals read a parameter of 0 as 1 for these commands, so writing it would move by one
  // instead of staying put.
  if (n == 0) return {};
  return csi({n}, finalChars);
}

// CSI n <final>, or CSI 1 G for a count of 0.
std::string lineCode(Int n, std::string_view finalChars) {
  // A move by 0 lines still has to return to the line's start, which the column command does
  // without changing the row.
  if (n == 0) return csi({1}, "G");
  return csi({n}, finalChars);
}

}  // namespace

std::string cursorUpCode(Int n) { return countCode(n, "A"); }
std::string cursorDownCode(Int n) { return countCode(n, "B"); }
std::string cursorForwardCode(Int n) { return countCode(n, "C"); }
std::string cursorBackwardCode(Int n) { return countCode(n, "D"); }
std::string cursorDownLineCode(Int n) { return lineCode(n, "E"); }
std::string cursorUpLineCode(Int n) { return lineCode(n, "F"); }
// The addition wraps at the largest Int instead of being undefined signed overflow; column 0 is
// written as 1.
std::string setCursorColumnCode(Int n) { return csi({wrappingAdd(n, Int{1})}, "G"); }
std::string setCursorPositionCode(Int row, Int column) {
  return csi({wrappingAdd(row, Int{1}), wrappingAdd(column, Int{1})}, "H");
}

const std::string& saveCursorCode() {
  // An octal escape takes at most three digits, so this is ESC followed by the character 7. There
  // is no "[", which is why csi is not used.
  return once([] { return std::string("\0337"); });
}
const std::string& restoreCursorCode() {
  return once([] { return std::string("\0338"); });
}
const std::string& reportCursorPositionCode() {
  // The 6 travels with the final characters, so the parameter list stays empty.
  return once([] { return csi({}, "6n"); });
}

const std::string& clearFromCursorToScreenEndCode() {
  return once([] { return csi({0}, "J"); });
}
const std::string& clearFromCursorToScreenBeginningCode() {
  return once([] { return csi({1}, "J"); });
}
const std::string& clearScreenCode() {
  return once([] { return csi({2}, "J"); });
}
const std::string& clearFromCursorToLineEndCode() {
  return once([] { return csi({0}, "K"); });
}
const std::string& clearFromCursorToLineBeginningCode() {
  return once([] { return csi({1}, "K"); });
}
const std::string& clearLineCode() {
  return once([] { return csi({2}, "K"); });
}

std::string scrollPageUpCode(Int n) { return countCode(n, "S"); }
std::string scrollPageDownCode(Int n) { return countCode(n, "T"); }

const std::string& useAlternateScreenBufferCode() {
  // The "?" marks a private mode and cannot be a numeric parameter, so the whole "?1049h" is
  // passed as final characters.
  return once([] { return csi({}, "?1049h"); });
}
const std::string& useNormalScreenBufferCode() {
  return once([] { return csi({}, "?1049l"); });
}
const std::string& hideCursorCode() {
  return once([] { return csi({}, "?25l"); });
}
const std::string& showCursorCode() {
  return once([] { return csi({}, "?25h"); });
}

const std::string& reportLayerColorCode(ConsoleLayer layer) {
  if (layer == Foreground) return once([] { return std::string("\033]10;?\033\\"); });
  return once([] { return std::string("\033]11;?\033\\"); });
}

std::string setTitleCode(std::string_view title) {
  std::string out = "\033]0;";
  // isPrint replaces the control-character test used for the other texts; the lambda captures
  // nothing, so it converts to the plain function pointer the filter takes.
  detail::appendKept(out, title, [](char32_t c) { return Data::Char::isPrint(c); });
  out += "\033\\";
  return out;
}

std::string hyperlinkWithParamsCode(std::initializer_list<std::pair<std::string_view, std::string_view>> params,
                                    std::string_view uri, std::string_view text) {
  return hyperlinkWithParamsCode<decltype(params)&>(params, uri, text);
}

std::string hyperlinkCode(std::string_view uri, std::string_view text) {
  return hyperlinkWithParamsCode({}, uri, text);
}

std::string hyperlinkWithIdCode(std::string_view linkId, std::string_view uri, std::string_view text) {
  return hyperlinkWithParamsCode({{"id", linkId}}, uri, text);
}

}  // namespace System::Console::ANSI::Codes

}  // namespace tarnik
