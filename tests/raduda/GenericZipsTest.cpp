/*
 * Checks the pure zips with two to six inputs, plain, indexed and tupling. The shortest input sets
 * the result's length, and elements past it are never evaluated, which arrays with a planted
 * failing element make visible. Strict results compute their elements while being built, whereas
 * boxed results keep each element deferred until its slot is forced. That is why the failure tests
 * work on slots, and the tests that count calls use strict results.
 */
#include <Data/Raduda/Generic.hpp>

#include "MutableTesting.hpp"

#include <gtest/gtest.h>

#include <tuple>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
using namespace mtest;
using IV = VA<int>;
using SV = VA<int, Kind::Strict>;
using Data::Raduda::Fusion::Util::Deferred;

// xs, with a failing element at position bad.
IV failingAt(std::size_t bad, std::vector<int> xs) {
  // A boxed store is needed because its slots can hold an unevaluated failure. The value of xs at
  // the bad position is ignored, so callers pass 0 there; a position past the end would plant no
  // failure.
  auto s = std::make_shared<Store<int, Kind::Boxed>>();
  for (std::size_t i = 0; i < xs.size(); ++i)
    s->slots.emplace_back(i == bad ? Deferred<int>::delay([]() -> int { throw Boom(); }) : Deferred<int>(xs[i]));
  return IV{s, 0, Int(xs.size())};
}

TEST(GenericZips, ShortestInputDecidesAndNothingBeyondIsEvaluated) {
  auto plus = [](int a, int b) { return a + b; };
  // Only index 4 fails, and the zips below stop after index 2, so reading one element too many in
  // a strict result would throw.
  auto five = failingAt(4, {1, 2, 3, 4, 0});
  auto three = vec({10, 20, 30});
  // Both argument orders are tried, so the length limit cannot depend on which side is shorter.
  for (const auto& [a, b] : {std::pair(five, three), std::pair(three, five)}) {
    resetLog();
    auto r = G::zipWith<SV>(plus, a, b);
    EXPECT_EQ(vals(r), (std::vector<int>{11, 22, 33}));
    // The result is allocated once at the shorter length, 3, and not at the longer length and then
    // cut.
    EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
    EXPECT_EQ(r.store->slots.size(), 3u);
  }
  std::vector<std::tuple<Int, int, int>> seen;
  // The strict result applies the function while it is built, so the recorded triples show the
  // order of application: index first, then one element from each input.
  auto r = G::izipWith<SV>([&](Int i, int x, int y) { seen.emplace_back(i, x, y); return x * y; }, three, five);
  EXPECT_EQ(vals(r), (std::vector<int>{10, 40, 90}));
  EXPECT_EQ(seen, (std::vector<std::tuple<Int, int, int>>{{0, 10, 1}, {1, 20, 2}, {2, 30, 3}}));
  // An empty input anywhere: an empty result, the function never applied.
  int calls = 0;
  auto count = [&](int, int, int) { return ++calls; };
  EXPECT_EQ(G::zipWith3<IV>(count, vec({}), three, three).len, 0);
  // The strict calls are the telling ones: a boxed result would leave the counter at 0 until an
  // element was forced, even if it had elements.
  EXPECT_EQ(G::zipWith3<SV>(count, three, three, vec({})).len, 0);
  EXPECT_EQ(G::izipWith3<SV>([&](Int, int, int, int) { return ++calls; }, three, vec({}), three).len, 0);
  EXPECT_EQ(calls, 0);
}

TEST(GenericZips, EveryArityOfEveryFamily) {
  // The lengths are 2 and 3, so a zip with a among its inputs has two results and a zip of b alone
  // has three.
  auto a = vec({1, 2});
  auto b = vec({10, 20, 30});
  auto s3 = [](int x, int y, int z) { return x + y + z; };
  auto s4 = [](int x, int y, int z, int w) { return x + y + z + w; };
  auto s5 = [](int x, int y, int z, int w, int u) { return x + y + z + w + u; };
  auto s6 = [](int x, int y, int z, int w, int u, int t) { return x + y + z + w + u + t; };
  EXPECT_EQ(vals(G::zipWith3<IV>(s3, a, b, a)), (std::vector<int>{12, 24}));
  EXPECT_EQ(vals(G::zipWith4<IV>(s4, a, b, a, b)), (std::vector<int>{22, 44}));
  EXPECT_EQ(vals(G::zipWith5<IV>(s5, a, b, a, b, a)), (std::vector<int>{23, 46}));
  // The short array is in the last place, so the final argument must count towards the length: 5 *
  // 10 + 1 = 51 and 5 * 20 + 2 = 102.
  EXPECT_EQ(vals(G::zipWith6<IV>(s6, b, b, b, b, b, a)), (std::vector<int>{51, 102}));
  // Multiplying the index by 1000 keeps it apart from the element sum: 1040 is index 1 with 20 +
  // 20.
  auto i3 = [](Int i, int x, int y) { return int(i) * 1000 + x + y; };
  auto i4 = [](Int i, int x, int y, int z) { return int(i) * 1000 + x + y + z; };
  auto i5 = [](Int i, int x, int y, int z, int w) { return int(i) * 1000 + x + y + z + w; };
  auto i6 = [](Int i, int x, int y, int z, int w, int u) { return int(i) * 1000 + x + y + z + w + u; };
  auto i7 = [](Int i, int x, int y, int z, int w, int u, int t) { return int(i) * 1000 + x + y + z + w + u + t; };
  EXPECT_EQ(vals(G::izipWith<IV>(i3, b, b)), (std::vector<int>{20, 1040, 2060}));
  EXPECT_EQ(vals(G::izipWith3<IV>(i4, a, b, a)), (std::vector<int>{12, 1024}));
  EXPECT_EQ(vals(G::izipWith4<IV>(i5, a, b, a, b)), (std::vector<int>{22, 1044}));
  EXPECT_EQ(vals(G::izipWith5<IV>(i6, a, b, a, b, a)), (std::vector<int>{23, 1046}));
  // Six inputs of b give 6 * 10 = 60, then 1000 + 120 and 2000 + 180.
  EXPECT_EQ(vals(G::izipWith6<IV>(i7, b, b, b, b, b, b)), (std::vector<int>{60, 1120, 2180}));
  EXPECT_EQ(vals(G::zip<VA<std::pair<int, int>>>(a, a)), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
  using T3 = std::tuple<int, int, int>;
  EXPECT_EQ(vals(G::zip3<VA<T3>>(a, b, a)), (std::vector<T3>{{1, 10, 1}, {2, 20, 2}}));
  using T4 = std::tuple<int, int, int, int>;
  EXPECT_EQ(vals(G::zip4<VA<T4>>(b, b, a, b)), (std::vector<T4>{{10, 10, 1, 10}, {20, 20, 2, 20}}));
  using T5 = std::tuple<int, int, int, int, int>;
  EXPECT_EQ(vals(G::zip5<VA<T5>>(a, a, a, a, b)), (std::vector<T5>{{1, 1, 1, 1, 10}, {2, 2, 2, 2, 20}}));
  using T6 = std::tuple<int, int, int, int, int, int>;
  EXPECT_EQ(vals(G::zip6<VA<T6>>(b, b, b, b, b, b)),
            (std::vector<T6>{{10, 10, 10, 10, 10, 10}, {20, 20, 20, 20, 20, 20}, {30, 30, 30, 30, 30, 30}}));
}

TEST(GenericZips, BoxedResultsStayDeferred) {
  auto a = vec({1, 2, 3});
  // Building the result does not throw although position 1 will; the neighbours on both sides can
  // still be read.
  auto r = G::zipWith<IV>([](int x, int) -> int { if (x == 2) throw Boom(); return x; }, a, a);
  EXPECT_EQ(r.store->slots[0]->force(), 1);
  EXPECT_THROW(r.store->slots[1]->force(), Boom);
  EXPECT_EQ(r.store->slots[2]->force(), 3);
  // Here the index decides the failure, so the index too must reach the function only when the
  // slot is forced.
  auto i = G::izipWith<IV>([](Int k, int, int) -> int { if (k == 0) throw Boom(); return 0; }, a, a);
  EXPECT_THROW(i.store->slots[0]->force(), Boom);
  EXPECT_EQ(i.store->slots[1]->force(), 0);
  // A tuple's failing component surfaces when the tuple is demanded.
  auto z = G::zip<VA<std::pair<int, int>>>(failingAt(1, {1, 0}), a);
  EXPECT_EQ(z.store->slots[0]->force(), (std::pair<int, int>{1, 1}));
  // The pair is one deferred value: its second component is fine, but forcing the pair needs both.
  EXPECT_THROW(z.store->slots[1]->force(), Boom);
}

}  // namespace
