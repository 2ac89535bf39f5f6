/*
 * Exercises byte arrays that share reference-held storage, and the typed element access laid over
 * them. Small helpers build an array of counting bytes, turn contents into integer vectors and
 * capture error messages, and the tests compare those results with literal values. Freezing and
 * thawing pass the same storage between mutable and frozen handles, so several tests write through
 * one handle and look through another. The multi-byte expectations are written for a little-endian
 * machine with 8-byte pointers.
 */
#include <Data/Primitive/ByteArray.hpp>
#include <Data/Primitive/Types.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <limits>
#include <vector>

#include <Control/Exception.hpp>

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace byte_array_tests {

using namespace Data::Primitive::ByteArray;
using namespace Data::Primitive::Types;
using Control::Exception::ErrorCall;
using Data::Int::Int;

namespace {

// An array holding 0, 1, 2, ... n-1.
MutableByteArray counting(Int n) {
  MutableByteArray a = newByteArray(n);
  // The cast keeps the low byte, so the pattern repeats in long arrays: index 256 holds 0 again.
  for (Int i = 0; i < n; ++i) a.data()[i] = static_cast<Word8>(i);
  return a;
}

// Widens each byte to int, so contents compare directly with lists of integer literals.
std::vector<int> bytes(const MutableByteArray& a) { return {a.data(), a.data() + a.size()}; }

// Returns the message of an ErrorCall, or "no error" when f returns normally, so a missing throw
// shows up as a text mismatch. Exceptions of other types pass through and fail the test in gtest.
std::string errorText(auto&& f) {
  try {
    f();
  } catch (const ErrorCall& e) {
    return e.what();
  }
  return "no error";
}

TEST(ByteArray, StorageIsAlignedAndPaddedToWholeWords) {
  for (Int n : {1, 7, 8, 9, 100}) {
    MutableByteArray a = newByteArray(n);
    EXPECT_EQ(a.size(), n);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.data()) % 16, 0u) << n;
    // The word holding the last byte may be read whole; its padding is zero.
    Int words = (n + 7) / 8;
    // For n = 9, words is 2, so bytes 9 to 15 are read: past size() but inside the padding. For n
    // = 8 there is no padding and the loop does not run.
    for (Int i = n; i < words * 8; ++i) EXPECT_EQ(a.data()[i], 0) << n << " " << i;
  }
}

TEST(ByteArray, EmptyArraysShareNoStorage) {
  MutableByteArray a = newByteArray(0);
  EXPECT_EQ(sizeofMutableByteArray(a), 0);
  // Two separately made empty arrays count as the same one, so identity says nothing about arrays
  // of size 0.
  EXPECT_TRUE(sameMutableByteArray(a, newByteArray(0)));
  EXPECT_EQ(ByteArray().size(), 0);
  EXPECT_NE(ByteArray().data(), nullptr);
}

TEST(ByteArray, SizesAreChecked) {
  EXPECT_EQ(errorText([] { newByteArray(-1); }), "newByteArray: negative size: -1");
  constexpr Int max = std::numeric_limits<Int>::max();
  EXPECT_EQ(errorText([] { newByteArray(max); }), "newByteArray: size too large: 9223372036854775807");
  // A size a little below the maximum is refused too, and the message repeats the requested size
  // unchanged.
  EXPECT_EQ(errorText([] { newByteArray(max - 20); }), "newByteArray: size too large: 9223372036854775787");
}

TEST(ByteArray, FreezeAndThawKeepTheStorage) {
  MutableByteArray m = counting(4);
  Word8* storage = m.data();
  ByteArray frozen = unsafeFreezeByteArray(m);
  EXPECT_EQ(frozen.data(), storage);
  MutableByteArray thawed = unsafeThawByteArray(frozen);
  EXPECT_TRUE(sameMutableByteArray(thawed, m));
  // Neither conversion copies, so a write through the thawed handle shows in the frozen one.
  thawed.data()[0] = 99;
  EXPECT_EQ(frozen.data()[0], 99);
  EXPECT_TRUE(sameByteArray(frozen, unsafeFreezeByteArray(thawed)));
  // The clone holds equal bytes in storage of its own; sameness is about identity, not contents.
  EXPECT_FALSE(sameByteArray(frozen, cloneByteArray(frozen, 0, 4)));
}

TEST(ByteArray, StorageOutlivesTheArrayThatMadeIt) {
  ByteArray kept;
  {
    MutableByteArray m = counting(3);
    // The frozen handle must keep the storage alive once m is destroyed at the end of this block.
    kept = unsafeFreezeByteArray(m);
  }
  EXPECT_EQ(kept.data()[2], 2);
}

// One move of n bytes within an array that starts as 0 to 7, with the contents expected
// afterwards.
struct MoveCase {
  Int dstOff, srcOff, n;
  std::vector<int> expected;
};

TEST(ByteArray, MovesWithinOneArrayActAsThroughATemporary) {
  // In the first case bytes 0 to 4 go to 2 to 6. A plain ascending byte loop would read slots it
  // had already overwritten and give 0, 1, 0, 1, 0, 1, 0, 7.
  const MoveCase cases[] = {
      {2, 0, 5, {0, 1, 0, 1, 2, 3, 4, 7}},  // forward overlap
      {0, 2, 5, {2, 3, 4, 5, 6, 5, 6, 7}},  // backward overlap
      {1, 1, 6, {0, 1, 2, 3, 4, 5, 6, 7}},  // onto itself
      {0, 4, 4, {4, 5, 6, 7, 4, 5, 6, 7}},  // adjacent
      {3, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},  // nothing
  };
  for (const auto& c : cases) {
    MutableByteArray a = counting(8);
    moveByteArray(a, c.dstOff, a, c.srcOff, c.n);
    EXPECT_EQ(bytes(a), c.expected) << c.dstOff << " " << c.srcOff << " " << c.n;
    // A fresh array is needed because the move changed the first one. The copy function has to
    // cope with overlap just as the move does.
    MutableByteArray b = counting(8);
    copyMutableByteArray(b, c.dstOff, b, c.srcOff, c.n);
    EXPECT_EQ(bytes(b), c.expected) << "copy " << c.dstOff << " " << c.srcOff << " " << c.n;
  }
}

TEST(ByteArray, CopiesBetweenArrays) {
  MutableByteArray dst = newByteArray(6);
  fillByteArray(dst, 0, 6, 0xEE);
  ByteArray src = unsafeFreezeByteArray(counting(5));
  // Offsets follow their arrays and the count comes last: source bytes 2 to 4 land in slots 1 to
  // 3.
  copyByteArray(dst, 1, src, 2, 3);
  EXPECT_EQ(bytes(dst), (std::vector<int>{0xEE, 2, 3, 4, 0xEE, 0xEE}));
  MutableByteArray other = counting(3);
  copyMutableByteArray(dst, 4, other, 0, 2);
  EXPECT_EQ(bytes(dst), (std::vector<int>{0xEE, 2, 3, 4, 0, 1}));
}

TEST(ByteArray, FillTouchesOnlyItsRange) {
  MutableByteArray a = counting(6);
  fillByteArray(a, 2, 3, 0xAB);
  EXPECT_EQ(bytes(a), (std::vector<int>{0, 1, 0xAB, 0xAB, 0xAB, 5}));
  fillByteArray(a, 0, 0, 0x11);
  EXPECT_EQ(a.data()[0], 0);
}

TEST(ByteArray, ComparesAsUnsignedBytes) {
  MutableByteArray a = newByteArray(3), b = newByteArray(3);
  fillByteArray(a, 0, 3, 0x10);
  fillByteArray(b, 0, 3, 0x10);
  ByteArray fa = unsafeFreezeByteArray(a), fb = unsafeFreezeByteArray(b);
  EXPECT_EQ(compareByteArrays(fa, 0, fb, 0, 3), 0);
  // Written after freezing, yet visible through fb because the storage is shared. As a signed byte
  // 0x80 would be negative and sort below 0x10, reversing the next result.
  b.data()[2] = 0x80;
  EXPECT_LT(compareByteArrays(fa, 0, fb, 0, 3), 0);
  EXPECT_EQ(compareByteArrays(fa, 0, fb, 0, 2), 0);
  // The offsets are independent: 10 80 from fb is compared with 10 10 from fa.
  EXPECT_GT(compareByteArrays(fb, 1, fa, 0, 2), 0);
  EXPECT_EQ(compareByteArrays(fa, 0, fb, 2, 0), 0);
}

TEST(ByteArray, CloneCopiesARange) {
  ByteArray a = unsafeFreezeByteArray(counting(10));
  // The last argument is a length, not an end index, so this takes bytes 3 to 6.
  ByteArray c = cloneByteArray(a, 3, 4);
  EXPECT_EQ(std::vector<int>(c.begin(), c.end()), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(cloneByteArray(a, 5, 0).size(), 0);
}

TEST(PrimElements, ReadAndWriteByElementIndexInNativeOrder) {
  MutableByteArray a = newByteArray(16);
  fillByteArray(a, 0, 16, 0);
  // Offsets count elements, not bytes: index 1 of a 4-byte type starts at byte 4. The 16-bit read
  // below at index 2 starts at the same byte and sees the low half.
  writeByteArray<std::uint32_t>(a, 1, 0x01020304u);
  EXPECT_EQ(bytes(a), (std::vector<int>{0, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(readByteArray<std::uint32_t>(a, 1), 0x01020304u);
  EXPECT_EQ(readByteArray<std::uint16_t>(a, 2), 0x0304u);
  writeByteArray<double>(a, 1, -2.5);
  EXPECT_EQ(indexByteArray<double>(unsafeFreezeByteArray(a), 1), -2.5);
  writeByteArray<char32_t>(a, 0, U'\x10FFFF');
  EXPECT_EQ(readByteArray<char32_t>(a, 0), U'\x10FFFF');
  writeByteArray<std::int8_t>(a, 3, -1);
  EXPECT_EQ(readByteArray<std::uint8_t>(a, 3), 0xFF);
}

TEST(PrimElements, SizesAndAlignments) {
  EXPECT_EQ(sizeOf<std::int8_t>(), 1);
  EXPECT_EQ(sizeOf<std::uint16_t>(), 2);
  EXPECT_EQ(sizeOf<char32_t>(), 4);
  EXPECT_EQ(sizeOf<float>(), 4);
  EXPECT_EQ(sizeOf<std::int64_t>(), 8);
  EXPECT_EQ(sizeOf<double>(), 8);
  EXPECT_EQ(sizeOf<void*>(), 8);
  EXPECT_EQ(alignment<double>(), 8);
}

// Sets slots 2 to 5 of eight and checks both the values and the slots around them. With a 4-byte
// T, bytes 8 to 23 change and the rest must keep 0x5A, which is checked byte by byte so that even
// a partial overrun is noticed.
template <class T>
void checkFill(T x) {
  constexpr Int s = sizeof(T);
  MutableByteArray a = newByteArray(8 * s);
  fillByteArray(a, 0, 8 * s, 0x5A);
  setByteArray<T>(a, 2, 4, x);
  for (Int i = 0; i < 8; ++i) {
    if (i >= 2 && i < 6) {
      EXPECT_EQ(readByteArray<T>(a, i), x) << i;
    } else {
      for (Int k = 0; k < s; ++k) EXPECT_EQ(a.data()[i * s + k], 0x5A) << i;
    }
  }
}

TEST(PrimElements, FillsExactlyTheRunOfSlots) {
  checkFill<std::uint8_t>(0x7F);
  checkFill<std::int16_t>(-3);
  checkFill<std::uint32_t>(0xDEADBEEF);
  checkFill<std::int64_t>(-1234567890123);
  checkFill<float>(1.5f);
  checkFill<double>(-0.25);
  checkFill<char32_t>(U'\u00E9');
}

TEST(PrimElements, AddressesAreUnaligned) {
  unsigned char raw[20] = {};
  void* p = raw + 1;
  // Index 1 is 8 bytes past p, so the value covers raw[9] to raw[16], low byte first.
  writeOffAddr<std::uint64_t>(p, 1, 0x0102030405060708u);
  EXPECT_EQ(raw[9], 0x08);
  EXPECT_EQ(raw[16], 0x01);
  EXPECT_EQ(readOffAddr<std::uint64_t>(p, 1), 0x0102030405060708u);
  // Three 2-byte slots cover raw[1] to raw[6], which makes raw[7] the first byte that must stay
  // zero.
  setOffAddr<std::uint16_t>(p, 0, 3, 0xABCD);
  EXPECT_EQ(indexOffAddr<std::uint16_t>(p, 2), 0xABCD);
  EXPECT_EQ(raw[7], 0x00);
}

}  // namespace

namespace {

// The only handle: the storage is resized and keeps its prefix; the padding of
// the new last word reads as zero. Shared storage is copied and left as it was.
TEST(ByteArray, ResizeKeepsThePrefixAndCopiesSharedStorage) {
  struct Case {
    Int from, to;
  };
  for (Case c : {Case{0, 5}, Case{5, 0}, Case{5, 13}, Case{13, 5}, Case{16, 16}, Case{3, 1 << 20}, Case{1 << 20, 7}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    const Int kept = std::min(c.from, c.to);
    // The temporary is passed straight in, so no other handle to its storage exists.
    MutableByteArray unique = resizeMutableByteArray(counting(c.from), c.to);
    ASSERT_EQ(unique.size(), c.to);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(unique.data()) % 16, 0u);
    for (Int i = 0; i < kept; ++i) ASSERT_EQ(unique.data()[i], static_cast<Word8>(i)) << i;
    for (Int i = c.to; i < (c.to + 7) / 8 * 8; ++i) EXPECT_EQ(unique.data()[i], 0) << i;

    MutableByteArray original = counting(c.from);
    // A second handle makes the storage shared, so the resize must copy, even for 16 to 16 where
    // the size does not change.
    MutableByteArray other = original;
    MutableByteArray copy = resizeMutableByteArray(other, c.to);
    ASSERT_EQ(copy.size(), c.to);
    // Size 0 is exempt because empty arrays compare as the same.
    EXPECT_FALSE(c.to > 0 && sameMutableByteArray(copy, original));
    for (Int i = 0; i < kept; ++i) ASSERT_EQ(copy.data()[i], static_cast<Word8>(i)) << i;
    if (c.to > 0) copy.data()[0] = 99;
    EXPECT_EQ(bytes(original), bytes(counting(c.from)));
  }
  // A negative size is reported under the name newByteArray although the call is a resize.
  EXPECT_EQ(errorText([] { resizeMutableByteArray(counting(3), -1); }), "newByteArray: negative size: -1");
}

}  // namespace

}  // namespace byte_array_tests
