#pragma once
// The vocabulary of terminal styling: the select-graphic-rendition command
// `SGR`, the six enumerations its variants carry, and the xterm 256-colour
// palette indices.
//
// Each enumeration is a scoped enum whose underlying value is the variant's
// index (its position in declaration order); the variant names are also
// brought into this namespace (`Types::Red` and `Color::Red` are the same).
// Comparisons, bounds, enumeration and array indexing go by the indices (the
// platform's equality and ordering instances come from the C++ operators). Text forms write a
// variant's name; a command is written as its variant applied to its fields.
// The readers take those forms back, inside any number of parentheses and
// with white space before every lexeme.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <Data/Colour.hpp>
#include <Data/Enum.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>
#include <Data/Word.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace System::Console::ANSI::Types {

using Data::Int::Int;
using Data::Word::Word8;

enum class Color : std::uint8_t { Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };
enum class ColorIntensity : std::uint8_t { Dull, Vivid };
enum class ConsoleLayer : std::uint8_t { Foreground, Background };
enum class BlinkSpeed : std::uint8_t { SlowBlink, RapidBlink, NoBlink };
enum class Underlining : std::uint8_t { SingleUnderline, DoubleUnderline, NoUnderline };
enum class ConsoleIntensity : std::uint8_t { BoldIntensity, FaintIntensity, NormalIntensity };

namespace detail {

// The variant names of each enumeration in declaration order, with the
// source position its enumeration errors record.
template <class T>
struct StyleEnum;
template <>
struct StyleEnum<Color> {
  static constexpr std::string_view typeName = "Color";
  static constexpr std::array<std::string_view, 8> names = {"Black", "Red",     "Green", "Yellow",
                                                            "Blue",  "Magenta", "Cyan",  "White"};
  static constexpr std::int64_t line = 53, startColumn = 22, endColumn = 26;
};
template <>
struct StyleEnum<ColorIntensity> {
  static constexpr std::string_view typeName = "ColorIntensity";
  static constexpr std::array<std::string_view, 2> names = {"Dull", "Vivid"};
  static constexpr std::int64_t line = 59, startColumn = 26, endColumn = 30;
};
template <>
struct StyleEnum<ConsoleLayer> {
  static constexpr std::string_view typeName = "ConsoleLayer";
  static constexpr std::array<std::string_view, 2> names = {"Foreground", "Background"};
  static constexpr std::int64_t line = 65, startColumn = 26, endColumn = 30;
};
template <>
struct StyleEnum<BlinkSpeed> {
  static constexpr std::string_view typeName = "BlinkSpeed";
  static constexpr std::array<std::string_view, 3> names = {"SlowBlink", "RapidBlink", "NoBlink"};
  static constexpr std::int64_t line = 72, startColumn = 26, endColumn = 30;
};
template <>
struct StyleEnum<Underlining> {
  static constexpr std::string_view typeName = "Underlining";
  static constexpr std::array<std::string_view, 3> names = {"SingleUnderline", "DoubleUnderline", "NoUnderline"};
  static constexpr std::int64_t line = 80, startColumn = 26, endColumn = 30;
};
template <>
struct StyleEnum<ConsoleIntensity> {
  static constexpr std::string_view typeName = "ConsoleIntensity";
  static constexpr std::array<std::string_view, 3> names = {"BoldIntensity", "FaintIntensity", "NormalIntensity"};
  static constexpr std::int64_t line = 90, startColumn = 26, endColumn = 30;
};

template <class T>
concept IsStyleEnum = requires { StyleEnum<T>::names; };

template <IsStyleEnum T>
constexpr Int ordinal(T x) noexcept {
  return static_cast<Int>(x);
}
template <IsStyleEnum T>
constexpr Int lastIndex = static_cast<Int>(StyleEnum<T>::names.size()) - 1;

// The variants at a, a + step, a + 2 step, ... while the index has not
// passed `limit` (every index in 0..L), one cell at a time as it is read.
template <IsStyleEnum T>
Data::List::List<T> progression(Int a, Int step, Int limit) {
  return Data::List::unfoldr(
      [step, limit](Int i) -> std::optional<std::pair<T, Int>> {
        if (step >= 0 ? i > limit : i < limit) return std::nullopt;
        return std::pair<T, Int>(static_cast<T>(i), i + step);
      },
      a);
}

// One identifier lexeme equal to one of the names, at every precedence.
Text::Read::ReadPrec<Int> readName(const std::string_view* names, std::size_t count);

[[noreturn]] void indexError();
[[noreturn]] void toEnumError(std::string_view typeName, Int n, Int last, std::int64_t line, std::int64_t startColumn,
                              std::int64_t endColumn);
[[noreturn]] void succError(std::string_view typeName, std::int64_t line, std::int64_t startColumn,
                            std::int64_t endColumn);
[[noreturn]] void predError(std::string_view typeName, std::int64_t line, std::int64_t startColumn,
                            std::int64_t endColumn);

}  // namespace detail

// Array indexing over the bounds (lower, upper), by index.
template <detail::IsStyleEnum T>
Data::List::List<T> range(const std::pair<T, T>& bounds) {
  return detail::progression<T>(detail::ordinal(bounds.first), 1, detail::ordinal(bounds.second));
}
template <detail::IsStyleEnum T>
bool inRange(const std::pair<T, T>& bounds, T i) noexcept {
  return bounds.first <= i && i <= bounds.second;
}
// The offset of i from the lower bound; raises the array-index error when i
// lies outside the bounds.
template <detail::IsStyleEnum T>
Int index(const std::pair<T, T>& bounds, T i) {
  if (!inRange(bounds, i)) detail::indexError();
  return detail::ordinal(i) - detail::ordinal(bounds.first);
}
// The offset without a check: negative before the lower bound, past the
// range after the upper one.
template <detail::IsStyleEnum T>
Int unsafeIndex(const std::pair<T, T>& bounds, T i) noexcept {
  return detail::ordinal(i) - detail::ordinal(bounds.first);
}
template <detail::IsStyleEnum T>
Int rangeSize(const std::pair<T, T>& bounds) noexcept {
  if (bounds.second < bounds.first) return 0;
  return detail::ordinal(bounds.second) - detail::ordinal(bounds.first) + 1;
}
// upper - lower + 1 without a check: 0 or negative for empty bounds.
template <detail::IsStyleEnum T>
Int unsafeRangeSize(const std::pair<T, T>& bounds) noexcept {
  return detail::ordinal(bounds.second) - detail::ordinal(bounds.first) + 1;
}

// The variants of `SGR`, each with its fields in declaration order. A field
// is a plain value: a command never holds a deferred field.
struct Reset {
  bool operator==(const Reset&) const = default;
};
struct SetConsoleIntensity {
  ConsoleIntensity intensity;
  bool operator==(const SetConsoleIntensity&) const = default;
};
struct SetItalicized {
  bool on;
  bool operator==(const SetItalicized&) const = default;
};
struct SetUnderlining {
  Underlining underlining;
  bool operator==(const SetUnderlining&) const = default;
};
struct SetBlinkSpeed {
  BlinkSpeed speed;
  bool operator==(const SetBlinkSpeed&) const = default;
};
struct SetVisible {
  bool visible;
  bool operator==(const SetVisible&) const = default;
};
struct SetSwapForegroundBackground {
  bool swapped;
  bool operator==(const SetSwapForegroundBackground&) const = default;
};
struct SetColor {
  ConsoleLayer layer;
  ColorIntensity intensity;
  Color colour;
  bool operator==(const SetColor&) const = default;
};
struct SetRGBColor {
  ConsoleLayer layer;
  Data::Colour::Colour colour;
  // The colour compares channel by channel as floats: a channel that is not
  // a number makes the command unequal to itself.
  bool operator==(const SetRGBColor&) const = default;
};
struct SetPaletteColor {
  ConsoleLayer layer;
  Word8 index;
  bool operator==(const SetPaletteColor&) const = default;
};
struct SetDefaultColor {
  ConsoleLayer layer;
  bool operator==(const SetDefaultColor&) const = default;
};

// A select-graphic-rendition command: one of the eleven variants above,
// built from any of them. Equal when the same variant with equal fields.
class SGR {
 public:
  using Variant = std::variant<Reset, SetConsoleIntensity, SetItalicized, SetUnderlining, SetBlinkSpeed, SetVisible,
                               SetSwapForegroundBackground, SetColor, SetRGBColor, SetPaletteColor, SetDefaultColor>;
  template <class V>
  static constexpr bool IsVariant = []<std::size_t... I>(std::index_sequence<I...>) {
    return (std::is_same_v<V, std::variant_alternative_t<I, Variant>> || ...);
  }(std::make_index_sequence<std::variant_size_v<Variant>>());

  template <class V>
    requires IsVariant<V>
  SGR(V v) noexcept : v_(std::move(v)) {}

  const Variant& variant() const noexcept { return v_; }
  template <class F>
  decltype(auto) match(F&& f) const {
    return std::visit(std::forward<F>(f), v_);
  }
  template <class V>
  bool is() const noexcept {
    return std::holds_alternative<V>(v_);
  }
  template <class V>
  const V* get() const noexcept {
    return std::get_if<V>(&v_);
  }

  bool operator==(const SGR&) const = default;

 private:
  Variant v_;
};

// Palette indices of the xterm 256-colour palette.
// 16 + 36r + 6g + b for components 0 to 5 (r first); raises otherwise.
Word8 xterm6LevelRGB(Int r, Int g, Int b);
// 232 + y for a gray level y of 0 to 23; raises otherwise.
Word8 xterm24LevelGray(Int y);
// The colour's index (0 to 7) when dull, plus 8 when vivid.
Word8 xtermSystem(ColorIntensity intensity, Color colour) noexcept;

}  // namespace System::Console::ANSI::Types

namespace Data::Enum {

// The first and the last variant.
template <System::Console::ANSI::Types::detail::IsStyleEnum T>
struct Bounded<T> {
  static T minBound() { return static_cast<T>(0); }
  static T maxBound() { return static_cast<T>(System::Console::ANSI::Types::detail::lastIndex<T>); }
};

// Stepping through the variants by index. `succ` of the last variant, `pred`
// of the first and `toEnum` outside 0..L raise with the type's own texts and
// call site; the enumerations end at the first or last variant.
template <System::Console::ANSI::Types::detail::IsStyleEnum T>
struct Enum<T> : BoundedEnumDefaults<T> {
  using Info = System::Console::ANSI::Types::detail::StyleEnum<T>;
  static T succ(T x) {
    Int i = fromEnum(x);
    if (i == System::Console::ANSI::Types::detail::lastIndex<T>)
      System::Console::ANSI::Types::detail::succError(Info::typeName, Info::line, Info::startColumn, Info::endColumn);
    return static_cast<T>(i + 1);
  }
  static T pred(T x) {
    Int i = fromEnum(x);
    if (i == 0)
      System::Console::ANSI::Types::detail::predError(Info::typeName, Info::line, Info::startColumn, Info::endColumn);
    return static_cast<T>(i - 1);
  }
  static T toEnum(Int n) {
    constexpr Int last = System::Console::ANSI::Types::detail::lastIndex<T>;
    if (n < 0 || n > last)
      System::Console::ANSI::Types::detail::toEnumError(Info::typeName, n, last, Info::line, Info::startColumn,
                                                        Info::endColumn);
    return static_cast<T>(n);
  }
  static Int fromEnum(T x) { return System::Console::ANSI::Types::detail::ordinal(x); }
};

}  // namespace Data::Enum

namespace Text::Show {

// An enumeration value is its name, at every precedence.
template <System::Console::ANSI::Types::detail::IsStyleEnum T>
struct Show<T> : ShowDefaults<T> {
  static void showsPrec(Int, T x, std::string& out) {
    out += System::Console::ANSI::Types::detail::StyleEnum<T>::names[static_cast<std::size_t>(x)];
  }
};

// "Reset" at every precedence; any other command as its variant's name
// followed by its fields at precedence 11, in parentheses at precedence 11
// or more.
template <>
struct Show<System::Console::ANSI::Types::SGR> : ShowDefaults<System::Console::ANSI::Types::SGR> {
  static void showsPrec(Int d, const System::Console::ANSI::Types::SGR& x, std::string& out);
};

}  // namespace Text::Show

namespace Text::Read {

// An enumeration value is its name, at every precedence, inside any number
// of parentheses.
template <System::Console::ANSI::Types::detail::IsStyleEnum T>
struct Read<T> : ReadDefaults<T> {
  static ReadPrec<T> readPrec() {
    return Data::Lazy::once([] {
      using Info = System::Console::ANSI::Types::detail::StyleEnum<T>;
      return ParserCombinators::ReadPrec::fmap(
          [](Int i) { return static_cast<T>(i); },
          System::Console::ANSI::Types::detail::readName(Info::names.data(), Info::names.size()));
    });
  }
};

// "Reset" at every precedence; a command with fields at precedence 10 or
// less, its fields read at 11. The palette index keeps the low 8 bits of the
// integer read.
template <>
struct Read<System::Console::ANSI::Types::SGR> : ReadDefaults<System::Console::ANSI::Types::SGR> {
  static ReadPrec<System::Console::ANSI::Types::SGR> readPrec();
};

}  // namespace Text::Read

}  // namespace tarnik
