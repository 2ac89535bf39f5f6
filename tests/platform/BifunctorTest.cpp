/*
 * Checks mapping, folding and traversing over types with two element positions, using pairs,
 * Either and Const. A pair has an element on both sides, an Either has one on whichever side it
 * holds, and Const has one on the first side alone, so the function for an absent side must not
 * run. Folds build strings that show the order of visits, and traversals run in a recording monad
 * whose log shows the order of effects.
 */
#include <Data/Bifoldable.hpp>
#include <Data/Bifunctor.hpp>
#include <Data/Bitraversable.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <Data/Functor/Const.hpp>
#include <Data/Maybe.hpp>

#include "support/RecordingMonad.hpp"

using namespace tarnik;

using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Functor::Const::Const;
using Data::Lazy::Lazy;
using Data::Maybe::Maybe;
using R = RecordingMonad;

namespace {

// The cast makes the result int, so the mapped types match the pairs and Eithers expected below.
auto len = [](const std::string& s) { return static_cast<int>(s.size()); };
auto neg = [](int x) { return -x; };

TEST(Bifunctor, MapsBothSides) {
  using Data::Bifunctor::bimap;
  using Data::Bifunctor::first;
  using Data::Bifunctor::second;
  EXPECT_EQ(bimap(len, neg, std::pair<std::string, int>("abc", 2)), (std::pair<int, int>(3, -2)));
  EXPECT_EQ(first(len, std::pair<std::string, int>("ab", 2)), (std::pair<int, int>(2, 2)));
  EXPECT_EQ(second(neg, std::pair<std::string, int>("ab", 2)), (std::pair<std::string, int>("ab", -2)));
  Either<std::string, int> l = Left{std::string("abcd")}, r = Right{5};
  EXPECT_EQ(bimap(len, neg, l), (Either<int, int>(Left{4})));
  EXPECT_EQ(bimap(len, neg, r), (Either<int, int>(Right{-5})));
  // l holds a Left, so mapping the second side changes nothing.
  EXPECT_EQ(second(neg, l), (Either<std::string, int>(Left{std::string("abcd")})));
  // The int is only a type parameter here and no value of it exists, so neg has nothing to act on.
  EXPECT_EQ(bimap(len, neg, Const<std::string, int>{"xy"}).getConst, 2);
}

TEST(Bifoldable, FoldsBothKindsInOrder) {
  using Data::Bifoldable::bifoldl;
  using Data::Bifoldable::bifoldr;
  // The rest of the fold arrives deferred, and *rest forces it. For the pair ("x", 1) that gives
  // "ax", then "b1", then the seed ".".
  auto showA = [](const std::string& a, Lazy<std::string> rest) { return "a" + a + *rest; };
  auto showB = [](int b, Lazy<std::string> rest) { return "b" + std::to_string(b) + *rest; };
  EXPECT_EQ(bifoldr(showA, showB, std::string("."), std::pair<std::string, int>("x", 1)), "axb1.");
  EXPECT_EQ(bifoldr(showA, showB, std::string("."), Either<std::string, int>(Right{2})), "b2.");
  EXPECT_EQ(bifoldr(showA, showB, std::string("."), Const<std::string, int>{"c"}), "ac.");
  // The left fold starts from the seed, so "." stands at the front of its results, where the right
  // fold has it at the end.
  auto stepA = [](std::string acc, const std::string& a) { return acc + "a" + a; };
  auto stepB = [](std::string acc, int b) { return acc + "b" + std::to_string(b); };
  EXPECT_EQ(bifoldl(stepA, stepB, std::string("."), std::pair<std::string, int>("x", 1)), ".axb1");
  EXPECT_EQ(bifoldl(stepA, stepB, std::string("."), Either<std::string, int>(Left{std::string("y")})), ".ay");
  // The right fold may stop before the second element.
  EXPECT_EQ(bifoldr([](const std::string& a, Lazy<std::string>) { return a; }, showB, std::string("."),
                    std::pair<std::string, int>("stop", 1)),
            "stop");
}

TEST(Bifoldable, FoldsThroughAMonoid) {
  using Data::Bifoldable::bifold;
  using Data::Bifoldable::bifoldMap;
  auto tagA = [](const std::string& a) { return "a" + a; };
  auto tagB = [](int b) { return "b" + std::to_string(b); };
  EXPECT_EQ(bifoldMap(tagA, tagB, std::pair<std::string, int>("x", 1)), "axb1");
  // A Right holds no first element, so tagA adds nothing, not even its letter.
  EXPECT_EQ(bifoldMap(tagA, tagB, Either<std::string, int>(Right{2})), "b2");
  EXPECT_EQ(bifoldMap(tagA, tagB, Const<std::string, int>{"c"}), "ac");
  EXPECT_EQ(bifold(std::pair<std::string, std::string>("p", "q")), "pq");
  EXPECT_EQ(bifold(Either<std::string, std::string>(Left{std::string("l")})), "l");
}

TEST(Bitraversable, RunsEffectsInElementOrder) {
  using Data::Bitraversable::bisequenceA;
  using Data::Bitraversable::bitraverse;
  // Each function logs its argument and gives a mapped value, so one run checks results and order
  // together.
  auto f = [](const std::string& s) { return R::record("f " + s, len(s)); };
  auto g = [](int x) { return R::record("g " + std::to_string(x), neg(x)); };
  auto [p, t1] = R::run(bitraverse<R>(f, g, std::pair<std::string, int>("ab", 3)));
  EXPECT_EQ(p, (std::pair<int, int>(2, -3)));
  // The first side's effect comes before the second's.
  EXPECT_EQ(t1.effects, (std::vector<std::string>{"f ab", "g 3"}));
  auto [e, t2] = R::run(bitraverse<R>(f, g, Either<std::string, int>(Right{4})));
  EXPECT_EQ(e, (Either<int, int>(Right{-4})));
  EXPECT_EQ(t2.effects, (std::vector<std::string>{"g 4"}));
  // The single element sits on the first side, so f alone gives the effect and the result 3.
  auto [c, t3] = R::run(bitraverse<R>(f, g, Const<std::string, int>{"abc"}));
  EXPECT_EQ(c.getConst, 3);
  // One missing side makes the whole result missing, even though the other holds 1.
  EXPECT_EQ(bisequenceA<Maybe>(std::pair<std::optional<int>, std::optional<char>>(1, std::nullopt)), std::nullopt);
  EXPECT_EQ(bisequenceA<Maybe>(std::pair<std::optional<int>, std::optional<char>>(1, 'x')),
            (std::pair<int, char>(1, 'x')));
}

}  // namespace
