#pragma once
// Characters: Unicode code points, their general category and the character
// classes derived from it, over the whole Unicode range.
//
// The categories come from the Unicode character database, turned into a
// table at build time. A value above U+10FFFF is not a character and is
// `NotAssigned`; the surrogates U+D800 to U+DFFF are `Surrogate`.

#include <cstdint>

namespace tarnik {

namespace Data::Char {

using Char = char32_t;

// In the order of the Unicode categories Lu, Ll, Lt, Lm, Lo, Mn, Mc, Me, Nd,
// Nl, No, Pc, Pd, Ps, Pe, Pi, Pf, Po, Sm, Sc, Sk, So, Zs, Zl, Zp, Cc, Cf, Cs,
// Co, Cn.
enum class GeneralCategory : std::uint8_t {
  UppercaseLetter,
  LowercaseLetter,
  TitlecaseLetter,
  ModifierLetter,
  OtherLetter,
  NonSpacingMark,
  SpacingCombiningMark,
  EnclosingMark,
  DecimalNumber,
  LetterNumber,
  OtherNumber,
  ConnectorPunctuation,
  DashPunctuation,
  OpenPunctuation,
  ClosePunctuation,
  InitialQuote,
  FinalQuote,
  OtherPunctuation,
  MathSymbol,
  CurrencySymbol,
  ModifierSymbol,
  OtherSymbol,
  Space,
  LineSeparator,
  ParagraphSeparator,
  Control,
  Format,
  Surrogate,
  PrivateUse,
  NotAssigned,
};

GeneralCategory generalCategory(Char c) noexcept;

// White space: U+0009 to U+000D, U+0020 and U+00A0 up to U+0377; above it,
// the characters of category `Space`.
inline bool isSpace(Char c) noexcept {
  if (c < 0x378) return c == 0x20 || (c >= 0x09 && c <= 0x0d) || c == 0xa0;
  return generalCategory(c) == GeneralCategory::Space;
}

// Printable: letters, marks, numbers, punctuation, symbols and spaces; not
// controls, format characters, line and paragraph separators, surrogates,
// private-use or unassigned code points.
bool isPrint(Char c) noexcept;
// Category `Control`: U+0000 to U+001F and U+007F to U+009F.
bool isControl(Char c) noexcept;
// Letters: the five letter categories. `isAlpha` is the same test.
bool isLetter(Char c) noexcept;
bool isAlpha(Char c) noexcept;
// Letters and the three number categories.
bool isAlphaNum(Char c) noexcept;
// Upper case: `UppercaseLetter` or `TitlecaseLetter`.
bool isUpper(Char c) noexcept;
// Lower case: `LowercaseLetter`.
bool isLower(Char c) noexcept;
// The seven punctuation categories.
bool isPunctuation(Char c) noexcept;
// The four symbol categories.
bool isSymbol(Char c) noexcept;

// ASCII digits only: "0" to "9", "0" to "7", and "0" to "9", "a" to "f",
// "A" to "F".
constexpr bool isDigit(Char c) noexcept { return c >= U'0' && c <= U'9'; }
constexpr bool isOctDigit(Char c) noexcept { return c >= U'0' && c <= U'7'; }
constexpr bool isHexDigit(Char c) noexcept {
  return isDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}
constexpr bool isAscii(Char c) noexcept { return c < 0x80; }
constexpr bool isLatin1(Char c) noexcept { return c < 0x100; }

// The code point of a character.
constexpr std::int64_t ord(Char c) noexcept { return static_cast<std::int64_t>(c); }
// The character of a code point; raises `ErrorCall` with "chr: code point
// out of range: <n>" outside 0 to 0x10FFFF.
Char chr(std::int64_t n);

}  // namespace Data::Char

}  // namespace tarnik
