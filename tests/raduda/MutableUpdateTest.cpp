/*
 * Checks the operations that rearrange, update or fold a mutable array: partitioning,
 * accumulation, reversal, stepping through permutations and the folds. Beyond the final contents,
 * the tests fix the order of predicate calls, the number of reads, writes and comparisons, and the
 * moment at which a deferred element is evaluated. The bundle partitions depend on the size hint:
 * a bound lets both parts share one buffer filled from its two ends, while without one each part
 * grows a buffer of its own. The counts come from the shared log, which is reset right before the
 * measured call.
 */
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tarnik;

namespace {

namespace GM = Data::Raduda::Generic::Mutable;
namespace B = Data::Raduda::Fusion::Bundle;
namespace SZ = Data::Raduda::Fusion::Bundle::Size;
using namespace mtest;
using testsupport::errorOf;
using IA = MA<int>;
using SizeHint = SZ::Size;
using Data::Raduda::Fusion::Util::Deferred;
using Pairs = std::vector<std::pair<Int, int>>;

TEST(MutablePartition, InPlaceScansFromBothEnds) {
  auto v = fromValues<int>({1, 2, 3, 4, 5, 6});
  std::vector<int> calls;
  // The scan moves in from the left to a rejected element and from the right to an accepted one,
  // then swaps them. Here 1 and 6 are swapped, 2 stays, then 3 and 4 are swapped after 5 is passed
  // over. Each element is tested once, and the result is the number accepted.
  Int k = GM::unstablePartition<ST>([&](int x) { calls.push_back(x); return isEven(x); }, v);
  EXPECT_EQ(k, 3);
  EXPECT_EQ(values(v), (std::vector<int>{6, 2, 4, 3, 5, 1}));
  EXPECT_EQ(calls, (std::vector<int>{1, 6, 2, 3, 5, 4}));
  // In these inputs all elements fall on the same side, so there is nothing to swap and the first
  // element decides the expected count.
  for (auto xs : {std::vector<int>{}, std::vector<int>{2, 4, 6}, std::vector<int>{1, 3, 5}}) {
    auto w = fromValues<int>(xs);
    resetLog();
    Int m = GM::unstablePartition<ST>(isEven, w);
    EXPECT_EQ(m, xs.empty() || isEven(xs[0]) ? Int(xs.size()) : 0);
    EXPECT_EQ(log().reads, Int(xs.size()));
    EXPECT_EQ(log().writes, 0);
  }
}

TEST(MutablePartition, BundlePartitionsUnderABoundShareOneBuffer) {
  resetLog();
  auto [a, b] = GM::unstablePartitionBundle<ST, IA>(isEven, B::unsafeFromList(exact(5), std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(values(a), (std::vector<int>{2, 4}));
  // Accepted elements are written from the front and rejected ones from the back of the same
  // buffer, so the rejected part reads in reverse order of arrival.
  EXPECT_EQ(values(b), (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(a.store, b.store);
  EXPECT_EQ(log().allocs, (std::vector<Int>{5}));
  auto [c, d] = GM::unstablePartitionBundle<ST, IA>(isEven, B::unsafeFromList(atMost(10), std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(values(c), (std::vector<int>{2, 4}));
  EXPECT_EQ(values(d), (std::vector<int>{5, 3, 1}));
  // With a bound of 10 the rejected elements take slots 9, 8 and 7. The unused gap stays between
  // the two parts and belongs to neither view.
  EXPECT_EQ(d.off, 7);
  // The stable partition restores the order of the rejected part.
  auto [e, f] = GM::partitionBundle<ST, IA>(isEven, B::unsafeFromList(exact(5), std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(values(e), (std::vector<int>{2, 4}));
  EXPECT_EQ(values(f), (std::vector<int>{1, 3, 5}));
  auto odd = [](int x) { return x % 2 != 0; };
  auto [g, h] = GM::partitionBundle<ST, IA>(odd, B::unsafeFromList(atMost(5), std::vector<int>{1, 2, 3}));
  EXPECT_EQ(values(g), (std::vector<int>{1, 3}));
  EXPECT_EQ(values(h), (std::vector<int>{2}));
  // The only rejected element sits in the last of the 5 slots, so reversing the part has nothing
  // to move.
  EXPECT_EQ(h.off, 4);
}

TEST(MutablePartition, BundlePartitionsWithoutABoundGrowTwoBuffers) {
  resetLog();
  auto [a, b] = GM::unstablePartitionBundle<ST, IA>(isEven, B::fromList(std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(values(a), (std::vector<int>{2, 4}));
  // With a buffer of its own the rejected part is appended at the end, so even the unstable
  // partition keeps its order here.
  EXPECT_EQ(values(b), (std::vector<int>{1, 3, 5}));
  resetLog();
  auto [c, d] = GM::partitionBundle<ST, IA>([](int) { return true; }, B::fromList(std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(values(c), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(d.len, 0);
  EXPECT_EQ(d.store->slots.size(), 0u);
  // Both buffers start empty, which gives the two zeros. Only the accepted one grows, as the other
  // never receives an element.
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 0, 1, 2, 4, 8}));
  auto [e, f] = GM::unstablePartitionBundle<ST, IA>(isEven, B::fromList(std::vector<int>{}));
  // Even when nothing arrives, the two results do not share storage.
  EXPECT_NE(e.store, f.store);
}

TEST(MutablePartition, PartitionWithSplitsIntoTwoElementTypes) {
  using E = Data::Either::Either<int, std::string>;
  auto choose = [](int x) { return x % 2 == 0 ? E(Data::Either::Left<int>{x}) : E(Data::Either::Right<std::string>{std::to_string(x)}); };
  resetLog();
  auto [l, r] = GM::partitionWithBundle<ST, IA, MA<std::string>>(choose, B::unsafeFromList(exact(4), std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(values(l), (std::vector<int>{2, 4}));
  EXPECT_EQ(values(r), (std::vector<std::string>{"1", "3"}));
  // Different element types cannot share a buffer. Either side might receive everything, so each
  // gets the full bound of 4.
  EXPECT_EQ(log().allocs, (std::vector<Int>{4, 4}));
  auto [l2, r2] = GM::partitionWithBundle<ST, IA, MA<std::string>>(choose, B::fromList(std::vector<int>{1, 2, 3}));
  EXPECT_EQ(values(l2), (std::vector<int>{2}));
  EXPECT_EQ(values(r2), (std::vector<std::string>{"1", "3"}));
}

TEST(MutableUpdate, AccumAndUpdateInStreamOrder) {
  auto v = fromValues<int>({10, 20, 30});
  // Both pairs hit index 1 and are applied in order: 20 * 100 + 1 = 2001, then 2001 * 100 + 2 =
  // 200102. The reverse order would give 200201.
  GM::accum<ST>([](int a, int b) { return a * 100 + b; }, v, B::fromList(Pairs{{1, 1}, {1, 2}}));
  EXPECT_EQ(values(v), (std::vector<int>{10, 200102, 30}));
  // When an index occurs twice the later pair wins.
  GM::update<ST>(v, B::fromList(Pairs{{0, 7}, {0, 8}}));
  EXPECT_EQ(values(v)[0], 8);
  auto w = fromValues<int>({1, 2, 3});
  EXPECT_EQ(errText([&] { GM::update<ST>(w, B::fromList(Pairs{{0, 9}, {3, 9}})); }),
            "./Data/Raduda/Generic/Mutable:991 (update): index out of bounds (3,3)");
  // The index is checked pair by pair, so the write made before the failing pair remains; a failed
  // update is not rolled back.
  EXPECT_EQ(values(w)[0], 9);
  resetLog();
  EXPECT_EQ(errText([&] { GM::accum<ST>([](int a, int) { return a; }, w, B::fromList(Pairs{{-1, 0}})); }),
            "./Data/Raduda/Generic/Mutable:979 (accum): index out of bounds (-1,3)");
  // accum must read the old element, and the check comes before that read.
  EXPECT_EQ(log().reads, 0);
  GM::unsafeUpdate<ST>(w, B::fromList(Pairs{{2, 5}}));
  // The stored element is the first argument: 5 - 1 = 4.
  GM::unsafeAccum<ST>([](int a, int b) { return a - b; }, w, B::fromList(Pairs{{2, 1}}));
  EXPECT_EQ(values(w)[2], 4);
  auto e = fromValues<int>({});
  GM::update<ST>(e, B::fromList(Pairs{}));
  GM::accum<ST>([](int a, int) { return a; }, e, B::fromList(Pairs{}));
}

TEST(MutableUpdate, AccumKeepsTheCombinationDeferredInABoxedArray) {
  auto v = fromValues<int>({1, 2});
  // The combining function is not run here. Its application is stored in slot 0 and throws only
  // when forced, while slot 1 stays usable.
  GM::accum<ST>([](int, int) -> int { throw Boom(); }, v, B::fromList(Pairs{{0, 1}}));
  EXPECT_EQ(GM::read<ST>(v, 1).force(), 2);
  EXPECT_THROW(GM::read<ST>(v, 0).force(), Boom);
  // A zip's pair is taken apart without evaluating its value.
  auto vals = B::fromList(std::vector<Deferred<int>>{Deferred<int>::delay([]() -> int { throw Boom(); })});
  auto w = fromValues<int>({1, 2});
  // Only the index has to be evaluated to find the slot; the value is stored still deferred, so
  // the update itself succeeds.
  GM::update<ST>(w, B::zip(B::fromList(std::vector<Int>{1}), vals));
  EXPECT_THROW(GM::read<ST>(w, 1).force(), Boom);
  // A strict array evaluates when it writes.
  auto s = fromValues<int, Kind::Strict>({1, 2});
  EXPECT_THROW(GM::accum<ST>([](int, int) -> int { throw Boom(); }, s, B::fromList(Pairs{{0, 1}})), Boom);
}

TEST(MutableUpdate, ReverseLeavesTheMiddleAlone) {
  auto v = fromValues<int>({1, 2, 3, 4, 5});
  resetLog();
  GM::reverse<ST>(v);
  EXPECT_EQ(values(v), (std::vector<int>{5, 4, 3, 2, 1}));
  // Events end in a slot number, and all slots here have one digit, so this search finds exactly
  // the accesses to slot 2. The middle element of an odd length needs neither a read nor a write.
  for (const auto& e : log().events) EXPECT_EQ(e.find(" 2"), std::string::npos) << e;
  for (auto xs : {std::vector<int>{}, std::vector<int>{1}}) {
    auto w = fromValues<int>(xs);
    resetLog();
    GM::reverse<ST>(w);
    EXPECT_TRUE(log().events.empty());
  }
}

// Shared with the ordering below, whose comparison is static and has no object to hold a count. It
// must be zeroed before each measured call.
int comparisons = 0;
struct CountingOrd {
  static bool opLess(int a, int b) {
    ++comparisons;
    return a < b;
  }
};

TEST(MutableUpdate, NextPermutationAgreesWithTheStandardOne) {
  for (std::vector<int> start : {std::vector<int>{1, 2, 3, 4}, std::vector<int>{1, 1, 2, 2}, std::vector<int>{3, 1, 2, 1, 3},
                                 std::vector<int>{5, 5, 5}, std::vector<int>{2, 1}}) {
    std::vector<int> ref = start;
    auto v = fromValues<int>(start);
    // The limit is far above the number of arrangements, at most 30 for these inputs, so the loop
    // is left through the break.
    for (int steps = 0; steps < 200; ++steps) {
      std::vector<int> before = values(v);
      comparisons = 0;
      bool ours = GM::nextPermutation<ST, CountingOrd>(v);
      // The count depends on the length alone, not on where the permutation changes: four elements
      // always take 6 comparisons.
      EXPECT_EQ(comparisons, 2 * (Int(start.size()) - 1));
      bool theirs = std::next_permutation(ref.begin(), ref.end());
      if (!ours) {
        EXPECT_FALSE(theirs);
        // At the last permutation the array stays as it was, whereas std::next_permutation has by
        // then wrapped ref around to sorted order. The two can no longer be compared, so the loop
        // ends.
        EXPECT_EQ(values(v), before);
        break;
      }
      ASSERT_TRUE(theirs);
      EXPECT_EQ(values(v), ref);
    }
  }
  auto w = fromValues<int>({1, 1, 2});
  std::vector<std::vector<int>> seen;
  while (GM::nextPermutation<ST>(w)) seen.push_back(values(w));
  // Equal elements are not told apart, so 1, 1, 2 has only two successors; the starting order
  // itself is not reported.
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 2, 1}, {2, 1, 1}}));
  for (auto xs : {std::vector<int>{}, std::vector<int>{1}}) {
    auto u = fromValues<int>(xs);
    resetLog();
    EXPECT_FALSE(GM::nextPermutation<ST>(u));
    // Fewer than two elements have no next permutation, and that is decided from the length
    // without a read.
    EXPECT_EQ(log().reads, 0);
  }
  auto two = fromValues<int>({2, 2});
  resetLog();
  EXPECT_FALSE(GM::nextPermutation<ST>(two));
  // Two equal elements are not an ascent, so the answer is false after one read of each and no
  // write.
  EXPECT_EQ(log().reads, 2);
  EXPECT_EQ(log().writes, 0);
}

TEST(MutableFolds, TraversalsAndFoldsInBothDirections) {
  auto v = fromValues<int>({1, 2, 3});
  std::vector<std::string> seen;
  GM::imapM_<ST>([&](Int i, int x) { seen.push_back(std::to_string(i) + ":" + std::to_string(x)); return 0; }, v);
  EXPECT_EQ(seen, (std::vector<std::string>{"0:1", "1:2", "2:3"}));
  auto show = [](std::string a, int x) { return "f(" + a + "," + std::to_string(x) + ")"; };
  auto showR = [](int x, std::string a) { return "f(" + std::to_string(x) + "," + a + ")"; };
  // The text spells out the nesting: the left fold starts from z with the first element innermost,
  // the right fold has the last one innermost. The plain folds return a deferred result, the Prime
  // ones a finished value.
  EXPECT_EQ(GM::foldl<ST>(show, std::string("z"), v).force(), "f(f(f(z,1),2),3)");
  EXPECT_EQ(GM::foldr<ST>(showR, std::string("z"), v).force(), "f(1,f(2,f(3,z)))");
  EXPECT_EQ(GM::foldlPrime<ST>(show, std::string("z"), v), "f(f(f(z,1),2),3)");
  EXPECT_EQ(GM::foldrPrime<ST>(showR, std::string("z"), v), "f(1,f(2,f(3,z)))");
  std::vector<Int> order;
  GM::ifoldrM<ST>([&](Int i, int, int acc) { order.push_back(i); return acc; }, 0, v);
  // The monadic right fold runs its steps from the last index down, so effects happen in that
  // order too.
  EXPECT_EQ(order, (std::vector<Int>{2, 1, 0}));
  // The sum is 0 * 1 + 1 * 2 + 2 * 3 = 8.
  EXPECT_EQ(GM::ifoldl<ST>([](Int a, Int i, int x) { return a + i * x; }, Int{0}, v).force(), 8);
  // A step that writes the next element is seen by the next step.
  auto w = fromValues<int>({1, 0, 0});
  // Each element is read just before its own step: step 0 reads 1 and writes 2, step 1 reads 2 and
  // writes 3, and step 2 reads 3. Reading everything in advance would end with 0.
  Int last = GM::ifoldM<ST>(
      [&](Int, Int i, int x) {
        // The last step has no next element, and without this test it would write out of bounds.
        if (i + 1 < 3) GM::write<ST>(w, i + 1, x + 1);
        return Int(x);
      },
      Int{0}, w);
  EXPECT_EQ(last, 3);
  // The lazy fold fails only when its result is used.
  auto bad = [](int a, int x) -> int {
    if (x == 2) throw Boom();
    return a + x;
  };
  auto lazy = GM::foldl<ST>(bad, 0, v);
  EXPECT_THROW(lazy.force(), Boom);
  // The strict fold runs its steps during the call, so the failure at element 2 appears here
  // directly.
  EXPECT_THROW(GM::foldlPrime<ST>(bad, 0, v), Boom);
}

}  // namespace
