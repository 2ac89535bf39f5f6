// Functor, applicative and alternative over the platform's type constructors,
// and over monad tags that give only pure and bind.
#include <Control/Applicative.hpp>
#include <Control/Monad.hpp>
#include <Data/Functor.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/List.hpp>
#include <Data/List/NonEmpty.hpp>
#include <Data/Maybe.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/RecordingMonad.hpp"

using namespace tarnik;

using Control::Applicative::Alternative;
using Control::Applicative::Applicative;
using Data::Functor::Functor;
using Data::List::List;
using Data::List::toVector;
using Data::List::NonEmpty::NonEmpty;
using Data::Maybe::Maybe;

namespace {

auto plusOne = [](int x) { return x + 1; };

TEST(Functor, MapsOverValuesOfEveryTypeConstructor) {
  using Data::Functor::fmap;
  EXPECT_EQ(fmap(plusOne, std::optional<int>(1)), 2);
  EXPECT_EQ(fmap(plusOne, std::optional<int>()), std::nullopt);
  EXPECT_EQ(toVector(fmap(plusOne, List<int>{1, 2})), (std::vector<int>{2, 3}));
  // The mapped function may change the element type, here from int to std::string, and the result
  // is still a non-empty list.
  auto ne = fmap([](int x) { return std::to_string(x); }, Data::List::NonEmpty::opColonBar(1, List<int>{2}));
  EXPECT_EQ(toVector(Data::List::NonEmpty::toList(ne)), (std::vector<std::string>{"1", "2"}));
  // Replaces the content and keeps the shape: a present optional stays present. The next operator
  // takes its arguments the other way round and turns two elements into two copies of 'x'.
  EXPECT_EQ(Data::Functor::opLessDollar(7, std::optional<int>(1)), 7);
  EXPECT_EQ(toVector(Data::Functor::opDollarGreater(List<int>{1, 2}, 'x')), (std::vector<char>{'x', 'x'}));
  EXPECT_EQ(Data::Functor::opLessAmpGreater(std::optional<int>(1), plusOne), 2);
  // Under the Identity tag a value is its own container, so a plain int goes in and comes out.
  EXPECT_EQ(Functor<Control::Monad::Identity>::fmap(plusOne, 1), 2);
}

TEST(Functor, IsDerivedFromBindForAMonadThatGivesOnlyPureAndBind) {
  using R = RecordingMonad;
  // The mapping has to be built from bind and pure; the single "read" in the trace shows that the
  // action ran just once.
  auto m = Functor<R>::fmap(plusOne, R::record("read", 1));
  auto [value, trace] = R::run(m);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"read"}));
  auto [replaced, _] = R::run(Functor<R>::opLessDollar(std::string("new"), R::record("old", 1)));
  EXPECT_EQ(replaced, "new");
}

TEST(Applicative, CombinesOptionalValues) {
  using A = Applicative<Maybe>;
  auto add = [](int a, int b) { return a + b; };
  EXPECT_EQ(A::liftA2(add, std::optional<int>(1), std::optional<int>(2)), 3);
  EXPECT_EQ(A::liftA2(add, std::optional<int>(1), std::optional<int>()), std::nullopt);
  EXPECT_EQ(A::opStarGreater(std::optional<int>(1), std::optional<char>('b')), 'b');
  // The discarded side still has to succeed: the second optional is empty, so the 1 is lost as
  // well.
  EXPECT_EQ(A::opLessStar(std::optional<int>(1), std::optional<char>()), std::nullopt);
  // The function itself is inside an optional, and both it and the argument must be present for a
  // result.
  std::optional<std::function<int(int)>> f = plusOne;
  EXPECT_EQ(Control::Applicative::opLessStarGreater(f, std::optional<int>(4)), 5);
  EXPECT_EQ(Control::Applicative::pure<Maybe>(3), std::optional<int>(3));
}

TEST(Applicative, CombinesListsFunctionMajor) {
  using A = Applicative<List<>>;
  auto pair = [](int a, char b) { return std::to_string(a) + b; };
  // Each element of the first list is paired with the whole second list before the next one
  // starts, so the second varies fastest.
  EXPECT_EQ(toVector(A::liftA2(pair, List<int>{1, 2}, List<char>{'a', 'b'})),
            (std::vector<std::string>{"1a", "1b", "2a", "2b"}));
  // The first list's values are dropped but its length still counts: two elements repeat the
  // second list twice.
  EXPECT_EQ(toVector(A::opStarGreater(List<int>{1, 2}, List<char>{'a', 'b'})),
            (std::vector<char>{'a', 'b', 'a', 'b'}));
  // Here the first list's values are kept, each repeated once for every element of the second.
  EXPECT_EQ(toVector(A::opLessStar(List<int>{1, 2}, List<char>{'a', 'b'})), (std::vector<int>{1, 1, 2, 2}));
  EXPECT_TRUE(Data::List::null(A::liftA2(pair, List<int>{}, List<char>{'a'})));
  auto ne = Applicative<NonEmpty<>>::liftA2(pair, Data::List::NonEmpty::opColonBar(1, List<int>{2}),
                                            Data::List::NonEmpty::opColonBar('a', List<char>{'b'}));
  EXPECT_EQ(toVector(Data::List::NonEmpty::toList(ne)), (std::vector<std::string>{"1a", "1b", "2a", "2b"}));
}

TEST(Applicative, RunsEffectsLeftToRightInAGeneralMonad) {
  using R = RecordingMonad;
  // The arithmetic tells the arguments apart: 1 * 10 + 2 is 12, while swapped values would give
  // 21.
  auto m = Applicative<R>::liftA2([](int a, int b) { return a * 10 + b; }, R::record("first", 1),
                                  R::record("second", 2));
  auto [value, trace] = R::run(m);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(trace.effects, (std::vector<std::string>{"first", "second"}));
  // Only the value of the second action is discarded; its effect still runs, after the first.
  auto [kept, t2] = R::run(Applicative<R>::opLessStar(R::record("a", 'a'), R::record("b", 'b')));
  EXPECT_EQ(kept, 'a');
  EXPECT_EQ(t2.effects, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Applicative<Control::Monad::Identity>::liftA2([](int a, int b) { return a - b; }, 5, 3), 2);
}

TEST(Alternative, ChoosesTheFirstSuccess) {
  using Control::Applicative::opLessBarGreater;
  EXPECT_EQ(opLessBarGreater(std::optional<int>(), std::optional<int>(2)), 2);
  EXPECT_EQ(opLessBarGreater(std::optional<int>(1), std::optional<int>(2)), 1);
  EXPECT_EQ((Control::Applicative::empty<Maybe, int>()), std::nullopt);
  // For lists the choice keeps both sides and joins them, unlike optionals, where the first
  // present value wins.
  EXPECT_EQ(toVector(opLessBarGreater(List<int>{1}, List<int>{2, 3})), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ((Control::Monad::mzero<Maybe, int>()), std::nullopt);
  EXPECT_EQ(Control::Monad::mplus(std::optional<int>(), std::optional<int>(5)), 5);
  // The message is dropped, since neither an empty optional nor an empty list has room for it.
  EXPECT_EQ((Control::Monad::fail<Maybe, int>("no")), std::nullopt);
  EXPECT_TRUE(Data::List::null(Control::Monad::fail<List<>, int>("no")));
}

TEST(Alternative, RepetitionOfAFailingActionYieldsNothing) {
  // some needs at least one success, so a failing action fails it. many accepts none, so the next
  // line gets a present but empty vector.
  EXPECT_EQ(Control::Applicative::some(std::optional<int>()), std::nullopt);
  EXPECT_EQ(Control::Applicative::many(std::optional<int>()), (std::optional<std::vector<int>>(std::vector<int>{})));
  EXPECT_TRUE(Data::List::null(Control::Applicative::some(List<int>{})));
  // The list holds one result, the empty vector, which is not the same as an empty list.
  EXPECT_EQ(toVector(Control::Applicative::many(List<int>{})), (std::vector<std::vector<int>>{{}}));
}

TEST(Functions, AreTheReaderMonad) {
  using Fn = Data::Functor::FunctionOf<int>;
  // The variable is declared as std::function because a bare lambda has a type of its own, which
  // does not reveal the argument type.
  std::function<int(int)> twice = [](int x) { return 2 * x; };
  auto shown = Data::Functor::fmap([](int x) { return std::to_string(x); }, twice);
  // Mapping changes only the result type; the argument stays int and the outcome is again a
  // std::function.
  static_assert(std::is_same_v<decltype(shown), std::function<std::string(int)>>);
  EXPECT_EQ(shown(21), "42");
  // A pure function ignores its argument: 5 goes in and "k" comes out.
  EXPECT_EQ(Applicative<Fn>::pure(std::string("k"))(5), "k");
  std::function<int(int)> plus = [](int x) { return x + 100; };
  // Both functions receive the same 3, giving 103 and 6, and the lambda subtracts in argument
  // order.
  EXPECT_EQ(Control::Applicative::liftA2([](int a, int b) { return a - b; }, plus, twice)(3), 103 - 6);
  // Every action of a traversal reads the same argument.
  std::vector<std::function<int(int)>> readers{twice, plus, [](int x) { return x * x; }};
  EXPECT_EQ(Control::Monad::sequence<Fn>(readers)(4), (std::vector<int>{8, 104, 16}));
  // The argument 5 is used twice: twice turns it into d = 10, and the function built from d adds
  // the same 5, giving 15.
  auto chained = Fn::bind(twice, [](int d) { return std::function<int(int)>([d](int x) { return d + x; }); });
  EXPECT_EQ(chained(5), 15);
}

TEST(Pairs, AreAWriterApplicativeAndMonadOverAMonoid) {
  using P = Data::Functor::PairOf<std::string>;
  using SP = std::pair<std::string, int>;
  // pure pairs the value with the empty string, so it adds nothing to a log.
  EXPECT_EQ(Applicative<P>::pure(3), (SP("", 3)));
  EXPECT_EQ(Control::Applicative::liftA2(std::plus<>(), SP("a", 1), SP("b", 2)), (SP("ab", 3)));
  // Each step returns a log entry and a square; the entries are joined in element order while the
  // squares are collected in a vector.
  auto logged = Control::Monad::mapM<P>([](int x) { return SP(std::to_string(x) + ";", x * x); },
                                        std::vector<int>{1, 2, 3});
  EXPECT_EQ(logged, (std::pair<std::string, std::vector<int>>("1;2;3;", {1, 4, 9})));
  EXPECT_EQ(Data::Functor::fmap(plusOne, SP("w", 1)), (SP("w", 2)));
}

TEST(Products, OfTwoMonadsAreAMonad) {
  using PL = Data::Functor::Product::Product<Maybe, List<>>;
  using P = Data::Functor::Product::Product<Maybe, List<>, int>;
  // Each side binds on its own: the first takes only the optional from the returned product (1
  // gives 10), the second only the list (1 and 2 give 1, -1, 2, -2).
  auto pairs = PL::bind(P{std::optional<int>(1), List<int>{1, 2}},
                        [](int x) { return P{std::optional<int>(x * 10), List<int>{x, -x}}; });
  EXPECT_EQ(pairs.first, 10);
  EXPECT_EQ(toVector(pairs.second), (std::vector<int>{1, -1, 2, -2}));
  auto all = Control::Monad::mapM<PL>([](int x) { return P{std::optional<int>(x), List<int>{x, 0}}; },
                                      std::vector<int>{1, 2});
  EXPECT_EQ(all.first, (std::vector<int>{1, 2}));
  // The list side picks one value from {1, 0} and one from {2, 0} in every combination, the later
  // choice varying fastest, while the optional side has a single outcome.
  EXPECT_EQ(toVector(all.second), (std::vector<std::vector<int>>{{1, 2}, {1, 0}, {0, 2}, {0, 0}}));
  EXPECT_EQ(Applicative<PL>::pure(3).first, 3);
  // A product is a monad only when both of its sides are, and Const is an applicative without
  // bind.
  static_assert(!Control::Monad::MonadTag<Data::Functor::Product::Product<Maybe, Data::Functor::Const::Const<int>>>);
}

TEST(Alternative, MonadPlusFollowsTheAlternative) {
  EXPECT_TRUE(Data::List::null(Control::Monad::mzero<List<>, int>()));
  EXPECT_EQ(toVector(Control::Monad::mplus(List<int>{1}, List<int>{2})), (std::vector<int>{1, 2}));
  // A false guard is the empty list, which cuts off whatever is bound after it; a true one carries
  // only the unit value.
  EXPECT_EQ(toVector(Control::Monad::guard<List<>>(false)), std::vector<Data::Unit::Unit>{});
  EXPECT_EQ((Control::Monad::guard<Maybe>(true)), Data::Unit::unit);
}

}  // namespace
