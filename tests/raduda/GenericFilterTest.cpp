/*
 * Checks the operations that select or split elements, and the operations with actions that build
 * arrays. Selecting cannot know its result's length in advance, so slot counts and the allocation
 * log show that storage is sized by the input and the result is a view of it. Recorded calls fix
 * the order and number of predicate runs, and standard algorithms supply some expected results.
 * The last test separates running the actions from building the array, then repeats generation at
 * a million elements.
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
using SizeHint = SZ::Size;
using Data::Raduda::Fusion::Util::Deferred;


TEST(GenericFiltering, FiltersKeepAViewOfOneAllocation) {
  auto a = freeze(fromValues<int>({1, 2, 2, 3, 3, 3, 1}));
  resetLog();
  auto f = G::filter([](int x) { return x != 3; }, a);
  EXPECT_EQ(vals(f), (std::vector<int>{1, 2, 2, 1}));
  // Space for all 7 input elements is taken once, although 4 survive; nothing is reallocated or
  // trimmed.
  EXPECT_EQ(log().allocs, (std::vector<Int>{7}));
  // The predicate sees positions in the input, so indices 0, 2, 4 and 6 survive.
  EXPECT_EQ(vals(G::ifilter([](Int i, int) { return i % 2 == 0; }, a)), (std::vector<int>{1, 2, 3, 1}));
  std::vector<int> ref{1, 2, 2, 3, 3, 3, 1};
  // The standard algorithm also drops adjacent repeats alone, so the final 1 stays even though the
  // array begins with 1.
  ref.erase(std::unique(ref.begin(), ref.end()), ref.end());
  EXPECT_EQ(vals(G::uniq(a)), ref);
  // Filtering and mapping happen in one step: 3 and 1 vanish, and each 2 becomes 1.
  auto halves = G::mapMaybe<IV>([](int x) { return x % 2 == 0 ? std::optional<int>(x / 2) : std::nullopt; }, a);
  EXPECT_EQ(vals(halves), (std::vector<int>{1, 1}));
  EXPECT_EQ(vals(G::imapMaybe<IV>([](Int i, int x) { return i == 3 ? std::optional<int>(x) : std::nullopt; }, a)),
            (std::vector<int>{3}));
  using Data::Maybe::Maybe;
  // Two kinds of no exist here: an optional holding false drops one element, while an empty
  // optional, as in the last check, fails the whole operation.
  auto kept = G::filterM<Maybe>([](int x) { return std::optional<bool>(x > 1); }, a);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(vals(kept->force()), (std::vector<int>{2, 2, 3, 3, 3}));
  EXPECT_FALSE(G::filterM<Maybe>([](int x) { return x == 3 ? std::nullopt : std::optional<bool>(true); }, a).has_value());
}

TEST(GenericPartition, StablePartitionsAndPrefixes) {
  std::vector<int> xs{1, 2, 3, 4, 5};
  auto a = freeze(fromValues<int>(xs));
  std::vector<int> calls;
  auto [yes, no] = G::partition([&](int x) { calls.push_back(x); return x % 2 == 0; }, a);
  // The predicate runs once for each element, in order, even though two arrays are produced.
  EXPECT_EQ(calls, xs);
  auto ref = xs;
  // A stable partition is the right reference because both halves must keep the input order: 2, 4
  // and 1, 3, 5.
  auto mid = std::stable_partition(ref.begin(), ref.end(), [](int x) { return x % 2 == 0; });
  EXPECT_EQ(vals(yes), std::vector<int>(ref.begin(), mid));
  EXPECT_EQ(vals(no), std::vector<int>(mid, ref.end()));
  // When nothing matches, the first half is a valid empty array and the second holds everything.
  auto [none, all] = G::partition([](int) { return false; }, a);
  EXPECT_EQ(none.len, 0);
  EXPECT_EQ(vals(all), xs);
  using E = Data::Either::Either<int, int>;
  // Left values go to the first array and Right values to the second; each side may have its own
  // array type.
  auto [l, r] = G::partitionWith<IV, IV>(
      [](int x) { return x % 2 != 0 ? E(Data::Either::Left<int>{x}) : E(Data::Either::Right<int>{x}); },
      freeze(fromValues<int>({1, 2, 3, 4})));
  EXPECT_EQ(vals(l), (std::vector<int>{1, 3}));
  EXPECT_EQ(vals(r), (std::vector<int>{2, 4}));
  std::vector<int> seen;
  auto pre = G::takeWhile([&](int x) { seen.push_back(x); return x % 2 == 0; }, freeze(fromValues<int>({2, 4, 5, 6})));
  EXPECT_EQ(vals(pre), (std::vector<int>{2, 4}));
  // The predicate also sees 5, the first element to fail, but not 6, which would have passed.
  EXPECT_EQ(seen, (std::vector<int>{2, 4, 5}));
  // The store has room for the whole 4-element input; the prefix is a view of length 2.
  EXPECT_EQ(pre.store->slots.size(), 4u);
}

TEST(GenericActions, ActionsRunBeforeTheArrayIsBuilt) {
  using Data::Maybe::Maybe;
  using Data::Raduda::Fusion::Util::Id;
  std::vector<Int> ran;
  resetLog();
  auto g = G::generateM<Maybe, IV>(3, [&](Int i) { ran.push_back(i); return std::optional<int>(int(i) * 2); });
  // The actions have all run when the call returns, before the result is looked at; the single
  // allocation of 3 follows when it is forced.
  EXPECT_EQ(ran, (std::vector<Int>{0, 1, 2}));
  EXPECT_TRUE(log().allocs.empty());
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(vals(g->force()), (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  EXPECT_FALSE((G::generateM<Maybe, IV>(3, [](Int i) { return i == 1 ? std::nullopt : std::optional<int>(0); })).has_value());
  int runs = 0;
  // A negative count means no actions at all, so the counter stays at 0.
  EXPECT_EQ((G::replicateM<Id, IV>(-1, [&] { return ++runs; }).force().len), 0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(vals(G::iterateNM<Id, IV>(3, [](int x) { return x * 2; }, 1).force()), (std::vector<int>{1, 2, 4}));
  // States 1 to 3 yield themselves and state 4 ends the sequence; a limit of 2 cuts it off
  // earlier.
  auto upTo3 = [](int s) { return s > 3 ? std::nullopt : std::optional<std::pair<int, int>>(std::pair(s, s + 1)); };
  EXPECT_EQ(vals(G::unfoldrM<Id, IV>(upTo3, 1).force()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(vals(G::unfoldrNM<Id, IV>(2, upTo3, 1).force()), (std::vector<int>{1, 2}));
  // The state is returned unchanged, so the exact count of 2, not the state, ends the loop.
  EXPECT_EQ(vals(G::unfoldrExactNM<Id, IV>(2, [](int s) { return std::pair(s, s); }, 5).force()), (std::vector<int>{5, 5}));
  // A million actions in a direct and in a short-circuiting monad.
  resetLog(false);
  constexpr Int n = 1'000'000;
  EXPECT_EQ((G::generateM<Id, IV>(n, [](Int i) { return int(i & 7); }).force().len), n);
  EXPECT_EQ((G::generateM<Maybe, IV>(n, [](Int i) { return std::optional<int>(int(i & 7)); })->force().len), n);
}

}  // namespace
