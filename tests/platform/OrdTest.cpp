/*
 * Checks ordering through `compare` and the relations derived from it, first on a small type that
 * supplies only equality and `compare`, then on doubles, containers and sums. Two ways of getting
 * a relation are kept apart: a type like Mod10 gets its relations from `compare`, while pairs,
 * tuples, optionals, Either and NonEmpty build theirs from `<` on the fields. The difference shows
 * only when a field is NaN, so the last test runs NaN through those types and compares four
 * relations at once with an expected row.
 */
#include <Data/Either.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Ord.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tarnik;

using namespace Data::Ord;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;

namespace {

// Ordered by the value modulo 10; no C++ operators.
struct Mod10 {
  int n;
};

}  // namespace

// Equality has to agree with the ordering below: 1 and 11 are equal here, and `compare` must give
// EQ for them too.
template <>
struct Data::Eq::Eq<Mod10> : Data::Eq::EqDefaults<Mod10> {
  static bool opEqualEqual(Mod10 a, Mod10 b) { return a.n % 10 == b.n % 10; }
};
// Only `compare` is written; the relations, max and min used on Mod10 come from OrdDefaults. The
// remainder keeps the sign of n, so -1 would order before 0 and not beside 9.
template <>
struct Data::Ord::Ord<Mod10> : OrdDefaults<Mod10> {
  static Ordering compare(Mod10 a, Mod10 b) { return fromThreeWay(a.n % 10 <=> b.n % 10); }
};

namespace {

static_assert(IsOrd<int> && IsOrd<double> && IsOrd<std::string> && IsOrd<Ordering> && IsOrd<Mod10>);
// An instance for the element must be enough to give one for the container, even though Mod10 has
// no operator of its own. A missing instance stops the build here.
static_assert(IsOrd<std::vector<Mod10>> && IsOrd<std::optional<Mod10>> && IsOrd<std::tuple<Mod10, int>>);
static_assert(IsOrd<Either<Mod10, std::string>>);

TEST(Ord, OrderingItself) {
  EXPECT_TRUE(LT < EQ && EQ < GT);
  EXPECT_EQ(compare(GT, LT), GT);
  EXPECT_EQ(compare(1, 2), LT);
  EXPECT_EQ(compare(2, 2), EQ);
  EXPECT_EQ(compare(std::string("b"), std::string("a")), GT);
  EXPECT_EQ(toWeakOrdering(LT), std::weak_ordering::less);
}

// 9 and 11 have remainders 9 and 1, so 9 is not less than 11. 11 and 1 have equal remainders, so
// both `<=` and `>=` hold and `>` does not.
TEST(Ord, DefaultsFollowCompare) {
  EXPECT_TRUE(opLess(Mod10{9}, Mod10{11}) == false);
  EXPECT_TRUE(opLess(Mod10{11}, Mod10{9}));
  EXPECT_TRUE(opLessEqual(Mod10{11}, Mod10{1}));
  EXPECT_TRUE(opGreaterEqual(Mod10{11}, Mod10{1}));
  EXPECT_FALSE(opGreater(Mod10{11}, Mod10{1}));
  // Of two equal values, max gives the second and min the first.
  EXPECT_EQ(max(Mod10{1}, Mod10{11}).n, 11);
  EXPECT_EQ(min(Mod10{1}, Mod10{11}).n, 1);
}

// With a NaN on either side `compare` falls through to GT, yet the relations on plain doubles are
// the IEEE ones and are false. max and min choose by `<=`: it is false for a NaN, so max keeps its
// first argument and min gives its second.
TEST(Ord, FloatingComparisonWithNaN) {
  double nan = std::nan("");
  EXPECT_EQ(compare(nan, 1.0), GT);
  EXPECT_EQ(compare(1.0, nan), GT);
  EXPECT_EQ(compare(-0.0, 0.0), EQ);
  EXPECT_FALSE(opLess(nan, 1.0));
  EXPECT_FALSE(opGreaterEqual(nan, 1.0));
  EXPECT_TRUE(std::isnan(max(nan, 1.0)));
  EXPECT_EQ(max(1.0, nan), 1.0);
  EXPECT_EQ(min(nan, 1.0), 1.0);
  EXPECT_EQ(compare(1.0f, 2.0f), LT);
}

// Vectors compare element by element, and a proper prefix is the smaller. The first difference
// wins over length: {5} is greater than {1, 9}. In the tuples, 1 and 11 tie, so 5 against 4
// decides; 2 against 11 is already greater, and 5 against 9 is not reached.
TEST(Ord, Containers) {
  using V = std::vector<Mod10>;
  EXPECT_EQ(compare(V{{1}, {2}}, V{{1}, {3}}), LT);
  EXPECT_EQ(compare(V{{1}}, V{{1}, {0}}), LT);
  EXPECT_EQ(compare(V{{11}, {12}}, V{{1}, {2}}), EQ);
  EXPECT_EQ(compare(V{{5}}, V{{1}, {9}}), GT);
  EXPECT_EQ(compare(V{}, V{}), EQ);
  using O = std::optional<Mod10>;
  EXPECT_EQ(compare(O{}, O{Mod10{0}}), LT);
  EXPECT_EQ(compare(O{Mod10{3}}, O{Mod10{2}}), GT);
  EXPECT_EQ(compare(O{}, O{}), EQ);
  using T = std::tuple<Mod10, int>;
  EXPECT_EQ(compare(T{{1}, 5}, T{{11}, 4}), GT);
  EXPECT_EQ(compare(T{{2}, 5}, T{{11}, 9}), GT);
  EXPECT_EQ(compare(std::pair<Mod10, int>{{1}, 1}, std::pair<Mod10, int>{{1}, 2}), LT);
}

// The side decides before the content: a Left holding 9 is below a Right holding an empty text.
// Contents count only when both sides are the same.
TEST(Ord, EitherLeftBeforeRight) {
  using E = Either<Mod10, std::string>;
  EXPECT_TRUE(E(Left{Mod10{9}}) < E(Right{std::string("")}));
  EXPECT_EQ(compare(E(Left{Mod10{19}}), E(Left{Mod10{9}})), EQ);
  EXPECT_EQ(compare(E(Right{std::string("b")}), E(Right{std::string("a")})), GT);
  EXPECT_EQ(compare(E(Right{std::string("")}), E(Left{Mod10{0}})), GT);
}

// Types ordered field by field take their relations from `<`: with an
// unordered field, x <= y is not (y < x), x > y is y < x, x >= y is not
// (x < y), and max x y is x exactly when y < x.
struct Relations {
  bool lt, le, gt, ge;
};
// For an unordered pair both x < y and y < x are false, so `<=` and `>=`, being their negations,
// are both true.
constexpr Relations unordered{false, true, false, true}, less{true, true, false, false},
    greater{false, false, true, true};

template <class T>
void expectRelations(const T& x, const T& y, Relations r) {
  EXPECT_EQ(opLess(x, y), r.lt);
  EXPECT_EQ(opLessEqual(x, y), r.le);
  EXPECT_EQ(opGreater(x, y), r.gt);
  EXPECT_EQ(opGreaterEqual(x, y), r.ge);
}

TEST(Ord, FieldByFieldRelationsWithNaN) {
  const double nan = std::nan("");
  using P = std::pair<double, double>;
  using T3 = std::tuple<int, double, double>;
  using O = std::optional<double>;
  using E = Either<double, double>;
  using N = Data::List::NonEmpty::NonEmpty<double>;
  expectRelations(P{1, nan}, P{1, 2}, unordered);
  expectRelations(P{nan, 0}, P{1, 0}, unordered);
  expectRelations(P{0, nan}, P{1, nan}, less);
  expectRelations(P{2, 0}, P{1, nan}, greater);
  expectRelations(T3{1, 1, nan}, T3{1, 1, 0}, unordered);
  // The comparison stops at the first field that is not equal, and NaN is not equal to NaN. The 0
  // against 5 after it therefore cannot make the result less.
  expectRelations(T3{1, nan, 0}, T3{1, nan, 5}, unordered);
  // A decided earlier field hides a later NaN: 0 < 1 settles it.
  expectRelations(T3{0, nan, nan}, T3{1, 0, 0}, less);
  expectRelations(O{nan}, O{1.0}, unordered);
  expectRelations(O{}, O{nan}, less);
  expectRelations(O{nan}, O{}, greater);
  expectRelations(E(Left{nan}), E(Left{1.0}), unordered);
  expectRelations(E(Right{1.0}), E(Right{nan}), unordered);
  expectRelations(E(Left{nan}), E(Right{nan}), less);
  expectRelations(Data::List::NonEmpty::fromList<double>({nan, 1}), Data::List::NonEmpty::fromList<double>({1, 1}),
                  unordered);
  expectRelations(Data::List::NonEmpty::fromList<double>({1, nan}), Data::List::NonEmpty::fromList<double>({1, 2}),
                  unordered);
  // 1 < 2 settles this before the NaN or the different lengths matter.
  expectRelations(Data::List::NonEmpty::fromList<double>({1, nan}), Data::List::NonEmpty::fromList<double>({2}), less);
  // The C++ operators agree.
  EXPECT_TRUE(E(Left{nan}) <= E(Left{1.0}));
  EXPECT_FALSE(E(Left{nan}) > E(Left{1.0}));
  EXPECT_TRUE(E(Left{nan}) >= E(Left{1.0}));
  N a = Data::List::NonEmpty::fromList<double>({nan}), b = Data::List::NonEmpty::fromList<double>({1});
  // Both directions of `<=` hold although the lists are not equal, so `a <= b && b <= a` is no
  // test for equality here.
  EXPECT_TRUE(a <= b && b <= a);
  EXPECT_FALSE(a > b || a < b);
  // max x y is x only when y < x: of two unordered pairs the second.
  EXPECT_EQ(max(P{1, nan}, P{1, 2}).second, 2.0);
  // min is the counterpart: without y < x it keeps the first pair, whose second field is the NaN.
  EXPECT_TRUE(std::isnan(min(P{1, nan}, P{1, 2}).second));
  EXPECT_EQ(max(P{2, 0}, P{1, nan}).first, 2.0);
  // Here 1 < 2 orders the pairs, so min gives the second one, and its NaN comes along.
  EXPECT_TRUE(std::isnan(min(P{2, 0}, P{1, nan}).second));
  EXPECT_EQ(max(O{nan}, O{1.0}), O{1.0});
  EXPECT_TRUE(std::isnan(*min(O{nan}, O{1.0})));
}

}  // namespace
