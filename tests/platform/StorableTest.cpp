/*
 * Writes values into raw byte buffers and reads them back, checking sizes, offsets, byte order and
 * the four-byte form of bool. One helper covers the scalar types; the other tests compare the
 * buffer byte by byte.
 */
#include <Foreign/Storable.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace tarnik;

// Named, so that its using-directive and helpers stay out of the files beside it.
namespace storable_tests {

using namespace Foreign::Storable;

namespace {

template <class T>
void roundTrip(T x, Int size) {
  // Room for three elements of up to 8 bytes plus the one-byte shift: element 2 of an 8-byte type
  // fills raw[17] to raw[24].
  unsigned char raw[3 * 8 + 1] = {};
  auto* p = reinterpret_cast<T*>(raw + 1);  // deliberately unaligned
  EXPECT_EQ(sizeOf<T>(), size);
  pokeElemOff(p, 2, x);
  EXPECT_EQ(peekElemOff(p, 2), x);
  // Element 2 starts 2 * size bytes in, so both ways of addressing must find the same value.
  EXPECT_EQ(peekByteOff<T>(p, 2 * size), x);
  poke(p, x);
  EXPECT_EQ(peek(p), x);
}

TEST(Storable, ScalarsRoundTripAtAnyAddress) {
  roundTrip<std::int8_t>(-5, 1);
  roundTrip<std::uint8_t>(200, 1);
  roundTrip<std::int16_t>(-300, 2);
  roundTrip<std::uint16_t>(65000, 2);
  roundTrip<std::int32_t>(-70000, 4);
  roundTrip<std::uint32_t>(4000000000u, 4);
  roundTrip<std::int64_t>(-(std::int64_t{1} << 40), 8);
  roundTrip<std::uint64_t>(~std::uint64_t{0}, 8);
  roundTrip<char32_t>(U'\x1F600', 4);
  roundTrip<float>(3.25f, 4);
  roundTrip<double>(-1e300, 8);
  int target = 0;
  roundTrip<int*>(&target, 8);
}

TEST(Storable, IntegersUseNativeByteOrder) {
  unsigned char raw[8] = {};
  pokeByteOff<std::uint32_t>(raw, 2, 0x0A0B0C0D);
  // The lowest byte, 0x0D, comes first, so this expects a little-endian machine.
  EXPECT_EQ(std::vector<int>(raw, raw + 8), (std::vector<int>{0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 0, 0}));
}

TEST(Storable, BoolTakesFourBytesAndReadsAnyNonZeroPatternAsTrue) {
  EXPECT_EQ(sizeOf<bool>(), 4);
  EXPECT_EQ(alignment<bool>(), 4);
  unsigned char raw[12];
  // The filler exposes stray writes: element 0 must keep its 0xEE bytes. Elements lie 4 bytes
  // apart, even though p is a bool pointer.
  std::fill(std::begin(raw), std::end(raw), 0xEE);
  auto* p = reinterpret_cast<bool*>(raw);
  pokeElemOff(p, 1, true);
  pokeElemOff(p, 2, false);
  EXPECT_EQ(std::vector<int>(raw, raw + 12), (std::vector<int>{0xEE, 0xEE, 0xEE, 0xEE, 1, 0, 0, 0, 0, 0, 0, 0}));
  struct Case {
    unsigned char bytes[4];
    bool value;
  };
  // A set bit in any of the four bytes counts, so reading just the first would miss the last two
  // cases.
  const Case cases[] = {{{0, 0, 0, 0}, false}, {{1, 0, 0, 0}, true}, {{0, 0, 0, 0x80}, true}, {{0, 2, 0, 0}, true}};
  for (const auto& c : cases) {
    std::copy(c.bytes, c.bytes + 4, raw);
    EXPECT_EQ(peek(p), c.value);
  }
}

}  // namespace

}  // namespace storable_tests
