/*
 * Checks reading, slicing and scanning of immutable arrays through the generic interface. An array
 * here is a shared store with an offset and a length, so many tests compare those three parts
 * directly to tell a view of the same storage from a new array. Elements that throw when forced
 * show which operations evaluate them. Checked operations are tested for their exact error text,
 * unchecked ones for their debug assertions.
 */
#include <Data/Raduda/Generic.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <gtest/gtest.h>

#include <Data/Maybe.hpp>
#include <functional>
#include <limits>

using namespace tarnik;

namespace {

namespace G = Data::Raduda::Generic;
namespace FU = Data::Raduda::Fusion::Util;
using namespace mtest;
using testsupport::errorOf;
using IV = VA<int>;
using SV = VA<int, Kind::Strict>;
using Data::Raduda::Fusion::Util::Deferred;
using Data::Maybe::Maybe;

// An array whose element i fails when evaluated.
IV withFailingAt(std::size_t bad, std::vector<int> xs) {
  // The cell at the bad position throws on force; the others hold plain values, so reading around
  // it works.
  std::vector<Deferred<int>> cells;
  for (std::size_t i = 0; i < xs.size(); ++i)
    cells.push_back(i == bad ? Deferred<int>::delay([]() -> int { throw Boom(); }) : Deferred<int>(xs[i]));
  auto s = std::make_shared<Store<int, Kind::Boxed>>();
  for (auto& c : cells) s->slots.emplace_back(c);
  return IV{s, 0, static_cast<Int>(xs.size())};
}

TEST(GenericAccess, LengthAndChecks) {
  EXPECT_TRUE(G::null(vec({})));
  EXPECT_FALSE(G::null(vec({1})));
  EXPECT_EQ(G::length(vec({1, 2, 3})), 3);
  auto v = vec({10, 20, 30});
  EXPECT_EQ(G::opBang(v, 2).force(), 30);
  EXPECT_EQ(G::head(v).force(), 10);
  EXPECT_EQ(G::last(v).force(), 30);
  // The monadic reads wrap a still deferred element, hence the extra force after the Maybe is
  // opened.
  EXPECT_EQ(G::indexM<Maybe>(v, 1)->force(), 20);
  EXPECT_EQ(G::headM<Maybe>(v)->force(), 10);
  EXPECT_EQ(G::lastM<Maybe>(v)->force(), 30);
  EXPECT_EQ(G::unsafeIndex(v, 1).force(), 20);
  EXPECT_EQ(G::unsafeHead(v).force(), 10);
  EXPECT_EQ(G::unsafeLast(vec({7})).force(), 7);
  EXPECT_EQ(G::unsafeIndexM<Maybe>(v, 2)->force(), 30);
  EXPECT_EQ(G::unsafeHeadM<Maybe>(v)->force(), 10);
  EXPECT_EQ(G::unsafeLastM<Maybe>(v)->force(), 30);
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  const Int minInt = std::numeric_limits<Int>::min();
  // The texts show which check is reached. head and last report through (!), with index 0 and
  // length - 1, so last on an empty array names -1. The monadic forms report through indexM in the
  // same way.
  std::vector<Case> cases{
      {[&] { G::opBang(v, 3); }, genericSite + "257 ((!)): index out of bounds (3,3)"},
      {[&] { G::opBang(v, -1); }, genericSite + "257 ((!)): index out of bounds (-1,3)"},
      {[&] { G::opBang(v, minInt); }, genericSite + "257 ((!)): index out of bounds (-9223372036854775808,3)"},
      {[] { G::head(vec({})); }, genericSite + "257 ((!)): index out of bounds (0,0)"},
      {[] { G::last(vec({})); }, genericSite + "257 ((!)): index out of bounds (-1,0)"},
      {[] { G::headM<Maybe>(vec({})); }, genericSite + "342 (indexM): index out of bounds (0,0)"},
      {[] { G::lastM<Maybe>(vec({})); }, genericSite + "342 (indexM): index out of bounds (-1,0)"},
      {[&] { G::indexM<Maybe>(v, 3); }, genericSite + "342 (indexM): index out of bounds (3,3)"},
  };
  for (const auto& c : cases) {
    auto e = errorOf(c.call);
    EXPECT_EQ(e.text(), c.text);
  }
}

TEST(GenericAccess, PureReadsDoNotEvaluateTheElement) {
  auto v = withFailingAt(1, {1, 0, 3});
  // The read itself succeeds on the failing element; the error waits for the force.
  auto x = G::opBang(v, 1);
  EXPECT_THROW(x.force(), Boom);
  auto q = G::opBangQuery(v, 1);
  ASSERT_TRUE(q.has_value());
  EXPECT_THROW(q->force(), Boom);
  // Out of range on either side gives an empty result here instead of an error.
  EXPECT_FALSE(G::opBangQuery(v, 3).has_value());
  EXPECT_FALSE(G::opBangQuery(v, -1).has_value());
  EXPECT_EQ(G::opBangQuery(v, 2)->force(), 3);
  // On a strict array the read yields the value itself.
  SV s = freeze(fromValues<int, Kind::Strict>({4, 5}));
  EXPECT_EQ(G::opBang(s, 1), 5);
  // The optional read wraps its element in a Deferred even for a strict array, unlike the plain
  // read above.
  EXPECT_EQ(G::opBangQuery(s, 0)->force(), 4);
}

TEST(GenericSlicing, CheckedSlices) {
  auto v = vec({1, 2, 3});
  EXPECT_EQ(vals(G::slice(1, 2, v)), (std::vector<int>{2, 3}));
  // A start equal to the length is allowed as long as the slice is empty.
  EXPECT_EQ(G::slice(3, 0, v).len, 0);
  EXPECT_EQ(G::slice(0, 0, vec({})).len, 0);
  EXPECT_EQ(vals(G::init(v)), (std::vector<int>{1, 2}));
  EXPECT_EQ(vals(G::tail(v)), (std::vector<int>{2, 3}));
  EXPECT_EQ(G::init(vec({1})).len, 0);
  // The tail of one element is an empty view that starts past it, at offset 1.
  EXPECT_EQ(G::tail(vec({1})).off, 1);
  struct Case {
    Int i, m;
    std::string pair;
  };
  // (5,0,3) fails although it asks for no elements, because its start lies beyond the end.
  for (const Case& c : std::vector<Case>{{5, 0, "(5,0,3)"}, {-1, 1, "(-1,1,3)"}, {1, -1, "(1,-1,3)"}, {2, 2, "(2,2,3)"}})
    EXPECT_EQ(errorOf([&] { G::slice(c.i, c.m, v); }).text(), genericSite + "408 (slice): invalid slice " + c.pair);
  // init asks for length - 1 elements from 0, and tail for length - 1 from 1, so an empty array
  // leads to a slice length of -1.
  EXPECT_EQ(errorOf([] { G::init(vec({})); }).text(), genericSite + "408 (slice): invalid slice (0,-1,0)");
  EXPECT_EQ(errorOf([] { G::tail(vec({})); }).text(), genericSite + "408 (slice): invalid slice (1,-1,0)");
}

TEST(GenericSlicing, ClampedCountsShareStorage) {
  auto v = vec({1, 2, 3, 4, 5});
  struct Case {
    Int k;
    Int takeOff, takeLen, dropOff, dropLen;
  };
  // Counts are clamped to the range 0 to 5: 9 takes all five and leaves an empty view at offset 5,
  // while -1 acts like 0. splitAt must agree with take and drop for the same count.
  for (const Case& c : std::vector<Case>{{2, 0, 2, 2, 3}, {9, 0, 5, 5, 0}, {-1, 0, 0, 0, 5}, {0, 0, 0, 0, 5}, {5, 0, 5, 5, 0}}) {
    auto t = G::take(c.k, v);
    auto d = G::drop(c.k, v);
    auto [a, b] = G::splitAt(c.k, v);
    // Taking makes a view and copies no elements.
    EXPECT_EQ(t.store, v.store);
    EXPECT_EQ(std::pair(t.off, t.len), std::pair(c.takeOff, c.takeLen)) << c.k;
    EXPECT_EQ(std::pair(d.off, d.len), std::pair(c.dropOff, c.dropLen)) << c.k;
    EXPECT_EQ(std::pair(a.off, a.len), std::pair(c.takeOff, c.takeLen)) << c.k;
    EXPECT_EQ(std::pair(b.off, b.len), std::pair(c.dropOff, c.dropLen)) << c.k;
  }
  EXPECT_EQ(vals(G::unsafeSlice(1, 3, v)), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(vals(G::unsafeTake(2, v)), (std::vector<int>{1, 2}));
  EXPECT_EQ(vals(G::unsafeDrop(3, v)), (std::vector<int>{4, 5}));
  EXPECT_EQ(vals(G::unsafeInit(v)), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(vals(G::unsafeTail(v)), (std::vector<int>{2, 3, 4, 5}));
}

TEST(GenericSlicing, UnconsAndUnsnoc) {
  EXPECT_FALSE(G::uncons(vec({})).has_value());
  EXPECT_FALSE(G::unsnoc(vec({})).has_value());
  auto u = G::uncons(vec({7}));
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->first.force(), 7);
  // The rest keeps its place in the original storage: offset 1, length 0.
  EXPECT_EQ(std::pair(u->second.off, u->second.len), std::pair(Int{1}, Int{0}));
  auto s = G::unsnoc(vec({7}));
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->second.force(), 7);
  EXPECT_EQ(std::pair(s->first.off, s->first.len), std::pair(Int{0}, Int{0}));
  auto w = withFailingAt(0, {0, 2});
  auto f = G::uncons(w);
  // Splitting off a failing head does not evaluate it, and the rest stays readable.
  EXPECT_THROW(f->first.force(), Boom);
  EXPECT_EQ(vals(f->second), (std::vector<int>{2}));
}

TEST(GenericSlicing, ScansStopAtTheSplit) {
  auto v = vec({1, 2, 3, 4});
  auto small = [](int x) { return x < 3; };
  auto d = G::dropWhile(small, v);
  // 1 and 2 satisfy the predicate and 3 does not, leaving two elements from offset 2.
  EXPECT_EQ(std::pair(d.off, d.len), std::pair(Int{2}, Int{2}));
  auto [a, b] = G::span(small, v);
  EXPECT_EQ(vals(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(vals(b), (std::vector<int>{3, 4}));
  // break_ splits at the first element that satisfies the predicate, the reverse of span.
  auto [c, e] = G::break_([](int x) { return x == 2; }, v);
  EXPECT_EQ(vals(c), (std::vector<int>{1}));
  EXPECT_EQ(vals(e), (std::vector<int>{2, 3, 4}));
  // Failing on element 0: slice (0, n) after, (0, 0) before.
  auto d0 = G::dropWhile([](int) { return false; }, v);
  EXPECT_EQ(std::pair(d0.off, d0.len), std::pair(Int{0}, Int{4}));
  auto [s0, s1] = G::span([](int) { return false; }, v);
  EXPECT_EQ(std::pair(s0.len, s1.len), std::pair(Int{0}, Int{4}));
  // No split: a new empty array, and v itself in the pairs.
  auto all = [](int) { return true; };
  auto none = G::dropWhile(all, v);
  EXPECT_EQ(none.len, 0);
  // With all elements dropped the result does not point into v's storage, so dropping everything
  // does not yield a view at offset 4.
  EXPECT_NE(none.store, v.store);
  EXPECT_NE(G::dropWhile(all, vec({})).store, nullptr);
  auto [w, rest] = G::span(all, v);
  // The first part shares v's storage and keeps its full length.
  EXPECT_EQ(w.store, v.store);
  EXPECT_EQ(w.len, 4);
  EXPECT_EQ(rest.len, 0);
  EXPECT_NE(rest.store, v.store);
  auto [bw, brest] = G::break_([](int) { return false; }, v);
  EXPECT_EQ(bw.len, 4);
  EXPECT_NE(brest.store, v.store);
  // The element after the one that stops the scan is never tested.
  auto u = withFailingAt(2, {1, 5, 0});
  // 5 stops the scan at index 1; testing index 2 would throw Boom.
  EXPECT_EQ(G::dropWhile(small, u).off, 1);
  EXPECT_EQ(G::span(small, u).first.len, 1);
}

#ifndef NDEBUG
// Debug builds assert what the unchecked operations leave to their callers.
TEST(GenericAccessDeathTest, UncheckedOperationsAssertInDebugBuilds) {
  // EXPECT_DEATH runs its statement in a child process and matches the text against that process's
  // error output, so the test itself survives the failed assertions.
  auto v = vec({1, 2, 3});
  EXPECT_DEATH(G::unsafeIndex(v, 3), "unsafeIndex");
  EXPECT_DEATH(G::unsafeHead(vec({})), "unsafeHead");
  // Two elements from index 2 would reach 4 in an array of three.
  EXPECT_DEATH(G::unsafeSlice(2, 2, v), "unsafeSlice");
  EXPECT_DEATH(G::unsafeTail(vec({})), "unsafeTail");
  // Index 0 is valid and 3 is one past the end, so a single bad entry is enough to trip the
  // assertion.
  EXPECT_DEATH(G::unsafeBackpermute(v, freeze(fromValues<Int>({0, 3}))), "unsafeBackpermute");
  EXPECT_DEATH(G::unsafeUpdate_(v, freeze(fromValues<Int>({-1})), vec({0})), "unsafe update");
}
#endif

}  // namespace
