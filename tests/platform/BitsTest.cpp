/*
 * Checks bit counting, single-bit access, shifts, rotations and width queries on signed and
 * unsigned integers of several sizes. The cases sit at the edges: zero, all bits set, the sign
 * bit, and indices or amounts at or past the width.
 */
#include <Data/Bits.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <Control/Exception.hpp>

using namespace tarnik;

using namespace Data::Bits;

namespace {

TEST(Bits, PopulationCount) {
  struct Case {
    std::uint64_t word;
    Int count;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {0xFFFFFFFF, 32}, {~std::uint64_t{0}, 64}, {0x8000000000000001u, 2}};
  for (const auto& c : cases) EXPECT_EQ(popCount(c.word), c.count) << c.word;
  EXPECT_EQ(popCount(std::int64_t{-1}), 64);
  // As eight bits, -128 is 0x80, with one bit set; counted after widening to 32 bits it would give
  // 25.
  EXPECT_EQ(popCount(std::int8_t{-128}), 1);
}

TEST(Bits, BitIndicesOutsideTheWidthNameNoBit) {
  EXPECT_EQ(bit<std::uint32_t>(31), 0x80000000u);
  EXPECT_EQ(bit<std::uint32_t>(32), 0u);
  EXPECT_EQ(bit<std::uint32_t>(-1), 0u);
  EXPECT_TRUE(testBit(std::int16_t{-1}, 15));
  EXPECT_FALSE(testBit(std::int16_t{-1}, 16));
  EXPECT_EQ(setBit(std::uint8_t{0}, 7), 0x80);
  EXPECT_EQ(clearBit(std::uint8_t{0xFF}, 0), 0xFE);
  EXPECT_EQ(Bits<std::uint8_t>::complementBit(0x0F, 4), 0x1F);
}

TEST(Bits, ShiftsAndRotations) {
  EXPECT_EQ(shiftL(std::uint32_t{1}, 32), 0u);
  // A right shift of a negative value fills with the sign, so past the width -1 is left.
  EXPECT_EQ(shiftR(std::int32_t{-8}, 40), -1);
  // A negative amount shifts right, so -8 becomes -2; shiftL itself refuses one.
  EXPECT_EQ(shift(std::int32_t{-8}, -2), -2);
  EXPECT_THROW(shiftL(1, -1), Control::Exception::ArithException);
  EXPECT_EQ(unsafeShiftL(std::uint64_t{3}, 62), 0xC000000000000000u);
  EXPECT_EQ(unsafeShiftR(std::int64_t{-16}, 2), -4);
  EXPECT_EQ(rotate(std::uint8_t{0x81}, 1), 0x03);
  EXPECT_EQ(rotate(std::uint8_t{0x81}, -1), 0xC0);
  // Amounts wrap at the width: 9 on eight bits acts as 1.
  EXPECT_EQ(rotateL(std::uint8_t{0x81}, 9), 0x03);
  EXPECT_EQ(rotateR(std::uint8_t{0x81}, 9), 0xC0);
  EXPECT_EQ(rotateR(std::int16_t{1}, 1), std::numeric_limits<std::int16_t>::min());
}

TEST(Bits, FiniteWidthCounts) {
  EXPECT_EQ(finiteBitSize<std::int16_t>(), 16);
  // Zero has no set bit, so the count is the full width.
  EXPECT_EQ(countLeadingZeros(std::uint64_t{0}), 64);
  EXPECT_EQ(countLeadingZeros(std::int64_t{-1}), 0);
  EXPECT_EQ(countLeadingZeros(std::uint32_t{1}), 31);
  EXPECT_EQ(countTrailingZeros(std::uint8_t{0}), 8);
  EXPECT_EQ(countTrailingZeros(std::int32_t{8}), 3);
  EXPECT_EQ(Bits<std::int8_t>::bitSizeMaybe(), 8);
  EXPECT_TRUE(Bits<std::int8_t>::isSigned());
  EXPECT_FALSE(Bits<std::uint8_t>::isSigned());
  EXPECT_EQ(xor_(std::uint8_t{0xF0}, std::uint8_t{0xFF}), 0x0F);
  EXPECT_EQ(complement(std::uint8_t{0x0F}), 0xF0);
}

}  // namespace
