/*
 * Checks boxed arrays, small arrays, the array builder and the Boxed element type, mainly by
 * identity and by counting owners. A slot that holds a copy of a shared_ptr adds one to its
 * use_count, so the counts show when slots are made and let go. The unsafe freeze and thaw must
 * keep the same block, while clones and the ranged freeze and thaw must give a new one. A type
 * whose copies fail on demand drives the paths that undo a partly filled array.
 */
#include <Data/Primitive/Array.hpp>
#include <Data/Primitive/SmallArray.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <Control/Exception.hpp>

using namespace tarnik;

using namespace Data::Primitive::Array;
using Control::Exception::ErrorCall;

namespace {

// Takes a snapshot, so later writes to the array do not alter the returned vector.
template <class T>
std::vector<T> contents(const MutableArray<T>& a) {
  return {a.begin(), a.end()};
}

// Slot i holds i, so a value found after a copy tells which offset it came from.
MutableArray<int> counting(Int n) {
  MutableArray<int> a = newArray(n, 0);
  for (Int i = 0; i < n; ++i) writeArray(a, i, static_cast<int>(i));
  return a;
}

TEST(Array, NewArraysHoldOneValueInEverySlot) {
  // The element type is spelled out because a string literal would not be deduced as std::string.
  MutableArray<std::string> a = newArray<std::string>(3, "x");
  EXPECT_EQ(sizeofMutableArray(a), 3);
  EXPECT_EQ(contents(a), (std::vector<std::string>{"x", "x", "x"}));
  writeArray(a, 1, std::string("y"));
  EXPECT_EQ(readArray(a, 1), "y");
  EXPECT_EQ(readArray(a, 2), "x");
  // Zero is a valid size, and a default-made Array has it too.
  EXPECT_EQ(sizeofArray(unsafeFreezeArray(newArray(0, 1))), 0);
  EXPECT_EQ(Array<int>().size(), 0);
}

TEST(Array, SizesAreChecked) {
  try {
    newArray(-2, 0);
    FAIL();
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "newArray: negative size: -2");
  }
  try {
    // The count is 2^62 - 1, which is positive, but at four bytes an int it needs 2^64 - 4 bytes,
    // more than a signed 64-bit size can hold. It has to be refused before the allocation.
    newArray(std::numeric_limits<Int>::max() / 2, 0);
    FAIL();
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "newArray: size too large: 4611686018427387903");
  }
}

TEST(Array, FreezeAndThawSwitchInPlace) {
  MutableArray<int> m = counting(4);
  Array<int> frozen = unsafeFreezeArray(m);
  // Equal start addresses show that freezing copied nothing.
  EXPECT_EQ(frozen.begin(), m.begin());
  MutableArray<int> thawed = unsafeThawArray(frozen);
  EXPECT_TRUE(sameMutableArray(thawed, m));
  writeArray(thawed, 0, 42);
  // The frozen array is another view of the same block, so it changes with a write made after
  // thawing.
  EXPECT_EQ(indexArray(frozen, 0), 42);
  EXPECT_TRUE(sameArray(frozen, unsafeFreezeArray(thawed)));
}

TEST(Array, CopiesAreIndependent) {
  Array<int> a = unsafeFreezeArray(counting(5));
  // The arguments are offset and length: three elements from offset 1 are 1, 2, 3.
  Array<int> c = cloneArray(a, 1, 3);
  EXPECT_FALSE(sameArray(a, c));
  EXPECT_EQ(std::vector<int>(c.begin(), c.end()), (std::vector<int>{1, 2, 3}));
  MutableArray<int> t = thawArray(a, 0, 5);
  writeArray(t, 0, 9);
  EXPECT_EQ(indexArray(a, 0), 0);
  // t is 9, 1, 2, 3, 4 here. The first two slots are copied out, so the write to slot 1 that
  // follows must not reach f.
  Array<int> f = freezeArray(t, 0, 2);
  writeArray(t, 1, 9);
  EXPECT_EQ(std::vector<int>(f.begin(), f.end()), (std::vector<int>{9, 1}));
  MutableArray<int> m = cloneMutableArray(t, 3, 2);
  EXPECT_EQ(contents(m), (std::vector<int>{3, 4}));
}

// n elements go from srcOff to dstOff inside one array; expected is the whole array of six
// afterwards.
struct CopyCase {
  Int dstOff, srcOff, n;
  std::vector<int> expected;
};

TEST(Array, CopiesWithinOneArrayMayOverlap) {
  // A plain ascending loop would spoil the first case, spreading slot 0 into {0, 0, 0, 0, 0, 5},
  // and a descending one would spoil the second. The last two cases change nothing: a copy onto
  // itself and a copy of no elements.
  const CopyCase cases[] = {
      {1, 0, 4, {0, 0, 1, 2, 3, 5}},
      {0, 1, 4, {1, 2, 3, 4, 4, 5}},
      {2, 2, 3, {0, 1, 2, 3, 4, 5}},
      {0, 3, 0, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    MutableArray<int> a = counting(6);
    copyMutableArray(a, c.dstOff, a, c.srcOff, c.n);
    EXPECT_EQ(contents(a), c.expected) << c.dstOff << " " << c.srcOff;
  }
  MutableArray<int> dst = newArray(4, -1);
  copyArray(dst, 1, unsafeFreezeArray(counting(3)), 1, 2);
  EXPECT_EQ(contents(dst), (std::vector<int>{-1, 1, 2, -1}));
}

TEST(Array, ShrinkCutsInPlaceAndReleasesTheCutSlots) {
  auto shared = std::make_shared<int>(5);
  MutableArray<std::shared_ptr<int>> a = newArray(4, shared);
  // Four slots and the local variable make five owners.
  EXPECT_EQ(shared.use_count(), 5);
  auto first = a.begin();
  shrinkMutableArray(a, 1);
  EXPECT_EQ(a.size(), 1);
  EXPECT_EQ(a.begin(), first);
  // Three slots were cut, which leaves slot 0 and the local variable.
  EXPECT_EQ(shared.use_count(), 2);
  shrinkMutableArray(a, 0);
  EXPECT_EQ(shared.use_count(), 1);
  EXPECT_EQ(sizeofArray(unsafeFreezeArray(a)), 0);
}

TEST(Array, ElementsAreReleasedWithTheLastHolder) {
  auto shared = std::make_shared<int>(1);
  {
    Array<std::shared_ptr<int>> a = unsafeFreezeArray(newArray(3, shared));
    Array<std::shared_ptr<int>> b = a;
    // Copying the Array handle shares the block, so the count stays at three slots plus the local
    // variable.
    EXPECT_EQ(shared.use_count(), 4);
  }
  EXPECT_EQ(shared.use_count(), 1);
}

// A value whose copies fail after a number of successful ones.
struct Fragile {
  // Shared by all Fragile objects, so a test sets it before it relies on it. Copy construction
  // spends it; assignment does not.
  static inline int budget = 0;
  std::shared_ptr<int> payload = std::make_shared<int>(0);
  Fragile() = default;
  Fragile(const Fragile& o) : payload(o.payload) {
    // payload is already built when this throws, so the language destroys it and a failed copy
    // leaves no owner behind.
    if (--budget < 0) throw std::runtime_error("copy failed");
  }
  Fragile& operator=(const Fragile&) = default;
};

TEST(Array, AFailedFillReleasesWhatItMade) {
  Fragile x;
  // Two copies succeed and the third throws; a count of 1 afterwards shows that both finished ones
  // were destroyed.
  Fragile::budget = 2;
  EXPECT_THROW(newArray(5, x), std::runtime_error);
  EXPECT_EQ(x.payload.use_count(), 1);
  Fragile::budget = 100;
  MutableArray<Fragile> a = newArray(3, x);
  Fragile::budget = 1;
  EXPECT_THROW(cloneMutableArray(a, 0, 3), std::runtime_error);
  // The owners are x and the three slots of a; the one copy made for the failed clone is gone.
  EXPECT_EQ(x.payload.use_count(), 4);
}

TEST(ArrayBuilder, MakesSlotsInOrderAndFillsTheRestOnFinish) {
  struct Case {
    Int capacity;
    std::vector<std::string> made;
    std::vector<std::string> slots;
  };
  for (const Case& c : std::vector<Case>{{0, {}, {}},
                                         {3, {}, {"-", "-", "-"}},
                                         {3, {"a"}, {"a", "-", "-"}},
                                         {2, {"a", "b"}, {"a", "b"}}}) {
    ArrayBuilder<std::string> b(c.capacity);
    for (const auto& x : c.made) b.emplace(x);
    EXPECT_EQ(b.size(), Int(c.made.size()));
    EXPECT_EQ(b.capacity(), c.capacity);
    // finish gives every slot a value, using its argument where none was made: capacity 3 with "a"
    // made gives a, -, -. It is called on an rvalue, so b is not used afterwards.
    EXPECT_EQ(contents(std::move(b).finish("-")), c.slots) << c.capacity;
  }
  EXPECT_EQ(std::move(ArrayBuilder<int>()).finish(1).size(), 0);
}

TEST(ArrayBuilder, RegrowKeepsTheMadeSlotsAndTheirReferences) {
  auto shared = std::make_shared<int>(7);
  ArrayBuilder<std::shared_ptr<int>> b(1);
  b.emplace(shared);
  // The capacity of 1 is full, so the next slot needs this call first.
  b.regrow(4);
  b.append(&shared, 1);
  EXPECT_EQ(b.size(), 2);
  EXPECT_EQ(b.capacity(), 4);
  EXPECT_EQ(shared.use_count(), 3);  // moved over, not copied
  MutableArray<std::shared_ptr<int>> a = std::move(b).finish(nullptr);
  EXPECT_EQ(contents(a), (std::vector<std::shared_ptr<int>>{shared, shared, nullptr, nullptr}));
  // Replacing the array drops the last holder of its two references, leaving the local variable.
  a = MutableArray<std::shared_ptr<int>>();
  EXPECT_EQ(shared.use_count(), 1);
}

TEST(ArrayBuilder, AFailedSlotReleasesWhatWasMade) {
  Fragile x;
  {
    Fragile::budget = 2;
    ArrayBuilder<Fragile> b(4);
    b.emplace(x);
    b.emplace(x);
    // The failed slot is not counted: the size stays at 2, and the owners are x and the two
    // finished slots.
    EXPECT_THROW(b.emplace(x), std::runtime_error);
    EXPECT_EQ(b.size(), 2);
    EXPECT_EQ(x.payload.use_count(), 3);
    // Two slots are still open and one copy is allowed, so finish fails partway.
    Fragile::budget = 1;
    EXPECT_THROW(std::move(b).finish(x), std::runtime_error);
  }
  EXPECT_EQ(x.payload.use_count(), 1);
  try {
    ArrayBuilder<int> bad(-2);
    FAIL();
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "newArray: negative size: -2");
  }
}

TEST(Array, SmallArraysFreezeThawAndShrinkInPlace) {
  using namespace Data::Primitive::SmallArray;
  auto payload = std::make_shared<int>(7);
  SmallMutableArray<std::shared_ptr<int>> m = newArray(3, payload);
  SmallArray<std::shared_ptr<int>> a = unsafeFreezeArray(m);
  EXPECT_EQ(indexArray(a, 1), payload);
  // Thawing relabels the same block: a write is seen through the frozen array.
  SmallMutableArray<std::shared_ptr<int>> t = unsafeThawArray(a);
  EXPECT_TRUE(sameMutableArray(t, m));
  writeArray(t, 2, std::make_shared<int>(8));
  EXPECT_EQ(*indexArray(a, 2), 8);
  shrinkMutableArray(t, 1);
  // The size belongs to the shared block, so a shrink through t shows in the frozen array.
  EXPECT_EQ(sizeofArray(a), 1);
  EXPECT_EQ(payload.use_count(), 2);  // the cut slots let go of their values
  SmallArray<std::shared_ptr<int>> refrozen = unsafeFreezeArray(t);
  EXPECT_TRUE(sameArray(refrozen, a));
  // Identity compares blocks, not elements: a clone with equal contents is a different array.
  EXPECT_FALSE(sameArray(refrozen, cloneArray(a, 0, 1)));
  EXPECT_FALSE(sameMutableArray(thawArray(a, 0, 1), t));
}

TEST(Boxed, HoldsPlainValuesInline) {
  Boxed<std::string> b = std::string("abc");
  EXPECT_TRUE(b.isEvaluated());
  EXPECT_EQ(b.force(), "abc");
  EXPECT_EQ(b->size(), 3u);
  Data::Lazy::Lazy<std::string> l = b.toLazy();
  EXPECT_EQ(l.force(), "abc");
}

TEST(Boxed, DefersComputationsAndSharesThemBetweenCopies) {
  int runs = 0;
  Boxed<int> b = Boxed<int>::delay([&] {
    ++runs;
    return 6;
  });
  // The three slots are copies of one deferred value, so filling the array runs nothing and the
  // first force serves them all.
  MutableArray<Boxed<int>> a = newArray(3, b);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(readArray(a, 0).isEvaluated());
  EXPECT_EQ(readArray(a, 2).force(), 6);
  EXPECT_EQ(readArray(a, 0).force(), 6);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(b.isEvaluated());
  EXPECT_TRUE(b.toLazy().sameCell(readArray(a, 1).toLazy()));
}

TEST(Boxed, AFailingElementRaisesOnlyWhenRead) {
  auto failing = Data::Lazy::Lazy<int>::raising(ErrorCall("uninitialised element"));
  MutableArray<Boxed<int>> a = newArray<Boxed<int>>(2, failing);
  writeArray(a, 0, Boxed<int>(1));
  // Filling and freezing move the failing element about without forcing it.
  Array<Boxed<int>> f = unsafeFreezeArray(a);
  EXPECT_EQ(*indexArray(f, 0), 1);
  EXPECT_THROW(indexArray(f, 1).force(), ErrorCall);
  // A value that holds an exception also counts as evaluated.
  EXPECT_TRUE(indexArray(f, 1).isEvaluated());
}

}  // namespace
