/*
 * Checks the element-by-element operations and the simple producers, above all when the supplied
 * functions run. A plain function in map or generate is deferred until its element is demanded,
 * while an action in mapM, replicateM or generateM runs as the stream is stepped. Call counters
 * and traces tell the two apart, since consume and length step a stream without demanding its
 * elements.
 */
#include "StreamTesting.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using Data::Raduda::Fusion::Util::Box;
using Data::Raduda::Fusion::Util::Deferred;

TEST(StreamElementwise, MapDefersItsFunction) {
  int calls = 0;
  auto m = S::map(
      [&](int x) {
        ++calls;
        return x * 10;
      },
      S::fromList<Id>({1, 2, 3}));
  // Both calls run the stream to its end, yet the counter stays at zero because neither looks at
  // an element.
  S::consume(m);
  EXPECT_EQ(S::length(m), 3);
  EXPECT_EQ(calls, 0);
  // Demanded by the filter and again by the fold: computed once per element.
  auto kept = S::filter([](int x) { return x > 10; }, m);
  // The filter keeps 20 and 30, which sum to 50. They are demanded twice and 10 once, but the
  // counter ends at 3 and not 5 because a computed element is remembered.
  EXPECT_EQ(S::foldlPrime([](int a, int x) { return a + x; }, 0, kept), 50);
  EXPECT_EQ(calls, 3);
}

TEST(StreamElementwise, MapMRunsAfterEachPull) {
  auto s = scripted<Rec>({Y(1), K(), Y(2)});
  // The action for an element runs before the next pull, and a skip triggers none.
  auto [unit, trace] = Rec::run(S::mapM_([](int x) { return Rec::record("f" + std::to_string(x)); }, s));
  EXPECT_EQ(trace.effects, (Log{"s:1", "f1", "s:skip", "s:2", "f2", "s:done"}));
  auto doubled = S::mapM([](int x) { return Rec::record("g", x * 2); }, s);
  auto [xs, t2] = Rec::run(S::toList(doubled));
  EXPECT_EQ(xs, (std::vector<int>{2, 4}));
  EXPECT_EQ(t2.effects, (Log{"s:1", "g", "s:skip", "s:2", "g", "s:done"}));
}

TEST(StreamElementwise, ReplaceEveryElement) {
  EXPECT_EQ(values(S::opLessDollar(std::string("x"), S::fromList<Id>({1, 2}))), (std::vector<std::string>{"x", "x"}));
  EXPECT_EQ(values(S::fmap([](int x) { return x + 1; }, S::fromList<Id>({1, 2}))), (std::vector<int>{2, 3}));
}

TEST(StreamElementwise, Indexed) {
  auto s = S::fromList<Id>({std::string("a"), std::string("b")});
  using P = std::pair<Int, std::string>;
  EXPECT_EQ(values(S::indexed(s)), (std::vector<P>{{0, "a"}, {1, "b"}}));
  // Counting down starts at the given length less one: a length of 2 gives 1, then 0.
  EXPECT_EQ(values(S::indexedR(2, s)), (std::vector<P>{{1, "a"}, {0, "b"}}));
  // The length is taken as given: with two elements and a length of 1, the index goes on to -1 and
  // the stream does not end early.
  EXPECT_EQ(values(S::indexedR(1, s)), (std::vector<P>{{0, "a"}, {-1, "b"}}));
  // Skips do not advance the index.
  EXPECT_EQ(steps(S::indexed(scripted<Id>({K(), Y(5)})), 3), (std::vector<std::string>{"K", "Y", "D"}));
  EXPECT_EQ(values(S::indexed(scripted<Id>({K(), Y(5), K(), Y(6)}))), (std::vector<std::pair<Int, int>>{{0, 5}, {1, 6}}));
}

TEST(StreamElementwise, UnboxLeavesContentsDeferred) {
  auto bad = Deferred<int>::delay([]() -> int { throw Boom(); });
  // Only the Box is removed. The Deferred inside stays unforced, so a list of two can be built and
  // the failure waits for the demand of the second element.
  auto s = S::unbox(S::fromList<Id>({Box<Deferred<int>>{Deferred<int>(1)}, Box<Deferred<int>>{bad}}));
  auto xs = S::toList(s);
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_EQ(force(xs[0]), 1);
  EXPECT_THROW(force(xs[1]), Boom);
}

TEST(StreamElementwise, SimpleProducers) {
  EXPECT_TRUE(values(S::empty<Id, int>()).empty());
  EXPECT_EQ(values(S::singleton<Id>(4)), std::vector<int>{4});
  EXPECT_EQ(values(S::generate<Id>(3, [](Int i) { return i * i; })), (std::vector<Int>{0, 1, 4}));
  EXPECT_TRUE(values(S::generate<Id>(0, [](Int i) { return i; })).empty());
  EXPECT_EQ(values(S::replicate<Id>(2, 'x')), (std::vector<char>{'x', 'x'}));
  EXPECT_TRUE(values(S::replicate<Id>(-1, 'x')).empty());
  int calls = 0;
  // The function is not called, because consume demands no element; compare replicateM below,
  // whose action runs on stepping.
  S::consume(S::generate<Id>(3, [&](Int i) { return ++calls + i; }));
  EXPECT_EQ(calls, 0);
}

TEST(StreamElementwise, ReplicateMRunsOncePerPulledElement) {
  auto p = Rec::record("p", 7);
  auto [xs, trace] = Rec::run(S::toList(S::replicateM<Rec>(3, p)));
  EXPECT_EQ(xs, (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(trace.effects, (Log{"p", "p", "p"}));
  // No element is pulled, so the action does not run even once.
  auto [ys, t2] = Rec::run(S::toList(S::take(0, S::replicateM<Rec>(3, p))));
  EXPECT_TRUE(t2.effects.empty());
  // In a direct monad the action is a callable.
  int runs = 0;
  // Length ignores the values, yet the callable runs four times: it belongs to the step, not to
  // the element.
  EXPECT_EQ(S::length(S::replicateM<Id>(4, [&] { return ++runs; })), 4);
  EXPECT_EQ(runs, 4);
  auto [zs, t3] = Rec::run(S::toList(S::generateM<Rec>(2, [](Int i) { return Rec::record("g" + std::to_string(i), i); })));
  EXPECT_EQ(zs, (std::vector<Int>{0, 1}));
  EXPECT_EQ(t3.effects, (Log{"g0", "g1"}));
}

TEST(StreamElementwise, TransMovesAStreamToAnotherMonad) {
  int pulls = 0;
  // The function receives whole steps, the final one included, so two elements make three pulls.
  auto lifted = S::trans<Id, Rec>(
      [&](auto step) {
        ++pulls;
        return Rec::record("pull", step);
      },
      S::fromList<Id>({1, 2}));
  auto [xs, trace] = Rec::run(S::toList(lifted));
  EXPECT_EQ(xs, (std::vector<int>{1, 2}));
  EXPECT_EQ(trace.effects, (Log{"pull", "pull", "pull"}));
  EXPECT_EQ(pulls, 3);
}

TEST(StreamElementwise, ConsumeRunsEveryStepOnce) {
  auto log = std::make_shared<Log>();
  S::consume(scripted<Id>({Y(1), K(), Y(2)}, "s", log));
  EXPECT_EQ(*log, (Log{"s:1", "s:skip", "s:2", "s:done"}));
}

}  // namespace
