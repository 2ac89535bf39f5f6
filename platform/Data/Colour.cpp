/*
 * Converts colour components to bytes, and reads a colour's text form by handing the three numbers
 * to sRGB in the order red, green, blue.
 */
#include <Data/Colour.hpp>

#include <Data/Lazy.hpp>

#include <cmath>

namespace tarnik {

namespace Data::Colour {

Data::Word::Word8 toWord8Bounded(float component) noexcept {
  // The comparisons are written so that not-a-number falls to 0.
  if (!(component > 0)) return 0;
  if (component >= 1) return 255;
  // The component is strictly between 0 and 1 here, so the result fits a byte: 0.5 gives
  // floor(127.5 + 0.5) = 128.
  return static_cast<Data::Word::Word8>(std::floor(static_cast<double>(component) * 255.0 + 0.5));
}

RGB toSRGB24(const Colour& colour) noexcept {
  return RGB{toWord8Bounded(colour.red), toWord8Bounded(colour.green), toWord8Bounded(colour.blue)};
}

}  // namespace Data::Colour

namespace Text::Read {

ReadPrec<Data::Colour::Colour> Read<Data::Colour::Colour>::readPrec() {
  return Data::Lazy::once([] {
    return parens(readConstructor<Data::Colour::Colour, float, float, float>("sRGB", Data::Colour::sRGB));
  });
}

}  // namespace Text::Read

}  // namespace tarnik
