// Long cases: a million entries through every walk.
// A million entries through every walk, and keys whose equality is not
// reflexive.
#include "Keys.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

namespace H = Data::HashMap::Internal;
using Data::Int::Int;
using Data::Lazy::Lazy;
using IM = H::HashMap<Int, Int>;

// Checks the map at a size where a walk that recurses once per entry would show. The suite setup
// runs once and builds the same million entries twice, from a list and by single inserts, and the
// fixture tests then read that shared pair, so none of them may modify it. A separate test covers
// NaN keys on small maps of its own.
constexpr Int n = 1000000;

struct Large : ::testing::Test {
  static void SetUpTestSuite() {
    ps = new std::vector<std::pair<Int, Int>>();
    ps->reserve(n);
    // The literal makes the product unsigned, so it wraps; the multiplier is odd, so different i
    // still give different keys.
    for (Int i = 0; i < n; ++i) ps->emplace_back(i * 0x9E3779B97F4A7C15, i);
    m = new IM(H::fromList(*ps));
    m2 = new IM();
    // Runs backwards, so the two maps get their entries in opposite orders and must still compare
    // equal.
    for (Int i = n; i-- > 0;) *m2 = H::insert((*ps)[i].first, (*ps)[i].second, *m2);
  }
  static void TearDownTestSuite() {
    delete m;
    delete m2;
    delete ps;
  }
  static inline std::vector<std::pair<Int, Int>>* ps;
  static inline IM* m;
  static inline IM* m2;
};

// The values are 0..n-1, so the sum is 499999500000, which needs more than 32 bits.
constexpr Int total = n * (n - 1) / 2;

TEST_F(Large, CompareAndHash) {
  EXPECT_EQ(H::size(*m), n);
  EXPECT_TRUE(*m == *m2);
  EXPECT_EQ(Data::Hashable::hash(*m), Data::Hashable::hash(*m2));
  EXPECT_EQ(Data::Ord::compare(*m, *m2), Data::Ord::Ordering::EQ);
}

TEST_F(Large, ListsAndStrictFolds) {
  EXPECT_EQ(Data::List::length(H::toList(*m)), n);
  EXPECT_EQ(H::foldlPrime([](Int a, Int v) { return a + v; }, Int{0}, *m), total);
  EXPECT_EQ(Data::Foldable::sum(*m), total);
}

// Lazy folds whose function forces the rest or the accumulator at once.
TEST_F(Large, LazyFolds) {
  // Each step forces the rest before adding, so forcing could nest as deep as the map has entries.
  EXPECT_EQ(H::foldr([](Int v, Lazy<Int> rest) { return v + rest.force(); }, Int{0}, *m), total);
  EXPECT_EQ(H::foldl([](Lazy<Int> acc, Int v) { return acc.force() + v; }, Int{0}, *m), total);
}

TEST_F(Large, Merges) {
  EXPECT_EQ(H::size(H::union_(*m, *m2)), n);
  EXPECT_EQ(H::size(H::intersection(*m, *m2)), n);
  EXPECT_TRUE(H::null(H::difference(*m, *m2)));
  EXPECT_TRUE(H::isSubmapOf(*m, *m2));
}

TEST_F(Large, MapsFiltersDeletes) {
  auto doubled = H::map([](Int v) { return v * 2; }, *m);
  EXPECT_EQ(H::lookup((*ps)[12345].first, doubled)->force(), 24690);
  EXPECT_EQ(H::size(H::filter([](Int v) { return v % 2 == 0; }, *m)), n / 2);
  Control::DeepSeq::rnf(*m);
  IM d = *m;
  // Rebinds only d, so the shared m keeps all its entries.
  for (Int i = 0; i < n; i += 2) d = H::delete_((*ps)[i].first, d);
  EXPECT_EQ(H::size(d), n / 2);
}

TEST_F(Large, Text) {
  std::string text = Text::Show::show(*m);
  EXPECT_EQ(text.rfind("fromList [(", 0), 0u);
}

TEST(BadKeys, NaNKeysDoNotCrash) {
  using DM = H::HashMap<double, Int>;
  double nan = std::nan("");
  DM m = H::insert(nan, Int{1}, DM());
  m = H::insert(nan, Int{2}, m);
  m = H::insert(1.5, Int{3}, m);
  // NaN is unequal to itself, so the second insert adds an entry: two NaNs and 1.5.
  EXPECT_EQ(H::size(m), 3);
  EXPECT_FALSE(H::member(nan, m));
  EXPECT_TRUE(H::ptrEq(H::delete_(nan, m), m));
  // Only 1.5 meets its match: 2 + 2 + 1 entries.
  EXPECT_EQ(H::size(H::union_(m, m)), 5);
  EXPECT_FALSE(m == m);
  EXPECT_TRUE(H::null(H::intersection(H::singleton(nan, Int{0}), m)));
  EXPECT_EQ(H::size(H::difference(m, m)), 2);
  EXPECT_EQ(H::size(H::fromList(std::vector<std::pair<double, Int>>{{nan, 1}, {nan, 2}})), 2);
  EXPECT_FALSE(H::isSubmapOf(m, m));
  Data::Hashable::hash(m);
  Data::Ord::compare(m, m);
  EXPECT_EQ(Text::Show::show(H::singleton(nan, Int{0})), "fromList [(NaN,0)]");
  DM a = H::adjust([](Int v) { return v + 1; }, nan, m);
  EXPECT_TRUE(H::ptrEq(a, m));
}

}  // namespace
}  // namespace tarnik
