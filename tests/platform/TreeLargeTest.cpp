// Long cases: trees a million nodes deep and wide.
#include <Data/Tree.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <Control/DeepSeq.hpp>
#include <Text/Show.hpp>

using namespace tarnik;
using Data::Int::Int;
using Data::List::List;
using Data::Tree::Node;
using Data::Tree::Tree;

namespace {

// A path of n nodes labelled 0 .. n-1, each the only child of the one before.
Tree<Int> path(Int n) {
  Tree<Int> t = Node(n - 1);
  for (Int i = n - 2; i >= 0; --i) t = Node(i, List<Tree<Int>>{t});
  return t;
}

}  // namespace

TEST(Tree, MillionNodesDeepAndWide) {
  Tree<Int> deep = path(1000000);
  EXPECT_EQ(Data::Foldable::sum(deep), Int(999999) * 1000000 / 2);
  EXPECT_TRUE(deep == path(1000000));
  std::string text = tarnik::Text::Show::show(deep);
  EXPECT_EQ(text.substr(0, 53), "Node {rootLabel = 0, subForest = [Node {rootLabel = 1");
  EXPECT_EQ(text.substr(text.size() - 4), "]}]}");
  Control::DeepSeq::rnf(deep);
  auto rebuilt = Data::Traversable::traverse<Data::Maybe::Maybe>([](Int x) { return std::optional<Int>(x + 1); }, deep);
  ASSERT_TRUE(rebuilt.has_value());
  EXPECT_EQ(Data::Foldable::sum(*rebuilt), Int(999999) * 1000000 / 2 + 1000000);
  std::vector<Tree<Int>> kids(1000000, Node(Int(1)));
  Tree<Int> wide = Node(Int(0), Data::List::fromRange(kids));
  EXPECT_EQ(Data::Foldable::length(wide), 1000001);
}
