#include <Data/Raduda/Generic.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
using namespace mtest;
using testsupport::errorOf;
using IV = VA<int>;
using SV = VA<int, Kind::Strict>;
using PV = VA<std::pair<Int, int>>;
using XV = VA<Int>;
using Data::Raduda::Fusion::Util::Deferred;

XV ixs(std::vector<Int> xs) { return freeze(fromValues<Int>(xs)); }
Deferred<int> boomCell() { return Deferred<int>::delay([]() -> int { throw Boom(); }); }

TEST(GenericBulk, IndexedPairsPositionsWithElements) {
  auto p = G::indexed<VA<std::pair<Int, int>>>(vec({5, 6}));
  EXPECT_EQ(vals(p), (std::vector<std::pair<Int, int>>{{0, 5}, {1, 6}}));
  EXPECT_EQ(G::indexed<PV>(vec({})).len, 0);
}

TEST(GenericBulk, UpdatesAndAccumulationsInOrder) {
  auto v = vec({1, 2, 3});
  auto pairs = freeze(fromValues<std::pair<Int, int>>({{0, 9}, {2, 8}, {0, 7}}));
  auto u = G::update(v, pairs);
  EXPECT_EQ(vals(u), (std::vector<int>{7, 2, 8}));
  EXPECT_EQ(vals(v), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(vals(G::unsafeUpdate(v, pairs)), (std::vector<int>{7, 2, 8}));
  auto plus = [](int a, int b) { return a + b; };
  auto acc = freeze(fromValues<std::pair<Int, int>>({{1, 10}, {1, 5}}));
  EXPECT_EQ(vals(G::accumulate(plus, v, acc)), (std::vector<int>{1, 17, 3}));
  EXPECT_EQ(vals(G::unsafeAccumulate(plus, v, acc)), (std::vector<int>{1, 17, 3}));
  // The underscore forms pair as many as the shorter array has.
  EXPECT_EQ(vals(G::update_(v, ixs({0, 1, 2}), vec({4, 5}))), (std::vector<int>{4, 5, 3}));
  EXPECT_EQ(vals(G::update_(v, ixs({2}), vec({4, 5}))), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(vals(G::unsafeUpdate_(v, ixs({1, 2}), vec({0}))), (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(vals(G::accumulate_(plus, v, ixs({2, 2}), vec({1, 1, 1}))), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(vals(G::unsafeAccumulate_(plus, v, ixs({0}), vec({1}))), (std::vector<int>{2, 2, 3}));
  // Nothing to apply: an equal but separate array.
  auto same = G::update_(v, ixs({}), vec({1}));
  EXPECT_EQ(vals(same), vals(v));
  EXPECT_NE(same.store, v.store);
}

TEST(GenericBulk, BadIndicesFailAsTheListForms) {
  auto v = vec({1, 2, 3});
  auto plus = [](int a, int b) { return a + b; };
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  std::vector<Case> cases{
      {[&] { G::update(v, freeze(fromValues<std::pair<Int, int>>({{0, 1}, {3, 1}}))); },
       mutableSite + "991 (update): index out of bounds (3,3)"},
      {[&] { G::update_(v, ixs({-1}), vec({0})); }, mutableSite + "991 (update): index out of bounds (-1,3)"},
      {[&] { G::accumulate(plus, v, freeze(fromValues<std::pair<Int, int>>({{5, 1}}))); },
       mutableSite + "979 (accum): index out of bounds (5,3)"},
      {[&] { G::accumulate_(plus, v, ixs({3}), vec({0})); }, mutableSite + "979 (accum): index out of bounds (3,3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.call).text(), c.text);
}

TEST(GenericBulk, CombinedElementsStayDeferred) {
  auto v = vec({1, 2});
  auto r = G::accumulate_([](int, int) -> int { throw Boom(); }, v, ixs({1}), vec({0}));
  EXPECT_EQ(r.store->slots[0]->force(), 1);
  EXPECT_THROW(r.store->slots[1]->force(), Boom);
  auto withBad = freeze(fromValues<Deferred<int>>({boomCell()}));
  (void)withBad;
}

TEST(GenericReorder, ReverseAndItsStream) {
  resetLog();
  EXPECT_EQ(vals(G::reverse(vec({1, 2, 3}))), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(G::reverse(vec({})).len, 0);
  EXPECT_EQ(vals(G::reverse(vec({4}))), (std::vector<int>{4}));
  auto s = G::streamR(vec({1, 2, 3}));
  EXPECT_FALSE(s.sRaduda.has_value());
  EXPECT_TRUE(s.sSize.force().isExact());
  EXPECT_EQ(s.sSize.force().number().force(), 3);
  std::vector<int> got;
  for (const auto& x : Data::Raduda::Fusion::Bundle::toList(s)) got.push_back(x);
  EXPECT_EQ(got, (std::vector<int>{3, 2, 1}));
  // Elements move as stored.
  auto w = G::reverse(freeze(fromValues<int>({1})));
  auto bad = IV{std::make_shared<Store<int, Kind::Boxed>>(), 0, 2};
  bad.store->slots.emplace_back(boomCell());
  bad.store->slots.emplace_back(Deferred<int>(2));
  auto r = G::reverse(bad);
  EXPECT_EQ(r.store->slots[0]->force(), 2);
  EXPECT_THROW(r.store->slots[1]->force(), Boom);
  (void)w;
}

TEST(GenericReorder, ThawCopies) {
  auto v = vec({1, 2});
  auto m = G::thaw<ST>(v);
  Data::Raduda::Generic::Mutable::write<ST>(m, 0, 9);
  EXPECT_EQ(vals(v), (std::vector<int>{1, 2}));
  EXPECT_EQ(values(m), (std::vector<int>{9, 2}));
  EXPECT_EQ(G::thaw<ST>(vec({})).len, 0);
}

TEST(GenericReorder, Backpermute) {
  auto v = vec({10, 20, 30});
  EXPECT_EQ(vals(G::backpermute(v, ixs({2, 0, 2, 1}))), (std::vector<int>{30, 10, 30, 20}));
  EXPECT_EQ(vals(G::unsafeBackpermute(v, ixs({1, 1}))), (std::vector<int>{20, 20}));
  EXPECT_EQ(G::backpermute(v, ixs({})).len, 0);
  struct Case {
    IV src;
    std::vector<Int> ix;
    std::string pair;
  };
  for (const Case& c : std::vector<Case>{{v, {0, 3}, "(3,3)"}, {v, {-1}, "(-1,3)"}, {vec({}), {0}, "(0,0)"}})
    EXPECT_EQ(errorOf([&] { G::backpermute(c.src, ixs(c.ix)); }).text(),
              genericSite + "1025 (backpermute): index out of bounds " + c.pair);
  auto bad = IV{std::make_shared<Store<int, Kind::Boxed>>(), 0, 2};
  bad.store->slots.emplace_back(boomCell());
  bad.store->slots.emplace_back(Deferred<int>(2));
  auto r = G::backpermute(bad, ixs({0, 1}));
  EXPECT_THROW(r.store->slots[0]->force(), Boom);
}

TEST(GenericAppend, JoinsAlwaysMakeANewArray) {
  EXPECT_EQ(vals(G::opPlusPlus(vec({1, 2}), vec({3}))), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(vals(G::cons(0, vec({1, 2}))), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(vals(G::snoc(vec({1, 2}), 3)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(vals(G::cons(5, vec({}))), (std::vector<int>{5}));
  EXPECT_EQ(vals(G::snoc(vec({}), 5)), (std::vector<int>{5}));
  auto e = vec({});
  auto v = vec({1});
  auto both = G::opPlusPlus(e, e);
  EXPECT_EQ(both.len, 0);
  EXPECT_NE(both.store, e.store);
  EXPECT_NE(G::opPlusPlus(e, v).store, v.store);
  EXPECT_NE(G::opPlusPlus(v, e).store, v.store);
  // A failing element goes in unevaluated.
  auto c = G::cons(boomCell(), v);
  EXPECT_THROW(c.store->slots[0]->force(), Boom);
  auto s = G::snoc(v, boomCell());
  EXPECT_THROW(s.store->slots[1]->force(), Boom);
  EXPECT_THROW(G::cons<SV>(boomCell(), freeze(fromValues<int, Kind::Strict>({1}))), Boom);
}

TEST(GenericAppend, LengthsThatOverflowFailBeforeAllocating) {
  const Int big = std::numeric_limits<Int>::max();
  IV huge{std::make_shared<Store<int, Kind::Boxed>>(), 0, big};
  resetLog();
  EXPECT_EQ(errorOf([&] { G::opPlusPlus(huge, vec({1, 2})); }).text(),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775807");
  EXPECT_EQ(errorOf([&] { G::snoc(huge, 1); }).text(),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
  EXPECT_EQ(errorOf([&] { G::cons(1, huge); }).text(),
            "Data.Raduda.Fusion.Bundle.Size.checkedAdd: overflow: -9223372036854775808");
  EXPECT_TRUE(log().allocs.empty());
}

TEST(GenericConstruct, PrefixesAndSuffixes) {
  auto len = [](const IV& p) { return int(p.len); };
  EXPECT_EQ(vals(G::constructN<IV>(3, len)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(vals(G::constructrN<IV>(3, len)), (std::vector<int>{2, 1, 0}));
  auto sumOr1 = [](const IV& p) { return p.len == 0 ? 1 : G::sum(p); };
  EXPECT_EQ(vals(G::constructN<IV>(4, sumOr1)), (std::vector<int>{1, 1, 2, 4}));
  EXPECT_EQ(vals(G::constructrN<IV>(4, sumOr1)), (std::vector<int>{4, 2, 1, 1}));
  auto strictLen = [](const SV& p) { return int(p.len); };
  EXPECT_EQ(vals(G::constructN<SV>(3, strictLen)), (std::vector<int>{0, 1, 2}));
  int calls = 0;
  EXPECT_EQ(G::constructN<IV>(0, [&](const IV&) { return ++calls; }).len, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(errorOf([] { G::constructN<IV>(-2, [](const IV&) { return 0; }); }).text(),
            mutableSite + "466 (new): negative length -2");
  EXPECT_EQ(errorOf([] { G::constructrN<IV>(-1, [](const IV&) { return 0; }); }).text(),
            mutableSite + "466 (new): negative length -1");
}

TEST(GenericConstruct, BoxedElementsSeeTheirPrefixWhenDemanded) {
  std::vector<Int> seen;
  std::vector<const void*> stores;
  auto r = G::constructN<IV>(3, [&](const IV& p) {
    seen.push_back(p.len);
    stores.push_back(p.store.get());
    return p.len == 0 ? 1 : G::sum(p) * 2;
  });
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(r.store->slots[2]->force(), 6);
  EXPECT_EQ(seen, (std::vector<Int>{2, 0, 1}));
  // f is handed slices of the result's own storage.
  EXPECT_EQ(stores, (std::vector<const void*>(3, r.store.get())));
  // Every element demanded: the slices the cells held are released.
  EXPECT_EQ(vals(r), (std::vector<int>{1, 2, 6}));
  EXPECT_EQ(r.store.use_count(), 1);
}

}  // namespace
