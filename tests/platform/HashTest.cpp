/*
 * Pins the hash of scalars, bytes, floating numbers and composites to exact numbers, so a change
 * in the mixing step or in the order of mixing shows up as a failure. Scalars hash to their own
 * value, and hashWithSalt folds one value into a running salt. The composite checks chain that
 * step by hand and compare the results.
 */
#include <Data/Hashable.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tarnik;

using namespace Data::Hashable;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Int::Int;

namespace {

TEST(Hash, ScalarsHashToTheirValue) {
  EXPECT_EQ(hash(Int{5}), 5);
  EXPECT_EQ(hash(Int{-5}), -5);
  EXPECT_EQ(hash(std::int8_t{-1}), -1);
  EXPECT_EQ(hash(std::uint8_t{255}), 255);
  // The result is a signed 64-bit number, so the largest unsigned value wraps to -1.
  EXPECT_EQ(hash(std::numeric_limits<std::uint64_t>::max()), -1);
  EXPECT_EQ(hash(U'a'), 97);
  EXPECT_EQ(hash(true), 1);
  EXPECT_EQ(hash(false), 0);
  EXPECT_EQ(hash(Data::Unit::unit), 0);
  EXPECT_EQ(hash(Data::Ord::LT), 0);
  EXPECT_EQ(hash(Data::Ord::EQ), 1);
  EXPECT_EQ(hash(Data::Ord::GT), 2);
}

TEST(Hash, SaltedScalars) {
  // (s * 0x100000001b3) XOR n, wrapping.
  struct Case {
    Int salt, n, want;
  };
  // With salt -1 the product is -1099511628211, and XOR with -1 flips all its bits, giving
  // 1099511628210.
  const Case cases[] = {
      {defaultSalt, 5, -5808590958014384166},
      {0, 7, 7},
      {1, 0, 0x100000001b3},
      {-1, -1, 1099511628210},
  };
  for (const Case& c : cases) EXPECT_EQ(hashWithSalt(c.salt, c.n), c.want);
  // Narrower types are widened first, so 5 hashes alike in each of them.
  EXPECT_EQ(hashWithSalt(defaultSalt, std::int16_t{5}), -5808590958014384166);
  EXPECT_EQ(hashWithSalt(defaultSalt, char32_t{5}), -5808590958014384166);
  EXPECT_EQ(defaultSalt, static_cast<Int>(0xcbf29ce484222325));
}

TEST(Hash, Bytes) {
  EXPECT_EQ(hashBytes(defaultSalt, "abc"), static_cast<Int>(0xd8dcca186bafadcbULL));
  // No bytes means no mixing steps: the salt comes back unchanged, and the length is not added.
  EXPECT_EQ(hashBytes(42, ""), 42);
  const std::vector<std::uint8_t> bytes{0x61, 0x62, 0x63};
  EXPECT_EQ(hashBytes(defaultSalt, bytes), hashBytes(defaultSalt, "abc"));
  // The byte counts as 255 and not as -1, even where char is signed.
  EXPECT_EQ(hashBytes(defaultSalt, "\xff"), static_cast<Int>((0xcbf29ce484222325ULL * 0x100000001b3ULL) ^ 0xff));
}

TEST(Hash, FloatingNumbers) {
  EXPECT_EQ(hash(0.0), 0);
  // Floating numbers hash by bit pattern, but -0.0 equals 0.0 and equal values need equal hashes,
  // so its sign bit is dropped.
  EXPECT_EQ(hash(-0.0), 0);
  EXPECT_EQ(hash(1.0), 0x3FF0000000000000);
  EXPECT_EQ(hash(-2.0), static_cast<Int>(0xC000000000000000ULL));
  EXPECT_EQ(hash(1.0f), 0x3F800000);
  EXPECT_EQ(hash(-0.0f), 0);
  EXPECT_EQ(hashWithSalt(0, 1.0), 0x3FF0000000000000);
}

TEST(Hash, Composites) {
  // The elements are mixed in order and the length last, here 1, 2, 3 and then 3. An empty list
  // therefore mixes a single 0.
  EXPECT_EQ(hash(std::vector<Int>{1, 2, 3}), 4932904490461320210);
  EXPECT_EQ(hash(std::vector<Int>{}), hashWithSalt(defaultSalt, Int{0}));
  EXPECT_EQ(hash(std::string("ab")), -2820157060406071894);
  EXPECT_EQ(hash(std::string("ab")), hash(std::vector<char32_t>{U'a', U'b'}));
  // Text is hashed by code point, not by byte: these two bytes decode to the one character 233.
  EXPECT_EQ(hash(std::string("\xC3\xA9")), hash(std::vector<char32_t>{233}));
  // An empty optional mixes 0; a filled one mixes 1 and then its value. Either below likewise
  // mixes 0 for Left and 1 for Right before the content.
  EXPECT_EQ(hash(std::optional<Int>{}), -5808590958014384161);
  EXPECT_EQ(hash(std::optional<Int>{5}), 590682968308805183);
  EXPECT_EQ(hash(std::pair<Int, Int>{1, 2}), 590682968308805176);
  EXPECT_EQ(hash(std::tuple<Int, Int, Int>{1, 2, 3}), hashWithSalt(hash(std::pair<Int, Int>{1, 2}) , Int{3}));
  using E = Either<Int, Int>;
  EXPECT_EQ(hashWithSalt(7, E(Left{Int{9}})), hashWithSalt(hashWithSalt(7, Int{0}), Int{9}));
  EXPECT_EQ(hashWithSalt(7, E(Right{Int{9}})), hashWithSalt(hashWithSalt(7, Int{1}), Int{9}));
  EXPECT_NE(hash(E(Left{Int{9}})), hash(E(Right{Int{9}})));
  // Lists of lists mix each length in, so regrouping changes the hash.
  EXPECT_NE(hash(std::vector<std::vector<Int>>{{1}, {2}}), hash(std::vector<std::vector<Int>>{{1, 2}, {}}));
}

// Equality alone does not make a type hashable, and a container of such a type must be refused as
// well.
struct NoHash {
  bool operator==(const NoHash&) const = default;
};
static_assert(IsHashable<std::vector<std::optional<std::string>>> && IsHashable<std::tuple<Int, double, bool>>);
static_assert(!IsHashable<NoHash> && !IsHashable<std::vector<NoHash>>);

}  // namespace
