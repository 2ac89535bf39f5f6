// The boxed representation: the mutable and immutable windows, their
// interface operations, the uninitialised element, and the list fill.
#include <Control/Monad/ST.hpp>
#include <Data/List.hpp>
#include <Data/Raduda.hpp>
#include <Data/Raduda/Mutable.hpp>

#include "../support/Errors.hpp"
#include "BoxedProbe.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace tarnik;

namespace {

namespace R = Data::Raduda;
namespace RM = Data::Raduda::Mutable;
namespace MB = Data::Raduda::Generic::Mutable::Base;
namespace GB = Data::Raduda::Generic::Base;
namespace A = Data::Primitive::Array;
using ST = Control::Monad::ST::ST;
using Int = std::int64_t;
using namespace boxedprobe;
using Ints = std::vector<int>;

// The whole text is compared, not a part of it, so a changed word or quote mark in the message
// fails each test that calls isUninitialised.
const std::string uninitialisedText =
    "Data.Raduda.Mutable: uninitialised element. If you are trying to compact an array, use the "
    "'Data.Raduda.force' function to remove uninitialised elements from the underlying array.";

// Forces the slot and compares the text of the resulting failure. A slot that holds a value, or
// one that fails with some other message, does not count as uninitialised.
bool isUninitialised(const R::Slot<int>& s) { return failure([&] { (void)s.force(); }) == uninitialisedText; }

TEST(BoxedUninitialised, RaisesItsMessageOnEveryEvaluationOnly) {
  auto v = RM::new_<ST, int>(3);
  auto x = RM::read<ST>(v, 1);  // reading is harmless
  auto e = testsupport::errorOf([&] { (void)x.force(); });
  EXPECT_EQ(e.text(), uninitialisedText);
  ASSERT_EQ(e.callStack().size(), 1u);
  EXPECT_EQ(e.callStack()[0], (Control::Exception::SrcLoc{"error", "raduda-0.1.0-3f9c2a7e", "Data.Raduda.Mutable",
                                                          "./Data/Raduda/Mutable", 205, 17, 205, 22}));
  // Forcing the same slot a second time must raise again with the same text: a failed evaluation
  // leaves no value behind in the cell.
  EXPECT_EQ(failure([&] { (void)x.force(); }), uninitialisedText);
  // One constant per element type: every fresh slot shares its cell.
  EXPECT_TRUE(v._array[0].toLazy().sameCell(RM::uninitialised<int>().toLazy()));
}

TEST(BoxedMutable, NewReplicateAndSlices) {
  auto empty = RM::new_<ST, int>(0);
  EXPECT_EQ(empty._offset, 0);
  EXPECT_EQ(empty._size, 0);

  // Every slot of a replicated array shares the one reference.
  Probes p;
  // The probe counts evaluations of element 0. Four reads each force the value 9, yet the count
  // ends at 1, because the first force fills the cell that all four slots refer to.
  auto r = RM::replicate<ST, int>(4, p.element(0, 9));
  for (Int i = 0; i < 4; ++i) EXPECT_EQ(RM::read<ST>(r, i).force(), 9);
  EXPECT_EQ(p.count(0), 1);

  // Slice offsets add up: wide starts at storage slot 5, and narrow starts 2 further on, at slot
  // 7, with 3 elements. Writing narrow[0] therefore changes storage slot 7, which wide sees at
  // index 7 - 5 = 2.
  auto wide = MB::basicUnsafeSlice(5, 6, RM::new_<ST, int>(12));
  auto narrow = MB::basicUnsafeSlice(2, 3, wide);
  EXPECT_EQ(narrow._offset, 7);
  EXPECT_EQ(narrow._size, 3);
  EXPECT_TRUE(A::sameMutableArray(narrow._array, wide._array));
  RM::write<ST>(narrow, 0, 42);
  EXPECT_EQ(RM::read<ST>(wide, 2).force(), 42);
}

TEST(BoxedMutable, OverlapTestsOnlyTheOffsets) {
  auto v = RM::new_<ST, int>(12);
  auto w = RM::new_<ST, int>(12);
  auto at = [](const RM::MRaduda<int>& a, Int o, Int n) { return MB::basicUnsafeSlice(o, n, a); };
  struct Case {
    const char* name;
    RM::MRaduda<int> a, b;
    bool overlaps;
  };
  for (const Case& c : {
           Case{"different storage, same window", at(v, 2, 3), at(w, 2, 3), false},
           Case{"two empty windows at one offset", at(v, 5, 0), at(v, 5, 0), false},
           Case{"empty window inside another", at(v, 5, 0), at(v, 3, 7), true},
           Case{"an empty window inside the first", at(v, 3, 7), at(v, 5, 0), true},
           Case{"adjacent", at(v, 0, 3), at(v, 3, 3), false},
           Case{"b starts inside a", at(v, 0, 3), at(v, 2, 3), true},
           Case{"a starts inside b", at(v, 2, 3), at(v, 0, 3), true},
           Case{"equal", at(v, 1, 4), at(v, 1, 4), true},
       }) {
    // Both entry points are held to the same answer, so a change to the rule has to reach the two
    // of them.
    EXPECT_EQ(RM::overlaps(c.a, c.b), c.overlaps) << c.name;
    EXPECT_EQ(RM::basicOverlaps(c.a, c.b), c.overlaps) << c.name;
  }
}

TEST(BoxedMutable, SetAndClearFillTheWindowOnly) {
  for (Int n : {0, 1, 2, 5, 8, 9}) {
    // The window starts at slot 1 of a buffer two slots longer than itself, which leaves one guard
    // slot holding 1 on each side. For n = 2 the buffer reads 1, 7, 7, 1 after the set; a fill
    // that ran one slot too far would overwrite a guard.
    auto whole = mutableOf(Ints(size_t(n + 2), 1));
    auto v = MB::basicUnsafeSlice(1, n, whole);
    RM::set<ST>(v, 7);
    Ints expected(size_t(n + 2), 7);
    expected.front() = expected.back() = 1;
    EXPECT_EQ(slotValues(whole), expected) << n;
    RM::clear<ST>(v);
    // Clearing puts the uninitialised element back in the window, so each read succeeds and only
    // the force inside isUninitialised raises. The two guards are read again afterwards, as clear
    // must respect the window just as set does.
    for (Int i = 0; i < n; ++i) EXPECT_TRUE(isUninitialised(RM::read<ST>(v, i))) << n;
    EXPECT_EQ(RM::read<ST>(whole, 0).force(), 1);
    EXPECT_EQ(RM::read<ST>(whole, n + 1).force(), 1);
  }
}

// The move must act as if the source were read in full before the first write. For target 3,
// source 0 and five elements the result is 0,1,2,0,1,2,3,4,8,9. A plain ascending copy would read
// slots 3 and 4 after overwriting them and leave 0,1 in slots 6 and 7 instead of 3,4.
TEST(BoxedMutable, MoveEndsWithTheSourcesFormerElementsInEveryCase) {
  struct Case {
    Int target, source, n;
  };
  const Ints start{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (Case c : {Case{3, 0, 5},   // small overlap: a temporary of 2
                 Case{1, 0, 5},   // large overlap: a queue of 1
                 Case{2, 0, 7},   // queue of 2 that wraps around
                 Case{0, 2, 5},   // backward: ascending copy
                 Case{4, 4, 5},   // the same window
                 Case{1, 0, 2},   // two elements, overlapping
                 Case{5, 4, 1},   // one element
                 Case{0, 0, 0},   // nothing
                 Case{5, 0, 4}}) {  // same storage, disjoint
    // Each case gets a buffer of its own, so no case sees elements moved by an earlier one.
    auto v = mutableOf(start);
    RM::move<ST>(MB::basicUnsafeSlice(c.target, c.n, v), MB::basicUnsafeSlice(c.source, c.n, v));
    Ints expected = start;
    // The right side reads start, never expected, so the model itself cannot pick up an element it
    // has already replaced.
    for (Int i = 0; i < c.n; ++i) expected[size_t(c.target + i)] = start[size_t(c.source + i)];
    EXPECT_EQ(slotValues(v), expected) << c.target << " <- " << c.source << " x" << c.n;
  }
  // Between different storage.
  auto a = mutableOf({1, 2, 3, 4});
  auto b = mutableOf({5, 6, 7, 8});
  // With separate buffers, only slots 1 to 3 of a are written. Its first element lies outside the
  // target window and stays 1.
  RM::move<ST>(MB::basicUnsafeSlice(1, 3, a), MB::basicUnsafeSlice(0, 3, b));
  EXPECT_EQ(slotValues(a), (Ints{1, 5, 6, 7}));
}

TEST(BoxedMutable, GrowCopiesIntoNewStorage) {
  auto whole = mutableOf({0, 1, 2, 3, 4, 5, 6, 7});
  // The window covers 4, 5, 6 in a buffer of eight. Growing by 2 gives storage of exactly 3 + 2 =
  // 5 slots starting at offset 0, so neither the old offset nor the elements outside the window
  // come along.
  auto v = MB::basicUnsafeSlice(4, 3, whole);
  auto g = RM::grow<ST>(v, 2);
  EXPECT_EQ(g._offset, 0);
  EXPECT_EQ(g._size, 5);
  EXPECT_EQ(g._array.size(), 5);
  EXPECT_EQ(RM::read<ST>(g, 2).force(), 6);
  EXPECT_TRUE(isUninitialised(RM::read<ST>(g, 3)));
  EXPECT_TRUE(isUninitialised(RM::read<ST>(g, 4)));
  // Writing to the grown array and reading the old window back shows that the two no longer share
  // slots.
  RM::write<ST>(g, 0, 40);
  EXPECT_EQ(RM::read<ST>(v, 0).force(), 4);
}

TEST(BoxedImmutable, FreezeAndThawSwitchTheSameStorage) {
  auto whole = RM::new_<ST, int>(6);
  // An empty window at offset 4 shows that the offset survives freezing and thawing even when
  // there is no element to point at.
  auto empty = MB::basicUnsafeSlice(4, 0, whole);
  R::Raduda<int> frozen = R::basicUnsafeFreeze<ST>(empty);
  EXPECT_EQ(frozen.offset, 4);
  EXPECT_EQ(frozen.length, 0);
  auto thawed = R::basicUnsafeThaw<ST>(frozen);
  EXPECT_EQ(thawed._offset, 4);
  EXPECT_EQ(thawed._size, 0);
  EXPECT_EQ(thawed._array.begin(), whole._array.begin());

  Probes p;
  auto v = p.array(Ints{1, 2, 3});
  auto mv = R::basicUnsafeThaw<ST>(v);
  // Comparing cells rather than values proves that thawing passes on the same references, and it
  // does so without evaluating an element, which the probe total of 0 confirms.
  EXPECT_TRUE(RM::read<ST>(mv, 1).toLazy().sameCell(v.array[1].toLazy()));
  EXPECT_EQ(p.total(), 0);
}

TEST(BoxedImmutable, InterfaceReadsAndCopiesLeaveElementsAlone) {
  auto fresh = R::basicUnsafeFreeze<ST>(RM::new_<ST, int>(2));
  // Indexing through the box monad separates fetching a slot from evaluating it: the fetch
  // succeeds on an uninitialised slot, and the failure appears when unBox is forced.
  auto boxed = GB::basicUnsafeIndexM<Data::Raduda::Fusion::Util::BoxMonad>(fresh, 1);
  EXPECT_TRUE(isUninitialised(boxed.unBox));
  // The element passed here would raise if it were forced, so getting 5 back shows that elemseq
  // leaves it alone. The first argument is a null pointer, so only its type can matter.
  EXPECT_EQ(GB::elemseq(static_cast<const R::Raduda<int>*>(nullptr), RM::uninitialised<int>(), 5), 5);

  auto v = R::fromList(Ints{0, 1, 2, 3, 4, 5, 6, 7});
  // The inner slice starts at 2 and the outer one moves 1 further, giving offset 3 although the
  // length is 0.
  auto s = GB::basicUnsafeSlice(1, 0, GB::basicUnsafeSlice(2, 3, v));
  EXPECT_EQ(s.offset, 3);
  EXPECT_EQ(s.length, 0);

  auto target = RM::new_<ST, int>(2);
  GB::basicUnsafeCopy<ST>(target, GB::basicUnsafeSlice(5, 2, v));
  EXPECT_EQ(slotValues(target), (Ints{5, 6}));
}

TEST(BoxedImmutable, EmptyFoldFailuresNameTheirStreamOperation) {
  // These texts are the same ones that the folds on empty arrays raise, so the wording is shared
  // by several tests.
  EXPECT_EQ(failure([] { R::emptyFoldl1M(); }), "./Data/Raduda/Fusion/Stream/Monadic:929 (foldl1M): empty stream");
  EXPECT_EQ(failure([] { R::emptyFoldl1MPrime(); }),
            "./Data/Raduda/Fusion/Stream/Monadic:977 (foldl1M'): empty stream");
  EXPECT_EQ(failure([] { R::emptyFoldr1M(); }), "./Data/Raduda/Fusion/Stream/Monadic:1018 (foldr1M): empty stream");
}

// The buffer starts at one slot and doubles when full, and it is not trimmed at the end. Five
// elements go through capacities 1, 2, 4 and 8, so 8 slots hold a window of 5; nine elements need
// 16. An empty list allocates no slot.
TEST(BoxedListFill, DoublesFromOneAndKeepsTheBuffer) {
  struct Case {
    std::size_t n;
    Int capacity;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{5, 8}, Case{8, 8}, Case{9, 16}}) {
    Ints xs(c.n);
    for (std::size_t i = 0; i < c.n; ++i) xs[i] = int(i);
    auto v = R::fromList(xs);
    EXPECT_EQ(v.offset, 0);
    EXPECT_EQ(v.length, Int(c.n));
    EXPECT_EQ(v.array.size(), c.capacity) << c.n;
    EXPECT_EQ(values(v), xs);
  }
}

// Results built in storage larger than themselves: the slots past the
// window are the shared uninitialised element, as fresh slots are.
TEST(BoxedListFill, SpareStorageHoldsTheUninitialisedElement) {
  struct Case {
    const char* name;
    R::Raduda<int> v;
    Int length, capacity;
  };
  auto odd = [](int x) { return x % 2 != 0; };
  // Each k becomes k copies of itself, so 3, 1, 1 expands to 3, 3, 3, 1, 1: five elements, here in
  // a buffer of six.
  auto row = [](int k) { return R::replicate(k, k); };
  for (const Case& c : std::vector<Case>{{"list fill", R::fromList(Ints{1, 2, 3, 4, 5}), 5, 8},
                                         {"filter", R::filter(odd, R::fromList({1, 2, 4, 6})), 1, 4},
                                         {"concatMap", R::concatMap(row, R::fromList({3, 1, 1})), 5, 6},
                                         {"enumFromTo", R::enumFromTo(1, 3), 3, 4}}) {
    EXPECT_EQ(c.v.length, c.length) << c.name;
    // This has to stop the test on a mismatch, because the loop below indexes the storage up to
    // the expected capacity.
    ASSERT_EQ(c.v.array.size(), c.capacity) << c.name;
    for (Int i = c.length; i < c.capacity; ++i) {
      EXPECT_TRUE(isUninitialised(c.v.array[i])) << c.name << " " << i;
      EXPECT_TRUE(c.v.array[i].toLazy().sameCell(RM::uninitialised<int>().toLazy())) << c.name << " " << i;
    }
  }
}

TEST(BoxedListFill, ListElementsStayDeferred) {
  Probes p;
  // The middle element fails when forced, so building the array from this list works only if the
  // fill stores the cells unevaluated.
  auto xs = Data::List::consList(p.element(0, 1).toLazy(),
                                 Data::List::consList(boxedprobe::failing<int>().toLazy(),
                                                      Data::List::consList(p.element(2, 3).toLazy(), {})));
  auto v = R::fromList(xs);
  EXPECT_EQ(v.length, 3);
  EXPECT_EQ(p.total(), 0);
  EXPECT_EQ(R::opBang(v, 2).force(), 3);
  EXPECT_EQ(p.counts(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(failure([&] { (void)R::opBang(v, 1).force(); }), "probe failure: element");

  // toList hands back the slots themselves.
  auto back = R::toList(v);
  // Taking the length walks the list without forcing its elements, so the total is still the 1
  // left by the read of index 2. Asking for the head then evaluates element 0 alone.
  EXPECT_EQ(Data::List::length(back), 3);
  EXPECT_EQ(p.total(), 1);
  EXPECT_EQ(Data::List::head(back), 1);
  EXPECT_EQ(p.counts(), (std::vector<int>{1, 0, 1}));
}

TEST(BoxedIndexing, ChecksAndReadsTheWindow) {
  // The window holds 2, 3, 4. Index 3 is refused although the storage has a 5 in that place, since
  // the check uses the window's length. The error comes from the indexing itself, with no force of
  // the result.
  auto v = R::slice(2, 3, R::fromList(Ints{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(R::length(v), 3);
  EXPECT_EQ(R::opBang(v, 0).force(), 2);
  EXPECT_EQ(R::opBang(v, 2).force(), 4);
  EXPECT_EQ(failure([&] { (void)R::opBang(v, 3); }), "./Data/Raduda/Generic:257 ((!)): index out of bounds (3,3)");
  EXPECT_EQ(failure([&] { (void)R::opBang(v, -1); }), "./Data/Raduda/Generic:257 ((!)): index out of bounds (-1,3)");
  // A fresh slot reads fine and raises when its value is demanded.
  auto fresh = R::basicUnsafeFreeze<ST>(RM::new_<ST, int>(1));
  auto x = R::opBang(fresh, 0);
  EXPECT_TRUE(isUninitialised(x));
}

}  // namespace
