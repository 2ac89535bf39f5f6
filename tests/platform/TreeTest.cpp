/*
 * Checks trees whose labels may be computed late: folds and traversals, text form, equality,
 * mapping and the applicative. Folds and traversals visit a node before its children and finish
 * one child's subtree before the next. The applicative tests use small builder functions and two
 * tables of trees, one of numbers and one of functions, and compare whole trees. The deferral
 * tests count calls instead, because comparing or showing a tree would force its labels.
 */
#include <Data/Tree.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <Control/Applicative.hpp>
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

}  // namespace

TEST(Tree, PreOrderFoldsAndTraversals) {
  Tree<std::string> t = sample();
  // The child w comes before its parent's sibling y; a level by level walk would give r, x, y, w
  // instead.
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
  // Traversing with a function that never fails must give the same tree as a plain map, in shape
  // as well as labels.
  EXPECT_EQ(tarnik::Text::Show::show(*r), tarnik::Text::Show::show(Data::Functor::fmap([](const std::string& s) { return s + "!"; }, t)));
  // One failing label below the root, w, is enough to lose the whole tree.
  auto none = Data::Traversable::traverse<Data::Maybe::Maybe>(
      [](const std::string& s) { return s == "w" ? std::optional<int>() : std::optional<int>(1); }, t);
  EXPECT_FALSE(none.has_value());
}

TEST(Tree, TextFormInRecordSyntax) {
  Tree<Int> t = Node(Int(1), List<Tree<Int>>{Node(Int(-2)), Node(Int(3))});
  // The -2 has no parentheses because a record field is shown at the lowest precedence.
  EXPECT_EQ(tarnik::Text::Show::show(t),
            "Node {rootLabel = 1, subForest = [Node {rootLabel = -2, subForest = []},Node {rootLabel = 3, subForest = []}]}");
  std::string out;
  // Precedence 11 is that of a function argument, above the 10 of application, so the node is
  // wrapped in parentheses. Just shows its content the same way.
  tarnik::Text::Show::showsPrec(11, Node(Int(5)), out);
  EXPECT_EQ(out, "(Node {rootLabel = 5, subForest = []})");
  EXPECT_EQ(tarnik::Text::Show::show(std::optional<Tree<Int>>(Node(Int(5)))), "Just (Node {rootLabel = 5, subForest = []})");
}

TEST(Tree, EqualityComparesShapesAndLabels) {
  EXPECT_EQ(sample(), sample());
  // Here w is a sibling of x instead of its child. Both trees flatten to r, x, w, y, so only a
  // comparison of shapes can tell them apart.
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
  // Mapping alone runs nothing. Forcing the root makes one call, and the child's label stays
  // uncomputed.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(m.rootLabel.force(), 10);
  EXPECT_EQ(calls, 1);
}

namespace {

using Fn = std::function<Int(Int)>;
using Ap = Control::Applicative::Applicative<Tree<>>;

Tree<Int> leaf(Int x) { return Node(x); }
Tree<Int> node(Int x, std::vector<Tree<Int>> cs) { return Node(x, Data::List::fromRange(cs)); }
Tree<Fn> fnode(Fn f, std::vector<Tree<Fn>> cs = {}) { return Node(std::move(f), Data::List::fromRange(cs)); }

Fn add(Int k) { return [k](Int x) { return x + k; }; }
Fn times(Int k) { return [k](Int x) { return x * k; }; }

// The table holds a lone node, a chain, a tree of mixed depth and a wide one, so the laws meet
// different shapes.
std::vector<Tree<Int>> valueTrees() {
  return {leaf(1), node(1, {leaf(2)}), node(1, {node(2, {leaf(3)}), leaf(4)}), node(5, {leaf(6), leaf(7), leaf(8)})};
}
std::vector<Tree<Fn>> functionTrees() {
  // Adding and multiplying do not commute, so composing in the wrong order would change labels: 2
  // * (x + 3) is not 2 * x + 3.
  return {fnode(add(1)), fnode(times(2), {fnode(add(3))}),
          fnode(add(10), {fnode(times(3), {fnode(add(-1))}), fnode(times(0))})};
}

}  // namespace

TEST(Tree, ApplicativeCombinesRootsThenMappedThenApplied) {
  // Node(f, [Node(g)]) <*> Node(1, [Node(2)]) = Node(f 1, [Node(f 2), Node(g 1, [Node(g 2)])]).
  auto r = Ap::opLessStarGreater(fnode(add(10), {fnode(times(3))}), node(1, {leaf(2)}));
  // The root function gives 10 + 1 and 10 + 2; its child then acts on the whole argument tree,
  // giving 3 * 1 with 3 * 2 below it.
  EXPECT_EQ(r, node(11, {leaf(12), node(3, {leaf(6)})}));
  EXPECT_EQ(Ap::pure(Int(4)), leaf(4));
  // The left labels are dropped but its shape still counts: each of its two nodes contributes a
  // copy of the right tree.
  EXPECT_EQ(Ap::opStarGreater(node(0, {leaf(0)}), node(1, {leaf(2)})), node(1, {leaf(2), node(1, {leaf(2)})}));
  // Now the right labels are dropped: 7 repeats for the right tree's child, and 8 repeats in the
  // same way below.
  EXPECT_EQ(Ap::opLessStar(node(7, {leaf(8)}), node(1, {leaf(2)})), node(7, {leaf(7), node(8, {leaf(8)})}));
  // Tens come from the left tree and units from the right, so a label such as 23 shows which pair
  // produced it.
  EXPECT_EQ(Ap::liftA2([](Int a, Int b) { return a * 10 + b; }, node(1, {leaf(2)}), node(3, {leaf(4)})),
            node(13, {leaf(14), node(23, {leaf(24)})}));
}

TEST(Tree, ApplicativeLawsOnATable) {
  auto idFn = Fn([](Int x) { return x; });
  auto compose = [](const Fn& f, const Fn& g) { return Fn([f, g](Int x) { return f(g(x)); }); };
  for (const auto& v : valueTrees()) {
    // Identity law: a lone identity function must change neither labels nor shape.
    EXPECT_EQ(Ap::opLessStarGreater(Ap::pure(idFn), v), v);
    for (const auto& u : functionTrees()) {
      // `*>` and `<*` agree with `<*>` over constant functions.
      auto keepRight = Data::Functor::fmap([](const Fn&) { return Fn([](Int y) { return y; }); }, u);
      EXPECT_EQ(Ap::opStarGreater(u, v), Ap::opLessStarGreater(keepRight, v));
      // Applying the functions to 0 turns the function tree into a number tree of the same shape,
      // which serves as the left operand of `<*`.
      auto probe = Ap::opLessStarGreater(u, Ap::pure(Int(0)));
      auto keepLeft = Data::Functor::fmap([](Int x) { return Fn([x](Int) { return x; }); }, probe);
      EXPECT_EQ(Ap::opLessStar(probe, v), Ap::opLessStarGreater(keepLeft, v));
      // Composition law: joining the function trees first and then applying them must equal
      // applying w and then u, labels and layout alike.
      for (const auto& w : functionTrees())
        EXPECT_EQ(Ap::opLessStarGreater(Ap::liftA2(compose, u, w), v),
                  Ap::opLessStarGreater(u, Ap::opLessStarGreater(w, v)));
    }
  }
  for (const auto& u : functionTrees())
    for (Int y : {Int(0), Int(5)}) {
      // Interchange law: applying a tree of functions to a lone y equals mapping "call with y"
      // over that tree.
      auto atY = [y](const Fn& f) { return f(y); };
      EXPECT_EQ(Ap::opLessStarGreater(u, Ap::pure(y)), Data::Functor::fmap(atY, u));
    }
  EXPECT_EQ(Ap::opLessStarGreater(Ap::pure(add(2)), Ap::pure(Int(3))), Ap::pure(Int(5)));
}

TEST(Tree, ApplicativeDefersBothOperands) {
  int calls = 0;
  auto counted = Data::Tree::map([&calls](Int x) { return ++calls, x; }, node(1, {leaf(2)}));
  // Combining the trees computes no label. Forcing the root runs one mapped call, 1 + 1 = 2, and
  // counting the two children adds no further call.
  auto r = Ap::opLessStarGreater(fnode(add(1), {fnode(add(2))}), counted);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(r.rootLabel.force(), 2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Data::List::length(r.subForest), 2);
  EXPECT_EQ(calls, 1);
}
