/*
 * Checks the enumeration operations on the style types: bounds, positions, neighbours, ranges,
 * errors and type records. Failing calls are wrapped in functions, and errorOf hands back the
 * ErrorCall they raise, whose text and call stack are compared with a table. Ranges may be
 * endless, so they pass through taken, which copies a limited number of elements into a vector.
 */
#include <System/Console/ANSI/Types.hpp>

#include <Control/Exception.hpp>
#include <Data/Enum.hpp>

#include <gtest/gtest.h>
#include <support/Errors.hpp>

#include <cstdint>
#include <functional>
#include <limits>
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
using Control::Exception::ErrorCall;
using Control::Exception::SrcLoc;
using Data::Enum::enumFrom;
using Data::Enum::enumFromThen;
using Data::Enum::enumFromThenTo;
using Data::Enum::enumFromTo;
using Data::Enum::fromEnum;
using Data::Enum::maxBound;
using Data::Enum::minBound;
using Data::Enum::pred;
using Data::Enum::succ;
using Data::Enum::toEnum;

namespace {

// Collects at most `most` elements. The limit is what ends the loop for a range with step zero,
// and it is tested before the push, so exactly `most` elements are kept.
template <class R>
auto taken(R&& xs, std::size_t most = 100) {
  std::vector<std::ranges::range_value_t<R>> out;
  for (auto x : xs) {
    if (out.size() == most) break;
    out.push_back(x);
  }
  return out;
}

using testsupport::errorOf;

// Builds the location expected in an error. It begins and ends on the same line, so `line` is used
// twice; the package, module and path are common to the enumerations tested here.
SrcLoc enumAt(std::int64_t line, std::int64_t start, std::int64_t end) {
  return {"error", "chromaset-0.1.0-3f9c2a7e", "System.Console.ANSI.Types", "src/System/Console/ANSI/Types",
          line, start, line, end};
}

TEST(StyleEnum, BoundsAndPositions) {
  EXPECT_EQ(minBound<Color>(), Black);
  EXPECT_EQ(maxBound<Color>(), White);
  EXPECT_EQ(minBound<ColorIntensity>(), Dull);
  EXPECT_EQ(maxBound<ColorIntensity>(), Vivid);
  EXPECT_EQ(minBound<ConsoleLayer>(), Foreground);
  EXPECT_EQ(maxBound<ConsoleLayer>(), Background);
  EXPECT_EQ(minBound<BlinkSpeed>(), SlowBlink);
  // The bounds follow position, not meaning: NoBlink comes last, at 2, and so do NoUnderline and
  // NormalIntensity in their types.
  EXPECT_EQ(maxBound<BlinkSpeed>(), NoBlink);
  EXPECT_EQ(minBound<Underlining>(), SingleUnderline);
  EXPECT_EQ(maxBound<Underlining>(), NoUnderline);
  EXPECT_EQ(minBound<ConsoleIntensity>(), BoldIntensity);
  EXPECT_EQ(maxBound<ConsoleIntensity>(), NormalIntensity);

  EXPECT_EQ(fromEnum(Black), 0);
  EXPECT_EQ(fromEnum(White), 7);
  EXPECT_EQ(fromEnum(NoBlink), 2);
  EXPECT_EQ(fromEnum(Vivid), 1);
  EXPECT_EQ(toEnum<Color>(3), Yellow);
  EXPECT_EQ(toEnum<ConsoleIntensity>(2), NormalIntensity);
  EXPECT_EQ(toEnum<Underlining>(0), SingleUnderline);
}

TEST(StyleEnum, ToEnumOutsideTheRange) {
  struct Case {
    std::function<void()> call;
    std::string message;
    SrcLoc at;
  };
  // The message gives the rejected number and the valid positions, so Color with eight values
  // reports (0,7) for 8. The smallest and largest Int check that the range test itself does not
  // overflow or narrow the number. Each type has a location of its own.
  const Case cases[] = {
      {[] { toEnum<Color>(8); }, "toEnum{Color}: tag (8) is outside of enumeration's range (0,7)", enumAt(53, 22, 26)},
      {[] { toEnum<ConsoleLayer>(-1); }, "toEnum{ConsoleLayer}: tag (-1) is outside of enumeration's range (0,1)",
       enumAt(65, 26, 30)},
      {[] { toEnum<ColorIntensity>(2); }, "toEnum{ColorIntensity}: tag (2) is outside of enumeration's range (0,1)",
       enumAt(59, 26, 30)},
      {[] { toEnum<Underlining>(3); }, "toEnum{Underlining}: tag (3) is outside of enumeration's range (0,2)",
       enumAt(80, 26, 30)},
      {[] { toEnum<BlinkSpeed>(std::numeric_limits<Int>::min()); },
       "toEnum{BlinkSpeed}: tag (-9223372036854775808) is outside of enumeration's range (0,2)", enumAt(72, 26, 30)},
      {[] { toEnum<ConsoleIntensity>(std::numeric_limits<Int>::max()); },
       "toEnum{ConsoleIntensity}: tag (9223372036854775807) is outside of enumeration's range (0,2)",
       enumAt(90, 26, 30)},
  };
  for (const Case& c : cases) {
    ErrorCall e = errorOf(c.call);
    EXPECT_EQ(e.text(), c.message);
    // The stack must hold exactly this one location.
    EXPECT_EQ(e.callStack(), Control::Exception::CallStack{c.at}) << c.message;
  }
}

TEST(StyleEnum, SuccessorAndPredecessor) {
  EXPECT_EQ(succ(Black), Red);
  EXPECT_EQ(pred(Vivid), Dull);
  EXPECT_EQ(succ(RapidBlink), NoBlink);
  EXPECT_EQ(pred(NormalIntensity), FaintIntensity);
  EXPECT_EQ(succ(SingleUnderline), DoubleUnderline);

  struct Case {
    std::function<void()> call;
    std::string message;
    SrcLoc at;
  };
  // Neighbours do not wrap round: succ(White) is an error and not Black. The locations are the
  // ones toEnum reports for the same types, so a change to one table usually concerns the other.
  const Case cases[] = {
      {[] { succ(White); }, "succ{Color}: tried to take `succ' of last tag in enumeration", enumAt(53, 22, 26)},
      {[] { pred(Black); }, "pred{Color}: tried to take `pred' of first tag in enumeration", enumAt(53, 22, 26)},
      {[] { succ(Vivid); }, "succ{ColorIntensity}: tried to take `succ' of last tag in enumeration",
       enumAt(59, 26, 30)},
      {[] { pred(Foreground); }, "pred{ConsoleLayer}: tried to take `pred' of first tag in enumeration",
       enumAt(65, 26, 30)},
      {[] { succ(NoBlink); }, "succ{BlinkSpeed}: tried to take `succ' of last tag in enumeration",
       enumAt(72, 26, 30)},
      {[] { pred(SingleUnderline); }, "pred{Underlining}: tried to take `pred' of first tag in enumeration",
       enumAt(80, 26, 30)},
      {[] { succ(NormalIntensity); }, "succ{ConsoleIntensity}: tried to take `succ' of last tag in enumeration",
       enumAt(90, 26, 30)},
  };
  for (const Case& c : cases) {
    ErrorCall e = errorOf(c.call);
    EXPECT_EQ(e.text(), c.message);
    EXPECT_EQ(e.callStack(), Control::Exception::CallStack{c.at}) << c.message;
  }
}

TEST(StyleEnum, Enumerations) {
  using Colors = std::vector<Color>;
  // Without an end, the range runs to the last value of the type, so starting from White gives one
  // element.
  EXPECT_EQ(taken(enumFrom(Blue)), (Colors{Blue, Magenta, Cyan, White}));
  EXPECT_EQ(taken(enumFrom(White)), (Colors{White}));
  EXPECT_EQ(taken(enumFrom(Dull)), (std::vector<ColorIntensity>{Dull, Vivid}));

  EXPECT_EQ(taken(enumFromTo(Red, Blue)), (Colors{Red, Green, Yellow, Blue}));
  // Cyan is at 6 and Red at 1; an upward range whose end lies before its start is empty, not
  // reversed.
  EXPECT_TRUE(taken(enumFromTo(Cyan, Red)).empty());
  EXPECT_EQ(taken(enumFromTo(NoBlink, NoBlink)), (std::vector<BlinkSpeed>{NoBlink}));

  // The first two values set the step, and the type's bounds end the range. Black and Green give
  // 0, 2, 4, 6; Red and White give step 6, and 13 is out of range. Blue and Yellow give step -1,
  // so the range runs down to Black.
  EXPECT_EQ(taken(enumFromThen(Black, Green)), (Colors{Black, Green, Blue, Cyan}));
  EXPECT_EQ(taken(enumFromThen(Red, White)), (Colors{Red, White}));
  EXPECT_EQ(taken(enumFromThen(Blue, Yellow)), (Colors{Blue, Yellow, Green, Red, Black}));
  EXPECT_EQ(taken(enumFromThen(Background, Foreground)), (std::vector<ConsoleLayer>{Background, Foreground}));
  // Step zero repeats the value without end, so taken cuts it off at three.
  EXPECT_EQ(taken(enumFromThen(Dull, Dull), 3), (std::vector<ColorIntensity>{Dull, Dull, Dull}));

  EXPECT_EQ(taken(enumFromThenTo(Black, Green, Cyan)), (Colors{Black, Green, Blue, Cyan}));
  // Positions 0, 2, 4 are kept; the next would be 6, past Magenta at 5, so the limit itself need
  // not appear.
  EXPECT_EQ(taken(enumFromThenTo(Black, Green, Magenta)), (Colors{Black, Green, Blue}));
  EXPECT_EQ(taken(enumFromThenTo(White, Cyan, Red)), (Colors{White, Cyan, Magenta, Blue, Yellow, Green, Red}));
  // The second value only sets the step: NoBlink at 2 is already past the limit RapidBlink at 1,
  // which leaves the first value alone.
  EXPECT_EQ(taken(enumFromThenTo(SlowBlink, NoBlink, RapidBlink)), (std::vector<BlinkSpeed>{SlowBlink}));
  // Step zero counts as upward, so a limit below the start gives nothing, while a limit equal to
  // the start, as in the last check, gives an endless range.
  EXPECT_TRUE(taken(enumFromThenTo(Red, Red, Black)).empty());
  // Downward from 2 with limit 2, the start still qualifies and the next value, 1, does not. With
  // the limit above the start, as in the following check, not even the start qualifies.
  EXPECT_EQ(taken(enumFromThenTo(Green, Red, Green)), (Colors{Green}));
  EXPECT_TRUE(taken(enumFromThenTo(Green, Red, White)).empty());
  EXPECT_EQ(taken(enumFromThenTo(Red, Red, Red), 1000).size(), 1000u);
}

}  // namespace

namespace {

TEST(ChromasetTypes, EachEnumerationCarriesItsTypeRecord) {
  using namespace tarnik::System::Console::ANSI::Types;
  using tarnik::Data::Typeable::TypeRep;
  using tarnik::Data::Typeable::typeRep;
  // Pairs each type's record with the plain name it must carry, without namespace or module.
  const std::pair<TypeRep, const char*> records[] = {
      {typeRep<Color>(), "Color"},           {typeRep<ColorIntensity>(), "ColorIntensity"},
      {typeRep<ConsoleLayer>(), "ConsoleLayer"}, {typeRep<BlinkSpeed>(), "BlinkSpeed"},
      {typeRep<Underlining>(), "Underlining"},   {typeRep<ConsoleIntensity>(), "ConsoleIntensity"},
  };
  for (const auto& [rep, name] : records) {
    EXPECT_EQ(rep.tyCon().name, name);
    // Module and package are the same for the six types and match the texts in enumAt, so renaming
    // either means changing both places.
    EXPECT_EQ(rep.tyCon().module, "System.Console.ANSI.Types");
    EXPECT_EQ(rep.tyCon().package, "chromaset-0.1.0-3f9c2a7e");
  }
}

}  // namespace
