// Lifted equality, ordering and text forms, and the text forms of the
// platform's type constructors.
#include <Data/Functor/Classes.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/Functor/Sum.hpp>
#include <Data/Proxy.hpp>
#include <Control/Exception.hpp>

#include "ClassesTesting.hpp"

namespace {

TEST(Show, WritesThePlatformForms) {
  struct Case {
    std::string got, want;
  };
  // A negative number stands bare in a list or beside :|, but gets parentheses as a constructor's
  // argument, as in "Identity (-3)". The precedence passed to shown1 decides the outer pair: 11
  // wraps "Just 5", and 6 is already enough to wrap the :| form.
  const Case cases[] = {
      {show(List<int>{1, -2, 3}), "[1,-2,3]"},
      {show(List<int>{}), "[]"},
      {show(List<List<int>>{{1}, {}}), "[[1],[]]"},
      {show(List<char32_t>{U'a', U'"'}), "\"a\\\"\""},
      {show(opColonBar(1, List<int>{2})), "1 :| [2]"},
      {show(std::optional(opColonBar(-1, List<int>{}))), "Just (-1 :| [])"},
      {show(Identity<int>{-3}), "Identity (-3)"},
      {show(Const<std::string, int>{"c"}), "Const \"c\""},
      {show(Proxy<int>{}), "Proxy"},
      {show(Compose<List<>, Maybe, int>{List<std::optional<int>>{1, std::nullopt}}), "Compose [Just 1,Nothing]"},
      {show(Product<Maybe, List<>, int>{std::optional<int>(), List<int>{2}}), "Pair Nothing [2]"},
      {show(Sum<Maybe, List<>, int>(InL<std::optional<int>>{4})), "InL (Just 4)"},
      {shown1(11, std::optional<int>(5)), "(Just 5)"},
      {shown1(11, Identity<int>{5}), "(Identity 5)"},
      {shown1(6, opColonBar(1, List<int>{})), "(1 :| [])"},
      {shown1(0, Either<std::string, int>(Right{7})), "Right 7"},
      {shown1(0, std::pair<char32_t, int>(U'x', 1)), "('x',1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  std::string out;
  // The text goes into the caller's string instead of being returned, so out starts empty to hold
  // just this value.
  showsPrec2(11, Either<int, int>(Left{1}), out);
  EXPECT_EQ(out, "(Left 1)");
}

TEST(Eq1, ComparesThroughTheGivenElementEquality) {
  // Deliberately weaker than ==: 1 matches 3 and 2 matches 4, so a true result below can only come
  // from the function passed in.
  auto sameParity = [](int a, int b) { return a % 2 == b % 2; };
  EXPECT_TRUE(Eq1<List<>>::liftEq(sameParity, List<int>{1, 2}, List<int>{3, 4}));
  // The elements that line up match by parity; the missing second one alone makes the lists
  // unequal.
  EXPECT_FALSE(Eq1<List<>>::liftEq(sameParity, List<int>{1, 2}, List<int>{3}));
  EXPECT_TRUE(Eq1<Maybe>::liftEq(sameParity, std::optional<int>(1), std::optional<int>(5)));
  EXPECT_FALSE(Eq1<Maybe>::liftEq(sameParity, std::optional<int>(), std::optional<int>(5)));
  EXPECT_TRUE(eq1(Compose<List<>, Maybe, int>{{1, std::nullopt}}, Compose<List<>, Maybe, int>{{1, std::nullopt}}));
  // Both sides hold a 1, but in different alternatives, and values of different alternatives are
  // unequal whatever they contain.
  EXPECT_FALSE(eq1(Sum<Maybe, List<>, int>(InL<std::optional<int>>{1}), Sum<Maybe, List<>, int>(InR<List<int>>{{1}})));
  EXPECT_TRUE(eq1(Proxy<int>{}, Proxy<int>{}));
  // The comparison rests on the held int, 1 against 2; the char parameter has no value to compare.
  EXPECT_FALSE(eq1(Const<int, char>{1}, Const<int, char>{2}));
  EXPECT_TRUE(eq2(std::pair<int, char>(1, 'a'), std::pair<int, char>(1, 'a')));
}

TEST(Ord1, OrdersThroughTheGivenElementComparison) {
  struct Case {
    Data::Ord::Ordering got, want;
  };
  // The first difference decides, and the alternative comes before its content: Right 0 is above
  // Left 9, InL 9 below InR 0, and an empty optional below one holding 0. A list that runs out
  // first is the smaller. In the products the first halves tie, so 2 against 1 in the second
  // halves gives GT.
  const Case cases[] = {
      {compare1(List<int>{1, 2}, List<int>{1, 3}), LT},
      {compare1(List<int>{1, 2}, List<int>{1}), GT},
      {compare1(List<int>{}, List<int>{}), EQ},
      {compare1(std::optional<int>(), std::optional<int>(0)), LT},
      {compare1(Either<int, int>(Right{0}), Either<int, int>(Left{9})), GT},
      {compare1(Product<Maybe, Maybe, int>{1, 2}, Product<Maybe, Maybe, int>{1, 1}), GT},
      {compare1(Sum<Maybe, Maybe, int>(InL<std::optional<int>>{9}), Sum<Maybe, Maybe, int>(InR<std::optional<int>>{0})), LT},
      {compare1(opColonBar(2, List<int>{}), opColonBar(1, List<int>{5})), GT},
      {compare2(std::pair<int, int>(1, 2), std::pair<int, int>(1, 2)), EQ},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Swapping the arguments turns the order round: for 1 and 2 it compares 2 with 1 and gives GT,
  // where the elements' own order would give LT.
  auto reversed = [](int a, int b) { return Data::Ord::compare(b, a); };
  EXPECT_EQ(Ord1<List<>>::liftCompare(reversed, List<int>{1}, List<int>{2}), GT);
}

}  // namespace
