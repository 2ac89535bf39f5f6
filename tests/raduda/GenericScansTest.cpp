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



TEST(GenericScans, AgreeWithTheStandardScans) {
  auto plus = [](int a, int x) { return a + x; };
  std::vector<int> xs{3, 1, 4, 1, 5};
  auto v = vec(xs);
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
  EXPECT_EQ(vals(G::iscanl<IV>([](Int i, int a, int x) { return a + int(i) * x; }, 0, vec({1, 1, 1}))),
            (std::vector<int>{0, 0, 1, 3}));
  EXPECT_EQ(vals(G::scanl<IV>(plus, 7, vec({}))), (std::vector<int>{7}));
  EXPECT_EQ(errorOf([&] { G::scanl1(plus, vec({})); }).text(), streamSite + "1298 (scanl1M): empty stream");
  EXPECT_EQ(errorOf([&] { G::scanl1Prime(plus, vec({})); }).text(), streamSite + "1326 (scanl1M): empty stream");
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
  auto v = vec({4, 7, 4, 9});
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
  EXPECT_EQ(G::findIndices<VA<Int>>([](int) { return true; }, vec({})).len, 0);
}

TEST(GenericFoldsM, ActionsRunInIndexOrder) {
  using Data::Maybe::Maybe;
  auto v = vec({1, 2, 3});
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
  EXPECT_EQ(errorOf([&] { G::fold1MPrime<Maybe>([](int a, int) { return std::optional<int>(a); }, vec({})); }).text(),
            streamSite + "977 (foldl1M'): empty stream");
}

}  // namespace
