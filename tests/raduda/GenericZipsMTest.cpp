/*
 * Zips arrays with monadic functions and checks that actions run in index order, as many as the
 * shorter input has elements, before any array is built. The actions record their arguments, and
 * the allocation log shows that memory is taken only when the returned deferred array is forced.
 * In Maybe a failure ends the walk; in the list monad the choices at each position multiply into
 * separate arrays. An element that is itself deferred passes through unevaluated.
 */
#include <Data/Raduda/Generic.hpp>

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

TEST(GenericZipsM, ActionsRunForTheShorterLengthInOrder) {
  auto five = vec({1, 2, 3, 4, 5});
  auto three = vec({10, 20, 30});
  std::vector<std::pair<int, int>> ran;
  // The recorder never fails, so the number of recorded pairs equals the number of actions run.
  auto rec = [&](int x, int y) { ran.emplace_back(x, y); return std::optional<int>(x + y); };
  resetLog();
  auto r = G::zipWithM<Maybe, IV>(rec, five, three);
  EXPECT_EQ(ran, (std::vector<std::pair<int, int>>{{1, 10}, {2, 20}, {3, 30}}));
  EXPECT_TRUE(log().allocs.empty());  // nothing allocated until the array is demanded
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(vals(r->force()), (std::vector<int>{11, 22, 33}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  ran.clear();
  // The shorter input is now on the left, so the length limit is tested from both sides.
  EXPECT_TRUE(G::zipWithM_<Maybe>(rec, three, five).has_value());
  EXPECT_EQ(ran.size(), 3u);
  std::vector<Int> idx;
  auto ir = G::izipWithM<Maybe, IV>([&](Int i, int x, int y) { idx.push_back(i); return std::optional<int>(x - y); }, three, five);
  EXPECT_EQ(vals(ir->force()), (std::vector<int>{9, 18, 27}));
  G::izipWithM_<Id>([&](Int i, int, int) { idx.push_back(i); return 0; }, five, five);
  // The first call adds 0 to 2 and the second, over two arrays of five, adds 0 to 4. The vector is
  // not cleared between them.
  EXPECT_EQ(idx, (std::vector<Int>{0, 1, 2, 0, 1, 2, 3, 4}));
  // An empty input: no action, an empty array.
  ran.clear();
  EXPECT_EQ((G::zipWithM<Maybe, IV>(rec, vec({}), five)->force().len), 0);
  EXPECT_TRUE(G::zipWithM_<Maybe>(rec, five, vec({})).has_value());
  EXPECT_TRUE(ran.empty());
}

TEST(GenericZipsM, FailureStopsAndAlternativesMultiply) {
  auto five = vec({1, 2, 3, 4, 5});
  std::vector<int> ran;
  resetLog();
  // Position 2 holds x = 3 and fails, so 4 and 5 are never visited and no array is allocated.
  auto failed = G::zipWithM<Maybe, IV>(
      [&](int x, int) { ran.push_back(x); return x == 3 ? std::nullopt : std::optional<int>(x); }, five, five);
  EXPECT_FALSE(failed.has_value());
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(log().allocs.empty());
  // Position 0 offers 1 or 10 and position 1 offers 2 or 20, giving four arrays with the later
  // position changing fastest.
  auto both = G::zipWithM<L, IV>(
      [](int x, int y) { return Data::List::fromVector(std::vector<int>{x, y}); }, vec({1, 2}), vec({10, 20}));
  std::vector<std::vector<int>> got;
  for (const auto& d : Data::List::toVector(both)) got.push_back(vals(d.force()));
  EXPECT_EQ(got, (std::vector<std::vector<int>>{{1, 2}, {1, 20}, {10, 2}, {10, 20}}));
}

TEST(GenericZipsM, ResultsAreNeverEvaluatedByTheZip) {
  auto a = vec({1, 2});
  // This value throws when forced, so a zip that looked at its results would fail at once.
  auto failing = Deferred<int>::delay([]() -> int { throw Boom(); });
  // The action succeeds and carries a deferred element, so success in Maybe says nothing about
  // whether the element can be evaluated.
  auto r = G::zipWithM<Maybe, IV>([&](int, int) { return std::optional<Deferred<int>>(failing); }, a, a);
  ASSERT_TRUE(r.has_value());
  // Forcing the array stores the deferred elements as they are; the throw comes only from forcing
  // a slot.
  const IV& v = r->force();
  EXPECT_EQ(v.len, 2);
  EXPECT_THROW(v.store->slots[0]->force(), Boom);
  EXPECT_TRUE(G::zipWithM_<Maybe>([&](int, int) { return std::optional<Deferred<int>>(failing); }, a, a).has_value());
}

}  // namespace
