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

// r with children x (whose child is w) and y.
Tree<std::string> sample() {
  return Node(std::string("r"), List<Tree<std::string>>{Node(std::string("x"), List<Tree<std::string>>{Node(std::string("w"))}),
                                                       Node(std::string("y"))});
}

// A path of n nodes labelled 0 .. n-1, each the only child of the one before.
Tree<Int> path(Int n) {
  Tree<Int> t = Node(n - 1);
  for (Int i = n - 2; i >= 0; --i) t = Node(i, List<Tree<Int>>{t});
  return t;
}

}  // namespace

TEST(Tree, PreOrderFoldsAndTraversals) {
  Tree<std::string> t = sample();
  EXPECT_EQ(Data::List::toVector(Data::Foldable::toList(t)), (std::vector<std::string>{"r", "x", "w", "y"}));
  EXPECT_EQ(Data::Foldable::length(t), 4);
  std::vector<std::string> seen;
  auto r = Data::Traversable::traverse<Data::Maybe::Maybe>(
      [&](const std::string& s) {
        seen.push_back(s);
        return std::optional<std::string>(s + "!");
      },
      t);
  EXPECT_EQ(seen, (std::vector<std::string>{"r", "x", "w", "y"}));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(tarnik::Text::Show::show(*r), tarnik::Text::Show::show(Data::Functor::fmap([](const std::string& s) { return s + "!"; }, t)));
  auto none = Data::Traversable::traverse<Data::Maybe::Maybe>(
      [](const std::string& s) { return s == "w" ? std::optional<int>() : std::optional<int>(1); }, t);
  EXPECT_FALSE(none.has_value());
}

TEST(Tree, TextFormInRecordSyntax) {
  Tree<Int> t = Node(Int(1), List<Tree<Int>>{Node(Int(-2)), Node(Int(3))});
  EXPECT_EQ(tarnik::Text::Show::show(t),
            "Node {rootLabel = 1, subForest = [Node {rootLabel = -2, subForest = []},Node {rootLabel = 3, subForest = []}]}");
  std::string out;
  tarnik::Text::Show::showsPrec(11, Node(Int(5)), out);
  EXPECT_EQ(out, "(Node {rootLabel = 5, subForest = []})");
  EXPECT_EQ(tarnik::Text::Show::show(std::optional<Tree<Int>>(Node(Int(5)))), "Just (Node {rootLabel = 5, subForest = []})");
}

TEST(Tree, EqualityComparesShapesAndLabels) {
  EXPECT_EQ(sample(), sample());
  Tree<std::string> other = Node(std::string("r"), List<Tree<std::string>>{Node(std::string("x")), Node(std::string("w")),
                                                                           Node(std::string("y"))});
  EXPECT_FALSE(sample() == other);
  EXPECT_EQ(Data::List::toVector(Data::Foldable::toList(other)), Data::List::toVector(Data::Foldable::toList(sample())));
}

TEST(Tree, MapDefersLabels) {
  int calls = 0;
  Tree<Int> t = Node(Int(1), List<Tree<Int>>{Node(Int(2))});
  auto m = Data::Tree::map([&calls](Int x) {
    ++calls;
    return x * 10;
  }, t);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(m.rootLabel.force(), 10);
  EXPECT_EQ(calls, 1);
}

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
