/*
 * Checks comparison, folds, boolean tests and the search for extremes over whole arrays. Call
 * counters and elements that throw show how far an operation reads and whether a function runs at
 * the call or when the result is forced. Operations that are not associative, or that build
 * strings, make grouping and order visible in the result. Empty arrays are covered throughout:
 * some folds fail with an error naming the underlying stream function, others return a neutral
 * value.
 */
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


TEST(GenericCompare, LengthsDecideEqualityFirst) {
  EXPECT_TRUE(G::eq(vec({}), vec({})));
  int calls = 0;
  // The function would accept every pair, so the false result comes from the lengths alone, and
  // the counter confirms it was not called.
  EXPECT_FALSE(G::eqBy([&](int, int) { ++calls; return true; }, vec({1, 2}), vec({1, 2, 3})));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(G::cmp(vec({1, 2}), vec({1, 2, 3})), Data::Ord::LT);
  EXPECT_EQ(G::cmp(vec({1, 2, 3}), vec({1, 2})), Data::Ord::GT);
  // The first differing element decides before length matters: 2 is greater than 1 although the
  // array is shorter.
  EXPECT_EQ(G::cmp(vec({2}), vec({1, 5, 7})), Data::Ord::GT);
  EXPECT_EQ(G::cmp(vec({3, 4}), vec({3, 4})), Data::Ord::EQ);
  // An asymmetric relation shows that the function gets its arguments in order: 1 <= 2 and 2 <= 3
  // hold, but swapped, 2 <= 1 fails.
  auto atMost = [](int x, int y) { return x <= y; };
  EXPECT_TRUE(G::eqBy(atMost, vec({1, 2}), vec({2, 3})));
  EXPECT_FALSE(G::eqBy(atMost, vec({2, 3}), vec({1, 2})));
  // Cross-check with the standard three-way comparison.
  std::vector<std::vector<int>> xs{{}, {1}, {1, 2}, {2}, {1, 1, 1}, {0, 9}};
  // All 36 ordered pairs are compared, including each array with itself, the empty array and
  // prefixes.
  for (const auto& a : xs)
    for (const auto& b : xs) {
      auto ref = std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
      EXPECT_EQ(G::cmp(vec(a), vec(b)), Data::Ord::fromThreeWay(ref));
    }
}

TEST(GenericFolds, FoldsAndTheirEmptyArrayFailures) {
  auto e = vec({});
  auto plus = [](int a, int b) { return a + b; };
  EXPECT_EQ(errorOf([&] { G::foldl1(plus, e); }).text(), streamSite + "929 (foldl1M): empty stream");
  EXPECT_EQ(errorOf([&] { G::foldl1Prime(plus, e); }).text(), streamSite + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { G::foldr1(plus, e); }).text(), streamSite + "1018 (foldr1M): empty stream");
  // The extremes run through the strict left fold without a seed, so an empty array reports that
  // fold's site and not the name of the function called.
  EXPECT_EQ(errorOf([&] { G::minimum(e); }).text(), streamSite + "977 (foldl1M'): empty stream");
  EXPECT_EQ(errorOf([&] { G::maxIndexBy([](int, int) { return Data::Ord::EQ; }, e); }).text(),
            streamSite + "977 (foldl1M'): empty stream");
  auto v = vec({1, 2, 3});
  auto show = [](std::string a, int x) { return "f(" + a + "," + std::to_string(x) + ")"; };
  // The string spells out the grouping: the seed is innermost on the left here and innermost on
  // the right in the next check.
  EXPECT_EQ(G::foldl(show, std::string("z"), v).force(), "f(f(f(z,1),2),3)");
  EXPECT_EQ(G::foldr([](int x, std::string r) { return "f(" + std::to_string(x) + "," + r + ")"; }, std::string("z"), v).force(),
            "f(1,f(2,f(3,z)))");
  // Weighting by index gives 0 * 1 + 1 * 2 + 2 * 3 = 8, which would change if indices started at
  // 1.
  EXPECT_EQ(G::ifoldl([](int a, Int i, int x) { return a + int(i) * x; }, 0, v).force(), 8);
  EXPECT_EQ(G::ifoldlPrime([](int a, Int i, int x) { return a + int(i) * x; }, 0, v), 8);
  EXPECT_EQ(G::ifoldr([](Int i, int x, int r) { return int(i) * x + r; }, 0, v).force(), 8);
  EXPECT_EQ(G::sum(v), 6);
  EXPECT_EQ(G::product(v), 6);
  EXPECT_EQ(G::sum(e), 0);
  EXPECT_EQ(G::product(e), 1);
  auto z = G::sum(freeze(fromValues<double>({-0.0})));
  // The sum starts from positive zero, and 0.0 + -0.0 is 0.0; returning the lone element unchanged
  // would leave the sign bit set.
  EXPECT_FALSE(std::signbit(z));
  // Right grouping gives 1 - (2 - 3) = 2, where left grouping would give -4.
  EXPECT_EQ(G::foldr1([](int x, int r) { return x - r; }, v).force(), 2);
  // The lazy fold applies the function only when its result is used.
  auto lazy = G::foldl([](int a, int x) -> int { if (x == 3) throw Boom(); return a + x; }, 0, v);
  EXPECT_THROW(lazy.force(), Boom);
  // The strict fold applies the function during the call, so the same exception arrives without
  // forcing a result.
  EXPECT_THROW(G::foldlPrime([](int a, int x) -> int { if (x == 3) throw Boom(); return a + x; }, 0, v), Boom);
}

// foldMap over any array type, in element order (the nesting is checked
// with the primitive and boxed arrays, which export this one).
TEST(GenericFolds, FoldMapInElementOrder) {
  auto text = [](int x) { return std::to_string(x); };
  // Joining strings depends on order, so an out-of-order or sorted traversal would not give 312.
  EXPECT_EQ(G::foldMap(text, vec({3, 1, 2})), "312");
  EXPECT_EQ(G::foldMapPrime(text, vec({3, 1, 2})), "312");
  EXPECT_EQ(G::foldMap(text, vec({})), "");
}

TEST(GenericFolds, BooleansStopAtTheDecidingElement) {
  // Builds a two-element array whose second element throws when read, so a test that looks past
  // the first element fails.
  auto withBad = [](bool first) {
    auto s = std::make_shared<Store<bool, Kind::Boxed>>();
    s->slots.emplace_back(Deferred<bool>(first));
    s->slots.emplace_back(Deferred<bool>::delay([]() -> bool { throw Boom(); }));
    return VA<bool>{s, 0, 2};
  };
  EXPECT_FALSE(G::and_(withBad(false)));
  EXPECT_TRUE(G::or_(withBad(true)));
  // An empty array satisfies the condition without the predicate being called, so its exception
  // does not appear.
  EXPECT_TRUE(G::all([](int) -> bool { throw Boom(); }, vec({})));
  EXPECT_FALSE(G::any([](int x) { return x > 5; }, vec({1, 2})));
  EXPECT_TRUE(G::any([](int x) { return x > 1; }, vec({1, 2})));
}

TEST(GenericFolds, ExtremesKeepTheFirstAmongEquals) {
  // The minimum 1 sits at indices 1 and 2, and the lower index is returned; the maximum 5 below is
  // treated the same way.
  EXPECT_EQ(G::minIndex(vec({3, 1, 1})), 1);
  EXPECT_EQ(G::maxIndex(vec({5, 2, 5})), 0);
  EXPECT_EQ(G::minimum(vec({3, 1, 2})), 1);
  EXPECT_EQ(G::maximum(vec({3, 1, 2})), 3);
  // The second component labels the position, so the result tells which of several equal pairs was
  // chosen: 1 rather than 2 for the minimum, 3 rather than 4 for the maximum.
  auto pairs = freeze(fromValues<std::pair<int, int>>({{1, 0}, {0, 1}, {0, 2}, {2, 3}, {2, 4}}));
  auto byFirst = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return Data::Ord::compare(a.first, b.first); };
  EXPECT_EQ(G::minimumBy(byFirst, pairs).second, 1);
  EXPECT_EQ(G::maximumBy(byFirst, pairs).second, 3);
  // With every element equal under this order, the first one must win, giving index 0 and the
  // value 4.
  auto same = [](int, int) { return Data::Ord::EQ; };
  EXPECT_EQ(G::minIndexBy(same, vec({4, 5, 6})), 0);
  EXPECT_EQ(G::maximumBy(same, vec({4, 5, 6})), 4);
}

}  // namespace
