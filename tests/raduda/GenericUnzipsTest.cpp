/*
 * Splits arrays of tuples into one deferred array per component and checks when each is built and
 * when the tuples themselves are evaluated. Unzipping allocates nothing; forcing an output builds
 * that output alone. For boxed outputs, building still leaves the elements deferred, so a failing
 * tuple throws only when its slot is forced. The outputs share the input's tuples, so a tuple is
 * evaluated once however many outputs ask for it.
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


TEST(GenericUnzips, OutputsAreBuiltOnDemandEachOnItsOwn) {
  using P = std::pair<int, int>;
  auto ps = freeze(fromValues<P>({{1, 10}, {2, 20}, {3, 30}}));
  resetLog();
  auto [xs, ys] = G::unzip<IV, SV>(ps);
  EXPECT_TRUE(log().allocs.empty());
  EXPECT_EQ(vals(xs.force()), (std::vector<int>{1, 2, 3}));
  // One allocation of three slots: forcing xs has not built ys.
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  EXPECT_EQ(vals(ys.force()), (std::vector<int>{10, 20, 30}));
  // The second output is strict, and forcing it again still shows a store of exactly three slots.
  EXPECT_EQ(ys.force().store->slots.size(), 3u);
  auto [e1, e2] = G::unzip<IV, IV>(freeze(fromValues<P>({})));
  EXPECT_EQ(e1.force().len + e2.force().len, 0);
  using T3 = std::tuple<int, int, int>;
  resetLog();
  auto u3 = G::unzip3<IV, IV, IV>(freeze(fromValues<T3>({{1, 2, 3}, {4, 5, 6}})));
  EXPECT_EQ(vals(std::get<0>(u3).force()), (std::vector<int>{1, 4}));
  // Three outputs exist, but only the first has been demanded, so the log holds one allocation.
  EXPECT_EQ(log().allocs.size(), 1u);
  EXPECT_EQ(vals(std::get<2>(u3).force()), (std::vector<int>{3, 6}));
  using T4 = std::tuple<int, int, int, int>;
  auto u4 = G::unzip4<IV, IV, IV, IV>(freeze(fromValues<T4>({{1, 2, 3, 4}})));
  EXPECT_EQ(vals(std::get<3>(u4).force()), (std::vector<int>{4}));
  using T5 = std::tuple<int, int, int, int, int>;
  auto u5 = G::unzip5<IV, IV, IV, IV, IV>(freeze(fromValues<T5>({{1, 2, 3, 4, 5}})));
  EXPECT_EQ(vals(std::get<4>(u5).force()), (std::vector<int>{5}));
  using T6 = std::tuple<int, int, int, int, int, int>;
  auto u6 = G::unzip6<IV, IV, IV, IV, IV, IV>(freeze(fromValues<T6>({{1, 2, 3, 4, 5, 6}})));
  // A single input tuple with six distinct values is enough to show that each output picks its own
  // component.
  std::vector<int> got{vals(std::get<0>(u6).force())[0], vals(std::get<1>(u6).force())[0], vals(std::get<2>(u6).force())[0],
                       vals(std::get<3>(u6).force())[0], vals(std::get<4>(u6).force())[0], vals(std::get<5>(u6).force())[0]};
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(GenericUnzips, AFailingTupleFailsOnlyWhereDemanded) {
  using P = std::pair<int, int>;
  // The boxed store is filled by hand so that slot 0 holds a ready tuple, slot 1 throws and slot 2
  // succeeds. The last two count their evaluations.
  auto s = std::make_shared<Store<P, Kind::Boxed>>();
  s->slots.emplace_back(Deferred<P>(P{1, 2}));
  int evaluations = 0;
  s->slots.emplace_back(Deferred<P>::delay([&]() -> P { ++evaluations; throw Boom(); }));
  s->slots.emplace_back(Deferred<P>::delay([&]() -> P { ++evaluations; return P{5, 6}; }));
  VA<P> ps{s, 0, 3};
  auto [xs, ys] = G::unzip<IV, IV>(ps);
  const IV& a = xs.force();
  const IV& b = ys.force();
  EXPECT_EQ(a.len, 3);
  EXPECT_EQ(b.len, 3);
  // Both outputs are now built with full length, and no tuple has been evaluated to do it.
  EXPECT_EQ(evaluations, 0);
  EXPECT_THROW(a.store->slots[1]->force(), Boom);
  // The same failure comes through the second output without running the throwing function again,
  // as the final count of 2 confirms: one for slot 1 and one for slot 2.
  EXPECT_THROW(b.store->slots[1]->force(), Boom);
  EXPECT_EQ(a.store->slots[2]->force(), 5);
  EXPECT_EQ(b.store->slots[2]->force(), 6);
  // The input tuple is shared: evaluated once for both outputs.
  EXPECT_EQ(evaluations, 2);
}

}  // namespace
