/*
 * Runs the operations that reduce a stream to one result (element access, searches, comparisons,
 * folds, conversion to a list) and checks both the value and how far the source was stepped.
 * Scripted streams replay yields and skips. In Id the steps go to a shared Log, and in Rec they
 * land in the trace that Rec::run returns next to the result, so an expected log fixes where a
 * consumer stops and how its own effects interleave with the pulls. A log keeps growing while its
 * stream is reused, so it has to be read or cleared before the next run.
 */
#include "StreamTesting.hpp"

#include <Data/Maybe.hpp>
#include <Data/Ord.hpp>

using namespace tarnik;

namespace {

using namespace streamtest;
using Data::Ord::Ordering;
using Data::Raduda::Fusion::Util::Deferred;

// A stream whose elements raise when demanded, after the given good ones.
auto raisingAfter(std::vector<int> good) {
  auto s = S::fromList<Id>(good);
  std::vector<Deferred<int>> xs;
  for (int g : good) xs.emplace_back(g);
  // The throwing element counts as a normal yield and raises only when forced, so the stream is
  // one longer than good: raisingAfter({1, 2}) has three elements.
  xs.push_back(Deferred<int>::delay([]() -> int { throw Boom(); }));
  return S::fromList<Id>(xs);
}

TEST(StreamConsumers, Head) {
  auto log = std::make_shared<Log>();
  // Both skips are passed over and the search ends at the first yield, so neither 8 nor the end of
  // the stream shows up in the log.
  EXPECT_EQ(S::head(scripted<Id>({K(), K(), Y(7), Y(8)}, "s", log)), 7);
  EXPECT_EQ(*log, (Log{"s:skip", "s:skip", "s:7"}));
  // A script holding only a skip yields nothing, so it must be reported as empty just like a
  // stream with no steps at all.
  auto e = errorOf([] { S::head(scripted<Id>({K()})); });
  EXPECT_EQ(e.text(), streamSite + "256 (head): empty stream");
  EXPECT_EQ(e.callStack().at(0).module, "Data.Raduda.Internal.Check");
}

TEST(StreamConsumers, Last) {
  // Which element is last is known only once the source reports its end, hence the "s:done" that
  // head does not need.
  auto [x, trace] = Rec::run(S::last(scripted<Rec>(yields({1, 2, 3}))));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(trace.effects, (Log{"s:1", "s:2", "s:3", "s:done"}));
  EXPECT_EQ(errorOf([] { S::last(S::empty<Id, int>()); }).text(), streamSite + "271 (last): empty stream");
}

TEST(StreamConsumers, Index) {
  auto log = std::make_shared<Log>();
  // A negative index is refused before the source is stepped: the log stays empty and the mapped
  // function, which would raise Boom, does not get to run.
  auto throwing = S::map([](int) -> int { throw Boom(); }, scripted<Id>({Y(1)}, "s", log));
  EXPECT_EQ(errorOf([&] { S::opBangBang(throwing, -1); }).text(), streamSite + "285 (!!): negative index");
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(S::opBangBang(S::fromList<Id>({5, 6}), 0), 5);
  // The index counts yields, not steps: 5 is element 0 and 6 is element 1 although two skips lie
  // between the start and 6.
  EXPECT_EQ(S::opBangBang(scripted<Id>({K(), Y(5), K(), Y(6)}), 1), 6);
  // An index just past the end is noticed only by running out. Index 2 of two elements pulls both
  // and then the end, and the message is "empty stream", not one about the index.
  auto pulls = std::make_shared<Log>();
  EXPECT_EQ(errorOf([&] { S::opBangBang(scripted<Id>(yields({5, 6}), "s", pulls), 2); }).text(), streamSite + "296 (!!): empty stream");
  EXPECT_EQ(*pulls, (Log{"s:5", "s:6", "s:done"}));
  EXPECT_EQ(errorOf([] { Rec::run(S::opBangBang(scripted<Rec>(yields({5, 6})), 2)); }).text(), streamSite + "296 (!!): empty stream");
}

TEST(StreamConsumers, IndexOrNothing) {
  // Unlike opBangBang, a negative index is no error here. It matches no position, so the whole
  // stream is run, effects included, before the answer is nothing.
  auto [none, trace] = Rec::run(S::opBangQuery(scripted<Rec>(yields({1, 2, 3})), -1));
  EXPECT_FALSE(none.has_value());
  EXPECT_EQ(trace.effects, (Log{"s:1", "s:2", "s:3", "s:done"}));
  EXPECT_FALSE(S::opBangQuery(S::fromList<Id>({1, 2, 3}), 3).has_value());
  // A hit ends the run at once: index 1 is found at 6 and the trace has no "s:done".
  auto [six, t2] = Rec::run(S::opBangQuery(scripted<Rec>(yields({5, 6})), 1));
  EXPECT_EQ(six, 6);
  EXPECT_EQ(t2.effects, (Log{"s:5", "s:6"}));
}

TEST(StreamConsumers, NullLooksAtNoElement) {
  // The first stream contributes only skips, and the first element after them would throw if
  // demanded. Getting false therefore shows that null decides on the presence of a yield without
  // forcing its value.
  auto s = S::opPlusPlus(scripted<Id>({K()}), S::map([](int) -> int { throw Boom(); }, S::fromList<Id>({1})));
  EXPECT_FALSE(S::null(s));
  EXPECT_TRUE(S::null(scripted<Id>({K(), K()})));
}

TEST(StreamConsumers, EqualityPullsAlternately) {
  int calls = 0;
  auto eq = [&](int a, int b) {
    ++calls;
    return a == b;
  };
  // The left stream is stepped first in each round. When it ends, the right one is still pulled
  // once, because only that step tells equal lengths from a longer right side: "b:3" makes the
  // answer false.
  auto [shorter, t1] = Rec::run(S::eqBy(eq, scripted<Rec>(yields({1, 2}), "a"), scripted<Rec>(yields({1, 2, 3}), "b")));
  EXPECT_FALSE(shorter);
  EXPECT_EQ(t1.effects, (Log{"a:1", "b:1", "a:2", "b:2", "a:done", "b:3"}));
  // With the longer stream on the left, "a:3" has already been pulled when the right side ends, so
  // no further step of the left is needed.
  auto [longer, t2] = Rec::run(S::eqBy(eq, scripted<Rec>(yields({1, 2, 3}), "a"), scripted<Rec>(yields({1, 2}), "b")));
  EXPECT_FALSE(longer);
  EXPECT_EQ(t2.effects, (Log{"a:1", "b:1", "a:2", "b:2", "a:3", "b:done"}));
  EXPECT_TRUE(S::eqBy(eq, S::empty<Id, int>(), S::empty<Id, int>()));
  // The earlier comparisons used the same counter, so it is zeroed first. Then 1 against 1 and 9
  // against 2 make two calls, and the pair of threes is not compared.
  calls = 0;
  EXPECT_FALSE(S::eqBy(eq, S::fromList<Id>({1, 9, 3}), S::fromList<Id>({1, 2, 3})));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(S::eqBy(eq, scripted<Id>({K(), Y(1), Y(2)}), scripted<Id>({Y(1), K(), K(), Y(2)})));
}

// In a direct monad the comparison is a plain loop: the same pulls, skips
// included, in the same order as in any other monad.
TEST(StreamConsumers, DirectComparisonPulls) {
  auto eq = [](int a, int b) { return a == b; };
  auto cmp = [](int a, int b) { return Data::Ord::compare(a, b); };
  struct Case {
    std::vector<Ev> a, b;
    bool same;
    Ordering order;
    Log pulls;
  };
  // One list of pulls per case serves both eqBy and cmpBy, which must step their inputs
  // identically. In the first case the left side runs through its skip to 1 before the right is
  // touched, and later the right runs through two skips to reach 2.
  const Case cases[] = {
      {{K(), Y(1), Y(2)}, {Y(1), K(), K(), Y(2)}, true, Ordering::EQ,
       {"a:skip", "a:1", "b:1", "a:2", "b:skip", "b:skip", "b:2", "a:done", "b:done"}},
      {yields({1, 2}), yields({1, 2, 3}), false, Ordering::LT, {"a:1", "b:1", "a:2", "b:2", "a:done", "b:3"}},
      {yields({1, 2, 3}), yields({1, 2}), false, Ordering::GT, {"a:1", "b:1", "a:2", "b:2", "a:3", "b:done"}},
      {yields({1, 9, 3}), yields({1, 2, 3}), false, Ordering::GT, {"a:1", "b:1", "a:9", "b:2"}},
      {{K()}, {K(), Y(4)}, false, Ordering::LT, {"a:skip", "a:done", "b:skip", "b:4"}},
  };
  for (const Case& c : cases) {
    auto log = std::make_shared<Log>();
    EXPECT_EQ(S::eqBy(eq, scripted<Id>(c.a, "a", log), scripted<Id>(c.b, "b", log)), c.same);
    EXPECT_EQ(*log, c.pulls);
    // Both runs write to the same log, so without this the second check would see the pulls of
    // eqBy as well. The streams themselves are built afresh from the scripts.
    log->clear();
    EXPECT_EQ(S::cmpBy(cmp, scripted<Id>(c.a, "a", log), scripted<Id>(c.b, "b", log)), c.order);
    EXPECT_EQ(*log, c.pulls);
  }
}

TEST(StreamConsumers, Comparison) {
  auto cmp = [](int a, int b) { return Data::Ord::compare(a, b); };
  struct Case {
    std::vector<int> a, b;
    Ordering o;
  };
  // The order is lexicographic: the first difference decides whatever the lengths, so {2} is
  // greater than {1, 5}, and a proper prefix such as {1, 2} comes before {1, 2, 3}.
  for (const Case& c : {Case{{1, 2}, {1, 3}, Ordering::LT}, Case{{1, 2, 3}, {1, 2}, Ordering::GT}, Case{{1, 2}, {1, 2, 3}, Ordering::LT},
                        Case{{}, {}, Ordering::EQ}, Case{{}, {0}, Ordering::LT}, Case{{2}, {1, 5}, Ordering::GT}}) {
    EXPECT_EQ(S::cmpBy(cmp, S::fromList<Id>(c.a), S::fromList<Id>(c.b)), c.o);
  }
}

// Counts its comparisons in a static member, because the stream under test builds a new object for
// each element and a count per object would be scattered. A test has to set it to zero before
// measuring.
struct CountedEq {
  int v;
  static inline int comparisons = 0;
  bool operator==(const CountedEq& o) const {
    ++comparisons;
    return v == o.v;
  }
};

TEST(StreamConsumers, Searches) {
  auto log = std::make_shared<Log>();
  std::vector<Ev> script = yields({1, 3, 3, 5});
  auto s = S::map([](int x) { return CountedEq{x}; }, scripted<Id>(script, "s", log));
  CountedEq::comparisons = 0;
  // The search ends at the first 3 of 1, 3, 3, 5: two comparisons and two pulls. The counter and
  // the log are checked before notElem below, which runs the same stream again and adds to both.
  EXPECT_TRUE(S::elem(CountedEq{3}, s));
  EXPECT_EQ(CountedEq::comparisons, 2);
  EXPECT_EQ(*log, (Log{"s:1", "s:3"}));
  EXPECT_TRUE(S::notElem(CountedEq{4}, s));

  auto even = [](int x) { return x % 2 == 0; };
  // Positions count elements only: 4 is the third step but the second yield, so the result is 1.
  EXPECT_EQ(S::findIndex(even, scripted<Id>({Y(1), K(), Y(4)})), 1);
  EXPECT_EQ(S::findIndex(even, S::fromList<Id>({1, 3})), std::nullopt);
  EXPECT_EQ(S::find(even, S::fromList<Id>({1, 4, 6})), 4);

  // The predicate has an effect of its own, so the trace shows it running right after the pull of
  // its element. 2 passes, and neither "s:3" nor "s:done" follows.
  auto test = [](int x) { return Rec::record("f" + std::to_string(x), x > 1); };
  auto [found, trace] = Rec::run(S::findM(test, scripted<Rec>(yields({1, 2, 3}))));
  EXPECT_EQ(found, 2);
  EXPECT_EQ(trace.effects, (Log{"s:1", "f1", "s:2", "f2"}));
  auto [at, t2] = Rec::run(S::findIndexM(test, scripted<Rec>({K(), Y(0), Y(7)})));
  EXPECT_EQ(at, 1);
  EXPECT_EQ(t2.effects, (Log{"s:skip", "s:0", "f0", "s:7", "f7"}));
}

TEST(StreamConsumers, LeftFolds) {
  auto minus = [](int a, int x) { return a - x; };
  // Subtraction exposes the grouping: ((10 - 1) - 2) - 3 = 4.
  EXPECT_EQ(S::foldlM([](int a, int x) { return a - x; }, 10, S::fromList<Id>({1, 2, 3})), 4);
  EXPECT_EQ(S::foldl(minus, 10, S::fromList<Id>({1, 2, 3})).force(), 4);
  EXPECT_EQ(S::foldlPrime(minus, 10, S::empty<Id, int>()), 10);
  // The first element is the seed, giving (10 - 2) - 3 = 5.
  EXPECT_EQ(S::foldl1(minus, S::fromList<Id>({10, 2, 3})).force(), 5);
  EXPECT_EQ(S::foldl1Prime(minus, scripted<Id>({K(), Y(10), Y(2)})), 8);
  EXPECT_EQ(S::length(scripted<Id>({Y(1), Y(2), K(), K(), Y(3)})), 3);
  // Length counts yields without forcing them, so the third element, which would throw, is counted
  // too.
  EXPECT_EQ(S::length(raisingAfter({1, 2})), 3);

  auto failOnTwo = [](int a, int x) {
    if (x == 2) throw Boom();
    return a + x;
  };
  // foldl hands back a deferred result, so the failure at 2 surfaces at force() and not at this
  // call, which stands outside the EXPECT_THROW.
  auto lazy = S::foldl(failOnTwo, 0, S::fromList<Id>({1, 2, 3}));
  EXPECT_THROW(lazy.force(), Boom);
  auto log = std::make_shared<Log>();
  // The strict fold applies the function as it goes: it fails on 2 before 3 is pulled.
  EXPECT_THROW(S::foldlPrime(failOnTwo, 0, scripted<Id>(yields({1, 2, 3}), "s", log)), Boom);
  EXPECT_EQ(*log, (Log{"s:1", "s:2"}));

  auto step = [](int a, int x) { return Rec::record("f" + std::to_string(x), a + x); };
  auto [sum, trace] = Rec::run(S::foldlM(step, 0, scripted<Rec>({Y(1), K(), Y(2)})));
  EXPECT_EQ(sum, 3);
  EXPECT_EQ(trace.effects, (Log{"s:1", "f1", "s:skip", "s:2", "f2", "s:done"}));
  // The first element only seeds the fold, which is why the trace has "f5" but no "f4".
  auto [m, t2] = Rec::run(S::fold1MPrime(step, scripted<Rec>(yields({4, 5}))));
  EXPECT_EQ(m, 9);
  EXPECT_EQ(t2.effects, (Log{"s:4", "s:5", "f5", "s:done"}));
}

TEST(StreamConsumers, SeededFoldsOfNothing) {
  auto f = [](int a, int b) { return a + b; };
  // The plain and the monadic fold report under the same name, foldl1M here, so the expected text
  // does not change with the function called.
  EXPECT_EQ(errorOf([&] { S::foldl1(f, scripted<Id>({K()})); }).text(), streamSite + "929 (foldl1M): empty stream");
  EXPECT_EQ(errorOf([&] { S::foldl1M(f, S::empty<Id, int>()); }).text(), streamSite + "929 (foldl1M): empty stream");
  EXPECT_EQ(errorOf([&] { S::foldl1Prime(f, S::empty<Id, int>()); }).text(), streamSite + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { S::foldl1MPrime(f, S::empty<Id, int>()); }).text(), streamSite + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { S::foldr1(f, S::empty<Id, int>()); }).text(), streamSite + "1018 (foldr1M): empty stream");
  EXPECT_EQ(errorOf([&] { Rec::run(S::foldr1M([](int a, int b) { return Rec::pure(a + b); }, scripted<Rec>({K()}))); }).text(),
            streamSite + "1018 (foldr1M): empty stream");
}

TEST(StreamConsumers, RightFolds) {
  auto minus = [](int x, int r) { return x - r; };
  // Grouping from the right gives 1 - (2 - (3 - 0)) = 2.
  EXPECT_EQ(S::foldr(minus, 0, S::fromList<Id>({1, 2, 3})).force(), 2);
  // Here the last element is the seed: 1 - (2 - 3) = 2.
  EXPECT_EQ(S::foldr1(minus, S::fromList<Id>({1, 2, 3})).force(), 2);
  EXPECT_EQ(S::foldrM([](int x, int r) { return x - r; }, 0, S::fromList<Id>({1, 2, 3})), 2);
  // The result is deferred: f runs when it is demanded.
  int calls = 0;
  auto deferred = S::foldr(
      [&](int x, int r) {
        ++calls;
        return x + r;
      },
      0, S::fromList<Id>({1, 2}));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(deferred.force(), 3);
  EXPECT_EQ(calls, 2);
  // In a monad whose bind runs the first action first, all pulls come before f.
  auto f = [](int x, int r) { return Rec::record("f" + std::to_string(x), x - r); };
  auto [r, trace] = Rec::run(S::foldrM(f, 0, scripted<Rec>(yields({1, 2, 3}))));
  EXPECT_EQ(r, 2);
  EXPECT_EQ(trace.effects, (Log{"s:1", "s:2", "s:3", "s:done", "f3", "f2", "f1"}));
  // With the last element as seed, the function first runs for 2, so "f3" is absent from the
  // trace.
  auto [r1, t1] = Rec::run(S::foldr1M(f, scripted<Rec>(yields({1, 2, 3}))));
  EXPECT_EQ(r1, 2);
  EXPECT_EQ(t1.effects, (Log{"s:1", "s:2", "s:3", "s:done", "f2", "f1"}));
  auto [lazy, t3] = Rec::run(S::foldr([](int x, int rest) { return x - rest; }, 0, scripted<Rec>(yields({1, 2, 3}))));
  EXPECT_EQ(lazy.force(), 2);
}

TEST(StreamConsumers, ToList) {
  EXPECT_EQ(values(S::fromList<Id>({1, 2, 3})), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(S::toList(S::empty<Id, int>()).empty());
  // The list keeps its elements unforced: building it succeeds with two entries, and the failure
  // appears only when the second is demanded.
  auto xs = S::toList(raisingAfter({1}));
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_THROW(force(xs[1]), Boom);
  auto [ys, trace] = Rec::run(S::toList(scripted<Rec>({Y(1), K(), Y(2)})));
  EXPECT_EQ(ys, (std::vector<int>{1, 2}));
}

TEST(StreamConsumers, BooleanFolds) {
  std::vector<Deferred<bool>> xs{Deferred<bool>(true), Deferred<bool>(false),
                                  Deferred<bool>::delay([]() -> bool { throw Boom(); })};
  // The false in second place settles the answer, so the third element, which would throw, is not
  // demanded.
  EXPECT_FALSE(S::and_(S::fromList<Id>(xs)));
  EXPECT_TRUE(S::and_(S::empty<Id, bool>()));
  EXPECT_FALSE(S::or_(S::empty<Id, bool>()));
  EXPECT_TRUE(S::or_(S::fromList<Id>({false, true})));
}

// In a short-circuiting monad the right folds pull every element, then fold
// from the last; a stop ends everything after it.
TEST(StreamConsumers, RightFoldsInAShortCircuitingMonad) {
  using Data::Maybe::Maybe;
  std::vector<int> pulled;
  auto lifted = [&pulled](int stopAt) {
    return S::trans<Id, Maybe>(
        [&pulled, stopAt](auto r) {
          // An empty optional stops the whole computation at the element equal to stopAt. Passing
          // 0 matches nothing in 1, 2, 3 and so lets the stream run to its end.
          if (r.isYield() && force(r.element()) == stopAt) return decltype(std::optional(r))();
          if (r.isYield()) pulled.push_back(force(r.element()));
          return std::optional(r);
        },
        S::fromList<Id>({1, 2, 3}));
  };
  std::vector<int> calls;
  auto g = [&calls](int x, int acc) {
    calls.push_back(x);
    return x == 2 ? std::nullopt : std::optional<int>(acc + x);
  };
  // Folding starts at the far end: 3 is added, then 2 stops it, so the function is not called for
  // 1 although 1 was pulled.
  EXPECT_EQ(S::foldrM(g, 0, lifted(0)), std::nullopt);
  EXPECT_EQ(pulled, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(calls, (std::vector<int>{3, 2}));
  calls.clear();
  pulled.clear();
  // Now the stop comes from the stream itself. Only 1 is recorded before it, and since folding
  // waits for the last pull, the function is not called at all.
  EXPECT_EQ(S::foldrM(g, 0, lifted(2)), std::nullopt);
  EXPECT_EQ(pulled, (std::vector<int>{1}));
  EXPECT_TRUE(calls.empty());
  // A stop on the last element discards the two already gathered: the result is nothing, not a
  // shorter list.
  EXPECT_EQ(S::toList(lifted(3)), std::nullopt);
  auto all = S::toList(lifted(0));
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->size(), 3u);
}

}  // namespace
