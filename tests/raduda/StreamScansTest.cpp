/*
 * Checks the left scans over streams: which accumulators each family emits, when the operator runs
 * and when its failures show. The input comes from plain lists, or from scripted streams where
 * skips or the order of effects matter. Collected elements may still be deferred, so a test that
 * calls toList without force sees only what stepping itself evaluates. The recording monad's trace
 * then shows how operator effects interleave with pulls.
 */
#include "StreamTesting.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using Data::Raduda::Fusion::Util::Deferred;

// The effect carries the element, not the accumulator, so a trace shows which pull each
// application belongs to.
auto plusM = [](int a, int x) { return Rec::record("f" + std::to_string(x), a + x); };

TEST(StreamScans, Families) {
  auto in = S::fromList<Id>({1, 2, 3});
  using V = std::vector<int>;
  // A prescan emits the accumulator as it was before each element: three elements give 0, 1 and 3,
  // and the total 6 does not appear.
  EXPECT_EQ(values(S::prescanl(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(values(S::prescanlPrime(plus, 0, in)), (V{0, 1, 3}));
  EXPECT_EQ(values(S::prescanlM(plus, 0, in)), (V{0, 1, 3}));
  // A postscan emits the accumulator after each element, so the seed 0 is missing and the total 6
  // is last.
  EXPECT_EQ(values(S::postscanl(plus, 0, in)), (V{1, 3, 6}));
  EXPECT_EQ(values(S::postscanlPrime(plus, 0, in)), (V{1, 3, 6}));
  EXPECT_EQ(values(S::postscanlM(plus, 0, in)), (V{1, 3, 6}));
  // This form emits the seed and then each later accumulator, one element more than the input has.
  EXPECT_EQ(values(S::scanl(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(values(S::scanlPrime(plus, 0, in)), (V{0, 1, 3, 6}));
  EXPECT_EQ(values(S::scanlM(plus, 0, in)), (V{0, 1, 3, 6}));
  // Without a seed the first element takes its place and is emitted unchanged.
  EXPECT_EQ(values(S::scanl1(plus, in)), (V{1, 3, 6}));
  EXPECT_EQ(values(S::scanl1Prime(plus, in)), (V{1, 3, 6}));
  EXPECT_EQ(values(S::scanl1M(plus, in)), (V{1, 3, 6}));
  EXPECT_EQ(values(S::scanl1MPrime(plus, in)), (V{1, 3, 6}));
}

TEST(StreamScans, EmptyInputs) {
  auto none = S::empty<Id, int>();
  EXPECT_TRUE(values(S::prescanl(plus, 0, none)).empty());
  EXPECT_TRUE(values(S::postscanlPrime(plus, 0, none)).empty());
  // The seed comes out even for an empty input. A skip follows before the end of the input is
  // reported.
  EXPECT_EQ(steps(S::scanl(plus, 0, none), 4), (std::vector<std::string>{"Y0", "K", "D"}));
  auto skipping = scripted<Id>({K(), K(), K()});
  // Skips do not count as elements, so a stream of nothing but skips is still empty and raises.
  EXPECT_EQ(errorOf([&] { S::toList(S::scanl1(plus, skipping)); }).text(), streamSite + "1298 (scanl1M): empty stream");
  EXPECT_EQ(errorOf([&] { S::toList(S::scanl1M(plus, none)); }).text(), streamSite + "1298 (scanl1M): empty stream");
  EXPECT_EQ(errorOf([&] { S::toList(S::scanl1Prime(plus, none)); }).text(), streamSite + "1326 (scanl1M): empty stream");
  EXPECT_EQ(errorOf([&] { S::toList(S::scanl1MPrime(plus, none)); }).text(), streamSite + "1326 (scanl1M): empty stream");
  // The skips come out first; the step that meets the end raises.
  auto s = S::scanl1(plus, skipping);
  auto state = s.init;
  for (int i = 0; i < 3; ++i) {
    auto r = s.step(std::move(state));
    ASSERT_TRUE(r.isSkip());
    state = std::move(r.state());
  }
  // The error comes from the step itself, not from forcing an element, so it appears even if
  // nothing is demanded.
  EXPECT_THROW(s.step(std::move(state)), Control::Exception::ErrorCall);
}

TEST(StreamScans, SeedlessScanOfOneElement) {
  int calls = 0;
  auto counting = [&](int a, int x) {
    ++calls;
    return a + x;
  };
  EXPECT_EQ(values(S::scanl1(counting, S::fromList<Id>({9}))), std::vector<int>{9});
  EXPECT_EQ(values(S::scanl1Prime(counting, S::fromList<Id>({9}))), std::vector<int>{9});
  EXPECT_EQ(calls, 0);
}

TEST(StreamScans, LazyAccumulatorsFailOnlyWhenDemanded) {
  auto failOnTwo = [](int a, int x) {
    if (x == 2) throw Boom();
    return a + x;
  };
  auto in = S::fromList<Id>({1, 2, 3});
  // Collecting succeeds although the operator throws on 2. The failure stays inside the third
  // element until that one is forced, while the second still gives 1.
  auto lazy = S::toList(S::scanlPrime(failOnTwo, 0, in));
  ASSERT_EQ(lazy.size(), 4u);
  EXPECT_EQ(force(lazy[1]), 1);
  EXPECT_THROW(force(lazy[2]), Boom);
  EXPECT_THROW(S::toList(S::postscanlPrime(failOnTwo, 0, in)), Boom);
  // The strict prescan evaluates an accumulator when the next step begins, so
  // the last one fails in the step that meets the end.
  auto failOnThree = [](int a, int x) {
    // Only the final accumulator, 3 + 3, fails, and a prescan never emits that one. This separates
    // evaluating it from merely leaving it out.
    if (x == 3) throw Boom();
    return a + x;
  };
  auto pre = S::prescanlPrime(failOnThree, 0, in);
  auto state = pre.init;
  for (int i = 0; i < 3; ++i) {
    auto r = pre.step(std::move(state));
    ASSERT_TRUE(r.isYield());
    state = std::move(r.state());
  }
  EXPECT_THROW(pre.step(std::move(state)), Boom);
  // Here the final accumulator is never demanded, so the failing call does not happen and 0, 1 and
  // 3 come out.
  EXPECT_EQ(values(S::prescanl(failOnThree, 0, in)), (std::vector<int>{0, 1, 3}));
}

TEST(StreamScans, MonadicOperatorRunsAfterEachPull) {
  auto [xs, trace] = Rec::run(S::toList(S::postscanlM(plusM, 0, scripted<Rec>({Y(1), K(), Y(2)}))));
  EXPECT_EQ(xs, (std::vector<int>{1, 3}));
  // Each application follows the pull that supplied its element, and a skip triggers none.
  EXPECT_EQ(trace.effects, (Log{"s:1", "f1", "s:skip", "s:2", "f2", "s:done"}));
  auto [ys, t2] = Rec::run(S::toList(S::scanl1M(plusM, scripted<Rec>(yields({1, 2})))));
  // The first element becomes the accumulator without an application, so there is no f1.
  EXPECT_EQ(t2.effects, (Log{"s:1", "s:2", "f2", "s:done"}));
  std::vector<int> got;
  for (const auto& y : ys) got.push_back(force(y));
  EXPECT_EQ(got, (std::vector<int>{1, 3}));
}

TEST(StreamScans, LazyAccumulatorsAreComputedOnce) {
  int calls = 0;
  auto counting = [&](int a, int x) {
    ++calls;
    return a + x;
  };
  auto xs = S::toList(S::postscanl(counting, 0, S::fromList<Id>({1, 2, 3})));
  EXPECT_EQ(calls, 0);
  // Forcing the last element runs the whole chain 1, 3, 6 in three calls. The earlier elements
  // then reuse those results; without sharing, the three demands would take 3 + 2 + 1 = 6 calls.
  EXPECT_EQ(force(xs[2]), 6);
  EXPECT_EQ(force(xs[1]), 3);
  EXPECT_EQ(force(xs[0]), 1);
  EXPECT_EQ(calls, 3);
}

}  // namespace
