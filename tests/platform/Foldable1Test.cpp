/*
 * Folds non-empty lists, where an element takes the place of a start value, and checks results
 * whose text shows the grouping, along with laziness and the choice between ties. Keyed compares
 * by key alone, so its tag reveals which of two equal elements came back.
 */
#include <Data/Foldable1.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarnik;

using Data::Lazy::Lazy;
using Data::List::List;
using Data::List::NonEmpty::NonEmpty;
using Data::List::NonEmpty::opColonBar;
namespace F1 = Data::Foldable1;

namespace {

// Ordered by key only, so ties show which of two equal elements survives.
struct Keyed {
  int key;
  char tag;
};

}  // namespace

template <>
struct tarnik::Data::Eq::Eq<Keyed> : Data::Eq::EqDefaults<Keyed> {
  static bool opEqualEqual(const Keyed& a, const Keyed& b) { return a.key == b.key; }
};
template <>
struct tarnik::Data::Ord::Ord<Keyed> : Data::Ord::OrdDefaults<Keyed> {
  // Answers equal exactly where opEqualEqual above is true; the two must stay in step if the key
  // changes.
  static Data::Ord::Ordering compare(const Keyed& a, const Keyed& b) { return Data::Ord::compare(a.key, b.key); }
};

namespace {

TEST(Foldable1, NonEmptyListsFoldWithoutAStart) {
  auto ne = opColonBar(std::string("a"), List<std::string>{"b", "c"});
  EXPECT_EQ(F1::fold1(ne), "abc");
  EXPECT_EQ(F1::head(ne), "a");
  EXPECT_EQ(F1::last(ne), "c");
  auto tagged = [](const std::string& s) { return "<" + s + ">"; };
  EXPECT_EQ(F1::foldMap1(tagged, ne), "<a><b><c>");
  EXPECT_EQ(F1::foldMap1Prime(tagged, ne), "<a><b><c>");
  auto k = [](const std::string& x, Lazy<std::string> rest) { return x + "(" + *rest + ")"; };
  // Only the last element goes through tagged; k then wraps the others from the right: <c>,
  // b(<c>), a(b(<c>)).
  EXPECT_EQ(F1::foldrMap1(tagged, k, ne), "a(b(<c>))");
  auto left = [](std::string acc, const std::string& x) { return "(" + acc + x + ")"; };
  // The left fold mirrors this: the first element is tagged, giving <a>, (<a>b), ((<a>b)c).
  EXPECT_EQ(F1::foldlMap1(tagged, left, ne), "((<a>b)c)");
  // The step here takes a finished string, not a Lazy one, so the right part is already computed
  // when it runs.
  EXPECT_EQ(F1::foldrMap1Prime(tagged, [](const std::string& x, std::string acc) { return x + acc; }, ne), "ab<c>");
  EXPECT_EQ(Data::List::toVector(Data::List::NonEmpty::toList(F1::toNonEmpty(ne))), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Foldable1, TheLazyRightFoldStopsOnAnEndlessList) {
  NonEmpty<int> endless{Lazy<int>(1), Data::List::iterate([](int x) { return x + 1; }, 2)};
  auto untilThree = [](int x, Lazy<int> rest) { return x >= 3 ? x : x + *rest; };
  // The step at 3 returns without forcing rest, so the endless tail is left alone: 1 + (2 + 3) =
  // 6.
  EXPECT_EQ(F1::foldrMap1([](int x) { return x; }, untilThree, endless), 6);
  EXPECT_EQ(F1::head(endless), 1);
}

// The element type's own max and min decide ties (max keeps the later of
// two equal values, min the earlier), unlike the plain fold's maximum.
TEST(Foldable1, MaximumAndMinimumUseTheElementsMaxAndMin) {
  auto ne = opColonBar(Keyed{2, 'a'}, List<Keyed>{Keyed{1, 'b'}, Keyed{2, 'c'}, Keyed{1, 'd'}});
  // Key 2 is held by a and c, and key 1 by b and d, so both extremes are ties.
  EXPECT_EQ(F1::maximum(ne).tag, 'c');
  EXPECT_EQ(F1::minimum(ne).tag, 'b');
  EXPECT_EQ(Data::Foldable::maximum(ne).tag, 'a');
}

}  // namespace
