// Long cases: a map of a million entries.
#include <gtest/gtest.h>

#include <Control/Monad.hpp>
#include <Data/IntMap.hpp>
#include <utility>

// Named, so that its using-directives stay out of the files beside it.
namespace intmap_large_tests {

using namespace tarnik;
using namespace tarnik::Data::IntMap;

namespace {

using M = IntMap<Int>;

TEST(IntMap, AMillionEntries) {
  constexpr Int n = 1'000'000;
  M m;
  for (Int i = -n / 2; i < n / 2; ++i) m = insert(i, i, std::move(m));
  ASSERT_EQ(m.size(), n);
  EXPECT_TRUE(Internal::valid(m.tree()));
  for (Int i = -n / 2; i < n / 2; i += 997) EXPECT_TRUE(member(i, m));
  M odds = filter([](Int v) { return v % 2 != 0; }, m);
  M evens = difference(m, odds);
  EXPECT_EQ(union_(odds, evens), m);
  EXPECT_EQ(intersection(m, odds).size(), n / 2);
  EXPECT_EQ(foldr([](Int v, Lazy<Int> rest) { return v + *rest; }, Int(0), m), -n / 2);
  EXPECT_EQ(Data::List::length(toList(m)), n);
  auto traversed = traverseWithKey<Control::Monad::Identity>([](Int, Int v) { return v; }, m);
  EXPECT_EQ(traversed.size(), n);
}

}  // namespace

}  // namespace intmap_large_tests
