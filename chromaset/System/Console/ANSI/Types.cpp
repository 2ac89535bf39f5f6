/*
 * Computes indices into the xterm 256-colour palette and raises the errors for arguments out of
 * range. The three palette functions fill separate parts of it: 0 to 15, 16 to 231 and 232 to 255.
 */
#include <System/Console/ANSI/Types.hpp>

#include <Control/Exception.hpp>
#include <Data/Lazy.hpp>

#include <string>

namespace tarnik {

namespace System::Console::ANSI::Types {

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

namespace {

using Control::Exception::SrcLoc;

SrcLoc errorAt(std::int64_t line) {
  return SrcLoc{"error", "chromaset-0.1.0-3f9c2a7e", "System.Console.ANSI.Types", "src/System/Console/ANSI/Types",
                line, 5, line, 10};
}

}  // namespace

namespace detail {

// `index` in the header subtracts right after calling this, so it must not return.
void indexError() { Control::Exception::throwError("array index out of range"); }

}  // namespace detail

Word8 xterm6LevelRGB(Int r, Int g, Int b) {
  auto level = [](Int x) { return x >= 0 && x <= 5; };
  // Without this check (0, 0, 6) would give 22, the index that belongs to (0, 1, 0).
  if (!level(r) || !level(g) || !level(b)) {
    Control::Exception::throwError(std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) +
                                       " (r g b) is outside of a 6 level (6x6x6) color cube.",
                                   {errorAt(165)});
  }
  // The largest case, (5, 5, 5), gives 16 + 180 + 30 + 5 = 231.
  return static_cast<Word8>(16 + 36 * r + 6 * g + b);
}

Word8 xterm24LevelGray(Int y) {
  if (y < 0 || y > 23) {
    const std::string& outside = Data::Lazy::once([] { return std::string(" (gray) is outside of the range 0 to 23."); });
    Control::Exception::throwError(std::to_string(y) + outside, {errorAt(182)});
  }
  // Level 23 gives 255, the top of `Word8`; 24 would wrap to 0.
  return static_cast<Word8>(232 + y);
}

Word8 xtermSystem(ColorIntensity intensity, Color colour) noexcept {
  // Depends on the declaration order of `Color`: Red is 1, so vivid Red is 9.
  auto index = static_cast<Word8>(colour);
  return intensity == Vivid ? static_cast<Word8>(index + 8) : index;
}

}  // namespace System::Console::ANSI::Types

}  // namespace tarnik
