/*
 * Checks the storage beneath the storable arrays: element layout, allocation limits and errors,
 * mutable operations, casts, and sharing memory with C code. Three small element types with their
 * own Storable instances supply unusual sizes and alignments. stoFromValues fills a mutable array
 * and stoValues copies one out, so a test can change memory in between and compare plain vectors.
 * Many tests also compare addresses and owners, because views must share a block while grown or
 * cloned arrays must not.
 */
#include <Control/Monad/ST.hpp>
#include <Data/Raduda/Storable.hpp>
#include <Data/Raduda/Storable/Internal.hpp>
#include <Data/Raduda/Storable/Mutable.hpp>

#include "../support/Errors.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace tarnik;

namespace {

// Twelve bytes, aligned to 4: a layout that no word fill covers.
struct Triple {
  std::int32_t a, b, c;
  // Both EXPECT_EQ and the comparison of whole vectors of Triple rely on this operator.
  bool operator==(const Triple&) const = default;
};

// Eight bytes that ask for a 64-byte alignment.
struct Wide {
  std::int64_t x;
};

// An element type that takes no room.
struct Nothing {};

}  // namespace

// The instances stand at global scope, after the types and before the first use: an explicit
// specialisation must be declared before anything would instantiate the template for that type.
template <>
struct tarnik::Foreign::Storable::Storable<Triple> : StorableDefaults<Triple> {
  static constexpr Int sizeOf() noexcept { return 12; }
  static constexpr Int alignment() noexcept { return 4; }
  // Offsets are in bytes. The fields lie at 0, 4 and 8, and reading and writing must agree on
  // this, since pokeByteOff below uses the same places.
  static Triple peekByteOff(Ptr<void> p, Int off) noexcept {
    using I = Storable<std::int32_t>;
    return {I::peekByteOff(p, off), I::peekByteOff(p, off + 4), I::peekByteOff(p, off + 8)};
  }
  static void pokeByteOff(Ptr<void> p, Int off, const Triple& t) noexcept {
    using I = Storable<std::int32_t>;
    I::pokeByteOff(p, off, t.a);
    I::pokeByteOff(p, off + 4, t.b);
    I::pokeByteOff(p, off + 8, t.c);
  }
};

template <>
struct tarnik::Foreign::Storable::Storable<Wide> : StorableDefaults<Wide> {
  static constexpr Int sizeOf() noexcept { return 8; }
  // The demand for 64 bytes exists only here; the C++ struct has no such alignment. With elements
  // of 8 bytes it can hold for the start of a block but not for each neighbouring element.
  static constexpr Int alignment() noexcept { return 64; }
  static Wide peekByteOff(Ptr<void> p, Int off) noexcept { return {Storable<std::int64_t>::peekByteOff(p, off)}; }
  static void pokeByteOff(Ptr<void> p, Int off, const Wide& w) noexcept {
    Storable<std::int64_t>::pokeByteOff(p, off, w.x);
  }
};

template <>
struct tarnik::Foreign::Storable::Storable<Nothing> : StorableDefaults<Nothing> {
  // C++ gives even an empty struct a size of at least one, so this 0 differs from sizeof. Reads
  // and writes touch no memory, and the byte offset of every index is 0.
  static constexpr Int sizeOf() noexcept { return 0; }
  static constexpr Int alignment() noexcept { return 1; }
  static Nothing peekByteOff(Ptr<void>, Int) noexcept { return {}; }
  static void pokeByteOff(Ptr<void>, Int, const Nothing&) noexcept {}
};

extern "C" {
// These functions have C linkage and get a bare address with an element count. They know nothing
// of owners or lengths, so the caller must keep the block alive and pass a count that fits the
// view.
void storable_interop_scale(std::int64_t* x, std::size_t n, std::int64_t k);
double storable_interop_sum(const double* x, std::size_t n);
void storable_interop_mark_odd(std::int32_t* b, std::size_t n);
}

namespace {

namespace StoM = Data::Raduda::Storable::Mutable;
namespace Sto = Data::Raduda::Storable;
namespace MB = Data::Raduda::Generic::Mutable::Base;
namespace FP = Foreign::ForeignPtr;
using ST = Control::Monad::ST::ST;
using Data::Raduda::Fusion::Util::Id;
using Int = std::int64_t;
using Longs = std::vector<Int>;
using namespace radudatest;

// Every slot is written before the array is returned, so the tests do not depend on what a fresh
// block from unsafeNew holds. An empty vector gives an array of length 0.
template <class T>
StoM::MRaduda<T> stoFromValues(std::vector<T> xs) {
  auto v = StoM::unsafeNew<ST, T>(Int(xs.size()));
  for (std::size_t i = 0; i < xs.size(); ++i) StoM::unsafeWrite<ST>(v, Int(i), xs[i]);
  return v;
}

// Reading stops at the view's own length, so a slice yields only its own elements. The returned
// vector is a copy and keeps its values when the array changes later.
template <class T>
std::vector<T> stoValues(const StoM::MRaduda<T>& v) {
  std::vector<T> out;
  for (Int i = 0; i < v.length; ++i) out.push_back(StoM::unsafeRead<ST>(v, i));
  return out;
}

TEST(StorableLayout, BooleansAreFourBytesTrueWhenNotZero) {
  namespace FS = Foreign::Storable;
  EXPECT_EQ(FS::sizeOf<bool>(), 4);
  EXPECT_EQ(FS::sizeOf<Int>(), 8);
  auto v = StoM::replicate<ST, bool>(3, true);
  // Copying the bytes out shows the stored words themselves, without going through the element
  // type's own read.
  std::int32_t raw[3];
  std::memcpy(raw, v.ptr.address(), sizeof raw);
  EXPECT_EQ(raw[0], 1);
  // A read must look at the whole word. 2 has its lowest bit clear, and 1 << 31 has only the top
  // bit set, so a test of one bit or of the low byte would call it false.
  for (std::int32_t pattern : {2, -1, 1 << 31}) {
    std::int32_t word = pattern;
    std::memcpy(v.ptr.address(), &word, 4);
    EXPECT_TRUE(StoM::read<ST>(v, 0)) << pattern;
  }
}

TEST(StorableAllocation, LimitsFollowTheElementSize) {
  struct Case {
    Int size, limit;
  };
  // The limit is the largest Int divided by the element size and rounded down, so that the byte
  // count still fits an Int: for 12 it is 768614336404564650, or 9223372036854775800 bytes. Sizes
  // of zero or less set no bound, and division by them is avoided.
  for (Case c : {Case{-3, 9223372036854775807}, Case{0, 9223372036854775807}, Case{1, 9223372036854775807},
                 Case{2, 4611686018427387903}, Case{8, 1152921504606846975}, Case{12, 768614336404564650}})
    EXPECT_EQ(StoM::maxLength(c.size), c.limit) << c.size;
}

TEST(StorableAllocation, FailuresNameTheRequestAndTheirSite) {
  auto negative = errorOf([] { StoM::unsafeNew<ST, Int>(-1); });
  EXPECT_EQ(negative.text(), "Storable.basicUnsafeNew: negative length: -1");
  // The assertion ends the test if the stack has another size, so the index 0 below is not applied
  // to an empty one.
  ASSERT_EQ(negative.callStack().size(), 1u);
  EXPECT_EQ(negative.callStack()[0],
            (Control::Exception::SrcLoc{"error", "raduda-0.1.0-3f9c2a7e", "Data.Raduda.Storable.Mutable",
                                        "./Data/Raduda/Storable/Mutable", 150, 15, 150, 20}));
  // One element above the limit for eight-byte elements.
  auto tooLarge = errorOf([] { StoM::unsafeNew<ST, double>(1152921504606846976); });
  EXPECT_EQ(tooLarge.text(), "Storable.basicUnsafeNew: length too large: 1152921504606846976");
  ASSERT_EQ(tooLarge.callStack().size(), 1u);
  EXPECT_EQ(tooLarge.callStack()[0],
            (Control::Exception::SrcLoc{"error", "raduda-0.1.0-3f9c2a7e", "Data.Raduda.Storable.Mutable",
                                        "./Data/Raduda/Storable/Mutable", 151, 16, 151, 21}));
  // The limit itself passes the length check and only then meets the
  // allocator, which refuses it in its own words.
  EXPECT_EQ(errText([] { StoM::unsafeNew<ST, double>(1152921504606846975); }),
            "mallocPlainForeignPtrAlignedBytes: size too large: 9223372036854775800");

  // Growth shows the total it asked for: wrapped past the largest Int it is
  // a negative length, never a small block.
  auto v = stoFromValues<double>({1, 2, 3});
  // Three existing elements plus the request make 1152921504606846978, which is the number the
  // message has to show. In the next case 3 plus the largest Int wraps to -9223372036854775806.
  EXPECT_EQ(errText([&] { StoM::unsafeGrow<ST>(v, 1152921504606846975); }),
            "Storable.basicUnsafeNew: length too large: 1152921504606846978");
  EXPECT_EQ(errText([&] { StoM::unsafeGrow<ST>(v, std::numeric_limits<Int>::max()); }),
            "Storable.basicUnsafeNew: negative length: -9223372036854775806");
  // The failed requests must leave the original array as it was.
  EXPECT_EQ(stoValues(v), (std::vector<double>{1, 2, 3}));
}

TEST(StorableAllocation, BlocksArePinnedAlignedAndOwnedPlainly) {
  // Length 0 is included because an empty array must have an aligned address too.
  for (Int n : {0, 1, 7}) {
    auto w = StoM::unsafeNew<ST, Wide>(n);
    EXPECT_EQ(addressOf(w) % 64, 0u) << n;
    EXPECT_TRUE(w.ptr.owner().isPlainPtr());
    EXPECT_EQ(addressOf(StoM::unsafeNew<ST, Triple>(n)) % 4, 0u);
  }
  // Zero-byte elements all live at the block's start.
  auto none = StoM::replicate<ST, Nothing>(5, Nothing{});
  EXPECT_EQ(none.length, 5);
  EXPECT_EQ(addressOf(StoM::slice(4, 1, none)), addressOf(none));
  // Slices, freezes and thaws keep the one block and its address.
  auto v = stoFromValues<Int>({1, 2, 3, 4});
  auto frozen = Sto::unsafeFreeze<ST>(v);
  EXPECT_EQ(addressOf(frozen), addressOf(v));
  EXPECT_EQ(addressOf(StoM::slice(2, 2, v)), addressOf(v) + 16);
  // Equal addresses alone would not show shared ownership; the slice must also refer to the same
  // owner, as it may be the last thing keeping the block alive.
  EXPECT_TRUE(StoM::slice(2, 2, v).ptr.owner() == v.ptr.owner());
}

TEST(StorableMutable, SetWritesEveryElementAtEverySize) {
  // The lengths lie on and beside 2, 4 and 8, and 0 stands for a fill that must write nothing.
  for (Int n : {0, 1, 2, 3, 4, 5, 7, 8, 9, 100}) {
    // One element of room on either side shows the fill keeps to its view.
    auto wide = stoFromValues<Triple>(std::vector<Triple>(std::size_t(n + 2), Triple{0, 0, 0}));
    StoM::set<ST>(StoM::slice(1, n, wide), Triple{1, 2, 3});
    auto got = stoValues(wide);
    for (Int i = 0; i < n + 2; ++i)
      EXPECT_EQ(got[std::size_t(i)], (i == 0 || i == n + 1 ? Triple{0, 0, 0} : Triple{1, 2, 3})) << n << " " << i;

    auto ints = stoFromValues<Int>(Longs(std::size_t(n + 2), 0));
    StoM::set<ST>(StoM::slice(1, n, ints), Int{-5});
    // The array has n + 2 elements, so front and back exist and are distinct even for n = 0. They
    // are reset to 0 because the fill must not reach them.
    Longs want(std::size_t(n + 2), -5);
    want.front() = want.back() = 0;
    EXPECT_EQ(stoValues(ints), want) << n;
  }
  auto bytes = StoM::replicate<ST, std::uint8_t>(5, std::uint8_t{0xAB});
  EXPECT_EQ(stoValues(bytes), (std::vector<std::uint8_t>(5, 0xAB)));
  // The two bytes of -2 differ (FF and FE), so repeating a single byte across the block would give
  // another value.
  auto halves = StoM::replicate<ST, std::int16_t>(3, std::int16_t{-2});
  EXPECT_EQ(stoValues(halves), (std::vector<std::int16_t>(3, -2)));
  auto flags = StoM::replicate<ST, bool>(3, true);
  EXPECT_EQ(stoValues(flags), (std::vector<bool>{true, true, true}));
  // A negative count means an empty array here, whereas unsafeNew and new_ report it as an error.
  EXPECT_EQ((StoM::replicate<ST, Int>(-2, Int{1}).length), 0);
}

TEST(StorableMutable, NewZeroesGrowCopiesIntoAFreshBlock) {
  EXPECT_EQ(stoValues(StoM::new_<ST, Triple>(2)), (std::vector<Triple>{{0, 0, 0}, {0, 0, 0}}));
  auto v = stoFromValues<Int>({5, 6, 7});
  auto same = StoM::grow<ST>(v, 0);
  // Growing by zero still allocates. The write to the new array below must therefore leave v
  // unchanged.
  EXPECT_NE(addressOf(same), addressOf(v));
  StoM::write<ST>(same, 0, Int{9});
  EXPECT_EQ(stoValues(v), (Longs{5, 6, 7}));
  EXPECT_EQ(stoValues(StoM::grow<ST>(v, 2)), (Longs{5, 6, 7, 0, 0}));
  // Only the first three elements are compared, because unsafeGrow is not expected to give the two
  // added ones a particular value. grow in the line above has to zero them.
  EXPECT_EQ(stoValues(StoM::take(3, StoM::unsafeGrow<ST>(v, 2))), (Longs{5, 6, 7}));
  auto c = StoM::clone<ST>(StoM::slice(1, 2, v));
  EXPECT_EQ(stoValues(c), (Longs{6, 7}));
  EXPECT_FALSE(StoM::overlaps(c, v));
}

TEST(StorableMutable, ChecksOfTheGenericOperations) {
  const std::string M = "./Data/Raduda/Generic/Mutable:";
  EXPECT_EQ(errText([] { StoM::new_<ST, Int>(-3); }), M + "466 (new): negative length -3");
  auto empty = StoM::new_<ST, Int>(0);
  // init and tail fail inside slice, with the bounds they computed: start, length and the array's
  // length. For an empty array the length comes out as 0 - 1 = -1.
  EXPECT_EQ(errText([&] { StoM::init(empty); }), M + "378 (slice): invalid slice (0,-1,0)");
  EXPECT_EQ(errText([&] { StoM::tail(empty); }), M + "378 (slice): invalid slice (1,-1,0)");
  auto v = stoFromValues<Int>({1, 2, 3, 4});
  EXPECT_EQ(errText([&] { StoM::read<ST>(v, 4); }), M + "642 (read): index out of bounds (4,4)");
  EXPECT_EQ(errText([&] { StoM::write<ST>(v, -1, Int{0}); }), M + "648 (write): index out of bounds (-1,4)");
  EXPECT_EQ(errText([&] { StoM::swap<ST>(v, 0, 9); }), M + "669 (swap): index out of bounds (9,4)");
  EXPECT_EQ(errText([&] { StoM::grow<ST>(v, -1); }), M + "544 (grow): negative length -1");
  // These slices both overlap and differ in length (2 and 3). The overlap is expected in the
  // message, so that check comes before the one on lengths.
  EXPECT_EQ(errText([&] { StoM::copy<ST>(StoM::slice(0, 2, v), StoM::slice(1, 3, v)); }),
            M + "920 (copy): overlapping arrays");
  EXPECT_EQ(errText([&] { StoM::copy<ST>(StoM::slice(0, 1, v), StoM::slice(2, 2, v)); }),
            M + "922 (copy): length mismatch");
  // The same pair of slices as for copy. move has no overlap error to expect, since overlapping
  // ranges are what it is for, but the lengths must still match.
  EXPECT_EQ(errText([&] { StoM::move<ST>(StoM::slice(0, 1, v), StoM::slice(2, 2, v)); }),
            M + "938 (move): length mismatch");
  EXPECT_EQ(stoValues(v), (Longs{1, 2, 3, 4})) << "failed checks write nothing";
}

TEST(StorableMutable, OverlapComparesByteRanges) {
  auto v = StoM::new_<ST, std::int32_t>(6);
  auto other = StoM::new_<ST, std::int32_t>(6);
  struct Case {
    Int i, m, j, n;
    bool overlaps;
  };
  // Two slices overlap when the start of one lies inside the other's range, whose end is excluded.
  // So {0, 2} and {2, 2} only touch and do not overlap. An empty slice at index 2 overlaps the
  // slice of three that starts there, but not another empty one.
  for (Case c : {Case{2, 0, 2, 0, false}, Case{2, 0, 2, 3, true}, Case{2, 3, 2, 0, true}, Case{1, 2, 2, 2, true},
                 Case{0, 2, 2, 2, false}, Case{4, 2, 0, 5, true}, Case{5, 1, 0, 5, false}}) {
    EXPECT_EQ(StoM::overlaps(StoM::slice(c.i, c.m, v), StoM::slice(c.j, c.n, v)), c.overlaps)
        << c.i << "," << c.m << " / " << c.j << "," << c.n;
    EXPECT_FALSE(StoM::overlaps(StoM::slice(c.i, c.m, v), StoM::slice(c.j, c.n, other)));
  }
}

TEST(StorableMutable, MovesBetweenOverlappingSlicesActAsThroughATemporary) {
  auto w = stoFromValues<Int>({1, 2, 3, 4, 5, 6});
  // The target comes first and the source second: elements 3 to 6 move to the front, and the last
  // two positions keep their old values.
  StoM::move<ST>(StoM::slice(0, 4, w), StoM::slice(2, 4, w));
  EXPECT_EQ(stoValues(w), (Longs{3, 4, 5, 6, 5, 6}));
  auto x = stoFromValues<Int>({1, 2, 3, 4, 5, 6});
  // Here the target lies after the source. A plain loop from the front would read positions it had
  // already overwritten and give 1, 2, 1, 2, 1, 2.
  StoM::unsafeMove<ST>(StoM::slice(2, 4, x), StoM::slice(0, 4, x));
  EXPECT_EQ(stoValues(x), (Longs{1, 2, 1, 2, 3, 4}));
  auto y = stoFromValues<Int>({1, 2, 3, 4});
  // copy accepts two slices of one block as long as they share no element; these halves only
  // touch.
  StoM::copy<ST>(StoM::slice(0, 2, y), StoM::slice(2, 2, y));
  EXPECT_EQ(stoValues(y), (Longs{3, 4, 3, 4}));
}

TEST(StorableMutable, AccessFoldsAndPermutations) {
  auto v = stoFromValues<Int>({1, 0, 0});
  std::vector<Int> seen;
  StoM::imapM_<ST>(
      [&](Int i, Int x) {
        seen.push_back(x);
        // The callback writes the next element while the pass is still running. Seeing 1, 11, 21
        // shows that an element is read when its turn comes, not collected in advance. The
        // condition keeps the last write inside the array.
        if (i + 1 < 3) StoM::write<ST>(v, i + 1, x + 10);
        return Data::Unit::unit;
      },
      v);
  EXPECT_EQ(seen, (Longs{1, 11, 21}));
  // The array now holds {1, 11, 21}, and the fold goes through 1, 111 and 11121.
  EXPECT_EQ(StoM::foldlPrime<ST>([](Int a, Int x) { return a * 100 + x; }, Int{0}, v), 11121);
  // exchange returns the old value, 11, and leaves 4 in its place. Then 21 is doubled to 42 and
  // swapped with the 1 at the front.
  EXPECT_EQ(StoM::exchange<ST>(v, 1, Int{4}), 11);
  StoM::modify<ST>(v, [](Int x) { return x * 2; }, 2);
  StoM::swap<ST>(v, 0, 2);
  EXPECT_EQ(stoValues(v), (Longs{42, 4, 1}));
  auto p = stoFromValues<Int>({1, 2, 3});
  EXPECT_TRUE(StoM::nextPermutation<ST>(p));
  EXPECT_EQ(stoValues(p), (Longs{1, 3, 2}));
  auto last = stoFromValues<Int>({3, 2, 1});
  // The last permutation stays as it is and the result is false. std::next_permutation would
  // instead start again from the sorted order.
  EXPECT_FALSE(StoM::nextPermutation<ST>(last));
  EXPECT_EQ(stoValues(last), (Longs{3, 2, 1}));
}

TEST(StorableCasts, LengthsAreWholeElementsOverTheSameBytes) {
  auto bytes = stoFromValues<std::uint8_t>({1, 2, 3});
  // Three bytes hold one whole two-byte element. The third byte is outside the new view but still
  // in the block.
  auto pairs = StoM::unsafeCast<std::uint16_t>(bytes);
  EXPECT_EQ(pairs.length, 1);
  EXPECT_EQ(addressOf(pairs), addressOf(bytes));
  auto words = Sto::unsafeFreeze<ST>(stoFromValues<std::int32_t>({1, 2, 3, 4, 5}));
  EXPECT_EQ(Sto::unsafeCast<Int>(words).length, 2);
  auto longs = Sto::unsafeFreeze<ST>(stoFromValues<Int>({1, -1}));
  // Casting to a smaller type lengthens the view: 16 bytes make four elements of four bytes.
  auto halves = Sto::unsafeCast<std::int32_t>(longs);
  EXPECT_EQ(halves.length, 4);
  EXPECT_EQ(addressOf(halves), addressOf(longs));
  // Element 2 is one half of the -1. All bits of that number are set, so the result is the same
  // for either byte order.
  EXPECT_EQ(Sto::unsafeIndex(halves, 2), -1);
  EXPECT_EQ(StoM::unsafeCast<Triple>(stoFromValues<Int>({1, 2, 3})).length, 2) << "24 bytes hold two triples";
  try {
    // The new length is a number of bytes divided by the element size, so a size of 0 cannot be
    // served and raises an arithmetic error. The catch looks at its kind rather than at a text.
    StoM::unsafeCast<Nothing>(bytes);
    ADD_FAILURE() << "no error";
  } catch (const Control::Exception::ArithException& e) {
    EXPECT_EQ(e.kind(), Control::Exception::ArithException::DivideByZero);
  }
}

TEST(StorableInterop, ForeignPointersKeepTheirOwnerAndFinaliser) {
  // The finaliser counts its calls here through a reference, so the counter is declared outside
  // the block in which the last owner goes away.
  int finalised = 0;
  // The memory comes from malloc because the finaliser returns it with free; the array's own
  // allocator is not involved.
  auto* storage = static_cast<Int*>(std::malloc(6 * sizeof(Int)));
  for (Int i = 0; i < 6; ++i) storage[i] = i * 10;
  {
    auto fp = FP::newForeignPtr(
        [&](Int* p) {
          ++finalised;
          std::free(p);
        },
        storage);
    Sto::Raduda<Int> whole = Sto::unsafeFromForeignPtr0(fp, 6);
    // The offset and length count elements: starting at index 2, three elements give 20, 30 and
    // 40.
    Sto::Raduda<Int> tail = Sto::unsafeFromForeignPtr(fp, 2, 3);
    EXPECT_EQ(listValues(tail), (Longs{20, 30, 40}));
    EXPECT_TRUE(Data::Eq::opEqualEqual(Sto::unsafeFromForeignPtr(fp, 0, 6), whole));
    EXPECT_FALSE(whole.ptr.owner().isPlainPtr());
    // Dropping fp and whole leaves tail as the only holder. The finaliser must wait for it,
    // although it views just half of the storage, and then run exactly once when the block ends.
    fp = FP::ForeignPtr<Int>();
    whole = Sto::Raduda<Int>();
    EXPECT_EQ(finalised, 0) << "the slice still holds the owner";
    EXPECT_EQ(listValues(tail), (Longs{20, 30, 40}));
  }
  EXPECT_EQ(finalised, 1);

  auto v = Sto::generate(8, [](Int i) { return i; });
  // Dropping three elements moves the pointer itself by 24 bytes, which is why the returned offset
  // is 0 and the pointer with n alone is enough to rebuild the slice.
  auto [p, off, n] = Sto::unsafeToForeignPtr(Sto::drop(3, v));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.address()), addressOf(v) + 24);
  EXPECT_EQ(off, 0);
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(Data::Eq::opEqualEqual(Sto::unsafeFromForeignPtr0(p, n), Sto::drop(3, v)));
  auto [p0, n0] = StoM::unsafeToForeignPtr0(Sto::unsafeThaw<ST>(v));
  EXPECT_EQ(p0.address(), v.ptr.address());
  EXPECT_EQ(n0, 8);
  EXPECT_EQ(Data::Raduda::Storable::Internal::getPtr(p), p.address());
  // updPtr changes the address but keeps the owner, so the moved pointer still holds the same
  // block.
  auto moved = Data::Raduda::Storable::Internal::updPtr([](Int* q) { return q + 1; }, p);
  EXPECT_EQ(moved.address(), p.address() + 1);
  EXPECT_TRUE(moved.owner() == p.owner());
  EXPECT_EQ(Data::Raduda::Storable::Internal::setPtr(p, p0.address()).address(), p0.address());
}

TEST(StorableInterop, CCodeWritesAndReadsInPlace) {
  auto mv = StoM::generate<ST, Int>(5, [](Int i) { return i + 1; });
  // The elements become x * k plus their index: 2 * 10 + 1 = 21 at index 1.
  StoM::unsafeWith(mv, [](Int* p) { storable_interop_scale(p, 5, 10); });
  EXPECT_EQ(stoValues(mv), (Longs{10, 21, 32, 43, 54}));
  auto slice = StoM::slice(1, 2, mv);
  // A slice lends the address of its own first element, so the index in C starts again at 0: 21
  // becomes -21 and 32 becomes -32 + 1 = -31. The neighbours stay as they were.
  StoM::unsafeWith(slice, [](Int* p) { storable_interop_scale(p, 2, -1); });
  EXPECT_EQ(stoValues(mv), (Longs{10, -21, -31, 43, 54}));

  auto ds = Sto::generate(4, [](Int i) { return 0.25 * double(i); });
  EXPECT_EQ(Sto::unsafeWith(ds, [](double* p) { return storable_interop_sum(p, 4); }), 1.5);

  auto flags = StoM::replicate<ST, bool>(5, false);
  // Stored booleans take four bytes, so C has to see them as 32-bit integers. The cast keeps
  // length and address, and the marks show up when flags is read again.
  StoM::unsafeWith(StoM::unsafeCast<std::int32_t>(flags), [](std::int32_t* p) { storable_interop_mark_odd(p, 5); });
  EXPECT_EQ(stoValues(flags), (std::vector<bool>{false, true, false, true, false}));

  // The C library on the same memory, through a span view.
  auto m = StoM::generate<ST, Int>(6, [](Int i) { return (i * 7) % 6; });
  auto span = StoM::toSpan(m);
  // The comparison returns -1, 0 or 1 instead of the difference, which could overflow and would
  // not fit the int result.
  std::qsort(span.data(), span.size(), sizeof(Int), [](const void* a, const void* b) {
    Int x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x < y ? -1 : x > y ? 1 : 0;
  });
  EXPECT_EQ(stoValues(m), (Longs{0, 1, 2, 3, 4, 5}));
}

TEST(StorableInterop, TheLentAddressOutlivesTheCallersHandle) {
  auto holder = std::make_unique<Sto::Raduda<Int>>(Sto::replicate(4, Int{7}));
  Int sum = Sto::unsafeWith(*holder, [&](Int* p) {
    // This destroys the caller's only handle while its address is in use. The loop below is valid
    // only because unsafeWith itself holds the block until the callback returns.
    holder.reset();
    Int total = 0;
    for (int i = 0; i < 4; ++i) total += p[i];
    return total;
  });
  EXPECT_EQ(sum, 28);
}

}  // namespace
