/*
 * Checks the functions that make an array from counts, seeds, lists or other arrays, and those
 * that return a changed copy of one. Call counters and throwing elements show when a supplied
 * function runs, while the allocation log and slot counts show how much storage is taken. The
 * update cases read the argument again after each group of changes, since the work must happen on
 * a private copy even when an update fails midway.
 */
#include <Data/Raduda/Generic.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
namespace GM = Data::Raduda::Generic::Mutable;
namespace B = Data::Raduda::Fusion::Bundle;
namespace BM = Data::Raduda::Fusion::Bundle::Monadic;
namespace SZ = Data::Raduda::Fusion::Bundle::Size;
using namespace mtest;
using testsupport::errorOf;
using IA = MA<int>;
using IV = VA<int>;
using SV = VA<int, Kind::Strict>;
using SizeHint = SZ::Size;
using Data::Raduda::Fusion::Util::Deferred;


TEST(GenericConstruction, ConstructorsClampCountsAndKeepElementsDeferred) {
  int calls = 0;
  auto counted = [&](Int i) { ++calls; return int(i); };
  // A negative count is treated as zero and gives an empty array instead of an error.
  EXPECT_EQ(G::replicate<IV>(-2, 1).len, 0);
  EXPECT_EQ(G::generate<IV>(0, counted).len, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(vals(G::generate<IV>(3, counted)), (std::vector<int>{0, 1, 2}));
  auto g = G::generate<IV>(3, [](Int i) -> int {
    if (i == 1) throw Boom();
    return int(i);
  });
  // Generating the array did not throw; the function for index 1 runs when that slot is forced.
  EXPECT_THROW(g.store->slots[1]->force(), Boom);
  EXPECT_EQ(vals(G::iterateN<IV>(3, [](int x) { return x * 3; }, 1)), (std::vector<int>{1, 3, 9}));
  int unfolds = 0;
  auto upTo = [&](int s) -> std::optional<std::pair<int, int>> {
    ++unfolds;
    if (s > 2) return std::nullopt;
    return std::pair(s, s + 1);
  };
  EXPECT_EQ(vals(G::unfoldr<IV>(upTo, 0)), (std::vector<int>{0, 1, 2}));
  // States 0, 1 and 2 each yield an element and state 3 signals the end, so three elements take
  // four calls.
  EXPECT_EQ(unfolds, 4);
  // The limit cuts the sequence at 2 elements although the function could still yield a third.
  EXPECT_EQ(vals(G::unfoldrN<IV>(2, upTo, 0)), (std::vector<int>{0, 1}));
  EXPECT_EQ(vals(G::unfoldrExactN<IV>(2, [](int s) { return std::pair(s, s + 1); }, 5)), (std::vector<int>{5, 6}));
  resetLog();
  // The count is an upper limit: 10 slots are reserved, and the shorter list leaves a view of
  // length 2.
  auto l = G::fromListN<IV>(10, std::vector<int>{1, 2});
  EXPECT_EQ(vals(l), (std::vector<int>{1, 2}));
  EXPECT_EQ(l.store->slots.size(), 10u);
  resetLog();
  EXPECT_EQ(vals(G::fromList<IV>(std::vector<int>{1, 2, 3, 4, 5})), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 1, 2, 4, 8}));
  EXPECT_EQ(vals(G::enumFromThenTo<IV>(1, 3, 9)), (std::vector<int>{1, 3, 5, 7, 9}));
  EXPECT_EQ(G::enumFromTo<IV>(5, 3).len, 0);
  auto d = G::enumFromStepN<VA<double>>(0.0, 0.1, 4);
  double acc = 0.0;
  // The expected value is a running sum and is compared exactly, with no tolerance, because 0.1
  // has no exact binary form and a different way of computing the elements could round
  // differently.
  for (Int k = 0; k < 4; ++k, acc += 0.1) EXPECT_EQ(d.store->slots[static_cast<std::size_t>(k)]->force(), acc);
  auto a = freeze(fromValues<int>({1, 2}));
  auto e = freeze(fromValues<int>({}));
  resetLog();
  auto c = G::concat(std::vector<IV>{a, e, freeze(fromValues<int>({3}))});
  EXPECT_EQ(vals(c), (std::vector<int>{1, 2, 3}));
  // The lengths are added up first, 2 + 0 + 1 = 3, so one allocation holds everything.
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  // A single input is still copied; the result does not share its store.
  EXPECT_NE(G::concat(std::vector<IV>{a}).store, a.store);
  EXPECT_EQ(G::concat(std::vector<IV>{}).len, 0);
  EXPECT_EQ(G::singleton<IV>(4).store->slots.size(), 1u);
  EXPECT_EQ(G::empty<IV>().len, 0);
  // A strict representation evaluates a replicated value first.
  EXPECT_THROW(G::replicate<SV>(0, Deferred<int>::delay([]() -> int { throw Boom(); })), Boom);
}

TEST(GenericUpdate, ChangedCopiesLeaveTheArgument) {
  using Pairs = std::vector<std::pair<Int, int>>;
  auto a = freeze(fromValues<int>({1, 2, 3}));
  // Updates are applied in list order, so for a repeated index the last value, 9, wins over 8.
  auto u = G::opSlashSlash(a, Pairs{{0, 8}, {0, 9}});
  EXPECT_EQ(vals(u), (std::vector<int>{9, 2, 3}));
  EXPECT_EQ(vals(a), (std::vector<int>{1, 2, 3}));
  // An empty update list still produces a fresh store.
  EXPECT_NE(G::opSlashSlash(a, Pairs{}).store, a.store);
  // Both pairs hit index 1 and accumulate: 2 + 10 + 20 = 32.
  EXPECT_EQ(vals(G::accum([](int x, int y) { return x + y; }, a, Pairs{{1, 10}, {1, 20}})), (std::vector<int>{1, 32, 3}));
  // Index 3 equals the length and is already out of bounds; the message gives the index and then
  // the length.
  EXPECT_EQ(errorOf([&] { G::opSlashSlash(a, Pairs{{3, 0}}); }).text(),
            "./Data/Raduda/Generic/Mutable:991 (update): index out of bounds (3,3)");
  // The first two pairs are valid and are processed before -1 fails, yet the argument is unchanged
  // because the writes went to a copy.
  EXPECT_EQ(errorOf([&] { G::accum([](int x, int) { return x; }, a, Pairs{{0, 1}, {1, 1}, {-1, 0}}); }).text(),
            "./Data/Raduda/Generic/Mutable:979 (accum): index out of bounds (-1,3)");
  EXPECT_EQ(vals(a), (std::vector<int>{1, 2, 3}));
  // The combined element is stored unevaluated, so the exception appears when slot 2 is forced,
  // not in this call.
  auto lazy = G::accum([](int, int) -> int { throw Boom(); }, a, Pairs{{2, 0}});
  EXPECT_THROW(lazy.store->slots[2]->force(), Boom);
  EXPECT_EQ(vals(G::unsafeUpd(a, Pairs{{2, 7}})), (std::vector<int>{1, 2, 7}));
  EXPECT_EQ(vals(G::unsafeAccum([](int x, int y) { return x * y; }, a, Pairs{{2, 7}})), (std::vector<int>{1, 2, 21}));
  // The function receives a mutable copy and overwrites all of it with 0, while the argument keeps
  // 1, 2, 3.
  auto m = G::modify([](const IA& mv) { GM::set<ST>(mv, 0); }, a);
  EXPECT_EQ(vals(m), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(vals(a), (std::vector<int>{1, 2, 3}));
}

}  // namespace
