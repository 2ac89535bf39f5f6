// Long cases: right folds, lists and left folds over a million elements.
#include "StreamTesting.hpp"
#include "TestArrays.hpp"

#include <Data/Maybe.hpp>
#include <Data/Ord.hpp>

using namespace tarnik;

namespace {

using namespace streamtest;
using namespace testarrays;
using Data::Ord::Ordering;
using SizeHint = SZ::Size;
using V = std::vector<int>;

// Builds a bundle whose hint is chosen freely and need not agree with the script. The log records
// each pull, so an empty log means that a consumer answered from the hint alone.
template <class H>
auto logged(std::vector<Ev> script, std::string name, std::shared_ptr<Log> log, H h) {
  return BM::fromStream(scripted<Id>(std::move(script), std::move(name), std::move(log)), SizeHint(h));
}

TEST(BundleConsumers, EqBySettlesDifferentLengthsFromTheHints) {
  int calls = 0;
  auto eq = [&calls](int x, int y) {
    ++calls;
    return x == y;
  };
  struct Case {
    SizeHint a, b;
    bool pulls;
  };
  // The last field says whether the hints leave equality possible, so that the elements have to be
  // compared. Exact 3 against Max 2 rules it out, as 3 exceeds the bound. Exact 3 against Max 3
  // does not, and two upper bounds such as 5 and 2 never do, because both streams could still be
  // shorter.
  const std::vector<Case> cases = {
      {SZ::Exact{3}, SZ::Exact{4}, false}, {SZ::Exact{3}, SZ::Max{2}, false},   {SZ::Max{2}, SZ::Exact{3}, false},
      {SZ::Exact{3}, SZ::Max{3}, true},    {SZ::Max{5}, SZ::Max{2}, true},      {SZ::Max{2}, SZ::Exact{1}, true},
      {SZ::Unknown{}, SZ::Exact{0}, true}, {SZ::Exact{3}, SZ::Unknown{}, true}, {SZ::Exact{3}, SZ::Exact{3}, true},
  };
  for (const auto& c : cases) {
    auto log = std::make_shared<Log>();
    calls = 0;
    bool r = BM::eqBy(eq, logged(yields({1, 2, 3}), "a", log, c.a), logged(yields({1, 2, 3}), "b", log, c.b));
    // Both scripts yield 1, 2, 3, so comparing elements gives true and a false result can only
    // come from the hints. That is why one flag predicts the result, the pulls and the calls.
    EXPECT_EQ(r, c.pulls) << SZ::show(c.a) << " " << SZ::show(c.b);
    EXPECT_EQ(!log->empty(), c.pulls) << SZ::show(c.a) << " " << SZ::show(c.b);
    EXPECT_EQ(calls > 0, c.pulls);
  }
  // An unknown first hint leaves the second unexamined.
  auto failing = BM::fromStream(S::fromList<Id>(V{1}), Deferred<SizeHint>::delay([]() -> SizeHint { throw Boom(); }));
  EXPECT_TRUE(BM::eqBy(eq, BM::fromList<Id>(V{1}), failing));
  // With a known length first, the second hint has to be evaluated, and that raises Boom.
  EXPECT_THROW(BM::eqBy(eq, BM::fromRaduda<Id>(arr<int>({1})), failing), Boom);

  // With unknown hints, the pulls of the stream comparison.
  auto [shorter, trace] = Rec::run(BM::eqBy([](int x, int y) { return x == y; },
                                            BM::fromStream(scripted<Rec>(yields({1, 2}), "a"), SizeHint(SZ::Unknown{})),
                                            BM::fromStream(scripted<Rec>(yields({1, 2, 3}), "b"), SizeHint(SZ::Unknown{}))));
  EXPECT_FALSE(shorter);
  auto [same, streamTrace] = Rec::run(S::eqBy([](int x, int y) { return x == y; }, scripted<Rec>(yields({1, 2}), "a"),
                                              scripted<Rec>(yields({1, 2, 3}), "b")));
  // Comparing bundles with unknown hints must run the same effects in the same order as comparing
  // the bare streams.
  EXPECT_EQ(trace.effects, streamTrace.effects);
}

TEST(BundleConsumers, CmpByHasNoHintTest) {
  auto cmp = [](int x, int y) { return Data::Ord::compare(x, y); };
  auto log = std::make_shared<Log>();
  EXPECT_EQ(BM::cmpBy(cmp, logged(yields({5}), "a", log, SZ::Exact{1}), logged(yields({5, 6}), "b", log, SZ::Exact{2})),
            Ordering::LT);
  // The hints 1 and 2 already show different lengths, yet both streams are pulled. After the first
  // one ends, the second is pulled once more, and finding 6 there makes the first the lesser.
  EXPECT_EQ(*log, (Log{"a:5", "b:5", "a:done", "b:6"}));
}

TEST(BundleConsumers, FailuresNameTheStreamModule) {
  auto log = std::make_shared<Log>();
  // Even with a hint of Exact 0, head pulls the stream and fails only on reaching its end, as the
  // single log entry shows.
  auto e = errorOf([&] { BM::head(logged({}, "s", log, SZ::Exact{0})); });
  EXPECT_EQ(e.text(), streamSite + "256 (head): empty stream");
  EXPECT_EQ(*log, (Log{"s:done"}));
  EXPECT_EQ(errorOf([] { BM::last(BM::fromList<Id>(V{})); }).text(), streamSite + "271 (last): empty stream");

  auto quiet = std::make_shared<Log>();
  // A negative index is rejected before the first pull, so the log stays empty. An index past the
  // end, such as 3 in a one-element stream, is noticed only when the stream runs out and is
  // reported as an empty stream.
  EXPECT_EQ(errorOf([&] { BM::opBangBang(logged(yields({1}), "s", quiet, SZ::Exact{1}), -2); }).text(),
            streamSite + "285 (!!): negative index");
  EXPECT_TRUE(quiet->empty());
  EXPECT_EQ(errorOf([] { BM::opBangBang(BM::fromList<Id>(V{1}), 3); }).text(), streamSite + "296 (!!): empty stream");
  EXPECT_EQ(force(BM::opBangBang(BM::fromRaduda<Id>(arr<int>({4, 5})), 1)), 5);
  EXPECT_FALSE(BM::opBangQuery(BM::fromList<Id>(V{1}), 3).has_value());

  auto plus = [](int a, int b) { return a + b; };
  auto none = BM::fromList<Id>(V{});
  // The pure folds and their monadic forms report the same place, so the text names foldl1M even
  // when foldl1 was called. The lazy folds return a deferred value; forcing it inside errorOf
  // catches the error whichever step raises it.
  EXPECT_EQ(errorOf([&] { BM::foldl1(plus, none).force(); }).text(), streamSite + "929 (foldl1M): empty stream");
  EXPECT_EQ(errorOf([&] { BM::fold1M(plus, none); }).text(), streamSite + "929 (foldl1M): empty stream");
  EXPECT_EQ(errorOf([&] { BM::foldl1Prime(plus, none); }).text(), streamSite + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { BM::fold1MPrime(plus, none); }).text(), streamSite + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { BM::foldr1(plus, none).force(); }).text(), streamSite + "1018 (foldr1M): empty stream");
  EXPECT_EQ(errorOf([&] { BM::foldr1M(plus, none); }).text(), streamSite + "1018 (foldr1M): empty stream");
}

TEST(BundleConsumers, SearchesAndFolds) {
  // Every consumer below walks this same bundle from its start, so consuming it must not use it
  // up.
  auto b = BM::fromRaduda<Id>(arr<int>({1, 2, 3, 4}));
  auto even = [](int x) { return x % 2 == 0; };
  EXPECT_TRUE(BM::elem(3, b));
  EXPECT_TRUE(BM::notElem(7, b));
  EXPECT_EQ(force(*BM::find(even, b)), 2);
  EXPECT_EQ(*BM::findIndex(even, b), 1);
  EXPECT_EQ(force(*BM::findM([even](int x) { return Id::pure(even(x)); }, b)), 2);
  EXPECT_EQ(*BM::findIndexM([](int x) { return Id::pure(x > 3); }, b), 3);
  // Subtraction is not associative, so the result reveals how a fold groups its steps. From the
  // left with seed 0 it is 0 - 1 - 2 - 3 - 4 = -10; without a seed it is 1 - 2 - 3 - 4 = -8.
  auto minus = [](int a, int x) { return a - x; };
  EXPECT_EQ(BM::foldlPrime(minus, 0, b), -10);
  EXPECT_EQ(BM::foldl(minus, 0, b).force(), -10);
  EXPECT_EQ(BM::foldlM(minus, 0, b), -10);
  EXPECT_EQ(BM::foldM(minus, 0, b), -10);
  EXPECT_EQ(BM::foldlMPrime(minus, 0, b), -10);
  EXPECT_EQ(BM::foldMPrime(minus, 0, b), -10);
  EXPECT_EQ(BM::foldl1(minus, b).force(), -8);
  EXPECT_EQ(BM::foldl1M(minus, b), -8);
  EXPECT_EQ(BM::foldl1MPrime(minus, b), -8);
  // From the right the grouping is 1 - (2 - (3 - (4 - 0))) = -2. The form without a seed gives the
  // same value, because 4 - 0 is 4.
  EXPECT_EQ(BM::foldr(minus, 0, b).force(), -2);
  EXPECT_EQ(BM::foldrM(minus, 0, b), -2);
  EXPECT_EQ(BM::foldr1(minus, b).force(), -2);
  std::vector<int> xs;
  for (const auto& h : BM::toList(b)) xs.push_back(force(h));
  EXPECT_EQ(xs, (V{1, 2, 3, 4}));
  EXPECT_EQ(force(BM::head(b)), 1);
  EXPECT_EQ(force(BM::last(b)), 4);
  EXPECT_TRUE(BM::and_(BM::fromList<Id>(std::vector<bool>{true, true})));
  EXPECT_FALSE(BM::or_(BM::fromList<Id>(std::vector<bool>{false, false})));
}

TEST(BundleConsumers, MapMAndZipWithM) {
  auto pairUp = [](int x, int y) { return Rec::record("f" + std::to_string(x) + std::to_string(y)); };
  auto run = [&](V a, V b) {
    return Rec::run(BM::zipWithM_(pairUp, BM::fromStream(scripted<Rec>(yields(a), "a"), SizeHint(SZ::Unknown{})),
                                  BM::fromStream(scripted<Rec>(yields(b), "b"), SizeHint(SZ::Unknown{}))))
        .second.effects;
  };
  // The first stream is pulled before the second in each round. When the second is shorter, the 3
  // of the first is therefore consumed and lost before the end is seen; when the first is shorter,
  // the 6 of the second is never pulled.
  EXPECT_EQ(run({1, 2, 3}, {4, 5}), (Log{"a:1", "b:4", "f14", "a:2", "b:5", "f25", "a:3", "b:done"}));
  EXPECT_EQ(run({1, 2}, {4, 5, 6}), (Log{"a:1", "b:4", "f14", "a:2", "b:5", "f25", "a:done"}));

  // Results of the actions are discarded unevaluated.
  auto raising = [](int) { return Deferred<int>::delay([]() -> int { throw Boom(); }); };
  EXPECT_NO_THROW(BM::mapM_(raising, BM::fromList<Id>(V{1, 2})));
  auto [u, trace] = Rec::run(BM::mapM_([](int x) { return Rec::record("m" + std::to_string(x)); },
                                       BM::fromStream(scripted<Rec>({Y(1), K(), Y(2)}), SizeHint(SZ::Unknown{}))));
  // A skip step passes through without running an action, and each action runs before the next
  // element is pulled.
  EXPECT_EQ(trace.effects, (Log{"s:1", "m1", "s:skip", "s:2", "m2", "s:done"}));
}

// A million elements: folds, lists and fills loop, never recursing per
// element.

const std::vector<Int>& naturalsList() {
  // The list is built once, on the first call, and shared by the tests through a reference. It
  // holds 1 up to million, which is the range that millionSum adds up.
  static const std::vector<Int> xs = [] {
    std::vector<Int> v(static_cast<std::size_t>(million));
    for (Int i = 0; i < million; ++i) v[static_cast<std::size_t>(i)] = i + 1;
    return v;
  }();
  return xs;
}

// Mapping the identity leaves the values alone but puts a mapping step between the array and each
// consumer, so the tests cover that step at full length too.
auto millionBundle() { return BM::map([](Int x) { return x; }, BM::fromRaduda<Id>(arr<Int>(naturalsList()))); }

TEST(BundleStackSafety, LeftFolds) {
  auto b = millionBundle();
  EXPECT_EQ(BM::foldlPrime(plusInt, Int{0}, b), millionSum);
  EXPECT_EQ(BM::foldlM(plusInt, Int{0}, b), millionSum);
}

TEST(BundleStackSafety, RightFoldsAndLists) {
  auto b = millionBundle();
  // Each addition needs the result for the rest of the elements, as in 1 + (2 + (3 + ...)), so
  // nothing can be added until the last element is reached. Plain recursion would need a frame for
  // every element.
  EXPECT_EQ(BM::foldr([](Int x, Int r) { return x + r; }, Int{0}, b).force(), millionSum);
  EXPECT_EQ(BM::foldrM([](Int x, Int r) { return x + r; }, Int{0}, b), millionSum);
  EXPECT_EQ(BM::foldr1([](Int x, Int r) { return x + r; }, b).force(), millionSum);
  EXPECT_EQ(BM::toList(b).size(), static_cast<std::size_t>(million));
}

TEST(BundleStackSafety, ChunkWalksAndFills) {
  // The filter keeps everything, but the number of survivors is known only after testing each
  // element, so length has to walk the whole bundle.
  auto unknown = BM::filter([](Int) { return true; }, BM::fromList<Id>(naturalsList()));
  EXPECT_EQ(BM::length(unknown), million);
  EXPECT_FALSE(BM::null(BM::sized(unknown, SizeHint(SZ::Unknown{}))));
  // The last entry of the scan has accumulated every element, so it equals the full sum.
  EXPECT_EQ(values(fill<Int>(BM::postscanlPrime(plusInt, Int{0}, millionBundle())).array).back(), millionSum);
}

TEST(BundleStackSafety, ShortCircuitingMonad) {
  using Data::Maybe::Maybe;
  // Wraps each step in an optional. None of them is empty, so the folds must run to the end and
  // return a present value, while still checking for an early stop at every element.
  auto lifted = BM::trans<Maybe>([](auto r) { return std::optional(r); }, millionBundle());
  EXPECT_EQ(BM::foldlM([](Int a, Int x) { return std::optional<Int>(a + x); }, Int{0}, lifted), std::optional<Int>(millionSum));
  EXPECT_EQ(BM::foldrM([](Int x, Int a) { return std::optional<Int>(a + x); }, Int{0}, lifted), std::optional<Int>(millionSum));
  EXPECT_EQ(BM::toList(lifted)->size(), static_cast<std::size_t>(million));
}

}  // namespace
