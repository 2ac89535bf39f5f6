// An ordered map or set type named while its key is only declared (a
// forward declaration) is not refused: the key's ordering is asked for once
// it is defined, where the map is used.
#include <Data/Map.hpp>
#include <Data/Set.hpp>

#include <compare>
#include <vector>

#include <gtest/gtest.h>

namespace forwardkey_tests {

namespace M = tarnik::Data::Map;
namespace S = tarnik::Data::Set;

struct Late;
M::Map<Late, int> tally(const std::vector<Late>& xs);
S::Set<Late> distinct(const std::vector<Late>& xs);

struct Late {
  int row;
  int col;
  friend auto operator<=>(const Late&, const Late&) = default;
};

M::Map<Late, int> tally(const std::vector<Late>& xs) {
  M::Map<Late, int> m;
  for (const Late& x : xs) m = M::insertWith([](int a, int b) { return a + b; }, x, 1, std::move(m));
  return m;
}
S::Set<Late> distinct(const std::vector<Late>& xs) { return S::fromList(xs); }

TEST(ForwardDeclaredKey, OrderedMapsAndSetsWorkOnceTheKeyIsOrdered) {
  std::vector<Late> xs{{3, 4}, {1, 2}, {1, 2}};
  M::Map<Late, int> m = tally(xs);
  EXPECT_EQ(M::size(m), 2);
  EXPECT_EQ(M::lookup(Late{1, 2}, m), 2);
  EXPECT_EQ(S::size(distinct(xs)), 2);
  EXPECT_TRUE(S::member(Late{3, 4}, distinct(xs)));
}

}  // namespace forwardkey_tests
