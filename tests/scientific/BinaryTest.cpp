/*
 * Fixes the byte form of a decimal number in both directions: each table row is encoded and
 * compared, decoded back, and cut at each shorter length to see the reader fail. Coefficient and
 * exponent are written one after the other in the same integer format, which has a short and a
 * long form. Later tests feed the reader bytes the writer does not produce, and exponents too
 * large to hold.
 */
#include "Support.hpp"

#include <Data/ByteSerial.hpp>

#include <gtest/gtest.h>

using namespace scitest;
namespace BS = Data::ByteSerial;

namespace {
std::vector<int> encoded(const Scientific& s) {
  std::vector<int> out;
  for (auto b : Data::ByteString::Lazy::unpack(BS::encode(s))) out.push_back(b);
  return out;
}
// The values must lie in 0 to 255, because the conversion to bytes keeps just the low eight bits.
Data::ByteString::Lazy::LazyByteString bytes(const std::vector<int>& v) {
  std::vector<std::uint8_t> w(v.begin(), v.end());
  return Data::ByteString::Lazy::fromStrict(Data::ByteString::pack(w));
}
BS::Result<Scientific> decoded(const std::vector<int>& v) {
  return BS::runGetOrFail(BS::Get<Scientific>{[](BS::Input& in) { return BS::Serial<Scientific>::get(in); }}, bytes(v));
}
}  // namespace

TEST(ScientificBinary, Table) {
  const Integer two31 = Integer(2147483648LL);
  struct Case {
    Scientific s;
    std::vector<int> want;
  };
  // Tag 0 is followed by four big-endian bytes. Tag 1 marks a value outside the signed 32-bit
  // range: a sign byte (01 or FF), an eight-byte big-endian count, then the magnitude with its
  // lowest byte first. So 2^31 ends in 00 00 00 80. Each part picks its form separately:
  // 1e2147483648 has a short coefficient and a long exponent.
  const std::vector<Case> cases = {
      {sci(15, -1), {0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
      {sci(150, -2), {0x00, 0x00, 0x00, 0x00, 0x96, 0x00, 0xFF, 0xFF, 0xFF, 0xFE}},
      {sci(0, 0), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {sci(-5, 3), {0x00, 0xFF, 0xFF, 0xFF, 0xFB, 0x00, 0x00, 0x00, 0x00, 0x03}},
      {sci(2147483647, 0), {0x00, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
      {Scientific(two31, 0), {0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x00, 0x00, 0x00, 0x80, 0, 0, 0, 0, 0}},
      {sci(-2147483648LL, 0), {0x00, 0x80, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0}},
      {sci(-2147483649LL, 0), {0x01, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x01, 0x00, 0x00, 0x80, 0, 0, 0, 0, 0}},
      {sci(10000000000LL, -2),
       {0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x00, 0xE4, 0x0B, 0x54, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFE}},
      {sci(1, 2147483648LL), {0, 0, 0, 0, 1, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x04, 0, 0, 0, 0x80}},
      {sci(1, std::numeric_limits<Int>::min()),
       {0, 0, 0, 0, 1, 0x01, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x08, 0, 0, 0, 0, 0, 0, 0, 0x80}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encoded(c.s), c.want) << rep(c.s);
    auto back = decoded(c.want);
    ASSERT_TRUE(back.isRight());
    // Compared through rep because equality by value would accept 150e-2 for 15e-1.
    EXPECT_EQ(rep(std::get<2>(back.right())), rep(c.s));
    // Every proper prefix is too short.
    for (std::size_t k = 0; k < c.want.size(); ++k) {
      auto cut = decoded(std::vector<int>(c.want.begin(), c.want.begin() + static_cast<std::ptrdiff_t>(k)));
      ASSERT_TRUE(cut.isLeft());
      EXPECT_EQ(std::get<2>(cut.left()), "not enough bytes");
    }
  }
  std::vector<int> list;
  for (auto b : Data::ByteString::Lazy::unpack(BS::encode(std::vector<Scientific>{sci(15, -1), sci(0, 0)})))
    list.push_back(b);
  // An eight-byte count, then two elements of ten bytes each: 8 + 2 * 10 = 28.
  EXPECT_EQ(list.size(), 28u);
  EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 8), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(encoded(sci(1, 0)).size(), 10u);
  std::vector<int> empty;
  for (auto b : Data::ByteString::Lazy::unpack(BS::encode(std::vector<Scientific>{}))) empty.push_back(b);
  EXPECT_EQ(empty, std::vector<int>(8, 0));
}

TEST(ScientificBinary, LenientReader) {
  auto exp = [](const std::vector<int>& v) { return std::get<2>(decoded(v).right()).base10Exponent(); };
  // The reader takes tag 2 as the long form, sign byte 0 as negative, a count of 0 as zero, and a
  // superfluous high zero byte.
  EXPECT_EQ(exp({0, 0, 0, 0, 0x0F, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 1, 5}), 5);
  EXPECT_EQ(exp({0, 0, 0, 0, 0x0F, 0x02, 0x00, 0, 0, 0, 0, 0, 0, 0, 1, 5}), -5);
  EXPECT_EQ(exp({0, 0, 0, 0, 0x0F, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}), 0);
  EXPECT_EQ(exp({0, 0, 0, 0, 0x0F, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 2, 7, 0}), 7);
  // A count that can never be met.
  auto negative = decoded({0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1});
  ASSERT_TRUE(negative.isLeft());
  EXPECT_EQ(std::get<2>(negative.left()), "not enough bytes");
}

// An exponent outside the 64-bit range is refused, not wrapped.
TEST(ScientificBinary, ExponentOutsideTheRange) {
  // 2^64 + 5
  auto wrapped = decoded({0, 0, 0, 0, 1, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 9, 5, 0, 0, 0, 0, 0, 0, 0, 1});
  ASSERT_TRUE(wrapped.isLeft());
  EXPECT_EQ(std::get<2>(wrapped.left()), "Data.Scientific: exponent outside the 64-bit range");
  // 2^63
  auto justPast = decoded({0, 0, 0, 0, 1, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0x80});
  EXPECT_TRUE(justPast.isLeft());
}
