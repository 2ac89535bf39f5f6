/*
 * Checks that six console style enumerations compare, print, list and index by declaration order.
 * Template helpers build every variant from its numeric index, so the position in the resulting
 * vector serves as the expected answer for comparisons and text forms. Literal checks on named
 * variants then tie that numbering to the intended names. The range tests work on pairs of bounds
 * and contrast the checked functions with the unsafe ones, which do plain arithmetic on the
 * indices.
 */
#include <System/Console/ANSI/Types.hpp>

#include <Control/Exception.hpp>
#include <Data/Eq.hpp>
#include <Data/List.hpp>
#include <Data/Ord.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarnik;

using enum System::Console::ANSI::Types::Color;
using enum System::Console::ANSI::Types::ColorIntensity;
using enum System::Console::ANSI::Types::ConsoleLayer;
using enum System::Console::ANSI::Types::BlinkSpeed;
using enum System::Console::ANSI::Types::Underlining;
using enum System::Console::ANSI::Types::ConsoleIntensity;

using namespace System::Console::ANSI::Types;
using Data::Ord::EQ;
using Data::Ord::GT;
using Data::Ord::LT;
using Text::Show::show;

namespace {

// Every variant of T in declaration order, by its index.
template <class T>
std::vector<T> variants() {
  std::vector<T> all;
  // lastIndex is the index of the last variant, not a count, hence `<=`. The cast relies on
  // variants being numbered from 0 without gaps.
  for (Int i = 0; i <= detail::lastIndex<T>; ++i) all.push_back(static_cast<T>(i));
  return all;
}

// Runs over the full square of pairs, so each operation sees both argument orders and also a value
// against itself. For the eight colours that is 64 pairs.
template <class T>
void expectOrderedByDeclaration() {
  auto all = variants<T>();
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = 0; j < all.size(); ++j) {
      EXPECT_EQ(Data::Eq::opEqualEqual(all[i], all[j]), i == j);
      EXPECT_EQ(Data::Eq::opSlashEqual(all[i], all[j]), i != j);
      EXPECT_EQ(Data::Ord::compare(all[i], all[j]), i < j ? LT : i == j ? EQ : GT);
      EXPECT_EQ(Data::Ord::opLess(all[i], all[j]), i < j);
      EXPECT_EQ(Data::Ord::opGreaterEqual(all[i], all[j]), i >= j);
      EXPECT_EQ(Data::Ord::max(all[i], all[j]), all[std::max(i, j)]);
      EXPECT_EQ(Data::Ord::min(all[i], all[j]), all[std::min(i, j)]);
    }
  }
}

TEST(StyleEnumerations, EqualityAndOrderingFollowTheDeclaration) {
  expectOrderedByDeclaration<Color>();
  expectOrderedByDeclaration<ColorIntensity>();
  expectOrderedByDeclaration<ConsoleLayer>();
  expectOrderedByDeclaration<BlinkSpeed>();
  expectOrderedByDeclaration<Underlining>();
  expectOrderedByDeclaration<ConsoleIntensity>();

  // The loops above take their order from the numeric values and would still pass if two names
  // were swapped. These lines fix where particular names stand; NoBlink, for example, comes after
  // SlowBlink.
  EXPECT_EQ(Data::Ord::compare(Black, White), LT);
  EXPECT_EQ(Data::Ord::compare(Cyan, Cyan), EQ);
  EXPECT_TRUE(Data::Ord::opGreater(Background, Foreground));
  EXPECT_EQ(Data::Ord::max(Dull, Vivid), Vivid);
  EXPECT_EQ(Data::Ord::max(Vivid, Dull), Vivid);
  EXPECT_EQ(Data::Ord::min(NoBlink, SlowBlink), SlowBlink);
  EXPECT_TRUE(BoldIntensity < FaintIntensity && FaintIntensity < NormalIntensity);
}

TEST(StyleEnumerations, TextFormIsTheNameAtEveryPrecedence) {
  // Grouped by type in the order of the showAll calls below, and by declaration inside each type.
  // The whole vector is compared at once, so a new variant needs its name at the matching place.
  const std::vector<std::string> names = {
      "Black",      "Red",        "Green",           "Yellow",          "Blue",          "Magenta",
      "Cyan",       "White",      "Dull",            "Vivid",           "Foreground",    "Background",
      "SlowBlink",  "RapidBlink", "NoBlink",         "SingleUnderline", "DoubleUnderline", "NoUnderline",
      "BoldIntensity", "FaintIntensity", "NormalIntensity"};
  std::vector<std::string> shown;
  // The argument only lets T be deduced; its value is ignored.
  auto showAll = [&]<class T>(T) {
    for (T x : variants<T>()) shown.push_back(show(x));
  };
  showAll(Color{});
  showAll(ColorIntensity{});
  showAll(ConsoleLayer{});
  showAll(BlinkSpeed{});
  showAll(Underlining{});
  showAll(ConsoleIntensity{});
  EXPECT_EQ(shown, names);

  // A constructor with arguments gains parentheses from precedence 11 on, but these bare names do
  // not. The leading "<" shows that showsPrec appends to the string instead of replacing it.
  for (Int d : {Int{0}, Int{10}, Int{11}, Int{1000}, Int{-5}}) {
    std::string out = "<";
    Text::Show::showsPrec(d, Red, out);
    EXPECT_EQ(out, "<Red");
  }
}

TEST(StyleEnumerations, ListForm) {
  std::string out;
  Text::Show::showList(std::vector<Color>{Black, White}, out);
  EXPECT_EQ(out, "[Black,White]");
  // showList appends too, so the earlier text has to go first.
  out.clear();
  Text::Show::showList(std::vector<Underlining>{}, out);
  EXPECT_EQ(out, "[]");
}

template <class T>
std::vector<T> listed(const Data::List::List<T>& xs) {
  return Data::List::toVector(xs);
}

TEST(StyleEnumerations, Indexing) {
  // Red has index 1 and Blue index 4, so Green gives 2 - 1 = 1 and the range holds 4 - 1 + 1 = 4
  // colours.
  const std::pair<Color, Color> redToBlue{Red, Blue};
  EXPECT_EQ(index(redToBlue, Green), 1);
  EXPECT_EQ(index(redToBlue, Red), 0);
  EXPECT_EQ(index(redToBlue, Blue), 3);
  EXPECT_FALSE(inRange(redToBlue, Black));
  EXPECT_TRUE(inRange(redToBlue, Yellow));
  EXPECT_FALSE(inRange(redToBlue, Magenta));
  // unsafeIndex subtracts the lower bound without a range check: Black gives 0 - 1 = -1 and White
  // 7 - 1 = 6.
  EXPECT_EQ(unsafeIndex(redToBlue, Black), -1);
  EXPECT_EQ(unsafeIndex(redToBlue, White), 6);
  EXPECT_EQ(rangeSize(redToBlue), 4);
  EXPECT_EQ(unsafeRangeSize(redToBlue), 4);
  EXPECT_EQ(listed(range(redToBlue)), (std::vector<Color>{Red, Green, Yellow, Blue}));

  // One colour just below the range, one just above it and the last of all. The try block is
  // written out because both the message and the empty call stack are examined, which EXPECT_THROW
  // alone would not allow.
  for (Color outside : {Black, Magenta, White}) {
    try {
      index(redToBlue, outside);
      ADD_FAILURE() << "no error";
    } catch (const Control::Exception::ErrorCall& e) {
      EXPECT_STREQ(e.what(), "array index out of range");
      EXPECT_TRUE(e.callStack().empty());
    }
  }
}

TEST(StyleEnumerations, EmptyAndSingleRanges) {
  // Reversed bounds make an empty range, not an error. rangeSize reports 0 for it, while
  // unsafeRangeSize still computes upper - lower + 1, here 1 - 4 + 1 = -2.
  EXPECT_TRUE(listed(range(std::pair{Blue, Red})).empty());
  EXPECT_EQ(rangeSize(std::pair{Blue, Red}), 0);
  EXPECT_EQ(unsafeRangeSize(std::pair{Blue, Red}), -2);
  EXPECT_EQ(unsafeRangeSize(std::pair{White, Black}), -6);
  EXPECT_EQ(rangeSize(std::pair{Vivid, Dull}), 0);
  // With neighbouring bounds reversed the raw formula gives 0 - 1 + 1 = 0, so both size functions
  // agree.
  EXPECT_EQ(unsafeRangeSize(std::pair{Vivid, Dull}), 0);
  EXPECT_EQ(rangeSize(std::pair{Dull, Vivid}), 2);
  EXPECT_THROW(index(std::pair{Dull, Dull}, Vivid), Control::Exception::ErrorCall);
  EXPECT_EQ(listed(range(std::pair{SlowBlink, NoBlink})), (std::vector<BlinkSpeed>{SlowBlink, RapidBlink, NoBlink}));
  EXPECT_EQ(listed(range(std::pair{Vivid, Vivid})), (std::vector<ColorIntensity>{Vivid}));
  EXPECT_EQ(listed(range(std::pair{BoldIntensity, NormalIntensity})).size(), 3u);
}

}  // namespace
