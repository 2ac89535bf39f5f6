/*
 * Checks enumeration and bounds for integers, characters, small types, floating numbers and two
 * local enums. Enumerations are lazy ranges, some of them endless, so the tests draw a limited
 * number of elements through take and compare the resulting vectors. Errors are compared by text
 * through message. The local enums supply only their conversions, and for Color the bounds, and
 * inherit the rest from the defaults.
 */
#include <Data/Enum.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <Control/Exception.hpp>
#include <Numeric/Natural.hpp>

using namespace tarnik;

using namespace Data::Enum;
using Data::Int::Int;
using Data::Ord::EQ;
using Data::Ord::GT;
using Data::Ord::LT;

namespace {

enum class Color { Red, Green, Blue };
enum class Open { A, B };

}  // namespace

// The anonymous namespace is closed before this point because a specialisation has to be declared
// in a namespace that encloses the template. It must also precede the first use that would
// instantiate the template for Color.
template <>
struct Data::Enum::Bounded<Color> {
  static Color minBound() { return Color::Red; }
  static Color maxBound() { return Color::Blue; }
};
template <>
struct Data::Enum::Enum<Color> : BoundedEnumDefaults<Color> {
  // Makes no range check of its own; the enumerations derived for Color end at minBound and
  // maxBound, tags 0 and 2.
  static Color toEnum(Int n) { return static_cast<Color>(n); }
  static Int fromEnum(Color c) { return static_cast<Int>(c); }
};
// No Bounded specialisation exists for Open, so the unbounded defaults are used and the throw in
// toEnum is what ends an enumeration.
template <>
struct Data::Enum::Enum<Open> : EnumDefaults<Open> {
  static Open toEnum(Int n) {
    if (n < 0 || n > 1) throw std::out_of_range("Open");
    return static_cast<Open>(n);
  }
  static Int fromEnum(Open c) { return static_cast<Int>(c); }
};

namespace {

// The first n elements (all when there are fewer).
template <class R>
auto take(const R& range, std::size_t n = 100) {
  std::vector<std::ranges::range_value_t<R>> out;
  // The size is tested before the end, so an endless range stops after n elements. The iterator is
  // advanced once past the last element taken but not dereferenced there, which matters for ranges
  // that raise on reading.
  for (auto it = range.begin(); out.size() < n && it != range.end(); ++it) out.push_back(*it);
  return out;
}

// Only an ErrorCall is turned into text; any other exception leaves this function and fails the
// test. The text is copied into the returned string before the exception object ends.
template <class F>
std::string message(F thunk) {
  try {
    thunk();
  } catch (const Control::Exception::ErrorCall& e) {
    return e.what();
  }
  return "no error";
}

using Ints = std::vector<Int>;

TEST(Enum, IntegersStopAtTheirBounds) {
  EXPECT_EQ(take(enumFromTo(Int{1}, Int{5})), (Ints{1, 2, 3, 4, 5}));
  EXPECT_EQ(take(enumFromTo(Int{5}, Int{1})), Ints{});
  constexpr Int kMax = std::numeric_limits<Int>::max();
  // The last element is the largest Int, so the range has to finish without computing a successor,
  // which would overflow.
  EXPECT_EQ(take(enumFromTo(kMax - 2, kMax)), (Ints{kMax - 2, kMax - 1, kMax}));
  EXPECT_EQ(take(enumFrom(kMax - 1)), (Ints{kMax - 1, kMax}));
  EXPECT_EQ(take(enumFrom(std::uint8_t{253})), (std::vector<std::uint8_t>{253, 254, 255}));
  // The next step would be 130, beyond the 127 that int8_t can hold, so the range ends at 125.
  EXPECT_EQ(take(enumFromThen(std::int8_t{120}, std::int8_t{125})), (std::vector<std::int8_t>{120, 125}));
  EXPECT_EQ(take(enumFromThen(std::int8_t{-120}, std::int8_t{-125})), (std::vector<std::int8_t>{-120, -125}));
  constexpr auto wMax = std::numeric_limits<std::uint64_t>::max();
  // A step as large as the type allows: one more addition after wMax would wrap around to wMax -
  // 1.
  EXPECT_EQ(take(enumFromThenTo(std::uint64_t{0}, wMax, wMax)), (std::vector<std::uint64_t>{0, wMax}));
  EXPECT_EQ(take(enumFromThen(wMax, std::uint64_t{0})), (std::vector<std::uint64_t>{wMax, 0}));
}

TEST(Enum, SteppedIntegerEnumerations) {
  struct Case {
    Int x, y, z;
    Ints want;
  };
  // The direction comes from y - x, and the limit is tested before each element. For 5, 3, 4 the 5
  // is within the limit but 3 lies below 4, so one element remains; for 5, 7, 1 even the start is
  // past the limit.
  const Case cases[] = {
      {1, 3, 10, {1, 3, 5, 7, 9}},
      {10, 8, 1, {10, 8, 6, 4, 2}},
      {1, 1, 5, {1, 1, 1, 1, 1}},  // endless: the first five
      {1, 1, 0, {}},
      {5, 7, 1, {}},
      {5, 3, 9, {}},
      {5, 3, 4, {5}},
      {5, 7, 6, {5}},
  };
  for (const Case& c : cases) EXPECT_EQ(take(enumFromThenTo(c.x, c.y, c.z), 5), c.want) << c.x << " " << c.y;
}

TEST(Enum, IntegerSteps) {
  EXPECT_EQ(succ(Int{5}), 6);
  EXPECT_EQ(pred(std::uint8_t{1}), 0);
  EXPECT_EQ(toEnum<std::int16_t>(-5), -5);
  EXPECT_EQ(fromEnum(std::uint32_t{4000000000u}), 4000000000);
  EXPECT_EQ(message([] { succ(std::numeric_limits<Int>::max()); }),
            "Prelude.Enum.succ{Int}: tried to take `succ' of maxBound");
  EXPECT_EQ(message([] { pred(std::int8_t{-128}); }), "Prelude.Enum.pred{Int8}: tried to take `pred' of minBound");
  EXPECT_EQ(message([] { toEnum<std::int8_t>(300); }), "Enum.toEnum{Int8}: tag (300) is outside of bounds (-128,127)");
  EXPECT_EQ(message([] { toEnum<std::uint64_t>(-1); }),
            "Enum.toEnum{Word}: tag (-1) is outside of bounds (0,18446744073709551615)");
  // The largest 64-bit unsigned value is above the largest Int, so it is refused instead of
  // wrapping to -1.
  EXPECT_EQ(message([] { fromEnum(std::numeric_limits<std::uint64_t>::max()); }),
            "Enum.fromEnum{Word}: value (18446744073709551615) is outside of Int's bounds "
            "(-9223372036854775808,9223372036854775807)");
}

TEST(Enum, Characters) {
  EXPECT_EQ(take(enumFromTo(U'a', U'e')), (std::vector<char32_t>{U'a', U'b', U'c', U'd', U'e'}));
  EXPECT_EQ(take(enumFrom(char32_t{0x10FFFE})), (std::vector<char32_t>{0x10FFFE, 0x10FFFF}));
  // Without a limit, a descending enumeration of characters runs down to code point 0.
  EXPECT_EQ(take(enumFromThen(char32_t{2}, char32_t{1})), (std::vector<char32_t>{2, 1, 0}));
  EXPECT_EQ(message([] { succ(char32_t{0x10FFFF}); }), "Prelude.Enum.Char.succ: bad argument");
  EXPECT_EQ(message([] { pred(char32_t{0}); }), "Prelude.Enum.Char.pred: bad argument");
  EXPECT_EQ(message([] { toEnum<char32_t>(-1); }), "chr: code point out of range: -1");
  EXPECT_EQ(message([] { toEnum<char32_t>(0x110000); }), "chr: code point out of range: 1114112");
  EXPECT_EQ(fromEnum(U'A'), 65);
}

TEST(Enum, SmallTypes) {
  EXPECT_EQ(take(enumFrom(false)), (std::vector<bool>{false, true}));
  EXPECT_EQ(take(enumFrom(LT)), (std::vector<Data::Ord::Ordering>{LT, EQ, GT}));
  EXPECT_EQ(take(enumFromThen(GT, EQ)), (std::vector<Data::Ord::Ordering>{GT, EQ, LT}));
  EXPECT_EQ(take(enumFrom(Data::Unit::unit)).size(), 1u);
  EXPECT_EQ(succ(EQ), GT);
  EXPECT_EQ(toEnum<bool>(1), true);
  EXPECT_EQ(message([] { succ(true); }), "Prelude.Enum.Bool.succ: bad argument");
  EXPECT_EQ(message([] { toEnum<bool>(2); }), "Prelude.Enum.Bool.toEnum: bad argument");
  EXPECT_EQ(message([] { pred(LT); }), "Prelude.Enum.Ordering.pred: bad argument");
  EXPECT_EQ(message([] { succ(Data::Unit::unit); }), "Prelude.Enum.().succ: bad argument");
}

TEST(Enum, DefaultsOverToEnumAndFromEnum) {
  using Colors = std::vector<Color>;
  EXPECT_EQ(take(enumFrom(Color::Green)), (Colors{Color::Green, Color::Blue}));
  // The step is -1, so the implied limit is minBound, Red, rather than maxBound.
  EXPECT_EQ(take(enumFromThen(Color::Blue, Color::Green)), (Colors{Color::Blue, Color::Green, Color::Red}));
  EXPECT_EQ(take(enumFromTo(Color::Red, Color::Green)), (Colors{Color::Red, Color::Green}));
  EXPECT_EQ(succ(Color::Red), Color::Green);
  // Without bounds the enumeration runs on until `toEnum` refuses, lazily.
  auto open = enumFrom(Open::A);
  auto it = open.begin();
  EXPECT_EQ(*it, Open::A);
  ++it;
  EXPECT_EQ(*it, Open::B);
  ++it;
  // Stepping past B raised nothing; toEnum(2) is called, and throws, only when the element is
  // read.
  EXPECT_THROW(*it, std::out_of_range);
}

TEST(Enum, FloatingNumbers) {
  using Ds = std::vector<double>;
  EXPECT_EQ(take(enumFromTo(1.0, 3.0)), (Ds{1, 2, 3}));
  // Floating ranges run to the limit plus half a step: 2.5 + 0.5 admits 3, whereas 2.4 + 0.5 in
  // the next case does not.
  EXPECT_EQ(take(enumFromTo(1.0, 2.5)), (Ds{1, 2, 3}));
  EXPECT_EQ(take(enumFromTo(1.0, 2.4)), (Ds{1, 2}));
  EXPECT_EQ(take(enumFromTo(0.1, 1.0)), (Ds{0.1, 1.1}));
  EXPECT_EQ(take(enumFromThenTo(1.0, 1.5, 3.0)), (Ds{1, 1.5, 2, 2.5, 3}));
  EXPECT_EQ(take(enumFromThenTo(3.0, 2.0, 0.0)), (Ds{3, 2, 1, 0}));
  // The last element is the rounded 3 * 0.1, slightly above 0.3, and still falls within the limit
  // of 0.35.
  EXPECT_EQ(take(enumFromThenTo(0.0, 0.1, 0.3)), (Ds{0, 0.1, 0.2, 0.30000000000000004}));
  // Comparisons with NaN are false, so a NaN at either end gives an empty range instead of an
  // endless one.
  EXPECT_EQ(take(enumFromTo(std::nan(""), 3.0)), Ds{});
  EXPECT_EQ(take(enumFromTo(1.0, std::nan(""))), Ds{});
  // The exact comparison demands an element equal to the start plus ten whole steps, free of error
  // gathered by repeated addition.
  EXPECT_EQ(take(enumFromTo(0.1, 20.0)).at(10), 0.1 + 10.0);
  EXPECT_EQ(take(enumFrom(1.0), 3), (Ds{1, 2, 3}));
  EXPECT_EQ(take(enumFromThen(0.0, -0.5), 3), (Ds{0, -0.5, -1}));
  EXPECT_EQ(take(enumFromTo(1.0f, 2.5f)), (std::vector<float>{1, 2, 3}));
  // Conversion truncates toward zero, so 2.7 gives 2 and -2.7 gives -2.
  EXPECT_EQ(fromEnum(2.7), 2);
  EXPECT_EQ(fromEnum(-2.7), -2);
  EXPECT_EQ(toEnum<double>(3), 3.0);
  EXPECT_EQ(succ(1.5), 2.5);
}

TEST(Bounded, Bounds) {
  EXPECT_EQ(minBound<std::int8_t>(), -128);
  EXPECT_EQ(maxBound<std::uint16_t>(), 65535);
  EXPECT_EQ(maxBound<char32_t>(), 0x10FFFFu);
  EXPECT_EQ(minBound<bool>(), false);
  EXPECT_EQ(maxBound<Data::Ord::Ordering>(), GT);
  // The bounds of pairs and tuples are made component by component.
  EXPECT_EQ((maxBound<std::pair<bool, std::int8_t>>()), (std::pair<bool, std::int8_t>{true, 127}));
  EXPECT_EQ((minBound<std::tuple<bool, Data::Ord::Ordering, std::uint8_t>>()),
            (std::tuple<bool, Data::Ord::Ordering, std::uint8_t>{false, LT, 0}));
}

static_assert(std::ranges::input_range<Enumeration<Int>> && std::ranges::input_range<FloatEnumeration<double>>);
// double can be enumerated but has no bounds, so enumFrom(1.0) is endless and is read above with
// an explicit count.
static_assert(IsEnum<Color> && IsEnum<Int> && !IsEnum<std::string> && !IsBounded<double>);

}  // namespace
