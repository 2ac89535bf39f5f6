/*
 * Checks how boxed arrays behave through the library's general interfaces: equality and ordering,
 * text output and parsing, reflection, folding, traversal and deep evaluation. Most arrays are
 * built from short literals, while slots that fail when forced show where an operation stops
 * reading. Results are compared by value, and by storage size or identity where the values alone
 * could not tell two behaviours apart. Several interfaces pass through the element list, which is
 * why some results carry the spare slots of a list fill and others have exact storage.
 */
#include <Data/Raduda.hpp>

#include "../support/Errors.hpp"
#include "BoxedProbe.hpp"

#include <Control/DeepSeq.hpp>
#include <Control/Monad/Trans/Writer/Strict.hpp>
#include <Data/Eq.hpp>
#include <Data/Foldable.hpp>
#include <Data/Functor/Classes.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/List.hpp>
#include <Data/Maybe.hpp>
#include <Data/Ord.hpp>
#include <Data/Reflection.hpp>
#include <Data/Traversable.hpp>
#include <Data/Typeable.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tarnik;

namespace {

namespace R = Data::Raduda;
namespace DD = Data::Reflection;
using namespace boxedprobe;
using BV = R::Raduda<int>;
using L = Data::List::List<>;
using Data::List::List;
using testsupport::errorOf;

// An element equality or comparison that must never be called.
const auto neverEq = [](int, int) -> bool { Control::Exception::throwError("compared"); };

TEST(BoxedInstances, EqualityAndOrderingAreLexicographicLengthsFirstForEquality) {
  struct Case {
    std::vector<int> a, b;
    Data::Ord::Ordering order;
  };
  // One ordering per pair drives all the operators below: equality must agree with EQ, and
  // less-than with LT. The pair 1,3 against 1,2,5 gives GT although the first array is shorter,
  // because the elements are compared before the lengths matter.
  for (const Case& c : {Case{{}, {}, Data::Ord::EQ}, Case{{}, {1}, Data::Ord::LT}, Case{{1, 2}, {1, 2, 3}, Data::Ord::LT},
                        Case{{1, 3}, {1, 2, 5}, Data::Ord::GT}, Case{{1, 2}, {1, 2}, Data::Ord::EQ}}) {
    BV a = arr(c.a), b = arr(c.b);
    EXPECT_EQ(Data::Ord::compare(a, b), c.order);
    EXPECT_EQ(Data::Eq::opEqualEqual(a, b), c.order == Data::Ord::EQ);
    EXPECT_EQ(Data::Eq::opSlashEqual(a, b), c.order != Data::Ord::EQ);
    EXPECT_EQ(Data::Ord::opLess(a, b), c.order == Data::Ord::LT);
    EXPECT_EQ(Data::Ord::opGreaterEqual(a, b), c.order != Data::Ord::LT);
    EXPECT_EQ(Data::Functor::Classes::Ord1<R::Raduda<>>::liftCompare([](int x, int y) { return Data::Ord::compare(x, y); }, a, b), c.order);
  }
  // Different lengths decide before any element is compared.
  EXPECT_FALSE(Data::Functor::Classes::Eq1<R::Raduda<>>::liftEq(neverEq, arr({1, 2}), arr({1, 2, 3})));
  // The comparison stops at the first unequal pair: the failing elements after it are not read.
  auto withFailures = arrayOf(std::vector<R::Slot<int>>{R::Slot<int>(1), failing<int>()});
  auto other = arrayOf(std::vector<R::Slot<int>>{R::Slot<int>(2), failing<int>()});
  EXPECT_EQ(Data::Ord::compare(withFailures, other), Data::Ord::LT);
  EXPECT_FALSE(Data::Eq::opEqualEqual(withFailures, other));

  // The two arrays have equal contents but separate storage, so only the identity of the storage
  // tells which argument was returned.
  BV x = arr({1, 2}), y = arr({1, 2});
  EXPECT_TRUE(Data::Primitive::Array::sameArray(Data::Ord::max(x, y).array, y.array)) << "max keeps the second of equals";
  EXPECT_TRUE(Data::Primitive::Array::sameArray(Data::Ord::min(x, y).array, x.array)) << "min keeps the first of equals";
}

TEST(BoxedInstances, TextFormIsTheElementListAndReadsBack) {
  EXPECT_EQ(Text::Show::show(arr({1, 2, 3})), "[1,2,3]");
  std::string atEleven;
  // By the Haskell convention a bare -1 at precedence 11 is put in parentheses. The list form
  // brackets its elements itself, so neither the array nor the element gains any.
  Text::Show::showsPrec(11, arr({-1}), atEleven);
  EXPECT_EQ(atEleven, "[-1]");
  EXPECT_EQ(Text::Show::show(R::fromList(std::vector<char32_t>{U'h', U'i'})), "\"hi\"");
  // An empty array inside a vector still prints its own brackets.
  EXPECT_EQ(Text::Show::show(std::vector<BV>{arr({1}), arr({})}), "[[1],[]]");

  // Spaces around the brackets, the comma and the numbers are accepted.
  auto read = Text::Read::readMaybe<BV>(" [ 4 , 5 ] ");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(values(*read), (std::vector<int>{4, 5}));
  // Only the list form is parsed. The constructor name that reflection reports is not accepted as
  // a prefix, and an unfinished list gives no value rather than a partial one.
  EXPECT_FALSE(Text::Read::readMaybe<BV>("fromList [1]").has_value());
  EXPECT_FALSE(Text::Read::readMaybe<BV>("[1,").has_value());
  BV v = arr({7, 8, 9});
  EXPECT_TRUE(Data::Eq::opEqualEqual(Text::Read::read<BV>(Text::Show::show(v)), v));
  // The list fill: five elements leave a buffer of eight.
  auto five = Text::Read::read<BV>("[1,2,3,4,5]");
  EXPECT_EQ(five.length, 5);
  EXPECT_EQ(slots(five), 8);
}

TEST(BoxedInstances, LiftedTextFormAndReading) {
  std::string out;
  // The array is passed as a whole list to the second function, which prints the length 2 between
  // angle marks. The first function reports a test failure if it is called, and precedence 11 adds
  // nothing around the result.
  Data::Functor::Classes::Show1<R::Raduda<>>::liftShowsPrec(
      [](Int, int, std::string&) { ADD_FAILURE() << "the element shower is not used"; },
      [](const List<int>& xs, std::string& o) { o += "<" + std::to_string(Data::List::length(xs)) + ">"; }, 11,
      arr({1, 2}), out);
  EXPECT_EQ(out, "<2>");
  // The reader returns each parse with its unread input. Here the rest keeps its leading space, so
  // nothing is skipped after the closing bracket.
  auto parsed = Data::Functor::Classes::readsPrec1<BV>(0, "[1,2] rest");
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(values(parsed[0].first), (std::vector<int>{1, 2}));
  EXPECT_EQ(parsed[0].second, " rest");
}

TEST(BoxedInstances, ReflectionSeesOneFieldTheElementList) {
  BV v = arr({1, 2, 3});
  EXPECT_EQ(DD::showConstr(DD::toConstr(v)), "fromList");
  EXPECT_EQ(DD::dataTypeName(DD::dataTypeOf(arr({}))), "Data.Raduda.Raduda");
  // An empty array has the same constructor as a filled one, so callers cannot tell the two apart
  // by it.
  EXPECT_EQ(DD::toConstr(arr({})), DD::toConstr(v));
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<BV>()), "Raduda Int32");

  // The function must accept a field of any type, so the type is tested at compile time: an
  // integer list is reversed and anything else passes through unchanged.
  auto reversed = [](const auto& d) {
    if constexpr (std::is_same_v<std::decay_t<decltype(d)>, List<int>>)
      return Data::List::reverse(d);
    else
      return d;
  };
  // The transformation takes the element list, reverses it and builds a new array from it. That
  // goes through the doubling fill, so three elements end up in 4 slots, and an empty list ends up
  // in none.
  BV r = DD::gmapT(reversed, v);
  EXPECT_EQ(values(r), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(slots(r), 4);
  EXPECT_EQ(slots(DD::gmapT([](const auto& d) { return d; }, arr({}))), 0);

  auto length = [](const auto& d) -> Int { return Data::List::length(d); };
  // One field gives one query result, the list length 3, and not one result per element.
  EXPECT_EQ(Data::List::toVector(DD::gmapQ<Int>(length, v)), (std::vector<Int>{3}));
  EXPECT_EQ(DD::gmapQi<Int>(0, length, v).force(), 3);
  // The only valid field index is 0. Both neighbours raise, for the empty array too, as its
  // element list still counts as a field.
  for (Int i : {Int{1}, Int{-1}})
    for (const BV& w : {v, arr({})})
      EXPECT_EQ(std::string(errorOf([&] { DD::gmapQi<Int>(i, length, w).force(); }).what()), "Maybe.fromJust: Nothing");

  using Data::Maybe::Maybe;
  // No field can be transformed by this function, so both monadic variants come back empty instead
  // of returning the array unchanged.
  auto none = [](const auto& d) { return std::optional<std::decay_t<decltype(d)>>(); };
  EXPECT_FALSE(DD::gmapMp<Maybe>(none, v).has_value());
  EXPECT_FALSE(DD::gmapMo<Maybe>(none, v).has_value());
  auto some = [&](const auto& d) { return std::optional<std::decay_t<decltype(d)>>(reversed(d)); };
  ASSERT_TRUE(DD::gmapMp<Maybe>(some, v).has_value());
  EXPECT_EQ(values(*DD::gmapMp<Maybe>(some, v)), (std::vector<int>{3, 2, 1}));

  // The step function receives the builder and hands it the list 5, 6 in place of a decoded field.
  // With the injection returning its argument as it is, the builder alone decides what array
  // results.
  auto fromTheList = [](auto, auto w) { return w(List<int>{5, 6}); };
  auto inject = [](auto g) { return g; };
  // This constructor is the second one of an unrelated type, and unfolding with it raises. The
  // array's own constructor is accepted below.
  auto other = DD::mkConstr(DD::mkDataType("T", {{"A", {}, DD::Fixity::Prefix}, {"B", {}, DD::Fixity::Prefix}}), "B",
                            {}, DD::Fixity::Prefix);
  EXPECT_EQ(std::string(errorOf([&] { DD::Data<BV>::gunfold<Control::Monad::Identity>(fromTheList, inject, other); }).what()),
            "gunfold");
  BV made = DD::Data<BV>::gunfold<Control::Monad::Identity>(fromTheList, inject, DD::toConstr(v));
  EXPECT_EQ(values(made), (std::vector<int>{5, 6}));
}

TEST(BoxedInstances, BooleanFoldsStopAtTheDecidingElement) {
  // The failing slot comes after the element that settles the answer, so a fold that read on would
  // raise instead of returning.
  auto f = [] { return failing<bool>(); };
  auto of = [](std::vector<R::Slot<bool>> xs) { return arrayOf(xs); };
  EXPECT_TRUE(R::or_(of({R::Slot<bool>(false), R::Slot<bool>(true), f()})));
  EXPECT_FALSE(R::and_(of({R::Slot<bool>(true), R::Slot<bool>(false), f()})));
  // With no elements, or gives false and and gives true, the neutral values of the two operations.
  EXPECT_FALSE(R::or_(of({})));
  EXPECT_TRUE(R::and_(of({})));
}

TEST(BoxedInstances, FoldableReadsTheArrayDirectly) {
  using F = Data::Foldable::Foldable<R::Raduda<>>;
  BV v = arr({3, 1, 4});
  EXPECT_EQ(Data::List::toVector(F::toList(v)), (std::vector<int>{3, 1, 4}));
  // The length and the emptiness test go by the window: a slice of 2 out of 3 counts 2, and a
  // slice of 0 at the very end is empty.
  EXPECT_EQ(F::length(R::slice(1, 2, v)), 2);
  EXPECT_TRUE(F::null(R::slice(3, 0, v)));
  EXPECT_EQ(F::sum(v), 8);
  EXPECT_EQ(F::product(v), 12);
  // Sum and product have neutral values, 0 and 1, and so accept an empty array, while the maximum
  // and minimum of one raise.
  EXPECT_EQ(F::sum(arr({})), 0);
  EXPECT_EQ(F::product(arr({})), 1);
  EXPECT_EQ(F::maximum(v), 4);
  EXPECT_EQ(F::minimum(v), 1);
  EXPECT_TRUE(F::elem(4, v));
  EXPECT_FALSE(F::elem(4, arr({})));
  EXPECT_EQ(F::foldlPrime([](int acc, int x) { return acc * 10 + x; }, 0, v), 314);
  // The right fold takes the last element first: 4, 41, 413.
  EXPECT_EQ(F::foldrPrime([](int x, int acc) { return acc * 10 + x; }, 0, v), 413);

  struct Case {
    std::function<void()> call;
    std::string text;
  };
  BV e = arr({});
  for (const Case& c : std::vector<Case>{
           {[&] { F::foldr1([](int a, const auto&) { return a; }, e); }, "./Data/Raduda/Fusion/Stream/Monadic:1018 (foldr1M): empty stream"},
           {[&] { F::foldl1([](int a, int) { return a; }, e); }, "./Data/Raduda/Fusion/Stream/Monadic:929 (foldl1M): empty stream"},
           {[&] { F::maximum(e); }, "./Data/Raduda/Fusion/Stream/Monadic:977 (foldl1M'): empty stream"},
           {[&] { F::minimum(e); }, "./Data/Raduda/Fusion/Stream/Monadic:977 (foldl1M'): empty stream"}})
    EXPECT_EQ(errorOf(c.call).text(), c.text);

  // A lazy right fold that ignores the rest looks at the first element only.
  auto firstOnly = arrayOf(std::vector<R::Slot<int>>{R::Slot<int>(9), failing<int>()});
  // The second parameter is the still unevaluated rest. Since the function ignores it, the failing
  // second slot is not reached.
  EXPECT_EQ(F::foldr([](int x, const auto&) { return x; }, 0, firstOnly), 9);
}

TEST(BoxedInstances, TraversalsRunEffectsInOrderIntoAnExactArray) {
  using T = Data::Traversable::Traversable<R::Raduda<>>;
  using Data::Maybe::Maybe;
  std::vector<int> order;
  // The callback logs each element as it is called, so the log shows the order of the effects,
  // apart from the order of the results.
  auto r = T::traverse<Maybe>([&](int x) {
    order.push_back(x);
    return std::optional<int>(x + 1);
  }, arr({1, 2, 3}));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(values(*r), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(slots(*r), 3);

  // An applicative that is not a monad: effects collected in element order.
  using W = Data::Functor::Const::Const<std::string>;
  // This applicative carries no element, only text that is joined as effects combine, so 1, 2, 3
  // give 123. A traversal written in terms of monadic bind could not be used with it.
  auto collected = T::traverse<W>([](int x) { return Data::Functor::Const::Const<std::string, int>{std::to_string(x)}; },
                                  arr({1, 2, 3}));
  EXPECT_EQ(collected.getConst, "123");

  auto seq = T::sequence<Maybe>(R::fromList(std::vector<std::optional<int>>{5, 6}));
  ASSERT_TRUE(seq.has_value());
  EXPECT_EQ(values(*seq), (std::vector<int>{5, 6}));
  // One missing element empties the whole result, even though the 5 before it is present.
  EXPECT_FALSE(T::sequence<Maybe>(R::fromList(std::vector<std::optional<int>>{5, std::nullopt})).has_value());
}

TEST(BoxedInstances, DeepEvaluationVisitsEveryElementInOrder) {
  Probes p;
  auto v = p.array<int>({1, 2, 3});
  // Each count is exactly 1: deep evaluation forces every slot and leaves its value in the cell.
  Control::DeepSeq::rnf(v);
  EXPECT_EQ(p.counts(), (std::vector<int>{1, 1, 1}));
  std::vector<int> seen;
  auto stops = arrayOf(std::vector<R::Slot<int>>{R::Slot<int>(1), failing<int>(), R::Slot<int>(3)});
  // The callback takes a plain value, so a slot is forced before its call. The failure in the
  // second slot therefore ends the walk with only 1 recorded, and the 3 is not visited.
  EXPECT_EQ(errorOf([&] { R::liftRnf([&](int x) { seen.push_back(x); }, stops); }).text(), "probe failure: element");
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

}  // namespace
