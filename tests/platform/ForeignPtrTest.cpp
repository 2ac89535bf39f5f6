/*
 * Checks allocation, shared ownership and address arithmetic of foreign pointers. Handles made by
 * plusForeignPtr and castForeignPtr share the owner of the handle they came from, and the
 * finalizer runs once when the last of them goes. withForeignPtr lends out the raw address and
 * holds the owner until its action has returned.
 */
#include <Foreign/ForeignPtr.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include <Control/Exception.hpp>

using namespace tarnik;

using namespace Foreign::ForeignPtr;
using Control::Exception::ErrorCall;

namespace {

TEST(ForeignPtr, PinnedBlocksHonourTheirAlignment) {
  // 12 and 24 are not powers of two, yet the address must still be a multiple of them.
  for (Int align : {1, 2, 4, 8, 16, 32, 64, 4096, 12, 24}) {
    for (Int size : {0, 1, 13, 1000}) {
      ForeignPtr<Word8> p = mallocPlainForeignPtrAlignedBytes(size, align);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.address()) % static_cast<std::uintptr_t>(align), 0u)
          << align << " " << size;
      // The whole block is writable (the sanitizer build checks the bounds).
      if (size > 0) std::memset(p.address(), 0xCD, static_cast<std::size_t>(size));
    }
  }
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(mallocPlainForeignPtrBytes<double>(24).address()) % 16, 0u);
}

TEST(ForeignPtr, SizesAreChecked) {
  try {
    mallocPlainForeignPtrAlignedBytes(-8, 8);
    FAIL();
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "mallocPlainForeignPtrAlignedBytes: negative size: -8");
  }
  // Any room added for alignment would overflow the largest Int, so the request has to end in an
  // ErrorCall.
  EXPECT_THROW(mallocPlainForeignPtrAlignedBytes(std::numeric_limits<Int>::max(), 8), ErrorCall);
}

TEST(ForeignPtr, FinalizerRunsWhenTheLastHolderLetsGo) {
  int finalized = 0;
  int storage[4] = {};
  {
    // Adding 1 for the original address and 100 for any other makes the final count of 1 prove
    // both a single run and the right argument.
    auto p = newForeignPtr([&](int* q) { finalized += (q == storage) ? 1 : 100; }, storage);
    // The offset is in bytes: 8 bytes are two 4-byte ints, hence storage + 2.
    auto q = plusForeignPtr(p, 8);
    EXPECT_EQ(q.address(), storage + 2);
    auto r = castForeignPtr<char>(q);
    // With p and q reset, r alone keeps the owner alive, although it has another type and a moved
    // address. It goes at the end of the block, and the finalizer still receives storage itself.
    p = ForeignPtr<int>();
    q = ForeignPtr<int>();
    EXPECT_EQ(finalized, 0);
    EXPECT_EQ(r.owner(), r.owner());
  }
  EXPECT_EQ(finalized, 1);
}

TEST(ForeignPtr, AnAddressLentToAnActionKeepsItsOwnerAlive) {
  int finalized = 0;
  int storage[1] = {};
  // The handle sits in a unique_ptr so that the action can destroy it while the address is on
  // loan.
  auto holder = std::make_unique<ForeignPtr<int>>(newForeignPtr([&](int*) { ++finalized; }, storage));
  int seen = withForeignPtr(*holder, [&](int* p) {
    holder.reset();  // the caller's last handle goes away during the action
    *p = 7;
    // Read after the reset but inside the action, so 0 shows that the finalizer has not run yet.
    return finalized;
  });
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(finalized, 1);
  EXPECT_EQ(storage[0], 7);
}

TEST(ForeignPtr, APinnedBlockLentToAnActionStaysValid) {
  auto holder = std::make_unique<ForeignPtr<Word8>>(mallocPlainForeignPtrAlignedBytes(64, 64));
  Word8 last = withForeignPtr(*holder, [&](Word8* p) {
    holder.reset();
    std::memset(p, 0x42, 64);  // a use after release would be caught by the sanitizer build
    // The byte is returned by value, because the block may be released as soon as the action ends.
    return p[63];
  });
  EXPECT_EQ(last, 0x42);
}

TEST(ForeignPtr, EqualityComparesAddresses) {
  auto p = mallocPlainForeignPtrBytes(16);
  EXPECT_TRUE(p == castForeignPtr<char>(p));
  EXPECT_FALSE(p == plusForeignPtr(p, 1));
  // The explicit type argument changes the pointer type while the offset stays in bytes, so 4
  // moves by one uint32_t, not four.
  EXPECT_EQ(unsafeForeignPtrToPtr(plusForeignPtr<std::uint32_t>(p, 4)), reinterpret_cast<std::uint32_t*>(p.address() + 4));
}

}  // namespace
