#include <Data/Raduda/Generic.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
namespace GM = Data::Raduda::Generic::Mutable;
namespace B = Data::Raduda::Fusion::Bundle;
namespace BM = Data::Raduda::Fusion::Bundle::Monadic;
namespace SZ = Data::Raduda::Fusion::Bundle::Size;
using namespace mtest;
using testsupport::errorOf;
using IA = MA<int>;
using IV = VA<int>;
using SV = VA<int, Kind::Strict>;
using SizeHint = SZ::Size;
using Data::Raduda::Fusion::Util::Deferred;

struct Boom {};

std::vector<int> vals(const IV& v) { return values(IA{v.store, v.off, v.len}); }
std::vector<int> vals(const SV& v) { return values(MA<int, Kind::Strict>{v.store, v.off, v.len}); }

TEST(GenericBuild, UnstreamAllocatesFromTheHintAndKeepsAView) {
  EXPECT_EQ(G::unstream<IV>(B::fromList(std::vector<int>{})).len, 0);
  resetLog();
  auto v = G::unstream<IV>(B::sized(B::fromList(std::vector<int>{1, 2, 3}), SizeHint(SZ::Max{10})));
  EXPECT_EQ(vals(v), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v.store->slots.size(), 10u);
  EXPECT_EQ(log().allocs, (std::vector<Int>{10}));
  EXPECT_EQ(vals(G::unstreamR<IV>(B::fromList(std::vector<int>{1, 2, 3}))), (std::vector<int>{3, 2, 1}));
  resetLog();
  auto p = G::unstreamPrimM<ST, IV>(BM::fromList<ST>(std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(vals(p), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 1, 2, 4, 8}));
}

TEST(GenericBuild, UnstreamMRunsEveryActionBeforeBuilding) {
  using Data::Maybe::Maybe;
  std::vector<int> ran;
  auto b = BM::mapM([&](int x) { ran.push_back(x); return std::optional<int>(x * 2); },
                    BM::lift<Maybe>(B::fromList(std::vector<int>{1, 2, 3})));
  resetLog();
  auto r = G::unstreamM<IV>(b);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(log().allocs.empty());
  EXPECT_EQ(vals(r->force()), (std::vector<int>{2, 4, 6}));
  auto stop = BM::mapM([](int x) { return x == 2 ? std::nullopt : std::optional<int>(x); },
                       BM::lift<Maybe>(B::fromList(std::vector<int>{1, 2, 3})));
  EXPECT_FALSE(G::unstreamM<IV>(stop).has_value());
}

TEST(GenericBuild, FreezeCopiesAndUnsafeFreezeShares) {
  auto m = fromValues<int>({1, 2});
  auto frozen = G::freeze<ST, IV>(m);
  auto shared = G::unsafeFreeze<ST, IV>(m);
  GM::write<ST>(m, 0, 9);
  EXPECT_EQ(vals(frozen), (std::vector<int>{1, 2}));
  EXPECT_EQ(vals(shared), (std::vector<int>{9, 2}));
  auto arrays = G::createT<IV>([] { return std::vector<IA>{fromValues<int>({1}), fromValues<int>({2}), fromValues<int>({3})}; });
  ASSERT_EQ(arrays.size(), 3u);
  EXPECT_EQ(vals(arrays[2]), (std::vector<int>{3}));
  EXPECT_EQ(vals(G::create<IV>([] { return fromValues<int>({4, 5}); })), (std::vector<int>{4, 5}));
}

TEST(GenericConversion, CopyChecksLengthsAtItsOwnLine) {
  auto src = freeze(fromValues<int>({1, 2, 3}));
  auto t = fromValues<int>({0, 0, 0, 0});
  EXPECT_EQ(errorOf([&] { G::copy<ST, IV>(t, src); }).text(), "./Data/Raduda/Generic:2243 (copy): length mismatch");
  EXPECT_EQ(values(t), (std::vector<int>{0, 0, 0, 0}));
  auto u = fromValues<int>({0, 0, 0});
  G::copy<ST, IV>(u, src);
  EXPECT_EQ(values(u), (std::vector<int>{1, 2, 3}));
  G::copy<ST, IV>(fromValues<int>({}), freeze(fromValues<int>({})));
}

TEST(GenericConversion, ForceStreamConvertAndToListEvaluateNothing) {
  auto big = freeze(fromValues<int>(std::vector<int>(1000, 7)));
  auto slice = Data::Raduda::Generic::Base::basicUnsafeSlice(10, 2, big);
  auto forced = G::force(slice);
  EXPECT_EQ(forced.len, 2);
  EXPECT_EQ(forced.store->slots.size(), 2u);
  auto bad = freeze(IA{std::make_shared<Store<int, Kind::Boxed>>(), 0, 0});
  bad.store->slots.emplace_back(Deferred<int>(1));
  bad.store->slots.emplace_back(Deferred<int>::delay([]() -> int { throw Boom(); }));
  bad.len = 2;
  auto f = G::force(bad);
  EXPECT_EQ(Data::List::length(G::toList(f)), 2);
  auto c = G::convert<IV>(bad);
  EXPECT_EQ(c.store->slots[0]->force(), 1);
  EXPECT_THROW(c.store->slots[1]->force(), Boom);
  // Into a strict representation the element is evaluated when written.
  EXPECT_THROW(G::convert<SV>(bad), Boom);
  EXPECT_EQ(vals(G::convert<SV>(freeze(fromValues<int>({1, 2})))), (std::vector<int>{1, 2}));
  auto e = freeze(fromValues<int>({}));
  EXPECT_EQ(G::force(e).len, 0);
  EXPECT_TRUE(Data::List::null(G::toList(e)));
  // A clone is a private copy, made when the builder runs.
  auto src = freeze(fromValues<int>({1, 2}));
  auto builder = G::clone(src);
  auto m1 = Data::Raduda::Generic::New::run(builder);
  GM::write<ST>(m1, 0, 5);
  EXPECT_EQ(vals(src), (std::vector<int>{1, 2}));
  EXPECT_EQ(values(Data::Raduda::Generic::New::run(builder)), (std::vector<int>{1, 2}));
}

TEST(GenericConstruction, ConstructorsClampCountsAndKeepElementsDeferred) {
  int calls = 0;
  auto counted = [&](Int i) { ++calls; return int(i); };
  EXPECT_EQ(G::replicate<IV>(-2, 1).len, 0);
  EXPECT_EQ(G::generate<IV>(0, counted).len, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(vals(G::generate<IV>(3, counted)), (std::vector<int>{0, 1, 2}));
  auto g = G::generate<IV>(3, [](Int i) -> int {
    if (i == 1) throw Boom();
    return int(i);
  });
  EXPECT_THROW(g.store->slots[1]->force(), Boom);
  EXPECT_EQ(vals(G::iterateN<IV>(3, [](int x) { return x * 3; }, 1)), (std::vector<int>{1, 3, 9}));
  int unfolds = 0;
  auto upTo = [&](int s) -> std::optional<std::pair<int, int>> {
    ++unfolds;
    if (s > 2) return std::nullopt;
    return std::pair(s, s + 1);
  };
  EXPECT_EQ(vals(G::unfoldr<IV>(upTo, 0)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(unfolds, 4);
  EXPECT_EQ(vals(G::unfoldrN<IV>(2, upTo, 0)), (std::vector<int>{0, 1}));
  EXPECT_EQ(vals(G::unfoldrExactN<IV>(2, [](int s) { return std::pair(s, s + 1); }, 5)), (std::vector<int>{5, 6}));
  resetLog();
  auto l = G::fromListN<IV>(10, std::vector<int>{1, 2});
  EXPECT_EQ(vals(l), (std::vector<int>{1, 2}));
  EXPECT_EQ(l.store->slots.size(), 10u);
  resetLog();
  EXPECT_EQ(vals(G::fromList<IV>(std::vector<int>{1, 2, 3, 4, 5})), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 1, 2, 4, 8}));
  EXPECT_EQ(vals(G::enumFromThenTo<IV>(1, 3, 9)), (std::vector<int>{1, 3, 5, 7, 9}));
  EXPECT_EQ(G::enumFromTo<IV>(5, 3).len, 0);
  auto d = G::enumFromStepN<VA<double>>(0.0, 0.1, 4);
  double acc = 0.0;
  for (Int k = 0; k < 4; ++k, acc += 0.1) EXPECT_EQ(d.store->slots[static_cast<std::size_t>(k)]->force(), acc);
  auto a = freeze(fromValues<int>({1, 2}));
  auto e = freeze(fromValues<int>({}));
  resetLog();
  auto c = G::concat(std::vector<IV>{a, e, freeze(fromValues<int>({3}))});
  EXPECT_EQ(vals(c), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  EXPECT_NE(G::concat(std::vector<IV>{a}).store, a.store);
  EXPECT_EQ(G::concat(std::vector<IV>{}).len, 0);
  EXPECT_EQ(G::singleton<IV>(4).store->slots.size(), 1u);
  EXPECT_EQ(G::empty<IV>().len, 0);
  // A strict representation evaluates a replicated value first.
  EXPECT_THROW(G::replicate<SV>(0, Deferred<int>::delay([]() -> int { throw Boom(); })), Boom);
}

TEST(GenericUpdate, ChangedCopiesLeaveTheArgument) {
  using Pairs = std::vector<std::pair<Int, int>>;
  auto a = freeze(fromValues<int>({1, 2, 3}));
  auto u = G::opSlashSlash(a, Pairs{{0, 8}, {0, 9}});
  EXPECT_EQ(vals(u), (std::vector<int>{9, 2, 3}));
  EXPECT_EQ(vals(a), (std::vector<int>{1, 2, 3}));
  EXPECT_NE(G::opSlashSlash(a, Pairs{}).store, a.store);
  EXPECT_EQ(vals(G::accum([](int x, int y) { return x + y; }, a, Pairs{{1, 10}, {1, 20}})), (std::vector<int>{1, 32, 3}));
  EXPECT_EQ(errorOf([&] { G::opSlashSlash(a, Pairs{{3, 0}}); }).text(),
            "./Data/Raduda/Generic/Mutable:991 (update): index out of bounds (3,3)");
  EXPECT_EQ(errorOf([&] { G::accum([](int x, int) { return x; }, a, Pairs{{0, 1}, {1, 1}, {-1, 0}}); }).text(),
            "./Data/Raduda/Generic/Mutable:979 (accum): index out of bounds (-1,3)");
  EXPECT_EQ(vals(a), (std::vector<int>{1, 2, 3}));
  auto lazy = G::accum([](int, int) -> int { throw Boom(); }, a, Pairs{{2, 0}});
  EXPECT_THROW(lazy.store->slots[2]->force(), Boom);
  EXPECT_EQ(vals(G::unsafeUpd(a, Pairs{{2, 7}})), (std::vector<int>{1, 2, 7}));
  EXPECT_EQ(vals(G::unsafeAccum([](int x, int y) { return x * y; }, a, Pairs{{2, 7}})), (std::vector<int>{1, 2, 21}));
  auto m = G::modify([](const IA& mv) { GM::set<ST>(mv, 0); }, a);
  EXPECT_EQ(vals(m), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(vals(a), (std::vector<int>{1, 2, 3}));
}

TEST(GenericFiltering, FiltersKeepAViewOfOneAllocation) {
  auto a = freeze(fromValues<int>({1, 2, 2, 3, 3, 3, 1}));
  resetLog();
  auto f = G::filter([](int x) { return x != 3; }, a);
  EXPECT_EQ(vals(f), (std::vector<int>{1, 2, 2, 1}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{7}));
  EXPECT_EQ(vals(G::ifilter([](Int i, int) { return i % 2 == 0; }, a)), (std::vector<int>{1, 2, 3, 1}));
  std::vector<int> ref{1, 2, 2, 3, 3, 3, 1};
  ref.erase(std::unique(ref.begin(), ref.end()), ref.end());
  EXPECT_EQ(vals(G::uniq(a)), ref);
  auto halves = G::mapMaybe<IV>([](int x) { return x % 2 == 0 ? std::optional<int>(x / 2) : std::nullopt; }, a);
  EXPECT_EQ(vals(halves), (std::vector<int>{1, 1}));
  EXPECT_EQ(vals(G::imapMaybe<IV>([](Int i, int x) { return i == 3 ? std::optional<int>(x) : std::nullopt; }, a)),
            (std::vector<int>{3}));
  using Data::Maybe::Maybe;
  auto kept = G::filterM<Maybe>([](int x) { return std::optional<bool>(x > 1); }, a);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(vals(kept->force()), (std::vector<int>{2, 2, 3, 3, 3}));
  EXPECT_FALSE(G::filterM<Maybe>([](int x) { return x == 3 ? std::nullopt : std::optional<bool>(true); }, a).has_value());
}

TEST(GenericPartition, StablePartitionsAndPrefixes) {
  std::vector<int> xs{1, 2, 3, 4, 5};
  auto a = freeze(fromValues<int>(xs));
  std::vector<int> calls;
  auto [yes, no] = G::partition([&](int x) { calls.push_back(x); return x % 2 == 0; }, a);
  EXPECT_EQ(calls, xs);
  auto ref = xs;
  auto mid = std::stable_partition(ref.begin(), ref.end(), [](int x) { return x % 2 == 0; });
  EXPECT_EQ(vals(yes), std::vector<int>(ref.begin(), mid));
  EXPECT_EQ(vals(no), std::vector<int>(mid, ref.end()));
  auto [none, all] = G::partition([](int) { return false; }, a);
  EXPECT_EQ(none.len, 0);
  EXPECT_EQ(vals(all), xs);
  using E = Data::Either::Either<int, int>;
  auto [l, r] = G::partitionWith<IV, IV>(
      [](int x) { return x % 2 != 0 ? E(Data::Either::Left<int>{x}) : E(Data::Either::Right<int>{x}); },
      freeze(fromValues<int>({1, 2, 3, 4})));
  EXPECT_EQ(vals(l), (std::vector<int>{1, 3}));
  EXPECT_EQ(vals(r), (std::vector<int>{2, 4}));
  std::vector<int> seen;
  auto pre = G::takeWhile([&](int x) { seen.push_back(x); return x % 2 == 0; }, freeze(fromValues<int>({2, 4, 5, 6})));
  EXPECT_EQ(vals(pre), (std::vector<int>{2, 4}));
  EXPECT_EQ(seen, (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(pre.store->slots.size(), 4u);
}

TEST(GenericActions, ActionsRunBeforeTheArrayIsBuilt) {
  using Data::Maybe::Maybe;
  using Data::Raduda::Fusion::Util::Id;
  std::vector<Int> ran;
  resetLog();
  auto g = G::generateM<Maybe, IV>(3, [&](Int i) { ran.push_back(i); return std::optional<int>(int(i) * 2); });
  EXPECT_EQ(ran, (std::vector<Int>{0, 1, 2}));
  EXPECT_TRUE(log().allocs.empty());
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(vals(g->force()), (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  EXPECT_FALSE((G::generateM<Maybe, IV>(3, [](Int i) { return i == 1 ? std::nullopt : std::optional<int>(0); })).has_value());
  int runs = 0;
  EXPECT_EQ((G::replicateM<Id, IV>(-1, [&] { return ++runs; }).force().len), 0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(vals(G::iterateNM<Id, IV>(3, [](int x) { return x * 2; }, 1).force()), (std::vector<int>{1, 2, 4}));
  auto upTo3 = [](int s) { return s > 3 ? std::nullopt : std::optional<std::pair<int, int>>(std::pair(s, s + 1)); };
  EXPECT_EQ(vals(G::unfoldrM<Id, IV>(upTo3, 1).force()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(vals(G::unfoldrNM<Id, IV>(2, upTo3, 1).force()), (std::vector<int>{1, 2}));
  EXPECT_EQ(vals(G::unfoldrExactNM<Id, IV>(2, [](int s) { return std::pair(s, s); }, 5).force()), (std::vector<int>{5, 5}));
  // A million actions in a direct and in a short-circuiting monad.
  resetLog(false);
  constexpr Int n = 1'000'000;
  EXPECT_EQ((G::generateM<Id, IV>(n, [](Int i) { return int(i & 7); }).force().len), n);
  EXPECT_EQ((G::generateM<Maybe, IV>(n, [](Int i) { return std::optional<int>(int(i & 7)); })->force().len), n);
}

}  // namespace
