/*
 * Checks character classification and the conversion between characters and code points, mostly
 * through tables pairing a code point with its expected answer. Single samples cover the general
 * categories, and loops then walk whole blocks to catch gaps or wrong range ends. The later tests
 * check the predicates at points where neighbouring classes part, such as titlecase letters or
 * non-ASCII digits.
 */
#include <Data/Char.hpp>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

using namespace tarnik;

using namespace Data::Char;
using G = Data::Char::GeneralCategory;

namespace {

struct CategoryCase {
  Char c;
  GeneralCategory category;
};

TEST(Char, GeneralCategoryOfEveryKind) {
  // The last two entries lie above 0x10ffff, the highest code point: the lookup must answer
  // NotAssigned for any such value instead of failing or reading past its data.
  const CategoryCase cases[] = {
      {U'A', G::UppercaseLetter},
      {U'a', G::LowercaseLetter},
      {0x01c5, G::TitlecaseLetter},       // Dž
      {0x02b0, G::ModifierLetter},
      {0x05d0, G::OtherLetter},           // Hebrew alef
      {0x0300, G::NonSpacingMark},
      {0x0903, G::SpacingCombiningMark},
      {0x20dd, G::EnclosingMark},
      {U'7', G::DecimalNumber},
      {0x0663, G::DecimalNumber},         // Arabic-Indic three
      {0x2160, G::LetterNumber},          // Roman numeral one
      {0x00b2, G::OtherNumber},
      {U'_', G::ConnectorPunctuation},
      {U'-', G::DashPunctuation},
      {U'(', G::OpenPunctuation},
      {U']', G::ClosePunctuation},
      {0x00ab, G::InitialQuote},
      {0x00bb, G::FinalQuote},
      {U'!', G::OtherPunctuation},
      {U'+', G::MathSymbol},
      {U'$', G::CurrencySymbol},
      {U'^', G::ModifierSymbol},
      {0x00a9, G::OtherSymbol},
      {U' ', G::Space},
      {0x2028, G::LineSeparator},
      {0x2029, G::ParagraphSeparator},
      {0x0000, G::Control},
      {0x009f, G::Control},
      {0x00ad, G::Format},
      {0xd800, G::Surrogate},
      {0xdfff, G::Surrogate},
      {0xe000, G::PrivateUse},
      {0x0378, G::NotAssigned},
      // Inside the ranges the database gives by their first and last code point.
      {0x6c34, G::OtherLetter},           // CJK ideograph
      {0xac01, G::OtherLetter},           // Hangul syllable
      {0x2a6d6, G::OtherLetter},          // CJK extension B
      {0x100000, G::PrivateUse},
      // Beyond the first plane.
      {0x1d400, G::UppercaseLetter},      // mathematical bold A
      {0x1f600, G::OtherSymbol},
      {0xe0001, G::Format},
      {0xfffd, G::OtherSymbol},
      {0xfffe, G::NotAssigned},
      {0x10ffff, G::NotAssigned},
      {0x110000, G::NotAssigned},
      {0xffffffff, G::NotAssigned},
  };
  // The unary plus turns the character into an integer, so a failure prints its code in hex.
  for (const auto& [c, category] : cases) EXPECT_EQ(generalCategory(c), category) << std::hex << "U+" << +c;
}

TEST(Char, WholeRangesAreCovered) {
  // ASSERT stops at the first mismatch; a wrong range would otherwise report thousands of lines.
  for (Char c = 0xd800; c <= 0xdfff; ++c) ASSERT_EQ(generalCategory(c), G::Surrogate) << std::hex << +c;
  for (Char c = 0xe000; c <= 0xf8ff; ++c) ASSERT_EQ(generalCategory(c), G::PrivateUse) << std::hex << +c;
  for (Char c = 0xf0000; c <= 0x10fffd; ++c) {
    // The mask drops the plane number and the lowest bit, so it matches code points ending in fffe
    // or ffff. Within this loop those are 0xffffe and 0xfffff, since it ends at 0x10fffd, short of
    // the last plane's pair.
    bool lastTwoOfPlane = (c & 0xfffe) == 0xfffe;
    ASSERT_EQ(generalCategory(c), lastTwoOfPlane ? G::NotAssigned : G::PrivateUse) << std::hex << +c;
  }
  for (Char c = 0x4e00; c <= 0x9fff; ++c) ASSERT_EQ(generalCategory(c), G::OtherLetter) << std::hex << +c;
}

// The two answers are independent: a blank is both, a tab is space only, a letter is printable
// only, and a control such as 0x1b is neither.
struct ClassCase {
  Char c;
  bool space, print;
};

TEST(Char, WhiteSpaceAndPrintable) {
  // Space covers the blanks of category Space and the controls from tab to carriage return. So
  // 0x85, 0x200b and the separators 0x2028 and 0x2029 are not space, while the no-break space 0xa0
  // is. A combining mark such as 0x0300 counts as printable even without a base letter.
  const ClassCase cases[] = {
      {U' ', true, true},    {U'\t', true, false}, {U'\n', true, false}, {0x0b, true, false},
      {0x0c, true, false},   {U'\r', true, false}, {0xa0, true, true},   {0x1680, true, true},
      {0x2000, true, true},  {0x200a, true, true}, {0x202f, true, true}, {0x205f, true, true},
      {0x3000, true, true},  {0x08, false, false}, {0x1b, false, false}, {0x07, false, false},
      {0x7f, false, false},  {0x85, false, false}, {0x200b, false, false}, {0x2028, false, false},
      {0x2029, false, false}, {0xfeff, false, false}, {0x00ad, false, false}, {U'a', false, true},
      {0xe9, false, true},   {0x0300, false, true}, {0x1f600, false, true}, {0xd800, false, false},
      {0xe000, false, false}, {0x0378, false, false}, {0x10ffff, false, false},
  };
  for (const auto& [c, space, print] : cases) {
    EXPECT_EQ(isSpace(c), space) << std::hex << "U+" << +c;
    EXPECT_EQ(isPrint(c), print) << std::hex << "U+" << +c;
  }
}

TEST(Char, LettersCaseAndDigits) {
  EXPECT_TRUE(isAlpha(U'z') && isAlpha(0x05d0) && isAlpha(0x02b0) && isAlpha(0x6c34));
  EXPECT_FALSE(isAlpha(U'1') || isAlpha(0x2160) || isAlpha(U'_') || isAlpha(0x0300));
  // Wider than isAlpha plus isDigit: the Roman numeral 0x2160 and the superscript 0x00b2 count
  // here, though they are neither letters nor ASCII digits.
  EXPECT_TRUE(isAlphaNum(U'1') && isAlphaNum(0x2160) && isAlphaNum(0x00b2) && isAlphaNum(U'q'));
  EXPECT_FALSE(isAlphaNum(U'_') || isAlphaNum(U' '));
  // The titlecase letter 0x01c5 counts as upper case, and the check on isLower below makes sure
  // that it is not both.
  EXPECT_TRUE(isUpper(U'Q') && isUpper(0x01c5) && isUpper(0x00c9) && isUpper(0x1d400));
  EXPECT_FALSE(isUpper(U'q') || isUpper(U'1') || isUpper(0x05d0));
  EXPECT_TRUE(isLower(U'q') && isLower(0x00df));
  EXPECT_FALSE(isLower(U'Q') || isLower(0x01c5));
  EXPECT_TRUE(isDigit(U'0') && isDigit(U'9'));
  // Only 0 to 9 are digits here; the Arabic-Indic three is rejected although its category is
  // DecimalNumber.
  EXPECT_FALSE(isDigit(0x0663) || isDigit(U'a'));
  EXPECT_TRUE(isOctDigit(U'7') && !isOctDigit(U'8'));
  EXPECT_TRUE(isHexDigit(U'f') && isHexDigit(U'F') && !isHexDigit(U'g'));
  // The soft hyphen 0x00ad is invisible but has category Format, so it is not a control.
  EXPECT_TRUE(isControl(0x00) && isControl(0x7f) && isControl(0x85) && !isControl(0x00ad));
  EXPECT_TRUE(isPunctuation(U'!') && isPunctuation(0x00ab) && !isPunctuation(U'+'));
  EXPECT_TRUE(isSymbol(U'+') && isSymbol(U'$') && isSymbol(0x1f600) && !isSymbol(U'!'));
  EXPECT_TRUE(isAscii(0x7f) && !isAscii(0x80) && isLatin1(0xff) && !isLatin1(0x100));
}

TEST(Char, OrdAndChr) {
  EXPECT_EQ(ord(U'A'), 65);
  EXPECT_EQ(chr(0x10ffff), Char{0x10ffff});
  // Surrogates are accepted: chr checks the range 0 to 0x10ffff, not whether the code point is a
  // valid scalar value.
  EXPECT_EQ(chr(0xd800), Char{0xd800});
  // The values just outside each end of the range. The message gives them in decimal, so 0x110000
  // appears as 1114112.
  for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{0x110000}}) {
    try {
      chr(bad);
      // Reached only if chr did not throw. It is non-fatal, so the other value is still tried.
      ADD_FAILURE() << bad;
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_EQ(e.text(), "chr: code point out of range: " + std::to_string(bad));
    }
  }
}

}  // namespace
