/*
 * Classifies a character by looking up its general category in the generated table, then testing
 * for single categories or for a run of neighbouring enumerators. The range tests depend on the
 * declaration order of GeneralCategory: moving or inserting an enumerator can change what they
 * accept.
 */
#include <Data/Char.hpp>

#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Data::Char {

namespace detail {
// Defined by the generated tables.
unsigned generalCategoryCode(char32_t c);
}  // namespace detail

namespace {
using G = GeneralCategory;

bool between(GeneralCategory g, GeneralCategory first, GeneralCategory last) noexcept { return g >= first && g <= last; }
}  // namespace

// The table's codes must be numbered as the enumerators are, since the cast checks nothing.
GeneralCategory generalCategory(Char c) noexcept { return static_cast<GeneralCategory>(detail::generalCategoryCode(c)); }

bool isPrint(Char c) noexcept { return between(generalCategory(c), G::UppercaseLetter, G::Space); }
bool isControl(Char c) noexcept { return generalCategory(c) == G::Control; }
bool isLetter(Char c) noexcept { return between(generalCategory(c), G::UppercaseLetter, G::OtherLetter); }
bool isAlpha(Char c) noexcept { return isLetter(c); }
bool isAlphaNum(Char c) noexcept {
  // Marks lie between letters and numbers in the enum, so two ranges are needed to leave them out.
  GeneralCategory g = generalCategory(c);
  return between(g, G::UppercaseLetter, G::OtherLetter) || between(g, G::DecimalNumber, G::OtherNumber);
}
bool isUpper(Char c) noexcept {
  GeneralCategory g = generalCategory(c);
  return g == G::UppercaseLetter || g == G::TitlecaseLetter;
}
bool isLower(Char c) noexcept { return generalCategory(c) == G::LowercaseLetter; }
bool isPunctuation(Char c) noexcept { return between(generalCategory(c), G::ConnectorPunctuation, G::OtherPunctuation); }
bool isSymbol(Char c) noexcept { return between(generalCategory(c), G::MathSymbol, G::OtherSymbol); }

Char chr(std::int64_t n) {
  // Tested at 64 bits, before narrowing: 0x100000041 would otherwise become U+0041. Surrogates
  // such as 0xD800 pass.
  if (n < 0 || n > 0x10ffff) Control::Exception::throwError("chr: code point out of range: " + std::to_string(n));
  return static_cast<Char>(n);
}

}  // namespace Data::Char

}  // namespace tarnik
