// Long cases: a map of a million entries.
#include <gtest/gtest.h>

#include <Control/Monad.hpp>
#include <Data/Map.hpp>
#include <utility>

// Named, so that its using-directives stay out of the files beside it.
namespace map_large_tests {

using namespace tarnik;
using namespace tarnik::Data::Map;

namespace {

using IM = Map<Int, Int>;

// Every walk and every list-based operation at a million entries; the tree
// recursions are as deep as the tree, which stays shallow.
TEST(Map, AMillionEntries) {
  constexpr Int n = 1'000'000;
  IM m;
  for (Int i = 0; i < n; ++i) m = insert(i, i, std::move(m));
  ASSERT_EQ(m.size(), n);
  EXPECT_TRUE(Internal::valid(m.tree()));
  IM persistent = insert(n, n, m);
  EXPECT_EQ(m.size(), n);
  EXPECT_EQ(persistent.size(), n + 1);
  for (Int i = 0; i < n; i += 997) EXPECT_TRUE(member(i, m));
  IM odds = filter([](Int v) { return v % 2 == 1; }, m);
  IM evens = difference(m, odds);
  EXPECT_EQ(union_(odds, evens), m);
  EXPECT_EQ(intersection(m, odds).size(), n / 2);
  EXPECT_EQ(foldr([](Int v, Lazy<Int> rest) { return v + *rest; }, Int(0), m), (n - 1) * n / 2);
  EXPECT_EQ(Data::List::length(toList(m)), n);
  auto traversed = traverseWithKey<Control::Monad::Identity>([](Int, Int v) { return v; }, m);
  EXPECT_EQ(traversed.size(), n);
}

}  // namespace

}  // namespace map_large_tests
