/*
 * Checks the index-range arithmetic of Data::Ix and the two array kinds built on it, boxed and
 * unboxed. Bounds go through an Ix instance, which turns them into a size and turns an index into
 * a position; listArray uses the size to place list elements, and opBang uses the position to read
 * them back. The boxed kind keeps elements lazy, so a missing or mapped element matters only when
 * read, while the unboxed kind stores plain values and fills gaps with zero. Failures are captured
 * with testsupport::errorOf and compared by their exact text, so rewording a message breaks these
 * tests. The tests share no mutable state and can run in any order.
 */
#include <Data/Array.hpp>
#include <Data/Array/Unboxed.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <Text/Show.hpp>

#include "support/Errors.hpp"

using namespace tarnik;
using namespace Data::Array;
using Data::Ix::Bounds;

TEST(IxArray, RangesAndIndices) {
  EXPECT_EQ(Data::Ix::range(Bounds<Int>{2, 5}), (std::vector<Int>{2, 3, 4, 5}));
  // Both bounds are inclusive, so the size is 5 - 2 + 1 = 4. Reversed bounds such as (5, 2) are a
  // valid empty range, not an error.
  EXPECT_EQ(Data::Ix::rangeSize(Bounds<Int>{2, 5}), 4);
  EXPECT_EQ(Data::Ix::rangeSize(Bounds<Int>{5, 2}), 0);
  EXPECT_TRUE(Data::Ix::range(Bounds<Int>{5, 2}).empty());
  // The result, 127 + 128 + 1 = 256, does not fit in Int8, so the subtraction has to be done in a
  // wider type.
  EXPECT_EQ(Data::Ix::rangeSize(Bounds<Data::Int::Int8>{-128, 127}), 256);
  using P = std::pair<Int, Int>;
  // The last component varies fastest. That order fixes the position checked next: (1, 1) comes
  // after the two pairs starting with 0, so its index is 1 * 2 + 0 = 2.
  EXPECT_EQ(Data::Ix::range(Bounds<P>{{0, 1}, {1, 2}}), (std::vector<P>{{0, 1}, {0, 2}, {1, 1}, {1, 2}}));
  EXPECT_EQ(Data::Ix::index(Bounds<P>{{0, 1}, {1, 2}}, P{1, 1}), 2);
  // One empty component empties the whole product: the second runs from 3 to 2, so the size is 2 *
  // 0 = 0 although the first has two values.
  EXPECT_EQ(Data::Ix::rangeSize(Bounds<P>{{0, 3}, {1, 2}}), 0);
  EXPECT_EQ(testsupport::errorOf([] { Data::Ix::index(Bounds<Int>{0, 3}, Int(5)); }).what(),
            std::string("Ix{Int}.index: Index (5) out of range ((0,3))"));
}

// Sizes past the largest Int are the largest Int, never a wrapped negative number; the unsafe operations wrap
// without overflowing.
TEST(IxArray, RangeSizesNeverOverflow) {
  constexpr Int maxI = std::numeric_limits<Int>::max();
  constexpr Int minI = std::numeric_limits<Int>::min();
  using W = Data::Word::Word;
  constexpr W maxW = std::numeric_limits<W>::max();
  using P = std::pair<Int, Int>;
  // The rows cover both contracts. A checked size saturates: (-2, max) has 2^63 + 2 values and
  // reports max. An unsafe operation wraps modulo 2^64: the position of max in (-2, max) is max +
  // 2, which becomes min + 1, and in the pair row 2 * 2^63 = 2^64 becomes 0.
  struct Case {
    const char* what;
    Int size;
    Int expected;
  } cases[] = {
      {"Int (-2, max)", Data::Ix::rangeSize(Bounds<Int>{-2, maxI}), maxI},
      {"Int (min, max)", Data::Ix::rangeSize(Bounds<Int>{minI, maxI}), maxI},
      {"Int (0, max): 2^63", Data::Ix::rangeSize(Bounds<Int>{0, maxI}), maxI},
      {"Int (0, max - 1): exactly max", Data::Ix::rangeSize(Bounds<Int>{0, maxI - 1}), maxI},
      {"Int (min, -1)", Data::Ix::rangeSize(Bounds<Int>{minI, -1}), maxI},
      {"Int (max, min)", Data::Ix::rangeSize(Bounds<Int>{maxI, minI}), 0},
      {"Word (0, max)", Data::Ix::rangeSize(Bounds<W>{0, maxW}), maxI},
      {"Word (2^63 + 1, max): exactly max", Data::Ix::rangeSize(Bounds<W>{(W{1} << 63) + 1, maxW}), maxI},
      {"Word (2^63 + 2, max)", Data::Ix::rangeSize(Bounds<W>{(W{1} << 63) + 2, maxW}), maxI - 1},
      {"Word (max, 0)", Data::Ix::rangeSize(Bounds<W>{maxW, 0}), 0},
      {"Char (0, 0x10FFFF)", Data::Ix::rangeSize(Bounds<char32_t>{0, 0x10FFFF}), 0x110000},
      {"Bool (False, True)", Data::Ix::rangeSize(Bounds<bool>{false, true}), 2},
      {"pair 2^32 x 2^32", Data::Ix::rangeSize(Bounds<P>{{0, 0}, {Int{1} << 32, Int{1} << 32}}), maxI},
      {"pair max x 0", Data::Ix::rangeSize(Bounds<P>{{0, 1}, {maxI, 0}}), 0},
      {"pair 2 x 3", Data::Ix::rangeSize(Bounds<P>{{0, 0}, {1, 2}}), 6},
      {"unsafeIndex past max wraps", Data::Ix::unsafeIndex(Bounds<Int>{-2, maxI}, maxI), minI + 1},
      {"unsafeRangeSize (-2, max) wraps", Data::Ix::unsafeRangeSize(Bounds<Int>{-2, maxI}), minI + 2},
      {"unsafeRangeSize (5, 2)", Data::Ix::unsafeRangeSize(Bounds<Int>{5, 2}), -2},
      {"pair unsafeIndex wraps", Data::Ix::unsafeIndex(Bounds<P>{{0, 0}, {maxI, maxI}}, P{2, 0}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.size, c.expected) << c.what;
}

TEST(IxArray, ListArrayBoundsAndElements) {
  // The list is longer than the range, so the fourth element is dropped without an error.
  auto a = listArray(Bounds<Int>{1, 3}, std::vector<std::string>{"a", "b", "c", "d"});
  EXPECT_EQ(bounds(a), (Bounds<Int>{1, 3}));
  EXPECT_EQ(numElements(a), 3);
  EXPECT_EQ(opBang(a, Int(2)), "b");
  EXPECT_EQ(Data::List::toVector(elems(a)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Text::Show::show(a), "array (1,3) [(1,\"a\"),(2,\"b\"),(3,\"c\")]");
  auto e = listArray(Bounds<Int>{1, 0}, std::vector<int>{1, 2});
  EXPECT_EQ(numElements(e), 0);
  EXPECT_EQ(rangeSize(e), 0);
  EXPECT_TRUE(Data::List::toVector(elems(e)).empty());
  // Positions the list does not reach raise only when read.
  auto shortOne = listArray(Bounds<Int>{0, 2}, std::vector<int>{7});
  EXPECT_EQ(opBang(shortOne, Int(0)), 7);
  EXPECT_EQ(testsupport::errorOf([&] { opBang(shortOne, Int(1)); }).what(),
            std::string("(Array.!): undefined array element"));
  // An index outside the bounds fails in the index check, before any element is looked at, hence a
  // different message from the unfilled position 1 above.
  EXPECT_EQ(testsupport::errorOf([&] { opBang(shortOne, Int(3)); }).what(),
            std::string("Ix{Int}.index: Index (3) out of range ((0,2))"));
}

namespace {
// An index type whose range size is always negative.
struct Backwards {
  Int v = 0;
  auto operator<=>(const Backwards&) const = default;
};
}  // namespace

// The specialization has to precede the first use of Ix with this type, and sits outside the
// unnamed namespace because it belongs to tarnik's template. Its size is -3 whatever the bounds,
// which no ordinary index type would report.
template <>
struct tarnik::Data::Ix::Ix<Backwards> {
  static std::vector<Backwards> range(const Bounds<Backwards>&) { return {}; }
  static Int index(const Bounds<Backwards>& b, const Backwards& i) { return unsafeIndex(b, i); }
  static Int unsafeIndex(const Bounds<Backwards>& b, const Backwards& i) { return b.first.v - i.v; }
  static bool inRange(const Bounds<Backwards>&, const Backwards&) { return false; }
  static Int rangeSize(const Bounds<Backwards>&) { return -3; }
};

// Every kind of array raises "Negative range size" for an index type that reports one, and a range too large for
// memory raises rather than allocating a wrapped-around size.
TEST(IxArray, ListArrayChecksTheRangeSize) {
  namespace U = Data::Array::Unboxed;
  Bounds<Backwards> back{{0}, {5}};
  std::vector<Data::Word::Word32> one{7};
  EXPECT_EQ(testsupport::errorOf([&] { listArray(back, one); }).what(), std::string("Negative range size"));
  EXPECT_EQ(testsupport::errorOf([&] { U::listArray(back, one); }).what(), std::string("Negative range size"));
  // Even with no elements to store, the negative size must raise, so the check cannot depend on
  // the list's length.
  std::vector<Data::Lazy::Lazy<int>> lazies;
  EXPECT_EQ(testsupport::errorOf([&] { listArrayLazy(back, lazies); }).what(), std::string("Negative range size"));

  Bounds<Int> huge{0, (Int{1} << 62) - 1};  // 2^62 elements of 4 bytes: 2^64 bytes
  // 2^64 bytes wraps to 0 in a 64-bit size, so the element count has to be checked before it is
  // multiplied.
  EXPECT_EQ(testsupport::errorOf([&] { U::listArray(huge, one); }).what(),
            std::string("listArray: size too large: 4611686018427387904"));
  // The message shows the saturated size, not the true count of 2^63 + 2.
  EXPECT_EQ(testsupport::errorOf([&] { listArray(Bounds<Int>{-2, std::numeric_limits<Int>::max()}, one); }).what(),
            std::string("newArray: size too large: 9223372036854775807"));
}

TEST(IxArray, MapFoldAndTraverseInRangeOrder) {
  int calls = 0;
  auto a = listArray(Bounds<Int>{1, 3}, std::vector<int>{1, 2, 3});
  auto m = Data::Functor::fmap([&calls](int x) {
    ++calls;
    return x * 2;
  }, a);
  // Mapping runs nothing by itself; reading index 3 below runs the function once, for that element
  // alone.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(bounds(m), (Bounds<Int>{1, 3}));
  EXPECT_EQ(opBang(m, Int(3)), 6);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Data::Foldable::sum(a), 6);
  std::vector<int> order;
  auto t = Data::Traversable::traverse<Data::Maybe::Maybe>(
      [&](int x) {
        order.push_back(x);
        return std::optional<int>(-x);
      },
      a);
  // Effects must happen in index order, so the recorded order is part of the contract, not only
  // the resulting array.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(Text::Show::show(*t), "array (1,3) [(1,-1),(2,-2),(3,-3)]");
  auto big = listArray(Bounds<Int>{0, 999999}, std::vector<Int>(1000000, 1));
  EXPECT_EQ(Data::Foldable::sum(big), 1000000);
}

TEST(IxArray, UnboxedListArrayBoundsAndElements) {
  namespace U = Data::Array::Unboxed;
  auto a = U::listArray(Bounds<Int>{1, 3}, std::vector<Data::Int::Int16>{-1, 2, 3, 4});
  EXPECT_EQ(U::bounds(a), (Bounds<Int>{1, 3}));
  EXPECT_EQ(U::numElements(a), 3);
  EXPECT_EQ(U::opBang(a, Int(1)), -1);
  EXPECT_EQ(Data::List::toVector(U::elems(a)), (std::vector<Data::Int::Int16>{-1, 2, 3}));
  EXPECT_EQ(Text::Show::show(a), "array (1,3) [(1,-1),(2,2),(3,3)]");
  EXPECT_EQ(testsupport::errorOf([&] { U::opBang(a, Int(0)); }).what(),
            std::string("Ix{Int}.index: Index (0) out of range ((1,3))"));
  // Positions the list does not reach hold zero.
  auto shortOne = U::listArray(Bounds<Int>{0, 2}, std::vector<double>{2.5});
  EXPECT_EQ(Data::List::toVector(U::elems(shortOne)), (std::vector<double>{2.5, 0.0, 0.0}));
  // Booleans take one byte each; any index type of the interface works.
  using P = std::pair<Int, Int>;
  // P is spelled out because a braced list gives the compiler nothing to deduce it from. The flags
  // fill (0,0), (0,1), (1,0), (1,1) in that order, so only the first and last are true.
  auto flags = U::listArray<P>({{0, 0}, {1, 1}}, {true, false, false, true});
  EXPECT_TRUE(U::opBang(flags, P{1, 1}));
  EXPECT_FALSE(U::opBang(flags, P{1, 0}));
  auto chars = U::listArray(Bounds<char32_t>{U'a', U'c'}, std::u32string(U"xyz"));
  EXPECT_EQ(U::opBang(chars, U'b'), U'y');
  EXPECT_EQ(U::numElements(U::listArray(Bounds<Int>{5, 2}, std::vector<Int>{1})), 0);
  auto big = U::listArray(Bounds<Int>{0, 999999}, std::vector<Int>(1000000, 1));
  EXPECT_EQ(U::opBang(big, Int(999999)), 1);
}

TEST(IxArray, UnboxedEquality) {
  namespace U = Data::Array::Unboxed;
  using W = Data::Word::Word8;
  auto a = U::listArray<Int>({0, 1}, {W{1}, W{2}});
  // The last two rows show that bounds count as well as elements: (1, 2) holds the same values at
  // shifted indices, and (0, 2) has a third, zero-filled position.
  struct Case {
    U::UArray<Int, W> other;
    bool equal;
  } cases[] = {
      {a, true},
      {U::listArray<Int>({0, 1}, {W{1}, W{3}}), false},
      {U::listArray<Int>({1, 2}, {W{1}, W{2}}), false},
      {U::listArray<Int>({0, 2}, {W{1}, W{2}}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(a == c.other, c.equal) << Text::Show::show(c.other);
  // Empty arrays are equal whatever their bounds, as boxed ones are.
  EXPECT_TRUE((U::listArray<Int>({3, 1}, std::vector<W>{}) == U::listArray<Int>({9, 0}, std::vector<W>{})));
  // NaN is unequal to itself, element by element.
  auto n = U::listArray<Int>({0, 0}, {std::numeric_limits<double>::quiet_NaN()});
  // Both sides are the same object, so a shortcut that compares addresses or raw bytes would
  // wrongly answer true here.
  EXPECT_FALSE(n == n);
}
