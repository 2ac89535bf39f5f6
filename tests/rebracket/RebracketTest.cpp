/*
 * Checks that nested two-place types can be regrouped from the left to the right and back without
 * changing what they hold, for pairs, Either, Const and Tagged. Swap is checked beside it, as the
 * exchange of the last two components or of the two sides of an Either. Static assertions pin some
 * result types at compile time, and the last test pins the type records of both interfaces.
 */
#include <Data/Bifunctor/Rebracket.hpp>
#include <Data/Bifunctor/Swap.hpp>

#include <string>
#include <tuple>

#include <Control/Exception.hpp>
#include <Data/Lazy.hpp>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

using Data::Bifunctor::Rebracket::rebracket;
using Data::Bifunctor::Rebracket::unrebracket;
using Data::Bifunctor::Swap::swap;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Int::Int;

TEST(Rebracket, Pairs) {
  std::pair<std::pair<Int, std::string>, char32_t> p{{1, "b"}, U'c'};
  auto r = rebracket(p);
  // Comparing the exact type checks the new nesting itself, which the component checks below could
  // not tell from a convertible type.
  static_assert(std::is_same_v<decltype(r), std::pair<Int, std::pair<std::string, char32_t>>>);
  EXPECT_EQ(r.first, 1);
  EXPECT_EQ(r.second.first, "b");
  EXPECT_EQ(r.second.second, U'c');
  EXPECT_EQ(unrebracket(r), p);
}

TEST(Rebracket, PairsMoveDeferredComponentsUntouched) {
  // This lazy value raises when it is read, so regrouping three of them succeeds only if none is
  // evaluated.
  auto failing = Data::Lazy::Lazy<Int>::raising(Control::Exception::ErrorCall("boom"));
  using L = Data::Lazy::Lazy<Int>;
  std::pair<std::pair<L, L>, L> p{{failing, failing}, failing};
  auto r = rebracket(p);
  // The result must hold the very same cell, not a new lazy value wrapped around it. The error
  // then appears only on the explicit read below.
  EXPECT_TRUE(r.first.sameCell(failing));
  EXPECT_THROW(*r.second.second, Control::Exception::ErrorCall);
}

TEST(Rebracket, EitherValuesByCase) {
  using In = Either<Either<Int, std::string>, double>;
  using Out = Either<Int, Either<std::string, double>>;
  struct Case {
    In in;
    Out out;
  };
  // One row for each place a value can sit: Left of Left becomes Left, Right of Left becomes Left
  // inside Right, and Right becomes Right of Right. Both directions are checked on each row.
  for (const Case& c : std::vector<Case>{
           {In(Left<Either<Int, std::string>>{Left<Int>{1}}), Out(Left<Int>{1})},
           {In(Left<Either<Int, std::string>>{Right<std::string>{"b"}}),
            Out(Right<Either<std::string, double>>{Left<std::string>{"b"}})},
           {In(Right<double>{2.5}), Out(Right<Either<std::string, double>>{Right<double>{2.5}})}}) {
    EXPECT_EQ(rebracket(c.in), c.out);
    EXPECT_EQ(unrebracket(c.out), c.in);
  }
}

TEST(Rebracket, ConstAndTaggedKeepTheValue) {
  using Data::Functor::Const::Const;
  // Const stores only its first parameter, so the string starts two layers deep. Regrouping leaves
  // it one layer deep, since Const<Int, double> is then a mere type parameter, and going back
  // restores both layers.
  Const<Const<std::string, Int>, double> c{{"held"}};
  auto r = rebracket(c);
  static_assert(std::is_same_v<decltype(r), Const<std::string, Const<Int, double>>>);
  EXPECT_EQ(r.getConst, "held");
  EXPECT_EQ(unrebracket(r).getConst.getConst, "held");

  using Data::Tagged::Tagged;
  // The tags are empty types that appear only as parameters. Here the layers grow instead: 7 sits
  // under one Tagged before regrouping and under two after it.
  struct A {};
  struct B {};
  Tagged<Tagged<A, B>, Int> t{7};
  auto rt = rebracket(t);
  static_assert(std::is_same_v<decltype(rt), Tagged<A, Tagged<B, Int>>>);
  EXPECT_EQ(rt.unTagged.unTagged, 7);
  EXPECT_EQ(unrebracket(rt).unTagged, 7);
}

TEST(Swap, PairsEitherValuesAndTuples) {
  EXPECT_EQ(swap(std::pair<Int, std::string>{1, "x"}), (std::pair<std::string, Int>{"x", 1}));
  // An Either changes sides and keeps its value: Left 3 becomes Right 3.
  EXPECT_EQ(swap(Either<Int, std::string>(Left<Int>{3})), (Either<std::string, Int>(Right<Int>{3})));
  EXPECT_EQ(swap(Either<Int, std::string>(Right<std::string>{"r"})), (Either<std::string, Int>(Left<std::string>{"r"})));
  // In longer tuples the leading components stay in place, so 1, 2, 3 becomes 1, 3, 2.
  EXPECT_EQ(swap(std::tuple<Int, Int, Int>{1, 2, 3}), (std::tuple<Int, Int, Int>{1, 3, 2}));
  EXPECT_EQ(swap(std::tuple<Int, Int, std::string, char32_t>{1, 2, "c", U'd'}),
            (std::tuple<Int, Int, char32_t, std::string>{1, 2, U'd', "c"}));
  EXPECT_EQ(swap(std::tuple<Int, Int, Int, Int, Int, Int, Int>{1, 2, 3, 4, 5, 6, 7}),
            (std::tuple<Int, Int, Int, Int, Int, Int, Int>{1, 2, 3, 4, 5, 7, 6}));
  auto t5 = std::tuple<Int, Int, Int, Int, Int>{1, 2, 3, 4, 5};
  // Swapping twice must give the start again, here for the five-component tuple.
  EXPECT_EQ(swap(swap(t5)), t5);
}

TEST(Rebracket, InterfaceTypeRecords) {
  using Data::Typeable::TyCon;
  // The two records differ in module and type name but share the last string, so a change to that
  // string has to be made in both expectations.
  EXPECT_EQ(Data::Bifunctor::Rebracket::rebracketTyCon(),
            (TyCon{"Data.Bifunctor.Rebracket", "Rebracket", "rebracket-0.1.0-3f9c2a7e"}));
  EXPECT_EQ(Data::Bifunctor::Swap::swapTyCon(), (TyCon{"Data.Bifunctor.Swap", "Swap", "rebracket-0.1.0-3f9c2a7e"}));
}

}  // namespace
}  // namespace tarnik
