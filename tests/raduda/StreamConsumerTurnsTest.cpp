// A consumer's turn in a direct monad may run more than one step of a zip, and
// loops one turn at a time over streams that never skip; both must give what
// running the steps one at a time gives.
#include "StreamTesting.hpp"

using namespace tarnik;

namespace {

using namespace streamtest;
using V = std::vector<int>;

// The elements and the log of a zip run one step at a time.
template <class Str>
V stepByStep(const Str& s) {
  V out;
  auto state = s.init;
  for (;;) {
    auto r = s.step(std::move(state));
    if (r.isDone()) return out;
    if (r.isYield()) out.push_back(force(r.element()));
    state = std::move(r.state());
  }
}

TEST(StreamConsumerTurns, ZipConsumedAsItsSteps) {
  struct Case {
    std::vector<Ev> a, b;
  };
  const std::vector<Case> cases = {
      {yields({1, 2, 3}), yields({10, 20})},
      {yields({1, 2}), yields({10, 20, 30})},
      {{K(), Y(1), K(), Y(2)}, {K(), K(), Y(10), K(), Y(20), Y(30)}},
      {{Y(1), K()}, {Y(5), K(), Y(6)}},
      {{}, yields({1})},
      {yields({1}), {}},
      {{Y(1), Y(2)}, {K(), K(), K()}},
  };
  auto add = [](int x, int y) { return x + y; };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    auto stepLog = std::make_shared<Log>();
    V expected = stepByStep(S::zipWith<Id>(add, scripted<Id>(c.a, "a", stepLog), scripted<Id>(c.b, "b", stepLog)));

    auto log = std::make_shared<Log>();
    auto z = S::zipWith<Id>(add, scripted<Id>(c.a, "a", log), scripted<Id>(c.b, "b", log));
    EXPECT_EQ(values(z), expected);
    EXPECT_EQ(*log, *stepLog);
    log->clear();
    EXPECT_EQ(S::foldlPrime([](int acc, int x) { return acc * 31 + x; }, 0, z),
              [&] {
                int acc = 0;
                for (int x : expected) acc = acc * 31 + x;
                return acc;
              }());
    EXPECT_EQ(*log, *stepLog);
  }
}

// enumFromStepN, map, take, postscanl' and zips of them never skip.
TEST(StreamConsumerTurns, StreamsThatNeverSkip) {
  const Int n = 1'000'000;
  auto xs = S::enumFromStepN<Id>(Int{0}, Int{1}, n);
  auto ys = S::enumFromStepN<Id>(Int{5}, Int{2}, n + 7);
  auto product = S::zipWith<Id>([](Int x, Int y) { return x * y; }, xs, ys);
  Int expected = 0;
  for (Int i = 0; i < n; ++i) expected += i * (5 + 2 * i);
  EXPECT_EQ(S::foldlPrime([](Int a, Int x) { return a + x; }, Int{0}, product), expected);
  EXPECT_EQ(S::length(product), n);

  auto sums = S::postscanlPrime([](Int a, Int x) { return a + x; }, Int{0},
                                S::take(4, S::map([](Int x) { return x + 1; }, product)));
  EXPECT_EQ(values(sums), (std::vector<Int>{1, 9, 28, 62}));
  EXPECT_EQ(S::length(S::take(0, product)), 0);
  EXPECT_EQ(S::length(S::zipWith<Id>([](Int x, Int y) { return x + y; }, xs, S::enumFromStepN<Id>(Int{0}, Int{1}, 0))), 0);
}

// take n of a zip runs no step of either input after the n-th element.
TEST(StreamConsumerTurns, TakeOfAZipStopsAtTheCount) {
  for (Int k : {0, 1, 3}) {
    SCOPED_TRACE(k);
    auto log = std::make_shared<Log>();
    auto z = S::zip<Id>(scripted<Id>(yields({1, 2, 3, 4}), "a", log), scripted<Id>({K(), Y(5), Y(6), Y(7), Y(8)}, "b", log));
    EXPECT_EQ(S::length(S::take(k, z)), k);
    const Log all = {"a:1", "b:skip", "b:5", "a:2", "b:6", "a:3", "b:7"};
    EXPECT_EQ(*log, Log(all.begin(), all.begin() + (k == 0 ? 0 : k == 1 ? 3 : 7)));
  }
}

}  // namespace
