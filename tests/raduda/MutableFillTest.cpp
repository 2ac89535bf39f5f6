/*
 * Checks how streams and bundles are written into mutable arrays: element by element, backwards,
 * in whole chunks, in place over their own source, and through the composable recipes of the New
 * module. The size hint of a bundle chooses the path. With an upper bound the buffer is allocated
 * once at that size, and without one it starts empty and grows as elements arrive. The shared log
 * tells the two apart by their allocations and initialisations. A hint that promises too little
 * must end in an internal error and not in a write past the buffer, which one table of cases
 * covers for the different fills.
 */
#include <Data/Raduda/Fusion/Bundle.hpp>
#include <Data/Raduda/Generic/Mutable.hpp>
#include <Data/Raduda/Generic/New.hpp>

#include "../support/Errors.hpp"
#include "MutableTesting.hpp"

#include <gtest/gtest.h>

using namespace tarnik;

namespace {

namespace GM = Data::Raduda::Generic::Mutable;
namespace GN = Data::Raduda::Generic::New;
namespace B = Data::Raduda::Fusion::Bundle;
namespace S = Data::Raduda::Fusion::Stream::Monadic;
namespace SZ = Data::Raduda::Fusion::Bundle::Size;
using namespace mtest;
using testsupport::errorOf;
using IA = MA<int>;
using IV = VA<int>;
using SizeHint = SZ::Size;
using Data::Raduda::Fusion::Util::Deferred;
using Data::Raduda::Fusion::Util::Id;

// Wraps a site in the banner used for internal errors. The site begins with the number that
// follows the module path, then gives the operation in parentheses and the failed index with its
// limit.
std::string internal(const std::string& site) {
  return "*** Internal error in package raduda ***\n*** Please submit a bug report at https://tarnik.dev/issues\n"
         "./Data/Raduda/Generic/Mutable:" +
         site + "\n";
}


// Yields 1 to n, so the element at index i is i + 1, and nothing when n is 0.
std::vector<int> iota(int n) {
  std::vector<int> xs;
  for (int i = 1; i <= n; ++i) xs.push_back(i);
  return xs;
}

TEST(MutableFill, ElementFillWithoutABoundDoublesFromEmpty) {
  resetLog();
  auto v = GM::unstream<ST, IA>(B::fromList(iota(5)));
  EXPECT_EQ(values(v), iota(5));
  // The buffer starts with no slots and grows only when an element finds it full: the fifth
  // element forces the step from 4 to 8.
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 1, 2, 4, 8}));
  // Each growth initialises its new tail before the write that caused it.
  EXPECT_EQ(log().inits, (std::vector<std::pair<Int, Int>>{{0, 1}, {1, 1}, {2, 2}, {4, 4}}));
  // The growths to 1, 2, 4 and 8 copy 0, 1, 2 and 4 elements, which makes the 7.
  EXPECT_EQ(log().writes, 5 + 7);  // the elements, plus the copies into grown buffers
  resetLog();
  EXPECT_EQ((GM::unstream<ST, IA>(B::fromList(std::vector<int>{})).len), 0);
  // Even an empty stream allocates its empty starting buffer.
  EXPECT_EQ(log().allocs, (std::vector<Int>{0}));
}

TEST(MutableFill, ElementFillWithABoundAllocatesOnce) {
  resetLog();
  auto v = GM::unstream<ST, IA>(B::unsafeFromList(exact(3), iota(3)));
  EXPECT_EQ(values(v), iota(3));
  EXPECT_EQ(log().allocs, (std::vector<Int>{3}));
  // Initialising would be wasted work here, because the result exposes only slots that were
  // written.
  EXPECT_TRUE(log().inits.empty());
  resetLog();
  auto w = GM::unstream<ST, IA>(B::unsafeFromList(atMost(10), iota(4)));
  EXPECT_EQ(values(w), iota(4));
  // The result is a view of 4 elements on a buffer that keeps its 10 slots; it is not shrunk to
  // fit.
  EXPECT_EQ(w.store->slots.size(), 10u);
  EXPECT_EQ(log().allocs, (std::vector<Int>{10}));
  EXPECT_TRUE(log().inits.empty());
  // Skips write nothing.
  auto f = GM::unstream<ST, IA>(B::filter([](int x) { return x % 2 == 0; }, B::fromListN(6, iota(6))));
  EXPECT_EQ(values(f), (std::vector<int>{2, 4, 6}));
}

TEST(MutableFill, BackwardFills) {
  resetLog();
  auto v = GM::unstreamR<ST, IA>(B::fromList(iota(3)));
  EXPECT_EQ(values(v), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 1, 2, 4}));
  // Elements are placed from the back and growth adds room at the front. In the final buffer of 4
  // they occupy slots 3, 2 and 1, so the view starts at offset 1.
  EXPECT_EQ(v.off, 1);
  resetLog();
  auto w = GM::unstreamR<ST, IA>(B::unsafeFromList(exact(3), iota(3)));
  EXPECT_EQ(values(w), (std::vector<int>{3, 2, 1}));
  // With an exact size the fill starts at the last slot and moves down, so no element is moved
  // afterwards.
  EXPECT_EQ(log().events, (std::vector<std::string>{"new 3", "write 2", "write 1", "write 0"}));
}

TEST(MutableFill, AppendAndPrependOneElement) {
  auto v = fromValues<int>({1, 2, 3, 4});
  // Index 2 lies inside the array, so the element is overwritten in place and the same storage
  // comes back.
  auto same = GM::unsafeAppend1<ST>(v, 2, 9);
  EXPECT_EQ(same.store, v.store);
  resetLog();
  // An index equal to the length is the signal to grow. The length doubles from 4 to 8, the new
  // half is initialised, and then 5 is written to slot 4.
  auto grown = GM::unsafeAppend1<ST>(v, 4, 5);
  EXPECT_EQ(grown.len, 8);
  EXPECT_EQ(log().inits, (std::vector<std::pair<Int, Int>>{{4, 4}}));
  EXPECT_EQ(GM::read<ST>(grown, 4).force(), 5);
  EXPECT_EQ(GM::unsafeAppend1<ST>(GM::new_<ST, IA>(0), 0, 1).len, 1);

  auto p = fromValues<int>({1, 2, 3});
  // The index passed in is one past the slot to fill: given 2, the element goes to slot 1, and 1
  // is returned as the start of the used part.
  auto [a, i] = GM::unsafePrepend1<ST>(p, 2, 7);
  EXPECT_EQ(a.store, p.store);
  EXPECT_EQ(i, 1);
  resetLog();
  // At index 0 there is no room in front, so three slots are added there. The old elements move to
  // 3, 4 and 5, the new one goes to slot 2, and 2 is returned.
  auto [b, j] = GM::unsafePrepend1<ST>(p, 0, 8);
  EXPECT_EQ(j, 2);
  EXPECT_EQ(values(b), (std::vector<int>{0, 0, 8, 1, 7, 3}));
  EXPECT_EQ(log().inits, (std::vector<std::pair<Int, Int>>{{0, 3}}));
}

TEST(MutableFill, FillStreamAndTransformInPlace) {
  auto v = fromValues<int>({0, 0, 0, 0, 0});
  // The result is the written prefix of v, not a new array, and the slots after it keep their
  // zeros.
  auto w = GM::fill<ST>(v, S::fromList<Id>(std::vector<int>{7, 8, 9}));
  EXPECT_EQ(values(w), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(values(v), (std::vector<int>{7, 8, 9, 0, 0}));
  // Filling from the back puts 1 in slot 4 and 2 in slot 3, so the view starts at 3 and reads 2,
  // 1.
  auto r = GM::fillR<ST>(v, S::fromList<Id>(std::vector<int>{1, 2}));
  EXPECT_EQ(values(r), (std::vector<int>{2, 1}));
  EXPECT_EQ(r.off, 3);

  std::vector<int> seen;
  auto ms = GM::mstreamR<ST>(fromValues<int>({1, 2, 3}));
  S::mapM_([&](int x) { seen.push_back(x); return Data::Unit::unit; }, ms);
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));

  // A filter never yields more elements than it has taken, so the writes cannot overtake the reads
  // when both use the same array.
  auto evens = [](auto s) { return S::filter([](int x) { return x % 2 == 0; }, std::move(s)); };
  auto t = fromValues<int>({1, 2, 3, 4});
  EXPECT_EQ(values(GM::transform<ST>(evens, t)), (std::vector<int>{2, 4}));
  // Only the first two slots were rewritten; 3 and 4 are leftovers behind the returned view.
  EXPECT_EQ(values(t), (std::vector<int>{2, 4, 3, 4}));
  auto u = fromValues<int>({1, 2, 3, 4});
  auto ur = GM::transformR<ST>(evens, u);
  EXPECT_EQ(values(ur), (std::vector<int>{2, 4}));
  // From the back, 4 lands in slot 3 and 2 in slot 2, so here the leftovers are in front.
  EXPECT_EQ(values(u), (std::vector<int>{1, 2, 2, 4}));
  auto same = fromValues<int>({5, 6});
  EXPECT_EQ(values(GM::transform<ST>([](auto s) { return s; }, same)), (std::vector<int>{5, 6}));
}

TEST(MutableFill, ChunkFillGrowsToFitLargeChunks) {
  auto arr = [](int n) { return freeze(fromValues<int>(iota(n))); };
  resetLog();
  // Replacing the hint with an unknown size forces the growing path even though the chunk lengths
  // are available.
  auto b = B::sized(B::fromRadudas(std::vector<IV>{arr(10), arr(3), arr(30)}), unknown());
  auto v = GM::vunstream<ST, IV>(b);
  EXPECT_EQ(v.len, 43);
  // A growth takes the larger of the doubled size and what the chunk needs. The chunk of 3 needs
  // 13 and gets 20; the chunk of 30 needs 13 + 30 = 43, more than 40.
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 10, 20, 43}));
  EXPECT_TRUE(log().inits.empty());
  EXPECT_EQ(values(GM::drop(10, v)), (std::vector<int>{1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                     19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
  resetLog();
  auto one = GM::vunstream<ST, IV>(B::fromList(iota(5)));
  EXPECT_EQ(values(one), iota(5));
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 1, 2, 4, 8}));
  // Unlike the element fill, the chunk fill leaves new slots uninitialised when it grows.
  EXPECT_TRUE(log().inits.empty());
  resetLog();
  auto bounded = GM::vunstream<ST, IV>(B::sized(B::fromList(iota(3)), atMost(5)));
  EXPECT_EQ(values(bounded), iota(3));
  EXPECT_EQ(log().allocs, (std::vector<Int>{5}));
  resetLog();
  auto empties = GM::vunstream<ST, IV>(B::sized(B::fromRadudas(std::vector<IV>{arr(0), arr(0)}), unknown()));
  EXPECT_EQ(empties.len, 0);
  // Empty chunks need no room, so the buffer never grows.
  EXPECT_EQ(empties.store->slots.size(), 0u);
  // A bundle made from one array is filled through its block chunk.
  resetLog();
  auto whole = GM::vunstream<ST, IV>(B::fromRaduda(arr(4)));
  EXPECT_EQ(values(whole), iota(4));
  EXPECT_EQ(log().allocs, (std::vector<Int>{4}));
}

TEST(MutableFill, LyingHintsRaiseTheInternalErrorInsteadOfWriting) {
  struct Case {
    std::function<void()> f;
    std::string site;
  };
  // Element fills report the index they were about to write, while chunk fills report the end
  // position of the chunk, hence (4,3) for a fourth element. The cons case of transform fails with
  // (0,0) although the array has two slots, because the extra element arrives before any source
  // element has been read and freed its slot.
  std::vector<Case> cases{
      {[] { GM::unstream<ST, IA>(B::unsafeFromList(exact(2), iota(3))); }, "1005 (unstream): index out of bounds (2,2)"},
      {[] { GM::munstream<ST, IA>(B::unsafeFromList(atMost(0), iota(1))); }, "1005 (munstream): index out of bounds (0,0)"},
      {[] { GM::unstreamR<ST, IA>(B::unsafeFromList(exact(2), iota(3))); }, "1006 (unstreamR): index out of bounds (2,2)"},
      {[] { GM::vunstream<ST, IV>(B::sized(B::fromList(iota(5)), atMost(3))); }, "1011 (vunstream): index out of bounds (4,3)"},
      {[] { GM::vunstream<ST, IV>(B::sized(B::fromRaduda(freeze(fromValues<int>(iota(4)))), exact(3))); },
       "1011 (vunstream): index out of bounds (4,3)"},
      {[] { GM::fill<ST>(fromValues<int>({0}), S::fromList<Id>(iota(2))); }, "1003 (fill): index out of bounds (1,1)"},
      {[] { GM::fillR<ST>(fromValues<int>({0}), S::fromList<Id>(iota(2))); }, "1004 (fillR): index out of bounds (1,1)"},
      {[] { GM::transform<ST>([](auto s) { return S::cons(9, std::move(s)); }, fromValues<int>({1, 2})); },
       "1007 (transform): index out of bounds (0,0)"},
      {[] { GM::transformR<ST>([](auto s) { return S::snoc(std::move(s), 9); }, fromValues<int>({1, 2})); },
       "1008 (transformR): index out of bounds (2,2)"},
      {[] { GM::unsafeAppend1<ST>(fromValues<int>({1}), 3, 0); }, "1009 (unsafeAppend1): index out of bounds (3,1)"},
      {[] { GM::unsafePrepend1<ST>(fromValues<int>({1}), -1, 0); }, "1010 (unsafePrepend1): index out of bounds (-1,1)"},
      {[] { GM::unstablePartitionBundle<ST, IA>([](int) { return true; }, B::unsafeFromList(exact(2), iota(3))); },
       "1012 (unstablePartitionBundle): index out of bounds (2,2)"},
      {[] { GM::partitionBundle<ST, IA>([](int x) { return x > 1; }, B::unsafeFromList(atMost(2), iota(3))); },
       "1013 (partitionBundle): index out of bounds (2,2)"},
      {[] {
         GM::partitionWithBundle<ST, IA, IA>([](int x) { return Data::Either::Either<int, int>(Data::Either::Left<int>{x}); },
                                             B::unsafeFromList(exact(1), iota(2)));
       },
       "1014 (partitionWithBundle): index out of bounds (1,1)"},
      {[] {
         GN::run(GN::transform([](auto s) { return S::cons(9, std::move(s)); }, [](SizeHint h) { return h; },
                               GN::unstream<IV>(B::fromList(iota(2)))));
       },
       "1007 (transform): index out of bounds (0,0)"},
  };
  for (const auto& c : cases) EXPECT_EQ(errText(c.f), internal(c.site));
}

TEST(MutableFill, ChunkPositionsAreAddedWithCheckedArithmetic) {
  auto big = std::numeric_limits<Int>::max();
  // The test array refuses requests above 2^40 slots with length_error before reserving memory, so
  // a claimed bound of this size fails quickly.
  auto b = B::sized(B::opPlusPlus(B::replicate(big, 1), B::replicate(2, 1)), atMost(big));
  // The first chunk does not fit the test representation; a lying second one
  // must not wrap the position.
  EXPECT_THROW((GM::vunstream<ST, IV>(b)), std::length_error);
}

TEST(MutableNew, BuildersComposeInPlace) {
  // This is a recipe, not an array: it performs its fill each time it is run, which is why it can
  // be reused below.
  auto p = GN::unstream<IV>(B::fromList(iota(5)));
  resetLog();
  auto v = GN::run(GN::take(3, GN::drop(1, p)));
  EXPECT_EQ(values(v), (std::vector<int>{2, 3, 4}));
  // These are the allocations of the fill alone. drop and take only narrow the view of the
  // finished buffer.
  EXPECT_EQ(log().allocs, (std::vector<Int>{0, 1, 2, 4, 8}));
  // Running twice makes two arrays.
  EXPECT_NE(GN::run(p).store, GN::run(p).store);
  EXPECT_EQ(values(GN::run(GN::unstreamR<IV>(B::fromList(iota(3))))), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(GN::run(GN::take(-1, p)).len, 0);
  // The count is clamped to the length, leaving an empty view at offset 5.
  EXPECT_EQ(GN::run(GN::drop(9, p)).off, 5);
  EXPECT_EQ(errText([&] { GN::run(GN::init(GN::unstream<IV>(B::fromList(std::vector<int>{})))); }),
            "./Data/Raduda/Generic/Mutable:378 (slice): invalid slice (0,-1,0)");
  EXPECT_EQ(errText([&] { GN::run(GN::slice(5, 1, p)); }), "./Data/Raduda/Generic/Mutable:378 (slice): invalid slice (5,1,5)");
  EXPECT_EQ(GN::run(GN::slice(5, 0, p)).len, 0);
  auto evens = [](auto s) { return S::filter([](int x) { return x % 2 == 0; }, std::move(s)); };
  // The second function maps the size hint; identity is enough here because filtering cannot
  // exceed the old bound.
  EXPECT_EQ(values(GN::run(GN::transform(evens, [](SizeHint h) { return h; }, p))), (std::vector<int>{2, 4}));
  EXPECT_EQ(values(GN::run(GN::transformR([](auto s) { return s; }, [](SizeHint h) { return h; }, p))), iota(5));
  // The write goes to the array made by this run, so p is unaffected: the later use of p still
  // starts with 1.
  auto m = GN::modify([](const IA& a) { GM::write<ST>(a, 0, 10); }, p);
  EXPECT_EQ(values(GN::run(m))[0], 10);
  EXPECT_EQ(values(GN::runPrim<ST>(GN::modifyWithBundle(
                [](const IA& a, const auto& bb) { GM::update<ST>(a, bb); }, p,
                B::fromList(std::vector<std::pair<Int, int>>{{1, 0}})))),
            (std::vector<int>{1, 0, 3, 4, 5}));
}

}  // namespace
