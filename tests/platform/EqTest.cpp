/*
 * Checks at compile time which types satisfy IsEq, and at run time what opEqualEqual and
 * opSlashEqual answer. Mod10 has equality only through an Eq specialisation and WithOperator only
 * through a C++ operator, so together they cover both sources, and containers of Mod10 show that
 * elements are compared through the specialisation.
 */
#include <Data/Either.hpp>
#include <Data/Eq.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tarnik;

using namespace Data::Eq;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;

namespace {

// Equal when the values agree modulo 10; no C++ operator.
struct Mod10 {
  int n;
};
struct NoEq {};

}  // namespace

// A specialisation cannot be declared inside the unnamed namespace, so that namespace is closed
// before it and reopened after. It must also precede the first use of IsEq<Mod10>, which would
// otherwise settle on the general template.
template <>
struct Data::Eq::Eq<Mod10> : EqDefaults<Mod10> {
  static bool opEqualEqual(Mod10 a, Mod10 b) { return a.n % 10 == b.n % 10; }
};

namespace {

struct WithOperator {
  int n;
  bool operator==(const WithOperator&) const = default;
};

static_assert(IsEq<int> && IsEq<std::string> && IsEq<WithOperator> && IsEq<Mod10>);
static_assert(IsEq<std::vector<Mod10>> && IsEq<std::optional<Mod10>> && IsEq<std::pair<Mod10, int>>);
static_assert(IsEq<std::tuple<int, Mod10, std::string>> && IsEq<Either<Mod10, int>>);
// A container loses its equality when its element has none, and the constraint answers false
// instead of failing to compile.
static_assert(!IsEq<NoEq> && !IsEq<std::vector<NoEq>> && !IsEq<std::pair<int, NoEq>> && !IsEq<std::optional<NoEq>>);

TEST(Eq, OperatorFallback) {
  EXPECT_TRUE(opEqualEqual(WithOperator{1}, WithOperator{1}));
  EXPECT_TRUE(opSlashEqual(WithOperator{1}, WithOperator{2}));
  EXPECT_TRUE(opEqualEqual(std::string("a"), std::string("a")));
}

TEST(Eq, NaNIsUnequalToItself) {
  double nan = std::nan("");
  EXPECT_FALSE(opEqualEqual(nan, nan));
  EXPECT_TRUE(opSlashEqual(nan, nan));
  EXPECT_TRUE(opEqualEqual(0.0, -0.0));
}

TEST(Eq, ContainersUseTheElementInstance) {
  EXPECT_TRUE(opEqualEqual(std::vector<Mod10>{{1}, {12}}, std::vector<Mod10>{{11}, {2}}));
  EXPECT_FALSE(opEqualEqual(std::vector<Mod10>{{1}}, std::vector<Mod10>{{1}, {1}}));
  EXPECT_TRUE(opEqualEqual(std::optional<Mod10>{Mod10{3}}, std::optional<Mod10>{Mod10{13}}));
  // An empty optional differs from one holding zero, so presence is compared before the payload.
  EXPECT_FALSE(opEqualEqual(std::optional<Mod10>{}, std::optional<Mod10>{Mod10{0}}));
  EXPECT_TRUE(opEqualEqual(std::optional<Mod10>{}, std::optional<Mod10>{}));
  EXPECT_TRUE(opEqualEqual(std::pair<Mod10, int>{{5}, 1}, std::pair<Mod10, int>{{15}, 1}));
  EXPECT_FALSE(opEqualEqual(std::pair<Mod10, int>{{5}, 1}, std::pair<Mod10, int>{{15}, 2}));
  using T = std::tuple<int, Mod10, std::string>;
  // 2 and 22 agree modulo 10, so the middle components match; the next check differs only in the
  // last component.
  EXPECT_TRUE(opEqualEqual(T{1, {2}, "x"}, T{1, {22}, "x"}));
  EXPECT_FALSE(opEqualEqual(T{1, {2}, "x"}, T{1, {22}, "y"}));
}

TEST(Eq, EitherComparesSideThenPayload) {
  using E = Either<Mod10, int>;
  EXPECT_TRUE(E(Left{Mod10{1}}) == E(Left{Mod10{21}}));
  EXPECT_FALSE(E(Left{Mod10{1}}) == E(Right{1}));
  EXPECT_TRUE(E(Right{1}) != E(Right{2}));
  EXPECT_TRUE(opEqualEqual(E(Right{7}), E(Right{7})));
  using Same = Either<int, int>;
  // Both sides hold the same type and the same number, so only the side can tell them apart.
  EXPECT_FALSE(Same(Left{1}) == Same(Right{1}));
}

}  // namespace
