// A map or set type named while its key is only declared (a forward
// declaration) is not refused: the key's hashing is asked for once it is
// defined, where the map is used.
#include <Data/Derive.hpp>
#include <Data/HashMap/Strict.hpp>
#include <Data/HashSet.hpp>

#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace forwardkey_tests {

namespace HM = tarnik::Data::HashMap::Strict;
namespace HS = tarnik::Data::HashSet;

struct Late;
HM::HashMap<Late, int> tally(const std::vector<Late>& xs);
HS::HashSet<Late> distinct(const std::vector<Late>& xs);

struct Late {
  int row;
  int col;
};
constexpr auto describe(std::type_identity<Late>) {
  using tarnik::Data::Derive::field;
  return tarnik::Data::Derive::record("Late", field("row", &Late::row), field("col", &Late::col));
}

HM::HashMap<Late, int> tally(const std::vector<Late>& xs) {
  HM::HashMap<Late, int> m;
  for (const Late& x : xs) m = HM::insertWith([](int a, int b) { return a + b; }, x, 1, std::move(m));
  return m;
}
HS::HashSet<Late> distinct(const std::vector<Late>& xs) { return HS::fromList(xs); }

TEST(ForwardDeclaredKey, MapsAndSetsWorkOnceTheKeyIsDescribed) {
  std::vector<Late> xs{{1, 2}, {3, 4}, {1, 2}};
  HM::HashMap<Late, int> m = tally(xs);
  EXPECT_EQ(HM::size(m), 2);
  ASSERT_TRUE(HM::lookup(Late{1, 2}, m));
  EXPECT_EQ(HM::lookup(Late{1, 2}, m)->force(), 2);
  EXPECT_EQ(HS::size(distinct(xs)), 2);
  EXPECT_TRUE(HS::member(Late{3, 4}, distinct(xs)));
}

}  // namespace forwardkey_tests
