#include <Data/Raduda/Generic.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
using namespace mtest;
using testsupport::errorOf;
using IV = VA<int>;
using Data::Raduda::Fusion::Util::Deferred;

struct Boom {};

IV arr(std::vector<int> xs) { return freeze(fromValues<int>(xs)); }

const std::string S = "./Data/Raduda/Fusion/Stream/Monadic:";

TEST(GenericCompare, LengthsDecideEqualityFirst) {
  EXPECT_TRUE(G::eq(arr({}), arr({})));
  int calls = 0;
  EXPECT_FALSE(G::eqBy([&](int, int) { ++calls; return true; }, arr({1, 2}), arr({1, 2, 3})));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(G::cmp(arr({1, 2}), arr({1, 2, 3})), Data::Ord::LT);
  EXPECT_EQ(G::cmp(arr({1, 2, 3}), arr({1, 2})), Data::Ord::GT);
  EXPECT_EQ(G::cmp(arr({2}), arr({1, 5, 7})), Data::Ord::GT);
  EXPECT_EQ(G::cmp(arr({3, 4}), arr({3, 4})), Data::Ord::EQ);
  auto atMost = [](int x, int y) { return x <= y; };
  EXPECT_TRUE(G::eqBy(atMost, arr({1, 2}), arr({2, 3})));
  EXPECT_FALSE(G::eqBy(atMost, arr({2, 3}), arr({1, 2})));
  // Cross-check with the standard three-way comparison.
  std::vector<std::vector<int>> xs{{}, {1}, {1, 2}, {2}, {1, 1, 1}, {0, 9}};
  for (const auto& a : xs)
    for (const auto& b : xs) {
      auto ref = std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
      EXPECT_EQ(G::cmp(arr(a), arr(b)), Data::Ord::fromThreeWay(ref));
    }
}

TEST(GenericFolds, FoldsAndTheirEmptyArrayFailures) {
  auto e = arr({});
  auto plus = [](int a, int b) { return a + b; };
  EXPECT_EQ(errorOf([&] { G::foldl1(plus, e); }).text(), S + "929 (foldl1M): empty stream");
  EXPECT_EQ(errorOf([&] { G::foldl1Prime(plus, e); }).text(), S + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { G::foldr1(plus, e); }).text(), S + "1018 (foldr1M): empty stream");
  EXPECT_EQ(errorOf([&] { G::minimum(e); }).text(), S + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { G::maxIndexBy([](int, int) { return Data::Ord::EQ; }, e); }).text(),
            S + "977 (foldl1M'): empty stream");
  auto v = arr({1, 2, 3});
  auto show = [](std::string a, int x) { return "f(" + a + "," + std::to_string(x) + ")"; };
  EXPECT_EQ(G::foldl(show, std::string("z"), v).force(), "f(f(f(z,1),2),3)");
  EXPECT_EQ(G::foldr([](int x, std::string r) { return "f(" + std::to_string(x) + "," + r + ")"; }, std::string("z"), v).force(),
            "f(1,f(2,f(3,z)))");
  EXPECT_EQ(G::ifoldl([](int a, Int i, int x) { return a + int(i) * x; }, 0, v).force(), 8);
  EXPECT_EQ(G::ifoldlPrime([](int a, Int i, int x) { return a + int(i) * x; }, 0, v), 8);
  EXPECT_EQ(G::ifoldr([](Int i, int x, int r) { return int(i) * x + r; }, 0, v).force(), 8);
  EXPECT_EQ(G::sum(v), 6);
  EXPECT_EQ(G::product(v), 6);
  EXPECT_EQ(G::sum(e), 0);
  EXPECT_EQ(G::product(e), 1);
  auto z = G::sum(freeze(fromValues<double>({-0.0})));
  EXPECT_FALSE(std::signbit(z));
  EXPECT_EQ(G::foldr1([](int x, int r) { return x - r; }, v).force(), 2);
  // The lazy fold applies the function only when its result is used.
  auto lazy = G::foldl([](int a, int x) -> int { if (x == 3) throw Boom(); return a + x; }, 0, v);
  EXPECT_THROW(lazy.force(), Boom);
  EXPECT_THROW(G::foldlPrime([](int a, int x) -> int { if (x == 3) throw Boom(); return a + x; }, 0, v), Boom);
}

TEST(GenericFolds, BooleansStopAtTheDecidingElement) {
  auto withBad = [](bool first) {
    auto s = std::make_shared<Store<bool, Kind::Boxed>>();
    s->slots.emplace_back(Deferred<bool>(first));
    s->slots.emplace_back(Deferred<bool>::delay([]() -> bool { throw Boom(); }));
    return VA<bool>{s, 0, 2};
  };
  EXPECT_FALSE(G::and_(withBad(false)));
  EXPECT_TRUE(G::or_(withBad(true)));
  EXPECT_TRUE(G::all([](int) -> bool { throw Boom(); }, arr({})));
  EXPECT_FALSE(G::any([](int x) { return x > 5; }, arr({1, 2})));
  EXPECT_TRUE(G::any([](int x) { return x > 1; }, arr({1, 2})));
}

TEST(GenericFolds, ExtremesKeepTheFirstAmongEquals) {
  EXPECT_EQ(G::minIndex(arr({3, 1, 1})), 1);
  EXPECT_EQ(G::maxIndex(arr({5, 2, 5})), 0);
  EXPECT_EQ(G::minimum(arr({3, 1, 2})), 1);
  EXPECT_EQ(G::maximum(arr({3, 1, 2})), 3);
  auto pairs = freeze(fromValues<std::pair<int, int>>({{1, 0}, {0, 1}, {0, 2}, {2, 3}, {2, 4}}));
  auto byFirst = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return Data::Ord::compare(a.first, b.first); };
  EXPECT_EQ(G::minimumBy(byFirst, pairs).second, 1);
  EXPECT_EQ(G::maximumBy(byFirst, pairs).second, 3);
  auto same = [](int, int) { return Data::Ord::EQ; };
  EXPECT_EQ(G::minIndexBy(same, arr({4, 5, 6})), 0);
  EXPECT_EQ(G::maximumBy(same, arr({4, 5, 6})), 4);
}

std::vector<int> vals(const IV& v) { return values(MA<int>{v.store, v.off, v.len}); }

TEST(GenericScans, AgreeWithTheStandardScans) {
  auto plus = [](int a, int x) { return a + x; };
  std::vector<int> xs{3, 1, 4, 1, 5};
  auto v = arr(xs);
  std::vector<int> inc(xs.size()), exc(xs.size());
  std::inclusive_scan(xs.begin(), xs.end(), inc.begin());
  std::exclusive_scan(xs.begin(), xs.end(), exc.begin(), 10);
  EXPECT_EQ(vals(G::scanl1(plus, v)), inc);
  EXPECT_EQ(vals(G::scanl1Prime(plus, v)), inc);
  EXPECT_EQ(vals(G::prescanl<IV>(plus, 10, v)), exc);
  EXPECT_EQ(vals(G::prescanlPrime<IV>(plus, 10, v)), exc);
  std::vector<int> post(xs.size());
  std::inclusive_scan(xs.begin(), xs.end(), post.begin(), std::plus<>(), 10);
  EXPECT_EQ(vals(G::postscanl<IV>(plus, 10, v)), post);
  EXPECT_EQ(vals(G::postscanlPrime<IV>(plus, 10, v)), post);
  auto s = vals(G::scanl<IV>(plus, 10, v));
  EXPECT_EQ(s.size(), 6u);
  EXPECT_EQ(s.front(), 10);
  EXPECT_EQ(s.back(), 24);
  EXPECT_EQ(vals(G::iscanl<IV>([](Int i, int a, int x) { return a + int(i) * x; }, 0, arr({1, 1, 1}))),
            (std::vector<int>{0, 0, 1, 3}));
  EXPECT_EQ(vals(G::scanl<IV>(plus, 7, arr({}))), (std::vector<int>{7}));
  EXPECT_EQ(errorOf([&] { G::scanl1(plus, arr({})); }).text(), S + "1298 (scanl1M): empty stream");
  EXPECT_EQ(errorOf([&] { G::scanl1Prime(plus, arr({})); }).text(), S + "1326 (scanl1M): empty stream");
  // scanl' leaves later accumulators deferred; the primed prescan evaluates
  // even the last one, which it does not store.
  auto boomAt = [](int bad) {
    return [bad](int a, int x) -> int {
      if (x == bad) throw Boom();
      return a + x;
    };
  };
  auto lazy = G::scanlPrime<IV>(boomAt(4), 0, v);
  EXPECT_THROW(lazy.store->slots[3]->force(), Boom);
  EXPECT_EQ(lazy.store->slots[2]->force(), 4);
  EXPECT_THROW(G::prescanlPrime<IV>(boomAt(5), 0, v), Boom);
  EXPECT_EQ(G::prescanl<IV>(boomAt(5), 0, v).len, 5);
}

TEST(GenericSearches, StopAtTheFirstMatch) {
  auto v = arr({4, 7, 4, 9});
  EXPECT_EQ(G::findIndex([](int x) { return x > 5; }, v), std::optional<Int>(1));
  EXPECT_EQ(G::elemIndex(4, v), std::optional<Int>(0));
  EXPECT_FALSE(G::findIndex([](int x) { return x > 9; }, v).has_value());
  EXPECT_TRUE(G::elem(9, v));
  EXPECT_TRUE(G::notElem(5, v));
  int calls = 0;
  EXPECT_EQ(G::findIndex([&](int x) -> bool { if (++calls > 2) throw Boom(); return x == 7; }, v), std::optional<Int>(1));
  auto found = G::find([](int x) { return x == 9; }, v);
  ASSERT_TRUE(found.has_value());
  resetLog();
  auto is = G::elemIndices<VA<Int>>(4, v);
  EXPECT_EQ(values(MA<Int>{is.store, is.off, is.len}), (std::vector<Int>{0, 2}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{4}));
  EXPECT_EQ(G::findIndices<VA<Int>>([](int) { return true; }, arr({})).len, 0);
}

TEST(GenericFoldsM, ActionsRunInIndexOrder) {
  using Data::Maybe::Maybe;
  auto v = arr({1, 2, 3});
  std::vector<std::string> seen;
  auto r = G::ifoldM<Maybe>(
      [&](int a, Int i, int x) {
        seen.push_back(std::to_string(i) + ":" + std::to_string(x));
        return std::optional<int>(a + x);
      },
      0, v);
  EXPECT_EQ(r, std::optional<int>(6));
  EXPECT_EQ(seen, (std::vector<std::string>{"0:1", "1:2", "2:3"}));
  EXPECT_EQ(G::foldMPrime<Maybe>([](int a, int x) { return x == 2 ? std::nullopt : std::optional<int>(a + x); }, 0, v),
            std::nullopt);
  EXPECT_EQ(G::fold1M<Maybe>([](int a, int x) { return std::optional<int>(a * x); }, v), std::optional<int>(6));
  EXPECT_TRUE(G::foldM_<Maybe>([](int a, int x) { return std::optional<int>(a + x); }, 0, v).has_value());
  EXPECT_EQ(errorOf([&] { G::fold1MPrime<Maybe>([](int a, int) { return std::optional<int>(a); }, arr({})); }).text(),
            S + "977 (foldl1M'): empty stream");
}

}  // namespace
