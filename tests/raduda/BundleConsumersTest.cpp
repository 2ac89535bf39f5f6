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

const std::string site = "./Data/Raduda/Fusion/Stream/Monadic:";

template <class H>
auto logged(std::vector<Ev> script, std::string name, std::shared_ptr<Log> log, H h) {
  return B::fromStream(scripted<Id>(std::move(script), std::move(name), std::move(log)), SizeHint(h));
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
  const std::vector<Case> cases = {
      {SZ::Exact{3}, SZ::Exact{4}, false}, {SZ::Exact{3}, SZ::Max{2}, false},   {SZ::Max{2}, SZ::Exact{3}, false},
      {SZ::Exact{3}, SZ::Max{3}, true},    {SZ::Max{5}, SZ::Max{2}, true},      {SZ::Max{2}, SZ::Exact{1}, true},
      {SZ::Unknown{}, SZ::Exact{0}, true}, {SZ::Exact{3}, SZ::Unknown{}, true}, {SZ::Exact{3}, SZ::Exact{3}, true},
  };
  for (const auto& c : cases) {
    auto log = std::make_shared<Log>();
    calls = 0;
    bool r = B::eqBy(eq, logged(yields({1, 2, 3}), "a", log, c.a), logged(yields({1, 2, 3}), "b", log, c.b));
    EXPECT_EQ(r, c.pulls) << SZ::show(c.a) << " " << SZ::show(c.b);
    EXPECT_EQ(!log->empty(), c.pulls) << SZ::show(c.a) << " " << SZ::show(c.b);
    EXPECT_EQ(calls > 0, c.pulls);
  }
  // An unknown first hint leaves the second unexamined.
  auto failing = B::fromStream(S::fromList<Id>(V{1}), Deferred<SizeHint>::delay([]() -> SizeHint { throw Boom(); }));
  EXPECT_TRUE(B::eqBy(eq, B::fromList<Id>(V{1}), failing));
  EXPECT_THROW(B::eqBy(eq, B::fromRaduda<Id>(arr<int>({1})), failing), Boom);

  // With unknown hints, the pulls of the stream comparison.
  auto [shorter, trace] = R::run(B::eqBy([](int x, int y) { return x == y; },
                                         B::fromStream(scripted<R>(yields({1, 2}), "a"), SizeHint(SZ::Unknown{})),
                                         B::fromStream(scripted<R>(yields({1, 2, 3}), "b"), SizeHint(SZ::Unknown{}))));
  EXPECT_FALSE(shorter);
  auto [same, streamTrace] = R::run(S::eqBy([](int x, int y) { return x == y; }, scripted<R>(yields({1, 2}), "a"),
                                            scripted<R>(yields({1, 2, 3}), "b")));
  EXPECT_EQ(trace.effects, streamTrace.effects);
}

TEST(BundleConsumers, CmpByHasNoHintTest) {
  auto cmp = [](int x, int y) { return Data::Ord::compare(x, y); };
  auto log = std::make_shared<Log>();
  EXPECT_EQ(B::cmpBy(cmp, logged(yields({5}), "a", log, SZ::Exact{1}), logged(yields({5, 6}), "b", log, SZ::Exact{2})),
            Ordering::LT);
  EXPECT_EQ(*log, (Log{"a:5", "b:5", "a:done", "b:6"}));
}

TEST(BundleConsumers, FailuresNameTheStreamModule) {
  auto log = std::make_shared<Log>();
  auto e = errorOf([&] { B::head(logged({}, "s", log, SZ::Exact{0})); });
  EXPECT_EQ(e.text(), site + "256 (head): empty stream");
  EXPECT_EQ(*log, (Log{"s:done"}));
  EXPECT_EQ(errorOf([] { B::last(B::fromList<Id>(V{})); }).text(), site + "271 (last): empty stream");

  auto quiet = std::make_shared<Log>();
  EXPECT_EQ(errorOf([&] { B::opBangBang(logged(yields({1}), "s", quiet, SZ::Exact{1}), -2); }).text(),
            site + "285 (!!): negative index");
  EXPECT_TRUE(quiet->empty());
  EXPECT_EQ(errorOf([] { B::opBangBang(B::fromList<Id>(V{1}), 3); }).text(), site + "296 (!!): empty stream");
  EXPECT_EQ(force(B::opBangBang(B::fromRaduda<Id>(arr<int>({4, 5})), 1)), 5);
  EXPECT_FALSE(B::opBangQuery(B::fromList<Id>(V{1}), 3).has_value());

  auto plus = [](int a, int b) { return a + b; };
  auto none = B::fromList<Id>(V{});
  EXPECT_EQ(errorOf([&] { B::foldl1(plus, none).force(); }).text(), site + "929 (foldl1M): empty stream");
  EXPECT_EQ(errorOf([&] { B::fold1M(plus, none); }).text(), site + "929 (foldl1M): empty stream");
  EXPECT_EQ(errorOf([&] { B::foldl1Prime(plus, none); }).text(), site + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { B::fold1MPrime(plus, none); }).text(), site + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { B::foldr1(plus, none).force(); }).text(), site + "1018 (foldr1M): empty stream");
  EXPECT_EQ(errorOf([&] { B::foldr1M(plus, none); }).text(), site + "1018 (foldr1M): empty stream");
}

TEST(BundleConsumers, SearchesAndFolds) {
  auto b = B::fromRaduda<Id>(arr<int>({1, 2, 3, 4}));
  auto even = [](int x) { return x % 2 == 0; };
  EXPECT_TRUE(B::elem(3, b));
  EXPECT_TRUE(B::notElem(7, b));
  EXPECT_EQ(force(*B::find(even, b)), 2);
  EXPECT_EQ(*B::findIndex(even, b), 1);
  EXPECT_EQ(force(*B::findM([even](int x) { return Id::pure(even(x)); }, b)), 2);
  EXPECT_EQ(*B::findIndexM([](int x) { return Id::pure(x > 3); }, b), 3);
  auto minus = [](int a, int x) { return a - x; };
  EXPECT_EQ(B::foldlPrime(minus, 0, b), -10);
  EXPECT_EQ(B::foldl(minus, 0, b).force(), -10);
  EXPECT_EQ(B::foldlM(minus, 0, b), -10);
  EXPECT_EQ(B::foldM(minus, 0, b), -10);
  EXPECT_EQ(B::foldlMPrime(minus, 0, b), -10);
  EXPECT_EQ(B::foldMPrime(minus, 0, b), -10);
  EXPECT_EQ(B::foldl1(minus, b).force(), -8);
  EXPECT_EQ(B::foldl1M(minus, b), -8);
  EXPECT_EQ(B::foldl1MPrime(minus, b), -8);
  EXPECT_EQ(B::foldr(minus, 0, b).force(), -2);
  EXPECT_EQ(B::foldrM(minus, 0, b), -2);
  EXPECT_EQ(B::foldr1(minus, b).force(), -2);
  std::vector<int> xs;
  for (const auto& h : B::toList(b)) xs.push_back(force(h));
  EXPECT_EQ(xs, (V{1, 2, 3, 4}));
  EXPECT_EQ(force(B::head(b)), 1);
  EXPECT_EQ(force(B::last(b)), 4);
  EXPECT_TRUE(B::and_(B::fromList<Id>(std::vector<bool>{true, true})));
  EXPECT_FALSE(B::or_(B::fromList<Id>(std::vector<bool>{false, false})));
}

TEST(BundleConsumers, MapMAndZipWithM) {
  auto pairUp = [](int x, int y) { return R::record("f" + std::to_string(x) + std::to_string(y)); };
  auto run = [&](V a, V b) {
    return R::run(B::zipWithM_(pairUp, B::fromStream(scripted<R>(yields(a), "a"), SizeHint(SZ::Unknown{})),
                               B::fromStream(scripted<R>(yields(b), "b"), SizeHint(SZ::Unknown{}))))
        .second.effects;
  };
  EXPECT_EQ(run({1, 2, 3}, {4, 5}), (Log{"a:1", "b:4", "f14", "a:2", "b:5", "f25", "a:3", "b:done"}));
  EXPECT_EQ(run({1, 2}, {4, 5, 6}), (Log{"a:1", "b:4", "f14", "a:2", "b:5", "f25", "a:done"}));

  // Results of the actions are discarded unevaluated.
  auto raising = [](int) { return Deferred<int>::delay([]() -> int { throw Boom(); }); };
  EXPECT_NO_THROW(B::mapM_(raising, B::fromList<Id>(V{1, 2})));
  auto [u, trace] = R::run(B::mapM_([](int x) { return R::record("m" + std::to_string(x)); },
                                    B::fromStream(scripted<R>({Y(1), K(), Y(2)}), SizeHint(SZ::Unknown{}))));
  EXPECT_EQ(trace.effects, (Log{"s:1", "m1", "s:skip", "s:2", "m2", "s:done"}));
}

// A million elements: folds, lists and fills loop, never recursing per
// element.
constexpr Int n = 1'000'000;
const Int total = n * (n + 1) / 2;
auto plusInt = [](Int a, Int x) { return a + x; };

const std::vector<Int>& naturals() {
  static const std::vector<Int> xs = [] {
    std::vector<Int> v(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i + 1;
    return v;
  }();
  return xs;
}

auto million() { return B::map([](Int x) { return x; }, B::fromRaduda<Id>(arr<Int>(naturals()))); }

TEST(BundleStackSafety, LeftFolds) {
  auto b = million();
  EXPECT_EQ(B::foldlPrime(plusInt, Int{0}, b), total);
  EXPECT_EQ(B::foldlM(plusInt, Int{0}, b), total);
}

TEST(BundleStackSafety, RightFoldsAndLists) {
  auto b = million();
  EXPECT_EQ(B::foldr([](Int x, Int r) { return x + r; }, Int{0}, b).force(), total);
  EXPECT_EQ(B::foldrM([](Int x, Int r) { return x + r; }, Int{0}, b), total);
  EXPECT_EQ(B::foldr1([](Int x, Int r) { return x + r; }, b).force(), total);
  EXPECT_EQ(B::toList(b).size(), static_cast<std::size_t>(n));
}

TEST(BundleStackSafety, ChunkWalksAndFills) {
  auto unknown = B::filter([](Int) { return true; }, B::fromList<Id>(naturals()));
  EXPECT_EQ(B::length(unknown), n);
  EXPECT_FALSE(B::null(B::sized(unknown, SizeHint(SZ::Unknown{}))));
  EXPECT_EQ(values(fill<Int>(B::postscanlPrime(plusInt, Int{0}, million())).array).back(), total);
}

TEST(BundleStackSafety, ShortCircuitingMonad) {
  using Data::Maybe::Maybe;
  auto lifted = B::trans<Maybe>([](auto r) { return std::optional(r); }, million());
  EXPECT_EQ(B::foldlM([](Int a, Int x) { return std::optional<Int>(a + x); }, Int{0}, lifted), std::optional<Int>(total));
  EXPECT_EQ(B::foldrM([](Int x, Int a) { return std::optional<Int>(a + x); }, Int{0}, lifted), std::optional<Int>(total));
  EXPECT_EQ(B::toList(lifted)->size(), static_cast<std::size_t>(n));
}

}  // namespace
