#pragma once
// The colour model: a colour given by its sRGB components, nominally 0 to 1,
// held in single precision exactly as given (no conversion to linear light).
//
// The bounded 8-bit conversion `toSRGB24` brings every component into 0..255:
// not-a-number and values at or below 0 give 0, values at or above 1 give 255,
// and values in between are scaled by 255 and rounded to the nearest whole
// number, halves away from zero.

#include <Data/Word.hpp>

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
