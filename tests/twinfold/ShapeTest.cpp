// Trees, functor products and compositions.
#include <Data/Twinfold.hpp>
#include <Data/Twinfold/Indexed.hpp>

#include <gtest/gtest.h>

#include "Vectors.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace tarnik;
using namespace tarnik::Data::Twinfold;
using testsupport::vec;
using testsupport::vecs;
using Data::Either::Either;
using Data::List::Int;
using Data::List::List;
using Data::These::That;
using Data::These::These;
using Data::These::This;
using Data::Tree::Node;
using Data::Tree::Tree;
using Indexed::ialignWith;
using Indexed::irepeat;
using Indexed::izipWith;

namespace {
using T = These<Int, Int>;
using L = List<Int>;
using Pr = Data::Functor::Product::Product<List<>, List<>, Int>;
using Cp = Data::Functor::Compose::Compose<List<>, List<>, Int>;

// Flattening gives the labels with a node before its children, and the children from left to
// right.
std::vector<Int> labels(const Tree<Int>& t) { return vec(Data::Tree::flatten(t)); }
}  // namespace

TEST(TreeAlign, EveryNodeOfEitherTree) {
  Tree<Int> s = Node(Int(1), {Node(Int(2), {Node(Int(3))}), Node(Int(4))});
  Tree<Int> t = Node(Int(10), {Node(Int(20))});
  auto a = align(s, t);
  // Children are matched by position: 2 meets 20, while 4 has no second sibling on the other side.
  // Once a node lacks a partner, its whole subtree stays one-sided, as 3 does below.
  EXPECT_EQ(a, Node(T(1, 10), {Node(T(2, 20), {Node(T(This<Int>{3}))}), Node(T(This<Int>{4}))}));
  EXPECT_EQ(align(t, s), Node(T(10, 1), {Node(T(20, 2), {Node(T(That<Int>{3}))}), Node(T(That<Int>{4}))}));
  EXPECT_EQ(align(Node(Int(1), {Node(Int(2))}), Node(Int(10))), Node(T(1, 10), {Node(T(This<Int>{2}))}));
  // zip keeps the nodes of both and agrees with align there.
  auto z = zipWith([](Int x, Int y) { return x * 100 + y; }, s, t);
  // Nodes 3 and 4 have no partner and vanish: 1 * 100 + 10 = 110 and 2 * 100 + 20 = 220.
  EXPECT_EQ(z, Node(Int(110), {Node(Int(220))}));
  EXPECT_EQ(zip(s, t), Node(std::pair<Int, Int>(1, 10), {Node(std::pair<Int, Int>(2, 20))}));
  // With t on the left, the shared nodes keep 10 and 20, and the nodes that only s has arrive from
  // the right and turn negative.
  EXPECT_EQ(alignWith([](const T& x) { return x.hasHere() ? x.here() : -x.there(); }, t, s), Node(Int(10), {Node(Int(20), {Node(Int(-3))}), Node(Int(-4))}));
}

TEST(TreeAlign, LawsOnATable) {
  std::vector<Tree<Int>> trees = {Node(Int(1)), Node(Int(1), {Node(Int(2)), Node(Int(3))}),
                                  Node(Int(4), {Node(Int(5), {Node(Int(6)), Node(Int(7))})})};
  for (const auto& s : trees)
    for (const auto& t : trees) {
      // zip agrees with align on the nodes both have, in the same order;
      // every label of either tree is in the alignment once.
      std::vector<std::pair<Int, Int>> common;
      std::vector<Int> lefts, rights;
      // Take 1 with children 2 and 3, against 4 whose child 5 has children 6 and 7. The flattened
      // alignment is (1, 4), (2, 5), 6, 7, 3, so the left labels read 1, 2, 3, the right ones 4,
      // 5, 6, 7, and the common pairs are the first two.
      for (const T& x : vec(Data::Tree::flatten(align(s, t)))) {
        if (x.isThese()) common.emplace_back(x.here(), x.there());
        if (x.hasHere()) lefts.push_back(x.here());
        if (x.hasThere()) rights.push_back(x.there());
      }
      EXPECT_EQ(vec(Data::Tree::flatten(zip(s, t))), common);
      EXPECT_EQ(lefts, labels(s));
      EXPECT_EQ(rights, labels(t));
    }
}

TEST(TreeAlign, LabelsAndFunctionsAreDeferred) {
  auto boom = Data::Lazy::Lazy<Int>::delay([]() -> Int { throw std::runtime_error("label"); });
  Tree<Int> s = Node(boom, {Node(Int(2))});
  auto a = align(s, Node(Int(1)));
  // The root label fails only when it is forced. The child's label can be read all the same, since
  // walking to it doesn't touch the label above.
  EXPECT_THROW(a.rootLabel.force(), std::runtime_error);
  EXPECT_EQ(a.subForest.cell()->head.force().rootLabel.force(), T(This<Int>{2}));
  int calls = 0;
  auto z = zipWith([&calls](Int x, Int y) { ++calls; return x + y; }, Node(Int(1)), Node(Int(2)));
  // Zipping two trees runs nothing until a label is forced.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(z.rootLabel.force(), 3);
}

TEST(TreeAlign, RepeatIsEverywhereTheSameLabel) {
  Tree<Int> r = repeat<Data::Tree::Tree<>>(Int(7));
  Tree<Int> cur = r;
  for (int depth = 0; depth < 50; ++depth) {
    EXPECT_EQ(cur.rootLabel.force(), 7);
    // The remainder picks child 0 to 4 in turn, so the path goes down 50 levels and leaves the
    // first child on most of them.
    cur = Data::List::opBangBang(cur.subForest, depth % 5);
  }
  // Zipping with the endless tree keeps the finite one's shape.
  Tree<Int> s = Node(Int(1), {Node(Int(2)), Node(Int(3), {Node(Int(4))})});
  // Each label of s grows by 7, and the nodes of r without a partner are dropped, which is what
  // makes the comparison end.
  EXPECT_EQ(zipWith([](Int a, Int b) { return a + b; }, s, r), Node(Int(8), {Node(Int(9)), Node(Int(10), {Node(Int(11))})}));
}

TEST(TreeAlign, UnzipAppliesHOncePerNodeForBothTrees) {
  Tree<Int> s = Node(Int(1), {Node(Int(2)), Node(Int(3))});
  int calls = 0;
  auto [a, b] = unzipWith([&calls](Int x) { ++calls; return std::pair<Int, Int>(x, -x); }, s);
  EXPECT_EQ(calls, 0);
  // The second tree is read first and completely, then the first. Three calls for the three nodes
  // show that both trees share the pair computed at a node.
  EXPECT_EQ(labels(b), (std::vector<Int>{-1, -2, -3}));
  EXPECT_EQ(labels(a), (std::vector<Int>{1, 2, 3}));
  EXPECT_EQ(calls, 3);
  auto [l, r] = unzip(zip(s, s));
  EXPECT_EQ(l, s);
  EXPECT_EQ(r, s);
}

TEST(ProductAlign, EachSideOnItsOwn) {
  Pr x{{1, 2}, {5}}, y{{10}, {6, 7}};
  auto a = align(x, y);
  // The first sides have two positions and the second sides have two, but for opposite reasons: 2
  // is left over from x, 7 from y.
  EXPECT_EQ(vec(a.first), (std::vector<T>{T(1, 10), This<Int>{2}}));
  EXPECT_EQ(vec(a.second), (std::vector<T>{T(5, 6), That<Int>{7}}));
  auto n = nil<Data::Functor::Product::Product<List<>, List<>>, Int>();
  EXPECT_TRUE(Data::List::null(n.first) && Data::List::null(n.second));
  auto [l, r] = unalign(a);
  EXPECT_EQ(vec(l.first), vec(x.first));
  // The sides are compared one by one, because an element that moved from one side to the other
  // would still be counted in the whole.
  EXPECT_EQ(vec(l.second), vec(x.second));
  EXPECT_EQ(vec(r.first), vec(y.first));
  EXPECT_EQ(vec(r.second), vec(y.second));
  auto z = zip(x, y);
  EXPECT_EQ(vec(z.first), (std::vector<std::pair<Int, Int>>{{1, 10}}));
  auto [u, v] = unzip(z);
  EXPECT_EQ(vec(u.second), (std::vector<Int>{5}));
  EXPECT_EQ(vec(v.second), (std::vector<Int>{6}));
  // Indices: Left for the first side, Right for the second.
  using Ix = Either<Int, Int>;
  // Each side counts from 0 on its own. The added 100 keeps the two apart: 0 and 1 on the first
  // side, 100 and 101 on the second.
  auto i = ialignWith([](const Ix& k, const T&) { return k.isLeft() ? k.left() : 100 + k.right(); }, x, y);
  EXPECT_EQ(vec(i.first), (std::vector<Int>{0, 1}));
  EXPECT_EQ(vec(i.second), (std::vector<Int>{100, 101}));
  auto iz = izipWith([](const Ix& k, Int p, Int q) { return (k.isLeft() ? 0 : 1000) + p + q; }, x, y);
  // The second sides share one position: 1000 + 5 + 6 = 1011.
  EXPECT_EQ(vec(iz.second), (std::vector<Int>{1011}));
  auto ir = irepeat<Data::Functor::Product::Product<List<>, List<>>>([](const Ix& k) { return k.isLeft() ? k.left() : -k.right(); });
  // Both sides are endless, so a prefix is taken; the second one negates its indices 0, 1 and 2.
  EXPECT_EQ(vec(Data::List::take(3, ir.second)), (std::vector<Int>{0, -1, -2}));
}

TEST(ProductAlign, LawsOnATable) {
  // The table has a product that is empty on both sides and others empty on one, so a side without
  // elements also meets one that has some.
  std::vector<Pr> ps = {Pr{{}, {}}, Pr{{1}, {}}, Pr{{1, 2, 3}, {4, 5}}, Pr{{}, {6}}};
  for (const Pr& x : ps)
    for (const Pr& y : ps) {
      auto [l, r] = unalign(align(x, y));
      EXPECT_EQ(vec(l.first), vec(x.first));
      EXPECT_EQ(vec(l.second), vec(x.second));
      EXPECT_EQ(vec(r.first), vec(y.first));
      EXPECT_EQ(vec(r.second), vec(y.second));
      auto [u, v] = unzip(zip(x, y));
      // A zip is as long as the shorter operand, on each side separately. For {1, 2, 3} with {4,
      // 5} against an empty side with {6}, the lengths are 0 and 1.
      EXPECT_EQ(vec(u.first).size(), std::min(vec(x.first).size(), vec(y.first).size()));
      EXPECT_EQ(vec(v.second).size(), std::min(vec(x.second).size(), vec(y.second).size()));
    }
}

TEST(ComposeAlign, OuterShapeThenInnerCells) {
  Cp x{{L{1, 2}, L{3}}}, y{{L{10}}};
  // Row 0 exists in both, so its cells are aligned again: 1 meets 10 and 2 stays alone. Row 1
  // exists only in x, so its cell is one-sided without an inner alignment.
  EXPECT_EQ(vecs(align(x, y).getCompose), (std::vector<std::vector<T>>{{T(1, 10), This<Int>{2}}, {This<Int>{3}}}));
  EXPECT_EQ(vecs(zip(x, y).getCompose), (std::vector<std::vector<std::pair<Int, Int>>>{{{1, 10}}}));
  EXPECT_TRUE(Data::List::null(nil<Data::Functor::Compose::Compose<List<>, List<>>, Int>().getCompose));
  using Ix = std::pair<Int, Int>;
  std::vector<std::pair<Ix, T>> seen;
  for (const auto& row : ialignWith([](const Ix& k, const T& t) { return std::pair(k, t); }, x, y).getCompose)
    for (const auto& e : row) seen.push_back(e);
  // The index is a pair of row and column, and the column starts from 0 again in row 1.
  EXPECT_EQ(seen, (std::vector<std::pair<Ix, T>>{{{0, 0}, T(1, 10)}, {{0, 1}, This<Int>{2}}, {{1, 0}, This<Int>{3}}}));
  auto iz = izipWith([](const Ix& k, Int a, Int b) { return k.first * 1000 + k.second * 100 + a + b; }, x, x);
  // With x on both sides every cell has a partner: 0 + 0 + 1 + 1 = 2, then 100 + 2 + 2 = 104, and
  // in row 1 1000 + 3 + 3 = 1006.
  EXPECT_EQ(vecs(iz.getCompose), (std::vector<std::vector<Int>>{{2, 104}, {1006}}));
  auto [l, r] = unzip(zip(x, x));
  EXPECT_EQ(vecs(l.getCompose), vecs(x.getCompose));
  EXPECT_EQ(vecs(r.getCompose), vecs(x.getCompose));
  auto rep = repeat<Data::Functor::Compose::Compose<List<>, List<>>>(Int(4));
  // Both the outer list and its rows are endless, so the case goes to the row after the first five
  // and takes two cells of it.
  EXPECT_EQ(vec(Data::List::take(2, Data::List::head(Data::List::drop(5, rep.getCompose)))), (std::vector<Int>{4, 4}));
  auto ir = irepeat<Data::Functor::Compose::Compose<List<>, List<>>>([](const Ix& k) { return k.first * 10 + k.second; });
  // Row 3, column 2 gives 3 * 10 + 2.
  EXPECT_EQ(Data::List::opBangBang(Data::List::opBangBang(ir.getCompose, 3), 2), 32);
}

TEST(ComposeAlign, LawsOnATable) {
  // Some rows are empty, so two compositions can share a row and still have no cell in common
  // there.
  std::vector<Cp> cs = {Cp{{}}, Cp{{L{1}}}, Cp{{L{1, 2}, L{}, L{3}}}, Cp{{L{}, L{4, 5, 6}}}};
  for (const Cp& x : cs) {
    // Aligning with nil keeps every cell on its side.
    for (const auto& row : align(x, nil<Data::Functor::Compose::Compose<List<>, List<>>, Int>()).getCompose)
      for (const T& t : row) EXPECT_TRUE(t.isThis());
    for (const Cp& y : cs) {
      // zip agrees with align on the cells both have.
      std::vector<std::pair<Int, Int>> common, zipped;
      for (const auto& row : align(x, y).getCompose)
        for (const T& t : row)
          if (t.isThese()) common.emplace_back(t.here(), t.there());
      for (const auto& row : zip(x, y).getCompose)
        for (const auto& p : row) zipped.push_back(p);
      // Both sides are flattened first, so this compares the cells and their order, not how they
      // are divided into rows.
      EXPECT_EQ(zipped, common);
    }
  }
}
