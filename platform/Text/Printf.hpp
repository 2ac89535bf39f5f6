#pragma once
// Formatted printing of string arguments.
//
// `printf(format, args...)` gives the formatted text. Each conversion starts
// with '%', then optional flags ('-' left-adjusts, '0' pads with zeros, '+'
// and ' ' ask for a sign, '#' the alternate form), a width and a precision
// ('.' and digits); what follows is parsed by the argument itself
// (`PrintfArg<T>::parseFormat`), which gives the conversion character and the
// rest of the format. "%%" is a single '%'.
//
// `PrintfArg<T>` is the interface: `formatArg(x)` gives the `FieldFormatter`
// that writes x for a parsed conversion, and `parseFormat(x, format)` reads
// the length modifiers and the conversion character; its default reads the
// standard modifiers "hh", "h", "l", "ll" and "L".
//
// Failures raise `ErrorCall`: a format that ends inside a conversion
// (`errorShortFormat`), a conversion the argument cannot write
// (`errorBadFormat`), too few or too many arguments.

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Data/Int.hpp>
#include <Data/List.hpp>

namespace tarnik {

namespace Text::Printf {

using Data::Int::Int;

enum class FormatAdjustment { LeftAdjust, ZeroPad };
enum class FormatSign { SignPlus, SignSpace };

struct FieldFormat {
  std::optional<Int> fmtWidth;
  std::optional<Int> fmtPrecision;
  std::optional<FormatAdjustment> fmtAdjust;
  std::optional<FormatSign> fmtSign;
  bool fmtAlternate = false;
  std::string fmtModifiers;
  char32_t fmtChar = 0;
};

struct FormatParse {
  std::string fpModifiers;
  char32_t fpChar;
  std::u32string_view fpRest;
};

// Appends the argument's text for one conversion.
using FieldFormatter = std::function<void(const FieldFormat&, std::u32string& out)>;

[[noreturn]] void errorShortFormat();
[[noreturn]] void errorBadFormat(char32_t c);
[[noreturn]] void errorMissingArgument();
[[noreturn]] void errorTooManyArguments();

FormatParse defaultParseFormat(std::u32string_view format);

// "%s" and "%v": the characters, cut to the precision and padded with spaces
// to the width (on the right when left-adjusted).
FieldFormatter formatString(std::u32string chars);

template <class T>
struct PrintfArg;

template <class T>
struct PrintfArgDefaults {
  static FormatParse parseFormat(const T&, std::u32string_view format) { return defaultParseFormat(format); }
};

template <class T>
concept IsPrintfArg = requires(const T& x, std::u32string_view format) {
  { PrintfArg<T>::formatArg(x) } -> std::convertible_to<FieldFormatter>;
  { PrintfArg<T>::parseFormat(x, format) } -> std::convertible_to<FormatParse>;
};

template <>
struct PrintfArg<std::u32string> : PrintfArgDefaults<std::u32string> {
  static FieldFormatter formatArg(const std::u32string& s) { return formatString(s); }
};

// UTF-8 text.
template <>
struct PrintfArg<std::string> : PrintfArgDefaults<std::string> {
  static FieldFormatter formatArg(const std::string& s);
};

template <>
struct PrintfArg<Data::List::List<char32_t>> : PrintfArgDefaults<Data::List::List<char32_t>> {
  static FieldFormatter formatArg(const Data::List::List<char32_t>& s) {
    auto chars = Data::List::toVector(s);
    return formatString(std::u32string(chars.begin(), chars.end()));
  }
};

// One argument, as the formatting loop sees it.
struct FormatArgument {
  std::function<FormatParse(std::u32string_view)> parse;
  std::function<FieldFormatter()> formatter;
};

std::string formatWith(std::string_view format, const std::vector<FormatArgument>& arguments);

// The formatted text, as UTF-8.
template <IsPrintfArg... Args>
std::string printf(std::string_view format, const Args&... args) {
  std::vector<FormatArgument> arguments{
      FormatArgument{[&args](std::u32string_view f) { return PrintfArg<Args>::parseFormat(args, f); },
                     [&args] { return PrintfArg<Args>::formatArg(args); }}...};
  return formatWith(format, arguments);
}

}  // namespace Text::Printf

}  // namespace tarnik
