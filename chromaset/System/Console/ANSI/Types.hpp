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
// with white space before every lexeme. Those instances are the platform's,
// derived from the descriptions (`describe`) below.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <Data/Colour.hpp>
#include <Data/Derive.hpp>
#include <Data/Enum.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>
#include <Data/Typeable.hpp>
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

// Each enumeration's names in declaration order, with the call site its
// enumeration errors record: the platform derives the enumerations' text
// forms, readers, bounds, enumeration and hashing from these.
constexpr Data::Derive::Site enumSite(std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  return {"chromaset-0.1.0-3f9c2a7e", "System.Console.ANSI.Types", "src/System/Console/ANSI/Types", line, startColumn,
          endColumn};
}
constexpr auto describe(std::type_identity<Color>) {
  return Data::Derive::enumeration("Color", {"Black", "Red", "Green", "Yellow", "Blue", "Magenta", "Cyan", "White"})
      .raisedAt(enumSite(53, 22, 26));
}
constexpr auto describe(std::type_identity<ColorIntensity>) {
  return Data::Derive::enumeration("ColorIntensity", {"Dull", "Vivid"}).raisedAt(enumSite(59, 26, 30));
}
constexpr auto describe(std::type_identity<ConsoleLayer>) {
  return Data::Derive::enumeration("ConsoleLayer", {"Foreground", "Background"}).raisedAt(enumSite(65, 26, 30));
}
constexpr auto describe(std::type_identity<BlinkSpeed>) {
  return Data::Derive::enumeration("BlinkSpeed", {"SlowBlink", "RapidBlink", "NoBlink"}).raisedAt(enumSite(72, 26, 30));
}
constexpr auto describe(std::type_identity<Underlining>) {
  return Data::Derive::enumeration("Underlining", {"SingleUnderline", "DoubleUnderline", "NoUnderline"})
      .raisedAt(enumSite(80, 26, 30));
}
constexpr auto describe(std::type_identity<ConsoleIntensity>) {
  return Data::Derive::enumeration("ConsoleIntensity", {"BoldIntensity", "FaintIntensity", "NormalIntensity"})
      .raisedAt(enumSite(90, 26, 30));
}

namespace detail {

template <class T>
concept IsStyleEnum = Data::Derive::DescribedEnumeration<T>;

using Data::Derive::lastIndex;
using Data::Derive::ordinal;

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

[[noreturn]] void indexError();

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
  if (!Types::inRange(bounds, i)) detail::indexError();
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

// "Reset" at every precedence; any other command as its variant's name
// followed by its fields at precedence 11, in parentheses at precedence 11
// or more. The readers take those forms back (the palette index keeps the
// low 8 bits of the integer read).
constexpr auto describe(std::type_identity<Reset>) { return Data::Derive::constructor<Reset>("Reset"); }
constexpr auto describe(std::type_identity<SetConsoleIntensity>) {
  return Data::Derive::constructor("SetConsoleIntensity", &SetConsoleIntensity::intensity);
}
constexpr auto describe(std::type_identity<SetItalicized>) {
  return Data::Derive::constructor("SetItalicized", &SetItalicized::on);
}
constexpr auto describe(std::type_identity<SetUnderlining>) {
  return Data::Derive::constructor("SetUnderlining", &SetUnderlining::underlining);
}
constexpr auto describe(std::type_identity<SetBlinkSpeed>) {
  return Data::Derive::constructor("SetBlinkSpeed", &SetBlinkSpeed::speed);
}
constexpr auto describe(std::type_identity<SetVisible>) {
  return Data::Derive::constructor("SetVisible", &SetVisible::visible);
}
constexpr auto describe(std::type_identity<SetSwapForegroundBackground>) {
  return Data::Derive::constructor("SetSwapForegroundBackground", &SetSwapForegroundBackground::swapped);
}
constexpr auto describe(std::type_identity<SetColor>) {
  return Data::Derive::constructor("SetColor", &SetColor::layer, &SetColor::intensity, &SetColor::colour);
}
constexpr auto describe(std::type_identity<SetRGBColor>) {
  return Data::Derive::constructor("SetRGBColor", &SetRGBColor::layer, &SetRGBColor::colour);
}
constexpr auto describe(std::type_identity<SetPaletteColor>) {
  return Data::Derive::constructor("SetPaletteColor", &SetPaletteColor::layer, &SetPaletteColor::index);
}
constexpr auto describe(std::type_identity<SetDefaultColor>) {
  return Data::Derive::constructor("SetDefaultColor", &SetDefaultColor::layer);
}
constexpr auto describe(std::type_identity<SGR>) { return Data::Derive::alternatives(&SGR::variant); }

// Palette indices of the xterm 256-colour palette.
// 16 + 36r + 6g + b for components 0 to 5 (r first); raises otherwise.
Word8 xterm6LevelRGB(Int r, Int g, Int b);
// 232 + y for a gray level y of 0 to 23; raises otherwise.
Word8 xterm24LevelGray(Int y);
// The colour's index (0 to 7) when dull, plus 8 when vivid.
Word8 xtermSystem(ColorIntensity intensity, Color colour) noexcept;

}  // namespace System::Console::ANSI::Types

// The six enumerations' type-reflection records: name, module, package.
namespace Data::Typeable {

template <class T>
  requires(std::is_same_v<T, System::Console::ANSI::Types::Color> ||
           std::is_same_v<T, System::Console::ANSI::Types::ColorIntensity> ||
           std::is_same_v<T, System::Console::ANSI::Types::ConsoleLayer> ||
           std::is_same_v<T, System::Console::ANSI::Types::BlinkSpeed> ||
           std::is_same_v<T, System::Console::ANSI::Types::Underlining> ||
           std::is_same_v<T, System::Console::ANSI::Types::ConsoleIntensity>)
struct Typeable<T> {
  static TypeRep typeRep() {
    return TypeRep(TyCon{"System.Console.ANSI.Types", std::string(describe(std::type_identity<T>()).typeName),
                         "chromaset-0.1.0-3f9c2a7e"});
  }
};

}  // namespace Data::Typeable

}  // namespace tarnik
