/*
 * Checks mutable primitive arrays and their conversion to immutable ones and to spans. Most tests
 * fill an array with primFromValues, run one operation and read it back with primValues. Views
 * made by slice share the storage of their array, so many tests write through one view and look at
 * another, or at the whole array, to see what was touched. Others compare the exact error text,
 * which tells which check failed first.
 */
#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Primitive.hpp>
#include <Data/Raduda/Primitive/Mutable.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace tarnik;

namespace {

namespace PM = Data::Raduda::Primitive::Mutable;
namespace P = Data::Raduda::Primitive;
namespace MB = Data::Raduda::Generic::Mutable::Base;
namespace GB = Data::Raduda::Generic::Base;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using namespace radudatest;

// Every slot is written before the array is returned, so the result does not depend on what
// unsafeNew leaves in the storage. The loop bound keeps the indices within the requested length.
template <class T>
PM::MRaduda<T> primFromValues(std::vector<T> xs) {
  auto v = PM::unsafeNew<ST, T>(Int(xs.size()));
  for (std::size_t i = 0; i < xs.size(); ++i) PM::unsafeWrite<ST>(v, Int(i), xs[i]);
  return v;
}

// Indexes count from the start of the view, so a slice gives only its own elements. The values are
// copied out, and later writes to the array do not change the result.
template <class T>
std::vector<T> primValues(const PM::MRaduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < v.length; ++i) out.push_back(PM::unsafeRead<ST>(v, i));
  return out;
}

using Longs = std::vector<Int>;

TEST(PrimitiveAllocation, LimitsFollowTheElementSize) {
  struct Case {
    Int size, limit;
  };
  // Each limit is the largest 64-bit signed number divided by the element size and rounded down,
  // so the size in bytes still fits: 9223372036854775807 / 8 gives 1152921504606846975.
  for (Case c : {Case{1, 9223372036854775807}, Case{2, 4611686018427387903}, Case{4, 2305843009213693951},
                 Case{8, 1152921504606846975}})
    EXPECT_EQ(PM::maxLength(c.size), c.limit);
}

TEST(PrimitiveAllocation, FailuresNameTheRequestAndTheirSite) {
  auto negative = errorOf([] { PM::allocate<std::int64_t>(-1); });
  EXPECT_EQ(negative.text(), "Primitive.basicUnsafeNew: negative length: -1");
  ASSERT_EQ(negative.callStack().size(), 1u);
  EXPECT_EQ(negative.callStack()[0],
            (Control::Exception::SrcLoc{"error", "raduda-0.1.0-3f9c2a7e", "Data.Raduda.Primitive.Mutable",
                                        "./Data/Raduda/Primitive/Mutable", 113, 15, 113, 20}));
  // This is one more than the limit for 8-byte elements. The recorded line and column differ from
  // those of the negative length, so each check has its own place in the call stack.
  auto tooLarge = errorOf([] { PM::allocate<double>(1152921504606846976); });
  EXPECT_EQ(tooLarge.text(), "Primitive.basicUnsafeNew: length too large: 1152921504606846976");
  EXPECT_EQ(tooLarge.callStack().at(0).startLine, 114);
  EXPECT_EQ(tooLarge.callStack().at(0).startColumn, 16);
  EXPECT_EQ(errText([] { PM::allocate<std::int16_t>(4611686018427387904); }),
            "Primitive.basicUnsafeNew: length too large: 4611686018427387904");
  // Growth shows the total it asked for.
  auto v = primFromValues<double>({1, 2, 3});
  // The three existing elements count too: 3 + 1152921504606846975 = 1152921504606846978. The
  // added part alone would have been just within the limit.
  EXPECT_EQ(errText([&] { PM::unsafeGrow<ST>(v, 1152921504606846975); }),
            "Primitive.basicUnsafeNew: length too large: 1152921504606846978");
  EXPECT_EQ(PM::allocate<char32_t>(0).length, 0);
}

TEST(PrimitiveMutable, ChecksOfTheGenericOperations) {
  const std::string M = "./Data/Raduda/Generic/Mutable:";
  EXPECT_EQ(errText([] { PM::new_<ST, int>(-3); }), (M + "466 (new): negative length -3"));
  // replicate takes a negative count as zero, while new_ above refuses it.
  EXPECT_EQ((PM::replicate<ST, int>(-3, 7).length), 0);
  PM::MRaduda<int> empty = PM::new_<ST, int>(0);
  // init and tail have no check of their own for an empty array. They ask for a slice of length 0
  // - 1 = -1, and the message shows start, length and array length.
  EXPECT_EQ(errText([&] { PM::init(empty); }), M + "378 (slice): invalid slice (0,-1,0)");
  EXPECT_EQ(errText([&] { PM::tail(empty); }), M + "378 (slice): invalid slice (1,-1,0)");
  auto v = primFromValues<int>({1, 2, 3, 4});
  EXPECT_EQ(errText([&] { PM::read<ST>(v, 4); }), M + "642 (read): index out of bounds (4,4)");
  EXPECT_EQ(errText([&] { PM::grow<ST>(v, -1); }), M + "544 (grow): negative length -1");
  // Overlap is tested before the lengths.
  EXPECT_EQ(errText([&] { PM::copy<ST>(PM::slice(0, 2, v), PM::slice(1, 3, v)); }),
            M + "920 (copy): overlapping arrays");
  EXPECT_EQ(errText([&] { PM::copy<ST>(PM::slice(0, 1, v), PM::slice(2, 2, v)); }),
            M + "922 (copy): length mismatch");
  EXPECT_EQ(errText([&] { PM::move<ST>(PM::slice(0, 1, v), PM::slice(2, 2, v)); }),
            M + "938 (move): length mismatch");
}

TEST(PrimitiveMutable, NewZeroesAndGrowKeepsThePrefix) {
  auto z = PM::new_<ST, std::int64_t>(3);
  EXPECT_EQ(primValues(z), (Longs{0, 0, 0}));
  auto v = primFromValues<std::int64_t>({5, 6, 7});
  // Growing by nothing still copies into a new block, so a write to the result cannot reach v.
  auto same = PM::grow<ST>(v, 0);
  EXPECT_EQ(primValues(same), (Longs{5, 6, 7}));
  EXPECT_FALSE(PM::overlaps(same, v)) << "a fresh block";
  EXPECT_EQ(primValues(PM::grow<ST>(v, 2)), (Longs{5, 6, 7, 0, 0}));
  auto unsafe = PM::unsafeGrow<ST>(v, 2);
  EXPECT_EQ(unsafe.length, 5);
  // Only the old prefix is compared: unlike grow, unsafeGrow is not expected to set the added
  // slots to zero.
  EXPECT_EQ(primValues(PM::take(3, unsafe)), (Longs{5, 6, 7}));
}

// A fill's own buffer grows in place; a view it does not own alone, or that
// does not span its storage, is grown into fresh storage and left as it was.
TEST(PrimitiveMutable, OwnedGrowthResizesOnlyAWholeUnsharedBuffer) {
  namespace GM = Data::Raduda::Generic::Mutable;
  // The temporary is the only owner of its storage and covers all of it, so it may be resized in
  // place. A growth step doubles the length, from 3 to 6.
  auto grown = GM::growStepAppendOwned<ST>(primFromValues<std::int64_t>({5, 6, 7}));
  EXPECT_EQ(primValues(grown), (Longs{5, 6, 7, 0, 0, 0}));
  EXPECT_EQ(grown.bytes.size(), 6 * 8);

  auto kept = primFromValues<std::int64_t>({5, 6, 7});
  // The second handle keeps the storage shared even after the move below. Resizing it in place
  // would change what kept sees.
  auto shared = kept;
  auto fromShared = GM::growStepAppendOwned<ST>(std::move(shared));
  EXPECT_EQ(primValues(fromShared), (Longs{5, 6, 7, 0, 0, 0}));
  EXPECT_FALSE(PM::overlaps(fromShared, kept));
  PM::write<ST>(fromShared, 0, std::int64_t{9});
  EXPECT_EQ(primValues(kept), (Longs{5, 6, 7}));

  // The window covers two of four slots, so the growth doubles its own length to 4 and drops the
  // neighbours 5 and 8. An empty array grows by one slot, since doubling zero would get nowhere.
  auto window = PM::slice(1, 2, primFromValues<std::int64_t>({5, 6, 7, 8}));
  EXPECT_EQ(primValues(GM::growStepAppendOwned<ST>(std::move(window))), (Longs{6, 7, 0, 0}));
  EXPECT_EQ(primValues(GM::growStepAppendOwned<ST>(PM::MRaduda<std::int64_t>{})), (Longs{0}));
  // A view claiming more than its storage holds is never resized in place.
  EXPECT_EQ(errText([] {
              // Half the limit plus one is 576460752303423488, and doubling it passes the limit by
              // exactly one. The allocation refuses this before any element of the empty storage
              // is read.
              GM::growStepAppendOwned<ST>(PM::MRaduda<std::int64_t>{0, PM::maxLength(8) / 2 + 1, {}});
            }),
            "Primitive.basicUnsafeNew: length too large: 1152921504606846976");
}

// The element fill without a bound: the elements in order, at every size
// through the doublings.
TEST(PrimitiveMutable, UnboundedFillGrowsItsOwnBuffer) {
  namespace GM = Data::Raduda::Generic::Mutable;
  namespace FB = Data::Raduda::Fusion::Bundle;
  namespace SZ = Data::Raduda::Fusion::Bundle::Size;
  for (Int n : {0, 1, 2, 3, 1000, 1'000'000}) {
    // Marking the size as unknown hides the count from the fill, which must then grow step by step
    // instead of reserving n slots at the start.
    auto b = FB::sized(FB::enumFromStepN(Int{0}, Int{3}, n), SZ::Size(SZ::Unknown{}));
    auto v = GM::unstream<ST, PM::MRaduda<Int>>(b);
    ASSERT_EQ(v.length, n);
    // The expected capacity is the first power of two that is not below n: 1000 elements leave
    // 1024 slots, and no elements leave none.
    Int capacity = 0;
    while (capacity < n) capacity = capacity == 0 ? 1 : 2 * capacity;
    EXPECT_EQ(v.bytes.size(), capacity * 8) << n;
    for (Int i = 0; i < n; ++i) ASSERT_EQ(PM::unsafeRead<ST>(v, i), 3 * i) << i;
  }
}

TEST(PrimitiveMutable, FillsTouchOnlyTheirView) {
  auto v = primFromValues<std::int32_t>({1, 2, 3, 4, 5});
  MB::basicInitialize<ST>(PM::slice(1, 2, v));
  EXPECT_EQ(primValues(v), (std::vector<std::int32_t>{1, 0, 0, 4, 5}));
  // An empty view writes nothing, although its start lies on a valid slot.
  PM::set<ST>(PM::slice(3, 0, v), 9);
  EXPECT_EQ(primValues(v), (std::vector<std::int32_t>{1, 0, 0, 4, 5}));
  PM::set<ST>(PM::slice(2, 2, v), 9);
  EXPECT_EQ(primValues(v), (std::vector<std::int32_t>{1, 0, 9, 9, 5}));
  // For these elements clear changes nothing: the values stay as they were and are not reset to
  // zero.
  PM::clear<ST>(v);
  EXPECT_EQ(primValues(v), (std::vector<std::int32_t>{1, 0, 9, 9, 5}));
  EXPECT_EQ(primValues(PM::replicate<ST, std::int32_t>(3, 8)), (std::vector<std::int32_t>{8, 8, 8}));
}

TEST(PrimitiveMutable, CopiesAndMovesWithinOneBlockAreOverlapSafe) {
  auto v = primFromValues<std::int64_t>({1, 2, 3, 4, 5, 6});
  // The unchecked copy takes the target's length and moves within one block.
  MB::basicUnsafeCopy<ST>(PM::slice(1, 3, v), PM::slice(0, 5, v));
  EXPECT_EQ(primValues(v), (Longs{1, 1, 2, 3, 5, 6}));
  auto w = primFromValues<std::int64_t>({1, 2, 3, 4, 5, 6});
  PM::move<ST>(PM::slice(0, 4, w), PM::slice(2, 4, w));
  EXPECT_EQ(primValues(w), (Longs{3, 4, 5, 6, 5, 6}));
  auto x = primFromValues<std::int64_t>({1, 2, 3, 4});
  PM::copy<ST>(PM::slice(0, 2, x), PM::slice(2, 2, x));
  EXPECT_EQ(primValues(x), (Longs{3, 4, 3, 4}));
  // The clone of the middle two elements starts at offset 0 of its own storage, not at the offset
  // of the slice.
  auto c = PM::clone<ST>(PM::slice(1, 2, x));
  EXPECT_EQ(c.offset, 0);
  EXPECT_EQ(primValues(c), (Longs{4, 3}));
}

TEST(PrimitiveMutable, OverlapIsSharedStorageAndAStartInsideTheOther) {
  auto v = PM::new_<ST, int>(6);
  auto other = PM::new_<ST, int>(6);
  struct Case {
    Int i, m, j, n;
    bool overlaps;
  };
  // Two views overlap when the start of one lies inside the other. An empty view therefore counts
  // when it starts in a non-empty one, as with 2,0 and 2,3, while views that only touch, as with
  // 0,2 and 2,2, do not.
  for (Case c : {Case{2, 0, 2, 0, false}, Case{2, 0, 2, 3, true}, Case{2, 3, 2, 0, true}, Case{0, 2, 2, 2, false},
                 Case{0, 3, 2, 2, true}, Case{4, 2, 0, 5, true}}) {
    EXPECT_EQ(PM::overlaps(PM::slice(c.i, c.m, v), PM::slice(c.j, c.n, v)), c.overlaps)
        << c.i << "," << c.m << " / " << c.j << "," << c.n;
    EXPECT_FALSE(PM::overlaps(PM::slice(c.i, c.m, v), PM::slice(c.j, c.n, other)));
  }
}

TEST(PrimitiveMutable, GenerateAndTraversalsRunInIndexOrder) {
  std::vector<Int> calls;
  auto g = PM::generate<ST, std::int64_t>(4, [&](Int i) {
    calls.push_back(i);
    return i * i;
  });
  EXPECT_EQ(primValues(g), (Longs{0, 1, 4, 9}));
  EXPECT_EQ(calls, (std::vector<Int>{0, 1, 2, 3}));
  calls.clear();
  PM::generate<ST, std::int64_t>(0, [&](Int i) {
    calls.push_back(i);
    return i;
  });
  EXPECT_TRUE(calls.empty());
  // A step sees what the earlier steps wrote.
  auto v = primFromValues<std::int64_t>({1, 0, 0});
  std::vector<std::int64_t> seen;
  PM::imapM_<ST>(
      [&](Int i, std::int64_t x) {
        seen.push_back(x);
        // Each step writes the slot that the next one reads: 1 gives 11, and 11 gives 21. The
        // condition keeps the last step from writing past the end.
        if (i + 1 < 3) PM::write<ST>(v, i + 1, x + 10);
        return Data::Unit::unit;
      },
      v);
  EXPECT_EQ(seen, (Longs{1, 11, 21}));
  // The array now holds 1, 11 and 21, so the fold goes 1, then 1*10+11 = 21, then 21*10+21 = 231.
  EXPECT_EQ(PM::foldlPrime<ST>([](std::int64_t a, std::int64_t x) { return a * 10 + x; }, std::int64_t(0), v), 231);
}

TEST(PrimitiveMutable, NextPermutationStepsThroughDistinctArrangements) {
  auto v = primFromValues<int>({1, 2, 3});
  EXPECT_TRUE(PM::nextPermutation<ST>(v));
  EXPECT_EQ(primValues(v), (std::vector<int>{1, 3, 2}));
  auto last = primFromValues<int>({3, 2, 1});
  EXPECT_FALSE(PM::nextPermutation<ST>(last));
  EXPECT_EQ(primValues(last), (std::vector<int>{3, 2, 1}));
  // Swapping equal elements gives no greater arrangement, so the answer is false, as it is for a
  // descending array.
  auto twins = primFromValues<int>({1, 1});
  EXPECT_FALSE(PM::nextPermutation<ST>(twins));
}

TEST(PrimitiveImmutable, FreezeAndThawShareTheBytes) {
  auto mv = primFromValues<double>({1.5, 2.5, 3.5});
  P::Raduda<double> frozen = GB::basicUnsafeFreeze<ST, P::Raduda<double>>(mv);
  PM::MRaduda<double> thawed = GB::basicUnsafeThaw<ST>(frozen);
  // The write through the thawed array is visible in the frozen one, which shows that neither
  // conversion copied. Code that uses them has to make sure that the frozen value is no longer
  // relied on.
  PM::write<ST>(thawed, 1, 9.0);
  EXPECT_EQ(GB::basicUnsafeIndexM<Control::Monad::Identity>(frozen, 1), 9.0);
  auto s = GB::basicUnsafeSlice(1, 2, frozen);
  EXPECT_EQ(GB::basicLength(s), 2);
  EXPECT_EQ(GB::basicUnsafeIndexM<Control::Monad::Identity>(s, 1), 3.5);
  // The copy takes the target's length from the source's offset.
  auto target = PM::new_<ST, double>(2);
  // The slice begins at index 1, so the copy brings 9.0, the value written through thawed, and
  // 3.5.
  GB::basicUnsafeCopy<ST>(target, s);
  EXPECT_EQ(primValues(target), (std::vector<double>{9.0, 3.5}));
}

}  // namespace

namespace {

TEST(PrimitiveImmutable, SpansViewAndCopyTheElements) {
  const std::vector<double> xs{0.5, 1.5, 2.5, 3.5};
  P::Raduda<double> v = P::fromSpan(std::span<const double>(xs));
  EXPECT_EQ(v.offset, 0);
  auto slice = GB::basicUnsafeSlice(1, 2, v);
  // The span starts at the slice's offset and owns nothing, so it may be used only while the
  // storage behind it is alive.
  std::span<const double> view = P::toSpan(slice);
  EXPECT_EQ(std::vector<double>(view.begin(), view.end()), (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(view.data(), P::toSpan(v).data() + 1) << "a view, not a copy";
  EXPECT_TRUE(P::toSpan(P::fromSpan(std::span<const double>())).empty());
}

}  // namespace
