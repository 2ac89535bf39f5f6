/*
 * Turns styling values into text and back, computes palette indices, and raises the errors that
 * the header's templates call for. The enumeration templates pass their names and positions into
 * the plain functions in `detail`, so the parsing and message code does not depend on the
 * enumeration type. The three palette functions split the 256 indices between them: 0 to 15, 16 to
 * 231 and 232 to 255. Showing and reading `SGR` are two halves of one format, so a change to a
 * variant's name or field order must be made in both.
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

// The columns are parameters here because they differ between enumerations: `Color` records 22 to
// 26, the others 26 to 30.
SrcLoc enumErrorAt(std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  return SrcLoc{"error", "chromaset-0.1.0-3f9c2a7e", "System.Console.ANSI.Types", "src/System/Console/ANSI/Types",
                line, startColumn, line, endColumn};
}

}  // namespace

namespace detail {

// Gives the position of the matching name, which `Read<T>` casts straight to the enumeration, so
// the names must stay in enumerator order. The parser keeps the bare pointer, so the array must
// outlive it; the `StyleEnum` arrays are static.
Text::Read::ReadPrec<Int> readName(const std::string_view* names, std::size_t count) {
  using namespace Text::Read;
  return parens(ReadPrec<Int>([names, count](Prec, std::string_view s, Parses<Int>& out) {
    auto lexeme = Lex::lexFront(s);
    // Returning with `out` untouched means no parse: a failed read is an empty result, not an
    // exception.
    if (!lexeme) return;
    auto* ident = std::get_if<Lex::Ident>(&lexeme->first.value);
    if (ident == nullptr) return;
    for (std::size_t i = 0; i < count; ++i) {
      // The whole lexeme is compared, so a prefix such as "Re" does not match "Red".
      if (ident->value == names[i]) {
        out.emplace_back(static_cast<Int>(i), lexeme->second);
        return;
      }
    }
  }));
}

// Must not return: `index` goes on to compute an offset that is valid only inside the bounds.
void indexError() { Control::Exception::throwError("array index out of range"); }

// For `Color` and n = 8 the text is "toEnum{Color}: tag (8) is outside of enumeration's range
// (0,7)". It must not return, as `toEnum` casts n right after the call.
void toEnumError(std::string_view typeName, Int n, Int last, std::int64_t line, std::int64_t startColumn,
                 std::int64_t endColumn) {
  std::string text = "toEnum{";
  text += typeName;
  text += "}: tag (" + std::to_string(n) + ") is outside of enumeration's range (0," + std::to_string(last) + ")";
  Control::Exception::throwError(std::move(text), {enumErrorAt(line, startColumn, endColumn)});
}

// Throwing keeps `succ` from casting an index one past the last name, which `Show` would then use
// to read beyond the names array.
void succError(std::string_view typeName, std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  std::string text = "succ{";
  text += typeName;
  text += "}: tried to take `succ' of last tag in enumeration";
  Control::Exception::throwError(std::move(text), {enumErrorAt(line, startColumn, endColumn)});
}

void predError(std::string_view typeName, std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  std::string text = "pred{";
  text += typeName;
  text += "}: tried to take `pred' of first tag in enumeration";
  Control::Exception::throwError(std::move(text), {enumErrorAt(line, startColumn, endColumn)});
}

}  // namespace detail

// Treats the components as base-6 digits: (1, 2, 3) gives 16 + 36 + 12 + 3 = 67, and (5, 5, 5)
// gives the largest index, 231.
Word8 xterm6LevelRGB(Int r, Int g, Int b) {
  auto level = [](Int x) { return x >= 0 && x <= 5; };
  // Without this check a bad component could pass for another colour: (0, 6, 0) would give 52, the
  // index of (1, 0, 0).
  if (!level(r) || !level(g) || !level(b)) {
    Control::Exception::throwError(std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) +
                                       " (r g b) is outside of a 6 level (6x6x6) color cube.",
                                   {errorAt(165)});
  }
  return static_cast<Word8>(16 + 36 * r + 6 * g + b);
}

Word8 xterm24LevelGray(Int y) {
  // The upper limit keeps the sum within a byte: 23 gives 255, while 24 would give 256 and wrap to
  // 0.
  if (y < 0 || y > 23) {
    const std::string& outside = Data::Lazy::once([] { return std::string(" (gray) is outside of the range 0 to 23."); });
    Control::Exception::throwError(std::to_string(y) + outside, {errorAt(182)});
  }
  return static_cast<Word8>(232 + y);
}

Word8 xtermSystem(ColorIntensity intensity, Color colour) noexcept {
  // Relies on the declaration order of `Color`: `Red` is 1, so dull red is 1 and vivid red is 9.
  auto index = static_cast<Word8>(colour);
  return intensity == Vivid ? static_cast<Word8>(index + 8) : index;
}

}  // namespace System::Console::ANSI::Types

namespace Text::Show {

// At precedence 11 a vivid red foreground is written "(SetColor Foreground Vivid Red)"; at 0 the
// parentheses are left out.
void Show<System::Console::ANSI::Types::SGR>::showsPrec(Int d, const System::Console::ANSI::Types::SGR& x,
                                                        std::string& out) {
  using namespace System::Console::ANSI::Types;
  // `std::visit` needs an overload for every alternative, so a variant added to `SGR` without one
  // here does not compile. The string is held by reference, so the text is appended to the
  // caller's own buffer.
  struct Visitor {
    Int d;
    std::string& out;
    void operator()(const Reset&) const { out += "Reset"; }
    void operator()(const SetConsoleIntensity& s) const {
      showConstructor(d, "SetConsoleIntensity", out, s.intensity);
    }
    void operator()(const SetItalicized& s) const { showConstructor(d, "SetItalicized", out, s.on); }
    void operator()(const SetUnderlining& s) const { showConstructor(d, "SetUnderlining", out, s.underlining); }
    void operator()(const SetBlinkSpeed& s) const { showConstructor(d, "SetBlinkSpeed", out, s.speed); }
    void operator()(const SetVisible& s) const { showConstructor(d, "SetVisible", out, s.visible); }
    void operator()(const SetSwapForegroundBackground& s) const {
      showConstructor(d, "SetSwapForegroundBackground", out, s.swapped);
    }
    void operator()(const SetColor& s) const {
      showConstructor(d, "SetColor", out, s.layer, s.intensity, s.colour);
    }
    void operator()(const SetRGBColor& s) const { showConstructor(d, "SetRGBColor", out, s.layer, s.colour); }
    void operator()(const SetPaletteColor& s) const { showConstructor(d, "SetPaletteColor", out, s.layer, s.index); }
    void operator()(const SetDefaultColor& s) const { showConstructor(d, "SetDefaultColor", out, s.layer); }
  };
  x.match(Visitor{d, out});
}

}  // namespace Text::Show

namespace Text::Read {

ReadPrec<System::Console::ANSI::Types::SGR> Read<System::Console::ANSI::Types::SGR>::readPrec() {
  using namespace System::Console::ANSI::Types;
  // The parser depends on no argument or changing state, so one instance can serve every call.
  return Data::Lazy::once([] {
    // Nothing forces this list to be complete: a variant left out still compiles but cannot be
    // read back. Palette indices are narrowed without a range error, so "SetPaletteColor
    // Foreground 300" gives index 44 (300 - 256).
    return parens(ParserCombinators::ReadPrec::choice<SGR>({
        readConstructor<SGR>("Reset", [] { return SGR(Reset{}); }),
        readConstructor<SGR, ConsoleIntensity>("SetConsoleIntensity",
                                               [](ConsoleIntensity i) { return SGR(SetConsoleIntensity{i}); }),
        readConstructor<SGR, bool>("SetItalicized", [](bool on) { return SGR(SetItalicized{on}); }),
        readConstructor<SGR, Underlining>("SetUnderlining", [](Underlining u) { return SGR(SetUnderlining{u}); }),
        readConstructor<SGR, BlinkSpeed>("SetBlinkSpeed", [](BlinkSpeed b) { return SGR(SetBlinkSpeed{b}); }),
        readConstructor<SGR, bool>("SetVisible", [](bool v) { return SGR(SetVisible{v}); }),
        readConstructor<SGR, bool>("SetSwapForegroundBackground",
                                   [](bool w) { return SGR(SetSwapForegroundBackground{w}); }),
        readConstructor<SGR, ConsoleLayer, ColorIntensity, Color>(
            "SetColor", [](ConsoleLayer l, ColorIntensity i, Color c) { return SGR(SetColor{l, i, c}); }),
        readConstructor<SGR, ConsoleLayer, Data::Colour::Colour>(
            "SetRGBColor", [](ConsoleLayer l, Data::Colour::Colour c) { return SGR(SetRGBColor{l, c}); }),
        // An integer read whole; its low 8 bits are the index.
        readConstructor<SGR, ConsoleLayer, Int>(
            "SetPaletteColor", [](ConsoleLayer l, Int i) { return SGR(SetPaletteColor{l, static_cast<Word8>(i)}); }),
        readConstructor<SGR, ConsoleLayer>("SetDefaultColor", [](ConsoleLayer l) { return SGR(SetDefaultColor{l}); }),
    }));
  });
}

}  // namespace Text::Read

}  // namespace tarnik
