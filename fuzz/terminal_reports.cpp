// The grammars of the terminal's answers (cursor position, layer colour),
// checked against a plain reading of each grammar.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <Check.hpp>
#include <System/Console/ANSI/Unix.hpp>

using namespace tarnik;
namespace U = System::Console::ANSI::Unix;
using System::Console::ANSI::Types::ConsoleLayer;
using Data::Int::Int;

namespace {

// On a mismatch s stays untouched, so a caller can try another prefix at the same place.
bool take(std::string_view& s, std::string_view prefix) {
  if (!s.starts_with(prefix)) return false;
  s.remove_prefix(prefix.size());
  return true;
}

std::optional<Int> decimal(std::string_view& s) {
  std::size_t n = 0;
  unsigned __int128 v = 0;
  bool big = false;
  for (; n < s.size() && s[n] >= '0' && s[n] <= '9'; ++n) {
    v = v * 10 + static_cast<unsigned>(s[n] - '0');
    // The bound is checked after each digit, so the next multiplication fits. Once it is passed,
    // big stays set and v restarts at 0, which keeps a very long run from overflowing while its
    // digits are still consumed. 9223372036854775807 is accepted, 9223372036854775808 is not.
    if (v > static_cast<unsigned __int128>(std::numeric_limits<Int>::max())) {
      big = true;
      v = 0;
    }
  }
  s.remove_prefix(n);
  if (n == 0 || big) return std::nullopt;
  return static_cast<Int>(v);
}

std::optional<U::Match<std::pair<Int, Int>>> cursor(std::string_view s) {
  if (!take(s, "\x1b[")) return std::nullopt;
  auto row = decimal(s);
  if (!take(s, ";")) return std::nullopt;
  auto column = decimal(s);
  // A missing or oversized number is refused only here, after the whole shape has matched. ESC
  // [12;40Rx gives {12, 40} with x as the rest.
  if (!take(s, "R") || !row || !column) return std::nullopt;
  return U::Match<std::pair<Int, Int>>{{*row, *column}, s};
}

// A run of hexadecimal digits: its value (scaled to 16 bits) and length.
std::pair<std::uint16_t, std::size_t> hex(std::string_view& s) {
  std::size_t n = 0;
  std::uint32_t v = 0;
  for (; n < s.size(); ++n) {
    char c = s[n];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) break;
    // Digits past the fourth are counted but not added: v stays within 16 bits, and the length
    // makes colour refuse the run.
    if (n < 4) v = v * 16 + static_cast<std::uint32_t>(d);
  }
  s.remove_prefix(n);
  // Short runs move to the top of the 16 bits: f becomes 0xf000 (shift 12), ff becomes 0xff00
  // (shift 8).
  if (n >= 1 && n <= 4) v <<= 4 * (4 - n);
  return {static_cast<std::uint16_t>(v), n};
}

std::optional<U::Match<U::LayerColor>> colour(ConsoleLayer layer, std::string_view s) {
  if (!take(s, layer == ConsoleLayer::Foreground ? "\x1b]10;rgb:" : "\x1b]11;rgb:")) return std::nullopt;
  auto [r, rn] = hex(s);
  if (!take(s, "/")) return std::nullopt;
  auto [g, gn] = hex(s);
  if (!take(s, "/")) return std::nullopt;
  auto [b, bn] = hex(s);
  if (!take(s, "\a") && !take(s, "\x1b\\")) return std::nullopt;
  // The three lengths must agree: ff/ff/f is refused though each run alone would do.
  if (rn < 1 || rn > 4 || gn != rn || bn != rn) return std::nullopt;
  return U::Match<U::LayerColor>{{r, g, b}, s};
}

template <class T>
void same(const std::optional<U::Match<T>>& a, const std::optional<U::Match<T>>& b) {
  FUZZ_CHECK(a.has_value() == b.has_value());
  // Comparing the data pointers demands that rest is the same stretch of the input, not merely
  // equal text.
  if (a) FUZZ_CHECK(a->value == b->value && a->rest.data() == b->rest.data() && a->rest.size() == b->rest.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::text(data, size);
  same(U::cursorPosition(s), cursor(s));
  for (ConsoleLayer layer : {ConsoleLayer::Foreground, ConsoleLayer::Background}) same(U::layerColor(layer, s), colour(layer, s));
  return 0;
}
