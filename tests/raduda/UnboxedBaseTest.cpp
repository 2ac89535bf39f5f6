// The scalar, Bool and unit layouts.
#include "UnboxedTesting.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <tuple>

using namespace tarnik;

namespace {

using namespace unboxedtest;

// Each assertion is settled at compile time, so an element type that gains or loses its layout
// stops the build before a test runs.
static_assert(UB::Unbox<Int> && UB::Unbox<bool> && UB::Unbox<Data::Unit::Unit> && UB::Unbox<char32_t>);
static_assert(UB::Unbox<std::pair<Int, std::tuple<float, bool, Data::Unit::Unit>>>);
// A pair is unboxable only when both components are, so one std::string rules out the whole pair
// even though Int alone is accepted.
static_assert(!UB::Unbox<std::string> && !UB::Unbox<std::pair<Int, std::string>>);
// A wrapper takes its answer from the wrapped type: Sum of Int has a layout, Sum of std::string
// has none.
static_assert(!UB::Unbox<Data::Monoid::Sum<std::string>>);

// --- scalars -------------------------------------------------------------

TEST(UnboxedScalar, IsThePrimitiveArrayUnderAnotherType) {
  auto v = fromValues<Int>({1, 2, 3});
  // This copies the handle, not the elements, so the write through prim below must show up in v.
  Data::Raduda::Primitive::Mutable::MRaduda<Int> prim = v.inner;
  MB::basicUnsafeWrite<ST>(prim, 1, Int(20));
  EXPECT_EQ(values(v), (Longs{1, 20, 3}));
  // Freezing a slice keeps its offset: the slice covers indices 1 and 2, so the span begins at 20
  // and not at 1.
  auto frozenV = GB::basicUnsafeFreeze<ST, UB::Raduda<Int>>(MB::basicUnsafeSlice(1, 2, v));
  auto span = UB::toSpan(frozenV);
  EXPECT_EQ(Longs(span.begin(), span.end()), (Longs{20, 3}));
  EXPECT_EQ(values(UB::fromSpan<Int>(span)), (Longs{20, 3}));
}

TEST(UnboxedScalar, AllocationFailsAsThePrimitiveArrayDoes) {
  const std::string mod = "Data.Raduda.Primitive.Mutable", file = "./Data/Raduda/Primitive/Mutable";
  // A negative length has its own check and its own call site, which is why the stack expected
  // here differs from the one in the loop below.
  auto negative = errorOf([] { MB::basicUnsafeNew<ST, UB::MRaduda<std::uint8_t>>(-1); });
  EXPECT_EQ(negative.text(), "Primitive.basicUnsafeNew: negative length: -1");
  EXPECT_EQ(negative.callStack(), (Control::Exception::CallStack{
                                      {"error", "raduda-0.1.0-3f9c2a7e", mod, file, 113, 15, 113, 20}}));
  struct Case {
    std::function<void()> make;
    std::string text;
  };
  // Each length is the smallest whose byte size no longer fits a signed 64-bit integer: 2^60
  // elements of 8 bytes, 2^62 of 2 bytes and 2^61 of 4 bytes all come to 2^63. The limit therefore
  // depends on the element size, while the message reports the length in elements.
  for (const auto& c : {Case{[] { MB::basicUnsafeNew<ST, UB::MRaduda<Int>>(1152921504606846976); },
                             "Primitive.basicUnsafeNew: length too large: 1152921504606846976"},
                        Case{[] { MB::basicUnsafeNew<ST, UB::MRaduda<std::int16_t>>(4611686018427387904); },
                             "Primitive.basicUnsafeNew: length too large: 4611686018427387904"},
                        Case{[] { MB::basicUnsafeNew<ST, UB::MRaduda<char32_t>>(2305843009213693952); },
                             "Primitive.basicUnsafeNew: length too large: 2305843009213693952"}}) {
    auto e = errorOf(c.make);
    EXPECT_EQ(e.text(), c.text);
    EXPECT_EQ(e.callStack(), (Control::Exception::CallStack{
                                 {"error", "raduda-0.1.0-3f9c2a7e", mod, file, 114, 16, 114, 21}}));
  }
}

TEST(UnboxedScalar, ValuesKeepTheirBitPatterns) {
  auto d = MB::basicUnsafeNew<ST, UB::MRaduda<double>>(3);
  MB::basicSet<ST>(d, -0.0);
  // Negative zero compares equal to 0.0, so only the sign bit can show that it survived the store.
  EXPECT_TRUE(std::signbit(MB::basicUnsafeRead<ST>(d, 2)));

  auto c = fromValues<char32_t>({U'\U0010FFFF'});
  unsigned char bytes[4];
  std::memcpy(bytes, c.inner.bytes.data(), 4);
  // The code point 0x0010FFFF is expected low byte first, as a little-endian machine stores it.
  EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{0xFF, 0xFF, 0x10, 0x00}));
  EXPECT_EQ(MB::basicUnsafeRead<ST>(c, 0), U'\U0010FFFF');
}

TEST(UnboxedScalar, CopyWithinOneArrayMovesAndGrowthKeepsTheOld) {
  auto v = fromValues<Int>({0, 1, 2, 3, 4, 5});
  // The destination comes first. It covers indices 2 to 5 and the source 0 to 3, so they share 2
  // and 3. A plain forward loop would read index 2 after overwriting it and end in 0, 1, 0, 1, 0,
  // 1; the copy has to act as if the source were saved first.
  MB::basicUnsafeCopy<ST>(MB::basicUnsafeSlice(2, 4, v), MB::basicUnsafeSlice(0, 4, v));
  EXPECT_EQ(values(v), (Longs{0, 1, 0, 1, 2, 3}));

  auto three = fromValues<Int>({7, 8, 9});
  auto grown = MB::basicUnsafeGrow<ST>(three, 2);
  // Only the two added elements, indices 3 and 4, are set to zero; the three copied ones stay as
  // they are.
  MB::basicInitialize<ST>(MB::basicUnsafeSlice(3, 2, grown));
  // Writing to the grown array shows that it has storage of its own: three must still begin with
  // 7.
  MB::basicUnsafeWrite<ST>(grown, 0, Int(70));
  EXPECT_EQ(values(grown), (Longs{70, 8, 9, 0, 0}));
  EXPECT_EQ(values(three), (Longs{7, 8, 9}));
}

// --- Bool, All, Any ------------------------------------------------------

TEST(UnboxedBool, OneByteEachAndAnyNonZeroByteIsTrue) {
  auto v = fromValues<bool>({true, false, true});
  EXPECT_EQ(v.inner.bytes.size(), 3);
  EXPECT_EQ((Data::Primitive::Types::readByteArray<std::uint8_t>(v.inner.bytes, 0)), 1);
  EXPECT_EQ((Data::Primitive::Types::readByteArray<std::uint8_t>(v.inner.bytes, 1)), 0);
  // Neither value is the 1 that a write of true stores, so a read that compared with 1 would fail
  // here. Index 1 held false before, and both the mutable read and the frozen index are tried.
  for (std::uint8_t b : {2, 255}) {
    Data::Primitive::Types::writeByteArray<std::uint8_t>(v.inner.bytes, 1, b);
    EXPECT_TRUE(MB::basicUnsafeRead<ST>(v, 1));
    EXPECT_TRUE((GB::basicUnsafeIndexM<Control::Monad::Identity>(GB::basicUnsafeFreeze<ST, UB::Raduda<bool>>(v), 1)));
  }
}

TEST(UnboxedBool, SetTouchesExactlyTheSlice) {
  auto v = MB::basicUnsafeNew<ST, UB::MRaduda<bool>>(10);
  // Zeroing all ten bytes first gives the untouched ones a known value to compare with.
  MB::basicInitialize<ST>(v);
  // The slice covers bytes 2, 3 and 4. A fill that ignored the offset would hit byte 0, and one
  // that ignored the length would run on to byte 9.
  MB::basicSet<ST>(MB::basicUnsafeSlice(2, 3, v), true);
  std::vector<int> bytes;
  for (Int i = 0; i < 10; ++i) bytes.push_back(Data::Primitive::Types::readByteArray<std::uint8_t>(v.inner.bytes, i));
  EXPECT_EQ(bytes, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST(UnboxedBool, GrowthAndAllocationFailures) {
  auto two = fromValues<bool>({true, false});
  // The message carries the new total and not the growth: 2 + (-5) = -3.
  EXPECT_EQ(errorOf([&] { MB::basicUnsafeGrow<ST>(two, -5); }).text(),
            "Primitive.basicUnsafeNew: negative length: -3");
  // Adding 2 to the largest Int wraps round to -9223372036854775807, so the failure is reported as
  // a negative length and not as one too large.
  EXPECT_EQ(errorOf([&] { MB::basicUnsafeGrow<ST>(two, std::numeric_limits<Int>::max()); }).text(),
            "Primitive.basicUnsafeNew: negative length: -9223372036854775807");
  EXPECT_EQ(errorOf([] { MB::basicUnsafeNew<ST, UB::MRaduda<bool>>(-1); }).text(),
            "Primitive.basicUnsafeNew: negative length: -1");
  // Growing by 0 still allocates and copies, so the write below leaves two unchanged.
  auto same = MB::basicUnsafeGrow<ST>(two, 0);
  EXPECT_FALSE(MB::basicOverlaps(same, two));
  MB::basicUnsafeWrite<ST>(same, 0, false);
  EXPECT_EQ(values(two), (std::vector<bool>{true, false}));
}

TEST(UnboxedBool, AllAndAnyShareTheBoolLayout) {
  using Data::Monoid::All;
  // All wraps a Bool array, which wraps the primitive one, hence the two steps through inner to
  // reach the bytes.
  auto v = MB::basicUnsafeReplicate<ST, UB::MRaduda<All>>(4, All{true});
  std::vector<int> bytes;
  for (Int i = 0; i < 4; ++i)
    bytes.push_back(Data::Primitive::Types::readByteArray<std::uint8_t>(v.inner.inner.bytes, i));
  EXPECT_EQ(bytes, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ((GB::basicUnsafeIndexM<Control::Monad::Identity>(GB::basicUnsafeFreeze<ST, UB::Raduda<All>>(v), 2)),
            All{true});
  // The same Bool storage is now viewed as Any, and the write made through it is read back through
  // v.
  UB::MRaduda<Data::Monoid::Any> asAny{v.inner};
  MB::basicUnsafeWrite<ST>(asAny, 1, Data::Monoid::Any{false});
  EXPECT_EQ(values(v), (std::vector<All>{{true}, {false}, {true}, {true}}));
}

// Slices [i, i + m) of one array, or of two arrays.
TEST(UnboxedOverlaps, SharedStorageAndStartInsideTheOther) {
  auto v = MB::basicUnsafeNew<ST, UB::MRaduda<bool>>(8);
  auto w = MB::basicUnsafeNew<ST, UB::MRaduda<bool>>(8);
  struct Case {
    Int i, m, j, n;
    bool sameArray, overlaps;
  };
  // Slices that only touch, [0, 4) and [4, 8), are apart, while [0, 4) and [3, 5) share index 3.
  // Length 0 needs care: two empty slices at 2 do not overlap, but an empty slice at 2 does
  // overlap [0, 4), because its start lies inside the other.
  for (Case c : {Case{0, 4, 4, 4, true, false}, Case{0, 4, 3, 2, true, true}, Case{0, 4, 0, 4, false, false},
                 Case{2, 0, 2, 0, true, false}, Case{2, 0, 0, 4, true, true}, Case{0, 8, 0, 8, true, true}}) {
    auto a = MB::basicUnsafeSlice(c.i, c.m, v);
    auto b = MB::basicUnsafeSlice(c.j, c.n, c.sameArray ? v : w);
    EXPECT_EQ(MB::basicOverlaps(a, b), c.overlaps) << c.i << " " << c.m << " " << c.j << " " << c.n;
  }
}

// --- unit ------------------------------------------------------------------

TEST(UnboxedUnit, OnlyTheLength) {
  using MV = UB::MRaduda<Data::Unit::Unit>;
  auto big = MB::basicUnsafeNew<ST, MV>(1000000);
  EXPECT_EQ(MB::basicLength(big), 1000000);
  // No element is stored, so a read at any index in range gives the one unit value.
  EXPECT_EQ(MB::basicUnsafeRead<ST>(big, 999999), Data::Unit::unit);
  EXPECT_EQ(MB::basicLength(MB::basicUnsafeSlice(5, 2, MB::basicUnsafeNew<ST, MV>(3))), 2);
  // With no storage to share, a unit array does not overlap even itself.
  EXPECT_FALSE(MB::basicOverlaps(big, big));
  EXPECT_EQ(MB::basicLength(MB::basicUnsafeGrow<ST>(MB::basicUnsafeNew<ST, MV>(3), 2)), 5);
  EXPECT_EQ(MB::basicLength(MB::basicUnsafeReplicate<ST, MV>(4, Data::Unit::unit)), 4);
  // The length is the whole state, so an array can be built from the number alone and keeps it
  // through freeze and thaw.
  auto v = GB::basicUnsafeFreeze<ST, UB::Raduda<Data::Unit::Unit>>(MV{7});
  EXPECT_EQ(MB::basicLength(GB::basicUnsafeThaw<ST>(v)), 7);
  EXPECT_EQ(GB::elemseq<UB::Raduda<Data::Unit::Unit>>(nullptr, Data::Unit::unit, 5), 5);
}

}  // namespace
