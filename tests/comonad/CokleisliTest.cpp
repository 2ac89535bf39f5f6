/*
 * Checks functions from a comonadic input to a plain result, wrapped as Cokleisli arrows, together
 * with their monad, arrow and choice combinators. The pair comonad is used first: its string is an
 * environment that each stage of a combined arrow must still see, while its second component is
 * the value passed along. Non-empty lists then show what choice does to an input with several
 * positions. A last test compares the type records that describe these modules.
 */
#include <Control/Comonad.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <Control/Comonad/Reflection.hpp>
#include <Data/List/NonEmpty.hpp>

using namespace tarnik;

// Named, so that its using-directive stays out of the files beside it.
namespace cokleisli_tests {

using namespace tarnik::Control::Comonad;
using Data::List::Int;
using E = Data::Functor::PairOf<std::string>;
// The input of an arrow over E: the environment comes first, the payload second.
template <class A>
using P = std::pair<std::string, A>;

TEST(Cokleisli, ArrowsOfThePairComonad) {
  // Doubles the payload and ignores the environment; `env` below does the reverse. Combining the
  // two shows what each side received.
  Cokleisli<E, Int, Int> twice{[](const P<Int>& x) { return x.second * 2; }};
  EXPECT_EQ(runCokleisli(twice)(P<Int>("e", 4)), 8);
  // pure ignores the input; a bind hands the same input to both stages.
  auto seven = Cokleisli<E, Int>::pure(7);
  EXPECT_EQ(seven.runCokleisli(P<Int>("e", 1)), 7);
  // The first stage yields 8 from the payload 4. The second receives that 8 as d and the original
  // pair again, hence "e" followed by 8 + 4 = 12.
  auto both = Cokleisli<E, Int>::bind(twice, [](Int d) {
    return Cokleisli<E, Int, std::string>{[d](const P<Int>& x) { return x.first + std::to_string(d + x.second); }};
  });
  EXPECT_EQ(both.runCokleisli(P<Int>("e", 4)), "e12");
  // fmap changes the result, not the input: 4 * 2 + 1 = 9.
  EXPECT_EQ(Data::Functor::fmap([](Int v) { return v + 1; }, twice).runCokleisli(P<Int>("e", 4)), 9);

  auto minusOne = arr<E, Int>([](Int v) { return v - 1; });
  EXPECT_EQ(minusOne.runCokleisli(P<Int>("e", 4)), 3);
  // Composing with the identity on either side must change nothing. Arrows cannot be compared, so
  // both are run on the same input.
  EXPECT_EQ(opDot(id<E, Int>(), twice).runCokleisli(P<Int>("e", 5)), 10);
  EXPECT_EQ(opDot(twice, id<E, Int>()).runCokleisli(P<Int>("e", 5)), 10);
  Cokleisli<E, Int, std::string> env{[](const P<Int>& x) { return x.first; }};
  auto pairwise = opStarStarStar(twice, env);
  // Each arrow gets its own half of the payload with the shared environment: 3 * 2 = 6 on the
  // left, while `env` ignores the 9 and returns "e".
  EXPECT_EQ(pairwise.runCokleisli(P<std::pair<Int, Int>>("e", {3, 9})), (std::pair<Int, std::string>(6, "e")));
  // Here both arrows get the same payload, so the input is a single number.
  EXPECT_EQ(opAmpAmpAmp(twice, env).runCokleisli(P<Int>("e", 3)), (std::pair<Int, std::string>(6, "e")));
  EXPECT_EQ(first<std::string>(twice).runCokleisli(P<std::pair<Int, std::string>>("e", {2, "x"})),
            (std::pair<Int, std::string>(4, "x")));
  // app takes an arrow and its argument together as the payload and runs the one on the other: 21
  // * 2 = 42.
  auto apply = app<E, Int, Int>();
  using In = P<std::pair<Cokleisli<E, Int, Int>, Int>>;
  EXPECT_EQ(apply.runCokleisli(In("e", {twice, 21})), 42);
}

TEST(Cokleisli, ChoiceOfThePairComonad) {
  using Data::Either::Either;
  using Data::Either::Left;
  using Data::Either::Right;
  using IS = Either<Int, std::string>;
  using II = Either<Int, Int>;
  Cokleisli<E, Int, Int> twice{[](const P<Int>& x) { return x.second * 2; }};
  Cokleisli<E, Int, std::string> env{[](const P<Int>& x) { return x.first; }};
  auto minusOne = arr<E, Int>([](Int v) { return v - 1; });

  // `left` runs the arrow only on a Left payload, 4 * 2 = 8, and passes a Right one through
  // unchanged.
  EXPECT_EQ(left<std::string>(twice).runCokleisli(P<IS>("e", Left<Int>{4})), (Either<Int, std::string>(Left<Int>{8})));
  EXPECT_EQ(left<std::string>(twice).runCokleisli(P<IS>("e", Right<std::string>{"x"})), IS(Right<std::string>{"x"}));
  // The chosen arrow still reads the environment.
  EXPECT_EQ(left<Int>(env).runCokleisli(P<II>("ctx", Left<Int>{1})), (Either<std::string, Int>(Left<std::string>{"ctx"})));
  // The mirror image: Right is transformed and Left passes through.
  EXPECT_EQ(right<std::string>(twice).runCokleisli(P<Either<std::string, Int>>("e", Right<Int>{4})),
            (Either<std::string, Int>(Right<Int>{8})));
  EXPECT_EQ(right<std::string>(twice).runCokleisli(P<Either<std::string, Int>>("e", Left<std::string>{"s"})),
            (Either<std::string, Int>(Left<std::string>{"s"})));

  using Out = Either<Int, std::string>;
  struct Case {
    II in;
    Out sum;
    Int fanIn;
  };
  // Each input drives both combinators. `+++` keeps the side, so Right 5 becomes Right "e" through
  // `env`. `|||` merges the sides into one type, so Right 5 becomes 5 - 1 = 4 through minusOne.
  for (const Case& c : {Case{II(Left<Int>{3}), Out(Left<Int>{6}), 6}, Case{II(Right<Int>{5}), Out(Right<std::string>{"e"}), 4}}) {
    EXPECT_EQ(opPlusPlusPlus(twice, env).runCokleisli(P<II>("e", c.in)), c.sum);
    EXPECT_EQ(opBarBarBar(twice, minusOne).runCokleisli(P<II>("e", c.in)), c.fanIn);
  }
}

// Over non-empty lists `left` hands the chosen arrow the input's shape with
// the focused payload at every position.
TEST(Cokleisli, ChoiceOfNonEmptyLists) {
  using Data::Either::Either;
  using Data::Either::Left;
  using Data::Either::Right;
  using NE = Data::List::NonEmpty::NonEmpty<>;
  using EI = Either<Int, char>;
  // Adds up the whole list, so the result depends on every position and not just on the focus.
  Cokleisli<NE, Int, Int> total{
      [](const Data::List::NonEmpty::NonEmpty<Int>& xs) { return Data::List::sum(Data::List::NonEmpty::toList(xs)); }};
  auto input = [](std::vector<EI> xs) { return Data::List::NonEmpty::fromList(Data::List::fromRange(xs)); };
  auto chosen = left<char>(total);
  // The focus is Left 2 in a list of three, so the arrow sees 2, 2, 2 and returns 6. Adding the
  // Left values actually present would give 2 + 7 = 9.
  EXPECT_EQ(chosen.runCokleisli(input({EI(Left<Int>{2}), EI(Right<char>{'x'}), EI(Left<Int>{7})})), EI(Left<Int>{6}));
  // The head decides: it is a Right, so it is returned as it stands, whatever follows it.
  EXPECT_EQ(chosen.runCokleisli(input({EI(Right<char>{'x'}), EI(Left<Int>{7})})), EI(Right<char>{'x'}));
  EXPECT_EQ(chosen.runCokleisli(input({EI(Left<Int>{5})})), EI(Left<Int>{5}));
}

TEST(ComonadRecords, NamesModulesAndPackage) {
  // The first record is compared as a whole, the others by a single field.
  EXPECT_EQ(comonadTyCon(), (Data::Typeable::TyCon{"Control.Comonad", "Comonad", "comonad-0.1.0-3f9c2a7e"}));
  // The leading apostrophe marks a data constructor promoted to the type level, which keeps it
  // apart from the type of the same name.
  EXPECT_EQ(promotedStoreTTyCon().name, "'StoreT");
  EXPECT_EQ(comonadHoistTyCon().module, "Control.Comonad.Hoist.Class");
  EXPECT_EQ(compositionTyCon().module, "Data.Functor.Composition");
}

}  // namespace cokleisli_tests
