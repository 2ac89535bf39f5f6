/*
 * Checks how bundles compare and how their size hints travel through transformations. Equality may
 * settle the answer from two hints before it pulls an element, while ordering goes by the elements
 * alone. The monadic cases run in the Maybe and Id monads and record calls, so that order, early
 * exit and the number of runs can be checked as well as results.
 */
#include <Data/Raduda/Fusion/Bundle.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <Data/Maybe.hpp>
#include <gtest/gtest.h>

using namespace tarnik;

namespace {

namespace B = Data::Raduda::Fusion::Bundle;
namespace S = Data::Raduda::Fusion::Stream::Monadic;
namespace SZ = Data::Raduda::Fusion::Bundle::Size;
using namespace radudatest;
using Int = std::int64_t;
using SizeHint = SZ::Size;
using Data::Raduda::Fusion::Util::Deferred;
using Data::Raduda::Fusion::Util::force;
using Data::Raduda::Fusion::Util::Id;

TEST(PureBundle, InplaceKeepsElementsAndMapsTheHint) {
  auto v = mtest::freeze(mtest::fromValues<int>({1, 2, 3}));
  // The first function rewrites the element stream and the second the hint; neither derives from
  // the other, so a caller has to keep them in agreement.
  auto b = B::inplace([](auto s) { return s; }, [](const SizeHint& h) { return h; }, B::fromRaduda(v));
  EXPECT_EQ(elems(b), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(hint(b), "Exact 3");
  // Once a stream function has been applied, the bundle must no longer offer the source array as a
  // shortcut, even for an identity function.
  EXPECT_FALSE(b.sRaduda.has_value());
  auto evens = B::inplace([](auto s) { return S::filter([](int x) { return x % 2 == 0; }, std::move(s)); },
                          [](const SizeHint& h) { return SZ::toMax(h); }, B::fromRaduda(v));
  // The filter keeps one of three elements, so the hint had to be weakened from exact to an upper
  // bound: Max 3 is still true of one element.
  EXPECT_EQ(elems(evens), (std::vector<int>{2}));
  EXPECT_EQ(hint(evens), "Max 3");
}

TEST(PureBundle, EqualityUsesTheHintsAndOrderingDoesNot) {
  auto sized = [](Int h, std::vector<int> xs) { return B::unsafeFromList(exact(h), std::move(xs)); };
  // Different exact hints decide without pulling: the streams would raise.
  EXPECT_FALSE(B::eq(B::sized(failingAfter(0), exact(3)), B::sized(failingAfter(0), exact(4))));
  // Exactly 3 elements cannot equal at most 2, so this too is settled without a pull.
  EXPECT_FALSE(B::eq(B::sized(failingAfter(0), exact(3)), B::sized(failingAfter(0), atMost(2))));
  EXPECT_FALSE(B::eq(B::sized(failingAfter(0), atMost(5)), B::sized(failingAfter(0), exact(6))));
  // At most 6 and exactly 5 can agree, so the elements decide.
  EXPECT_TRUE(B::eq(B::unsafeFromList(atMost(6), std::vector<int>{1}), sized(5, {1})));
  EXPECT_TRUE(B::fromList(std::vector<int>{1, 2}) == B::filter([](int) { return true; }, B::fromListN(2, std::vector<int>{1, 2})));
  // The first elements settle it: 1 is below 2, although the left list is the longer one.
  EXPECT_EQ(B::cmp(sized(3, {1, 9}), sized(4, {2})), Data::Ord::LT);
  EXPECT_TRUE(B::fromList(std::vector<int>{1}) < B::fromList(std::vector<int>{1, 0}));
  EXPECT_EQ(B::cmp(B::fromList(std::vector<int>{1, 0}), B::fromList(std::vector<int>{1})), Data::Ord::GT);
  EXPECT_EQ(B::cmp(B::empty<int>(), B::empty<int>()), Data::Ord::EQ);
  auto a = B::fromList(std::vector<int>{1});
  auto b = B::fromList(std::vector<int>{1});
  // On a tie max returns its second argument and min its first, both by reference, so the operands
  // are named variables that outlive the call.
  EXPECT_EQ(&B::max(a, b), &b);
  EXPECT_EQ(&B::min(a, b), &a);
  // The relation gets the first bundle's element first.
  std::vector<std::pair<int, int>> calls;
  B::eqBy([&](int x, int y) { calls.emplace_back(x, y); return true; }, B::fromList(std::vector<int>{1}), B::fromList(std::vector<int>{2}));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST(PureBundle, MonadicCombinatorsInTheCallersMonad) {
  using Data::Maybe::Maybe;
  auto xs = B::fromList(std::vector<int>{1, 2, 3});
  EXPECT_EQ(hint(B::filterM<Maybe>([](int) { return std::optional(true); }, B::unsafeFromList(exact(4), std::vector<int>{1}))),
            "Max 4");
  EXPECT_EQ(hint(B::zipWithM<Id>([](int a, int b) { return a + b; }, B::unsafeFromList(exact(3), std::vector<int>{1, 2, 3}),
                                 B::unsafeFromList(exact(5), std::vector<int>{1, 2, 3, 4, 5}))),
            "Exact 3");
  std::vector<std::string> calls;
  auto r = B::foldM<Maybe>(
      [&](int a, int x) {
        calls.push_back(std::to_string(a) + "," + std::to_string(x));
        return std::optional(a + x);
      },
      0, xs);
  EXPECT_EQ(r, std::optional(6));
  EXPECT_EQ(calls, (std::vector<std::string>{"0,1", "1,2", "3,3"}));
  // One element is its own result; the throwing function is not called.
  EXPECT_EQ(B::fold1M<Maybe>([](int, int) -> std::optional<int> { throw Boom(); }, B::fromList(std::vector<int>{7})),
            std::optional(7));
  int runs = 0;
  auto mapped = B::mapM<Id>([&](int x) { ++runs; return x * 2; }, xs);
  std::vector<int> chunkLens;
  auto state = mapped.sChunks.init;
  for (;;) {
    auto st = mapped.sChunks.step(std::move(state));
    if (st.isDone()) break;
    // Reading just the chunk lengths still runs the function once per element, and each element
    // forms a chunk of length 1.
    if (st.isYield()) chunkLens.push_back(int(force(st.element()).length));
    state = std::move(st.state());
  }
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(chunkLens, (std::vector<int>{1, 1, 1}));
  // The fold adds 1, then gets nothing at 2, which makes the whole result nothing.
  EXPECT_EQ(B::foldM<Maybe>([](int a, int x) { return x == 2 ? std::nullopt : std::optional(a + x); }, 0, xs), std::nullopt);
}

}  // namespace
