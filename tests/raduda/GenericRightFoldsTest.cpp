#include <Data/Raduda/Generic.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
namespace B = Data::Raduda::Fusion::Bundle;
namespace GN = Data::Raduda::Generic::New;
using namespace mtest;
using testsupport::errorOf;
using IV = VA<int>;
using SV = VA<int, Kind::Strict>;
using Data::Raduda::Fusion::Util::Deferred;


TEST(GenericRightFolds, FoldsAndTheSearchFromTheRight) {
  auto minus = [](int x, int a) { return x - a; };
  EXPECT_EQ(G::foldrPrime(minus, 0, vec({1, 2, 3})), 2);
  EXPECT_EQ(G::foldr1Prime(minus, vec({1, 2, 3})), 2);
  EXPECT_EQ(G::foldrPrime(minus, 7, vec({})), 7);
  EXPECT_EQ(G::ifoldrPrime([](Int i, int x, int a) { return int(i) * x + a; }, 0, vec({5, 6, 7})), 20);
  EXPECT_EQ(G::ifoldrPrime([](Int, int, int a) { return a; }, 4, vec({})), 4);
  auto big = [](int x) { return x > 1; };
  EXPECT_EQ(G::findIndexR(big, vec({3, 1, 2, 0})), std::optional<Int>(2));
  EXPECT_EQ(G::findIndexR(big, vec({0, 1})), std::nullopt);
  EXPECT_EQ(G::findIndexR(big, vec({})), std::nullopt);
  std::vector<int> tested;
  G::findIndexR([&](int x) { tested.push_back(x); return x == 2; }, vec({2, 9, 2, 5}));
  EXPECT_EQ(tested, (std::vector<int>{5, 2}));
  EXPECT_EQ(errorOf([&] { G::foldr1Prime(minus, vec({})); }).text(), streamSite + "977 (foldl1M'): empty stream");
}

TEST(GenericRightScans, ValuesOfEveryMember) {
  auto plus = [](int x, int a) { return x + a; };
  auto v = vec({1, 2, 3});
  EXPECT_EQ(vals(G::prescanr<IV>(plus, 0, v)), (std::vector<int>{5, 3, 0}));
  EXPECT_EQ(vals(G::prescanrPrime<SV>(plus, 0, v)), (std::vector<int>{5, 3, 0}));
  EXPECT_EQ(vals(G::postscanr<IV>(plus, 0, v)), (std::vector<int>{6, 5, 3}));
  EXPECT_EQ(vals(G::postscanrPrime<IV>(plus, 0, v)), (std::vector<int>{6, 5, 3}));
  EXPECT_EQ(vals(G::scanr<IV>(plus, 0, v)), (std::vector<int>{6, 5, 3, 0}));
  EXPECT_EQ(vals(G::scanrPrime<SV>(plus, 0, v)), (std::vector<int>{6, 5, 3, 0}));
  EXPECT_EQ(vals(G::scanr1(plus, v)), (std::vector<int>{6, 5, 3}));
  EXPECT_EQ(vals(G::scanr1Prime(plus, v)), (std::vector<int>{6, 5, 3}));
  auto idx = [](Int i, int x, int a) { return int(i) + x + a; };
  EXPECT_EQ(vals(G::iscanr<IV>(idx, 0, vec({10, 20}))), (std::vector<int>{31, 21, 0}));
  EXPECT_EQ(vals(G::iscanrPrime<IV>(idx, 0, vec({10, 20}))), (std::vector<int>{31, 21, 0}));
  // Empty input: no values, or the seed alone.
  auto e = vec({});
  EXPECT_EQ(G::prescanr<IV>(plus, 0, e).len, 0);
  EXPECT_EQ(G::postscanr<IV>(plus, 0, e).len, 0);
  EXPECT_EQ(vals(G::scanr<IV>(plus, 4, e)), (std::vector<int>{4}));
  EXPECT_EQ(vals(G::iscanr<IV>(idx, 4, e)), (std::vector<int>{4}));
  EXPECT_EQ(errorOf([&] { G::scanr1(plus, e); }).text(), streamSite + "1298 (scanl1M): empty stream");
  EXPECT_EQ(errorOf([&] { G::scanr1Prime(plus, e); }).text(), streamSite + "1326 (scanl1M): empty stream");
}

TEST(GenericRightScans, WhatEachMemberEvaluates) {
  auto v = vec({1, 2, 3});
  // Fails when combining element 0 only.
  auto boomAt0 = [](int x, int a) -> int {
    if (x == 1) throw Boom();
    return x + a;
  };
  EXPECT_THROW(G::prescanrPrime<IV>(boomAt0, 0, v), Boom);
  auto pre = G::prescanr<IV>(boomAt0, 0, v);
  EXPECT_EQ(vals(pre), (std::vector<int>{5, 3, 0}));
  auto lazy = G::scanrPrime<IV>(boomAt0, 0, v);
  EXPECT_THROW(lazy.store->slots[0]->force(), Boom);
  EXPECT_EQ(lazy.store->slots[1]->force(), 5);
  EXPECT_THROW(G::postscanrPrime<IV>(boomAt0, 0, v), Boom);
  // Fails at the last element: demanding a value before it fails too.
  auto boomAt3 = [](int x, int a) -> int {
    if (x == 3) throw Boom();
    return x + a;
  };
  auto post = G::postscanr<IV>(boomAt3, 0, v);
  EXPECT_THROW(post.store->slots[0]->force(), Boom);
  // scanr1 stores the last element as it is; scanr1' evaluates it.
  auto s = std::make_shared<Store<int, Kind::Boxed>>();
  s->slots.emplace_back(Deferred<int>(1));
  s->slots.emplace_back(Deferred<int>::delay([]() -> int { throw Boom(); }));
  IV bad{s, 0, 2};
  auto r1 = G::scanr1([](int x, int a) { return x + a; }, bad);
  EXPECT_THROW(r1.store->slots[1]->force(), Boom);
  EXPECT_THROW(G::scanr1Prime([](int x, int a) { return x + a; }, bad), Boom);
}

TEST(GenericUnstablePartition, EveryStrategy) {
  auto even = [](int x) { return x % 2 == 0; };
  auto v = vec({1, 2, 3, 4, 5, 6});
  auto [yes, no] = G::unstablePartition(even, v);
  EXPECT_EQ(vals(yes), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(vals(no), (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(yes.store, no.store);
  auto builder = G::clone(v);
  auto [y2, n2] = G::unstablePartition_new(even, builder);
  EXPECT_EQ(vals(y2), (std::vector<int>{6, 2, 4}));
  EXPECT_EQ(vals(n2), (std::vector<int>{3, 5, 1}));
  auto unknown = B::unsafeFromList(Deferred<B::SizeHint>(B::Size::Unknown{}), std::vector<int>{1, 2, 3, 4, 5, 6});
  auto [y3, n3] = G::unstablePartition_stream<IV>(even, unknown);
  EXPECT_EQ(vals(y3), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(vals(n3), (std::vector<int>{1, 3, 5}));
  // Every element or none.
  auto all = [](int) { return true; };
  auto none = [](int) { return false; };
  EXPECT_EQ(vals(G::unstablePartition(all, v).first), vals(v));
  EXPECT_EQ(vals(G::unstablePartition(none, v).second), (std::vector<int>{6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(vals(G::unstablePartition_new(none, G::clone(v)).second), vals(v));
  EXPECT_EQ(vals(G::unstablePartition_new(all, G::clone(v)).first), vals(v));
  auto [ey, en] = G::unstablePartition(even, vec({}));
  EXPECT_EQ(ey.len + en.len, 0);
  // A bound the bundle falls short of: one allocation of the bound.
  resetLog();
  auto three = B::unsafeFromList(Deferred<B::SizeHint>(B::Size::Max{10}), std::vector<int>{1, 2, 3});
  auto [my, mn] = G::unstablePartition_stream<IV>(even, three);
  EXPECT_EQ(log().allocs, (std::vector<Int>{10}));
  EXPECT_EQ(my.len + mn.len, 3);
}

}  // namespace
