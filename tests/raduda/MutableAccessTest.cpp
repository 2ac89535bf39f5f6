/*
 * Runs the basic operations on generic mutable arrays, namely slicing, checked access, growth and
 * copying, against the instrumented array and compares both the contents and the logged effects.
 * The log is one shared object, so a test calls resetLog just before the operation it measures and
 * reads the counts before doing anything else that logs. fromValues and values go straight to the
 * slots and leave no trace in the log, so inputs can be built and results inspected between those
 * two points. The last two tests measure default operations that are derived from the few the test
 * array implements itself.
 */
#include <Data/Raduda/Generic/Mutable.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <gtest/gtest.h>

using namespace tarnik;

namespace {

namespace GM = Data::Raduda::Generic::Mutable;
namespace MB = Data::Raduda::Generic::Mutable::Base;
using namespace mtest;
using testsupport::errorOf;
using IA = MA<int>;
using SA = MA<int, Kind::Strict>;

TEST(MutableAccess, SlicesShareStorageAndClampCounts) {
  auto v = fromValues<int>({1, 2, 3, 4, 5});
  auto s = GM::slice(1, 3, v);
  EXPECT_EQ(values(s), (std::vector<int>{2, 3, 4}));
  // Index 0 of the slice is index 1 of v, so this write has to show up in v.
  GM::write<ST>(s, 0, 20);
  EXPECT_EQ(values(v)[1], 20);
  // An empty slice may start at the very end: start 5 with length 0 is valid for five elements.
  EXPECT_EQ(GM::length(GM::slice(5, 0, v)), 0);
  struct Case {
    Int k;
    Int take, dropOff, dropLen;
  };
  // Counts outside 0 to 5 are clamped, not rejected. For k = -2, take is empty and drop keeps all
  // five elements; for k = 9, take keeps five and drop is empty at offset 5.
  for (Case c : {Case{-2, 0, 0, 5}, Case{0, 0, 0, 5}, Case{2, 2, 2, 3}, Case{5, 5, 5, 0}, Case{9, 5, 5, 0}}) {
    auto t = GM::take(c.k, v);
    auto d = GM::drop(c.k, v);
    EXPECT_EQ(t.len, c.take);
    EXPECT_EQ(t.off, 0);
    EXPECT_EQ(d.off, c.dropOff);
    EXPECT_EQ(d.len, c.dropLen);
    auto [a, b] = GM::splitAt(c.k, v);
    // Both halves must come from the same clamped count, or their lengths would not add up to 5
    // when k is -2 or 9.
    EXPECT_EQ(a.len + b.len, 5);
    EXPECT_EQ(b.off, c.dropOff);
  }
  EXPECT_TRUE(GM::null(GM::tail(fromValues<int>({7}))));
  EXPECT_EQ(GM::init(fromValues<int>({7})).len, 0);
}

// The numbers in a message are the offending arguments followed by the array length. Besides the
// text, each case checks that the failure comes before any write or allocation.
TEST(MutableAccess, CheckedFailuresNameTheirLineAndLocation) {
  auto v = fromValues<int>({1, 2, 3});
  auto e = fromValues<int>({});
  struct Case {
    std::function<void()> f;
    std::string text;
  };
  // init and tail have no check of their own here: on an empty array they fail as the slices
  // (0,-1) and (1,-1). swap checks its first index first, so (5, 7) reports 5. The overlapping
  // copy also has unequal lengths, 2 and 1, which fixes that overlap is tested before length.
  std::vector<Case> cases{
      {[&] { GM::slice(4, 0, v); }, mutableSite + "378 (slice): invalid slice (4,0,3)"},
      {[&] { GM::slice(-1, 0, v); }, mutableSite + "378 (slice): invalid slice (-1,0,3)"},
      {[&] { GM::slice(1, 3, v); }, mutableSite + "378 (slice): invalid slice (1,3,3)"},
      {[&] { GM::slice(0, -1, v); }, mutableSite + "378 (slice): invalid slice (0,-1,3)"},
      {[&] { GM::init(e); }, mutableSite + "378 (slice): invalid slice (0,-1,0)"},
      {[&] { GM::tail(e); }, mutableSite + "378 (slice): invalid slice (1,-1,0)"},
      {[&] { GM::read<ST>(v, -1); }, mutableSite + "642 (read): index out of bounds (-1,3)"},
      {[&] { GM::read<ST>(v, 3); }, mutableSite + "642 (read): index out of bounds (3,3)"},
      {[&] { GM::write<ST>(v, 3, 0); }, mutableSite + "648 (write): index out of bounds (3,3)"},
      {[&] { GM::modify<ST>(v, [](int x) { return x; }, 3); }, mutableSite + "654 (modify): index out of bounds (3,3)"},
      {[&] { GM::modifyM<ST>(v, [](int x) { return x; }, -1); }, mutableSite + "662 (modifyM): index out of bounds (-1,3)"},
      {[&] { GM::swap<ST>(v, 5, 7); }, mutableSite + "668 (swap): index out of bounds (5,3)"},
      {[&] { GM::swap<ST>(v, 0, 7); }, mutableSite + "669 (swap): index out of bounds (7,3)"},
      {[&] { GM::exchange<ST>(v, 3, 0); }, mutableSite + "675 (exchange): index out of bounds (3,3)"},
      {[&] { GM::new_<ST, IA>(-1); }, mutableSite + "466 (new): negative length -1"},
      {[&] { GM::grow<ST>(v, -1); }, mutableSite + "544 (grow): negative length -1"},
      {[&] { GM::growFront<ST>(v, -2); }, mutableSite + "556 (growFront): negative length -2"},
      {[&] { GM::copy<ST>(GM::slice(0, 2, v), GM::slice(1, 1, v)); }, mutableSite + "920 (copy): overlapping arrays"},
      {[&] { GM::copy<ST>(fromValues<int>({1, 2, 3}), fromValues<int>({1, 2, 3, 4})); }, mutableSite + "922 (copy): length mismatch"},
      {[&] { GM::move<ST>(fromValues<int>({1, 2, 3}), fromValues<int>({1, 2, 3, 4})); }, mutableSite + "938 (move): length mismatch"},
  };
  for (const auto& c : cases) {
    resetLog();
    EXPECT_EQ(errText(c.f), c.text);
    EXPECT_EQ(log().writes, 0) << c.text;
    // The arrays some cases build inside their lambda come from fromValues, which does not log, so
    // an empty list here means the operation itself allocated nothing.
    EXPECT_TRUE(log().allocs.empty()) << c.text;
  }
  // The cases share v, so this also shows that none of the failed calls changed it.
  EXPECT_EQ(values(v), (std::vector<int>{1, 2, 3}));
}

TEST(MutableAccess, SwapExchangeAndModify) {
  auto v = fromValues<int>({1, 2, 3});
  resetLog();
  GM::swap<ST>(v, 0, 2);
  // Both elements are read before either is written; writing slot 0 first would lose the value
  // slot 2 needs.
  EXPECT_EQ(log().events, (std::vector<std::string>{"read 0", "read 2", "write 0", "write 2"}));
  GM::swap<ST>(v, 1, 1);
  EXPECT_EQ(values(v), (std::vector<int>{3, 2, 1}));
  // The old element comes back in its deferred form, hence the force.
  EXPECT_EQ(GM::exchange<ST>(v, 1, 9).force(), 2);
  EXPECT_EQ(values(v), (std::vector<int>{3, 9, 1}));
  GM::modifyM<ST>(v, [](int x) { return x * 10; }, 0);
  EXPECT_EQ(values(v)[0], 30);
}

TEST(MutableAccess, ModifyStoresADeferredApplicationInABoxedArray) {
  auto v = fromValues<int>({1, 2});
  int calls = 0;
  GM::modify<ST>(v, [&](int) -> int { ++calls; throw Boom(); }, 1);
  // The function has not run yet: the slot holds the pending application, and the exception
  // appears only when that element is forced.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(GM::read<ST>(v, 0).force(), 1);
  EXPECT_THROW(GM::read<ST>(v, 1).force(), Boom);
  // A strict array evaluates when it writes.
  auto s = fromValues<int, Kind::Strict>({1, 2});
  EXPECT_THROW(GM::modify<ST>(s, [](int) -> int { throw Boom(); }, 1), Boom);
  // The failed write evaluated its value before assigning the slot, so the slot still holds 2 and
  // 2 + 5 gives 7.
  GM::modify<ST>(s, [](int x) { return x + 5; }, 1);
  EXPECT_EQ(GM::read<ST>(s, 1), 7);
}

TEST(MutableGrowth, NewReplicateGenerateAndClone) {
  resetLog();
  auto v = GM::new_<ST, IA>(3);
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  // One initialisation covers the whole array, from offset 0 for 3 slots.
  EXPECT_EQ(log().inits, (std::vector<std::pair<Int, Int>>{{0, 3}}));
  EXPECT_EQ((GM::replicate<ST, IA>(-3, 1).len), 0);
  resetLog();
  auto r = GM::replicate<ST, IA>(5, 7);
  EXPECT_EQ(values(r), std::vector<int>(5, 7));
  // The default set: one write, then doubling copies.
  EXPECT_EQ(log().writes, 5);
  int runs = 0;
  // A negative count gives an empty array and must not run the action. The counter is therefore
  // still 0, and the next call yields 1, 2, 3.
  EXPECT_EQ((GM::replicateM<ST, IA>(-2, [&] { return ++runs; }).len), 0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(values(GM::replicateM<ST, IA>(3, [&] { return ++runs; })), (std::vector<int>{1, 2, 3}));
  std::vector<Int> seen;
  EXPECT_EQ((GM::generateM<ST, IA>(-5, [&](Int i) { seen.push_back(i); return int(i); }).len), 0);
  EXPECT_EQ(values(GM::generateM<ST, IA>(3, [&](Int i) { seen.push_back(i); return int(i * i); })),
            (std::vector<int>{0, 1, 4}));
  // The call with -5 shares this vector, so an index passed by it would show up here as well.
  EXPECT_EQ(seen, (std::vector<Int>{0, 1, 2}));
  // generate defers each application in a boxed array.
  auto g = GM::generate<ST, IA>(3, [](Int i) -> int {
    if (i == 1) throw Boom();
    return int(i);
  });
  EXPECT_EQ(GM::read<ST>(g, 2).force(), 2);
  EXPECT_THROW(GM::read<ST>(g, 1).force(), Boom);
  // With strict elements the same kind of generator fails during generate, because each write
  // evaluates its element.
  EXPECT_THROW((GM::generate<ST, SA>(3, [](Int) -> int { throw Boom(); })), Boom);
  auto c = GM::clone<ST>(r);
  // Writing to the clone must leave r alone, which holds only if the clone has storage of its own.
  GM::write<ST>(c, 0, 1);
  EXPECT_EQ(values(r)[0], 7);
}

TEST(MutableGrowth, CopyAndMove) {
  auto v = fromValues<int>({1, 2, 3, 4});
  // The destination comes first. Source [0,3) and destination [1,4) overlap, and a plain
  // front-to-back copy would spread the first element and give 1, 1, 1, 1.
  GM::move<ST>(GM::slice(1, 3, v), GM::slice(0, 3, v));
  EXPECT_EQ(values(v), (std::vector<int>{1, 1, 2, 3}));
  auto t = fromValues<int>({0, 0});
  GM::copy<ST>(t, fromValues<int>({5, 6}));
  EXPECT_EQ(values(t), (std::vector<int>{5, 6}));
}

TEST(MutableGrowth, GrowInitialisesOnlyTheFreshPart) {
  auto v = fromValues<int>({1, 2});
  resetLog();
  auto w = GM::grow<ST>(v, 3);
  EXPECT_EQ(w.len, 5);
  // Only slots 2 to 4 are initialised; the first two receive the old elements.
  EXPECT_EQ(log().inits, (std::vector<std::pair<Int, Int>>{{2, 3}}));
  EXPECT_EQ(values(GM::take(2, w)), (std::vector<int>{1, 2}));
  resetLog();
  auto f = GM::growFront<ST>(v, 3);
  // Growing at the front moves the old elements up by 3 and initialises the slots before them.
  EXPECT_EQ(values(f), (std::vector<int>{0, 0, 0, 1, 2}));
  EXPECT_EQ(log().inits, (std::vector<std::pair<Int, Int>>{{0, 3}}));
  auto u = GM::unsafeGrowFront<ST>(v, 3);
  resetLog();
  // The unsafe variant leaves the new front slots undefined. Reading slot 0 is counted at once,
  // but the error is thrown only when the element is forced.
  EXPECT_THROW(GM::read<ST>(u, 0).force(), std::logic_error);
  EXPECT_EQ(log().undefinedReads, 1);
  EXPECT_EQ(GM::read<ST>(u, 3).force(), 1);
  EXPECT_EQ(values(GM::grow<ST>(v, 0)), (std::vector<int>{1, 2}));
}

TEST(MutableGrowth, GrowthStepsDouble) {
  // A step doubles the length, except that an empty array grows to 1, since doubling 0 would never
  // make room.
  for (auto [from, to] : std::vector<std::pair<Int, Int>>{{0, 1}, {1, 2}, {2, 4}, {3, 6}, {5, 10}}) {
    auto v = GM::new_<ST, IA>(from);
    resetLog();
    auto w = GM::growStepAppend<ST>(v);
    EXPECT_EQ(w.len, to);
    EXPECT_EQ(log().inits, (std::vector<std::pair<Int, Int>>{{from, to - from}}));
  }
  auto [w, delta] = GM::growStepPrepend<ST>(fromValues<int>({4}));
  // The second result is the number of slots added in front, which is also the new index of the
  // old first element.
  EXPECT_EQ(delta, 1);
  EXPECT_EQ(values(w), (std::vector<int>{0, 4}));
}

TEST(MutableGrowth, SizesNearTheTopRaiseTheOverflowFailure) {
  // A growth whose new length would wrap raises before anything is allocated.
  auto huge = IA{std::make_shared<Store<int, Kind::Boxed>>(), 0, std::numeric_limits<Int>::max() / 2 + 1};
  resetLog();
  EXPECT_EQ(errText([&] { GM::growStepAppend<ST>(huge); }),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
  // Only the first 47 characters are compared, which leaves the wrapped number out.
  EXPECT_EQ(errText([&] { GM::unsafeGrowFront<ST>(huge, std::numeric_limits<Int>::max()); }).substr(0, 47),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: over");
  EXPECT_TRUE(log().allocs.empty());
}

TEST(MutableBaseDefaults, SetCopiesInDoublingBlocks) {
  // The copies read the part already filled, so n elements cost n writes but only n - 1 reads.
  for (auto [n, writes] : std::vector<std::pair<Int, Int>>{{0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 5}}) {
    auto v = GM::new_<ST, IA>(n);
    resetLog();
    GM::set<ST>(v, 9);
    EXPECT_EQ(log().writes, writes);
    // One write, then copies that each read what they write.
    EXPECT_EQ(log().reads, n == 0 ? 0 : n - 1);
    // With n = 0 there are no events, and indexing the empty list would be undefined behaviour.
    if (n > 0) {
      EXPECT_EQ(log().events[0], "write 0");
    }
    EXPECT_EQ(values(v), std::vector<int>(static_cast<std::size_t>(n), 9));
  }
  auto v = GM::new_<ST, IA>(5);
  resetLog();
  GM::set<ST>(v, 1);
  // [0,1) to [1,2), [0,2) to [2,4), [0,1) to [4,5).
  EXPECT_EQ(log().events, (std::vector<std::string>{"write 0", "read 0", "write 1", "read 0", "write 2", "read 1",
                                                    "write 3", "read 0", "write 4"}));
}

TEST(MutableBaseDefaults, MoveThroughATemporaryWhenOverlapping) {
  auto v = fromValues<int>({1, 2, 3, 4});
  resetLog();
  MB::basicUnsafeMove<ST>(GM::slice(1, 3, v), GM::slice(0, 3, v));
  // The default move copies the source to a temporary of 3 slots when the ranges overlap; the next
  // call uses separate stores and allocates nothing.
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  EXPECT_EQ(values(v), (std::vector<int>{1, 1, 2, 3}));
  resetLog();
  MB::basicUnsafeMove<ST>(fromValues<int>({0}), fromValues<int>({5}));
  EXPECT_TRUE(log().allocs.empty());
  auto g = MB::basicUnsafeGrow<ST>(fromValues<int>({1, 2}), 0);
  EXPECT_EQ(values(g), (std::vector<int>{1, 2}));
  resetLog();
  // The default clear does nothing: no writes, and the elements stay readable.
  MB::basicClear<ST>(v);
  EXPECT_EQ(log().writes, 0);
  EXPECT_EQ(values(v), (std::vector<int>{1, 1, 2, 3}));
}

}  // namespace
