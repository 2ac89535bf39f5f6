// The boxed mutable-array operations: their checks and texts, what they
// allocate, and the traversals, folds and conversions.
#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Mutable.hpp>

#include "BoxedProbe.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace tarnik;

namespace {

namespace RM = Data::Raduda::Mutable;
namespace MB = Data::Raduda::Generic::Mutable::Base;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using namespace boxedprobe;
using Ints = std::vector<int>;

TEST(BoxedMutableOps, ChecksReportTheGenericSites) {
  // The cases share these two arrays by reference, which works because they outlive the loop and a
  // failing operation leaves them as they were.
  auto five = mutableOf({1, 2, 3, 4, 5});
  auto none = RM::new_<ST, int>(0);
  struct Case {
    const char* name;
    std::function<void()> run;
    std::string text;
  };
  // Slice texts list start, length and size: tail of an empty array asks for (1,-1,0), and (3,3,5)
  // fails because 3 + 3 exceeds 5. Index texts list the index and the size. Where two checks could
  // fail, the order matters: swap with 7 and 8 names 7. The overlapping slices of lengths 2 and 3
  // make copy report the overlap before the mismatch, while move accepts overlap and so reports
  // the lengths.
  for (const Case& c : std::vector<Case>{
           {"tail of empty", [&] { RM::tail(none); }, mutableSite + "378 (slice): invalid slice (1,-1,0)"},
           {"init of empty", [&] { RM::init(none); }, mutableSite + "378 (slice): invalid slice (0,-1,0)"},
           {"slice", [&] { RM::slice(3, 3, five); }, mutableSite + "378 (slice): invalid slice (3,3,5)"},
           {"new -1", [] { RM::new_<ST, int>(-1); }, mutableSite + "466 (new): negative length -1"},
           {"grow -1", [&] { RM::grow<ST>(five, -1); }, mutableSite + "544 (grow): negative length -1"},
           {"read 5", [&] { RM::read<ST>(five, 5); }, mutableSite + "642 (read): index out of bounds (5,5)"},
           {"read -1", [&] { RM::read<ST>(five, -1); }, mutableSite + "642 (read): index out of bounds (-1,5)"},
           {"write", [&] { RM::write<ST>(five, 9, 0); }, mutableSite + "648 (write): index out of bounds (9,5)"},
           {"modify", [&] { RM::modify<ST>(five, [](int x) { return x; }, 5); },
            mutableSite + "654 (modify): index out of bounds (5,5)"},
           {"modifyM", [&] { RM::modifyM<ST>(five, [](int x) { return x; }, -2); },
            mutableSite + "662 (modifyM): index out of bounds (-2,5)"},
           {"swap reports i first", [&] { RM::swap<ST>(five, 7, 8); }, mutableSite + "668 (swap): index out of bounds (7,5)"},
           {"swap j", [&] { RM::swap<ST>(five, 0, 8); }, mutableSite + "669 (swap): index out of bounds (8,5)"},
           {"exchange", [&] { RM::exchange<ST>(five, 5, 0); }, mutableSite + "675 (exchange): index out of bounds (5,5)"},
           {"copy overlapping, lengths differ",
            [&] { RM::copy<ST>(RM::slice(0, 2, five), RM::slice(1, 3, five)); }, mutableSite + "920 (copy): overlapping arrays"},
           {"copy lengths", [&] { RM::copy<ST>(RM::new_<ST, int>(2), RM::new_<ST, int>(3)); },
            mutableSite + "922 (copy): length mismatch"},
           {"move lengths", [&] { RM::move<ST>(RM::slice(0, 2, five), RM::slice(1, 3, five)); },
            mutableSite + "938 (move): length mismatch"},
       })
    EXPECT_EQ(failure(c.run), c.text) << c.name;
  // A failed check changes nothing.
  EXPECT_EQ(slotValues(five), (Ints{1, 2, 3, 4, 5}));
}

TEST(BoxedMutableOps, SlicesClampAndShareStorage) {
  // The window has offset 1 and size 4 inside six slots, so offsets below count from the storage
  // and not from v.
  auto v = RM::slice(1, 4, mutableOf({0, 1, 2, 3, 4, 5}));
  struct Case {
    const char* name;
    RM::MRaduda<int> w;
    Int offset, size;
  };
  // Counts outside the window are clamped instead of rejected: take -3 gives size 0 and take 10
  // gives all 4. Drop 10 moves the offset to the window's end, 1 + 4 = 5, with size 0. splitAt 1
  // gives the adjoining windows (1,1) and (2,3). unsafeTail of a one-element window is still valid
  // and leaves size 0 at offset 2.
  for (const Case& c : std::vector<Case>{{"take -3", RM::take(-3, v), 1, 0},
                                         {"take 10", RM::take(10, v), 1, 4},
                                         {"drop -2", RM::drop(-2, v), 1, 4},
                                         {"drop 10", RM::drop(10, v), 5, 0},
                                         {"splitAt 1 left", RM::splitAt(1, v).first, 1, 1},
                                         {"splitAt 1 right", RM::splitAt(1, v).second, 2, 3},
                                         {"init", RM::init(v), 1, 3},
                                         {"tail", RM::tail(v), 2, 3},
                                         {"unsafeTail of one", RM::unsafeTail(RM::slice(0, 1, v)), 2, 0}}) {
    EXPECT_EQ(c.w._offset, c.offset) << c.name;
    EXPECT_EQ(c.w._size, c.size) << c.name;
    // Equal begin pointers show that slicing copies nothing; a write through one window is visible
    // through the others that cover the slot.
    EXPECT_EQ(c.w._array.begin(), v._array.begin()) << c.name;
  }
  EXPECT_EQ(RM::length(v), 4);
  EXPECT_FALSE(RM::null(v));
}

TEST(BoxedMutableOps, AllocationsAndTheirElements) {
  // A negative count means an empty array here, whereas new_ and grow report a negative length as
  // an error.
  EXPECT_EQ((RM::replicate<ST, int>(-1, 3)._size), 0);
  int runs = 0;
  EXPECT_EQ((RM::replicateM<ST, int>(0, [&] { return ++runs; })._size), 0);
  EXPECT_EQ(runs, 0);
  // The action runs once per slot and its results are stored in run order, giving 1, 2, 3 and not
  // three copies of one result.
  auto r = RM::replicateM<ST, int>(3, [&] { return ++runs; });
  EXPECT_EQ(slotValues(r), (Ints{1, 2, 3}));
  EXPECT_EQ(r._array.size(), 3);

  // generate stores deferred applications: a failing f fails on demand only.
  auto g = RM::generate<ST, int>(3, [](Int) -> int { throw std::runtime_error("f"); });
  EXPECT_EQ(g._size, 3);
  // read succeeds and hands back the stored slot; the exception comes from forcing that slot.
  EXPECT_THROW((void)RM::read<ST>(g, 1).force(), std::runtime_error);
  EXPECT_EQ((RM::generate<ST, int>(0, [](Int i) { return int(i); })._size), 0);
  // In contrast to generate, generateM runs its function while the array is being built, in index
  // order, so the order is already complete before any element is read.
  std::vector<Int> order;
  auto gm = RM::generateM<ST, int>(3, [&](Int i) {
    order.push_back(i);
    return int(i) * 2;
  });
  EXPECT_EQ(order, (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(slotValues(gm), (Ints{0, 2, 4}));

  auto src = RM::slice(1, 2, mutableOf({7, 8, 9}));
  // The copy covers the window alone, which is why its offset is 0 although the source starts at
  // 1.
  auto c = RM::clone<ST>(src);
  EXPECT_EQ(c._offset, 0);
  EXPECT_EQ(slotValues(c), (Ints{8, 9}));
  // Growing by 0 still allocates a new array. The write to g0 would otherwise change the 8 in src.
  auto g0 = RM::grow<ST>(src, 0);
  RM::write<ST>(g0, 0, 1);
  EXPECT_EQ(slotValues(src), (Ints{8, 9}));
}

TEST(BoxedMutableOps, AccessCopyMoveAndPermutation) {
  auto v = mutableOf({1, 2, 3});
  // Starting from {1, 2, 3}: modify makes slot 0 ten, swap gives {10, 3, 2}, and exchange puts 5
  // in slot 2 and returns the 2 it replaced.
  RM::modify<ST>(v, [](int x) { return x * 10; }, 0);
  RM::swap<ST>(v, 1, 2);
  EXPECT_EQ(RM::exchange<ST>(v, 2, 5).force(), 2);
  EXPECT_EQ(slotValues(v), (Ints{10, 3, 5}));

  auto w = mutableOf({0, 1, 2, 3, 4});
  // The target comes first and overlaps the source by two slots. A plain front-to-back copy would
  // spread the first 0 and give {0, 0, 0, 0, 4}; move has to act as if the source were read in
  // full beforehand.
  RM::move<ST>(RM::slice(1, 3, w), RM::slice(0, 3, w));
  EXPECT_EQ(slotValues(w), (Ints{0, 0, 1, 2, 4}));
  auto t = RM::new_<ST, int>(2);
  RM::copy<ST>(t, RM::slice(3, 2, w));
  EXPECT_EQ(slotValues(t), (Ints{2, 4}));

  struct Case {
    Ints before;
    bool result;
    Ints after;
  };
  // From {1, 3, 2} the next order is {2, 1, 3}. The last order, {3, 2, 1}, returns false and stays
  // as it is, unlike std::next_permutation, which wraps round to the first.
  for (const Case& c : std::vector<Case>{{{}, false, {}},
                                         {{1}, false, {1}},
                                         {{1, 2, 3}, true, {1, 3, 2}},
                                         {{1, 3, 2}, true, {2, 1, 3}},
                                         {{3, 2, 1}, false, {3, 2, 1}}}) {
    auto p = mutableOf(c.before);
    EXPECT_EQ(RM::nextPermutation<ST>(p), c.result);
    EXPECT_EQ(slotValues(p), c.after);
  }
}

TEST(BoxedMutableFolds, ReadTheWindowAndLeaveElementsAlone) {
  // A window of slots 2..4 of ten; the others fail if they are ever read.
  auto whole = RM::new_<ST, int>(10);
  for (Int i = 2; i < 5; ++i) RM::write<ST>(whole, i, int(i));
  auto v = RM::slice(2, 3, whole);
  std::vector<int> seen;
  RM::mapM_<ST>([&](const auto& x) { seen.push_back(Data::Raduda::Fusion::Util::force(x)); }, v);
  EXPECT_EQ(seen, (Ints{2, 3, 4}));
  std::vector<Int> idx;
  // Positions passed to the function are relative to the window, so they start at 0 although the
  // window starts at slot 2.
  RM::imapM_<ST>([&](Int i, const auto&) { idx.push_back(i); }, v);
  EXPECT_EQ(idx, (std::vector<Int>{0, 1, 2}));

  // Subtraction is not associative, so it tells the folds apart: from the left ((0 - 2) - 3) - 4 =
  // -9.
  auto minus = [](int acc, int x) { return acc - x; };
  EXPECT_EQ(Data::Raduda::Fusion::Util::force(RM::foldl<ST>(minus, 0, v)), -9);
  EXPECT_EQ(RM::foldlPrime<ST>(minus, 0, v), -9);
  EXPECT_EQ(Data::Raduda::Fusion::Util::force(RM::foldr<ST>(minus, 0, v)), 3);  // 2 - (3 - (4 - 0))
  EXPECT_EQ(RM::foldrPrime<ST>(minus, 0, v), 3);
  // The digits record the direction: foldM appends 2, 3, 4 to give 234, while foldrM starts from
  // the right and gives 432.
  EXPECT_EQ(RM::foldM<ST>([](int acc, int x) { return acc * 10 + x; }, 0, v), 234);
  EXPECT_EQ(RM::foldrM<ST>([](int x, int acc) { return acc * 10 + x; }, 0, v), 432);
  // With window-relative positions the sum is 0*2 + 1*3 + 2*4 = 11.
  EXPECT_EQ(RM::ifoldlPrime<ST>([](Int acc, Int i, int x) { return acc + i * x; }, Int{0}, v), 11);

  // The lazy fold reads the slots when its action runs, and f only later.
  auto deferred = RM::foldl<ST>([](int acc, int x) { return acc + x; }, 0, v);
  // This write comes after the fold ran, so the total stays 2 + 3 + 4 = 9; a fold that read its
  // slots on demand would give 107.
  RM::write<ST>(v, 0, 100);
  EXPECT_EQ(Data::Raduda::Fusion::Util::force(deferred), 9);

  // A traversal sees what earlier steps wrote.
  auto w = mutableOf({1, 0, 0});
  // Step 0 writes 2 into slot 1, step 1 reads that 2 and writes 4 into slot 2. The guard keeps the
  // last step from writing at index 3, which is out of bounds.
  RM::imapM_<ST>([&](Int i, const auto& x) {
    if (i + 1 < 3) RM::write<ST>(w, i + 1, Data::Raduda::Fusion::Util::force(x) * 2);
  }, w);
  EXPECT_EQ(slotValues(w), (Ints{1, 2, 4}));

  // Uninitialised slots pass through a fold whose f ignores them.
  auto fresh = RM::new_<ST, int>(3);
  EXPECT_EQ(RM::foldlPrime<ST>([](int acc, const auto&) { return acc + 1; }, 0, fresh), 3);
}

TEST(BoxedMutableFolds, ConversionsCopyTheSlots) {
  auto whole = mutableOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // The resulting array has just the window's three slots and is indexed from 0, so a[0] is the
  // source's slot 2.
  auto a = RM::toMutableArray<ST>(RM::slice(2, 3, whole));
  ASSERT_EQ(a.size(), 3);
  EXPECT_EQ(a[0].force(), 2);
  EXPECT_EQ(a[2].force(), 4);
  auto four = RM::toMutableArray<ST>(RM::slice(0, 4, whole));
  auto back = RM::fromMutableArray<ST, int>(four);
  EXPECT_EQ(back._offset, 0);
  EXPECT_EQ(back._size, 4);
  // Writing through back must leave four unchanged, which shows that this direction copies too and
  // does not wrap the given array.
  RM::write<ST>(back, 0, 99);
  EXPECT_EQ(four[0].force(), 0);
}

}  // namespace
