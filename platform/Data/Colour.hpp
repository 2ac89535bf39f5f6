#pragma once
// The colour model: a colour given by its sRGB components, nominally 0 to 1,
// held in single precision exactly as given (no conversion to linear light).
//
// The bounded 8-bit conversion `toSRGB24` brings every component into 0..255:
// not-a-number and values at or below 0 give 0, values at or above 1 give 255,
// and values in between are scaled by 255 and rounded to the nearest whole
// number, halves away from zero.
//
// Text form: the application "sRGB r g b", each component written as a
// single-precision number at precedence 11, the whole in parentheses at
// precedence 11 or more: "sRGB 1.0 0.5 0.0", "(sRGB (-1.0) 0.0 2.5)". The
// reader takes the same form back, inside any number of parentheses.

#include <string>

#include <Data/Int.hpp>
#include <Data/Word.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

namespace tarnik {

namespace Data::Colour {

struct Colour {
  float red = 0;
  float green = 0;
  float blue = 0;
  // Component by component with the processor's float equality: a component
  // that is not a number equals nothing, and 0 equals -0.
  bool operator==(const Colour&) const = default;
};

// Three 8-bit sRGB components.
struct RGB {
  Data::Word::Word8 channelRed = 0;
  Data::Word::Word8 channelGreen = 0;
  Data::Word::Word8 channelBlue = 0;
  bool operator==(const RGB&) const = default;
};

inline Colour sRGB(float red, float green, float blue) { return Colour{red, green, blue}; }

// The bounded conversion of one component to 0..255.
Data::Word::Word8 toWord8Bounded(float component) noexcept;
RGB toSRGB24(const Colour& colour) noexcept;

}  // namespace Data::Colour

namespace Text::Show {

template <>
struct Show<Data::Colour::Colour> : ShowDefaults<Data::Colour::Colour> {
  static void showsPrec(Int d, const Data::Colour::Colour& c, std::string& out) {
    showConstructor(d, "sRGB", out, c.red, c.green, c.blue);
  }
};

}  // namespace Text::Show

namespace Text::Read {

template <>
struct Read<Data::Colour::Colour> : ReadDefaults<Data::Colour::Colour> {
  static ReadPrec<Data::Colour::Colour> readPrec();
};

}  // namespace Text::Read

}  // namespace tarnik
