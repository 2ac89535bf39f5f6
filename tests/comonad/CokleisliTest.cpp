#include <Control/Comonad.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace tarnik;
using namespace tarnik::Control::Comonad;
using Data::List::Int;
using E = Data::Functor::PairOf<std::string>;
template <class A>
using P = std::pair<std::string, A>;

TEST(Cokleisli, ArrowsOfThePairComonad) {
  Cokleisli<E, Int, Int> twice{[](const P<Int>& x) { return x.second * 2; }};
  EXPECT_EQ(runCokleisli(twice)(P<Int>("e", 4)), 8);
  // pure ignores the input; a bind hands the same input to both stages.
  auto seven = Cokleisli<E, Int>::pure(7);
  EXPECT_EQ(seven.runCokleisli(P<Int>("e", 1)), 7);
  auto both = Cokleisli<E, Int>::bind(twice, [](Int d) {
    return Cokleisli<E, Int, std::string>{[d](const P<Int>& x) { return x.first + std::to_string(d + x.second); }};
  });
  EXPECT_EQ(both.runCokleisli(P<Int>("e", 4)), "e12");
  EXPECT_EQ(Data::Functor::fmap([](Int v) { return v + 1; }, twice).runCokleisli(P<Int>("e", 4)), 9);

  auto minusOne = arr<E, Int>([](Int v) { return v - 1; });
  EXPECT_EQ(minusOne.runCokleisli(P<Int>("e", 4)), 3);
  EXPECT_EQ(opDot(id<E, Int>(), twice).runCokleisli(P<Int>("e", 5)), 10);
  EXPECT_EQ(opDot(twice, id<E, Int>()).runCokleisli(P<Int>("e", 5)), 10);
  Cokleisli<E, Int, std::string> env{[](const P<Int>& x) { return x.first; }};
  auto pairwise = opStarStarStar(twice, env);
  EXPECT_EQ(pairwise.runCokleisli(P<std::pair<Int, Int>>("e", {3, 9})), (std::pair<Int, std::string>(6, "e")));
  EXPECT_EQ(opAmpAmpAmp(twice, env).runCokleisli(P<Int>("e", 3)), (std::pair<Int, std::string>(6, "e")));
  EXPECT_EQ(first<std::string>(twice).runCokleisli(P<std::pair<Int, std::string>>("e", {2, "x"})),
            (std::pair<Int, std::string>(4, "x")));
  auto apply = app<E, Int, Int>();
  using In = P<std::pair<Cokleisli<E, Int, Int>, Int>>;
  EXPECT_EQ(apply.runCokleisli(In("e", {twice, 21})), 42);
}

#include <Control/Comonad/Reflection.hpp>

TEST(ComonadRecords, NamesModulesAndPackage) {
  EXPECT_EQ(comonadTyCon(), (Data::Typeable::TyCon{"Control.Comonad", "Comonad", "comonad-0.1.0-3f9c2a7e"}));
  EXPECT_EQ(promotedStoreTTyCon().name, "'StoreT");
  EXPECT_EQ(comonadHoistTyCon().module, "Control.Comonad.Hoist.Class");
  EXPECT_EQ(compositionTyCon().module, "Data.Functor.Composition");
}
