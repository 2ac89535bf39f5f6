/*
 * Checks the operations that drop, select or expand elements, including the skips they emit and
 * the number of times a predicate runs. An operation that finds nothing to yield in a step returns
 * a skip and does not loop inside the step, so the expected step lists show one K per rejected
 * element and one for a change of phase. The Rec traces check that a monadic predicate runs right
 * after the pull of its element.
 */
#include "StreamTesting.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using V = std::vector<int>;
using Steps = std::vector<std::string>;

auto below3 = [](int x) { return x < 3; };

TEST(StreamFilters, EveryOperationEndsAtOnceOnAnEmptyInput) {
  auto log = std::make_shared<Log>();
  // One stream serves all six operations. Each steps it once and meets the end at once, without a
  // skip of its own first, which accounts for the six log entries.
  auto none = scripted<Id>({}, "s", log);
  EXPECT_EQ(steps(S::filter(below3, none), 2), Steps{"D"});
  EXPECT_EQ(steps(S::takeWhile(below3, none), 2), Steps{"D"});
  EXPECT_EQ(steps(S::dropWhile(below3, none), 2), Steps{"D"});
  EXPECT_EQ(steps(S::uniq(none), 2), Steps{"D"});
  EXPECT_EQ(steps(S::mapMaybe([](int x) { return std::optional<int>(x); }, none), 2), Steps{"D"});
  EXPECT_EQ(steps(S::concatMap([](int x) { return S::singleton<Id>(x); }, none), 2), Steps{"D"});
  EXPECT_EQ(log->size(), 6u);
}

TEST(StreamFilters, Filter) {
  // A rejected element is replaced by a skip, so the stream has as many steps as its source.
  EXPECT_EQ(steps(S::filter([](int) { return false; }, S::fromList<Id>({1, 2})), 5), (Steps{"K", "K", "D"}));
  EXPECT_EQ(values(S::filter(below3, S::fromList<Id>({1, 5, 2}))), (V{1, 2}));
  auto p = [](int x) { return Rec::record("p" + std::to_string(x), x != 2); };
  auto [xs, trace] = Rec::run(S::toList(S::filterM(p, scripted<Rec>(yields({1, 2, 3})))));
  EXPECT_EQ(xs, (V{1, 3}));
  EXPECT_EQ(trace.effects, (Log{"s:1", "p1", "s:2", "p2", "s:3", "p3", "s:done"}));
}

TEST(StreamFilters, OptionalResults) {
  auto half = [](int x) { return x % 2 == 0 ? std::optional<int>(x / 2) : std::nullopt; };
  // The odd numbers give no result and vanish, while 2 and 4 become 1 and 2.
  EXPECT_EQ(values(S::mapMaybe(half, S::fromList<Id>({1, 2, 3, 4}))), (V{1, 2}));
  EXPECT_EQ(steps(S::mapMaybe([](int) { return std::optional<int>(); }, S::fromList<Id>({1, 2})), 4), (Steps{"K", "K", "D"}));
  EXPECT_EQ(values(S::catMaybes(S::fromList<Id>({std::optional<int>(), std::optional<int>(3), std::optional<int>(), std::optional<int>(4)}))),
            (V{3, 4}));
  auto [xs, trace] = Rec::run(S::toList(S::mapMaybeM([half](int x) { return Rec::record("f", half(x)); }, scripted<Rec>(yields({2, 3})))));
  EXPECT_EQ(xs, V{1});
  EXPECT_EQ(trace.effects, (Log{"s:2", "f", "s:3", "f", "s:done"}));
}

TEST(StreamFilters, Uniq) {
  // Only neighbours are compared, so the final 1 stays: it follows a 2, and the earlier run of
  // ones is forgotten.
  EXPECT_EQ(values(S::uniq(S::fromList<Id>({1, 1, 2, 2, 2, 1}))), (V{1, 2, 1}));
  EXPECT_EQ(values(S::uniq(S::fromList<Id>({7}))), V{7});
  // Elements demanded both by the comparison and by the consumer are computed once.
  int calls = 0;
  auto m = S::map(
      [&](int x) {
        ++calls;
        return x / 2;
      },
      S::fromList<Id>({2, 3, 4}));
  // The halves are 1, 1 and 2, of which the second is dropped.
  EXPECT_EQ(values(S::uniq(m)), (V{1, 2}));
  EXPECT_EQ(calls, 3);
}

TEST(StreamFilters, TakeWhile) {
  auto log = std::make_shared<Log>();
  int tested = 0;
  auto p = [&](int x) {
    ++tested;
    return x < 3;
  };
  auto s = S::takeWhile(p, scripted<Id>(yields({1, 2, 5, 3}), "s", log));
  // The element that fails the test, 5, is pulled and tested but not yielded. The stream ends
  // there, so the last 3 is neither pulled nor tested.
  EXPECT_EQ(steps(s, 5), (Steps{"Y1", "Y2", "D"}));
  EXPECT_EQ(tested, 3);
  EXPECT_EQ(*log, (Log{"s:1", "s:2", "s:5"}));
  EXPECT_EQ(values(S::takeWhile([](int) { return true; }, S::fromList<Id>({1, 2}))), (V{1, 2}));
  auto [xs, trace] = Rec::run(S::toList(S::takeWhileM([](int x) { return Rec::record("p", x < 2); }, scripted<Rec>(yields({1, 2, 3})))));
  EXPECT_EQ(xs, V{1});
  EXPECT_EQ(trace.effects, (Log{"s:1", "p", "s:2", "p"}));
}

TEST(StreamFilters, DropWhile) {
  int tested = 0;
  auto p = [&](int x) {
    ++tested;
    return x < 3;
  };
  // The skips stand for the dropped 1 and 2 and for holding back 5, the first to fail the test.
  // After 5 is yielded, one more skip leads to plain copying.
  EXPECT_EQ(steps(S::dropWhile(p, S::fromList<Id>({1, 2, 5, 3})), 8), (Steps{"K", "K", "K", "Y5", "K", "Y3", "D"}));
  // Once 5 has failed, testing is over: a later element that would pass the test is still kept, as
  // the second run in Rec shows with its final 1.
  EXPECT_EQ(tested, 3);
  EXPECT_TRUE(values(S::dropWhile([](int) { return true; }, S::fromList<Id>({1, 2}))).empty());
  auto [xs, trace] = Rec::run(S::toList(S::dropWhileM([](int x) { return Rec::record("p", x < 2); }, scripted<Rec>(yields({1, 2, 1})))));
  EXPECT_EQ(xs, (V{2, 1}));
  EXPECT_EQ(trace.effects, (Log{"s:1", "p", "s:2", "p", "s:1", "s:done"}));
}

TEST(StreamFilters, ConcatMap) {
  auto rep = [](int x) { return S::replicate<Id>(x, x); };
  // The element 0 maps to an empty stream and adds nothing between the 1 and the two twos.
  EXPECT_EQ(values(S::concatMap(rep, S::fromList<Id>({1, 0, 2}))), (V{1, 2, 2}));
  // An empty inner stream costs two skips: into the inner phase and back.
  EXPECT_EQ(steps(S::concatMap(rep, S::fromList<Id>({0})), 4), (Steps{"K", "K", "D"}));
  // Inner streams whose elements are deferred applications stay correct as
  // the inner stream travels in the state.
  auto mapped = [](int x) { return S::map([x](int y) { return x * 10 + y; }, S::fromList<Id>({1, 2})); };
  // The captured x must stay with its own inner stream: 11 and 12 come from x = 1, then 21 and 22
  // from x = 2.
  EXPECT_EQ(values(S::concatMap(mapped, S::fromList<Id>({1, 2}))), (V{11, 12, 21, 22}));
  auto f = [](int x) { return Rec::record("f" + std::to_string(x), S::replicate<Rec>(x, x)); };
  auto [xs, trace] = Rec::run(S::toList(S::concatMapM(f, scripted<Rec>(yields({2, 1})))));
  EXPECT_EQ(xs, (V{2, 2, 1}));
  // The function runs once per outer element, right after its pull, and not again for the second 2
  // it produces.
  EXPECT_EQ(trace.effects, (Log{"s:2", "f2", "s:1", "f1", "s:done"}));
}

TEST(StreamFilters, Flatten) {
  auto mk = [](int x) { return x; };
  // The state k counts down and is yielded on the way: 2 gives 2, 1, while 0 is done at once and
  // gives nothing. As mk returns the outer element unchanged, that element is the starting state.
  auto inner = [](int k) {
    using St = S::Step<int, int>;
    return k <= 0 ? St::done() : St::yield(k, k - 1);
  };
  EXPECT_EQ(values(S::flatten(mk, inner, S::fromList<Id>({2, 0, 1}))), (V{2, 1, 1}));
}

}  // namespace
