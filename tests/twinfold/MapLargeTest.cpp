// Long cases: maps of a hundred thousand keys, half of them shared.
#include <Data/Twinfold.hpp>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace tarnik;

namespace keyed_align_large_tests {

namespace {

using Data::List::Int;
using Data::Twinfold::align;
using Data::Twinfold::unalign;
namespace HM = Data::HashMap::Internal;

Data::Map::Map<Int, Int> toMap(const std::vector<std::pair<Int, Int>>& xs) {
  Data::Map::Map<Int, Int> m;
  for (const auto& [k, v] : xs) m = Data::Map::insert(k, v, m);
  return m;
}

TEST(KeyedAlign, LargeHalfSharedMaps) {
  std::vector<std::pair<Int, Int>> xs, ys;
  // The walks descend once per level, never once per entry.
  const Int n = 100000;
  for (Int i = 0; i < n; ++i) xs.push_back({2 * i, i});
  for (Int i = 0; i < n; ++i) ys.push_back({i, i});
  auto ordered = align(toMap(xs), toMap(ys));
  EXPECT_EQ(ordered.size(), n + n / 2);
  auto hashed = align(HM::fromList(xs), HM::fromList(ys));
  EXPECT_EQ(HM::size(hashed), n + n / 2);
  auto [hl, hr] = unalign(hashed);
  EXPECT_EQ(HM::size(hl), n);
  EXPECT_EQ(HM::size(hr), n);
}

}  // namespace

}  // namespace keyed_align_large_tests
