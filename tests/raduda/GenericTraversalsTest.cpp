/*
 * Runs the monadic maps over small arrays in the Maybe, Id and list monads and checks which
 * actions ran, in what order, and when memory was allocated. Actions record themselves in local
 * vectors, while a shared allocation log, reset before a measured stretch, shows when an array is
 * built. A traversal first runs its effects and hands back a deferred array inside the monad;
 * force then builds that array. The discarding forms run the same effects and build no array.
 */
#include <Data/Raduda/Generic.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <Control/Monad/IO.hpp>
#include <Control/Monad/Trans/State/Strict.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
namespace St = Control::Monad::Trans::State::Strict;
using namespace mtest;
using IV = VA<int>;
using SV = VA<int, Kind::Strict>;
using Data::Raduda::Fusion::Util::Deferred;
using Data::Raduda::Fusion::Util::Id;
using Data::Maybe::Maybe;
using Control::Monad::Identity;
using L = Data::List::List<>;

TEST(GenericTraversals, MapMRunsEveryActionBeforeTheArray) {
  std::vector<Int> ran;
  resetLog();
  auto r = G::imapM<Maybe, IV>([&](Int i, int x) { ran.push_back(i); return std::optional<int>(x + 1); }, vec({4, 5, 6}));
  EXPECT_EQ(ran, (std::vector<Int>{0, 1, 2}));
  // All three actions have run by now, yet no array exists: their results wait until force is
  // called.
  EXPECT_TRUE(log().allocs.empty());
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(vals(r->force()), (std::vector<int>{5, 6, 7}));
  // Forcing makes a single allocation of exactly three slots, with no growing buffer.
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  // A failure at element 2 stops the walk and builds nothing.
  ran.clear();
  resetLog();
  auto failed = G::mapM<Maybe, IV>(
      [&](int x) { ran.push_back(x); return x == 3 ? std::nullopt : std::optional<int>(x); }, vec({1, 2, 3, 4, 5}));
  EXPECT_FALSE(failed.has_value());
  EXPECT_EQ(ran, (std::vector<Int>{1, 2, 3}));
  EXPECT_TRUE(log().allocs.empty());
  // An empty input runs no action, so nothing can fail and the result is present, holding an array
  // of length 0.
  auto e = G::mapM<Maybe, IV>([](int x) { return std::optional<int>(x); }, vec({}));
  EXPECT_EQ(e->force().len, 0);
  // Swapped arguments, and arrays of actions.
  EXPECT_EQ(vals(G::forM<Maybe, IV>(vec({1, 2}), [](int x) { return std::optional<int>(-x); })->force()),
            (std::vector<int>{-1, -2}));
  // The index comes first: 0 - 1 and 1 - 2 both give -1.
  EXPECT_EQ(vals(G::iforM<Maybe, IV>(vec({1, 2}), [](Int i, int x) { return std::optional<int>(int(i) - x); })->force()),
            (std::vector<int>{-1, -1}));
  // The elements are themselves Maybe actions, so sequence needs no function and runs them as they
  // stand.
  auto acts = freeze(fromValues<std::optional<int>>({std::optional<int>(3), std::optional<int>(4)}));
  EXPECT_EQ(vals(G::sequence<Maybe, IV>(acts)->force()), (std::vector<int>{3, 4}));
  auto withNone = freeze(fromValues<std::optional<int>>({std::optional<int>(3), std::nullopt}));
  EXPECT_FALSE((G::sequence<Maybe, IV>(withNone).has_value()));
  EXPECT_FALSE(G::sequence_<Maybe>(withNone).has_value());
  EXPECT_TRUE(G::sequence_<Maybe>(acts).has_value());
}

TEST(GenericTraversals, DiscardingFormsKeepNothing) {
  std::vector<Int> seen;
  resetLog();
  // The action's 0 is thrown away; only the success of the walk comes back.
  auto u = G::imapM_<Maybe>([&](Int i, int) { seen.push_back(i); return std::optional<int>(0); }, vec({9, 9, 9}));
  EXPECT_TRUE(u.has_value());
  EXPECT_EQ(seen, (std::vector<Int>{0, 1, 2}));
  seen.clear();
  G::iforM_<Id>(vec({7, 8}), [&](Int i, int x) { seen.push_back(i * 10 + x); return 0; });
  G::forM_<Id>(vec({7, 8}), [&](int x) { seen.push_back(x); return 0; });
  G::mapM_<Id>([&](int x) { seen.push_back(-x); return 0; }, vec({}));
  // iforM_ gives 0 * 10 + 7 = 7 and 1 * 10 + 8 = 18, forM_ then adds 7 and 8, and the empty mapM_
  // adds nothing.
  EXPECT_EQ(seen, (std::vector<Int>{7, 18, 7, 8}));
  EXPECT_TRUE(log().allocs.empty());
}

TEST(GenericTraversals, EachRunOfAListMonadBuildsItsOwnArray) {
  // Each element offers two choices, x and -x, so two elements give 2 * 2 = 4 arrays. The last
  // element's choice changes fastest, which fixes the order expected below.
  auto r = G::mapM<L, IV>([](int x) { return Data::List::fromVector(std::vector<int>{x, -x}); }, vec({1, 2}));
  std::vector<std::vector<int>> got;
  for (const auto& d : Data::List::toVector(r)) got.push_back(vals(d.force()));
  EXPECT_EQ(got, (std::vector<std::vector<int>>{{1, 2}, {1, -2}, {-1, 2}, {-1, -2}}));
  auto v0 = Data::List::toVector(r)[0].force();
  auto v3 = Data::List::toVector(r)[3].force();
  // The first and last runs must not share a store, or filling one array would overwrite the
  // other.
  EXPECT_NE(v0.store, v3.store);
}

}  // namespace
