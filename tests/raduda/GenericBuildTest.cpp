/*
 * Checks how arrays come out of streams and mutable arrays, and how they are copied, shared and
 * converted. The allocation log is reset before a call and compared afterwards, which pins down
 * both the size and the moment of each allocation. Comparing slot counts with lengths tells a view
 * into a larger store from an exact copy. Elements that throw when evaluated show which operations
 * move a slot without looking at its value.
 */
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


TEST(GenericBuild, UnstreamAllocatesFromTheHintAndKeepsAView) {
  EXPECT_EQ(G::unstream<IV>(B::fromList(std::vector<int>{})).len, 0);
  resetLog();
  // The hint is an upper bound, so 10 slots are allocated at once and the 3 elements are exposed
  // as a view of length 3 over them.
  auto v = G::unstream<IV>(B::sized(B::fromList(std::vector<int>{1, 2, 3}), SizeHint(SZ::Max{10})));
  EXPECT_EQ(vals(v), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v.store->slots.size(), 10u);
  EXPECT_EQ(log().allocs, (std::vector<Int>{10}));
  // The right-hand variant places elements from the back, so the stream 1, 2, 3 reads back as 3,
  // 2, 1.
  EXPECT_EQ(vals(G::unstreamR<IV>(B::fromList(std::vector<int>{1, 2, 3}))), (std::vector<int>{3, 2, 1}));
  resetLog();
  auto p = G::unstreamPrimM<ST, IV>(BM::fromList<ST>(std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(vals(p), (std::vector<int>{1, 2, 3, 4, 5}));
  // Without a usable size the store starts at 0 slots and grows to 1, 2, 4 and 8; the fifth
  // element forces the last step.
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 1, 2, 4, 8}));
}

TEST(GenericBuild, UnstreamMRunsEveryActionBeforeBuilding) {
  using Data::Maybe::Maybe;
  std::vector<int> ran;
  // Recording inside the action shows when it runs, and doubling shows that the array holds the
  // action's result, not its input.
  auto b = BM::mapM([&](int x) { ran.push_back(x); return std::optional<int>(x * 2); },
                    BM::lift<Maybe>(B::fromList(std::vector<int>{1, 2, 3})));
  resetLog();
  auto r = G::unstreamM<IV>(b);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // All three actions have run by now, yet allocation waits until the deferred array is forced on
  // the next line.
  EXPECT_TRUE(log().allocs.empty());
  EXPECT_EQ(vals(r->force()), (std::vector<int>{2, 4, 6}));
  // One failing action makes the whole result empty; the element before it is not returned as a
  // partial array.
  auto stop = BM::mapM([](int x) { return x == 2 ? std::nullopt : std::optional<int>(x); },
                       BM::lift<Maybe>(B::fromList(std::vector<int>{1, 2, 3})));
  EXPECT_FALSE(G::unstreamM<IV>(stop).has_value());
}

TEST(GenericBuild, FreezeCopiesAndUnsafeFreezeShares) {
  auto m = fromValues<int>({1, 2});
  auto frozen = G::freeze<ST, IV>(m);
  // This result shares the mutable array's store, so the write of 9 below shows through it, while
  // the frozen copy keeps 1. A caller that needs an unchanging array must stop writing to the
  // source after this call.
  auto shared = G::unsafeFreeze<ST, IV>(m);
  GM::write<ST>(m, 0, 9);
  EXPECT_EQ(vals(frozen), (std::vector<int>{1, 2}));
  EXPECT_EQ(vals(shared), (std::vector<int>{9, 2}));
  // The action may return a container of mutable arrays; each one is frozen and the container's
  // shape and order are kept.
  auto arrays = G::createT<IV>([] { return std::vector<IA>{fromValues<int>({1}), fromValues<int>({2}), fromValues<int>({3})}; });
  ASSERT_EQ(arrays.size(), 3u);
  EXPECT_EQ(vals(arrays[2]), (std::vector<int>{3}));
  EXPECT_EQ(vals(G::create<IV>([] { return fromValues<int>({4, 5}); })), (std::vector<int>{4, 5}));
}

TEST(GenericConversion, CopyChecksLengthsAtItsOwnLine) {
  auto src = freeze(fromValues<int>({1, 2, 3}));
  auto t = fromValues<int>({0, 0, 0, 0});
  // The target has 4 elements and the source 3. The length check comes before any write, so the
  // target still holds zeros afterwards.
  EXPECT_EQ(errorOf([&] { G::copy<ST, IV>(t, src); }).text(), "./Data/Raduda/Generic:2243 (copy): length mismatch");
  EXPECT_EQ(values(t), (std::vector<int>{0, 0, 0, 0}));
  auto u = fromValues<int>({0, 0, 0});
  G::copy<ST, IV>(u, src);
  EXPECT_EQ(values(u), (std::vector<int>{1, 2, 3}));
  G::copy<ST, IV>(fromValues<int>({}), freeze(fromValues<int>({})));
}

TEST(GenericConversion, ForceStreamConvertAndToListEvaluateNothing) {
  auto big = freeze(fromValues<int>(std::vector<int>(1000, 7)));
  // The slice has length 2 but refers to the 1000-slot store. Forcing it copies into a store of
  // exactly 2 slots, so the result does not hold on to the large one.
  auto slice = Data::Raduda::Generic::Base::basicUnsafeSlice(10, 2, big);
  auto forced = G::force(slice);
  EXPECT_EQ(forced.len, 2);
  EXPECT_EQ(forced.store->slots.size(), 2u);
  auto bad = freeze(IA{std::make_shared<Store<int, Kind::Boxed>>(), 0, 0});
  // The slots are appended by hand because one must stay unevaluated; the length starts at 0 and
  // has to be set to 2 afterwards for the view to cover them.
  bad.store->slots.emplace_back(Deferred<int>(1));
  bad.store->slots.emplace_back(Deferred<int>::delay([]() -> int { throw Boom(); }));
  bad.len = 2;
  auto f = G::force(bad);
  // Counting the list walks its cells without evaluating the elements, so the throwing one goes
  // unnoticed.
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
  // The builder describes the copy and can be run again: the write to the first result reaches
  // neither the source nor the second result.
  auto builder = G::clone(src);
  auto m1 = Data::Raduda::Generic::New::run(builder);
  GM::write<ST>(m1, 0, 5);
  EXPECT_EQ(vals(src), (std::vector<int>{1, 2}));
  EXPECT_EQ(values(Data::Raduda::Generic::New::run(builder)), (std::vector<int>{1, 2}));
}

}  // namespace
