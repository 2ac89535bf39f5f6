#pragma once
// The vocabulary of terminal styling: the select-graphic-rendition command
// `SGR`, the six enumerations its variants carry, and the xterm 256-colour
// palette indices.
//
// Each enumeration is a scoped enum whose underlying value is the variant's
// index (its position in declaration order); the variant names are also
// brought into this namespace (`Types::Red` and `Color::Red` are the same).
// Comparisons are those of the indices.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

#include <Data/Colour.hpp>
#include <Data/Int.hpp>
#include <Data/Word.hpp>

namespace System::Console::ANSI::Types {

using Data::Int::Int;
using Data::Word::Word8;

enum class Color : std::uint8_t { Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };
using enum Color;
enum class ColorIntensity : std::uint8_t { Dull, Vivid };
using enum ColorIntensity;
enum class ConsoleLayer : std::uint8_t { Foreground, Background };
using enum ConsoleLayer;
enum class BlinkSpeed : std::uint8_t { SlowBlink, RapidBlink, NoBlink };
using enum BlinkSpeed;
enum class Underlining : std::uint8_t { SingleUnderline, DoubleUnderline, NoUnderline };
using enum Underlining;
enum class ConsoleIntensity : std::uint8_t { BoldIntensity, FaintIntensity, NormalIntensity };
using enum ConsoleIntensity;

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
