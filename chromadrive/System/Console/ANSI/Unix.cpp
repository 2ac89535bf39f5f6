/*
 * Writes the control sequences to a handle and, for cursor position, layer colour and terminal
 * size, reads the terminal's answer back from standard input. A query switches off input buffering
 * and echo, discards pending input, sends and flushes the request, collects the report under a
 * time limit, restores the input settings and then parses the text. A missing or malformed report
 * ends as an empty optional, while input and output errors pass on as exceptions. Requests go to
 * the given handle but answers are read from standard input, so both must belong to the same
 * terminal.
 */
#include <System/Console/ANSI/Unix.hpp>

#include <Control/Exception.hpp>
#include <Data/Int.hpp>
#include <Data/Utf8.hpp>
#include <System/Environment.hpp>

#include <chrono>

namespace tarnik {

namespace System::Console::ANSI::Unix {

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

using namespace Codes;
using namespace System::IO;
using Data::Word::Word16;
using System::Environment::lookupEnv;

// These functions put the sequence on the handle and do not flush, so on a buffered handle the
// effect may show only later. A relative move or scroll by 0 passes an empty string.
void hCursorUp(const Handle& h, Int n) { hPutStr(h, cursorUpCode(n)); }
void hCursorDown(const Handle& h, Int n) { hPutStr(h, cursorDownCode(n)); }
void hCursorForward(const Handle& h, Int n) { hPutStr(h, cursorForwardCode(n)); }
void hCursorBackward(const Handle& h, Int n) { hPutStr(h, cursorBackwardCode(n)); }
void hCursorDownLine(const Handle& h, Int n) { hPutStr(h, cursorDownLineCode(n)); }
void hCursorUpLine(const Handle& h, Int n) { hPutStr(h, cursorUpLineCode(n)); }
void hSetCursorColumn(const Handle& h, Int n) { hPutStr(h, setCursorColumnCode(n)); }
void hSetCursorPosition(const Handle& h, Int row, Int column) { hPutStr(h, setCursorPositionCode(row, column)); }
void hSaveCursor(const Handle& h) { hPutStr(h, saveCursorCode()); }
void hRestoreCursor(const Handle& h) { hPutStr(h, restoreCursorCode()); }
void hReportCursorPosition(const Handle& h) { hPutStr(h, reportCursorPositionCode()); }
void hClearFromCursorToScreenEnd(const Handle& h) { hPutStr(h, clearFromCursorToScreenEndCode()); }
void hClearFromCursorToScreenBeginning(const Handle& h) { hPutStr(h, clearFromCursorToScreenBeginningCode()); }
void hClearScreen(const Handle& h) { hPutStr(h, clearScreenCode()); }
void hClearFromCursorToLineEnd(const Handle& h) { hPutStr(h, clearFromCursorToLineEndCode()); }
void hClearFromCursorToLineBeginning(const Handle& h) { hPutStr(h, clearFromCursorToLineBeginningCode()); }
void hClearLine(const Handle& h) { hPutStr(h, clearLineCode()); }
void hScrollPageUp(const Handle& h, Int n) { hPutStr(h, scrollPageUpCode(n)); }
void hScrollPageDown(const Handle& h, Int n) { hPutStr(h, scrollPageDownCode(n)); }
void hUseAlternateScreenBuffer(const Handle& h) { hPutStr(h, useAlternateScreenBufferCode()); }
void hUseNormalScreenBuffer(const Handle& h) { hPutStr(h, useNormalScreenBufferCode()); }
void hReportLayerColor(const Handle& h, ConsoleLayer layer) { hPutStr(h, reportLayerColorCode(layer)); }
void hSetSGR(const Handle& h, std::initializer_list<SGR> sgrs) { hPutStr(h, setSGRCode(sgrs)); }
void hHideCursor(const Handle& h) { hPutStr(h, hideCursorCode()); }
void hShowCursor(const Handle& h) { hPutStr(h, showCursorCode()); }
void hHyperlinkWithParams(const Handle& h, std::initializer_list<std::pair<std::string_view, std::string_view>> params,
                          std::string_view uri, std::string_view text) {
  hPutStr(h, hyperlinkWithParamsCode(params, uri, text));
}
void hHyperlinkWithId(const Handle& h, std::string_view linkId, std::string_view uri, std::string_view text) {
  hHyperlinkWithParams(h, {{"id", linkId}}, uri, text);
}
void hHyperlink(const Handle& h, std::string_view uri, std::string_view text) { hPutStr(h, hyperlinkCode(uri, text)); }
void hSetTitle(const Handle& h, std::string_view title) { hPutStr(h, setTitleCode(title)); }

// The forms without a handle look up standard output on each call and forward to the handle
// versions, so a change of behaviour belongs in the latter.
void cursorUp(Int n) { hCursorUp(stdout_(), n); }
void cursorDown(Int n) { hCursorDown(stdout_(), n); }
void cursorForward(Int n) { hCursorForward(stdout_(), n); }
void cursorBackward(Int n) { hCursorBackward(stdout_(), n); }
void cursorDownLine(Int n) { hCursorDownLine(stdout_(), n); }
void cursorUpLine(Int n) { hCursorUpLine(stdout_(), n); }
void setCursorColumn(Int n) { hSetCursorColumn(stdout_(), n); }
void setCursorPosition(Int row, Int column) { hSetCursorPosition(stdout_(), row, column); }
void saveCursor() { hSaveCursor(stdout_()); }
void restoreCursor() { hRestoreCursor(stdout_()); }
void reportCursorPosition() { hReportCursorPosition(stdout_()); }
void clearFromCursorToScreenEnd() { hClearFromCursorToScreenEnd(stdout_()); }
void clearFromCursorToScreenBeginning() { hClearFromCursorToScreenBeginning(stdout_()); }
void clearScreen() { hClearScreen(stdout_()); }
void clearFromCursorToLineEnd() { hClearFromCursorToLineEnd(stdout_()); }
void clearFromCursorToLineBeginning() { hClearFromCursorToLineBeginning(stdout_()); }
void clearLine() { hClearLine(stdout_()); }
void scrollPageUp(Int n) { hScrollPageUp(stdout_(), n); }
void scrollPageDown(Int n) { hScrollPageDown(stdout_(), n); }
void useAlternateScreenBuffer() { hUseAlternateScreenBuffer(stdout_()); }
void useNormalScreenBuffer() { hUseNormalScreenBuffer(stdout_()); }
void reportLayerColor(ConsoleLayer layer) { hReportLayerColor(stdout_(), layer); }
void setSGR(std::initializer_list<SGR> sgrs) { hSetSGR(stdout_(), sgrs); }
void hideCursor() { hHideCursor(stdout_()); }
void showCursor() { hShowCursor(stdout_()); }
void hyperlinkWithParams(std::initializer_list<std::pair<std::string_view, std::string_view>> params,
                         std::string_view uri, std::string_view text) {
  hHyperlinkWithParams(stdout_(), params, uri, text);
}
void hyperlinkWithId(std::string_view linkId, std::string_view uri, std::string_view text) {
  hHyperlinkWithId(stdout_(), linkId, uri, text);
}
void hyperlink(std::string_view uri, std::string_view text) { hHyperlink(stdout_(), uri, text); }
void setTitle(std::string_view title) { hSetTitle(stdout_(), title); }

bool hSupportsANSI(const Handle& h) {
  bool terminal = hIsTerminalDevice(h);
  auto term = lookupEnv("TERM");
  // An unset TERM is different from "dumb", so a terminal device without TERM counts as supporting
  // the sequences.
  return terminal && term != "dumb";
}

std::optional<bool> hSupportsANSIWithoutEmulation(const Handle& h) {
  bool writable = hIsWritable(h);
  bool ansi = hSupportsANSI(h);
  // The result holds a value in every case here; the optional is part of the interface, and an
  // unwritable handle gives false rather than none.
  return writable && ansi;
}

bool hSupportsANSIColor(const Handle& h) {
  bool ansi = hSupportsANSI(h);
  auto insideEmacs = lookupEnv("INSIDE_EMACS");
  auto term = lookupEnv("TERM");
  // The second case accepts a "dumb" TERM inside Emacs, even when the handle is not a terminal
  // device, so colour can be supported where hSupportsANSI says no.
  return ansi || (insideEmacs.has_value() && term == "dumb");
}

namespace {

// Half a second for the whole report, not for each character.
constexpr std::chrono::microseconds kReportTimeLimit{500000};
// Far beyond any real report; keeps a terminal that never stops sending
// from growing the report without end.
constexpr std::size_t kReportBound = 1024;

// Reads the characters of standard input one at a time until a deadline.
class ReportReader {
 public:
  // The deadline is fixed here, so create the reader only after the request has been flushed;
  // otherwise sending would use up part of the time. The steady clock keeps changes of the system
  // time from moving it.
  ReportReader() : deadline_(std::chrono::steady_clock::now() + kReportTimeLimit) {}

  // The next character, or none when the time limit or the bound passed.
  std::optional<char32_t> next() {
    if (count_ == kReportBound) return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline_ - std::chrono::steady_clock::now());
    // The wait gets only the time still left, so characters trickling in cannot stretch the total,
    // and it is not called once that time is used up.
    if (left.count() <= 0 || !hWaitForInput(stdin_(), left)) return std::nullopt;
    char32_t c = hGetChar(stdin_());
    ++count_;
    Data::Utf8::append(report_, c);
    return c;
  }
  // Moves the text out, so a reader is finished after this call.
  std::string take() { return std::move(report_); }

 private:
  std::chrono::steady_clock::time_point deadline_;
  // Counts characters, not bytes; as UTF-8 the report can reach four times the bound, 4096 bytes.
  std::size_t count_ = 0;
  std::string report_;
};

// Returns the full report including start and terminator, such as "\033[12;40R" for start "\033["
// and terminator "R". If the start does not match, it returns what was read up to and including
// the differing character, which the parsers then reject. If time or the bound runs out, the
// partial text is dropped and the result is empty.
std::string readReport(std::string_view start, std::span<const std::string> terminators) {
  // The first character of each terminating sequence with the rest of it.
  std::vector<std::u32string> table;
  for (const std::string& t : terminators) {
    // Empty terminators are left out because the search looks at t[0], which for an empty string
    // is the null character and would match one in the input.
    if (!t.empty()) table.push_back(Data::Utf8::codePoints(t));
  }
  ReportReader reader;
  for (char32_t expected : Data::Utf8::codePoints(start)) {
    auto c = reader.next();
    if (!c) return {};
    if (*c != expected) return reader.take();
  }
  for (;;) {
    auto c = reader.next();
    if (!c) return {};
    const std::u32string* entry = nullptr;
    for (const std::u32string& t : table) {
      // The first entry with this first character is the one followed, so the order of terminators
      // matters when two of them begin alike.
      if (t[0] == *c) {
        entry = &t;
        break;
      }
    }
    // An ordinary character of the report; the reader has already recorded it, so nothing has to
    // be stored here.
    if (entry == nullptr) continue;
    bool matched = true;
    // Starts at 1 because the first character has matched. A terminator of one character, such as
    // "\a", skips the loop and counts as matched at once.
    for (std::size_t k = 1; k < entry->size(); ++k) {
      auto d = reader.next();
      if (!d) return {};
      if (*d != (*entry)[k]) {
        matched = false;
        break;
      }
    }
    if (matched) return reader.take();
  }
}

// Runs the exchange of one report with standard input's buffering and echo
// switched off, restoring both however it ends. When restoring after a
// failure fails too, the first failure is the one that goes on.
template <class Exchange>
std::string withQuietInput(Exchange exchange) {
  const Handle& in = stdin_();
  // Read before the try block, since there is nothing to restore if this call fails.
  BufferMode buffering = hGetBuffering(in);
  std::string report;
  try {
    hSetBuffering(in, NoBuffering{});
    // Asked after buffering was changed, but still inside the outer try, so a failure here puts
    // the buffering back.
    bool echo = hGetEcho(in);
    try {
      hSetEcho(in, false);
      report = exchange();
    } catch (...) {
      try {
        hSetEcho(in, echo);
      } catch (const Control::Exception::IOError&) {
      }
      throw;
    }
    // Outside the inner try, so a failure here is not answered by setting echo again; the outer
    // handler still restores the buffering.
    hSetEcho(in, echo);
  } catch (...) {
    try {
      hSetBuffering(in, buffering);
    } catch (const Control::Exception::IOError&) {
    }
    throw;
  }
  // Placed after the try block so that a failure reaches the caller directly instead of triggering
  // a second attempt.
  hSetBuffering(in, buffering);
  return report;
}

// Discards type-ahead so that old key presses are not taken for the start of the report. That
// input is lost to the program.
void drainPendingInput() {
  while (hReady(stdin_())) hGetChar(stdin_());
}

// Sends a request and reads its report.
template <class Read>
std::string askTerminal(const Handle& h, const std::string& request, Read read) {
  return withQuietInput([&] {
    drainPendingInput();
    hPutStr(h, request);
    // Without the flush a buffered request could stay in the handle while the reader waits, and
    // the time limit would pass with no answer.
    hFlush(h);
    return read();
  });
}

// A run of decimal digits as an `Int`; none when empty or too large.
std::optional<Int> decimalRun(std::string_view& input) {
  std::size_t n = 0;
  Int value = 0;
  bool overflow = false;
  while (n < input.size() && input[n] >= '0' && input[n] <= '9') {
    auto m = Data::Int::mulOverflow(value, Int{10});
    auto a = Data::Int::addOverflow(m.value, Int{input[n] - '0'});
    // Once set, the flag stays set, because later digits can bring a wrapped value back into a
    // plausible range.
    overflow = overflow || m.overflow || a.overflow;
    value = a.value;
    ++n;
  }
  input.remove_prefix(n);
  if (n == 0 || overflow) return std::nullopt;
  return value;
}

// A run of hexadecimal digits: its value and its length.
std::pair<std::uint64_t, std::size_t> hexRun(std::string_view& input) {
  std::size_t n = 0;
  std::uint64_t value = 0;
  for (; n < input.size(); ++n) {
    char c = input[n];
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) break;
    // Only the first four digits enter the value, which keeps it within 16 bits, while n goes on
    // counting so that the caller can refuse a longer run.
    if (n < 4) value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  input.remove_prefix(n);
  return {value, n};
}

// Consumes the expected text only on a full match; otherwise `input` is untouched and an
// alternative can be tried at the same place.
bool literal(std::string_view& input, std::string_view expected) {
  if (!input.starts_with(expected)) return false;
  input.remove_prefix(expected.size());
  return true;
}

}  // namespace

std::string getReport(std::string_view start, std::span<const std::string> terminators) {
  // With no terminator the reader could never recognise an end, so this is refused before any
  // input is consumed.
  if (terminators.empty()) {
    Control::Exception::throwError("getReport requires a list of terminating sequences.",
                                   {{"error", "chromadrive-0.1.0-3f9c2a7e", "System.Console.ANSI.Unix",
                                     "src/System/Console/ANSI/Unix", 106, 18, 106, 23}});
  }
  return readReport(start, terminators);
}

std::string getReport(std::string_view start, std::initializer_list<std::string> terminators) {
  // The span points into the initializer list, whose strings live until the call has returned.
  return getReport(start, std::span<const std::string>(terminators.begin(), terminators.size()));
}

std::string getReportedCursorPosition() { return getReport("\033[", {"R"}); }

std::string getReportedLayerColor(ConsoleLayer layer) {
  // Both endings are listed since terminals may close the answer with BEL or with ESC backslash.
  return getReport(layer == Foreground ? "\033]10;rgb:" : "\033]11;rgb:", {"\a", "\033\\"});
}

// Reads "\033[12;40R" as row 12 and column 40, still counted from 1, and hands back whatever
// follows the "R" in `input`. Empty or overflowing numbers are refused in the last check, before
// either optional is dereferenced.
std::optional<Match<std::pair<Int, Int>>> cursorPosition(std::string_view input) {
  if (!literal(input, "\033[")) return std::nullopt;
  auto row = decimalRun(input);
  if (!literal(input, ";")) return std::nullopt;
  auto column = decimalRun(input);
  if (!literal(input, "R") || !row || !column) return std::nullopt;
  return Match<std::pair<Int, Int>>{{*row, *column}, input};
}

std::optional<Match<LayerColor>> layerColor(ConsoleLayer layer, std::string_view input) {
  if (!literal(input, layer == Foreground ? "\033]10;rgb:" : "\033]11;rgb:")) return std::nullopt;
  auto [red, redLength] = hexRun(input);
  if (!literal(input, "/")) return std::nullopt;
  auto [green, greenLength] = hexRun(input);
  if (!literal(input, "/")) return std::nullopt;
  auto [blue, blueLength] = hexRun(input);
  if (!literal(input, "\a") && !literal(input, "\033\\")) return std::nullopt;
  std::size_t length = redLength;
  // All three channels need the same number of digits, from 1 to 4. This also keeps the shift
  // below between 0 and 12 bits.
  if (length < 1 || length > 4 || greenLength != length || blueLength != length) return std::nullopt;
  // Moves the digits to the top of the 16-bit channel and fills with zeros: "f" becomes f000, "ff"
  // becomes ff00, and four digits stay as they are.
  auto scale = [length](std::uint64_t v) { return static_cast<Word16>(v << (4 * (4 - length))); };
  return Match<LayerColor>{{scale(red), scale(green), scale(blue)}, input};
}

std::optional<std::pair<Int, Int>> hGetCursorPosition(const Handle& h) {
  std::string report = askTerminal(h, reportCursorPositionCode(), getReportedCursorPosition);
  auto match = cursorPosition(report);
  if (!match) return std::nullopt;
  // The terminal counts from 1 and callers get 0-based numbers, matching what hSetCursorPosition
  // takes, so a result can be passed straight back to it.
  return std::pair<Int, Int>{match->value.first - 1, match->value.second - 1};
}

std::optional<std::pair<Int, Int>> getCursorPosition() { return hGetCursorPosition(stdout_()); }

std::optional<LayerColor> hGetLayerColor(const Handle& h, ConsoleLayer layer) {
  std::string report =
      askTerminal(h, reportLayerColorCode(layer), [layer] { return getReportedLayerColor(layer); });
  auto match = layerColor(layer, report);
  if (!match) return std::nullopt;
  return match->value;
}

std::optional<LayerColor> getLayerColor(ConsoleLayer layer) { return hGetLayerColor(stdout_(), layer); }

std::optional<std::pair<Int, Int>> hGetTerminalSize(const Handle& h) {
  hPutStr(h, saveCursorCode());
  // Aims far beyond the screen, so the terminal stops the cursor at its last row and column and
  // the position found there gives the size. The flush inside the query sends this move together
  // with the request.
  hPutStr(h, csi({10000, 10000}, "H"));
  auto position = hGetCursorPosition(h);
  // Comes before the test of the result so that the cursor also goes back when no valid report
  // arrived.
  hPutStr(h, restoreCursorCode());
  hFlush(h);
  if (!position) return std::nullopt;
  // Undoes the shift to 0-based numbers: a report of 24;80 arrives as 23 and 79 and gives 24 rows
  // and 80 columns.
  return std::pair<Int, Int>{position->first + 1, position->second + 1};
}

std::optional<std::pair<Int, Int>> getTerminalSize() { return hGetTerminalSize(stdout_()); }

}  // namespace System::Console::ANSI::Unix

}  // namespace tarnik
