/*
 * Checks zips of two to six streams as state machines: the order in which inputs are pulled, what
 * is held between pulls and which input ends the result. Scripted inputs of one zip often share a
 * log, so pulls from different streams appear in a single sequence. The log is cleared between
 * cases that reuse it. Other tests count calls or record effects to show when the combining
 * function runs.
 */
#include "StreamTesting.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using V = std::vector<int>;
using Steps = std::vector<std::string>;

auto add = [](int a, int b) { return a + b; };

TEST(StreamZips, TwoWayMachine) {
  auto log = std::make_shared<Log>();
  auto z = S::zipWith<Id>(add, scripted<Id>(yields({1, 2, 3}), "a", log), scripted<Id>(yields({10, 20}), "b", log));
  // Pulling from the first input only stores its element, which shows as a skip; the pull from the
  // second completes the pair. The last skip holds 3, which is dropped when the second input ends.
  EXPECT_EQ(steps(z, 8), (Steps{"K", "Y11", "K", "Y22", "K", "D"}));
  EXPECT_EQ(*log, (Log{"a:1", "b:10", "a:2", "b:20", "a:3", "b:done"}));
  log->clear();
  auto z2 = S::zip<Id>(scripted<Id>(yields({1, 2}), "a", log), scripted<Id>(yields({10, 20, 30}), "b", log));
  EXPECT_EQ(values(z2), (std::vector<std::pair<int, int>>{{1, 10}, {2, 20}}));
  // The first input is asked first, so when it ends the second is not pulled again and its 30
  // stays unread.
  EXPECT_EQ(*log, (Log{"a:1", "b:10", "a:2", "b:20", "a:done"}));
  log->clear();
  S::consume(S::zip<Id>(scripted<Id>({}, "a", log), scripted<Id>(yields({1}), "b", log)));
  EXPECT_EQ(*log, Log{"a:done"});
}

TEST(StreamZips, SkipsKeepTheHeldElement) {
  auto z = S::zipWith<Id>(add, scripted<Id>({K(), Y(1)}), scripted<Id>({K(), K(), Y(10)}));
  // The steps are a skip from the first input, the 1 being stored, two skips from the second, then
  // the pair. The stored 1 has to survive both skips.
  EXPECT_EQ(steps(z, 8), (Steps{"K", "K", "K", "K", "Y11", "D"}));
}

TEST(StreamZips, MonadicFunctionRunsAfterTheLastPull) {
  auto f = [](int a, int b) { return Rec::record("f", a * b); };
  auto [xs, trace] = Rec::run(S::toList(S::zipWithM<Rec>(f, scripted<Rec>(yields({1, 2}), "a"), scripted<Rec>(yields({3, 4}), "b"))));
  EXPECT_EQ(xs, (V{3, 8}));
  EXPECT_EQ(trace.effects, (Log{"a:1", "b:3", "f", "a:2", "b:4", "f", "a:done"}));
  auto g = [](int a, int b) { return Rec::record("g" + std::to_string(a + b)); };
  auto [unit, t2] = Rec::run(S::zipWithM_(g, scripted<Rec>(yields({1, 2, 3}), "a"), scripted<Rec>(yields({1, 2, 3, 4, 5}), "b")));
  (void)unit;
  // The fourth pull of the first input ends the run, so the second input's 4 and 5 cause no
  // effects.
  EXPECT_EQ(t2.effects, (Log{"a:1", "b:1", "g2", "a:2", "b:2", "g4", "a:3", "b:3", "g6", "a:done"}));
  auto [none, t3] = Rec::run(S::zipWithM_(g, scripted<Rec>({}, "a"), scripted<Rec>(yields({1}), "b")));
  (void)none;
  EXPECT_EQ(t3.effects, Log{"a:done"});
}

TEST(StreamZips, PureFormsDeferTheFunction) {
  int calls = 0;
  auto failing = [&](int a, int b) {
    ++calls;
    if (a == 2) throw Boom();
    return a + b;
  };
  auto z = S::zipWith<Id>(failing, S::fromList<Id>({1, 2, 3}), S::fromList<Id>({1, 1, 1}));
  // Counting the elements steps through the stream but never calls the function, even though one
  // call would throw.
  EXPECT_EQ(S::length(z), 3);
  EXPECT_EQ(calls, 0);
  auto xs = S::toList(z);
  EXPECT_EQ(force(xs[0]), 2);
  // The failure belongs to the pair starting with 2 alone; the element before it has already given
  // 2.
  EXPECT_THROW(force(xs[1]), Boom);
}

TEST(StreamZips, ThreeWayMachine) {
  auto log = std::make_shared<Log>();
  auto z = S::zip3<Id>(scripted<Id>(yields({1, 2, 3, 4}), "a", log), scripted<Id>(yields({5, 6}), "b", log),
                       scripted<Id>(yields({7, 8, 9}), "c", log));
  EXPECT_EQ(values(z), (std::vector<std::tuple<int, int, int>>{{1, 5, 7}, {2, 6, 8}}));
  // The third round stops at the second input, so the 3 already pulled is dropped and the third
  // input's 9 is never read.
  EXPECT_EQ(*log, (Log{"a:1", "b:5", "c:7", "a:2", "b:6", "c:8", "a:3", "b:done"}));
  auto w = S::zipWith3<Id>([](int a, int b, int c) { return a + b + c; }, S::fromList<Id>({1}), scripted<Id>({}),
                           S::fromList<Id>({1}));
  EXPECT_EQ(steps(w, 3), (Steps{"K", "D"}));
}

TEST(StreamZips, WiderZipsCycleThroughTheirInputs) {
  auto log = std::make_shared<Log>();
  auto in = [&](const char* name, std::vector<int> vs) { return scripted<Id>(yields(vs), name, log); };
  auto z4 = S::zip4<Id>(in("1", {1, 2, 3}), in("2", {1}), in("3", {1, 2}), in("4", {1, 2}));
  EXPECT_EQ(values(z4), (std::vector<std::tuple<int, int, int, int>>{{1, 1, 1, 1}}));
  EXPECT_EQ(*log, (Log{"1:1", "2:1", "3:1", "4:1", "1:2", "2:done"}));
  auto six = [&](std::vector<int> vs) { return in("x", vs); };
  // Each tuple takes five storing skips and a yield, so two tuples take 12 steps and the end is
  // the 13th. Tuples have no number text, hence the bare Y.
  EXPECT_EQ(steps(S::zip6<Id>(six({1, 2}), six({1, 2}), six({1, 2}), six({1, 2}), six({1, 2}), six({1, 2})), 14),
            (Steps{"K", "K", "K", "K", "K", "Y", "K", "K", "K", "K", "K", "Y", "D"}));
  auto sum5 = [](int a, int b, int c, int d, int e) { return a + 10 * b + 100 * c + 1000 * d + 10000 * e; };
  // Each input fills its own decimal place, 1 + 20 + 300 + 4000 + 50000, so swapped arguments
  // would change the digits.
  EXPECT_EQ(values(S::zipWith5<Id>(sum5, in("a", {1}), in("b", {2}), in("c", {3}), in("d", {4}), in("e", {5}))), V{54321});
  auto f6 = [](int a, int b, int c, int d, int e, int f) { return Rec::record("f", a + b + c + d + e + f); };
  auto r = [](std::vector<int> vs) { return scripted<Rec>(yields(vs), "r"); };
  auto [xs, trace] = Rec::run(S::toList(S::zipWith6M<Rec>(f6, r({1}), r({1}), r({1}), r({1}), r({1}), r({1}))));
  EXPECT_EQ(xs, V{6});
  // Six pulls, one application and the first input's end make eight effects. Index 6 is the
  // application, right after the sixth pull.
  EXPECT_EQ(trace.effects.size(), 8u);
  EXPECT_EQ(trace.effects[6], "f");
}

TEST(StreamZips, WideZipWithComputesOnce) {
  int calls = 0;
  auto f = [&](int a, int b, int c, int d) {
    ++calls;
    return a + b + c + d;
  };
  auto one = [] { return S::fromList<Id>({1, 2}); };
  auto z = S::zipWith4<Id>(f, one(), one(), one(), one());
  auto kept = S::filter([](int x) { return x > 4; }, z);
  // The sums are 4 and 8. The filter forces both to test them and values forces the 8 again, yet
  // the count stays at two because a computed element is kept.
  EXPECT_EQ(values(kept), V{8});
  EXPECT_EQ(calls, 2);
}

}  // namespace
